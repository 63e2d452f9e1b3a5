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
quorvel_run_tests "$build"
