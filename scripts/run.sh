#!/bin/sh
# Installs what is missing, builds and starts the program.
#
# Without a real card the card emulator plays one on a pseudo-terminal at
# the port the program opens (the settings file's port; COM 1 when the
# file gives none) and is stopped when the program ends. A real card:
# name its device for the program's port, VEXO_COM<n>=DEVICE, in the
# environment or as an argument; no emulator is started then. Every other
# argument goes to the program.
set -eu
# Every command the script runs costs a process start, which on a loaded
# machine is tens of milliseconds before the window: what the shell can do
# itself it does.
#
# The program runs in the folder the script was called from (its file
# dialogs start there, a device named relative to it is found); the build
# happens in the checkout.
hier=$PWD
case $0 in
*/*) cd "${0%/*}/.." ;;
*) cd .. ;;
esac
quelle=$PWD

n=$#
while [ "$n" -gt 0 ]; do
    a=$1
    shift
    n=$((n - 1))
    case $a in
    VEXO_COM[1-8]=*) export "$a" ;;
    *) set -- "$@" "$a" ;;
    esac
done

# Only what runs is built: the program and the card emulator. Packages are
# looked at before the first build; later starts build only what changed.
# The tree is the one the test command builds (scripts/build.sh plain),
# so that either command goes on from what the other built.
if [ ! -f build/CMakeCache.txt ]; then
    scripts/install-deps.sh
    echo "run.sh: first run: building the program and the card emulator into $quelle/build (minutes)" >&2
fi
# With nothing in the tree newer than the last build of both programs the
# build check is skipped: cmake's own check of the source globs alone takes
# seconds. A change that neither program needs leaves them as they were, so
# the stamp, not the programs, marks that build.
stempel=build/.run-gebaut
if [ ! -x build/vexo ] || [ ! -x build/qm-emulator ] || [ ! -f "$stempel" ] ||
    [ -n "$(find . \( -name 'build*' -o -name .git \) -prune -o -newer "$stempel" -print -quit 2>/dev/null)" ]; then
    mkdir -p build
    touch "$stempel.neu"
    scripts/build.sh plain vexo qm-emulator
    mv "$stempel.neu" "$stempel"
fi
cd "$hier"

for n in 1 2 3 4 5 6 7 8; do
    if eval "[ -n \"\${VEXO_COM$n+x}\" ]"; then
        exec "$quelle/build/vexo" "$@"
    fi
done

# One run command at a time owns the emulator: a second one only starts the
# program, which brings the running window to the front and ends.
uid=""
while read -r feld wert _; do
    [ "$feld" != Uid: ] || { uid=$wert; break; }
done </proc/self/status
lock="${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}}/vexo-run-${uid:-$(id -u)}.lock"
exec 9>>"$lock"
if ! flock -n 9; then
    exec "$quelle/build/vexo" "$@"
fi

# The port as the program reads it: the first number of the settings
# file's second line, 1..8.
konfig="${XDG_DATA_HOME:-$HOME/.local/share}/vexo/konfig.kon"
port=$(sed -n '2{s/^[[:space:]]*\([1-8]\)\([^0-9].*\)\{0,1\}$/\1/p;q;}' "$konfig" 2>/dev/null || :)
port=${port:-1}

# The emulator's link and its start-up line: in the user's own runtime
# folder, where the run lock keeps it to this run; without one, in a new
# folder of our own.
if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -d "$XDG_RUNTIME_DIR" ] && [ -O "$XDG_RUNTIME_DIR" ]; then
    dir=""
    ort=$XDG_RUNTIME_DIR/vexo-emulator
else
    dir=$(mktemp -d "${TMPDIR:-/tmp}/vexo-emulator.XXXXXX")
    ort=$dir/emulator
fi
com=$ort-com$port
emulator=""
aufraeumen() {
    [ -n "$emulator" ] && kill "$emulator" 2>/dev/null && wait "$emulator" 2>/dev/null
    if [ -n "$dir" ]; then rm -rf "$dir"; else rm -f "$ort.bereit"; fi
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

# The demo card holds the program's defaults, so it is read and comes on
# line. The emulator says where it is once its link is in place: a link
# left by a run that was killed may point at a terminal that is someone
# else's by now, so the link alone does not say the emulator is ready.
"$quelle/build/qm-emulator" --link "$com" --card QM4KG --set-file "$quelle/emulator/demo/QM4KG.set" >"$ort.bereit" &
emulator=$!
i=0
while [ ! -s "$ort.bereit" ] && [ "$i" -lt 500 ] && kill -0 "$emulator" 2>/dev/null; do
    sleep 0.01
    i=$((i + 1))
done
echo "run.sh: card emulator on COM $port ($com)" >&2
export "VEXO_COM$port=$com"
# A settings file that cannot be read makes the program open COM 1.
[ "$port" = 1 ] || export "VEXO_COM1=$com"
"$quelle/build/vexo" "$@"
