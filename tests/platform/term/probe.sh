#!/bin/sh
# End to end: the question whether the terminal repeats a UTF-8 glyph, asked at start where
# the terminal's entry has the repeat. In tmux, which answers "no": the box line comes out
# whole and keys typed at once arrive, none made of the answer. In a pseudo-terminal that
# answers late or never: the program still shows its screen, takes keys in order and ends
# well, and its exit leaves no answer unread. Usage: probe.sh PATH-TO-term_keycount
set -u
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../../support/tmux.sh"
work=$(mktemp -d)
tmux_server probe "$work"
session=kc
status_file="$work/status"
holds() { screen | grep -qF -- "$1"; }

line=$(printf '\342\224\200%.0s' $(seq 60))
tmux_start -d -s kc -x 80 -y 25 "env TERM=xterm-256color LANG=C.UTF-8 '$prog'; echo \$? >'$status_file'; sleep 60" ||
  { echo "FAIL: tmux did not start"; exit 1; }
expect KEYCOUNT # the program started
press 0123
expect "keys 4, out of order 0." # the keys typed arrived alone
screen | sed -n 2p | grep -qxF "$line" || fail "tmux: the box line is not whole: $(screen | sed -n 2p)"
press q
check_exit "the program" "end well on q"

# A pseudo-terminal of our own, whose answers are scripted.
if command -v python3 >/dev/null 2>&1; then
  for answer in never late; do
    python3 - "$prog" "$answer" "$work/counts-$answer" <<'PY' || fail "pty, answer $answer"
import os, pty, select, sys, time
prog, answer, counts = sys.argv[1], sys.argv[2], sys.argv[3]
pid, fd = pty.fork()
if pid == 0:
    # The program, then what it left unread in the terminal's input, as a shell would get it.
    import subprocess, tty
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
    status = subprocess.call([prog, counts], env=env)
    tty.setraw(0)
    left = b""
    while select.select([0], [], [], 0.3)[0]:
        left += os.read(0, 100)
    with open(counts + ".left", "wb") as f:
        f.write(left)
    os._exit(status)
out = b""
def read_until(text, seconds=5.0):
    global out
    end = time.monotonic() + seconds
    while text not in out and time.monotonic() < end:
        if select.select([fd], [], [], 0.05)[0]:
            try:
                out += os.read(fd, 65536)
            except OSError:
                break
    return text in out
if not read_until(b"KEYCOUNT"):
    sys.exit("no first frame")
if b"\x1b[6n" not in out:
    sys.exit("no question asked")
os.write(fd, b"01")
if answer == "late":
    os.write(fd, b"\x1b[2;4R")  # after the first frame, between keys
os.write(fd, b"23")
read_until(b"keys 4", 0.5)
os.write(fd, b"q")
if not read_until(b"\x1b[?1049l"):
    sys.exit("no teardown")
# The drain's own question is answered; where the probe was never answered, that answer
# comes as well, late, and must be read by the drain too, not left for the shell.
teardown = out.index(b"\x1b[?1049l")
end = time.monotonic() + 1.0
while b"\x1b[6n" not in out[teardown:] and time.monotonic() < end:
    read_until(b"\x1b[6n" + b"x" * 64, 0.05)
if answer == "never":
    os.write(fd, b"\x1b[2;3R")
    time.sleep(0.05)
os.write(fd, b"\x1b[24;80R")
_, status = os.waitpid(pid, 0)
if status != 0:
    sys.exit(f"status {status}")
with open(counts + ".left", "rb") as f:
    left = f.read()
if left:
    sys.exit("left for the shell: " + repr(left))
with open(counts) as f:
    if f.read().strip() != "keys 4, out of order 0.":
        sys.exit("the keys did not arrive alone")
PY
  done
fi

[ "$failures" -eq 0 ] || exit 1
echo "repeat probe end to end: all checks passed"
