#!/bin/sh
# cmake/Einbindungen.cmake on small trees of one file each: a logic file
# that includes a window header of a lower folder, a header of a folder
# above it or a window header of dialogs/ or shell/ fails the check, and
# says which file and include; the includes the chain allows pass.
# $1: the source tree.
set -eu
quelle="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fehler=0

# A tree holding only the file $2 with the line #include "$3"; the check
# must fail (1) or pass (0) as $1 says.
fall() {
    erwartet="$1" datei="$2" kopf="$3"
    rm -rf "$tmp/baum"
    mkdir -p "$tmp/baum/$(dirname "$datei")"
    printf '#include "%s"\n' "$kopf" >"$tmp/baum/$datei"
    status=0
    cmake -DQUELLE="$tmp/baum" -P "$quelle/cmake/Einbindungen.cmake" >"$tmp/aus" 2>&1 || status=$?
    if [ "$erwartet" = 1 ]; then
        if [ "$status" -eq 0 ]; then
            echo "FAILED: $datei including $kopf passed the check"
            fehler=1
        elif ! grep -q "$datei .*\"$kopf\"" "$tmp/aus"; then
            echo "FAILED: $datei including $kopf is not named:"
            cat "$tmp/aus"
            fehler=1
        fi
    elif [ "$status" -ne 0 ]; then
        echo "FAILED: $datei including $kopf failed the check:"
        cat "$tmp/aus"
        fehler=1
    fi
}
while read -r erwartet datei kopf; do
    fall "$erwartet" "$datei" "$kopf"
done <<'FAELLE'
1 communication/Resync.cpp parameter/Meldfenster.h
1 communication/Resync.cpp platform/UiTable.h
1 communication/Resync.cpp analysis/AufzeichnungFensterIntern.h
1 parameter/Eingabe.h platform/Ui.h
1 dialogs/Ventillogik.cpp parameter/EingabeFenster.h
1 dialogs/Ventillogik.cpp dialogs/Editierrahmen.h
1 shell/Konini.cpp shell/Kartenlink.h
1 parameter/Parinfo.cpp communication/Serhand.h
1 communication/Resync.cpp resources/paramet.h
1 shell/Konini.cpp resources/paramet.h
1 dialogs/Ventillogik.cpp resources/main.h
1 communication/ModemFenster.cpp analysis/AufzeichnungFensterIntern.h
0 communication/Resync.cpp parameter/Meldungen.h
0 communication/ModemFenster.cpp parameter/Meldfenster.h
0 communication/ModemFenster.cpp platform/UiTable.h
0 parameter/EingabeFenster.h platform/Ui.h
0 dialogs/Ventillogik.cpp parameter/Einlesemodus.h
0 dialogs/Ventillogik.cpp dialogs/Regellogik.h
0 dialogs/Antrieb.cpp dialogs/Editierrahmen.h
0 analysis/AufzeichnungFenster.cpp dialogs/Editierrahmen.h
0 shell/Kartenlink.cpp analysis/AufzeichnungFensterIntern.h
0 shell/Hauptmenue.h resources/main.h
FAELLE
exit "$fehler"
