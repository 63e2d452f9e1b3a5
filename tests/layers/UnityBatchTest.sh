#!/usr/bin/env bash
# Compiles all the sources of one unity-built target as a single batch, in
# the order of its batches and again reversed, syntax only, with the
# target's own compile command: a name two of its files define at file
# scope, or a macro one file leaves to those after it, fails here before a
# file added to the folder shifts the real batches into the clash. A target
# of one batch is compiled in that order by the build itself, so only
# reversed here.
# UnityBatchTest.sh <compile_commands.json> <the target's Unity folder> <output folder>
set -euo pipefail
commands="$1" unity="$(realpath "$2")" output="$3"
mkdir -p "$output"
mapfile -t batches < <(find "$unity" -maxdepth 1 -name 'unity_*_cxx.cxx' | sort -V)
if [ ${#batches[@]} -eq 0 ]; then
    echo "no unity batches in $unity: configure the build again"
    exit 1
fi
grep -h '^#include' "${batches[@]}" >"$output/forward.cxx"
tac "$output/forward.cxx" >"$output/reversed.cxx"
orders=(forward reversed)
[ ${#batches[@]} -eq 1 ] && orders=(reversed)
# The first batch's command as the build runs it, from its folder, up to
# its output and source, which the whole batch replaces.
found="$(jq -r --arg file "${batches[0]}" '.[] | select(.file == $file) | .directory, .command' "$commands")"
if [ -z "$found" ]; then
    echo "no compile command for ${batches[0]} in $commands"
    exit 1
fi
{
    read -r directory
    read -r command
} <<<"$found"
status=0
for order in "${orders[@]}"; do
    if ! (cd "$directory" && eval "${command%% -o *} -fsyntax-only $output/$order.cxx"); then
        echo "The target's files clash compiled as one batch, $order ($output/$order.cxx):"
        echo "a figure two files share belongs in the folder's header, and a file's private names are its own."
        status=1
    fi
done
exit $status
