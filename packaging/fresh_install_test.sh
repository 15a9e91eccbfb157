#!/usr/bin/env bash
# Installs the Debian package built into folder $1 (of version $2) as a new user would, into a
# fresh minimal Debian 12 root (work folder $4, see fresh_root.sh), and checks that
#   1. `apt-get install ./lotto648_*.deb` brings in every library the program needs by itself
#      (without Recommends, so the package's own Depends must be enough);
#   2. `lotto648 --version` names the version, and `lotto648 export` prints the 356 built-in
#      draws, exactly as in the history file $3 the program was built from;
#   3. `lotto648 render` draws a chart into a PNG without a display;
#   4. removing the package leaves /usr exactly as it was before the installation.
# The programs run as an ordinary user of the new root. Needs root (for debootstrap and
# chroot), the right to mount and the Debian mirror; skips (77) without root or mounts, or when
# the package was not built for that reason. $5 is `without-commands` for a build of the
# program that has no command line yet: then steps 2 and 3 are skipped, saying so.
set -euo pipefail

# shellcheck source=packaging/fresh_root.sh
source "$(dirname "${BASH_SOURCE[0]}")/fresh_root.sh"
skipWhenPackageSkipped "$1"
enterFreshRootNamespace "$@"

debs=$1 version=$2 builtInCsv=$3 work=$4 commands=${5:-with-commands}
readonly user=lotto
root=$work/install-root
deb=
for candidate in "$debs"/lotto648_*.deb; do
    [[ -f $candidate ]] && deb=$candidate
done
[[ -n $deb ]] || fail "no package lotto648_*.deb in $debs"

freshRoot "$work" "$root"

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
    asUser lotto648 export >"$root.export.csv" || fail "lotto648 export failed"
    header=$(head -n 1 "$root.export.csv")
    [[ $header == date,n1,n2,n3,n4,n5,n6 ]] || fail "the export starts with '$header'"
    draws=$(grep -cE '^[0-9]{4}-[0-9]{2}-[0-9]{2}(,[0-9]{1,2}){6}$' "$root.export.csv" || true)
    lines=$(($(wc -l <"$root.export.csv") - 1))
    [[ $draws -eq 356 && $lines -eq 356 ]] ||
        fail "the export holds $lines lines after the header, $draws of them draws; expected 356"
    cmp -s "$root.export.csv" "$builtInCsv" ||
        fail "the export differs from the built-in history $builtInCsv (see $root.export.csv)"

    phase "lotto648 render frequency-analyzer"
    asUser lotto648 render frequency-analyzer -o /tmp/chart.png || fail "lotto648 render failed"
    kind=$(file --brief "$root/tmp/chart.png")
    [[ $kind == "PNG image data, 640 x 441, "* ]] || fail "the rendered chart is '$kind'"
}

inRoot "$root" useradd --create-home "$user"
inRoot "$root" install -d -m 0700 -o "$user" -g "$user" "/tmp/runtime-$user"
snapshotUsr()
{
    inRoot "$root" find /usr -xdev | LC_ALL=C sort
}
snapshotUsr >"$root.usr-before.txt"

phase "apt-get install ./${deb##*/}"
install -m 0644 "$deb" "$root/tmp/"
inRoot "$root" sh -c "cd /tmp && apt-get install -y -q --no-install-recommends './${deb##*/}'" \
    >"$root.apt-install.log" 2>&1 || {
    cat "$root.apt-install.log" >&2
    fail "apt-get install of the package failed"
}
# shellcheck disable=SC2016  # dpkg-query's own field names
installed=$(inRoot "$root" dpkg-query -W -f='${Status} ${Version}' lotto648)
[[ $installed == "install ok installed $version" ]] ||
    fail "after the installation dpkg reports '$installed'"
# Every library the program links must be found in the new root.
missing=$(inRoot "$root" ldd /usr/bin/lotto648 | grep 'not found' || true)
[[ -z $missing ]] || fail "libraries not brought in by the package: $missing"

if [[ $commands == without-commands ]]; then
    phase "SKIPPED lotto648 --version, export and render: this build has no command line"
else
    checkCommands
fi

phase "apt-get purge --autoremove lotto648"
inRoot "$root" apt-get purge -y -q --autoremove lotto648 >"$root.apt-remove.log" 2>&1 || {
    cat "$root.apt-remove.log" >&2
    fail "apt-get purge of the package failed"
}
snapshotUsr >"$root.usr-after.txt"
if ! diff -u "$root.usr-before.txt" "$root.usr-after.txt" >"$root.usr-left.diff"; then
    cat "$root.usr-left.diff" >&2
    fail "removing the package changed /usr (see above)"
fi
phase "done: installed, ran and removed cleanly"
