#!/usr/bin/env bash
# usage: docs_examples_test.sh SOURCE_DIR BUILD_DIR [EXTRA_FLAGS]
# Every complete program of the reference pages (a ```c block holding
# SDL_main in docs/*.md) must compile without warnings against the built
# library, and run to its end from the run directory with status 0 and
# nothing on standard error (under SDL's dummy video and audio drivers).
set -uo pipefail
src=$1 build=$2 flags=${3:-}
tmp=$(mktemp -d /tmp/piq-docs-test.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failed=0

for page in "$src"/docs/*.md; do
  awk -v out="$tmp/$(basename "$page" .md)" '
    /^```c$/ { inside = 1; n++; text = ""; next }
    /^```$/ && inside { inside = 0; if (text ~ /SDL_main/) { f = out "_" n ".c"; printf "%s", text > f; close(f) } next }
    inside { text = text $0 "\n" }' "$page"
done
examples=("$tmp"/*.c)
[[ -e "${examples[0]}" ]] || { echo "FAIL: no example found"; exit 1; }

pids=()
for example in "${examples[@]}"; do
  name=$(basename "$example" .c)
  # shellcheck disable=SC2086
  if ! cc -std=c99 -Wall -Wextra -Wno-unused-parameter -Werror $flags -o "$tmp/$name" "$example" \
        -I"$src/piq/include" -L"$build/lib" -Wl,-rpath,"$build/lib" -lpiq_main -lpiq \
        $(pkg-config --libs sdl) 2>"$tmp/$name.cc"; then
    echo "FAIL: $name does not compile:"; cat "$tmp/$name.cc"; failed=1; continue
  fi
  (cd "$build/run" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 "$tmp/$name" \
     >"$tmp/$name.out" 2>"$tmp/$name.err"; echo $? >"$tmp/$name.status") &
  pids+=($!)
done
wait "${pids[@]}" 2>/dev/null
for example in "${examples[@]}"; do
  name=$(basename "$example" .c)
  [[ -f "$tmp/$name.status" ]] || continue
  status=$(cat "$tmp/$name.status")
  if [[ "$status" != 0 || -s "$tmp/$name.err" ]]; then
    echo "FAIL: $name ended with status $status:"; cat "$tmp/$name.err"; failed=1
  else
    echo "ok: $name"
  fi
done
exit $failed
