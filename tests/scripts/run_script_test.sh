#!/usr/bin/env bash
# scripts/run without a display prints the list and says why; --list prints
# it too; an unknown name is refused with the list and the names close to it.
# None of these builds.
set -uo pipefail
top=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(env -u DISPLAY "$top/scripts/run") || fail "scripts/run without a display: status $?"
head -1 <<<"$out" | grep -q "^Pas d'affichage graphique (DISPLAY n'est pas défini)" || fail "no reason given: $out"
list=$("$top/scripts/run" --list) || fail "--list: status $?"
[[ "$(tail -n +2 <<<"$out")" == "$list" ]] || fail "the list without a display differs from --list"
while IFS=$'\t' read -r set number name _ topic; do
  line=$(grep -E "^  [ -] +$number  $name " <<<"$list")
  [[ -n "$line" && "$line" == *" $topic" ]] || fail "$set $number $name missing from the list"
done <"$top/tour/programs.tsv"
# Every program is written: no program is marked as missing, and the legend
# of that mark is left out.
grep -qE '^  - ' <<<"$list" && fail "a program is marked as not written: $list"
grep -qF 'pas encore écrit' <<<"$list" && fail "the legend of a mark that no program has"
tail -1 <<<"$list" | grep -qF 'Lancez-en un avec : scripts/run NOM' || fail "no last line: $list"

err=$("$top/scripts/run" no_such_program 2>&1 >/dev/null); status=$?
[[ $status -eq 2 ]] || fail "unknown name: status $status"
grep -q "Aucun programme ne s'appelle 'no_such_program'" <<<"$err" || fail "unknown name: $err"
grep -q first_window <<<"$err" || fail "unknown name: no list"
grep -qF 'scripts/new no_such_program' <<<"$err" || fail "unknown name: scripts/new not offered"
# The names close to a name come last, after the list, where a small
# terminal still shows them.
err=$("$top/scripts/run" first_windw 2>&1 >/dev/null)
[[ "$(tail -1 <<<"$err")" == "Vouliez-vous dire : first_window ?" ]] ||
  fail "the suggestion is not the last line: $(tail -3 <<<"$err")"

# A name a few letters off, in other letters case, with its folder or its
# extension, or a part of names: the close names, nearest first. A name
# close to nothing gets no suggestion.
while IFS='|' read -r given expected; do
  err=$("$top/scripts/run" "$given" 2>&1 >/dev/null); status=$?
  [[ $status -eq 2 ]] || fail "'$given': status $status"
  line=$(grep '^Vouliez-vous dire' <<<"$err")
  if [[ -z "$expected" ]]; then
    [[ -z "$line" ]] || fail "'$given': a suggestion for a name close to nothing: $line"
  else
    [[ "$line" == "Vouliez-vous dire : $expected ?" ]] || fail "'$given': '$line', expected '$expected'"
  fi
done <<'CASES'
first_windo|first_window
frist_window|first_window
First_Window|first_window
medium/first_window.cpp|first_window
tune-player|tune_player
sprite|sprite_walk, sprite_catalogue
walk|sprite_walk
qqqqqqq|
CASES

# Options: help, and an unknown one refused without being taken for a name.
"$top/scripts/run" --help | grep -qF 'scripts/new NOM' || fail "--help does not tell of scripts/new"
err=$("$top/scripts/run" --frobnicate 2>&1 >/dev/null); status=$?
[[ $status -eq 2 ]] || fail "unknown option: status $status"
grep -qF "option inconnue '--frobnicate'" <<<"$err" || fail "unknown option: $err"
echo ok
