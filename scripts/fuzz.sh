#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each
# from its committed seed corpus (fuzz/corpus/<target>) for its share of
# FUZZ_SECONDS (default 60 in all, shared by the targets), as many at a time
# as there are build jobs. New inputs go to build-fuzz/corpus; a crash
# leaves its input in build-fuzz/ and fails the script.
set -eu
cd "$(dirname "$0")/.."
total="${FUZZ_SECONDS:-60}"
targets="werttext rahmen kompaktzahl pardatei hexdatei hilfe diagnose konini servicecode kartenstrom"
gen=""
[ ! -f build-fuzz/CMakeCache.txt ] && command -v ninja >/dev/null 2>&1 && gen="-G Ninja"
# -O1, line tables only and the libraries in unity batches: the build is
# most of the step's time.
cmake -S . -B build-fuzz $gen -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_FUZZ=ON -DVEXO_BENCH=OFF \
    -DVEXO_UNITY=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "${VEXO_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target $(for t in $targets; do printf '%s_fuzz ' "$t"; done)
set -- $targets
per=$((total / $#))
# As many targets at a time as there are build jobs, each for its share:
# every core fuzzes. A target's output is shown once it ends.
jobs="${VEXO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
status=0
while [ $# -gt 0 ]; do
    gruppe=""
    n=0
    while [ $# -gt 0 ] && [ "$n" -lt "$jobs" ]; do
        t=$1
        shift
        mkdir -p "build-fuzz/corpus/$t"
        (cd build-fuzz && exec "./fuzz/${t}_fuzz" -max_total_time="$per" -timeout=10 -print_final_stats=1 \
            "corpus/$t" "../fuzz/corpus/$t") >"$logs/$t.log" 2>&1 &
        eval "pid_$t=$!"
        gruppe="$gruppe $t"
        n=$((n + 1))
    done
    for t in $gruppe; do
        eval "pid=\$pid_$t"
        wait "$pid" || { echo "fuzz target $t failed" >&2; status=1; }
        cat "$logs/$t.log"
    done
done
exit $status
