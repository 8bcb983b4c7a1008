#!/bin/sh
# The lines a branch changed against its merge base with main follow
# .clang-format (`git clang-format <base>` formats them); the lines it did
# not touch stay as they are. A checkout of main itself changed nothing
# against main: there every line changed since the commit in
# scripts/format-base is checked (the code older than that keeps its
# shape). VEXO_FORMAT_BASE names another commit to check from.
set -eu
cd "$(dirname "$0")/.."
base="${VEXO_FORMAT_BASE:-}"
if [ -z "$base" ]; then
    for ref in main origin/main; do
        base="$(git merge-base HEAD "$ref" 2>/dev/null)" && break
    done
fi
if [ -z "$base" ] || [ "$(git rev-parse "$base" 2>/dev/null)" = "$(git rev-parse HEAD)" ]; then
    base="$(cat scripts/format-base 2>/dev/null || true)"
    git cat-file -e "$base^{commit}" 2>/dev/null || base=""
fi
if [ -z "$base" ] || ! command -v git-clang-format >/dev/null 2>&1; then
    echo "format check skipped (no main to compare with, or no git-clang-format)"
    exit 0
fi
# Some git-clang-format versions exit 0 on a diff, newer ones 1: what it
# prints decides, and without a diff its status is reported.
code=0
out="$(git clang-format --diff --extensions cpp,h "$base")" || code=$?
case "$out" in
    "no modified files to format" | "clang-format did not modify any files") exit 0 ;;
    "")
        echo "git clang-format printed no diff and exited with $code." >&2
        exit 1
        ;;
esac
printf '%s\n' "$out"
echo "Lines changed since $(git rev-parse --short "$base") break .clang-format:" \
    "git clang-format $(git rev-parse --short "$base") formats them." >&2
exit 1
