#!/usr/bin/env bash
# usage: check_install.sh BUILD_DIR OWN_PROGRAM_DIR [EXTRA_FLAGS]
# Installs BUILD_DIR into a temporary prefix, builds the program of
# OWN_PROGRAM_DIR against it with pkg-config and with find_package(PIQ), in C
# (including the header as <piq.h> and as <piq/piq.h>) and in C++, and runs
# each under Xvfb as the README says, with no LD_LIBRARY_PATH: each must
# find the installed library, open its window (found by title), end on a
# click and exit with status 0.
set -euo pipefail
build=$1 src=$2 flags=${3:-}
# shellcheck source=../common/shell_test.sh
source "$(dirname "$0")/../common/shell_test.sh" install

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }
pc=$(find "$prefix" -name piq.pc)
[[ -n "$pc" ]] || fail "no piq.pc installed"
libdir=$(dirname "$(dirname "$pc")")
for f in "$libdir/libpiq.so" "$libdir/libpiq_main.a" "$libdir/cmake/PIQ/PIQConfig.cmake"; do
  [[ -e "$f" ]] || fail "$f not installed"
done

# Installed for the system (under /usr, staged here through DESTDIR), the
# library is where the loader looks anyway: no run path.
DESTDIR=$tmp/staged cmake --install "$build" --prefix /usr >"$tmp/install-usr.log" ||
  { cat "$tmp/install-usr.log"; fail "install under /usr"; }
usr_pc=$(find "$tmp/staged" -name piq.pc)
grep -q '^Libs: -L${libdir} -lpiq_main -lpiq -lm$' "$usr_pc" || fail "piq.pc for /usr: $(grep '^Libs' "$usr_pc")"
grep -q '^Libs: -L${libdir} -Wl,-rpath,${libdir} -lpiq_main -lpiq -lm$' "$pc" ||
  fail "piq.pc for a prefix of one's own has no run path: $(grep '^Libs' "$pc")"

# With pkg-config, as the README says.
export PKG_CONFIG_PATH=$libdir/pkgconfig
mkdir -p "$tmp/bin"
# shellcheck disable=SC2046,SC2086
cc $flags -o "$tmp/bin/c_pkgconfig" "$src/mine.c" $(pkg-config --cflags --libs piq) ||
  fail "C build with pkg-config"
# shellcheck disable=SC2046,SC2086
cc $flags -DMINE_BY_FOLDER -o "$tmp/bin/c_by_folder_pkgconfig" "$src/mine.c" $(pkg-config --cflags --libs piq) ||
  fail "C build with pkg-config, the header as <piq/piq.h>"
# shellcheck disable=SC2046,SC2086
c++ $flags -o "$tmp/bin/cpp_pkgconfig" "$src/mine.cpp" $(pkg-config --cflags --libs piq) ||
  fail "C++ build with pkg-config"

# With CMake's find_package.
cmake -S "$src" -B "$tmp/cmake" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_FLAGS="$flags" \
      -DCMAKE_CXX_FLAGS="$flags" >"$tmp/cmake.log" 2>&1 || { cat "$tmp/cmake.log"; fail "CMake configure"; }
cmake --build "$tmp/cmake" >>"$tmp/cmake.log" 2>&1 || { cat "$tmp/cmake.log"; fail "CMake build"; }

# The programs must find the installed library by themselves, not the build
# tree's. (Through a file: with pipefail, grep -q ending the pipe early would
# fail it.)
unset LD_LIBRARY_PATH
for program in "$tmp/bin/c_pkgconfig" "$tmp/bin/c_by_folder_pkgconfig" "$tmp/bin/cpp_pkgconfig" \
               "$tmp/cmake/mine_c" "$tmp/cmake/mine_c_by_folder"; do
  ldd "$program" >"$tmp/ldd" 2>&1 || true
  grep -qF "$libdir/libpiq.so" "$tmp/ldd" ||
    { cat "$tmp/ldd"; fail "$(basename "$program") does not find the installed libpiq.so by itself"; }
done

start_x_server
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# run TITLE COMMAND...: the program must show a window titled TITLE, end on a
# click in it and exit 0.
run() {
  local title=$1; shift
  "$@" "$title" >"$tmp/out" 2>"$tmp/err" &
  local pid=$! window
  window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$") ||
    { kill "$pid" 2>/dev/null; cat "$tmp/err"; fail "$title: no window"; }
  window=${window%%$'\n'*}
  for _ in $(seq 40); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool mousemove --window "$window" 30 30 click 1 2>/dev/null || true
    sleep 0.25
  done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "$title: did not end on a click"; }
  local status=0
  wait "$pid" || status=$?
  [[ $status -eq 0 ]] || { cat "$tmp/err"; fail "$title: exit status $status"; }
  echo "ok: $title"
}
run "c pkg-config" "$tmp/bin/c_pkgconfig"
run "c by folder pkg-config" "$tmp/bin/c_by_folder_pkgconfig"
run "cpp pkg-config" "$tmp/bin/cpp_pkgconfig"
run "c cmake" "$tmp/cmake/mine_c"
run "c by folder cmake" "$tmp/cmake/mine_c_by_folder"
run "cpp cmake" "$tmp/cmake/mine_cpp"
