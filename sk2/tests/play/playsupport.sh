# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the tests that play sk2 on a virtual X display (sourced, not run). Call play_setup with the
# program first: it skips the test (exit 77) without Xvfb or xdotool, copies the program and its library
# files into a game folder of their own under $work, gives the program a home of its own and starts
# the display. play_start then starts the game, whose messages go to $work/sk2.log.
#
#   $work           the test's scratch folder, removed at the end
#   $work/game      the program, its library files and the track file it makes
#   $XDG_CONFIG_HOME, $XDG_DATA_HOME   where Skarvel.ini and the data folder go
#   $sk2_pid        the running game, empty once it has ended

play_setup() {
    program=${1:?play_setup needs the program}
    for tool in Xvfb xdotool; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    work=$(mktemp -d)
    xvfb_pid="" sk2_pid=""
    trap play_cleanup EXIT
    mkdir -p "$work/game" "$work/home"
    cp "$program" "$(dirname "$program")"/*.sdl "$(dirname "$program")"/*.iml "$work/game/"
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    export XDG_RUNTIME_DIR=$work/runtime && mkdir -m 700 "$XDG_RUNTIME_DIR"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    play_display
    export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
    export QT_LOGGING_RULES="sk2.race.info=true;qt.qpa.*=false"
}

play_cleanup() {
    [ -n "$sk2_pid" ] && kill "$sk2_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}

fail() {
    echo "FAIL: $*"
    echo "--- the program's messages:"
    cat "$work/sk2.log" 2>/dev/null
    exit 1
}

# A virtual display: the server picks a free number itself and writes it once it is ready.
play_display() {
    local number_file=$work/display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [ -s "$number_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$number_file" ] || fail "no virtual display could be started"
    export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
}

# Started from its own folder, where the steering setup would write keylist.txt.
play_start() {
    (cd "$work/game" && exec "./$(basename "$program")") 2>"$work/sk2.log" &
    sk2_pid=$!
}

# waits up to $2 seconds (default 20) for a visible window titled $1
window_up() {
    local tries=$(( ${2:-20} * 10 ))
    for _ in $(seq 1 "$tries"); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        kill -0 "$sk2_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# gives the focus to the visible window titled $1
focus() {
    xdotool search --onlyvisible --name "^$1\$" windowfocus --sync 2>/dev/null
}

# presses a key in the window that has the focus
press() { xdotool key --clearmodifiers "$1"; }

# clicks at ($2, $3) of the client area of the visible window titled $1
click_in() {
    local window
    window=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    xdotool mousemove --window "$window" "$2" "$3" click 1
}

# waits up to 20 seconds for the game to end and sets `status` to its exit status
await_end() {
    for _ in $(seq 1 200); do
        kill -0 "$sk2_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$sk2_pid" 2>/dev/null && fail "the program did not end"
    status=0
    wait "$sk2_pid" || status=$?
    sk2_pid=""
}
