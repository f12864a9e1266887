#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
set -e
PKGS="g++ cmake ninja-build make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libtinyxml-dev libalglib-dev"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
