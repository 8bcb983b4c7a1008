#!/bin/sh
# Installs what is missing, builds, and runs every test twice: plain and
# under AddressSanitizer + UndefinedBehaviorSanitizer, then the fuzzers for
# a bounded time. Ends with where the time went.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"
# Many tests wait on the link (time-outs, prescribed pauses) rather than
# compute, so twice as many run as there are cores.
test_jobs=$((jobs * 2))
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1
summary=""
step() { # name command...
    name="$1"; shift
    start=$(date +%s)
    "$@"
    summary="$summary$(printf '%-16s %5ss' "$name" $(($(date +%s) - start)))
"
}
for kind in plain asan; do
    echo "== $kind build"
    step "$kind build" scripts/build.sh "$kind"
    dir=build; [ "$kind" = asan ] && dir=build-asan
    if [ "$kind" = asan ]; then
        export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
    fi
    echo "== $kind tests"
    step "$kind tests" ctest --test-dir "$dir" -j "$test_jobs" --timeout 300
done
echo "== fuzz (bounded)"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
step "fuzz" env FUZZ_SECONDS="${FUZZ_SECONDS:-60}" scripts/fuzz.sh
echo "== time ($jobs cores)"
printf '%s' "$summary"
echo "All tests passed."
