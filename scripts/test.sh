#!/bin/sh
# Installs what is missing, builds, and runs every test twice: plain, in a
# developer's tree (each source compiled on its own, a program per test
# file), and under AddressSanitizer + UndefinedBehaviorSanitizer in a tree
# of unity batches (a program per folder); then the fuzzers for a bounded
# time. It does the same wherever it runs: CI runs exactly this. Ends with
# where the time went: wall and CPU seconds (user + system of everything
# the step ran) per step. VEXO_JOBS overrides the number of build jobs
# (default: the cores there are).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="${VEXO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export VEXO_JOBS="$jobs"
# Most tests wait on the link (time-outs, prescribed pauses) rather than
# compute: their processor time is a sixth of their wall time, so six
# times as many run as there are cores (on two cores: 4 jobs 424 s, 8 jobs
# 287 s, 12 jobs 229 s); under the sanitizers, where every case computes
# several times as much, four times as many. VEXO_TEST_JOBS overrides both.
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1
summary=""
cpu_file="$(mktemp)"
trap 'rm -f "$cpu_file"' EXIT
# CPU seconds the shell's finished children used so far, from `times` run
# in this shell (in a command substitution it would count its own children).
cpu_seconds() {
    awk 'NR == 2 { s = 0; for (i = 1; i <= NF; i++) { split($i, t, "m"); s += t[1] * 60 + t[2] }
                   printf "%d", s }' "$cpu_file"
}
step() { # name command...
    name="$1"; shift
    start=$(date +%s)
    times >"$cpu_file"
    cpu0=$(cpu_seconds)
    "$@"
    times >"$cpu_file"
    summary="$summary$(printf '%-16s %5ss wall %6ss cpu' "$name" $(($(date +%s) - start)) $(($(cpu_seconds) - cpu0)))
"
}
# The lines a branch changed follow .clang-format (scripts/format-check.sh).
echo "== format of the changed lines"
step "format" scripts/format-check.sh
# First the programs alone at -O3 with warnings as errors (the test trees
# build at -O1, where GCC's optimiser warnings do not show).
echo "== release build"
step "release build" scripts/build.sh release
for kind in plain asan; do
    echo "== $kind build"
    step "$kind build" scripts/build.sh "$kind"
    dir=build; [ "$kind" = asan ] && dir=build-asan
    if [ "$kind" = asan ]; then
        export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
    fi
    test_jobs=$((jobs * 6)); [ "$kind" = asan ] && test_jobs=$((jobs * 4))
    test_jobs="${VEXO_TEST_JOBS:-$test_jobs}"
    echo "== $kind tests ($test_jobs jobs)"
    step "$kind tests" ctest --test-dir "$dir" -j "$test_jobs" --timeout 300
done
echo "== fuzz (bounded)"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
step "fuzz" env FUZZ_SECONDS="${FUZZ_SECONDS:-60}" scripts/fuzz.sh
echo "== time ($jobs jobs, $(nproc 2>/dev/null || echo '?') cores)"
printf '%s' "$summary"
echo "All tests passed."
