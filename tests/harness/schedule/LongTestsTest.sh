#!/usr/bin/env bash
# Every test that long-tests.txt names is a test of the build tree: a long
# test renamed without its line there would no longer start first.
# LongTestsTest.sh <long-tests.txt> <build tree>
set -euo pipefail
list="$1" build="$2"
known="$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')"
status=0
while read -r seconds name; do
    case "$seconds" in '' | '#'*) continue ;; esac
    if ! grep -Fxq -- "$name" <<<"$known"; then
        echo "long-tests.txt names no test of the build: $name"
        status=1
    fi
done <"$list"
exit $status
