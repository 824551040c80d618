#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sk2 as a player starts it, on a virtual X display: a one-race match is started with "Start your
# engines" three times, and Escape is pressed during the intro, during the start signal and during the
# race. Each time the race ends, the start-up form comes back and the program keeps running; at the end
# "Cancel race" ends the program with status 0.
#
#   escape_test.sh SK2_PROGRAM
#
# The race reports its states on stderr (the sk2.race logging category), which is how the test knows
# when to press Escape. Needs Xvfb and xdotool (scripts/install-deps.sh); exits 77 (skipped) without.
set -u

source "$(dirname "$0")/playsupport.sh"
play_setup "${1:?usage: escape_test.sh SK2_PROGRAM}"
play_start

# the race's states reported so far, one a line
states() { sed -n 's/.*race state: //p' "$work/sk2.log"; }

# waits up to 20 s for the race to report state $1 as its state number $2
reached() {
    for _ in $(seq 1 400); do
        [ "$(states | sed -n "$2p")" = "$1" ] && return 0
        kill -0 "$sk2_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

window_up About || fail "the about box did not appear"
press Return
window_up "Racing Startup" || fail "the start-up form did not appear"

# where a state comes in a race's states: intro, start signal, racing
position() {
    case $1 in
    intro) echo 1 ;;
    "start signal") echo 2 ;;
    racing) echo 3 ;;
    esac
}

# One race: started from the form, Escape pressed once the race reports $1. A state that passes
# before the key arrives (the start signal is short) is tried again.
escape_during() {
    local phase=$1
    for attempt in 1 2 3 4 5; do
        local before
        before=$(states | wc -l)
        focus "Racing Startup"
        press Return
        reached "$phase" $((before + $(position "$phase"))) ||
            fail "the race never reported \"$phase\" (states: $(states | tail -n +$((before + 1)) | tr '\n' ','))"
        press Escape
        for _ in $(seq 1 200); do
            states | tail -n 1 | grep -qx ended && break
            kill -0 "$sk2_pid" 2>/dev/null || fail "Escape during \"$phase\" ended the program"
            sleep 0.05
        done
        window_up "Racing Startup" 10 || fail "the start-up form did not come back after Escape during \"$phase\""
        kill -0 "$sk2_pid" 2>/dev/null || fail "Escape during \"$phase\" ended the program"
        # The state the race was in when Escape arrived is the one before "ended".
        local last
        last=$(states | tail -n 2 | head -n 1)
        [ "$last" = "$phase" ] && { echo "Escape during \"$phase\": the start-up form is back"; return 0; }
        echo "Escape arrived during \"$last\", not \"$phase\": again"
    done
    fail "Escape never arrived during \"$phase\""
}

escape_during intro
escape_during "start signal"
escape_during racing

# "Cancel race" ends the program: a click on the button, which stands at (98, 435) in the form's
# 620 x 503 client area (its mnemonic Alt+C is shared with "Cycle through tracks").
click_in "Racing Startup" 98 435
await_end
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS"
