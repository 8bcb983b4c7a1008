#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each
# from its committed seed corpus (fuzz/corpus/<target>) for its share of
# FUZZ_SECONDS (default 60 in all, shared by the targets). New inputs go to build-fuzz/corpus;
# a crash leaves its input in build-fuzz/ and fails the script.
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
for t in $targets; do
    mkdir -p "build-fuzz/corpus/$t"
    (cd build-fuzz && "./fuzz/${t}_fuzz" -max_total_time="$per" -timeout=10 -print_final_stats=1 \
        "corpus/$t" "../fuzz/corpus/$t")
done
