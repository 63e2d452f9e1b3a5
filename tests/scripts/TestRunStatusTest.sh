#!/usr/bin/env bash
# The test run's status over ctest's log: a test that passed only on its
# retry fails the run and is named; one that failed both runs leaves
# ctest's own status.
# TestRunStatusTest.sh <scripts/setup.sh>
set -uo pipefail
source "$1"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
fail=0
expect() {
    local what="$1" ctest_status="$2" want_status="$3" want_line="$4" line status=0
    line="$(quorvel_test_run_status "$ctest_status" "$log")" || status=$?
    if [ "$status" -ne "$want_status" ] || [ "$line" != "$want_line" ]; then
        echo "$what: status $status, \"$line\"; expected $want_status, \"$want_line\""
        fail=1
    fi
}

cat >"$log" <<'LOG'
    Start 1: Steady
1/4 Test #1: Steady ...........................   Passed    0.01 sec
    Start 2: FlakyWindowTest.Play
2/4 Test #2: FlakyWindowTest.Play .............***Failed    0.01 sec

    Start 2: FlakyWindowTest.Play
    Test #2: FlakyWindowTest.Play .............   Passed    0.01 sec
    Start 4: AlsoFlaky
4/4 Test #4: AlsoFlaky ........................***Timeout 600.01 sec

    Start 4: AlsoFlaky
    Test #4: AlsoFlaky ........................   Passed    0.01 sec
LOG
expect "retried tests" 0 1 "Tests that needed their retry: AlsoFlaky FlakyWindowTest.Play"

cat >"$log" <<'LOG'
    Start 1: Steady
1/2 Test #1: Steady ...........................   Passed    0.01 sec
    Start 3: Broken
2/2 Test #3: Broken ...........................***Failed    0.01 sec

    Start 3: Broken
    Test #3: Broken ...........................***Failed    0.01 sec
LOG
expect "a test failing both runs" 8 8 "Tests that needed their retry: none"

sed -i '/Broken/d' "$log"
expect "every test passing at once" 0 0 "Tests that needed their retry: none"
exit $fail
