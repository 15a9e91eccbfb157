#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, and only those: with "program", what
# building and running the program needs (tools/start); without it, also what its tests,
# benchmarks and package checks need (tools/check). Runs apt-get as root directly, otherwise
# through sudo; never asks a question.
set -euo pipefail

case ${1:-everything} in
program | everything) ;;
*)
    echo "usage: setup.sh [program]" >&2
    exit 2
    ;;
esac

packages=(
    # the build
    cmake ninja-build g++ libgl-dev libsqlite3-dev libxcb1-dev qt6-base-dev
    # the manual page and the changelog, compressed as they are installed
    gzip
    # the program's font (DejaVu Sans Condensed) and the font lookup
    fonts-dejavu-core fonts-dejavu-extra fontconfig
)
if [[ ${1:-everything} == everything ]]; then
    packages+=(
        pkg-config
        # unit and window tests
        libgtest-dev libgmock-dev
        # the store's fault cases craft and hold stores with the sqlite3 command
        sqlite3
        # end-to-end tests: a private X server, clicks, event watching, screenshots and pixels
        xvfb xauth xdotool x11-utils imagemagick
        # end-to-end tests under a window manager: frames, stacking, minimising, close requests
        openbox wmctrl
        # end-to-end tests of the keyboard and the screen reader: the clipboard, AT-SPI on a
        # private bus
        xclip at-spi2-core python3-pyatspi dbus-daemon
        # end-to-end tests with the screen reader in the loop: what Orca says, spoken to a file
        orca speech-dispatcher dbus
        # benchmarks: the harness, start-up timing, peak memory and reading the timings
        libbenchmark-dev hyperfine time jq
        # the Debian package and the desktop files: the metainfo and the desktop entry, and
        # fresh Debian roots to build the package in (dpkg-buildpackage runs there), check it
        # (lintian, autopkgtest) and install it
        lintian autopkgtest appstream desktop-file-utils file
        debootstrap zstd util-linux coreutils
    )
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ $status == installed ]] || missing+=("$package")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    asRoot=(env)
elif command -v sudo >/dev/null; then
    # sudo may ask for the user's password at a terminal; without one it must not wait.
    if [[ -t 0 ]]; then
        asRoot=(sudo env)
    else
        asRoot=(sudo --non-interactive env)
    fi
else
    echo "setup: not root and no sudo; install as root: ${missing[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
"${asRoot[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -q
"${asRoot[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
