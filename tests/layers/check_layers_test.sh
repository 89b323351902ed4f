#!/bin/sh
# check_layers.sh on a small tree of its own: it must name exactly the includes that run
# up the floors or out of tools/, and pass the downward ones (the tools' includes of the
# help-file library, and those alone).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# A file of the tree and its lines.
put() {
  file=$tree/$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >"$file"
}

put platform/platform.h '#include <cstdint>' '#include "records/window.h"'
put records/window.h '#include "platform/platform.h"' '#include "records/input.h"'
put records/input.h '#include "screen/screen.h"'
put screen/screen.h '#include "records/window.h"'
put screen/wninit.cpp '#include "platform/drivers.h"' '#include <window/window.h>'
put window/window.h '#include "screen/screen.h"'
put window/createw.cpp '  #  include "window/window.h"' '#include "../input/input.h"'
put input/input.h '#include "window/window.h"'
put list/list.h '#include "input/input.h"' '#include "dialog/dialog.h"'
put dialog/dialog.h '#include "list/list.h"' '#include "viewer/helpfile.h"'
put viewer/helpfile.h '#include <string>'
put tools/one/main.cpp '#include "one.h"' '#include <cstdio>' '#include "../../screen/screen.h"'
put tools/one/one.h '#include <input/input.h>'
put tools/helpcheck/main.cpp '#include "viewer/helpfile.h"' '#include "viewer/viewer.h"' '#include "../mkindex/mkindex.h"'
put tools/two/two.cpp '#include "viewer/quote.h"' '#include "viewer/info/info.h"'

expected="dialog/dialog.h:2: includes viewer/helpfile.h: viewer lies above dialog
list/list.h:2: includes dialog/dialog.h: dialog lies above list
platform/platform.h:2: includes records/window.h: records lies above platform
records/input.h:1: includes screen/screen.h: screen lies above records
screen/wninit.cpp:2: includes window/window.h: window lies above screen
window/createw.cpp:2: includes input/input.h: input lies above window
tools/helpcheck/main.cpp:2: includes viewer/viewer.h: the tools include nothing of the library
tools/one/main.cpp:3: includes screen/screen.h: the tools include nothing of the library
tools/one/one.h:1: includes input/input.h: the tools include nothing of the library"

status=0
found=$(sh "$here/check_layers.sh" "$tree") || status=$?
if [ "$status" -ne 1 ] || [ "$found" != "$expected" ]; then
  printf 'exit status %s, reported:\n%s\nexpected:\n%s\n' "$status" "$found" "$expected"
  exit 1
fi
