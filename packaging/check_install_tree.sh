#!/usr/bin/env bash
# Installs build folder $1 into the scratch prefix $2 and checks what the desktop reads there:
# the program, the desktop entry with its icon, the metainfo naming that entry, the manual page,
# and the hicolor icon of every size listed after $2, each a PNG of its stated size; and that
# `cmake --install --strip` installs the same files with the program stripped.
set -euo pipefail

build=$1 prefix=$2
shift 2
failures=()

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for path in bin/lotto648 share/applications/lotto648.desktop \
    share/metainfo/lotto648.metainfo.xml share/man/man1/lotto648.1.gz \
    share/doc/lotto648/copyright share/doc/lotto648/changelog.gz; do
    [[ -f $prefix/$path ]] || failures+=("$path is not installed")
done
[[ -x $prefix/bin/lotto648 ]] || failures+=("bin/lotto648 is not executable")

# The names the desktop looks up must lead to installed files.
icon=$(sed -n 's/^Icon=//p' "$prefix/share/applications/lotto648.desktop")
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' \
    "$prefix/share/metainfo/lotto648.metainfo.xml")
[[ -f $prefix/share/applications/$launchable ]] ||
    failures+=("the metainfo launches '$launchable', which is not installed")

for size in "$@"; do
    file=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [[ ! -f $file ]]; then
        failures+=("no ${size}x${size} icon '$icon'")
        continue
    fi
    kind=$(file --brief "$file")
    [[ $kind == "PNG image data, $size x $size, "* ]] ||
        failures+=("${file#"$prefix/"} is '$kind', not a $size x $size PNG")
done
# Every installed icon size is one that was asked for.
while IFS= read -r folder; do
    size=${folder##*/}
    [[ " $* " == *" ${size%%x*} "* && $size == "${size%%x*}x${size%%x*}" ]] ||
        failures+=("unexpected icon folder hicolor/$size")
done < <(find "$prefix/share/icons/hicolor" -mindepth 1 -maxdepth 1 -type d)

# --strip installs the same tree, with the debugging information left out of the program.
rm -rf "$prefix-stripped"
cmake --install "$build" --prefix "$prefix-stripped" --strip >/dev/null
diff <(cd "$prefix" && find . | LC_ALL=C sort) <(cd "$prefix-stripped" && find . | LC_ALL=C sort) ||
    failures+=("cmake --install --strip installs other files than cmake --install")
kind=$(file --brief "$prefix-stripped/bin/lotto648")
[[ $kind == *", stripped" ]] || failures+=("with --strip, bin/lotto648 is '$kind'")
rm -rf "$prefix-stripped"

if [[ ${#failures[@]} -gt 0 ]]; then
    printf 'FAIL: %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "installed tree in $prefix is complete: ${#@} icon sizes"
