#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-program tests: starts a game of a build folder the way a player does, through
# `run.sh --no-build --build-dir BUILD_DIR`, as a process of its own with a home, a temporary folder and
# a current folder of its own, and checks what a player or the session gets from it.
#
#   program-test.sh BUILD_DIR GAME version VERSION   --version, with no display: "GAME VERSION" only
#   program-test.sh BUILD_DIR GAME help              --help, with no display: the usage and the options
#   program-test.sh BUILD_DIR GAME ends-on SIGNAL [picture]
#       started on the offscreen platform, the program settles in its event loop with its first window
#       up; SIGNAL (TERM, HUP or INT) then ends it with status 0, leaving nothing in its temporary
#       folder. With `picture` (tesselo), it is started with a bitmap to cut, whose working copy must be
#       open in the temporary folder before the signal.
#
# Neither --version nor --help may write a file: not in the home, not in the current folder and not
# beside the program.
set -euo pipefail

build=$(cd "$1" && pwd)
game=$2
check=$3
shift 3
source_dir=$(cd "$(dirname "$0")/.." && pwd)

scratch=$(mktemp -d)
pid=""
trap '[[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/cwd"
mkdir -m 700 "$scratch/runtime"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/config XDG_DATA_HOME=$scratch/home/data \
    XDG_CACHE_HOME=$scratch/home/cache XDG_RUNTIME_DIR=$scratch/runtime TMPDIR=$scratch/tmp
unset DBUS_SESSION_BUS_ADDRESS
cd "$scratch/cwd"

fail() {
    echo "FAIL: $game: $*" >&2
    for stream in out err; do
        [[ -s $scratch/$stream ]] && { echo "--- its std$stream:" >&2; cat "$scratch/$stream" >&2; }
    done
    exit 1
}

# Every file under the scratch folders and beside the program, with its size and time of change.
files_now() {
    find "$scratch/home" "$scratch/tmp" "$scratch/cwd" "$build/bin" -mindepth 1 -printf '%p %s %T@\n' | sort
}

# Runs the program with no display of any kind, so that it fails if it opens one.
answer_without_display() {
    local before status=0
    before=$(files_now)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$source_dir/run.sh" --no-build --build-dir "$build" "$game" "$1" >"$scratch/out" 2>"$scratch/err" ||
        status=$?
    [[ $status -eq 0 ]] || fail "$1 ended with status $status"
    [[ ! -s $scratch/err ]] || fail "$1 wrote to the standard error"
    [[ $(files_now) == "$before" ]] || fail "$1 made or changed a file: $(diff <(echo "$before") <(files_now))"
}

# The main thread of process $1 waits in poll() and uses no processor time for half a second: the
# event loop has nothing left to do, so the first window is up.
settled() {
    local pid=$1 call cpu last_cpu="" quiet=0
    for _ in $(seq 600); do
        [[ -r /proc/$pid/syscall ]] || return 1
        read -r call _ <"/proc/$pid/syscall" || return 1
        cpu=$(awk '{ print $14 + $15 }' "/proc/$pid/stat") || return 1
        if [[ $call == 7 || $call == 271 ]] && [[ $cpu == "$last_cpu" ]]; then
            ((++quiet >= 5)) && return 0
        else
            quiet=0
        fi
        last_cpu=$cpu
        sleep 0.1
    done
    return 1
}

# A 64 x 48 bitmap of 24 bits a pixel with a 40-byte info header, of one colour.
write_bitmap() {
    local width=64 height=48
    local size=$((width * 3 * height))
    le() { # VALUE BYTES: the value in little-endian order, as printf escapes
        local i
        for ((i = 0; i < $2; ++i)); do printf '\\x%02x' $((($1 >> (8 * i)) & 255)); done
    }
    {
        printf "BM$(le $((54 + size)) 4)$(le 0 4)$(le 54 4)"
        printf "$(le 40 4)$(le $width 4)$(le $height 4)$(le 1 2)$(le 24 2)$(le 0 4)$(le $size 4)"
        printf "$(le 2835 4)$(le 2835 4)$(le 0 4)$(le 0 4)"
        head -c $size /dev/zero | tr '\0' '\141'
    } >"$1"
}

# Waits up to 30 seconds for process $1 to end, killing it when it does not, and sets `status` to its
# exit status.
await_end() {
    local pid=$1 state=""
    for _ in $(seq 300); do
        state=$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) || break
        [[ $state == Z ]] && break
        sleep 0.1
    done
    [[ $state == Z || -z $state ]] || kill -KILL "$pid"
    status=0
    wait "$pid" || status=$?
}

case $check in
version)
    answer_without_display --version
    [[ $(cat "$scratch/out") == "$game $1" ]] || fail "--version said '$(cat "$scratch/out")', not '$game $1'"
    ;;
help)
    answer_without_display --help
    usage="Usage: $game [options]"
    [[ $game == tesselo ]] && usage+=" [file]"
    [[ $(head -n 1 "$scratch/out") == "$usage" ]] || fail "--help does not begin with '$usage'"
    for option in '-h, --help' '-v, --version'; do
        grep -qF -- "$option" "$scratch/out" || fail "--help does not list $option"
    done
    ;;
ends-on)
    signal=$1
    arguments=()
    if [[ ${2:-} == picture ]]; then
        write_bitmap picture.bmp
        arguments=(picture.bmp)
    fi
    # With job control each background program is a process group of its own, so that it gets SIGINT
    # as it would from a terminal, not ignored as a script's background commands are.
    set -m
    # run.sh starts the program in its own process: $! is the program.
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
        "$source_dir/run.sh" --no-build --build-dir "$build" "$game" "${arguments[@]}" >"$scratch/out" 2>"$scratch/err" &
    pid=$!
    set +m
    settled "$pid" || fail "did not settle with its window up"
    # The working copy is a file the program holds open in its temporary folder; where the file
    # system can, Qt makes it without a name (shown as "#inode (deleted)").
    if [[ ${#arguments[@]} -gt 0 ]] &&
        ! find "/proc/$pid/fd" -lname "$scratch/tmp/*" 2>/dev/null | grep -q .; then
        fail "made no working copy of the picture it was given"
    fi
    kill -"$signal" "$pid"
    await_end "$pid"
    pid=""
    [[ $status -eq 0 ]] || fail "SIG$signal ended it with status $status"
    [[ -z $(ls -A "$scratch/tmp") ]] || fail "SIG$signal left temporary files: $(ls -A "$scratch/tmp")"
    ;;
*)
    echo "program-test.sh: unknown check $check" >&2
    exit 2
    ;;
esac
