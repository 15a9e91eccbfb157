#!/usr/bin/env bash
# Runs the package's own autopkgtest (debian/tests/) with Debian's autopkgtest on the package
# built in folder $1 from the tree kept there (source.tar), in a fresh minimal Debian 12 root
# (work folder $2), as the root's ordinary user. Needs root and the right to mount; skips (77)
# without them, or when the package was not built for that reason.
set -euo pipefail

# shellcheck source=packaging/fresh_root.sh
source "$(dirname "${BASH_SOURCE[0]}")/fresh_root.sh"
skipWhenPackageSkipped "$1"
enterFreshRootNamespace "$@"

debs=$1 work=$2
readonly user=lotto
root=$work/autopkgtest-root
command -v autopkgtest >/dev/null || fail "missing tool: autopkgtest (tools/setup.sh installs it)"
packages=()
for deb in "$debs"/lotto648_*.deb; do
    [[ -f $deb ]] && packages+=("$deb")
done
[[ ${#packages[@]} -eq 1 ]] || fail "no single package lotto648_*.deb in $debs"

freshRoot "$work" "$root"
inRoot "$root" useradd --create-home "$user"
rm -rf "$work/autopkgtest-source" "$work/autopkgtest-output"
mkdir -p "$work/autopkgtest-source"
tar -C "$work/autopkgtest-source" -xf "$debs/source.tar"

phase "autopkgtest ${packages[0]##*/}"
status=0
autopkgtest --user="$user" --output-dir "$work/autopkgtest-output" \
    "${packages[0]}" "$work/autopkgtest-source/" -- chroot "$root" || status=$?
[[ $status -eq 0 ]] || fail "autopkgtest ended with $status (see $work/autopkgtest-output)"
rm -rf "$work/autopkgtest-source"
phase "done: the autopkgtest passed"
