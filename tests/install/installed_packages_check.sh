#!/usr/bin/env bash
# usage: installed_packages_check.sh   (in a system where PIQ's Debian
# packages are installed, with gcc, pkg-config, Xvfb and xdotool, as a
# plain user, outside any clone)
# A program of one's own built with pkg-config against the installed
# packages runs and finds the data the way the README says (a link named
# data to "$(pkg-config --variable=datadir piq)/data" in the folder it
# starts in), links sqrt without a -lm of its own, and the installed demos
# and the tour run. Prints a line "check NAME: passed|failed ..." per check.
set -uo pipefail
tmp=$(mktemp -d /tmp/piq-installed.XXXXXX)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")" SDL_AUDIODRIVER=dummy
check() { if [[ $2 -eq 0 ]]; then echo "check $1: passed"; else echo "check $1: failed ($3)"; fi; }

datadir=$(pkg-config --variable=datadir piq); status=$?
[[ $status -eq 0 && $datadir == /usr/share/piq && -f $datadir/data/images/creature.png && -r $datadir/gpl.txt ]]
check datadir $? "'$datadir' (status $status)"

mkdir -p "$tmp/mine"
cd "$tmp/mine" || exit 1
cat >dehors.c <<'C'
#include <piq.h>
#include <math.h>
#include <stdio.h>

int SDL_main(int argc, char** argv)
{
    (void)argv;
    PIQ_create_window("dehors", "dehors", 320, 240);
    PIQ_Image image = PIQ_load_image("data/images/creature.png");
    printf("image: %s\n", image ? "ok" : PIQ_get_last_error());
    printf("racine: %.1f\n", sqrt(15.0 + argc));
    if (image) PIQ_draw_image(image, 10, 10);
    PIQ_actualise_window();
    PIQ_wait_seconds(1);
    if (image) PIQ_free_image(image);
    PIQ_free_window();
    return 0;
}
C
# shellcheck disable=SC2046
cc -Wall -Wextra -o dehors dehors.c $(pkg-config --cflags --libs piq) 2>"$tmp/cc.err"
check build_with_pkg_config $? "$(cat "$tmp/cc.err")"
ln -s "$datadir/data" data
./dehors >"$tmp/out" 2>"$tmp/err"; status=$?
[[ $status -eq 0 ]] && grep -qx 'image: ok' "$tmp/out" && grep -qx 'racine: 4.0' "$tmp/out"
check runs_and_finds_the_data $? "status $status: $(cat "$tmp/out" "$tmp/err")"
# Without the link, the reason names the path and the folder.
rm data
./dehors >"$tmp/out" 2>"$tmp/err"
grep -q "image: .*data/images/creature.png" "$tmp/out"
check says_why_without_data $? "$(cat "$tmp/out")"

# window_then TITLE KEY COMMAND...: the command shows a window titled TITLE
# and ends with status 0 once KEY (or, with -, nothing) is pressed in it.
window_then() {
  local title=$1 key=$2; shift 2
  "$@" >"$tmp/out" 2>"$tmp/err" &
  local pid=$! window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null) ||
    { kill "$pid" 2>/dev/null; wait "$pid"; echo "no window '$title': $(tail -3 "$tmp/err")"; return 1; }
  window=${window%%$'\n'*}
  for _ in $(seq 80); do
    kill -0 "$pid" 2>/dev/null || break
    [[ $key != - ]] && xdotool key --window "$window" "$key" 2>/dev/null
    sleep 0.25
  done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; echo "'$title' did not end"; return 1; }
  wait "$pid" || { echo "status $?: $(tail -3 "$tmp/err")"; return 1; }
}
cd "$tmp" || exit 1
detail=$(window_then "beginner - 1 - hello world" - piq-demo first_window); check demo_first_window $? "$detail"
# Demos that read the data: an XML file (console), a picture.
piq-demo settings_dump >"$tmp/out" 2>"$tmp/err"; status=$?
[[ $status -eq 0 && -s "$tmp/out" && ! -s "$tmp/err" ]]
check demo_settings_dump $? "status $status: $(head -3 "$tmp/out" "$tmp/err")"
detail=$(window_then "advanced - 6 - image" - piq-demo picture_fit); check demo_picture_fit $? "$detail"
piq-demo no_such_demo >/dev/null 2>"$tmp/err"; status=$?
[[ $status -eq 2 ]] && grep -q first_window "$tmp/err"
check demo_unknown_name $? "status $status: $(cat "$tmp/err")"
detail=$(window_then "PIQ - visite" Escape piq-tour); check tour $? "$detail"
exit 0
