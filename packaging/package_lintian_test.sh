#!/usr/bin/env bash
# Checks the package built into folder $1 with lintian $2, pedantic, failing on any warning.
# When the package's build was skipped, this test skips for the same reason.
set -euo pipefail

# shellcheck source=packaging/fresh_root.sh
source "$(dirname "${BASH_SOURCE[0]}")/fresh_root.sh"
debs=$1 lintian=$2
changes=("$debs"/lotto648_*.changes)
if [[ ! -f ${changes[0]} ]]; then
    skipWhenPackageSkipped "$debs"
    [[ $(id -u) -eq 0 ]] || freshSkip "$freshNeedsRoot"
    fail "no .changes in $debs"
fi
"$lintian" --pedantic --display-info --fail-on error,warning "${changes[@]}"
