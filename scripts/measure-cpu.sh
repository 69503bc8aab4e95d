#!/usr/bin/env bash
# CPU use of the viewer (which draws without pause, as the catalogue did before frame pacing)
# and of the catalogue, side by side in one run on the same virtual X server: idle, then with
# the model spinning after a fling. Prints percent of one core for each.
# Usage: scripts/with-xvfb.sh scripts/measure-cpu.sh BIN_DIR [SECONDS [OLD_CATALOGUE]]
# OLD_CATALOGUE, when given, is an earlier build's catalogue, measured in the same run.
set -eu
bin=$1
seconds=${2:-10}
programs=("$bin/diroraziv")
[ -n "${3:-}" ] && programs+=("$3")
programs+=("$bin/diroraziv-catalogue")
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Percent of one core the process uses over $seconds.
measure() {
    local before after
    before=$(cpu_ticks "$1")
    sleep "$seconds"
    after=$(cpu_ticks "$1")
    echo $(( (after - before) * 100 / (ticks * seconds) ))
}

# Drags across the model of the window named by its process and lets go while moving: a fling.
fling() {
    local window
    window=$(xdotool search --sync --onlyvisible --name "^Diroraziv$" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 300)) $((Y + 250)) mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove $((X + 300 + step * 15)) $((Y + 250))
        sleep 0.01
    done
    xdotool mouseup 1
    # Away from every control, so that no hover keeps anything open.
    xdotool mousemove $((X + 790)) $((Y + 200))
}

for program in "${programs[@]}"; do
    "$program" &
    pid=$!
    sleep 3
    xdotool mousemove 1000 700
    idle=$(measure "$pid")
    fling "$pid"
    spinning=$(measure "$pid")
    echo "$program: idle ${idle} % of a core, spinning ${spinning} %"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
