#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./test.sh             installs what is missing, builds everything and runs every test through ctest.
# ./test.sh --sanitize  the same with AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/.
# With SKARVEL_WERROR=ON in the environment (CI) every compiler warning of the plain build is an error.
set -euo pipefail
cd "$(dirname "$0")"

build=build
config=(-DCMAKE_BUILD_TYPE=Release "-DSKARVEL_WERROR=${SKARVEL_WERROR:-OFF}")
if [[ ${1:-} == --sanitize ]]; then
    build=build-sanitize
    config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKARVEL_SANITIZE=ON -DSKARVEL_BUILD_BENCHMARKS=OFF)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS="suppressions=$PWD/testsupport/lsan-suppressions.txt:print_suppressions=0"
fi

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja "${config[@]}" >/dev/null
cmake --build "$build"
if [[ $build == build-sanitize ]]; then
    # LeakSanitizer stops the world with ptrace, which some containers forbid; there it cannot work at
    # all, so the suite runs with AddressSanitizer and UndefinedBehaviorSanitizer alone and says so.
    said=$("$build/bin/tumblor" --version 2>&1 >/dev/null || true)
    if [[ $said == *"LeakSanitizer has encountered a fatal error"* ]]; then
        echo "test.sh: LeakSanitizer cannot run here (no ptrace); leak checking is off for this run" >&2
        export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    fi
fi
cd "$build"
exec ctest --output-on-failure --parallel "$(nproc)"
