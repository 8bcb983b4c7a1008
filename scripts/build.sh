#!/bin/sh
# Configures and builds one tree, the same wherever it runs (a developer's
# machine, a newcomer's fresh clone, CI):
#   scripts/build.sh plain [target...]    build/
#   scripts/build.sh asan [target...]     build-asan/
#   scripts/build.sh release              build-release/
# (every target of the tree when none is named). A compiler warning fails
# every tree.
#
# The two test trees build the code in the two forms it must hold in:
# - plain, a developer's tree: each source compiles on its own and each
#   test file is a program of its own, so a header a file forgot, or a test
#   that leans on a neighbour in its program, fails here;
# - asan, under AddressSanitizer and UndefinedBehaviorSanitizer: the
#   libraries compile in unity batches and a folder's tests are one
#   program, so two files' names that clash in a batch fail here.
# Both at -O1 with line tables only (-g1: enough for the sanitizers' and a
# debugger's backtraces; the plain tree's test programs without debug
# info), a tenth less compile time than -O2 and far smaller trees; the
# tests run as they do at -O2. Benchmarks are built in the plain tree only.
#
# The release tree is a check: the program, the card emulator and the
# service-code tool (no tests) at -O3, where GCC's optimiser warnings
# (array bounds, string overflow) show that lower levels hide: at -O2 an
# out-of-bounds send passed unseen. Unity batches and no debug info keep it
# short; a precompiled header built for one build of each library would
# cost as much as it saves.
set -eu
cd "$(dirname "$0")/.."
kind="${1:-plain}"
[ $# -gt 0 ] && shift
targets=""
for t in "$@"; do targets="$targets --target $t"; done
case "$kind" in
    plain) dir=build; unity=OFF; opts="-DVEXO_TEST_G0=ON" ;;
    asan) dir=build-asan; unity=ON; opts="-DVEXO_SANITIZE=ON -DVEXO_BENCH=OFF" ;;
    release)
        dir=build-release
        unity=ON
        opts="-DVEXO_BENCH=OFF -DVEXO_PCH=OFF"
        [ -n "$targets" ] || targets="--target vexo --target qm-emulator --target vexo-servicecode"
        ;;
    *) echo "usage: $0 plain|asan [target...] | release" >&2; exit 2 ;;
esac
flags="-O1 -g1 -DNDEBUG"
[ "$kind" = release ] && flags="-O3 -DNDEBUG"
gen=""
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    gen="-G Ninja"
fi
jobs="${VEXO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "$dir" $gen -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_WERROR=ON -DVEXO_UNITY=$unity \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" $opts >/dev/null
cmake --build "$dir" -j "$jobs" $targets
