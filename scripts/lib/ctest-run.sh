# Runs a build's tests with ctest and adds what came of them to the
# caller's counts: passed, failed (numbers) and status (1 once anything
# failed). Sourced by scripts/test and scripts/test-windows:
#   source scripts/lib/ctest-run.sh
#
#   ctest_run NAME DIR LOG JOBS [VARIABLE=VALUE...] [-- CTEST-ARGUMENT...]
#       runs ctest in DIR, JOBS tests at once, each for at most 300 s, with
#       the variables set for the tests and the programs they start; its
#       output goes to LOG. Prints the failures, then
#       "== NAME: N passed, N failed".
#
# PIQ_RETRY_FAILED=1 (CI sets it where several legs share a small machine,
# whose load can make a program miss a deadline of a tenth of a second):
# the failed tests run once more, one at a time (LOG's name with -again),
# and that run counts for them; each that passes then is named. A fault
# fails both times.

ctest_run() {
  local name=$1 dir=$2 log=$3 jobs=$4; shift 4
  local -a vars=() args=()
  while (( $# )) && [[ $1 != -- ]]; do vars+=("$1"); shift; done
  (( $# )) && shift
  args=("$@")
  (cd "$dir" && env "${vars[@]}" ctest -j"$jobs" --timeout 300 --output-on-failure "${args[@]}") >"$log" 2>&1
  local rc=$?
  grep -E '^[0-9]+% tests passed|tests failed|\*\*\*|Failed|Timeout' "$log" | grep -v '^\s*$' | tail -40
  local total bad
  total=$(ctest_figure total "$log")
  bad=$(ctest_figure failed "$log")
  if [[ -z $total ]]; then
    echo "== $name: no test result (see $log)"
    status=1; failed=$((failed + 1))
    return 0
  fi
  if [[ ${PIQ_RETRY_FAILED:-0} == 1 ]] && (( bad > 0 )); then
    local again="${log%.log}-again.log" still
    (cd "$dir" && env "${vars[@]}" ctest -j1 --timeout 300 --output-on-failure --rerun-failed "${args[@]}") \
      >"$again" 2>&1
    rc=$?
    still=$(ctest_figure failed "$again")
    if [[ -n $still ]]; then
      echo "== $name: run again alone, after failing among the others:"
      grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' "$again" |
        sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+).*/   passed then: \1/'
      grep -E '\*\*\*|Failed|Timeout' "$again" | grep -v '^\s*$' | tail -20
      bad=$still
    else
      echo "== $name: the failed tests could not be run again (see $again)"
      rc=1
    fi
  fi
  echo "== $name: $((total - bad)) passed, $bad failed"
  passed=$((passed + total - bad)); failed=$((failed + bad))
  if (( rc != 0 || bad > 0 )); then status=1; fi
  return 0
}

# ctest_figure total|failed LOG: the number of tests ctest's summary in LOG
# counts, or of those that failed; nothing when there is no summary.
ctest_figure() {
  case $1 in
    total) sed -n -E 's/.* tests failed out of ([0-9]+).*/\1/p' "$2" | tail -1 ;;
    failed) sed -n -E 's/.* ([0-9]+) tests failed out of .*/\1/p' "$2" | tail -1 ;;
  esac
}
