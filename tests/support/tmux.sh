# Helpers shared by the end-to-end tests run in tmux; sourced, not run. POSIX sh.
#
# Sourcing skips the test (77) without tmux. Then `tmux_server NAME [PATH...]` gives the
# test a tmux server on a socket of its own, vorbix-NAME-PID (a test with a server per case
# sets $socket to that name and -CASE), and a trap that ends the server of $socket and
# removes those sockets and each PATH (files or folders) on exit. The helpers below act on
# the tmux session named in $session; fail puts $case_name before its message when that is
# set, and expect waits $wait_tenths tenths of a second, 50 unless the test sets it.

if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

tmux_server() {
  tmux_base="vorbix-$1-$$"
  socket=$tmux_base
  shift
  tmux_leftovers="$*"
  trap cleanup EXIT INT TERM HUP
}
t() { tmux -L "$socket" -f /dev/null "$@"; }
# `tmux_start ARGS...` starts the server with `new-session ARGS...`. A server killed just
# before on the same socket may still be going, and a start that reaches it fails ("server
# exited unexpectedly"), so the start is tried up to five times, a moment apart; only the
# last try's complaint is shown. A test that uses a t() of its own starts through it.
tmux_start() {
  tmux_tries=1
  while [ $tmux_tries -lt 5 ]; do
    t new-session "$@" 2>/dev/null && return 0
    t kill-server >/dev/null 2>&1
    sleep 0.2
    tmux_tries=$((tmux_tries + 1))
  done
  t new-session "$@"
}
# The server goes, and so does the socket it leaves behind.
cleanup() {
  t kill-server >/dev/null 2>&1
  # shellcheck disable=SC2086 # the paths are mktemp's, without blanks
  rm -rf $tmux_leftovers "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$tmux_base" \
    "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$tmux_base"-*
}

failures=0
screen() { t capture-pane -p -t "$session" 2>/dev/null; }
fail() {
  echo "FAIL: ${case_name:+$case_name: }$1"
  echo "---- screen ----"
  screen
  echo "----------------"
  failures=$((failures + 1))
}

# Waits for the script's own `holds ARGS...` to be true; false when it never is.
expect() {
  i=0
  while [ $i -lt "${wait_tenths:-50}" ]; do
    holds "$@" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "expected: $*"
  return 1
}

press() { t send-keys -t "$session" "$@"; }
# SGR mouse reports as the terminal sends them: button, column, row, M (down) or m (up).
mouse() { t send-keys -t "$session" -l "$(printf '\033[<%s;%s;%s%s' "$1" "$2" "$3" "$4")"; }
click() {
  mouse 0 "$1" "$2" M
  mouse 0 "$1" "$2" m
}

# Waits up to 5 s for the exit status in $status_file and fails unless it is 0; WHO names
# the program and DID what it should have done: `check_exit "the demo" end`.
check_exit() {
  i=0
  while [ $i -lt 50 ] && [ ! -s "$status_file" ]; do
    sleep 0.1
    i=$((i + 1))
  done
  case "$(cat "$status_file")" in
    0) ;;
    "") fail "$1 did not $2" ;;
    *) fail "$1 ended with status $(cat "$status_file")" ;;
  esac
}
