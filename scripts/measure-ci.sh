#!/bin/sh
# Measures the CI run as CI meets it: a fresh clone of the committed tree,
# the compiler cache off, held to the given cores (default 2: "0,1").
#   scripts/measure-ci.sh [cores] [folder]
# Prints the wall time of `bash .ci/run` and its step summary; the log
# stays in <folder>.log.
set -eu
cores="${1:-0,1}"
dir="${2:-/tmp/vexo-ci-measure}"
src="$(cd "$(dirname "$0")/.." && pwd)"
rm -rf "$dir"
git clone -q "$src" "$dir"
start=$(date +%s)
status=0
(cd "$dir" && CI=true CCACHE_DISABLE=1 taskset -c "$cores" bash .ci/run) >"$dir.log" 2>&1 || status=$?
end=$(date +%s)
sed -n '/^== time/,$p' "$dir.log"
echo "cores $cores ($(taskset -c "$cores" nproc)): $((end - start)) s, exit $status; log $dir.log"
exit $status
