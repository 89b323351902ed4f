#!/bin/sh
# End to end: the waiting program leaves the terminal as it found it on every way out:
# normal exit, exit through DOS, the console break, SIGTERM, SIGHUP, SIGINT, SIGQUIT and a
# fault. After each, `stty -g` must be as before and the pane must show the shell's screen
# again. Usage: restore.sh PATH-TO-term_idlewait
set -u
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../../support/tmux.sh"
work=$(mktemp -d)
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Not a terminal: a clear message and status 1, with or without tmux.
"$prog" </dev/null >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "not a terminal: status $status"
grep -q "must be a terminal" "$work/err" || fail "not a terminal: message '$(cat "$work/err")'"

# A socket of its own, so that no other test's tmux server is ever reached.
t() { tmux -S "$work/socket" -f /dev/null "$@"; }
tm() { t "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Waits up to 10 s for a shell condition.
wait_for() {
  i=0
  while [ $i -lt 100 ]; do
    if eval "$1"; then
      return 0
    fi
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

screen() { tm capture-pane -p -t restore; }

tmux_start -d -s restore -x 80 -y 25 "env -i PATH=/usr/bin:/bin HOME=$work TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' sh"
tm send-keys -t restore "ulimit -c 0; cd $work" Enter

# run_case NAME ACTION: ACTION is keys:<tmux keys> or signal:<name>. The second stty runs
# as a command of its own: a shell abandons the rest of a list when a child dies of SIGINT.
run_case() {
  name=$1
  action=$2
  tm send-keys -t restore "clear; stty -g > before-$name; echo MARKER-$name; $prog pid-$name" Enter
  if ! wait_for "[ -s '$work/pid-$name' ] && screen | grep -q IDLEWAIT"; then
    fail "$name: the program did not start"
    return
  fi
  pid=$(sed -n 's/^pid //p' "$work/pid-$name")
  case $action in
    keys:*) tm send-keys -t restore ${action#keys:} ;;
    signal:*) kill -s "${action#signal:}" "$pid" ;;
  esac
  if ! wait_for "! kill -0 $pid 2>/dev/null"; then
    fail "$name: the program did not end"
    kill -s KILL "$pid"
    return
  fi
  tm send-keys -t restore "stty -g > after-$name" Enter
  wait_for "[ -s '$work/after-$name' ]" || fail "$name: the shell does not take commands"
  cmp -s "$work/before-$name" "$work/after-$name" || fail "$name: stty -g changed"
  wait_for "screen | grep -q MARKER-$name" || fail "$name: the shell's screen is not back"
  screen | grep -q IDLEWAIT && fail "$name: the program's screen is still shown"
  echo "ok: $name"
}

# A smaller terminal gets a notice, the full size the screen again; a stop gives the
# terminal back to the shell and a resume takes it again.
resize_and_stop() {
  tm send-keys -t restore "clear; stty -g > before-stop; echo MARKER-stop; $prog pid-stop" Enter
  wait_for "[ -s '$work/pid-stop' ] && screen | grep -q IDLEWAIT" || { fail "stop: no start"; return; }
  pid=$(sed -n 's/^pid //p' "$work/pid-stop")
  tm resize-window -t restore -x 60 -y 20
  wait_for "screen | grep -q 'This terminal is 60 x 20'" || fail "resize: no notice"
  tm resize-window -t restore -x 80 -y 25
  wait_for "screen | grep -q IDLEWAIT" || fail "resize: the screen did not come back"
  kill -s TSTP "$pid"
  wait_for "screen | grep -q MARKER-stop && ! screen | grep -q IDLEWAIT" || fail "stop: the shell's screen is not back"
  tm send-keys -t restore "stty -g > stopped" Enter
  wait_for "[ -s '$work/stopped' ]" && cmp -s "$work/before-stop" "$work/stopped" || fail "stop: stty -g changed"
  tm send-keys -t restore "fg" Enter
  wait_for "screen | grep -q IDLEWAIT" || fail "resume: the screen did not come back"
  tm send-keys -t restore q
  wait_for "! kill -0 $pid 2>/dev/null" || { fail "resume: no key after it"; kill -s KILL "$pid"; }
  echo "ok: resize, stop and resume"
}

# A terminal that cannot address the cursor: a message and status 1, and the terminal as
# it was, settings and screen.
refuse_case() {
  name=$1
  tm send-keys -t restore "clear; stty -g > before-$name; echo MARKER-$name; $2 $prog 2>err-$name; echo \$? > status-$name; stty -g > after-$name" Enter
  if ! wait_for "[ -s '$work/after-$name' ]"; then
    fail "$name: the program did not end"
    return
  fi
  [ "$(cat "$work/status-$name")" = 1 ] || fail "$name: status $(cat "$work/status-$name")"
  grep -q "$3" "$work/err-$name" || fail "$name: message '$(cat "$work/err-$name")'"
  cmp -s "$work/before-$name" "$work/after-$name" || fail "$name: stty -g changed"
  screen | grep -q MARKER-$name || fail "$name: the shell's screen is gone"
  echo "ok: $name"
}

refuse_case term-dumb "TERM=dumb" "cannot move the cursor"
refuse_case term-unset "env -u TERM" "TERM is not set"
resize_and_stop
run_case normal "keys:q"
run_case dos-exit "keys:x"
run_case console-break "keys:c C-c"
run_case sigterm "signal:TERM"
run_case sighup "signal:HUP"
run_case sigint "signal:INT"
run_case sigquit "signal:QUIT"
run_case fault "keys:s"

[ "$failures" -eq 0 ] || exit 1
exit 0
