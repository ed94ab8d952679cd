#!/usr/bin/env bash
# usage: docs_examples_test.sh SOURCE_DIR BUILD_DIR [EXTRA_FLAGS]
# Every complete program of the reference pages and of the README (a ```c
# block holding SDL_main in docs/*.md or README.md) must compile under
# -Wall -Wextra -Werror against the built library, and run to its end from
# the run directory with status 0 and nothing on standard error (under SDL's
# dummy video and audio drivers). A ```c block is always a whole program: a
# part of one is written in a block without the c, so that nobody takes it
# for a program to copy.
#
# A block preceded by the line "<!-- docs test: driven by keys -->" is a game
# loop that ends on Escape: it runs under an X server of its own (Xvfb) and
# gets real keys (xdotool, through XTEST): the arrows held long enough for
# its ball to reach its first star, then Escape; it must end with status 0,
# nothing on standard error and a final score of at least 1 on standard
# output.
set -uo pipefail
src=$1 build=$2 flags=${3:-}
tmp=$(mktemp -d /tmp/piq-docs-test.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failed=0

for page in "$src"/docs/*.md "$src/README.md"; do
  awk -v out="$tmp/$(basename "$page" .md)" '
    /^<!-- docs test: driven by keys -->$/ { keys = 1; next }
    /^```c$/ { inside = 1; n++; text = ""; driven = keys; keys = 0; next }
    { keys = 0 }
    /^```$/ && inside { inside = 0
                        if (text ~ /SDL_main/) { f = out "_" n (driven ? ".keys" : "") ".c"; printf "%s", text > f; close(f) }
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
  [[ $name == *.keys ]] && continue  # run below, with keys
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
  [[ $name == *.keys ]] && continue
  [[ -f "$tmp/$name.status" ]] || continue
  status=$(cat "$tmp/$name.status")
  if [[ "$status" != 0 || -s "$tmp/$name.err" ]]; then
    echo "FAIL: $name ended with status $status:"; cat "$tmp/$name.err"; failed=1
  else
    echo "ok: $name"
  fi
done
# The game loops, with real keys.
for example in "$tmp"/*.keys.c; do
  [[ -e "$example" ]] || continue
  name=$(basename "$example" .c)
  # shellcheck disable=SC2086
  if ! cc -std=c99 -Wall -Wextra -Werror $flags -o "$tmp/$name" "$example" \
        -I"$src/piq/include" -L"$build/lib" -Wl,-rpath,"$build/lib" -lpiq_main -lpiq \
        $(pkg-config --libs sdl) 2>"$tmp/$name.cc"; then
    echo "FAIL: $name does not compile:"; cat "$tmp/$name.cc"; failed=1; continue
  fi
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "FAIL: $name needs Xvfb and xdotool (scripts/setup --tests installs them)"; failed=1; continue
  fi
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
  xvfb=$!
  read -r -t 10 -u "$display_fd" number || { echo "FAIL: Xvfb did not start"; kill $xvfb; failed=1; continue; }
  export DISPLAY=":$number"
  title=$(grep -oE 'PIQ_create_window\("[^"]*"' "$example" | sed 's/.*("//; s/"$//')
  (cd "$build/run" && SDL_AUDIODRIVER=dummy timeout 60 "$tmp/$name" >"$tmp/$name.out" 2>"$tmp/$name.err"
   echo $? >"$tmp/$name.status") &
  runner=$!
  window=$(timeout 20 xdotool search --sync --name "^$title\$" | head -1)
  if [[ -z $window ]]; then
    echo "FAIL: $name: no window titled '$title'"; failed=1
  else
    xdotool windowfocus --sync "$window" mousemove --window "$window" 10 10
    # The ball starts in the middle (240, 180), the star at (60, 60): up to
    # the top row, then left along it, through the star.
    sleep 0.5
    xdotool keydown Up; sleep 1.2; xdotool keyup Up
    xdotool keydown Left; sleep 1.8; xdotool keyup Left
    xdotool key Escape
  fi
  wait $runner
  kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
  unset DISPLAY
  status=$(cat "$tmp/$name.status" 2>/dev/null || echo none)
  score=$(sed -n 's/^Score final : \([0-9][0-9]*\)$/\1/p' "$tmp/$name.out")
  if [[ $status != 0 || -s "$tmp/$name.err" || -z $score || $score -lt 1 ]]; then
    echo "FAIL: $name ended with status $status and score '${score}':"; cat "$tmp/$name.out" "$tmp/$name.err"; failed=1
  else
    echo "ok: $name (keys under Xvfb, score $score)"
  fi
done
exit $failed
