#!/usr/bin/env bash
# Runs a program once with no allocation failing, to count its allocations,
# then once for every N from 1 to that count (at most MAX) with the Nth
# allocation failing, JOBS runs at a time, under fail_alloc.so.
#   run_alloc_failures.sh PROGRAM SHIM RUN_DIRECTORY MAX JOBS
# Prints the counts (runs, ended, crashed, hung) and one line per place a
# crash happened, "crash: SIGNAL in OBJECT FUNCTION (FILE:LINE), the
# allocation in OBJECT FUNCTION (FILE:LINE): RUNS" (or "exit: STATUS in ..."
# for a library that ends the process itself). A crash or a
# hang in PIQ's own code (the library or the program) fails the test;
# crashes inside another library's failure path are listed and left.
set -uo pipefail
program=$1 shim=$2 run_dir=$3 max=$4 jobs=$5
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$run_dir" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

PIQ_FAIL_ALLOCATION_REPORT="$work/clean" LD_PRELOAD="$shim" "$program" >/dev/null 2>"$work/clean.err"
status=$?
clean=$(cat "$work/clean" "$work/clean.err" 2>/dev/null)
count=$(sed -n 's/^allocations: //p' <<<"$clean" | tail -1)
if (( status != 0 )) || [[ -z "$count" ]]; then
  echo "the program fails with no allocation failing (status $status):"
  echo "$clean"
  exit 1
fi
runs=$(( count < max ? count : max ))
echo "allocations in a whole run: $count; runs: $runs (each failing one of allocations 1 to $runs)"

# One run: "N STATUS" then the crash line, if any, in $work/N.
one_run() {
  local n=$1
  PIQ_FAIL_ALLOCATION=$n PIQ_FAIL_ALLOCATION_REPORT="$work/$n.report" LD_PRELOAD="$shim" \
    timeout -s ABRT -k 5 20 "$program" >/dev/null 2>"$work/$n.err"
  local rc=$?
  { echo "$rc"; grep -s -m1 -E '^(crash|exit): ' "$work/$n.report"; } >"$work/$n"
}
export -f one_run
export shim program work
# (bash's own notices of killed runs are not wanted: the report files tell.)
seq 1 "$runs" | xargs -P "$jobs" -I{} bash -c 'one_run {} 2>/dev/null' 2>/dev/null

# "OBJECT+OFFSET" as "OBJECT's FUNCTION (FILE:LINE)".
declare -A resolved=()
function_at() {
  local place=$1
  if [[ -z "${resolved[$place]:-}" ]]; then
    local object=${place%+*} offset=${place##*+} function file
    { read -r function; read -r file; } < <(addr2line -f -C -e "$object" "$offset" 2>/dev/null)
    resolved[$place]="$(basename "$object") ${function:-?} (${file##*/})"
  fi
  printf '%s' "${resolved[$place]}"
}

ended=0 crashed=0 hung=0 ours=0
declare -A places=()ended=0 crashed=0 hung=0 ours=0
declare -A places=()
for n in $(seq 1 "$runs"); do
  rc=$(head -1 "$work/$n")
  crash=$(sed -n 2p "$work/$n")
  if (( rc == 124 || rc == 137 )); then
    # Stopped by SIGABRT after 20 s: the crash line says where it waited.
    hung=$((hung + 1))
    if [[ -n "$crash" ]]; then
      what=${crash#* in }; at=${what%% after the allocation in *}; failed=${what##* after the allocation in }
      places["hang in $(function_at "$at"), the allocation in $(function_at "$failed")"]+="$n "
      [[ "$at" == *libpiq* || "$at" == "$program"* ]] && ours=$((ours + 1))
    else
      places["hang"]+="$n "; ours=$((ours + 1))
    fi
  elif [[ -n "$crash" ]] || (( rc > 1 )); then
    crashed=$((crashed + 1))
    if [[ -z "$crash" ]]; then
      if (( rc == 127 )) && grep -qs '^loader: ' "$work/$n.report"; then
        # glibc's loader gives up on its own failed allocation: no code
        # of the program's can answer it.
        places["exit: 127 in the dynamic loader (out of memory while opening a library)"]+="$n "
        continue
      fi
      places["crash: status $rc"]+="$n "; ours=$((ours + 1))
      continue
    fi
    # "WHAT in OBJECT+OFFSET after the allocation in OBJECT+OFFSET"
    what=${crash%% in *}; rest=${crash#* in }
    at=${rest%% after the allocation in *}; failed=${rest##* after the allocation in }
    places["$what in $(function_at "$at"), the allocation in $(function_at "$failed")"]+="$n "
    # PIQ's own code, the library's or the program's, is where it ended.
    [[ "$at" == *libpiq* || "$at" == "$program"* ]] && ours=$((ours + 1))
  else
    ended=$((ended + 1))
    # Under the dummy video driver no display is needed: a failed
    # allocation must not be told as a missing one.
    if grep -q 'DISPLAY is not set' "$work/$n.err"; then
      ours=$((ours + 1)); echo "allocation $n failing told as: $(head -1 "$work/$n.err")"
    fi
  fi
done
echo "runs $runs, ended $ended, crashed $crashed, hung $hung, of which in PIQ's own code: $ours"
for place in "${!places[@]}"; do
  runs_at=(${places[$place]})
  echo "$place: ${#runs_at[@]} runs (allocations ${runs_at[*]:0:8}${runs_at[8]:+ ...})"
done | sort
(( ours == 0 ))
