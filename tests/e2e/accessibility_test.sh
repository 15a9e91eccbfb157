#!/usr/bin/env bash
# What a screen reader reads, over AT-SPI, on a private session bus of the test's own: the
# Frequency Analyzer's table holds the 48 counts of the latest 208 draws (worked out here from
# `export`), and the entry window of the latest draw reads its six numbers and the VALID
# message, then, after a click that drops a number, the new numbers and the INVALID message.
# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

readonly python=/usr/bin/python3 busLauncher=/usr/libexec/at-spi-bus-launcher
command -v dbus-daemon >/dev/null || fail "missing tool: dbus-daemon (tools/setup.sh installs it)"
[[ -x $busLauncher ]] || fail "missing $busLauncher (at-spi2-core; tools/setup.sh installs it)"
"$python" -c 'import pyatspi' 2>/dev/null ||
    fail "missing the Python module pyatspi (python3-pyatspi; tools/setup.sh installs it)"

startX

# A session bus for this test alone; it starts the accessibility bus when asked for it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus-address" \
    2>"$work/bus.log" &
started+=($!)
for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
    [[ -s $work/bus-address ]] && break
    sleep 0.1
done
[[ -s $work/bus-address ]] || fail "the session bus did not start: $(cat "$work/bus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset NO_AT_BRIDGE

# Prints what the accessible tree of the window titled $1 says: each fact as "fact: TEXT",
# each table row as "row: CELL|CELL", once the window and (with $2 = table) its table are there.
readTree()
{
    "$python" - "$1" "${2:-}" "$waitSeconds" <<'PYTHON'
import sys, time
import pyatspi

title, want, waitSeconds = sys.argv[1], sys.argv[2], int(sys.argv[3])

def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)

def read():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "lotto648":
            continue
        for window in app:
            if window is None or window.name != title:
                continue
            lines = []
            for node in walk(window):
                role = node.getRoleName()
                if role in ("label", "static"):
                    lines.append("fact: " + node.name)
                elif role == "table row":
                    lines.append("row: " + "|".join(node.getChildAtIndex(i).name
                                                     for i in range(node.childCount)))
            if want != "table" or any(l.startswith("row: ") for l in lines):
                return lines
    return None

for attempt in range(waitSeconds * 10):
    lines = read()
    if lines:
        print("\n".join(lines))
        sys.exit(0)
    time.sleep(0.1)
sys.exit("no accessible window \"%s\"" % title)
PYTHON
}

# The number of draws holding each number among the latest 208 weeks of `export`.
expectedCounts()
{
    tail -n 208 "$work/export.csv" | awk -F, '
        { for (i = 2; i <= 7; ++i) if ($i > 0) ++count[$i] }
        END { for (n = 1; n <= 48; ++n) printf "row: %d|%d\n", n, count[n] + 0 }'
}

startProgram
readGeometry "$(waitForWindow "$programPid")"
"$LOTTO_PROGRAM" export >"$work/export.csv" || fail "export failed"

# 1. The Frequency Analyzer's counts.
clickButton 10 260 229 35 # "Frequency Analyses"
waitForTitle "Frequency Analyzer"
readTree "Frequency Analyzer" table >"$work/frequency.txt" || fail "$(cat "$work/frequency.txt")"
grep -q '^row: Number|Count$' "$work/frequency.txt" ||
    fail "the Frequency Analyzer's table has no header: $(head -n 5 "$work/frequency.txt")"
grep '^row: [0-9]' "$work/frequency.txt" >"$work/frequency-rows.txt" || true
expectedCounts >"$work/expected-rows.txt"
diff "$work/expected-rows.txt" "$work/frequency-rows.txt" >&2 ||
    fail "the accessible counts are not those of the latest 208 draws"
echo "the Frequency Analyzer reads out the 48 counts of the latest 208 draws"
clickButton 423 395 209 40 # "Exit"
waitForClosed "Frequency Analyzer"

# 2. The entry window of the latest draw, before and after a click that drops its first number.
readGeometry "$(waitForWindow "$programPid")"
clickButton 339 365 229 35 # "Enter New or Change Old Data"
waitForTitle "Enter New or Change Old Data - Select Date"
clickButton 318 310 310 60 # "Enter/Change Data"
waitForTitle "Enter New Data"
IFS=, read -r _ n1 n2 n3 n4 n5 n6 < <(tail -n 1 "$work/export.csv")
readTree "Enter New Data" >"$work/entry.txt" || fail "$(cat "$work/entry.txt")"
grep -qx "fact: Numbers: $n1, $n2, $n3, $n4, $n5, $n6" "$work/entry.txt" ||
    fail "the entry window does not read $n1 $n2 $n3 $n4 $n5 $n6: $(cat "$work/entry.txt")"
grep -qx "fact: Data is VALID and CAN be Saved" "$work/entry.txt" ||
    fail "the entry window does not read VALID: $(cat "$work/entry.txt")"
clickClient $((41 * ((n1 - 1) / 7) + 60)) $((39 * ((n1 - 1) % 7) + 158))
rest=$(printf '%s\n' "$n2" "$n3" "$n4" "$n5" "$n6" | sort -n | paste -sd, | sed 's/,/, /g')
for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
    readTree "Enter New Data" >"$work/entry.txt" || fail "$(cat "$work/entry.txt")"
    grep -qx "fact: Numbers: 0, $rest" "$work/entry.txt" && break
    sleep 0.1
done
grep -qx "fact: Numbers: none, $rest" "$work/entry.txt" ||
    fail "after dropping $n1 the entry window does not read none, $rest: $(cat "$work/entry.txt")"
grep -qx "fact: Data is INVALID and CAN'T be Saved" "$work/entry.txt" ||
    fail "the entry window does not read INVALID: $(cat "$work/entry.txt")"
echo "the entry window reads out its numbers and whether they can be saved"
clickButton 353 356 279 80 # "Exit without Saving"
waitForTitle "Enter New or Change Old Data - Select Date"
clickButton 318 370 310 60 # "Exit"
readGeometry "$(waitForWindow "$programPid")"
clickButton 259 260 120 70 # "Exit Program"
waitForExit "$programPid"
[[ $exitStatus -eq 0 ]] || fail "exit code $exitStatus"
