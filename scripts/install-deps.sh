#!/bin/sh
# Installs the Debian packages the build and the tests need, only those missing.
set -eu
PACKAGES="cmake g++ make ninja-build mold ccache clang clang-format libclang-rt-14-dev qt6-base-dev libqt6network6 poppler-utils libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev fonts-dejavu-core qt6-translations-l10n"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
