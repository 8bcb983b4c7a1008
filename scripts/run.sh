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
cd "$(dirname "$0")/.."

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
if [ ! -f build/CMakeCache.txt ]; then
    scripts/install-deps.sh
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# With nothing in the tree newer than the last build of both programs the
# build check is skipped: cmake's own check of the source globs alone takes
# seconds. A change that neither program needs leaves them as they were, so
# the stamp, not the programs, marks that build.
stempel=build/.run-gebaut
if [ ! -x build/vexo ] || [ ! -x build/qm-emulator ] || [ ! -f "$stempel" ] ||
    [ -n "$(find . \( -name 'build*' -o -name .git \) -prune -o -newer "$stempel" -print 2>/dev/null |
        head -n 1)" ]; then
    touch "$stempel.neu"
    cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target vexo qm-emulator
    mv "$stempel.neu" "$stempel"
fi

if env | grep -q '^VEXO_COM[1-8]='; then
    exec build/vexo "$@"
fi

# One run command at a time owns the emulator: a second one only starts the
# program, which brings the running window to the front and ends.
lock="${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}}/vexo-run-$(id -u).lock"
exec 9>>"$lock"
if ! flock -n 9; then
    exec build/vexo "$@"
fi

# The port as the program reads it: the first number of the settings
# file's second line, 1..8.
konfig="${XDG_DATA_HOME:-$HOME/.local/share}/vexo/konfig.kon"
port=$(sed -n 2p "$konfig" 2>/dev/null | sed -n 's/^[[:space:]]*\([1-8]\)\([^0-9].*\)\{0,1\}$/\1/p')
port=${port:-1}

dir=$(mktemp -d "${TMPDIR:-/tmp}/vexo-emulator.XXXXXX")
emulator=""
aufraeumen() {
    [ -n "$emulator" ] && kill "$emulator" 2>/dev/null && wait "$emulator" 2>/dev/null
    rm -rf "$dir"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

# The demo card holds the program's defaults, so it is read and comes on line.
build/qm-emulator --link "$dir/com$port" --card QM4KG --set-file emulator/demo/QM4KG.set &
emulator=$!
i=0
while [ ! -e "$dir/com$port" ] && [ "$i" -lt 250 ]; do
    sleep 0.02
    i=$((i + 1))
done
echo "run.sh: card emulator on COM $port ($dir/com$port)" >&2
export "VEXO_COM$port=$dir/com$port"
# A settings file that cannot be read makes the program open COM 1.
[ "$port" = 1 ] || export "VEXO_COM1=$dir/com$port"
build/vexo "$@"
