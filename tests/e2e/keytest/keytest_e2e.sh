#!/bin/sh
# Runs keytest in tmux at 80 x 25, types keys, sends SGR mouse reports as raw input, and
# reads the screen back. Skips (77) without tmux; leaves no tmux server behind.
#
# Made to run beside other tests on a loaded machine: the tmux server has a socket of its
# own in a fresh directory, and every step waits for what the screen must show (up to a
# generous limit) instead of sleeping for a fixed time.
set -u
keytest=$1
. "$(dirname "$0")/../../support/tmux.sh"

work=$(mktemp -d)
status_file="$work/status"
t() { tmux -S "$work/socket" -f /dev/null "$@"; }
cleanup() { t kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT INT TERM HUP

failures=0
fail() {
  echo "FAIL: $1"
  echo "---- screen ----"
  t capture-pane -p -t kt 2>/dev/null
  echo "----------------"
  failures=$((failures + 1))
  LIMIT=2 # once something is wrong, the rest is reported without long waits
}

# Waits until a shell condition holds, at most LIMIT seconds.
LIMIT=30
wait_until() {
  end=$(($(date +%s) + LIMIT))
  while ! eval "$1"; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

shows() { t capture-pane -p -t kt 2>/dev/null | grep -qF -- "$1"; }
wait_for() {
  wanted=$1
  wait_until 'shows "$wanted"'
}

expect() {
  wait_for "$1" || fail "expected \"$1\""
}

key() { # tmux key name, expected text
  t send-keys -t kt "$1"
  expect "$2"
}

raw() { # bytes as printf understands them
  t send-keys -t kt -l "$(printf "$1")"
}

# A shell in between records the exit status: tmux does not always reap a pane's process
# in time to report it.
: >"$status_file"
tmux_start -d -s kt -x 80 -y 25 "'$keytest'; echo \$? >'$status_file'" || { echo "FAIL: tmux did not start"; exit 1; }
t set-option -t kt remain-on-exit on >/dev/null
wait_for "Vorbix keytest" || { fail "keytest did not start"; exit 1; }
expect "80 x 25"

key F1 "3B00  F1"
key a "1E61  a"
key A "1E41  A"
key Enter "1C0D  Enter"
key Up "4800  Up"
key C-Left "7300  Ctrl-Left"
key BTab "0F00  Shift-Tab"
key M-c "2E00  Alt-C"
key Space "3920  Space"
key KP- "4A2D  Keypad -"

raw '\033[<0;12;5M\033[<0;12;5m'
expect "Mouse  click         column 12, row 5 "

raw '\033[<0;30;9M\033[<0;30;9m\033[<0;30;9M\033[<0;30;9m'
expect "Mouse  double click  column 30, row 9 "

raw '\033[<0;40;20M'
expect "Mouse  press         column 40, row 20 "
expect "Mouse  holding       column 40, row 20 "
# A drag: the terminal reports each motion with the button held, and the holds follow.
raw '\033[<32;44;21M'
expect "Mouse  holding       column 44, row 21 "
raw '\033[<32;47;22M'
expect "Mouse  holding       column 47, row 22 "
raw '\033[<0;48;22m'
expect "Mouse  release       column 48, row 22 "

# Esc twice quits. The second goes only once the first has been taken as Esc, so that
# the two are not read together as Alt-Esc.
t send-keys -t kt Escape
expect "011B  Esc"
t send-keys -t kt Escape
if ! wait_until '[ -s "$status_file" ]'; then
  fail "keytest did not quit on Esc twice"
elif [ "$(cat "$status_file")" != 0 ]; then
  fail "keytest ended with status $(cat "$status_file")"
fi
# tmux may still be reading the program's last output when the status is in.
wait_until '! shows "Vorbix keytest"' || fail "the terminal's own screen was not given back"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "keytest end to end: all checks passed"
