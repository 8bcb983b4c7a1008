#!/bin/sh
# Measures the CI run as CI meets it: a fresh clone of the committed tree,
# the compiler cache off.
#   scripts/measure-ci.sh [cores] [folder]
#       held to the given cores (default VEXO_CI_CORES, else "0,1"); prints
#       the wall time of `bash .ci/run` and its step summary.
#   scripts/measure-ci.sh --cpu [cores] [folder]
#       for a loaded machine, where wall time on two pinned cores says
#       little: runs on the given cores (default all) with VEXO_JOBS jobs
#       (default 2) and estimates the two-core run from CPU time: a build is
#       its CPU seconds / 2, a test step the larger of the summed test times
#       / 4 (two per core) and its longest test, the fuzz step its build's
#       CPU / 2 plus the fuzzing time.
# The log stays in <folder>.log.
set -eu
mode=wall
[ "${1:-}" = --cpu ] && { mode=cpu; shift; }
if [ $mode = cpu ]; then
    cores="${1:-0-$(($(nproc) - 1))}"
else
    cores="${1:-${VEXO_CI_CORES:-0,1}}"
fi
dir="${2:-/tmp/vexo-ci-measure}"
src="$(cd "$(dirname "$0")/.." && pwd)"
rm -rf "$dir"
git clone -q "$src" "$dir"
start=$(date +%s)
status=0
if [ $mode = cpu ]; then
    (cd "$dir" && CI=true CCACHE_DISABLE=1 VEXO_JOBS="${VEXO_JOBS:-2}" taskset -c "$cores" bash .ci/run) \
        >"$dir.log" 2>&1 || status=$?
else
    (cd "$dir" && CI=true CCACHE_DISABLE=1 taskset -c "$cores" bash .ci/run) >"$dir.log" 2>&1 || status=$?
fi
end=$(date +%s)
sed -n '/^== time/,$p' "$dir.log"
echo "cores $cores ($(taskset -c "$cores" nproc)): $((end - start)) s, exit $status; log $dir.log"
if [ $mode = cpu ]; then
    awk -v fuzz="${FUZZ_SECONDS:-60}" '
        /^== / { sect = $2 " " $3 }
        sect ~ /tests$/ && / Test +#[0-9]+: / {
            for (i = 1; i <= NF; i++) if ($i == "sec") t = $(i - 1)
            sum[sect] += t; if (t > top[sect]) top[sect] = t
        }
        /^(plain|asan) (build|tests) .* cpu$/ || /^fuzz .* cpu$/ {
            name = ($1 == "fuzz") ? "fuzz" : $1 " " $2; c = $(NF - 1); sub(/s$/, "", c)
            if (name ~ /build$/) est = c / 2
            else if (name == "fuzz") est = (c - fuzz) / 2 + fuzz
            else { est = sum[name] / 4; if (top[name] > est) est = top[name] }
            total += est
            printf "%-12s %7.0f s on 2 cores (cpu %s s", name, est, c
            if (name ~ /tests$/) printf ", tests %.0f s summed, longest %.0f s", sum[name], top[name]
            printf ")\n"
        }
        END { printf "estimate     %7.0f s = %.1f min on 2 cores\n", total, total / 60 }' "$dir.log"
fi
exit $status
