#!/usr/bin/env bash
# usage: aide_memoire_test.sh SOURCE_DIR [BUILD_DIR]
# docs/aide_memoire.md names every function and handle type of piq.h, its
# constants part and colour swatches are what tools/gen_aide_memoire.py
# makes of the headers today, and the data files it names are in the build's
# run directory.
set -uo pipefail
cd "$1" || exit 1
failed=0
python3 tools/gen_aide_memoire.py --check || failed=1
for name in $(grep -oE '^[A-Za-z].*\b(PIQ_[a-z_0-9]+)\(' piq/include/piq.h | grep -v '^typedef' |
              grep -oE 'PIQ_[a-z_0-9]+\($' | tr -d '(' | sort -u); do
  grep -qF "\`$name(" docs/aide_memoire.md || { echo "FAIL: $name is missing from docs/aide_memoire.md"; failed=1; }
done
# A handle's type is what a learner declares a variable with.
for type in $(sed -n -E 's/^typedef struct PIQ_[A-Za-z_]+_t\* (PIQ_[A-Za-z_]+);$/\1/p' piq/include/piq.h); do
  grep -qF "| \`$type\` |" docs/aide_memoire.md || { echo "FAIL: the handle type $type is missing from docs/aide_memoire.md"; failed=1; }
done
# The data files it names are those that the build puts in the run directory.
if [[ -n ${2:-} ]]; then
  for file in $(grep -oE '`data/[A-Za-z0-9_./-]+`' docs/aide_memoire.md | tr -d '`' | sort -u); do
    [[ -f $2/run/$file ]] || { echo "FAIL: docs/aide_memoire.md names $file, which the build does not make"; failed=1; }
  done
fi
(( failed )) || echo ok
exit $failed
