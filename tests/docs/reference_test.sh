#!/usr/bin/env bash
# usage: reference_test.sh SOURCE_DIR
# docs/reference.md is what tools/gen_reference.py makes of piq.h today; the
# generator notices a page older than its header and a function that no
# comment describes.
set -uo pipefail
src=$1
tmp=$(mktemp -d /tmp/piq-reference-test.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
gen=$src/tools/gen_reference.py

python3 "$gen" --check "$src/piq/include/piq.h" "$src/docs/reference.md" ||
  fail "docs/reference.md is stale: run tools/gen_reference.py and commit docs/reference.md"
# Every function of the header is on the page.
for name in $(grep -oE '^[A-Za-z].*\b(PIQ_[a-z_0-9]+)\(' "$src/piq/include/piq.h" | grep -v '^typedef' |
              grep -oE 'PIQ_[a-z_0-9]+\($' | tr -d '('); do
  grep -qF " $name(" "$src/docs/reference.md" || fail "$name is missing from docs/reference.md"
done

cat >"$tmp/h.h" <<'H'
/* ------------------------------------------------------------------------
 * Shapes (into the back buffer)
 * --------------------------------------------------------------------- */

/* Draws a square. Its side is given. */
void PIQ_draw_square(int x, int y,
                     int side);
void PIQ_draw_filled_square(int x, int y, int side); /* filled */
H
python3 "$gen" "$tmp/h.h" "$tmp/page.md" || fail "the generator refused a documented header"
grep -qF '## Shapes' "$tmp/page.md" || fail "no family heading: $(cat "$tmp/page.md")"
grep -qF -- '- `void PIQ_draw_square(int x, int y, int side)`' "$tmp/page.md" ||
  fail "a declaration on two lines is not one signature: $(cat "$tmp/page.md")"
grep -qF -- '`void PIQ_draw_filled_square(int x, int y, int side)` (filled)' "$tmp/page.md" ||
  fail "the comment at the end of a declaration is lost: $(cat "$tmp/page.md")"
grep -qxF '  Draws a square. Its side is given.' "$tmp/page.md" ||
  fail "the description: $(cat "$tmp/page.md")"
python3 "$gen" --check "$tmp/h.h" "$tmp/page.md" || fail "--check: a page just made is stale"
printf '\n/* Draws a dot. */\nvoid PIQ_draw_dot(int x, int y);\n' >>"$tmp/h.h"
python3 "$gen" --check "$tmp/h.h" "$tmp/page.md" 2>"$tmp/err" && fail "--check: a new function went unnoticed"
grep -qF 'run tools/gen_reference.py' "$tmp/err" || fail "--check does not say what to do: $(cat "$tmp/err")"
printf '\nvoid PIQ_mystery(void);\n' >>"$tmp/h.h"
python3 "$gen" "$tmp/h.h" "$tmp/page2.md" 2>"$tmp/err" && fail "a function with no comment was accepted"
grep -qF 'PIQ_mystery' "$tmp/err" || fail "the undocumented function is not named: $(cat "$tmp/err")"
echo ok
