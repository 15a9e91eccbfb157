#!/usr/bin/env bash
# Installs the Debian package $1 (of version $2) as a new user would, into a fresh Debian 12
# root made in folder $4 with debootstrap, and checks that
#   1. `apt-get install ./lotto648_*.deb` brings in every library the program needs by itself
#      (without Recommends, so the package's own Depends must be enough);
#   2. `lotto648 --version` names the version, and `lotto648 export` prints the 356 built-in
#      draws, exactly as in the history file $3 the program was built from;
#   3. `lotto648 render` draws a chart into a PNG without a display;
#   4. removing the package leaves /usr exactly as it was before the installation.
# The programs run as an ordinary user of the new root. The minimal base system is made once
# and kept as a tarball in $4 (about 30 s and 60 MB of downloads); each run starts from a fresh
# copy of it. Needs root (for debootstrap and chroot) and the Debian mirror; exits 77 (skipped)
# when not run as root. The mirror is the one this machine's apt uses unless
# LOTTO_DEBIAN_MIRROR names another. $5 is `without-commands` for a build of the program that
# has no command line yet: then steps 2 and 3 are skipped, saying so.
set -euo pipefail

deb=$1 version=$2 builtInCsv=$3 work=$4 commands=${5:-with-commands}
readonly suite=bookworm user=lotto

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

[[ $(id -u) -eq 0 ]] || {
    echo "SKIP: installing into a fresh Debian root needs root (debootstrap, chroot)"
    exit 77
}
for tool in debootstrap chroot unshare mount tar zstd file; do
    command -v "$tool" >/dev/null || fail "missing tool: $tool (tools/setup.sh installs it)"
done
[[ -f $deb ]] || fail "no package $deb (make it with: cpack -G DEB in the build folder)"

# Everything below runs in a private mount namespace, so the /proc mounted into the new root
# goes away with this script, however it ends.
if [[ -z ${LOTTO_FRESH_ROOT_NAMESPACE:-} ]]; then
    # Inside a chroot, whose root is no mount point, no private namespace can be made; the
    # test cannot keep its mounts to itself there, so it does not run.
    unshare --mount --propagation private true 2>/dev/null || {
        echo "SKIP: no private mount namespace can be made here (a chroot?)"
        exit 77
    }
    exec env LOTTO_FRESH_ROOT_NAMESPACE=1 unshare --mount --propagation private \
        bash "$0" "$@"
fi

started=$SECONDS
phase()
{
    echo "[$((SECONDS - started)) s] $*"
}

mkdir -p "$work"
base=$work/$suite-minbase.tar.zst
root=$work/root

cleanup()
{
    local status=$?
    umount "$root/proc" 2>/dev/null || true
    [[ $status -ne 0 ]] || rm -rf "$root"
    exit "$status"
}
trap cleanup EXIT

# The mirror of the Debian sources this machine uses (deb822 or one-line form).
mirror=${LOTTO_DEBIAN_MIRROR:-}
if [[ -z $mirror ]]; then
    mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        sed -n 's|^URIs: *\(https\?://[^ ]*/debian\)/\?$|\1|p' | head -n 1) || true
fi
if [[ -z $mirror ]]; then
    mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -n 's|^deb  *\(\[[^]]*\] *\)\?\(https\?://[^ ]*/debian\)/\? .*|\2|p' | head -n 1) || true
fi
mirror=${mirror:-http://deb.debian.org/debian}
security=${mirror%/debian}/debian-security

if [[ ! -f $base ]]; then
    phase "making the $suite base system from $mirror"
    rm -rf "$work/base"
    debootstrap --variant=minbase "$suite" "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        fail "debootstrap failed; see $work/debootstrap.log"
    tar -C "$work/base" --zstd -cf "$base.part" .
    mv "$base.part" "$base"
    rm -rf "$work/base"
fi

phase "unpacking a fresh root from $base"
umount "$root/proc" 2>/dev/null || true
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" --zstd -xf "$base"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"

inRoot()
{
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
asUser()
{
    chroot --userspec="$user:$user" "$root" env -i PATH=/usr/bin:/bin HOME="/home/$user" \
        LANG=C.UTF-8 XDG_RUNTIME_DIR="/tmp/runtime-$user" "$@"
}

# Steps 2 and 3: the program, run as the new root's user.
checkCommands()
{
    local versionText header draws lines kind
    phase "lotto648 --version"
    versionText=$(asUser lotto648 --version) || fail "lotto648 --version failed"
    [[ $versionText == *"$version"* ]] || fail "lotto648 --version printed '$versionText'"

    phase "lotto648 export"
    asUser lotto648 export >"$work/export.csv" || fail "lotto648 export failed"
    header=$(head -n 1 "$work/export.csv")
    [[ $header == date,n1,n2,n3,n4,n5,n6 ]] || fail "the export starts with '$header'"
    draws=$(grep -cE '^[0-9]{4}-[0-9]{2}-[0-9]{2}(,[0-9]{1,2}){6}$' "$work/export.csv" || true)
    lines=$(($(wc -l <"$work/export.csv") - 1))
    [[ $draws -eq 356 && $lines -eq 356 ]] ||
        fail "the export holds $lines lines after the header, $draws of them draws; expected 356"
    cmp -s "$work/export.csv" "$builtInCsv" ||
        fail "the export differs from the built-in history $builtInCsv (see $work/export.csv)"

    phase "lotto648 render frequency-analyzer"
    asUser lotto648 render frequency-analyzer -o /tmp/chart.png || fail "lotto648 render failed"
    kind=$(file --brief "$root/tmp/chart.png")
    [[ $kind == "PNG image data, 640 x 441, "* ]] || fail "the rendered chart is '$kind'"
}

inRoot useradd --create-home "$user"
inRoot install -d -m 0700 -o "$user" -g "$user" "/tmp/runtime-$user"
phase "apt-get update"
inRoot apt-get update -q >"$work/apt-update.log" 2>&1 || fail "apt-get update failed; see $work/apt-update.log"
snapshotUsr()
{
    inRoot find /usr -xdev | LC_ALL=C sort
}
snapshotUsr >"$work/usr-before.txt"

phase "apt-get install ./${deb##*/}"
install -m 0644 "$deb" "$root/tmp/"
inRoot sh -c "cd /tmp && apt-get install -y -q --no-install-recommends './${deb##*/}'" \
    >"$work/apt-install.log" 2>&1 || {
    cat "$work/apt-install.log" >&2
    fail "apt-get install of the package failed"
}
# shellcheck disable=SC2016  # dpkg-query's own field names
installed=$(inRoot dpkg-query -W -f='${Status} ${Version}' lotto648)
[[ $installed == "install ok installed $version" ]] ||
    fail "after the installation dpkg reports '$installed'"
# Every library the program links must be found in the new root.
missing=$(inRoot ldd /usr/bin/lotto648 | grep 'not found' || true)
[[ -z $missing ]] || fail "libraries not brought in by the package: $missing"

if [[ $commands == without-commands ]]; then
    phase "SKIPPED lotto648 --version, export and render: this build has no command line"
else
    checkCommands
fi

phase "apt-get purge --autoremove lotto648"
inRoot apt-get purge -y -q --autoremove lotto648 >"$work/apt-remove.log" 2>&1 || {
    cat "$work/apt-remove.log" >&2
    fail "apt-get purge of the package failed"
}
snapshotUsr >"$work/usr-after.txt"
if ! diff -u "$work/usr-before.txt" "$work/usr-after.txt" >"$work/usr-left.diff"; then
    cat "$work/usr-left.diff" >&2
    fail "removing the package changed /usr (see above)"
fi
phase "done: installed, ran and removed cleanly"
