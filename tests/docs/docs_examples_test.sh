#!/usr/bin/env bash
# usage: docs_examples_test.sh SOURCE_DIR BUILD_DIR [EXTRA_FLAGS]
# Every complete program of the reference pages and of the README (a ```c
# block holding SDL_main in docs/*.md or README.md) must compile under
# -Wall -Wextra -Werror against the built library, and run to its end from
# the run directory with status 0 and nothing on standard error (under SDL's
# dummy video and audio drivers). A ```c block is always a whole program: a
# part of one is written in a block without the c, so that nobody takes it
# for a program to copy.
set -uo pipefail
src=$1 build=$2 flags=${3:-}
tmp=$(mktemp -d /tmp/piq-docs-test.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failed=0

for page in "$src"/docs/*.md "$src/README.md"; do
  awk -v out="$tmp/$(basename "$page" .md)" '
    /^```c$/ { inside = 1; n++; text = ""; next }
    /^```$/ && inside { inside = 0
                        if (text ~ /SDL_main/) { f = out "_" n ".c"; printf "%s", text > f; close(f) }
                        else print FILENAME ": block " n " is a ```c block but not a whole program" > "/dev/stderr"
                        next }
    inside { text = text $0 "\n" }' "$page" 2>>"$tmp/fragments"
done
if [[ -s "$tmp/fragments" ]]; then echo "FAIL:"; cat "$tmp/fragments"; failed=1; fi
examples=("$tmp"/*.c)
[[ -e "${examples[0]}" ]] || { echo "FAIL: no example found"; exit 1; }

pids=()
for example in "${examples[@]}"; do
  name=$(basename "$example" .c)
  # shellcheck disable=SC2086
  if ! cc -std=c99 -Wall -Wextra -Werror $flags -o "$tmp/$name" "$example" \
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
