#!/bin/sh
# The dialog demo in tmux with its Size pull-down open: resized larger (100 x 30), smaller
# (60 x 20) and back to 80 x 25. The dialog and the pull-down show at once each time, a
# plain notice while too small, and at the end the same screen as before; the pull-down
# still works and the answer is the one chosen. Skips (77) without tmux.
set -u
program=$1
. "$(dirname "$0")/../../support/tmux.sh"

work=$(mktemp -d)
tmux_server demo-resize "$work"
session=demo

holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    lacks) ! screen | grep -qF -- "$2" ;;
  esac
}

tmux_start -d -s demo -x 80 -y 25 "'$program'; echo \$? >'$work/status'" ||
  { echo "FAIL: tmux did not start"; exit 1; }
t set-option -t demo remain-on-exit on >/dev/null

expect shows "Vorbix dialog demo"
press M-z Down
expect shows "│ Large  │"
t capture-pane -p -e -t demo >"$work/before"

t resize-window -t demo -x 100 -y 30
expect shows "│ Large  │"
expect shows "Vorbix dialog demo"
t resize-window -t demo -x 60 -y 20
expect shows "This terminal is 60 x 20"
expect lacks "Vorbix dialog demo"
t resize-window -t demo -x 80 -y 25
expect shows "│ Large  │"
i=0
until t capture-pane -p -e -t demo | cmp -s - "$work/before" || [ $i -ge 50 ]; do sleep 0.1; i=$((i + 1)); done
t capture-pane -p -e -t demo | cmp -s - "$work/before" || fail "the dialog and its pull-down did not come back as they were"

# The pull-down still runs: the Down that opened it moved to Large, which Enter chooses;
# then the form is confirmed.
press Enter
expect lacks "│ Large  │"
expect shows "Large"
press Enter
i=0
while [ $i -lt 50 ] && [ ! -s "$work/status" ]; do sleep 0.1; i=$((i + 1)); done
[ "$(cat "$work/status" 2>/dev/null)" = "0" ] || fail "exit status $(cat "$work/status" 2>/dev/null)"
# What the program printed once the terminal was back, scrollback included.
t capture-pane -p -J -S -100 -t demo | grep -q "^size Large" || fail "the size printed is not Large"

[ $failures -eq 0 ] && echo "dialogdemo resize: all passed"
[ $failures -eq 0 ]
