#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Players who left their names empty, as a player meets them: a one-lap race of two computer drivers
# is started from the start-up form, and the race-over screen names the players "Player 1" and
# "Player 2" (the race reports what its race-over screen says on stderr, the sk2.race logging
# category). The name boxes and Skarvel.ini keep the empty names.
#
#   names_test.sh SK2_PROGRAM
#
# Needs Xvfb and xdotool; exits 77 (skipped) without.
set -u

source "$(dirname "$0")/playsupport.sh"
play_setup "${1:?usage: names_test.sh SK2_PROGRAM}"

ini=$XDG_CONFIG_HOME/Skarvel.ini
printf '%s\n' '[Player1]' 'Name=' 'InputDevice=4' 'Skill=2' '[Player2]' 'Name=' 'InputDevice=4' 'Skill=0' \
    '[Laps]' 'Laps=1' '[Match]' 'Races=1' '[Display]' 'Windowed=1' >"$ini"

play_start
window_up About || fail "the about box did not appear"
press Return
window_up "Racing Startup" || fail "the start-up form did not appear"
focus "Racing Startup"
press Return # "Start your engines"

said() { sed -n "s/.*$1: //p" "$work/sk2.log"; }
for _ in $(seq 1 900); do
    [ -n "$(said "match score")" ] && break
    kill -0 "$sk2_pid" 2>/dev/null || fail "the program ended during the race"
    sleep 0.1
done
title=$(said "race over")
score=$(said "match score")
[ -n "$score" ] || fail "the race did not reach its race-over screen"
case $title in
"Race Over  Player 1 Won!!" | "Race Over  Player 2 Won!!") ;;
*) fail "the race-over screen said \"$title\"" ;;
esac
case $score in
"Player 1 : "[01]"  ///\\\\\\///\\\\\\  Player 2 : "[01]) ;;
*) fail "the match score line said \"$score\"" ;;
esac
echo "the race-over screen said: $title / $score"

press Escape
window_up "Racing Startup" 10 || fail "the start-up form did not come back"
[ "$(grep -c '^Name=$' "$ini")" -eq 2 ] || fail "Skarvel.ini does not keep the empty names: $(cat "$ini")"
click_in "Racing Startup" 98 435 # "Cancel race"
await_end
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS"
