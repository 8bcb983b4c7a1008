#!/bin/sh
# scripts/format-check.sh on a branch whose changed lines break the format:
# whether git-clang-format reports the diff with 0 or with 1 (newer ones),
# the diff is shown, the user told and the check fails; a branch without
# one passes. git-clang-format is a stand-in that says what it is told.
# $1: the source tree. Exit 77 (skipped) without git.
set -eu
command -v git >/dev/null 2>&1 || exit 77
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/baum/scripts" "$tmp/bin"
cp "$1/scripts/format-check.sh" "$tmp/baum/scripts/"
cat >"$tmp/bin/git-clang-format" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$AUSGABE"
exit "$CODE"
STANDIN
chmod +x "$tmp/bin/git-clang-format"
cd "$tmp/baum"
git -c init.defaultBranch=main init -q
git -c user.name=t -c user.email=t@t commit -q --allow-empty -m base
base="$(git rev-parse HEAD)"
git -c user.name=t -c user.email=t@t commit -q --allow-empty -m change

fehler=0
falsch() {
    echo "FAILED: $*"
    fehler=1
}
# The check with the stand-in exiting $1 after printing $2: its status in
# $status, what it printed in $tmp/out and $tmp/err.
lauf() {
    status=0
    PATH="$tmp/bin:$PATH" CODE="$1" AUSGABE="$2" VEXO_FORMAT_BASE="$base" \
        sh scripts/format-check.sh >"$tmp/out" 2>"$tmp/err" || status=$?
}

diff='--- a/x.cpp
+++ b/x.cpp
@@ -1 +1 @@
-int  x;
+int x;'
for code in 0 1; do
    lauf "$code" "$diff"
    [ "$status" -ne 0 ] || falsch "a diff reported with $code passed"
    grep -qx '+int x;' "$tmp/out" || falsch "a diff reported with $code is not shown"
    grep -q 'break .clang-format' "$tmp/err" || falsch "a diff reported with $code is not told"
done
for sauber in "no modified files to format" "clang-format did not modify any files"; do
    lauf 0 "$sauber"
    [ "$status" -eq 0 ] || falsch "\"$sauber\" failed the check"
done
lauf 2 ""
[ "$status" -ne 0 ] || falsch "a failing git-clang-format passed the check"
grep -q . "$tmp/err" || falsch "a failing git-clang-format is not told"
exit "$fehler"
