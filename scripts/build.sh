#!/bin/sh
# Configures and builds one tree: "plain" into build/, "asan" into build-asan/.
# Under CI (CI=true) a compiler warning fails the build, and the trees carry
# line tables only (-g1: enough for the sanitizers' and a debugger's
# backtraces), a sixth less compile time and far smaller links.
# Benchmarks are built in the plain tree only.
set -eu
cd "$(dirname "$0")/.."
kind="${1:-plain}"
case "$kind" in
    plain) dir=build; opts="" ;;
    asan) dir=build-asan; opts="-DVEXO_SANITIZE=ON -DVEXO_BENCH=OFF" ;;
    *) echo "usage: $0 [plain|asan]" >&2; exit 2 ;;
esac
werror=OFF
unity=OFF
flags="-O2 -g -DNDEBUG"
if [ "${CI:-}" = true ]; then
    werror=ON
    # A fresh tree compiles the libraries in unity batches; an edit in a
    # developer's tree recompiles its file alone (and a name clash between
    # two files of a library fails here).
    unity=ON
    # Both trees at -O1: a tenth less compile time than -O2 (measured per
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
cmake --build "$dir" -j "$jobs"
