#!/bin/sh
# A call up the floors fails to link: a source of the screen floor that calls the window
# manager, linked with the screen floor and those below it, must fail on that call; with
# the window floor added, the same link must pass. Usage:
#   link_up_test.sh CXX SOURCE_DIR SCREEN_LIB RECORDS_LIB WINDOW_LIB FAKE_LIB PC_LIB [FLAGS]
# FLAGS: what the libraries were built with that the link needs too (the sanitizers).
set -eu
cxx=$1 src=$2 screen=$3 records=$4 window=$5 fake=$6 pc=$7 flags=${8:-}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

cat >"$tree/up.cpp" <<'SOURCE'
#include "screen/screen.h"
#include "window/window.h"
// A screen operation that reaches up to the window manager.
std::int16_t up_call() { return wn_delw(0); }
int main() { return up_call() == 0 ? 0 : 1; }
SOURCE
"$cxx" $flags -std=c++20 -I"$src" -c "$tree/up.cpp" -o "$tree/up.o"

if "$cxx" $flags "$tree/up.o" "$screen" "$records" "$fake" "$pc" -Wl,--undefined=vorbix_pc_backend \
  -o "$tree/up" 2>"$tree/err"; then
  echo "FAIL: a call from the screen floor up to wn_delw linked"
  exit 1
fi
grep -q "undefined reference to .wn_delw" "$tree/err" || {
  echo "FAIL: the link failed, but not on the call up:"
  cat "$tree/err"
  exit 1
}
"$cxx" $flags "$tree/up.o" "$window" "$screen" "$records" "$fake" "$pc" -Wl,--undefined=vorbix_pc_backend \
  -o "$tree/up" 2>"$tree/err" || {
  echo "FAIL: with the window floor the link still failed:"
  cat "$tree/err"
  exit 1
}
