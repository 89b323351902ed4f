#!/bin/sh
# Installs the build into a scratch prefix and uses it as a programmer and a packager
# would: programs built against the package with find_package and with pkg-config, run
# on the fake backend (one opens its own help with F1; the terminal one refuses a
# non-terminal); the installed vorbix; the man pages rendered; the two .debs cpack makes,
# listed and checked by lintian; and, as root, both .debs installed, examples/form built
# against them both ways, and removed again. Skips (77) when a tool is missing.
# Usage: install_test.sh BUILD CONSUMER CMAKE CPACK CXX [SANITIZE-FLAGS]
set -u
build=$1
consumer=$2
cmake=$3
cpack=$4
cxx=$5
# A sanitized library needs the sanitizer runtime in every program that links it.
sanitize=${6:-}

missing=""
for tool in pkg-config groff dpkg-deb dpkg-shlibdeps lintian gzip; do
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
for f in bin/vorbix bin/mkindex bin/attrtab bin/helpcheck bin/info2help share/vorbix/vorbix.txt share/vorbix/vorbix.idx \
  share/man/man1/vorbix.1.gz share/man/man1/mkindex.1.gz share/man/man1/attrtab.1.gz share/man/man1/helpcheck.1.gz share/man/man1/info2help.1.gz \
  include/vorbix/platform/platform.h include/vorbix/platform/fake.h include/vorbix/window/window.h \
  include/vorbix/dialog/dialog.h include/vorbix/dialog/form.h include/vorbix/list/list.h \
  include/vorbix/viewer/viewer.h lib/libvorbix_viewer.a lib/libvorbix_helpfile.a; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
cmp -s "$prefix/share/vorbix/vorbix.idx" "$consumer/../../../../help/vorbix.idx" ||
  fail "the installed index is not the bundled one"

# The help file of fake_help, indexed by the installed mkindex.
printf '^9999 Topics\nThe topics\n#\n^321 The form\nThe help of the form\n#\n' >"$work/ask.txt"
"$prefix/bin/mkindex" "$work/ask.txt" || fail "the installed mkindex does not index a help file"
# Runs fake_help built in folder $1, named for the report by $2.
check_help() {
  out=$("$1/fake_help" "$work/ask") || fail "$2: F1 in the program's form did not open its help: $out"
  echo "$2: $out"
}

# find_package: the program sets nothing but the imported targets.
if quiet "$cmake" -S "$consumer" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" &&
  quiet "$cmake" --build "$work/cmake"; then
  out=$("$work/cmake/fake_hello") || fail "find_package: fake_hello failed: $out"
  echo "find_package: $out"
  check_help "$work/cmake" find_package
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
if pc_build fake_help vorbix-fake; then
  check_help "$work" pkg-config
else
  fail "pkg-config: fake_help does not build"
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
for page in vorbix mkindex attrtab helpcheck info2help; do
  file=$prefix/share/man/man1/$page.1.gz
  [ -f "$file" ] || continue
  gzip -dc "$file" >"$work/$page.1" || fail "$page.1.gz does not uncompress"
  if ! groff -ww -man -z "$work/$page.1" >"$work/err" 2>&1 || [ -s "$work/err" ]; then
    fail "$page.1 does not render cleanly:"
    cat "$work/err"
  fi
  groff -man -Tascii -P-cbou "$work/$page.1" 2>/dev/null | grep -q "EXIT STATUS" || fail "$page.1 has no EXIT STATUS"
done

# The two .debs: between them the install tree and nothing else but each one's copyright
# and changelog, the programs in vorbix and the rest in libvorbix-dev; lintian finds no
# error in either.
if quiet "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb"; then
  viewer_deb=$(ls "$work/deb"/vorbix_*.deb 2>/dev/null | head -n 1)
  dev_deb=$(ls "$work/deb"/libvorbix-dev_*.deb 2>/dev/null | head -n 1)
  if [ -n "$viewer_deb" ] && [ -n "$dev_deb" ] && dpkg-deb -c "$viewer_deb" >"$work/viewer.list" &&
    dpkg-deb -c "$dev_deb" >"$work/dev.list"; then
    for f in bin/vorbix bin/mkindex bin/attrtab bin/helpcheck bin/info2help share/vorbix/vorbix.txt share/vorbix/vorbix.idx \
      share/man/man1/vorbix.1.gz share/man/man1/mkindex.1.gz share/man/man1/attrtab.1.gz \
      share/man/man1/helpcheck.1.gz share/doc/vorbix/copyright share/doc/vorbix/changelog.gz; do
      grep -q "\./usr/$f\$" "$work/viewer.list" || fail "the vorbix .deb has no /usr/$f"
    done
    for f in lib/libvorbix_dialog.a lib/libvorbix_viewer.a lib/cmake/Vorbix/VorbixConfig.cmake lib/pkgconfig/vorbix.pc \
      include/vorbix/window/window.h include/vorbix/records/keys.h include/vorbix/viewer/viewer.h \
      share/doc/libvorbix-dev/copyright share/doc/libvorbix-dev/changelog.gz; do
      grep -q "\./usr/$f\$" "$work/dev.list" || fail "the libvorbix-dev .deb has no /usr/$f"
    done
    grep -q "^-.*/usr/\(bin\|share/man\|share/vorbix\)/" "$work/dev.list" && fail "libvorbix-dev holds programs or help"
    grep -q "^-.*/usr/\(include\|lib\)/" "$work/viewer.list" && fail "vorbix holds headers or libraries"
    # Nothing more and nothing less than the install tree, the four Debian files aside.
    (cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/tree"
    cat "$work/viewer.list" "$work/dev.list" | awk '/^-/ {print $6}' | sed 's|^\./usr/||' |
      grep -v '^share/doc/\(vorbix\|libvorbix-dev\)/\(copyright\|changelog.gz\)$' | sort >"$work/debs"
    if [ -d "$build/docs/html" ]; then
      grep -v '^share/doc/libvorbix-dev/html/' "$work/debs" >"$work/debs.tmp" && mv "$work/debs.tmp" "$work/debs"
      grep -q '/usr/share/doc/libvorbix-dev/html/index.html$' "$work/dev.list" ||
        fail "the API reference was built but libvorbix-dev does not hold it"
      grep -v '^share/doc/libvorbix-dev/html/' "$work/tree" >"$work/tree.tmp" && mv "$work/tree.tmp" "$work/tree"
    fi
    diff "$work/tree" "$work/debs" >"$work/diff" || { fail "the .debs and the install tree differ:"; cat "$work/diff"; }
    dpkg-deb -f "$viewer_deb" Section | grep -qx doc || fail "vorbix is not in section doc"
    dpkg-deb -f "$dev_deb" Section | grep -qx libdevel || fail "libvorbix-dev is not in section libdevel"
    dpkg-deb -f "$viewer_deb" Depends | grep -q "libc6" || fail "vorbix does not depend on libc6"
    # Checked as a user would: lintian refuses to run some checks as root, which we are not
    # asking for; its "running with root privileges" note is no tag.
    if lintian --tag-display-limit 0 "$viewer_deb" "$dev_deb" >"$work/lintian" 2>&1; then :; fi
    grep '^[EW]:' "$work/lintian"
    grep -q '^E:' "$work/lintian" && fail "lintian reports errors"
  else
    fail "cpack made no two readable .debs"
  fi
else
  fail "cpack"
fi

# As root: both packages installed on this system, examples/form built against them with
# find_package and with pkg-config, and both removed again. Runs one at a time (a lock) and
# only when neither package is installed already, so that nobody's installation is
# touched.
form_src=$consumer/../../../../examples/form
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the .debs are not installed (skipped)"
elif [ -z "${viewer_deb:-}" ] || [ -z "${dev_deb:-}" ]; then
  fail "no .debs to install"
elif ! command -v flock >/dev/null 2>&1; then
  echo "no flock: the .debs are not installed (skipped)"
else
  (
    flock 9
    if dpkg -s vorbix >/dev/null 2>&1 || dpkg -s libvorbix-dev >/dev/null 2>&1; then
      echo "vorbix or libvorbix-dev is installed already: left alone (skipped)"
      exit 0
    fi
    bad=0
    quiet dpkg -i "$viewer_deb" "$dev_deb" || { echo "FAIL: dpkg -i"; exit 1; }
    [ -x /usr/bin/vorbix ] && [ -f /usr/share/vorbix/vorbix.idx ] || { echo "FAIL: dpkg -i put no vorbix in /usr"; bad=1; }
    mkdir "$work/form-src" && cp "$form_src"/form.cpp "$form_src"/form.txt "$form_src"/form.idx \
      "$form_src"/CMakeLists.txt "$work/form-src/"
    if quiet "$cmake" -S "$work/form-src" -B "$work/form-cmake" -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" && quiet "$cmake" --build "$work/form-cmake"; then
      "$work/form-cmake/form" </dev/null >/dev/null 2>"$work/err"
      [ $? -eq 1 ] && grep -q "must be a terminal" "$work/err" ||
        { echo "FAIL: the installed form does not run on the terminal backend: $(cat "$work/err")"; bad=1; }
    else
      echo "FAIL: examples/form does not build against the installed package with find_package"
      bad=1
    fi
    # shellcheck disable=SC2046,SC2086
    if ! quiet env -u PKG_CONFIG_PATH "$cxx" -std=c++20 $sanitize -DFORM_HELP="\"$work/form-src/form\"" \
      -o "$work/form-pc" "$work/form-src/form.cpp" $(env -u PKG_CONFIG_PATH pkg-config --cflags --libs vorbix); then
      echo "FAIL: examples/form does not build against the installed package with pkg-config"
      bad=1
    fi
    quiet dpkg -r vorbix libvorbix-dev || { echo "FAIL: dpkg -r"; bad=1; }
    [ ! -e /usr/bin/vorbix ] && [ ! -e /usr/include/vorbix ] || { echo "FAIL: dpkg -r left files behind"; bad=1; }
    [ $bad -eq 0 ] && echo "dpkg: both packages installed, examples/form built both ways, removed"
    exit $bad
  ) 9>/tmp/vorbix-install-test.lock || failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "install_test: all passed"
[ $failures -eq 0 ]
