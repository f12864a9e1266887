#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
set -e
PKGS="g++ cmake ninja-build make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libtinyxml-dev libalglib-dev libssl-dev locales ccache qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev fonts-liberation2 clang libclang-rt-14-dev xvfb xauth xdotool imagemagick libuemf-dev emf2svg libwmf-bin fonts-urw-base35"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "Missing packages:$missing; run as root or install sudo." >&2; exit 1; }
    SUDO="sudo"
fi
# env passes the variable through sudo, which resets the environment.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
