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

# Checks that the roots can be made here and re-runs the calling script ($0 with arguments
# "$@") in a private mount namespace, so that the mounts into its roots go away with it,
# however it ends. Exits 77 (skipped) when not root or where no namespace can be made.
enterFreshRootNamespace()
{
    [[ $(id -u) -eq 0 ]] || {
        echo "SKIP: a fresh Debian root needs root (debootstrap, chroot)"
        exit 77
    }
    local tool
    for tool in debootstrap chroot unshare mount tar zstd file flock; do
        command -v "$tool" >/dev/null || fail "missing tool: $tool (tools/setup.sh installs it)"
    done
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

freshRoots=()
freshCleanup()
{
    local status=$? root
    for root in "${freshRoots[@]}"; do
        umount "$root/var/cache/apt/archives" 2>/dev/null || true
        umount "$root/proc" 2>/dev/null || true
        # A failed run leaves its root for a look inside.
        [[ $status -ne 0 ]] || rm -rf "$root"
    done
    exit "$status"
}
trap freshCleanup EXIT

# Unpacks a fresh root into folder $2 from the base in work folder $1, with the machine's
# mirror, name service and /proc, and runs apt-get update in it.
freshRoot()
{
    local work=$1 root=$2 mirror security
    freshBase "$work"
    mirror=$(freshMirror)
    security=${mirror%/debian}/debian-security
    phase "unpacking a fresh root into $root"
    umount "$root/var/cache/apt/archives" 2>/dev/null || true
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$root"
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
    mount -t proc proc "$root/proc"
    mount --bind "$archives" "$root/var/cache/apt/archives"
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
