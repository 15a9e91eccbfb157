#!/usr/bin/env bash
# The package tests where a newcomer may run them: as root in a chroot, a fresh minimal
# Debian 12 root (work folder $4) holding the tools the tests need and copies of the scripts, of
# the package built into folder $1 (version $2) and of the history file $3. No private mount
# namespace can be made there. Checks that
#   1. with the right to mount, the installation test ($5 as for fresh_install_test.sh) runs
#      there all the same, passes, and leaves no mount and no root of its own behind; ended by
#      SIGTERM, it leaves no mount behind either;
#   2. without that right (CAP_SYS_ADMIN dropped), every package test skips with one stated
#      reason, the same for all.
# Needs root and the right to mount; skips (77) without them, or when the package was not built
# for that reason.
set -euo pipefail

# shellcheck source=packaging/fresh_root.sh
source "$(dirname "${BASH_SOURCE[0]}")/fresh_root.sh"
skipWhenPackageSkipped "$1"
enterFreshRootNamespace "$@"

debs=$1 version=$2 builtInCsv=$3 commands=${5:-with-commands}
# Absolute, as the kernel's list of mounts names them.
work=$(mkdir -p "$4" && cd "$4" && pwd)
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
chrootRoot=$work/chroot-root
deb=
for candidate in "$debs"/lotto648_*.deb; do
    [[ -f $candidate ]] && deb=$candidate
done
[[ -n $deb ]] || fail "no package lotto648_*.deb in $debs"

freshRoot "$work" "$chrootRoot"
phase "apt-get install the package tests' tools in the chroot"
inRoot "$chrootRoot" apt-get install -y -q --no-install-recommends debootstrap zstd file mount \
    util-linux >"$chrootRoot.tools.log" 2>&1 || fail "installing the tools failed; see $chrootRoot.tools.log"
! inRoot "$chrootRoot" unshare --mount --propagation private true 2>/dev/null ||
    fail "a private mount namespace can be made in the chroot: it is no test of one without"

# The tests' own files, and the base system and a package cache of its own from the work
# folder, so that nothing is downloaded twice.
mkdir -p "$chrootRoot/packaging" "$chrootRoot/debs" "$chrootRoot/fresh/apt-archives/install-root"
cp "$scripts"/*.sh "$chrootRoot/packaging/"
cp "$deb" "$chrootRoot/debs/"
cp "$builtInCsv" "$chrootRoot/draws.csv"
ln "$work/$freshSuite-minbase.tar.zst" "$chrootRoot/fresh/" 2>/dev/null ||
    cp "$work/$freshSuite-minbase.tar.zst" "$chrootRoot/fresh/"
mkdir -p "$work/apt-archives/chroot-install-root"
freshMount --bind "$work/apt-archives/chroot-install-root" \
    "$chrootRoot/fresh/apt-archives/install-root"

# The mounts of a test in the chroot, beyond this test's own.
mountsLeft()
{
    grep -F " $chrootRoot/fresh/" /proc/self/mountinfo | grep -vF "/fresh/apt-archives/" || true
}

phase "1. the installation test in the chroot"
status=0
inRoot "$chrootRoot" bash /packaging/fresh_install_test.sh /debs "$version" /draws.csv /fresh \
    "$commands" >"$chrootRoot.install.log" 2>&1 || status=$?
[[ $status -eq 0 ]] || {
    tail -n 30 "$chrootRoot.install.log" >&2
    fail "the installation test ended with $status in the chroot; see $chrootRoot.install.log"
}
grep -q "no private mount namespace can be made here" "$chrootRoot.install.log" ||
    fail "the installation test did not say that it ran without a private mount namespace"
left=$(mountsLeft)
[[ -z $left ]] || fail "the installation test left mounts behind: $left"
[[ ! -e $chrootRoot/fresh/install-root ]] || fail "the installation test left its root behind"

phase "1b. the installation test in the chroot, ended by SIGTERM once its root is mounted"
rm -f "$chrootRoot/test.pid"
inRoot "$chrootRoot" bash -c 'echo $$ >/test.pid && exec bash "$@"' bash \
    /packaging/fresh_install_test.sh /debs "$version" /draws.csv /fresh "$commands" \
    >"$chrootRoot.ended.log" 2>&1 &
ended=$!
for ((tries = 0; tries < 1200; ++tries)); do
    [[ -s $chrootRoot/test.pid && -n $(mountsLeft) ]] && break
    sleep 0.05
done
[[ -n $(mountsLeft) ]] || fail "the installation test mounted nothing within 60 s"
kill -TERM "$(cat "$chrootRoot/test.pid")"
status=0
wait "$ended" || status=$?
[[ $status -eq 143 ]] || fail "SIGTERM ended the installation test with $status"
left=$(mountsLeft)
[[ -z $left ]] || fail "the installation test ended by SIGTERM left mounts behind: $left"
rm -rf --one-file-system "$chrootRoot/fresh/install-root"

phase "2. every package test without the right to mount"
withoutMounts=(setpriv --bounding-set -sys_admin --inh-caps -sys_admin)
reasons=()
for test in "fresh_build_test.sh /nowhere /unbuilt /fresh" "package_lintian_test.sh /unbuilt lintian" \
    "fresh_autopkgtest.sh /unbuilt /fresh" \
    "fresh_install_test.sh /unbuilt $version /draws.csv /fresh $commands"; do
    read -r -a words <<<"$test"
    status=0
    output=$(inRoot "$chrootRoot" "${withoutMounts[@]}" bash "/packaging/${words[0]}" \
        "${words[@]:1}" 2>&1) || status=$?
    [[ $status -eq 77 ]] || fail "${words[0]} without the right to mount ended with $status: $output"
    reasons+=("$(grep '^SKIP: ' <<<"$output")")
done
[[ ${reasons[0]} == "SKIP: $freshCannotMount" ]] || fail "the build skipped saying: ${reasons[0]}"
for reason in "${reasons[@]}"; do
    [[ $reason == "${reasons[0]}" ]] || fail "the package tests skipped for different reasons: $reason"
done
phase "done: the package tests ran in a chroot, and skipped with one reason without mounts"
