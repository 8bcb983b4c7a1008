#!/bin/sh
# Times scripts/run.sh from the command to the main window on screen, with
# nothing to rebuild, under a virtual X server and a fresh home folder;
# then checks that a second run command while one runs starts no second
# card emulator and ends on its own.
#
#   scripts/measure-start.sh [RUNS]     (default 5; needs Xvfb and xdotool)
set -eu
cd "$(dirname "$0")/.."
runs=${1:-5}
disp=${VEXO_MEASURE_DISPLAY:-:87}


work=$(mktemp -d "${TMPDIR:-/tmp}/vexo-measure.XXXXXX")
xvfb=""
erster=""
aufraeumen() {
    [ -z "$erster" ] || /bin/kill -TERM -- "-$erster" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$disp"
i=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    i=$((i + 1))
    [ "$i" -lt 250 ] || { echo "measure-start: no X server on $disp" >&2; exit 1; }
    sleep 0.02
done

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

jetzt() { date +%s.%N; }
# Waits until the main window is mapped; the seconds since $1.
fenster() {
    i=0
    until xdotool search --onlyvisible --name '^VEXO QM4/QM5' >/dev/null 2>&1; do
        i=$((i + 1))
        [ "$i" -lt 1500 ] || { echo "measure-start: no window after 30 s" >&2; exit 1; }
        sleep 0.02
    done
    echo "$(jetzt) - $1" | bc
}
# Starts scripts/run.sh in a session of its own; the session's id.
starten() {
    rm -f "$work/sid"
    setsid sh -c 'echo $$ >"$1.tmp" && mv "$1.tmp" "$1" && exec scripts/run.sh' sh "$work/sid" \
        >"$work/$1.log" 2>&1 &
    until [ -s "$work/sid" ]; do sleep 0.005; done
    cat "$work/sid"
}
# Card emulators in the session whose id is $1.
emulatoren() { ps -eo sid=,comm= | awk -v s="$1" '$1 == s && $2 == "qm-emulator"' | wc -l; }
beenden() {
    /bin/kill -TERM -- "-$1" 2>/dev/null || true
    i=0
    while /bin/kill -0 -- "-$1" 2>/dev/null && [ "$i" -lt 250 ]; do
        sleep 0.02
        i=$((i + 1))
    done
}

summe=0
n=0 # run 0 leaves nothing to rebuild and is not counted
while [ "$n" -le "$runs" ]; do
    t0=$(jetzt)
    erster=$(starten "run$n")
    t=$(fenster "$t0")
    echo "run $n: window after $t s"
    [ "$n" -eq 0 ] || summe=$(echo "$summe + $t" | bc)
    if [ "$n" -eq "$runs" ]; then
        t0=$(jetzt)
        zweiter=$(starten second)
        zweite=0
        i=0
        while /bin/kill -0 -- "-$zweiter" 2>/dev/null && [ "$i" -lt 500 ]; do
            [ "$(emulatoren "$zweiter")" -eq 0 ] || zweite=1
            sleep 0.02
            i=$((i + 1))
        done
        if /bin/kill -0 -- "-$zweiter" 2>/dev/null; then
            echo "second run command: still running after 10 s" >&2
            beenden "$zweiter"
            exit 1
        fi
        echo "second run command: ended after $(echo "$(jetzt) - $t0" | bc) s," \
            "second emulator started: $([ "$zweite" -eq 0 ] && echo no || echo yes)," \
            "first emulator running: $(emulatoren "$erster")"
        [ "$zweite" -eq 0 ] || exit 1
    fi
    beenden "$erster"
    erster=""
    n=$((n + 1))
done
echo "mean: $(echo "scale=3; $summe / $runs" | bc) s over $runs runs"
