#!/usr/bin/env bash
# Builds the game and its benchmarks, measures them under a display (the
# current one, or a private Xvfb) and prints one table: each figure of the
# game beside its floor measured in the same run.
#   bench/run.sh [--no-build] [--only 'MEASURE [ARGS]']... [build-dir [runs]]
# With more than one run, the table is the first run's, and each ratio has
# beside it the lowest and the highest ratio of all the runs: its spread.
# --no-build measures the build as it stands, built before. Each --only
# names a measure of `measure` below with its arguments (such as
# 'main_menu 1024x768' or 'board_waiting 1920x1080 1'): only those run, in
# the order given, and the rest of the table shows "-".
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
build_first=1
only=()
while [ $# -gt 0 ]; do
    case "$1" in
    --no-build) build_first=0 ;;
    --only) only+=("$2"); shift ;;
    *) break ;;
    esac
    shift
done
build="${1:-$QUORVEL_ROOT/build}"
runs="${2:-1}"
if [ "$build_first" = 1 ]; then
    build_log="$(mktemp)"
    if ! quorvel_build "$build" >"$build_log" 2>&1; then
        cat "$build_log"
        exit 1
    fi
    rm -f "$build_log"
fi
bin="$build/bin"
for program in quorvel bench-launch bench-floor-window bench-load-floor bench-quads bench-scene; do
    if [ ! -x "$bin/$program" ]; then
        echo "bench/run.sh: $bin/$program is not built" >&2
        exit 1
    fi
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
user_data="$(mktemp -d)"
trap 'rm -rf "$user_data"' EXIT

# The game's report, which the game rows read to prove what they measured.
report="$user_data/report"
# The floors have no report: the bare window's idle processor time is
# measured over a window of its run, its memory at its last frame.
readonly floor_frames=$((60 * 26))
readonly idle_from=15 idle_seconds=10
readonly start_runs=5
# A game row ends as a player closes the game once its window is measured;
# this many frames end it anyway, should it never get there.
readonly most_frames=$((60 * 600))
# The game rows' windows: seconds to settle after the situation is reached,
# then seconds measured. The board's frame is measured over its last 240
# frames (four seconds) under the first popup.
readonly settle_seconds=2 board_seconds=10 frames_seconds=4
# Continue of a six-player game: played until it saved (once the order of
# play is spun and the first player's turn begins), then continued a few
# times, each to its first turn.
readonly continue_runs=3
# The textured floor only needs its frame times: a few seconds of frames,
# the median of a few runs, as the renderer's threads vary most.
readonly layer_frames=$((60 * 8)) layer_runs=3
# Events that end a player's wait: input taken, a screen or a popup.
readonly wait_ends='^(wheel released|sliding out|mode push|popup)'
# Events after which no game row's situation can come: a notice the main
# menu shows (damaged data, a save it cannot read), the game left.
readonly dead_ends='^(notice |mode pop ModeGame)'

# launch KEYS-PREFIX FRAMES [bench-launch options] -- program...: runs it and
# stores every key=value it reports as VALUE[prefix.key], in place of what
# an earlier run of the prefix stored. The program's saved settings and
# games are those of $profile, else of $user_data.
declare -A VALUE
launch() {
    local prefix="$1" frames="$2"; shift 2
    local line key
    for key in "${!VALUE[@]}"; do
        [[ "$key" == "$prefix".* ]] && unset "VALUE[$key]"
    done
    while IFS= read -r line; do
        VALUE[$prefix.${line%%=*}]="${line#*=}"
    done < <(XDG_DATA_HOME="${profile:-$user_data}" QUORVEL_BENCH_FRAMES="$frames" "$bin/bench-launch" "$@")
}

# new_profile NAME: the folder of a player's saved settings and games, made
# empty. Each game row starts from one of its own, as a new player does:
# the welcome, shown once to a player, then shows in every game row.
new_profile() {
    rm -rf "$user_data/profiles/$1"
    mkdir -p "$user_data/profiles/$1"
    echo "$user_data/profiles/$1"
}

# launch_game KEYS-PREFIX TURNS [bench-launch options] -- program...: the
# game with its report, played along as a person (play_along) while it
# runs, from a new profile unless $profile names one.
launch_game() {
    local prefix="$1" turns="$2"; shift 2
    local profile="${profile:-$(new_profile "$prefix")}"
    rm -f "$report" "$report.stop"
    play_along "$turns" 2>"$user_data/$prefix.input" &
    local player=$!
    launch "$prefix" "$most_frames" --report "$report" --dead-end "$dead_ends" "$@"
    touch "$report.stop"
    wait "$player"
    if [ -s "$user_data/$prefix.input" ]; then
        VALUE[$prefix.input_fault]=$(head -1 "$user_data/$prefix.input")
    fi
}

# game_input xdotool-arguments...: input for the game's window, looked up
# as it is used (the game's first window is soon replaced by another); a
# failure (its exit status, not the warnings xdotool prints) is written on
# stderr.
game_input() {
    local window
    window=$(xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null | tail -1) || true
    if [ -z "$window" ]; then
        echo "no game window for: $*" >&2
        return
    fi
    if [ "$1" = key ]; then
        xdotool key --window "$window" "${@:2}" 2>/dev/null || echo "failed: xdotool $*" >&2
    else
        xdotool mousemove --window "$window" "$@" click 1 2>/dev/null || echo "failed: xdotool mousemove $*" >&2
    fi
}

# play_along TURNS: a person at the game's window, told by its report what
# happens: taps each popup away (again each second until the game closes
# it), and until the person's TURNS-th turn begins (the order of play
# counted as one) taps the bar that starts the person's turn, asks for the
# wheel (Return) once the HUD bar has come, and spins it (space) each time
# it is ready: a turn may ask for more than one spin (a wedding's gifts, a
# tie in the order of play). Ends when $report.stop appears. The game runs
# at $width x $height.
play_along() {
    local turns="$1" seen=0 popup=0 person=1 begun=0 next_tap=0 line
    local x=$((width * 900 / 1024)) y=$((height * 300 / 768))
    local bar_x=$((width * 520 / 1024)) bar_y=$((height * 740 / 768))
    while [ ! -e "$report.stop" ]; do
        if [ -f "$report" ]; then
            # Whole lines only: read leaves a line the game is still writing.
            while IFS= read -r line; do
                seen=$((seen + 1))
                local playing=$((person == 1 && begun < turns))
                case "${line#* * }" in
                popup\ *) popup=1 next_tap=$SECONDS ;;
                "info closed") popup=0 ;;
                turn\ *\ person\ *) person=1 begun=$((begun + 1)) ;;
                turn\ *\ computer\ *) person=0 ;;
                "slide in CGuifPageTapToPlay") ((playing)) && game_input "$bar_x" "$bar_y" ;;
                "slide in CGuifPageHud") ((playing)) && game_input key Return ;;
                "wheel ready")
                    ((playing)) && game_input key space
                    ;;
                esac
            done < <(tail -n "+$((seen + 1))" "$report")
        fi
        if [ "$popup" = 1 ] && [ "$SECONDS" -ge "$next_tap" ]; then
            next_tap=$((SECONDS + 1))
            game_input "$x" "$y"
        fi
        sleep 0.2
    done
}

# figure PREFIX KEY: a game row's figure when its run held the situation it
# names, else "-" and why.
figure() {
    local prefix="$1" key="$2"
    if [ "${VALUE[$prefix.window]:-}" != held ]; then
        local why="${VALUE[$prefix.window_fault]:-the game did not run}"
        [ -n "${VALUE[$prefix.input_fault]:-}" ] && why="$why; ${VALUE[$prefix.input_fault]}"
        echo "- ($why)"
        return
    fi
    echo "${VALUE[$prefix.$key]:--}"
}

# moves_figure PREFIX KEY: a figure of the computers' drives a person_turn
# run followed, else "-" and why: the run's own fault first, as figure
# gives it, then the drives'.
moves_figure() {
    local prefix="$1" key="$2"
    if [ "${VALUE[$prefix.window]:-}" = held ] && [ -n "${VALUE[$prefix.moves_fault]:-}" ]; then
        echo "- (${VALUE[$prefix.moves_fault]})"
        return
    fi
    figure "$prefix" "$key"
}

# The fewest of a flight's frames drawn at the window's size that make a
# whole board frame's figure: a second of them.
least_whole_frames=60

# whole_frame_figure PREFIX: the mean time to make a flight's frame drawn at
# the window's size, else "-" and why: a flight drawn smaller under load
# times no whole board frame.
whole_frame_figure() {
    local count
    count=$(figure "$1" window_whole_frames)
    if [[ "$count" =~ ^[0-9]+$ ]] && [ "$count" -lt "$least_whole_frames" ]; then
        echo "- (only $count of the flight's frames drawn at the window's size)"
        return
    fi
    milliseconds "$(figure "$1" window_whole_frame_s)"
}

# median VALUES...: their median; when any is not a figure ("-" and why), the
# first such.
median() {
    local value
    for value in "$@"; do
        if [[ ! "$value" =~ ^[0-9.]+$ ]]; then
            echo "$value"
            return
        fi
    done
    printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'
}

# measured PREFIX KEY: a figure a run of a program gave, else "-" and why.
measured() {
    local prefix="$1" key="$2"
    if [ -n "${VALUE[$prefix.$key]:-}" ]; then
        echo "${VALUE[$prefix.$key]}"
    elif [ -n "${VALUE[$prefix.exit]:-}" ]; then
        echo "- (no $key: it ended with status ${VALUE[$prefix.exit]})"
    else
        echo "- (no $key: it did not run)"
    fi
}

# median_figure PREFIX KEY RUNS: the median of a game row's figure over its
# runs (stored as PREFIX1, PREFIX2, ...), or "-" and why when any run missed
# its situation.
median_figure() {
    local prefix="$1" key="$2" runs="$3" values=() i value
    for ((i = 1; i <= runs; i++)); do
        value=$(figure "$prefix$i" "$key")
        if [[ "$value" == -* ]]; then
            echo "$value"
            return
        fi
        values+=("$value")
    done
    median "${values[@]}"
}

start_to_first_frame() {
    local runs_game=() runs_floor=() i
    for ((i = 0; i < start_runs; i++)); do
        launch floor 1 -- "$bin/bench-floor-window" -w 1024 -h 768
        runs_floor+=("$(measured floor first_frame_s)")
        launch game 1 -- "$bin/quorvel" -w 1024 -h 768
        runs_game+=("$(measured game first_frame_s)")
    done
    VALUE[start.game]=$(median "${runs_game[@]}")
    VALUE[start.floor]=$(median "${runs_floor[@]}")
}

# The main menu once pushed, settled and idle; its floor is the bare window.
main_menu() {
    local size="$1" width="${1%x*}" height="${1#*x}"
    launch_game "menu$size" 0 --after '^mode push ModeMainMenu' --window "$settle_seconds" "$board_seconds" \
        --breaks '^mode ' -- "$bin/quorvel" -w "$width" -h "$height"
    launch "floor$size" "$floor_frames" --cpu-window "$idle_from" "$idle_seconds" -- \
        "$bin/bench-floor-window" -w "$width" -h "$height"
}

# A new game started by the menu itself (QUORVEL_BENCH_GAME), its board
# under the first popup; its frame has two floors at the same size: the
# bare window of main_menu (the empty scene) and the bare window drawing one
# textured, depth-tested layer over the whole window (the least a textured
# 3D scene costs).
running_game() {
    local size="$1" width="${1%x*}" height="${1#*x}"
    rm -f "$report"
    profile=$(new_profile "game$size") launch "game$size" "$most_frames" --report "$report" --dead-end "$dead_ends" \
        --after '^mode push ModeGame' --after '^popup ' \
        --window "$settle_seconds" "$frames_seconds" --breaks '^(mode push|info closed)' -- \
        env QUORVEL_BENCH_GAME=1 "$bin/quorvel" -w "$width" -h "$height"
    local runs=() i
    for ((i = 0; i < layer_runs; i++)); do
        launch "layer$size" "$layer_frames" -- "$bin/bench-floor-window" -w "$width" -h "$height" --textured-layer
        runs+=("$(measured "layer$size" frame_s)")
    done
    VALUE[layer$size.frame_s]=$(median "${runs[@]}")
}

# The order of play's wait (QUORVEL_BENCH_GAME "1", past the welcome: the
# wheel ready and the bar that starts the spin at rest, once the HUD bar's
# message has been read) or the first choice screen at rest ("choices"); the
# floor is the bare window of main_menu at the same size.
board_waiting() {
    local size="$1" setting="$2" width="${1%x*}" height="${1#*x}"
    local situation=(--after '^wheel ready' --after '^slide in CGuifPageTapToPlay' --breaks "$wait_ends")
    if [ "$setting" = choices ]; then
        situation=(--after '^slide in Mode' --breaks '^(sliding out|slide out|mode )')
    fi
    launch_game "$setting$size" 0 "${situation[@]}" --window "$settle_seconds" "$board_seconds" -- \
        env QUORVEL_BENCH_GAME="$setting" "$bin/quorvel" -w "$width" -h "$height"
}

# A person's turn mid-game: the order of play spun, the person's first turn
# played and the computers' turns after it, the bar that starts the
# person's second turn at rest over the board with the cars on it; and on
# the way, the computers' cars driving along the road with the camera
# following, their stops on the way (a payday) left out.
person_turn() {
    local size="$1" width="${1%x*}" height="${1#*x}"
    launch_game "person$size" 2 --after '^turn [0-9]+ person' --after '^turn [0-9]+ computer' \
        --after '^turn [0-9]+ person' --after '^slide in CGuifPageTapToPlay' --breaks "$wait_ends" \
        --window "$settle_seconds" "$board_seconds" --computer-moves -- \
        env QUORVEL_BENCH_GAME=1 "$bin/quorvel" -w "$width" -h "$height"
}

# camera_flight SIZE CORES: frames whose view moved while the camera flies
# (QUORVEL_BENCH_GAME "flight": past the welcome, from the wheel to free
# look over it and back, again and again, measured once the bar of the
# order of play's spin is up and the camera has flown), on all cores
# ("all") or pinned to two with the renderer's threads to match ("two");
# the floor is the bare window drawing its textured layer, run the same way.
camera_flight() {
    local size="$1" cores="$2" width="${1%x*}" height="${1#*x}"
    local pin=()
    if [ "$cores" = two ]; then
        pin=(taskset -c 0,1 env LP_NUM_THREADS=2)
    fi
    launch_game "flight$cores$size" 0 --after '^slide in CGuifPageTapToPlay' --after '^camera free-look' \
        --window "$settle_seconds" "$board_seconds" \
        --moving-frames --breaks '^(mode push|popup)' -- \
        "${pin[@]}" env QUORVEL_BENCH_GAME=flight "$bin/quorvel" -w "$width" -h "$height"
    launch "flightfloor$cores$size" "$layer_frames" -- \
        "${pin[@]}" "$bin/bench-floor-window" -w "$width" -h "$height" --textured-layer
}

# continue_six_players: the time and processor time of Continue with a
# six-player save, medians; the floor is load_floor's. The six-player game
# saves as its first player's turn begins; each Continue is measured once
# its game is pushed and plays on (a turn begins or the wheel is ready).
continue_six_players() {
    local width=1024 height=768 six_profile
    six_profile=$(new_profile six)
    local save="$six_profile/Quorvel/quorvel.sav"
    profile="$six_profile" launch_game six 1 --after '^mode push ModeGame' --after '^turn [0-9]+ ' --window 1 0.1 -- \
        env QUORVEL_BENCH_GAME=six "$bin/quorvel" -w "$width" -h "$height"
    if [ "${VALUE[six.window]:-}" = held ] && [ ! -s "$save" ]; then
        VALUE[six.window]=unsaved
        VALUE[six.window_fault]="the six-player game wrote no save"
    fi
    local i
    for ((i = 1; i <= continue_runs; i++)); do
        if [ "${VALUE[six.window]:-}" != held ]; then
            VALUE[continue$i.window_fault]="no six-player save: ${VALUE[six.window_fault]:-}"
            continue
        fi
        profile="$six_profile" launch_game "continue$i" 0 --after '^mode push ModeGame' \
            --after '^(turn [0-9]+ |wheel ready)' --window 0 0.1 -- \
            env QUORVEL_BENCH_GAME=continue "$bin/quorvel" -w "$width" -h "$height"
    done
}
# The in-game load against reading the same archive once, median of three,
# in time and in processor time.
load_floor() {
    local runs=() cpu_runs=() i
    for ((i = 0; i < 3; i++)); do
        launch loadfloor 0 -- "$bin/bench-load-floor" "$build/Resources"
        runs+=("$(measured loadfloor load_floor_s)")
        cpu_runs+=("$(measured loadfloor load_floor_cpu_s)")
    done
    VALUE[load.floor]=$(median "${runs[@]}")
    VALUE[load.floor_cpu]=$(median "${cpu_runs[@]}")
}

rules_games() {
    # 30 whole games of computer players a pass, through the rules fixture.
    local passes=20
    launch rules 0 -- "$build/tests/test_qrvl_rules" --gtest_filter=WholeGame.ManySeedsFinish \
        --gtest_repeat=$passes --gtest_brief=1
    VALUE[rules.games]=$((30 * passes))
}

measure() {
    if [ ${#only[@]} -gt 0 ]; then
        local chosen
        for chosen in "${only[@]}"; do
            $chosen
        done
        return
    fi
    start_to_first_frame
    main_menu 1024x768
    main_menu 1920x1080
    running_game 1024x768
    running_game 1920x1080
    board_waiting 1024x768 1
    board_waiting 1920x1080 1
    board_waiting 1024x768 choices
    person_turn 1024x768
    person_turn 1920x1080
    local size cores
    for size in 1024x768 1920x1080; do
        for cores in all two; do
            camera_flight "$size" "$cores"
        done
    done
    load_floor
    continue_six_players
    launch quads 0 -- "$bin/bench-quads" -w 1024 -h 768
    # The peer engine, when Debian's love is installed.
    if command -v love >/dev/null; then
        launch love 0 -- love "$QUORVEL_ROOT/bench/love-quads"
    fi
    launch scene 0 -- "$bin/bench-scene" "$build/board"
    rules_games
}

# A number in milliseconds from seconds; anything else as it is.
milliseconds() {
    [[ "$1" =~ ^[0-9.]+$ ]] || { echo "$1"; return; }
    awk -v s="$1" 'BEGIN { printf "%.2f", s * 1000 }'
}

# difference A B: A less B to a tenth; "-" unless both are numbers.
difference() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        if (a ~ /^[0-9.]+$/ && b ~ /^[0-9.]+$/) printf "%.1f", a - b; else print "-" }'
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        if (a ~ /^[0-9.]+$/ && b ~ /^[0-9.]+$/ && b > 0) printf "%.2fx", a / b; else print "-" }'
}

row() { printf '| %s | %s | %s | %s |\n' "$1" "$2" "$3" "${4:-$(ratio "$2" "$3")}"; }

# per_second COUNT SECONDS: the count a second; anything else as it is.
per_second() {
    [[ "$1" =~ ^[0-9]+$ ]] || { echo "$1"; return; }
    awk -v n="$1" -v s="$2" 'BEGIN { printf "%.1f", n / s }'
}

# steps_row PREFIX: the frames a board at rest drew over a wait row's
# window, each a step of the scenery, a second; the goal is 24 at least.
steps_row() {
    row "  the scenery's steps a second at rest (goal: at least 24)" \
        "$(per_second "$(figure "$1" window_drawn_frames)" "$board_seconds")" 24
}

print_table() {
    echo "| Measure | Quorvel | Floor | Ratio |"
    echo "|---|---|---|---|"
    row "Start to first frame, 1024x768 (s, median of $start_runs)" "${VALUE[start.game]:--}" "${VALUE[start.floor]:--}"
    local size game floor
    for size in 1024x768 1920x1080; do
        game="menu$size" floor="floor$size"
        row "Main menu $size, peak resident (MiB)" "$(figure $game peak_rss_mib)" "${VALUE[$floor.peak_rss_mib]:--}"
        row "Main menu $size, steady resident (MiB)" "$(figure $game window_rss_mib)" "${VALUE[$floor.steady_rss_mib]:--}"
        row "  of which heap and other private memory (MiB)" "$(figure $game window_anon_mib)" "${VALUE[$floor.anon_mib]:--}"
        row "  of which program, libraries and mapped files (MiB)" "$(figure $game window_file_mib)" \
            "${VALUE[$floor.file_mib]:--}"
        row "  2D textures at the end, as given to OpenGL (MiB)" "$(figure $game textures_mib)" "-" "-"
        row "  Lua, all scripts at the end (MiB)" "$(figure $game lua_mib)" "-" "-"
        row "Idle main menu $size, one core over ${board_seconds} s (%)" "$(figure $game window_cpu_pct)" \
            "${VALUE[$floor.cpu_window_pct]:--}"
    done
    for size in 1024x768 1920x1080; do
        game="game$size" floor="floor$size"
        row "Running game $size, peak resident (MiB)" "$(figure $game peak_rss_mib)" "${VALUE[$floor.peak_rss_mib]:--}"
        row "Running game $size, steady resident (MiB)" "$(figure $game window_rss_mib)" "${VALUE[$floor.steady_rss_mib]:--}"
        row "  of which heap and other private memory (MiB)" "$(figure $game window_anon_mib)" "${VALUE[$floor.anon_mib]:--}"
        row "  its private memory over the bare window's (MiB; goal: at most 48)" \
            "$(difference "$(figure $game window_anon_mib)" "${VALUE[$floor.anon_mib]:--}")" 48
        row "  of which program, libraries and mapped files (MiB)" "$(figure $game window_file_mib)" \
            "${VALUE[$floor.file_mib]:--}"
        row "  2D textures at the end, as given to OpenGL (MiB)" "$(figure $game textures_mib)" "-" "-"
        row "  Lua, all scripts at the end (MiB)" "$(figure $game lua_mib)" "-" "-"
        row "The scenery repainted at rest under the popup, $size (ms to make a step; floor: the empty scene of the bare window)" \
            "$(milliseconds "$(figure $game window_frame_s)")" "$(milliseconds "${VALUE[$floor.frame_s]:--}")"
        row "The scenery repainted at rest under the popup, $size (ms to make a step; floor: the bare window drawing one textured layer, median of $layer_runs)" \
            "$(milliseconds "$(figure $game window_frame_s)")" "$(milliseconds "${VALUE[layer$size.frame_s]:--}")"
        row "  the scenery's steps a second, and passes a second that only compared the frame with the screen" \
            "$(per_second "$(figure $game window_drawn_frames)" "$frames_seconds")" \
            "$(per_second "$(figure $game window_compared_frames)" "$frames_seconds")" "-"
        row "  a pass that only compared (ms to make; floor: the empty scene of the bare window)" \
            "$(milliseconds "$(figure $game window_compared_frame_s)")" "$(milliseconds "${VALUE[$floor.frame_s]:--}")"
    done
    for size in 1024x768 1920x1080; do
        row "The order of play's wait for a spin $size, one core over ${board_seconds} s (%; floor: the bare window)" \
            "$(figure 1$size window_cpu_pct)" "${VALUE[floor$size.cpu_window_pct]:--}"
        steps_row "1$size"
    done
    row "A choice screen over the board 1024x768, one core over ${board_seconds} s (%; floor: the bare window)" \
        "$(figure choices1024x768 window_cpu_pct)" "${VALUE[floor1024x768.cpu_window_pct]:--}"
    steps_row choices1024x768
    local percentile
    for size in 1024x768 1920x1080; do
        game="person$size"
        row "A person's turn mid-game $size, waiting to start, one core over ${board_seconds} s (%; floor: the bare window)" \
            "$(figure $game window_cpu_pct)" "${VALUE[floor$size.cpu_window_pct]:--}"
        steps_row "$game"
        for percentile in 90 99; do
            row "  its ${percentile}th-percentile frame interval (ms; floor: the bare window)" \
                "$(figure $game window_interval_p${percentile}_ms)" "${VALUE[floor$size.interval_p${percentile}_ms]:--}"
        done
        row "A computer's car driving along the road $size, the camera following, frames per second (its stops left out; floor: the bare window's textured layer)" \
            "$(moves_figure $game moves_fps)" "${VALUE[flightfloorall$size.fps]:--}"
        for percentile in 90 99; do
            row "  its ${percentile}th-percentile frame interval (ms; the same floor)" \
                "$(moves_figure $game moves_interval_p${percentile}_ms)" \
                "${VALUE[flightfloorall$size.interval_p${percentile}_ms]:--}"
        done
        row "  the computers' moves driven to their space, and their stops on the way left out" \
            "$(moves_figure $game moves)" "$(moves_figure $game moves_stops)" "-"
    done
    local cores
    for size in 1024x768 1920x1080; do
        row "Board frame drawn whole, $size: the camera's flight, all cores, its frames drawn at the window's size (ms to make; floor: the bare window's textured layer, run the same way)" \
            "$(whole_frame_figure flightall$size)" "$(milliseconds "${VALUE[flightfloorall$size.frame_s]:--}")"
        row "  the flight's frames drawn at the window's size, and all its frames counted" \
            "$(figure flightall$size window_whole_frames)" "$(figure flightall$size window_drawn_frames)" "-"
        for cores in all two; do
            game="flight$cores$size" floor="flightfloor$cores$size"
            row "Camera flying $size, $cores cores, frames per second (floor: the bare window's textured layer)" \
                "$(figure $game window_fps)" "${VALUE[$floor.fps]:--}"
            for percentile in 90 99; do
                row "  its ${percentile}th-percentile frame interval (ms; the same floor)" \
                    "$(figure $game window_interval_p${percentile}_ms)" "${VALUE[$floor.interval_p${percentile}_ms]:--}"
            done
        done
    done
    row "In-game load, 1024x768 (s; floor: reading board.pak once and parsing its models)" \
        "$(figure game1024x768 game_load_s)" "${VALUE[load.floor]:--}"
    row "In-game load, 1024x768, processor time (s; the same floor's processor time)" \
        "$(figure game1024x768 game_load_cpu_s)" "${VALUE[load.floor_cpu]:--}"
    row "Continue of a six-player save, 1024x768 (s, median of $continue_runs; the same floor)" \
        "$(median_figure continue game_load_s $continue_runs)" "${VALUE[load.floor]:--}"
    row "Continue of a six-player save, 1024x768, processor time (s, median of $continue_runs; the same floor's processor time)" \
        "$(median_figure continue game_load_cpu_s $continue_runs)" "${VALUE[load.floor_cpu]:--}"
    local sprite
    for sprite in 8 32; do
        row "2D quads per second, ${sprite} px sprites (floor: raw OpenGL, one vertex buffer)" \
            "${VALUE[quads.quads_engine_$sprite]:--}" "${VALUE[quads.quads_raw_$sprite]:--}"
        row "2D quads per second, ${sprite} px sprites (peer: LÖVE, the same sprites drawn one by one)" \
            "${VALUE[quads.quads_engine_$sprite]:--}" "${VALUE[love.quads_love_$sprite]:--}"
    done
    local per_second
    per_second=$(awk -v g="${VALUE[rules.games]:--}" -v s="${VALUE[rules.cpu_total_s]:--}" \
        'BEGIN { if (s > 0) printf "%.0f", g / s; else print "-" }')
    row "Whole rules games per CPU-second (rules fixture)" "$per_second" "-" "-"
    row "Board scene, six full cars, triangles (floor: the budget)" "${VALUE[scene.triangles]:--}" 100000
    row "Board scene, six full cars, draw calls (floor: the budget)" "${VALUE[scene.draw_calls]:--}" 350
    cat <<'NOTES'

Each game row is measured in a window that starts once the game's report
shows the situation the row names and ends as a player closes the game; a
row whose game never got there, or left it before the window's end, shows
"-" and why. A board frame is one drawn and presented; a pass that found
the frame the same as the screen's and drew nothing is counted apart, and
frame intervals are those between frames presented. A computer's drive is
timed while its car drives with the camera at it, from its start to a stop
on the way (a payday) or its space: the rest of its turn (the choice of a
career, the wheel's spin, the camera's flights) and its stops are left out.
Steady memory is what the game holds at the end of its window
and the bare window at its last frame. The peer engine, LÖVE (Debian's
love), is run only where it is installed; without it its rows show "-".
NOTES
}

measure_and_print() {
    if [ "$runs" -eq 1 ]; then
        measure
        print_table
        return
    fi
    local tables=() i
    for ((i = 1; i <= runs; i++)); do
        VALUE=()
        measure
        tables+=("$user_data/table$i.md")
        print_table >"${tables[-1]}"
    done
    awk -f "$QUORVEL_ROOT/bench/spread.awk" "${tables[@]}"
}
quorvel_with_display measure_and_print
