#!/usr/bin/env bash
# Builds the Debian package of source tree $1 as a Debian developer would, in a fresh minimal
# Debian 12 root (work folder $3) that has only build-essential and the Build-Depends of
# debian/control installed: `dpkg-buildpackage -us -uc -b`, twice from the same copy of the
# tree. The test fails when the build fails (so Build-Depends are incomplete) or when the two
# builds' packages differ in a single byte. The packages, the .changes and .buildinfo of the
# build and the tree they were built from (source.tar) are left in folder $2 for the other
# package tests. Needs root and the right to mount; exits 77 (skipped) without them, and leaves
# the reason in $2/skipped, which the other package tests then give too.
set -euo pipefail

# shellcheck source=packaging/fresh_root.sh
source "$(dirname "${BASH_SOURCE[0]}")/fresh_root.sh"
rm -f "$2/skipped"
freshSkipNote=$2/skipped
enterFreshRootNamespace "$@"

source=$(cd "$1" && pwd) debs=$2 work=$3
root=$work/build-root
tree=/build/lotto648

rm -rf "$debs"
mkdir -p "$debs"

# The tree as it stands, without the build folders and what else git ignores; outside a git
# checkout, every file but the build folders.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            [[ -e $source/$file ]] && printf '%s\0' "$file"
        done | tar -C "$source" --null --no-recursion -T - -cf "$debs/source.tar"
else
    tar -C "$source" --exclude='./build*' --exclude=./.git -cf "$debs/source.tar" .
fi

freshRoot "$work" "$root"
phase "apt-get install build-essential and the Build-Depends"
mkdir -p "$root$tree"
tar -C "$root$tree" -xf "$debs/source.tar"
inRoot "$root" apt-get install -y -q --no-install-recommends build-essential \
    >"$root.build-deps.log" 2>&1 || fail "installing build-essential failed; see $root.build-deps.log"
inRoot "$root" apt-get build-dep -y -q --no-install-recommends "$tree" \
    >>"$root.build-deps.log" 2>&1 || fail "installing the Build-Depends failed; see $root.build-deps.log"

jobs=$(nproc)
((jobs <= 4)) || jobs=4
build()
{
    local into=$1
    phase "dpkg-buildpackage -us -uc -b ($into)"
    inRoot "$root" sh -c "cd $tree && DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc -b" \
        >"$work/$into.log" 2>&1 || {
        tail -n 40 "$work/$into.log" >&2
        fail "dpkg-buildpackage failed; see $work/$into.log"
    }
    mkdir -p "$root/build/$into"
    mv "$root"/build/*.deb "$root"/build/*.changes "$root"/build/*.buildinfo "$root/build/$into/"
}
build first
build second

phase "comparing the two builds"
different=()
for deb in "$root"/build/first/*.deb; do
    name=${deb##*/}
    cmp -s "$deb" "$root/build/second/$name" || different+=("$name")
done
if [[ ${#different[@]} -gt 0 ]]; then
    for name in "${different[@]}"; do
        for into in first second; do
            mkdir -p "$work/differ/$into/$name"
            dpkg-deb -R "$root/build/$into/$name" "$work/differ/$into/$name"
        done
    done
    diff -r "$work/differ/first" "$work/differ/second" >&2 || true
    fail "the two builds differ in ${different[*]} (unpacked in $work/differ)"
fi
[[ $(find "$root/build/second" -name '*.deb' | wc -l) -eq $(find "$root/build/first" -name '*.deb' | wc -l) ]] ||
    fail "the two builds made different sets of packages"

cp "$root"/build/second/* "$debs/"
phase "done: $(cd "$debs" && echo *.deb) built twice, byte for byte the same"
