#!/usr/bin/env bash
# Runs a command against a private virtual X server started for it, and stops the server after.
# DIRORAZIV_TEST_PRELOAD, when set, is preloaded into the command only (not into the server).
# Usage: with-xvfb.sh [--resetting] COMMAND...; with --resetting the server resets whenever its
# last client leaves, as an X server started without -noreset does.
set -u
reset_flag=-noreset
if [ "${1:-}" = "--resetting" ]; then
    reset_flag=""
    shift
fi
xvfb_log=$(mktemp)
fifo=$(mktemp -u)
mkfifo "$fifo"
# The server picks a free display number itself and writes it to the fifo.
env -u LD_PRELOAD Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp $reset_flag \
    5>"$fifo" >"$xvfb_log" 2>&1 &
server=$!
display=""
read -r -t 30 display <"$fifo" || true
rm -f "$fifo"
if [ -z "$display" ]; then
    echo "with-xvfb: the virtual X server did not start:" >&2
    cat "$xvfb_log" >&2
    kill "$server" 2>/dev/null
    exit 1
fi
export DISPLAY=":$display"
# Whatever happens to this script, the server goes with it; programs left on it then end too.
trap 'kill "$server" 2>/dev/null' EXIT
trap 'exit 143' TERM INT
if [ -n "${DIRORAZIV_TEST_PRELOAD:-}" ]; then
    LD_PRELOAD="$DIRORAZIV_TEST_PRELOAD" "$@"
else
    "$@"
fi
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -f "$xvfb_log"
exit $status
