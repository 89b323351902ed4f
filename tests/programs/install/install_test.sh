#!/bin/sh
# Installs the build into a scratch prefix and uses it as a programmer and a packager
# would: a program built against the package with find_package and with pkg-config, run
# on the fake backend (and the terminal one refusing a non-terminal); the installed
# vorbix; the man pages rendered; the .deb cpack makes, listed. Skips (77) when a tool is
# missing. Usage: install_test.sh BUILD CONSUMER CMAKE CPACK CXX [SANITIZE-FLAGS]
set -u
build=$1
consumer=$2
cmake=$3
cpack=$4
cxx=$5
# A sanitized library needs the sanitizer runtime in every program that links it.
sanitize=${6:-}

missing=""
for tool in pkg-config groff dpkg-deb; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  echo "needs$missing: skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM HUP
prefix=$work/prefix
failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}
# Runs a command quietly; on failure shows its output.
quiet() {
  if ! "$@" >"$work/out" 2>&1; then
    cat "$work/out"
    return 1
  fi
}

quiet "$cmake" --install "$build" --prefix "$prefix" || { echo "FAIL: install"; exit 1; }

# What goes where.
for f in bin/vorbix bin/mkindex bin/attrtab bin/helpcheck share/vorbix/vorbix.txt share/vorbix/vorbix.idx \
  share/man/man1/vorbix.1 share/man/man1/mkindex.1 share/man/man1/attrtab.1 share/man/man1/helpcheck.1 \
  include/vorbix/platform/platform.h include/vorbix/platform/fake.h include/vorbix/window/window.h \
  include/vorbix/dialog/dialog.h include/vorbix/list/list.h; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
cmp -s "$prefix/share/vorbix/vorbix.idx" "$consumer/../../../../help/vorbix.idx" ||
  fail "the installed index is not the bundled one"

# find_package: the program sets nothing but the imported targets.
if quiet "$cmake" -S "$consumer" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" &&
  quiet "$cmake" --build "$work/cmake"; then
  out=$("$work/cmake/fake_hello") || fail "find_package: fake_hello failed: $out"
  echo "find_package: $out"
  "$work/cmake/term_hello" </dev/null >/dev/null 2>"$work/err"
  [ $? -eq 1 ] && grep -q "must be a terminal" "$work/err" ||
    fail "find_package: term_hello is not on the terminal backend: $(cat "$work/err")"
else
  fail "find_package: the program does not build"
fi

# pkg-config: vorbix links the terminal backend, vorbix-fake the scripted one.
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
[ "$(pkg-config --modversion vorbix)" = "$(pkg-config --modversion vorbix-fake)" ] || fail "pkg-config versions"
pc_build() {
  # shellcheck disable=SC2046,SC2086
  quiet "$cxx" -std=c++20 $sanitize -o "$work/$1" "$consumer/$1.cpp" $(pkg-config --cflags --libs "$2")
}
if pc_build fake_hello vorbix-fake; then
  out=$("$work/fake_hello") || fail "pkg-config: fake_hello failed: $out"
  echo "pkg-config: $out"
else
  fail "pkg-config: fake_hello does not build"
fi
if pc_build term_hello vorbix; then
  "$work/term_hello" </dev/null >/dev/null 2>"$work/err"
  [ $? -eq 1 ] && grep -q "must be a terminal" "$work/err" ||
    fail "pkg-config: term_hello is not on the terminal backend: $(cat "$work/err")"
else
  fail "pkg-config: term_hello does not build"
fi

# add_subdirectory, as the README shows it, still configures: the library has its sources
# and targets from its own folder, and no tests come along that would need GoogleTest.
mkdir "$work/sub"
ln -s "$(cd "$consumer/../../../.." && pwd)" "$work/sub/vorbix"
cp "$consumer/term_hello.cpp" "$work/sub/"
cat >"$work/sub/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(myprog LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
add_subdirectory(vorbix)
add_executable(myprog term_hello.cpp)
target_link_libraries(myprog PRIVATE vorbix_lib vorbix_term)
CMAKE
if quiet "$cmake" -S "$work/sub" -B "$work/sub-build" -DCMAKE_CXX_COMPILER="$cxx"; then
  grep -q "test_" "$work/sub-build/vorbix/tests/CTestTestfile.cmake" 2>/dev/null &&
    fail "add_subdirectory: the tests come along"
else
  fail "add_subdirectory: does not configure"
fi

# The installed programs.
version=$("$prefix/bin/vorbix" --version)
echo "$version" | grep -qx "vorbix [0-9][0-9.]*" || fail "vorbix --version says: $version"
"$prefix/bin/vorbix" --help | grep -qF "$prefix/share/vorbix" || fail "vorbix --help does not name $prefix/share/vorbix"
"$prefix/bin/attrtab" | grep -q "white on green  *attribute  47" || fail "installed attrtab"
"$prefix/bin/helpcheck" "$prefix/share/vorbix/vorbix" >/dev/null || fail "installed helpcheck finds problems in the installed help"

# The man pages render without a warning.
for page in vorbix mkindex attrtab helpcheck; do
  file=$prefix/share/man/man1/$page.1
  [ -f "$file" ] || continue
  if ! groff -ww -man -z "$file" >"$work/err" 2>&1 || [ -s "$work/err" ]; then
    fail "$page.1 does not render cleanly:"
    cat "$work/err"
  fi
  groff -man -Tascii -P-cbou "$file" 2>/dev/null | grep -q "EXIT STATUS" || fail "$page.1 has no EXIT STATUS"
done

# The .deb holds the install tree.
if quiet "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb"; then
  deb=$(ls "$work/deb"/*.deb 2>/dev/null | head -n 1)
  if [ -n "$deb" ] && dpkg-deb -c "$deb" >"$work/list"; then
    for f in bin/vorbix bin/mkindex bin/attrtab bin/helpcheck share/vorbix/vorbix.txt share/vorbix/vorbix.idx \
      share/man/man1/vorbix.1 share/man/man1/mkindex.1 share/man/man1/attrtab.1 share/man/man1/helpcheck.1 \
      lib/libvorbix_dialog.a lib/libvorbix_records.a lib/cmake/Vorbix/VorbixConfig.cmake lib/pkgconfig/vorbix.pc \
      include/vorbix/window/window.h include/vorbix/records/keys.h; do
      grep -q "/$f\$" "$work/list" || fail "the .deb has no $f"
    done
    # Nothing more and nothing less than the install tree.
    (cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/tree"
    while read -r f; do
      grep -q "/$f\$" "$work/list" || fail "the .deb has no $f"
    done <"$work/tree"
    [ "$(grep -c '^-' "$work/list")" -eq "$(wc -l <"$work/tree")" ] ||
      fail "the .deb holds $(grep -c '^-' "$work/list") files, the install tree $(wc -l <"$work/tree")"
  else
    fail "cpack made no readable .deb"
  fi
else
  fail "cpack"
fi

[ $failures -eq 0 ] && echo "install_test: all passed"
[ $failures -eq 0 ]
