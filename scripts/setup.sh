# Shared set-up of run.sh, test.sh and CI: install missing Debian packages,
# then configure and build one build tree. Sourced, not run.

QUORVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

quorvel_packages() {
    grep -v '^\s*#' "$QUORVEL_ROOT/deps/debian-packages.txt" | tr -s ' \n' '\n' | grep -v '^$'
}

# Installs only the packages that are missing, so a second run is quick.
quorvel_install_packages() {
    local missing=()
    local pkg
    for pkg in $(quorvel_packages); do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# quorvel_build <build-dir> [extra cmake arguments...]; QUORVEL_JOBS limits the
# parallel jobs (default: every core), for machines that run several builds.
quorvel_build() {
    local dir="$1"; shift
    # A new build tree uses Ninja: it compiles a target's files while the
    # libraries below it still link, and costs less than make between
    # compiles. A tree made before keeps the generator it was made with.
    local generator=()
    [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
    cmake -S "$QUORVEL_ROOT" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "${QUORVEL_JOBS:-$(nproc)}"
}

# quorvel_run_tests <build-dir>: every test of the build tree, with the
# sanitizers' settings (for the sanitizer build), the window tests on
# private displays. The window tests play the real game under a shared
# software renderer, one on each private display, and wait on what the game
# reports rather than on the clock. A test that fails gets a second run, so
# that one bad run does not hide the rest of the suite; a fault that is
# really there fails both. A test that passes only on its retry fails the
# run all the same, named at the end. The longest tests start first
# (tests/harness/schedule/long-tests.txt).
quorvel_run_tests() {
    local build="$1"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    # The leak check at exit scans no dynamic TLS: Mesa's driver, loaded and
    # unloaded with each window, leaves stale TLS blocks behind, whose scan
    # crashes the checker now and then on a busy machine.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0}"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$QUORVEL_ROOT/.ci/lsan.supp:print_suppressions=0}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
    local log="$build/Testing/test-run.log"
    local costs="$build/Testing/Temporary/CTestCostData.txt"
    mkdir -p "$(dirname "$log")"
    if [ ! -f "$costs" ]; then
        mkdir -p "$(dirname "$costs")"
        awk '!/^#/ && NF == 2 { print $2, 1, $1 }' "$QUORVEL_ROOT/tests/harness/schedule/long-tests.txt" >"$costs"
    fi
    local status=0
    quorvel_with_test_displays ctest --test-dir "$build" --output-on-failure --parallel "${QUORVEL_JOBS:-$(nproc)}" \
        --timeout 600 --repeat until-pass:2 2>&1 | tee "$log" || status=$?
    quorvel_test_run_status "$status" "$log"
}

# Starts a private Xvfb on a free display number and waits until it answers;
# sets xvfb_display and xvfb_pid, by which the caller stops it. Another
# Xvfb taking the number first makes it try the next.
quorvel_start_xvfb() {
    local n=$((90 + RANDOM % 400)) attempt tries
    for ((attempt = 0; attempt < 5; attempt++)); do
        while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
        Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        xvfb_display=":$n"
        for ((tries = 0; tries < 100; tries++)); do
            DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        n=$((n + 1))
    done
    echo "Xvfb did not start" >&2
    return 1
}

# The tests of a ctest log that failed a run and passed the next, on one
# line: ctest marks each failed run "***", and its retry's line follows.
quorvel_retried_tests() {
    awk '/Test +#[0-9]+: / {
            name = $0
            sub(/.*Test +#[0-9]+: /, "", name)
            sub(/ .*/, "", name)
            if ($0 ~ /\*\*\*/) failed[name] = 1
            else if ($0 ~ / Passed /) passed[name] = 1
         }
         END { for (name in failed) if (name in passed) print name }' "$1" | sort | paste -sd ' ' -
}

# quorvel_test_run_status <ctest's status> <its log>: the status of the test
# run, which names the tests that passed only on their retry and fails when
# there are any, as ctest itself counts them as passed.
quorvel_test_run_status() {
    local status="$1" retried
    retried="$(quorvel_retried_tests "$2")"
    echo "Tests that needed their retry: ${retried:-none}"
    if [ -n "$retried" ] && [ "$status" -eq 0 ]; then
        status=1
    fi
    return "$status"
}

# Runs a command with a display: the current one, or a private Xvfb that is
# stopped by its process id afterwards.
quorvel_with_display() {
    if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
        "$@"
        return
    fi
    local xvfb_display xvfb_pid
    quorvel_start_xvfb || return 1
    local status=0
    DISPLAY="$xvfb_display" "$@" || status=$?
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    return $status
}

# Runs the test command with the displays ctest shares out among the display
# tests, one test on each (cmake/TestDisplays.cmake.in): the ones listed in
# QUORVEL_TEST_DISPLAYS, or QUORVEL_TEST_DISPLAY_COUNT (2) private Xvfbs,
# stopped by their process ids afterwards, also when the command fails or
# is interrupted.
quorvel_with_test_displays() (
    [ -n "${QUORVEL_TEST_DISPLAYS:-}" ] && exec "$@"
    pids=()
    displays=()
    trap 'kill "${pids[@]}" 2>/dev/null' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    for ((i = 0; i < ${QUORVEL_TEST_DISPLAY_COUNT:-2}; i++)); do
        quorvel_start_xvfb || exit 1
        pids+=("$xvfb_pid")
        displays+=("$xvfb_display")
    done
    export QUORVEL_TEST_DISPLAYS="${displays[*]}" DISPLAY="${displays[0]}"
    "$@"
)
