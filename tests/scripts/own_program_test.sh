#!/usr/bin/env bash
# usage: own_program_test.sh SOURCE_DIR BUILD_DIR
# A learner's own program: scripts/new refuses the names that cannot be a
# program's (with the reason, making nothing), makes mine/NAME.c from its
# template and never overwrites one; scripts/run NAME builds it against the
# library and runs it from the run directory; a mistake in it is reported
# with the compiler's messages; --list shows it, and the legend of the
# "not written" mark appears exactly when a demo's source is missing.
# All in a copy of the clone's top whose build/ is BUILD_DIR (already
# built), so that the clone's own mine/ is never touched.
set -uo pipefail
src=$1 build=$2
# shellcheck source=../common/shell_test.sh
source "$(dirname "$0")/../common/shell_test.sh" own-program

top=$tmp/top
mkdir -p "$top" "$tmp/outside"
cp -r "$src/scripts" "$top/scripts"
for d in medium advanced piq tour docs data tools; do ln -s "$src/$d" "$top/$d"; done
ln -s "$build" "$top/build"
# beginner/ with every source but one: its row is marked, with the legend.
mkdir "$top/beginner"
for f in "$src"/beginner/*.cpp; do
  [[ $(basename "$f") == chance_draws.cpp ]] || ln -s "$f" "$top/beginner/"
done
snapshot() { (cd "$tmp" && find . -path ./top/build -prune -o -print | sort); }

list=$("$top/scripts/run" --list) || fail "--list: status $?"
grep -qE '^  -  3  chance_draws ' <<<"$list" || fail "the missing source is not marked: $list"
grep -qF '(- : pas encore écrit)' <<<"$list" || fail "a program is marked but the legend is missing"
grep -qE '^  -  1  first_window ' <<<"$list" && fail "a written program is marked"

# Names that cannot be a program's: refused with a reason, nothing made.
before=$(snapshot)
while IFS='|' read -r name reason; do
  err=$(cd "$tmp/outside" && "$top/scripts/new" "$name" 2>&1 >/dev/null); status=$?
  [[ $status -eq 2 ]] || fail "scripts/new '$name': status $status"
  grep -qF -- "$reason" <<<"$err" || fail "scripts/new '$name': '$err' does not say '$reason'"
  grep -qF "Rien n'a été créé." <<<"$err" || fail "scripts/new '$name': does not say nothing was made"
done <<'CASES'
|le nom est vide
../escape|contient '..'
..|contient '..'
sub/prog|contient un '/'
/tmp/prog|contient un '/'
-rf|commence par '-'
--help|commence par '-'
hello.c|sans son extension : scripts/new hello
mon dessin|pas d'espace, pas d'accent
dé|pas d'espace, pas d'accent
a.b|pas d'espace, pas d'accent
first_window|déjà le nom d'une démonstration (beginner/first_window.cpp)
sprite_walk|déjà le nom d'une démonstration (advanced/sprite_walk.cpp)
CASES
long=$(printf 'a%.0s' $(seq 65))
err=$("$top/scripts/new" "$long" 2>&1); [[ $? -eq 2 && $err == *"a 65 caractères ; 64 au plus"* ]] ||
  fail "a 65-letter name: $err"
err=$("$top/scripts/new" a b 2>&1); [[ $? -eq 2 && $err == *"donnez un nom, un seul"* ]] || fail "two names: $err"
[[ "$(snapshot)" == "$before" ]] || fail "a refused name made something: $(diff <(echo "$before") <(snapshot))"

# The template: made once, never overwritten, and the list shows it.
out=$(cd "$tmp/outside" && "$top/scripts/new" hello) || fail "scripts/new hello: status $?"
[[ -f "$top/mine/hello.c" ]] || fail "scripts/new hello made no mine/hello.c"
grep -qF 'scripts/run hello' <<<"$out" || fail "scripts/new does not say how to run it: $out"
echo '/* changed by its author */' >>"$top/mine/hello.c"
err=$("$top/scripts/new" hello 2>&1); [[ $? -eq 2 && $err == *"mine/hello.c existe déjà"* ]] ||
  fail "a second scripts/new hello: $err"
tail -1 "$top/mine/hello.c" | grep -qF 'changed by its author' || fail "mine/hello.c was overwritten"
list=$("$top/scripts/run" --list) || fail "--list: status $?"
grep -qE '^ +hello +mine/hello.c$' <<<"$list" || fail "--list does not show mine/hello.c: $list"
# The French first steps show the template as it is.
"$top/scripts/new" mon_dessin >/dev/null || fail "scripts/new mon_dessin: status $?"
shown=$(awk '/^```$/ { if (inside) exit; if (seen) inside = 1; next } /mine\/mon_dessin\.c/ { seen = 1 } inside' \
        "$src/docs/premiers_pas.md")
template=$(sed -n '/^#include <piq.h>/,$p' "$top/mine/mon_dessin.c")
[[ "$shown" == "$template" ]] ||
  fail "docs/premiers_pas.md shows another template: $(diff <(echo "$shown") <(echo "$template"))"
# Its lesson shape, in order: create, draw, show, wait, free.
order=$(grep -oE 'PIQ_(create_window|draw_[a-z_]+|actualise_window|wait_[a-z_]+|free_window)' \
        "$top/mine/hello.c" | sed -E 's/draw_[a-z_]+/draw/' | uniq | tr '\n' ' ')
[[ "$order" == "PIQ_create_window PIQ_draw PIQ_actualise_window PIQ_wait_keyboard PIQ_free_window " ]] ||
  fail "the template's steps: $order"

# It builds without a warning and runs as a demo: its window shows what it
# drew, a key ends it with status 0.
start_x_server
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
(cd "$tmp/outside" && exec "$top/scripts/run" hello) >"$tmp/out" 2>"$tmp/err" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^hello$') ||
  { kill "$pid" 2>/dev/null; cat "$tmp/err"; fail "scripts/run hello: no window"; }
window=${window%%$'\n'*}
xdotool mousemove --window "$window" 30 30
ended=0
for _ in $(seq 40); do
  xdotool key --window "$window" space 2>/dev/null || true
  sleep 0.25
  kill -0 "$pid" 2>/dev/null || { ended=1; break; }
done
(( ended )) || { kill "$pid"; fail "scripts/run hello: a key did not end it"; }
wait "$pid"; status=$?
[[ $status -eq 0 ]] || { cat "$tmp/err"; fail "scripts/run hello: status $status"; }
[[ ! -s "$tmp/err" ]] || fail "scripts/run hello wrote on standard error: $(cat "$tmp/err")"

# It runs from the run directory, where ./data is.
cat >"$top/mine/where.c" <<'C'
#include <piq.h>
#include <stdio.h>
int SDL_main(int argc, char** argv)
{
    (void)argc; (void)argv;
    printf("%s %d\n", PIQ_get_current_directory(), PIQ_path_is_a_directory("data/images"));
    return 0;
}
C
out=$("$top/scripts/run" where 2>"$tmp/err") || { cat "$tmp/err"; fail "scripts/run where: status $?"; }
[[ "$out" == "$(cd "$build/run" && pwd -P) 1" ]] || fail "scripts/run where ran in: $out"

# A mistake: the compiler's message with file and line, then the reason, status 1.
printf '#include <piq.h>\nint SDL_main(int argc, char** argv)\n{\n    PIQ_draw_txt(1, 2);\n    return 0;\n}\n' \
  >"$top/mine/broken.c"
err=$("$top/scripts/run" broken 2>&1 >/dev/null); status=$?
[[ $status -eq 1 ]] || fail "scripts/run broken: status $status"
grep -qE 'mine/broken\.c:4:5: (error|warning): implicit declaration of function .PIQ_draw_txt' <<<"$err" ||
  fail "scripts/run broken: the compiler's message is missing: $err"
grep -qF 'PIQ: mine/broken.c ne compile pas' <<<"$err" || fail "scripts/run broken: no reason: $err"
echo ok
