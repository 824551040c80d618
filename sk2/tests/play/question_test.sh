#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A question sk2 asks before it changes one of the player's files, left open when the session ends:
# the program ends with status 0 and every file of the player is kept byte for byte, the question
# being taken neither as Yes nor as No.
#
#   question_test.sh SK2_PROGRAM QUESTION SIGNAL
#
# QUESTION is `delete` (the track editor's "Delete track" on a file of two tracks) or `conflict` (the
# steering setup's warning about keys two keyboard players share, before it writes the settings);
# SIGNAL is TERM, HUP or INT. Needs Xvfb and xdotool; exits 77 (skipped) without.
set -u

source "$(dirname "$0")/playsupport.sh"
play_setup "${1:?usage: question_test.sh SK2_PROGRAM QUESTION SIGNAL}"
question=${2:?the question: delete or conflict}
signal=${3:?the signal: TERM, HUP or INT}

# The little-endian bytes of a 32-bit value, as printf escapes.
le32() {
    local i
    for ((i = 0; i < 4; ++i)); do printf '\\x%02x' $((($1 >> (8 * i)) & 255)); done
}
# One 336-byte track record: the name's length, the name padded to 255 bytes, 20 tile codes (the oval).
track_record() {
    local name=$1 code
    printf "$(printf '\\x%02x' ${#name})%s" "$name"
    head -c $((255 - ${#name})) /dev/zero
    for code in 3 6 6 6 4 5 12 12 12 5 5 12 12 12 5 1 6 6 6 2; do printf "$(le32 "$code")"; done
}

{ track_record "First"; track_record "Second"; } >"$work/game/sk2.trk"
# Player 2 steers left with player 1's key: the setup warns before it writes.
printf '[Player1]\nName=Ada\n[Player2]\nName=Bo\nKeyLeft=37\n[Track]\nRace1=1\n' >"$XDG_CONFIG_HOME/Skarvel.ini"

# Every file of the player's, with its bytes; a file made or removed shows too.
files() {
    (cd "$work" && find game home -type f -print0 | sort -z | xargs -0 sha256sum)
}
before=$(files)

play_start
window_up About || fail "the about box did not appear"
press Return
window_up "Racing Startup" || fail "the start-up form did not appear"
focus "Racing Startup"

case $question in
delete)
    click_in "Racing Startup" 552 66 # "Edit Tracks"
    window_up "Track editor" || fail "the track editor did not open"
    focus "Track editor"
    press alt+e
    press d # "Delete track..."
    window_up Confirm 10 || fail "the editor did not ask before deleting"
    ;;
conflict)
    press alt+i # "input Devices"
    window_up "Steering Setup" || fail "the steering setup did not open"
    focus "Steering Setup"
    click_in "Steering Setup" 252 339 # "OK"
    window_up Warning 10 || fail "the setup did not warn of the shared key"
    ;;
*)
    fail "no question $question"
    ;;
esac

kill -s "$signal" "$sk2_pid"
await_end
[ "$status" -eq 0 ] || fail "SIG$signal with the question open ended the program with status $status"
after=$(files)
[ "$after" = "$before" ] || fail "the files changed: $(diff <(echo "$before") <(echo "$after"))"
echo "PASS: SIG$signal while the $question question was open kept every file"
