#!/usr/bin/env bash
# scripts/run without a display prints the list and says why; --list prints
# it too; an unknown name is refused with the list. None of these builds.
set -uo pipefail
top=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(env -u DISPLAY "$top/scripts/run") || fail "scripts/run without a display: status $?"
head -1 <<<"$out" | grep -q '^No display (DISPLAY is not set)' || fail "no reason given: $out"
list=$("$top/scripts/run" --list) || fail "--list: status $?"
[[ "$(tail -n +2 <<<"$out")" == "$list" ]] || fail "the list without a display differs from --list"
while IFS=$'\t' read -r set number name topic; do
  line=$(grep -E "^  [ -] +$number  $name " <<<"$list")
  [[ -n "$line" && "$line" == *" $topic" ]] || fail "$set $number $name missing from the list"
done <"$top/scripts/programs.tsv"

err=$("$top/scripts/run" no_such_program 2>&1 >/dev/null); status=$?
[[ $status -eq 2 ]] || fail "unknown name: status $status"
grep -q "No program named 'no_such_program'" <<<"$err" || fail "unknown name: $err"
grep -q first_window <<<"$err" || fail "unknown name: no list"
echo ok
