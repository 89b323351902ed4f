#!/bin/sh
# The viewer in a real terminal (tmux at 80 x 25) under pressure: resized larger and
# smaller while a page is shown, ended by SIGTERM, SIGHUP and SIGINT and by Ctrl-C at the
# exit question, and fed a megabyte of random bytes. Every time the terminal must come
# back as it was: `stty -g` as before, mouse reporting off, the main screen shown again.
# Usage: terminal_e2e.sh PROGRAM HELP-DIR. Skips (77) without tmux.
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
help_dir=$2
. "$(dirname "$0")/../../support/tmux.sh"

# A server of its own for every case: a server that is being killed can swallow the next
# case's start.
work=$(mktemp -d)
tmux_server terminal "$work"
session=view
wait_tenths=100

# `shows TEXT`, `lacks TEXT`, `current TEXT` (TEXT shown black on grey, as the current
# button is) or `asking`: the exit question with no page open. Each question stays on the
# screen as teletype output does, so the question alone is not enough.
holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    lacks) ! screen | grep -qF -- "$2" ;;
    asking) screen | grep -qF "Exit? (Y)es or (N)o" && ! screen | grep -qF "│ Continue │" ;;
    current) t capture-pane -p -e -t view | grep -qF -- "$(printf '\033[30m\033[47m')$2" ;;
  esac
}
# Waits up to TENTHS tenths of a second for a condition of holds.
within() {
  tenths=$1
  shift
  i=0
  while [ $i -lt "$tenths" ]; do
    holds "$@" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
flags() { t display-message -p -t view '#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{alternate_on}'; }

# A shell in the pane writes a marker, records the terminal settings, runs the viewer as
# its own process (its pid in a file), then records the status and the settings again.
start() {
  case_name=$1
  failures_before=$failures
  socket="vorbix-terminal-$$-$1"
  rm -f "$work/before" "$work/after" "$work/status" "$work/pid"
  tmux_start -d -s view -x 80 -y 25 -c "$help_dir" \
    "echo SHELL-SCREEN-$case_name; stty -g >'$work/before'; sh -c 'echo \$\$ >\"$work/pid\"; exec \"$program\"'; echo \$? >'$work/status'; stty -g >'$work/after'; exec sleep 600" ||
    { echo "FAIL: tmux did not start"; exit 1; }
  expect shows "Welcome to Vorbix" || return 1
  [ "$(flags)" = 1111 ] || fail "the viewer runs without mouse reporting on the other screen: $(flags)"
  pid=$(cat "$work/pid")
}
# The viewer has ended with STATUS and given the terminal back.
ended() {
  i=0
  while [ $i -lt 100 ] && [ ! -s "$work/after" ]; do sleep 0.1; i=$((i + 1)); done
  status=$(cat "$work/status" 2>/dev/null)
  [ -s "$work/after" ] || fail "the viewer did not end"
  [ "$status" = "$1" ] || fail "exit status '$status', expected $1"
  cmp -s "$work/before" "$work/after" || fail "stty -g not as before"
  [ "$(flags)" = 0000 ] || fail "mouse reporting or the other screen left on: $(flags)"
  expect shows "SHELL-SCREEN-$case_name" >/dev/null || fail "the main screen is not back"
  t kill-server >/dev/null 2>&1
  [ $failures -eq "$failures_before" ] && echo "ok: $case_name (status $status)"
}
leave() {
  press M-c
  expect asking && press y
  ended 0
}

# Larger, smaller and back while a page with a link current is shown: the page at once each
# time, a plain notice while too small, and the same screen, highlight and all, at the end.
if start resize; then
  press Tab Tab Tab Tab
  expect current "Using the viewer"
  t capture-pane -p -e -t view >"$work/page"
  t resize-window -t view -x 100 -y 30
  expect shows "Welcome to Vorbix"
  t resize-window -t view -x 60 -y 20
  expect shows "This terminal is 60 x 20"
  expect lacks "Welcome to Vorbix"
  t resize-window -t view -x 80 -y 25
  expect shows "Welcome to Vorbix"
  i=0
  until t capture-pane -p -e -t view | cmp -s - "$work/page" || [ $i -ge 50 ]; do sleep 0.1; i=$((i + 1)); done
  t capture-pane -p -e -t view | cmp -s - "$work/page" || fail "the page did not come back as it was"
  press Enter
  expect shows "A page shows up to 15 lines" || fail "the current link is not the one it was"
  leave
fi

# Signals while a page is shown end the viewer by that signal (status 128 + its number);
# Ctrl-C at the exit question is the console break, which ends it with status 130.
for signal in TERM:143 HUP:129 INT:130; do
  if start "SIG${signal%:*}"; then
    kill -s "${signal%:*}" "$pid"
    ended "${signal#*:}"
  fi
done
if start ctrl-c; then
  press M-c
  expect asking
  press C-c
  ended 130
fi

# A megabyte of random bytes (without y, Y and Ctrl-C, which would answer the exit question
# for it), pasted raw in 64 KB pieces. Once the viewer has taken all of it, Topics, Keys,
# Esc, Continue and the exit question must work as ever.
if start random; then
  head -c 1048576 /dev/urandom | LC_ALL=C tr -d '\003yY' >"$work/random"
  split -b 65536 "$work/random" "$work/piece."
  for piece in "$work"/piece.*; do
    t load-buffer -b random "$piece"
    t paste-buffer -d -r -b random -t view
  done
  # Taken: the viewer's CPU time stops growing for three samples in a row.
  last=-1
  same=0
  i=0
  while [ $i -lt 400 ] && [ $same -lt 3 ]; do
    now=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null) || break
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
    sleep 0.5
    i=$((i + 1))
  done
  kill -0 "$pid" 2>/dev/null || fail "the viewer ended under random input"
  if holds asking; then
    press n
  fi
  # The search box or its list, if the random bytes left one open, closes first (and the
  # help F1 opened over it): Alt-C closes that help, Esc the list or the box.
  for attempt in 1 2 3 4; do
    holds shows "Find: │" || holds shows "Found on" || break
    if holds shows "Tutorial"; then
      press M-c
      within 20 lacks "Tutorial"
    elif holds shows "Found on"; then
      press Escape
      within 20 lacks "Found on"
    else
      press Escape
      within 20 lacks "Find: │"
    fi
  done
  press M-t
  expect shows "Welcome to Vorbix"
  press M-k
  expect shows "Tab, Shift-Tab  next, previous button"
  press Escape
  expect shows "Welcome to Vorbix"
  # Continue closes F1's nested help first, if the random bytes left it open.
  for attempt in 1 2 3; do
    holds asking && break
    press M-c
    within 20 asking && break
  done
  expect asking && press y
  ended 0
fi

[ $failures -eq 0 ] && echo "terminal_e2e: all passed"
[ $failures -eq 0 ]
