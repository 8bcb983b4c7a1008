#!/bin/sh
# Configures and builds one tree: "plain" into build/, "asan" into build-asan/,
# "release" into build-release/.
# Under CI (CI=true) a compiler warning fails the build, and the trees carry
# line tables only (-g1: enough for the sanitizers' and a debugger's
# backtraces), a sixth less compile time and far smaller links.
# Benchmarks are built in the plain tree only.
# The release tree is a check: the program alone (its libraries, no tests)
# at the release level -O2, where GCC's optimiser warnings (array bounds,
# string overflow) show that -O1 hides; any warning fails it. Unity batches
# and no debug info keep it short; a precompiled header built for one
# build of each library would cost as much as it saves.
set -eu
cd "$(dirname "$0")/.."
kind="${1:-plain}"
targets=""
case "$kind" in
    plain) dir=build; opts="" ;;
    asan) dir=build-asan; opts="-DVEXO_SANITIZE=ON -DVEXO_BENCH=OFF" ;;
    release) dir=build-release; opts="-DVEXO_BENCH=OFF -DVEXO_PCH=OFF"; targets="--target vexo" ;;
    *) echo "usage: $0 [plain|asan|release]" >&2; exit 2 ;;
esac
werror=OFF
unity=OFF
flags="-O2 -g -DNDEBUG"
if [ "$kind" = release ]; then
    werror=ON
    unity=ON
    flags="-O2 -DNDEBUG"
elif [ "${CI:-}" = true ]; then
    werror=ON
    # A fresh tree compiles the libraries in unity batches; an edit in a
    # developer's tree recompiles its file alone (and a name clash between
    # two files of a library fails here).
    unity=ON
    # The test trees at -O1: a tenth less compile time than -O2 (measured per
    # file), and the tests run as they do at -O2; the sanitizers' checks
    # and backtraces (frame pointers kept) are the same. The plain tree's
    # test programs carry no debug info (VEXO_TEST_G0).
    flags="-O1 -g1 -DNDEBUG"
    [ "$kind" = plain ] && opts="$opts -DVEXO_TEST_G0=ON"
fi
gen=""
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    gen="-G Ninja"
fi
jobs="${VEXO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "$dir" $gen -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_WERROR=$werror -DVEXO_UNITY=$unity \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" $opts >/dev/null
cmake --build "$dir" -j "$jobs" $targets
