#!/usr/bin/env bash
# usage: build_progress_test.sh SOURCE_DIR
# A first build with --progress (as scripts/run does it) says first what is
# happening and about how long it takes, then how far it has gone, rising to
# the end; a second build with nothing to do says nothing at all.
set -uo pipefail
src=$1
tmp=$(mktemp -d /tmp/piq-build-progress-test.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$src/scripts/build" --progress --target piq_main "$tmp/b" >"$tmp/out" 2>&1 ||
  { cat "$tmp/out"; fail "first build: status $?"; }
[[ -f "$tmp/b/lib/libpiq_main.a" ]] || fail "the target was not built"
head -1 "$tmp/out" | grep -qE "^PIQ: première construction dans $tmp/b/ \(environ [0-9]+ secondes avec [0-9]+ processeurs" ||
  fail "no first line saying what happens and how long: $(head -1 "$tmp/out")"
mapfile -t percents < <(sed -n -E 's/^PIQ: construction ([0-9]+) %$/\1/p' "$tmp/out")
(( ${#percents[@]} >= 1 )) || fail "no progress shown: $(cat "$tmp/out")"
for ((i = 1; i < ${#percents[@]}; i++)); do
  (( percents[i] > percents[i - 1] )) || fail "the progress goes back: ${percents[*]}"
done
[[ "$(tail -1 "$tmp/out")" == "PIQ: construction terminée" ]] || fail "no end of the build: $(tail -1 "$tmp/out")"
grep -qF 'piq/startup/main.cpp' "$tmp/b.build.log" || fail "the build's log is not kept"

"$src/scripts/build" --progress --target piq_main "$tmp/b" >"$tmp/out" 2>&1 || fail "second build: status $?"
[[ ! -s "$tmp/out" ]] || fail "a build with nothing to do said: $(cat "$tmp/out")"

err=$("$src/scripts/build" --target 2>&1); [[ $? -eq 2 && $err == *"--target needs a name"* ]] ||
  fail "--target without a name: $err"
echo ok
