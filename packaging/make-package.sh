#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# packaging/make-package.sh OUTPUT_DIR
#
# Makes the Debian package of the games as the distribution builds one: a build folder of its own
# (OUTPUT_DIR/build) with the compiler and linker flags of dpkg-buildflags, every hardening feature
# on, the programs in /usr/games, no tests or benchmarks; then cpack writes
# OUTPUT_DIR/skarvel-games_<version>_<arch>.deb. A build folder made before is reused, so only what
# changed is built again.
set -euo pipefail
[[ $# -eq 1 ]] || { sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
output=$(mkdir -p "$1" && cd "$1" && pwd)
build=$output/build

# CPPFLAGS (which holds _FORTIFY_SOURCE) go with the compiler flags: CMake has no place of its own for
# them. The flags are given on every run, so that a build folder made before takes today's. The file
# prefix map that dpkg-buildflags adds is made for the folder it runs in, the source tree.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags=$(cd "$source_dir" && dpkg-buildflags --get CXXFLAGS)
cppflags=$(cd "$source_dir" && dpkg-buildflags --get CPPFLAGS)
ldflags=$(cd "$source_dir" && dpkg-buildflags --get LDFLAGS)

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS=$cxxflags $cppflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    -DCMAKE_INSTALL_PREFIX=/usr -DSKARVEL_GAMES_DIR=games -DSKARVEL_DEBIAN_PACKAGE=ON \
    -DSKARVEL_MANUAL_PAGES=ON \
    -DSKARVEL_BUILD_TESTS=OFF -DSKARVEL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
rm -f "$output"/*.deb
(cd "$build" && cpack -B "$output" >"$output/cpack.log" 2>&1) || { cat "$output/cpack.log" >&2; exit 1; }
rm -rf "$output/_CPack_Packages"
ls "$output"/*.deb
