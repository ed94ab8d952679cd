# Sourced by the shell tests:  source tests/common/shell_test.sh NAME
# Gives $tmp, a temporary directory removed at the end with whatever X
# server the test started, fail MESSAGE (status 1), and start_x_server,
# which starts an X server of the test's own (Xvfb) and points DISPLAY at it.
tmp=$(mktemp -d "/tmp/piq-$1-test.XXXXXX")
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

start_x_server() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
  [[ -s "$tmp/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$tmp/display")"
}
