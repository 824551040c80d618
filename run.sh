#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./run.sh [--no-build] [--build-dir DIR] GAME [ARGS...]
#
# Installs whatever packages are missing, builds GAME (sk2, tumblor or tesselo) and starts it with ARGS
# from the current folder. The programs of a build folder are always DIR/bin/GAME.
#
#   --no-build       installs and builds nothing: starts GAME as the build folder holds it
#   --build-dir DIR  the build folder (default: $SKARVEL_BUILD_DIR, else build/ beside this script);
#                    e.g. build-sanitize for the programs of ./test.sh --sanitize
set -euo pipefail

usage() {
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

source_dir=$(cd "$(dirname "$0")" && pwd)
build=${SKARVEL_BUILD_DIR:-$source_dir/build}
build_first=1
while (($#)); do
    case $1 in
        --no-build) build_first=0; shift ;;
        --build-dir) (($# >= 2)) || usage; build=$2; shift 2 ;;
        --build-dir=*) build=${1#--build-dir=}; shift ;;
        -*) usage ;;
        *) break ;;
    esac
done
game=${1:-}
case $game in
    sk2|tumblor|tesselo) shift ;;
    *) usage ;;
esac
build=$(realpath -m -- "$build")

if ((build_first)); then
    "$source_dir/scripts/install-deps.sh"
    # A folder that is configured already keeps its own settings (a sanitizer tree stays one).
    if [[ ! -f $build/CMakeCache.txt ]]; then
        cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    cmake --build "$build" --target "$game"
fi

program=$build/bin/$game
if [[ ! -x $program ]]; then
    echo "run.sh: $program is not built (./run.sh $game builds it)" >&2
    exit 1
fi
exec "$program" "$@"
