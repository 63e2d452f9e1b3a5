#!/usr/bin/env bash
# Sets up a Debian machine, builds Quorvel and runs every test.
# test.sh [build-dir [cmake arguments...]]: the sanitizer build uses another
# folder and -DNORV_SANITIZE=ON.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
quorvel_install_packages
build="${1:-$QUORVEL_ROOT/build}"
[ $# -gt 0 ] && shift
quorvel_build "$build" "$@"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# The leak check at exit scans no dynamic TLS: Mesa's driver, loaded and
# unloaded with each window, leaves stale TLS blocks behind, whose scan
# crashes the checker now and then on a busy machine.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$QUORVEL_ROOT/.ci/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# The window tests play the real game under a shared software renderer, one
# on each private display, and wait on what the game reports rather than on
# the clock. A test that fails gets a second run, so that one bad run does
# not hide the rest of the suite; a fault that is really there fails both.
# A test that passes only on its retry fails the run all the same, named at
# the end. The longest tests start first (tests/harness/schedule/long-tests.txt).
log="$build/Testing/test-run.log"
mkdir -p "$(dirname "$log")"
costs="$build/Testing/Temporary/CTestCostData.txt"
if [ ! -f "$costs" ]; then
    mkdir -p "$(dirname "$costs")"
    awk '!/^#/ && NF == 2 { print $2, 1, $1 }' "$QUORVEL_ROOT/tests/harness/schedule/long-tests.txt" > "$costs"
fi
status=0
quorvel_with_test_displays ctest --test-dir "$build" --output-on-failure --parallel "${QUORVEL_JOBS:-$(nproc)}" --timeout 600 \
    --repeat until-pass:2 2>&1 | tee "$log" || status=$?
quorvel_test_run_status "$status" "$log"
