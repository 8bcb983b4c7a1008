#!/bin/sh
# Configures and builds one tree: "plain" into build/, "asan" into build-asan/.
set -eu
cd "$(dirname "$0")/.."
kind="${1:-plain}"
case "$kind" in
    plain) dir=build; opts="" ;;
    asan) dir=build-asan; opts="-DVEXO_SANITIZE=ON" ;;
    *) echo "usage: $0 [plain|asan]" >&2; exit 2 ;;
esac
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo $opts >/dev/null
cmake --build "$dir" -j "$jobs"
