# shellcheck shell=bash
# A screen reader session of the test's own, for the tests that judge the program by what Orca
# says. Sourced after e2e_lib.sh and startX (with Openbox). It starts:
# - a private D-Bus session bus, which starts the AT-SPI bus when asked for it;
# - speech-dispatcher with one generic output module that appends every text it is given to
#   $work/spoken.txt instead of sounding it, and ALSA's null device (without a sound device
#   the server does not start on a machine with no sound card);
# - Orca with a settings folder of its own (key echo and character echo off), in a PID
#   namespace of its own, as `orca --replace` kills every process named orca of the same user
#   on the machine; its debug log goes through a pseudo-terminal (`script`), which passes it on
#   line by line, where a plain file would get it in 8 KiB blocks.

readonly orcaBusLauncher=/usr/libexec/at-spi-bus-launcher
for tool in orca speech-dispatcher dbus-daemon script unshare; do
    command -v "$tool" >/dev/null || fail "missing tool: $tool (tools/setup.sh installs it)"
done
[[ -x $orcaBusLauncher ]] || fail "missing $orcaBusLauncher (at-spi2-core; tools/setup.sh installs it)"
[[ -x /usr/lib/speech-dispatcher-modules/sd_generic ]] ||
    fail "missing speech-dispatcher's generic module (speech-dispatcher; tools/setup.sh installs it)"

spoken=$work/spoken.txt
orcaLog=$work/orca-debug.log

startSessionBus()
{
    local tries
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus-address" \
        2>"$work/bus.log" &
    started+=($!)
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        [[ -s $work/bus-address ]] && break
        sleep 0.1
    done
    [[ -s $work/bus-address ]] || fail "the session bus did not start: $(cat "$work/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
    export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 GSETTINGS_BACKEND=memory
    unset NO_AT_BRIDGE
}

startSpeech()
{
    local config=$work/speech tries
    mkdir -p "$config/modules"
    : >"$spoken"
    # The module is handed each text in $DATA, between single quotes that the module's own
    # quoting keeps whole.
    cat >"$config/modules/to-file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> '$spoken'"
GenericCmdDependency "printf"
GenericPunctNone ""
GenericPunctSome ""
GenericPunctMost ""
GenericPunctAll ""
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "plain"
EOF
    cat >"$config/speechd.conf" <<EOF
CommunicationMethod "unix_socket"
SocketPath "$work/speechd.sock"
Timeout 0
LogLevel 3
LogDir "$work"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "to-file" "sd_generic" "to-file.conf"
DefaultModule "to-file"
DefaultLanguage "en"
SymbolsPreproc "char"
EOF
    speech-dispatcher --run-single --config-dir "$config" \
        --communication-method unix_socket --socket-path "$work/speechd.sock" --timeout 0 \
        --log-dir "$work" --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
    started+=($!)
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        [[ -S $work/speechd.sock ]] && break
        sleep 0.1
    done
    [[ -S $work/speechd.sock ]] ||
        fail "speech-dispatcher did not start: $(cat "$work/speechd.out" "$work"/speech-dispatcher.log 2>/dev/null)"
    export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"
}

startOrca()
{
    local prefs=$work/orca-prefs tries
    mkdir -p "$prefs"
    cat >"$prefs/user-settings.conf" <<'EOF'
{
    "general": {
        "enableKeyEcho": false,
        "enableEchoByCharacter": false,
        "enableEchoByWord": false,
        "enableEchoBySentence": false,
        "enableSpeech": true,
        "speechServerFactory": "orca.speechdispatcherfactory",
        "enableTutorialMessages": false,
        "enableMnemonicSpeaking": false,
        "enablePositionSpeaking": false,
        "onlySpeakDisplayedText": false,
        "messagesAreDetailed": false
    },
    "keybindings": {},
    "pronunciations": {},
    "profiles": {
        "default": {
            "profile": ["Default", "default"],
            "enableKeyEcho": false,
            "enableEchoByCharacter": false,
            "enableEchoByWord": false,
            "speechServerFactory": "orca.speechdispatcherfactory"
        }
    }
}
EOF
    local namespace=(unshare --pid --fork --mount-proc)
    [[ $(id -u) -eq 0 ]] || namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
    : >"$orcaLog"
    script -q -f -e -c "$(printf '%q ' "${namespace[@]}" orca --replace --user-prefs "$prefs" \
        --debug-file /dev/stdout)" "$orcaLog" </dev/null >/dev/null 2>&1 &
    started+=($!)
    # Orca is ready once it listens to the desktop's events.
    for ((tries = 0; tries < waitSeconds * 30; ++tries)); do
        grep -q 'ORCA: Startup complete' "$orcaLog" 2>/dev/null && return
        sleep 0.1
    done
    fail "Orca did not start within $((waitSeconds * 3))s: $(tail -n 20 "$orcaLog")"
}

# Waits until the spoken text holds a line matching the extended regular expression $1 after
# line $2 (by default anywhere); fails with what was said.
expectSpoken()
{
    local pattern=$1 from=${2:-0} tries
    for ((tries = 0; tries < waitSeconds * 10; ++tries)); do
        tail -n +"$((from + 1))" "$spoken" | grep -Eq -- "$pattern" && return
        sleep 0.1
    done
    cp "$orcaLog" "$LOTTO_OUTPUT_DIR/$(basename "$0" _test.sh)-orca-debug.log"
    fail "Orca did not say /$pattern/; it said: $(tail -n +"$((from + 1))" "$spoken" | paste -sd '|')" \
        "(its debug log: $LOTTO_OUTPUT_DIR/$(basename "$0" _test.sh)-orca-debug.log)"
}

# The number of lines spoken so far, to look only at what comes after.
spokenSoFar() { wc -l <"$spoken"; }
