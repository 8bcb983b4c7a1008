#!/bin/sh
# Writes tests/Testkosten.cmake from the timings ctest kept in a tree
# (default build/): the cases that took two seconds or more, longest first,
# with their seconds as COST. Run after a whole plain suite on two cores
# (taskset -c 0-1 ctest -j4), the machine the table is for.
set -eu
cd "$(dirname "$0")/.."
tree="${1:-build}"
data="$tree/Testing/Temporary/CTestCostData.txt"
[ -f "$data" ] || { echo "no timings in $data: run the suite there first" >&2; exit 1; }
out=tests/Testkosten.cmake
grep -q '^)$' "$out" || { echo "$out has no table to replace" >&2; exit 1; }
{
    cat <<'HEAD'
# Seconds the longest cases took (plain tree, two cores), read by ctest
# after the cases are defined: in a fresh tree, which has no timings of its
# own yet, ctest then starts them first instead of leaving one to run alone
# at the end. A case not listed keeps its program's cost. Written by
# scripts/testkosten.sh.
set(_vexo_kosten
HEAD
    awk '$1 == "---" { exit } NF == 3 && $3 >= 2.0 { printf "%.1f \"%s\"\n", $3, $1 }' "$data" |
        sort -rn | awk '{ printf "  %s %s\n", $2, $1 }'
    # What follows the table (its closing and the loop that sets the
    # costs) stays as it is in the file.
    sed -n '/^)$/,$p' "$out"
} >"$out.neu"
mv "$out.neu" "$out"
echo "$(grep -c '^  "' "$out") cases in $out"
