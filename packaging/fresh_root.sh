# shellcheck shell=bash
# Fresh minimal Debian 12 roots for the package's tests, sourced by them. The minimal base
# system is made once with debootstrap and kept as a tarball in the work folder given to
# enterFreshRootNamespace (about 30 s and 60 MB of downloads the first time); every root
# starts from a fresh copy of it. The packages that apt fetches into the roots are kept in the
# work folder too, one cache for each root (apt does not wait for another's lock), so later
# runs download nothing again; the roots themselves stay fresh.
# The mirror is the one this machine's apt uses unless LOTTO_DEBIAN_MIRROR names another.

readonly freshSuite=bookworm

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

freshStarted=$SECONDS
phase()
{
    echo "[$((SECONDS - freshStarted)) s] $*"
}

# Why no fresh root can be made here, the one reason every package test gives when it skips.
readonly freshNeedsRoot="a fresh Debian root needs root (debootstrap, chroot)"
readonly freshCannotMount="nothing can be mounted here (a container without the right to \
mount?), so no fresh Debian root can be made"

# Skips the calling test (exit 77) for reason $1, leaving the reason in the file named by
# freshSkipNote when the caller set one, for the tests that only read what this one makes.
freshSkip()
{
    echo "SKIP: $1"
    if [[ -n ${freshSkipNote:-} ]]; then
        { mkdir -p "${freshSkipNote%/*}" && echo "$1" >"$freshSkipNote"; } 2>/dev/null || true
    fi
    exit 77
}

# Checks that the roots can be made here and, where a private mount namespace can be made,
# re-runs the calling script ($0 with arguments "$@") in one, so that the mounts into its roots
# go away with it, however it ends. Inside a chroot, whose root is no mount point, no such
# namespace can be made; where mounts can still be made, the script goes on where it is and the
# trap below undoes its mounts however it ends. Where nothing can be mounted, it skips (77), as
# it does when not root.
enterFreshRootNamespace()
{
    [[ $(id -u) -eq 0 ]] || freshSkip "$freshNeedsRoot"
    local tool
    for tool in debootstrap chroot unshare mount mountpoint tar zstd file flock; do
        command -v "$tool" >/dev/null || fail "missing tool: $tool (tools/setup.sh installs it)"
    done
    if [[ -z ${LOTTO_FRESH_ROOT_NAMESPACE:-} ]] &&
        unshare --mount --propagation private true 2>/dev/null; then
        exec env LOTTO_FRESH_ROOT_NAMESPACE=1 unshare --mount --propagation private \
            bash "$0" "$@"
    fi
    local probe
    probe=$(mktemp -d)
    freshMount -t tmpfs -o size=4k lotto-probe "$probe" 2>/dev/null || {
        rmdir "$probe"
        freshSkip "$freshCannotMount"
    }
    freshUnmount "$probe"
    rmdir "$probe"
    if [[ -z ${LOTTO_FRESH_ROOT_NAMESPACE:-} ]]; then
        phase "no private mount namespace can be made here (a chroot?): the mounts are undone" \
            "when the test ends"
    fi
}

# The tests that use what the package's build left in folder $1 skip, with the build's reason,
# when it was skipped.
skipWhenPackageSkipped()
{
    [[ ! -f $1/skipped ]] || freshSkip "$(cat "$1/skipped")"
}

# The mirror of the Debian sources this machine uses (deb822 or one-line form).
freshMirror()
{
    local mirror=${LOTTO_DEBIAN_MIRROR:-}
    if [[ -z $mirror ]]; then
        mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
            sed -n 's|^URIs: *\(https\?://[^ ]*/debian\)/\?$|\1|p' | head -n 1) || true
    fi
    if [[ -z $mirror ]]; then
        mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            sed -n 's|^deb  *\(\[[^]]*\] *\)\?\(https\?://[^ ]*/debian\)/\? .*|\2|p' |
            head -n 1) || true
    fi
    echo "${mirror:-http://deb.debian.org/debian}"
}

# Makes the base system tarball in work folder $1 unless it is there; one test at a time.
freshBase()
{
    local work=$1 mirror base
    base=$work/$freshSuite-minbase.tar.zst
    mkdir -p "$work"
    exec {baseLock}>"$work/base.lock"
    flock "$baseLock"
    if [[ ! -f $base ]]; then
        mirror=$(freshMirror)
        phase "making the $freshSuite base system from $mirror"
        rm -rf "$work/base"
        debootstrap --variant=minbase "$freshSuite" "$work/base" "$mirror" \
            >"$work/debootstrap.log" 2>&1 || fail "debootstrap failed; see $work/debootstrap.log"
        tar -C "$work/base" --zstd -cf "$base.part" .
        mv "$base.part" "$base"
        rm -rf "$work/base"
    fi
    flock --unlock "$baseLock"
}

# Mounts as mount(8) with the arguments "$@", noting the mount point (the last argument), so
# that the trap below undoes the mount however the test ends.
freshMounts=()
freshMount()
{
    mount "$@" || return
    freshMounts+=("${!#}")
}

# Undoes the mount on folder $1 and every mount beneath it.
freshUnmount()
{
    umount --recursive "$1" 2>/dev/null || umount --recursive --lazy "$1" 2>/dev/null || true
}

freshRoots=()
freshCleanup()
{
    local status=$? i root
    for ((i = ${#freshMounts[@]} - 1; i >= 0; --i)); do
        ! mountpoint -q "${freshMounts[i]}" || freshUnmount "${freshMounts[i]}"
    done
    for root in "${freshRoots[@]}"; do
        # A failed run leaves its root for a look inside.
        [[ $status -ne 0 ]] || rm -rf --one-file-system "$root"
    done
    exit "$status"
}
trap freshCleanup EXIT
# A signal ends the test through the trap above as well.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Unpacks a fresh root into folder $2 from the base in work folder $1, with the machine's
# mirror, name service and /proc, and runs apt-get update in it.
freshRoot()
{
    local work=$1 root=$2 mirror security
    freshBase "$work"
    mirror=$(freshMirror)
    security=${mirror%/debian}/debian-security
    phase "unpacking a fresh root into $root"
    ! mountpoint -q "$root/var/cache/apt/archives" || freshUnmount "$root/var/cache/apt/archives"
    ! mountpoint -q "$root/proc" || freshUnmount "$root/proc"
    rm -rf --one-file-system "$root"
    local archives=$work/apt-archives/${root##*/}
    mkdir -p "$root" "$archives/partial"
    freshRoots+=("$root")
    tar -C "$root" --zstd -xf "$work/$freshSuite-minbase.tar.zst"
    cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror $freshSuite main
deb $mirror $freshSuite-updates main
deb $security $freshSuite-security main
SOURCES
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    freshMount -t proc proc "$root/proc"
    freshMount --bind "$archives" "$root/var/cache/apt/archives"
    phase "apt-get update"
    inRoot "$root" apt-get update -q >"$root.apt-update.log" 2>&1 ||
        fail "apt-get update failed; see $root.apt-update.log"
}

# Runs a command as root in root folder $1.
inRoot()
{
    local root=$1
    shift
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
