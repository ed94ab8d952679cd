#!/usr/bin/env bash
# usage: aide_memoire_test.sh SOURCE_DIR
# docs/aide_memoire.md names every function of piq.h, and its constants part
# and colour swatches are what tools/gen_aide_memoire.py makes of the headers
# today.
set -uo pipefail
cd "$1" || exit 1
failed=0
python3 tools/gen_aide_memoire.py --check || failed=1
for name in $(grep -oE '^[A-Za-z].*\b(PIQ_[a-z_0-9]+)\(' piq/include/piq.h | grep -v '^typedef' |
              grep -oE 'PIQ_[a-z_0-9]+\($' | tr -d '(' | sort -u); do
  grep -qF "\`$name(" docs/aide_memoire.md || { echo "FAIL: $name is missing from docs/aide_memoire.md"; failed=1; }
done
(( failed )) || echo ok
exit $failed
