#!/usr/bin/env bash
# usage: own_program_mistakes_test.sh SOURCE_DIR BUILD_DIR
# What scripts/run does with a learner's own program, case by case: the
# ways of naming it (NAME, NAME.c, mine/NAME.c, a path from elsewhere, a
# .cpp built as C++), and the beginner's mistakes that must stop the build
# with one French sentence saying what to do (arguments swapped, a function
# declared but never written, main in place of SDL_main...), while sqrt
# links without -lm. Also what it says of a .c outside mine/ and of a file
# of mine/ that is not a program. In a copy of the clone's top whose build/
# is BUILD_DIR (already built), so that the clone's own mine/ is never
# touched. No display is needed: the programs of these cases open no window.
set -uo pipefail
src=$1 build=$2
# shellcheck source=../common/shell_test.sh
source "$(dirname "$0")/../common/shell_test.sh" own-mistakes

top=$tmp/top
mkdir -p "$top/mine" "$tmp/elsewhere"
cp -r "$src/scripts" "$top/scripts"
for d in beginner medium advanced piq tour docs data tools; do ln -s "$src/$d" "$top/$d"; done
ln -s "$build" "$top/build"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The programs of the cases, one file each: mine/NAME.c (or .cpp).
write() { cat >"$top/mine/$1"; }
write racine.c <<'C'
#include <piq.h>
#include <math.h>
#include <stdio.h>
int SDL_main(int argc, char** argv)
{
    (void)argv;
    printf("racine %.3f\n", sqrt((double)argc + 1.0)); /* needs -lm */
    return 0;
}
C
write plus.cpp <<'C'
#include <piq.h>
#include <cstdio>
#include <string>
int SDL_main(int argc, char** argv)
{
    (void)argc; (void)argv;
    std::string text = "C++";
    std::printf("%s %d\n", text.c_str(), PIQ_is_full_screen());
    return 0;
}
C
write desordre.c <<'C'
#include <piq.h>
int SDL_main(int argc, char** argv)
{
    (void)argc; (void)argv;
    PIQ_create_window("t", "t", 200, 100);
    PIQ_draw_text("Bonjour", 10, 10, PIQ_COLOR_WHITE);
    PIQ_free_window();
    return 0;
}
C
write principal.c <<'C'
#include <piq.h>
int main(void)
{
    PIQ_create_window("t", "t", 200, 100);
    PIQ_free_window();
    return 0;
}
C
write oubli.c <<'C'
#include <piq.h>
void dessiner(void);
int SDL_main(int argc, char** argv)
{
    (void)argc; (void)argv;
    dessiner();
    return 0;
}
C
write majuscule.c <<'C'
#include <piq.h>
int SDL_Main(int argc, char** argv)
{
    (void)argc; (void)argv;
    return 0;
}
C
write inconnue.c <<'C'
#include <piq.h>
int SDL_main(int argc, char** argv)
{
    (void)argc; (void)argv;
    PIQ_draw_txt(1, 2, "a", PIQ_COLOR_WHITE);
    return 0;
}
C
write sansretour.c <<'C'
#include <piq.h>
static int double_of(int n) { if (n > 0) return 2 * n; }
int SDL_main(int argc, char** argv)
{
    (void)argv;
    return double_of(argc) - 2;
}
C
write format.c <<'C'
#include <piq.h>
#include <stdio.h>
int SDL_main(int argc, char** argv)
{
    (void)argv;
    printf("%s\n", argc);
    return 0;
}
C
write adresse.c <<'C'
#include <piq.h>
static int* local(void) { int n = 3; return &n; }
int SDL_main(int argc, char** argv)
{
    (void)argc; (void)argv;
    return *local();
}
C
write etoile.c <<'C'
#include <piq.h>
int SDL_main(int argc, char** argv)
{
    (void)argc; (void)argv;
    PIQ_Image* image = PIQ_load_image("data/images/creature.png");
    PIQ_free_image(image);
    return 0;
}
C
echo 'not a program' >"$top/mine/notes.txt"
cp "$top/mine/racine.c" "$tmp/elsewhere/dehors.c"

# Each case: the directory it is typed in (top or elsewhere), what is typed,
# the status, a text that standard output holds (or -), a text that
# standard error holds (or -), and - or "last" when that text must be the
# last line of standard error.
while IFS='|' read -r where given status out err last; do
  [[ -z $where || $where == \#* ]] && continue
  dir=$top; [[ $where == elsewhere ]] && dir=$tmp/elsewhere
  (cd "$dir" && "$top/scripts/run" "$given") >"$tmp/out" 2>"$tmp/err"; got=$?
  what="scripts/run $given (from $where)"
  [[ $got -eq $status ]] || fail "$what: status $got, expected $status: $(cat "$tmp/err")"
  [[ $out == - ]] || grep -qF -- "$out" "$tmp/out" || fail "$what: standard output '$(cat "$tmp/out")' lacks '$out'"
  if [[ $err != - ]]; then
    grep -qF -- "$err" "$tmp/err" || fail "$what: standard error lacks '$err': $(cat "$tmp/err")"
    if [[ $last == last ]]; then
      [[ "$(tail -1 "$tmp/err")" == *"$err"* ]] || fail "$what: '$err' is not the last line: $(tail -2 "$tmp/err")"
    fi
  fi
done <<'CASES'
# The ways of naming an own program.
top|racine|0|racine 1.414|-|-
top|racine.c|0|racine 1.414|-|-
top|mine/racine.c|0|racine 1.414|-|-
top|./mine/racine.c|0|racine 1.414|-|-
top|mine/racine|0|racine 1.414|-|-
elsewhere|../top/mine/racine.c|0|racine 1.414|-|-
# A .cpp is built as C++, and said so when its name is given without it.
top|plus|0|C++ 0|PIQ: mine/plus.cpp est construit en C++|-
top|mine/plus.cpp|0|C++ 0|-|-
# Mistakes that would crash or mislead: stopped, with what to do.
top|desordre|1|-|L'ordre attendu : void PIQ_draw_text(int x, int y, const char* text, PIQ_Color color);|last
top|desordre|1|-|PIQ: mine/desordre.c ne compile pas|-
top|principal|1|-|PIQ: mine/principal.c définit main, mais un programme PIQ définit SDL_main à la place|-
top|principal|1|-|Remplacez « int main(...) » par « int SDL_main(int argc, char** argv) »|last
top|oubli|1|-|l'éditeur de liens ne trouve nulle part dessiner|last
top|oubli|1|-|le premier appel est à la ligne 6 de mine/oubli.c ; l'éditeur de liens ne donne pas de colonne|-
top|majuscule|1|-|PIQ: mine/majuscule.c se compile, mais il n'a pas de fonction SDL_main|last
top|inconnue|1|-|PIQ: une fonction est appelée sans être connue|last
top|sansretour|1|-|se terminer sans « return »|last
top|format|1|-|PIQ: un format de printf ne correspond pas à sa valeur|last
top|adresse|1|-|PIQ: mine/adresse.c ne compile pas|last
top|etoile|1|-|PIQ: PIQ_Image est déjà un pointeur : déclarez la variable « PIQ_Image nom = ... ; », sans « * »|last
# Files that are not programs of mine/.
elsewhere|dehors.c|2|-|copiez ce fichier dans mine/|-
top|mine/notes.txt|2|-|seuls les fichiers .c (et .cpp, en C++) sont des programmes|-
top|racin|2|-|Vouliez-vous dire : racine ?|last
CASES
echo ok
