#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing.
# With --web it also installs the web edition's compiler and the browser its tests drive; the
# run command does without them, so it stays quick on a fresh machine.
set -euo pipefail

packages=(
    build-essential cmake ccache pkg-config
    freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
    libegl-dev libgles-dev libegl-mesa0
    libpng-dev libx11-dev libxdamage-dev libgtest-dev libgif-dev libimagequant-dev
    xvfb xauth x11-utils xdotool imagemagick assimp-utils
    clang libclang-rt-14-dev
    dpkg-dev file lintian desktop-file-utils man-db groff-base
)
web_packages=(
    emscripten node-acorn chromium chromium-driver python3-selenium gzip
    webkit2gtk-driver
)
for argument in "$@"; do
    case "$argument" in
        --web) packages+=("${web_packages[@]}") ;;
        *) echo "install-deps.sh: unknown argument $argument (only --web)" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "These packages are missing and there is no way to install them (not root, no sudo):" >&2
    echo "  ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
