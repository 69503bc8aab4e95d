#!/usr/bin/env bash
# Draws the program's icon, the closed Moebius strip seen from above, once per size:
#   render-icon.sh SNAP OUTDIR SIZE... writes OUTDIR/SIZE/diroraziv.png. Needs an X display.
set -euo pipefail
snap=$1
out=$2
shift 2
for size in "$@"; do
    mkdir -p "$out/$size"
    "$snap" --no-panel --size "${size}x${size}" --set bend=1 --turn 0,70 Moebius \
        "$out/$size/diroraziv.png"
done
