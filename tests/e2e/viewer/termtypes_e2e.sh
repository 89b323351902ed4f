#!/bin/sh
# The viewer in tmux at 80 x 25 under each TERM a user is likely to have: xterm-256color,
# screen-256color, tmux-256color and linux show the first page, take a Tab (the next button
# becomes current), Continue and y, and give the terminal back (`stty -g` as before, mouse
# reporting off). dumb and an unset TERM get a message on standard error and status 1 with
# nothing drawn. A TERM whose terminfo entry this machine lacks is skipped (ncurses-base and
# ncurses-term provide them). Usage: termtypes_e2e.sh PROGRAM HELP-DIR. Skips (77) without tmux.
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
help_dir=$2
. "$(dirname "$0")/../../support/tmux.sh"
unset VORBIXPATH

work=$(mktemp -d)
tmux_server termtypes "$work"
session=view
wait_tenths=100

ran=0
holds() {
  case $1 in
    shows) screen | grep -qF -- "$2" ;;
    lacks) ! screen | grep -qF -- "$2" ;;
    asking) screen | grep -qF "Exit? (Y)es or (N)o" && ! screen | grep -qF "│ Continue │" ;;
    current) t capture-pane -p -e -t view | grep -qF -- "$(printf '\033[30m\033[47m')$2" ;;
  esac
}
flags() { t display-message -p -t view '#{mouse_any_flag}#{alternate_on}'; }

# Whether this machine has a terminfo entry for a name, where the viewer looks for one.
has_entry() {
  first=$(printf %.1s "$1")
  for d in ${TERMINFO:-} "$HOME/.terminfo" /etc/terminfo /lib/terminfo /usr/share/terminfo; do
    [ -f "$d/$first/$1" ] && return 0
    [ -f "$d/$(printf %x "'$first")/$1" ] && return 0
  done
  return 1
}

# A shell in the pane (whose own TERM is tmux's) writes a marker, records the terminal
# settings, runs the viewer with TERM set as given ("unset" unsets it), then records the status
# and the settings again. The viewer's standard error goes to a file.
start() {
  case_name=$1
  case $1 in
    unset) setting="unset TERM" ;;
    *) setting="TERM=$1; export TERM" ;;
  esac
  failures_before=$failures
  socket="vorbix-termtypes-$$-$ran"
  ran=$((ran + 1))
  rm -f "$work/before" "$work/after" "$work/status" "$work/err"
  tmux_start -d -s view -x 80 -y 25 -c "$help_dir" \
    "echo SHELL-SCREEN-$case_name; stty -g >'$work/before'; ($setting; exec '$program' 2>'$work/err'); echo \$? >'$work/status'; stty -g >'$work/after'; exec sleep 600" ||
    { echo "FAIL: tmux did not start"; exit 1; }
}
# The viewer has ended with STATUS and given the terminal back.
ended() {
  i=0
  while [ $i -lt 100 ] && [ ! -s "$work/after" ]; do sleep 0.1; i=$((i + 1)); done
  status=$(cat "$work/status" 2>/dev/null)
  [ -s "$work/after" ] || fail "the viewer did not end"
  [ "$status" = "$1" ] || fail "exit status '$status', expected $1"
  cmp -s "$work/before" "$work/after" || fail "stty -g not as before"
  [ "$(flags)" = 00 ] || fail "mouse reporting or the other screen left on: $(flags)"
}
finish() {
  t kill-server >/dev/null 2>&1
  [ $failures -eq "$failures_before" ] && echo "ok: TERM=$case_name (status $status)$1"
}

for name in xterm-256color screen-256color tmux-256color linux; do
  if ! has_entry "$name"; then
    echo "skipped: TERM=$name (no terminfo entry on this machine)"
    continue
  fi
  start "$name"
  expect shows "Welcome to Vorbix" || { t kill-server >/dev/null 2>&1; continue; }
  [ "$(flags | cut -c1)" = 1 ] || fail "no mouse reporting while the viewer runs"
  expect current "│ Continue │"
  press Tab
  expect current "│ Previous │"
  press M-c
  expect asking && press y
  ended 0
  # With the alternate screen the shell's own comes back; without it (linux) the last
  # screen is cleared.
  if [ "$name" = linux ]; then
    expect lacks "Welcome to Vorbix"
  else
    expect shows "SHELL-SCREEN-$name"
  fi
  [ -s "$work/err" ] && fail "standard error: $(cat "$work/err")"
  finish ""
done

for name in dumb unset; do
  start "$name"
  i=0
  while [ $i -lt 100 ] && [ ! -s "$work/after" ]; do sleep 0.1; i=$((i + 1)); done
  ended 1
  case $name in
    dumb) grep -qF "this terminal (TERM=dumb) cannot move the cursor" "$work/err" || fail "message: '$(cat "$work/err")'" ;;
    unset) grep -qF "TERM is not set" "$work/err" || fail "message: '$(cat "$work/err")'" ;;
  esac
  # Nothing drawn: the shell's marker is all the pane holds.
  [ "$(screen | grep -c .)" = 1 ] || fail "something was drawn"
  expect shows "SHELL-SCREEN-$name"
  finish ": $(cat "$work/err")"
done

[ $failures -eq 0 ] && echo "termtypes_e2e: all passed"
[ $failures -eq 0 ]
