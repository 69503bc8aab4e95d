#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing.
# With --web it also installs the web edition's compiler and the browser its tests drive, and
# the accessibility checker the page's tests inject (axe-core, from npm, at a pinned version,
# into build-tools/, which git ignores); the run command does without them, so it stays quick on
# a fresh machine.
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
web=false
for argument in "$@"; do
    case "$argument" in
        --web) packages+=("${web_packages[@]}"); web=true ;;
        *) echo "install-deps.sh: unknown argument $argument (only --web)" >&2; exit 2 ;;
    esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
# The page's accessibility checker: the version the tests' figures were made with.
axe_version=4.14.1
tools="$root/build-tools/node"

# npm comes with Node.js from some sources and as Debian's own package from Debian's.
if $web && ! command -v npm >/dev/null; then
    packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
install_axe() {
    $web || return 0
    local installed
    installed=$(sed -n 's/^  "version": "\(.*\)",$/\1/p' \
        "$tools/node_modules/axe-core/package.json" 2>/dev/null || true)
    [ "$installed" = "$axe_version" ] && return 0
    echo "Installing axe-core $axe_version into $tools"
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --no-save --loglevel=error \
        "axe-core@$axe_version"
}

if [ ${#missing[@]} -eq 0 ]; then
    install_axe
    exit 0
fi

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
install_axe
