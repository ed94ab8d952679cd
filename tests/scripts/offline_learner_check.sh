#!/usr/bin/env bash
# usage: offline_learner_check.sh   (from the top of a clone, as a user
# without sudo, with no network; the learner's packages installed, and
# Xvfb and xdotool for the checks)
# A student's first steps on a lab machine: scripts/setup says nothing,
# scripts/run first_window builds everything and shows its window,
# scripts/new x && scripts/run x makes, builds and runs their own program,
# and nothing speaks of packages to install or of the network. Prints a
# line "check NAME: passed|failed ..." per check.
set -uo pipefail
top=$PWD
tmp=$(mktemp -d /tmp/piq-offline.XXXXXX)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")" SDL_AUDIODRIVER=dummy

check() {  # check NAME CONDITION-STATUS DETAIL
  if [[ $2 -eq 0 ]]; then echo "check $1: passed"; else echo "check $1: failed ($3)"; fi
}
# Nothing a learner reads may send them to packages or to the network.
quiet_about_packages() {
  ! grep -q -i -E 'paquet|package|apt-get|sudo|download|télécharg' "$1"
}

scripts/setup >"$tmp/setup.out" 2>&1; status=$?
[[ $status -eq 0 && ! -s "$tmp/setup.out" ]]
check setup_is_silent $? "status $status: $(head -3 "$tmp/setup.out")"

# run_window TITLE KEY COMMAND...: the command must show a window titled
# TITLE; KEY (or nothing: -) is then pressed in it until the command ends,
# with status 0, within a minute and a half (the first one builds).
run_window() {
  local title=$1 key=$2; shift 2
  "$@" >"$tmp/out" 2>"$tmp/err" &
  local pid=$! window
  window=$(timeout 90 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null) ||
    { kill "$pid" 2>/dev/null; wait "$pid"; echo "no window '$title': $(tail -5 "$tmp/err")"; return 1; }
  window=${window%%$'\n'*}
  for _ in $(seq 120); do
    kill -0 "$pid" 2>/dev/null || break
    [[ $key != - ]] && xdotool key --window "$window" "$key" 2>/dev/null
    sleep 0.25
  done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; echo "'$title' did not end"; return 1; }
  wait "$pid" || { echo "status $?: $(tail -5 "$tmp/err")"; return 1; }
}

detail=$(run_window "beginner - 1 - hello world" - scripts/run first_window); status=$?
check run_first_window $status "$detail"
quiet_about_packages "$tmp/err"; check first_window_quiet_about_packages $? "$(cat "$tmp/err")"
[[ -x build/bin/first_window && ! -e build/tests ]]
check built_without_tests $? "$(ls build)"

scripts/new x >"$tmp/new.out" 2>&1; status=$?
[[ $status -eq 0 && -f mine/x.c ]]; check new_x $? "status $status: $(cat "$tmp/new.out")"
detail=$(run_window x space scripts/run x); status=$?
check run_own_program $status "$detail"
quiet_about_packages "$tmp/err"; check own_program_quiet_about_packages $? "$(cat "$tmp/err")"

# The tour opens too (its list includes mine/x).
scripts/run >"$tmp/out" 2>"$tmp/err" &
pid=$!
timeout 30 xdotool search --sync --onlyvisible --name '^PIQ - visite$' >/dev/null 2>&1; status=$?
check tour_opens $status "$(tail -3 "$tmp/err")"
window=$(xdotool search --onlyvisible --name '^PIQ - visite$' 2>/dev/null | head -1)
[[ -n $window ]] && xdotool key --window "$window" Escape
for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
