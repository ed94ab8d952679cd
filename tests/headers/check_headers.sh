#!/usr/bin/env bash
# usage: check_headers.sh COMPILER SOURCE_DIR -I... 
# Lists the headers each library source includes (directly or not) with the
# compiler's -M, and fails when a source outside the allowed modules sees
# SDL_mixer.h or SDL_ttf.h, or when a source or header of the pure layer
# (pure/: rasterizers, resampling, format checks, damage record) sees any SDL
# header at all. Prints every source it checked and what it saw.
set -uo pipefail
compiler=$1; src=$2; shift 2
status=0; checked=0
while IFS= read -r file; do
  name=${file#"$src"/}
  base=$(basename "$name" .cpp)
  # The platform files of the browser and Windows builds need their own
  # compilers' headers; the desktop's compiler checks the rest.
  case $name in platform/web*|platform/windows*) continue ;; esac
  deps=$("$compiler" -std=c++20 -M "$@" "$file" 2>&1) || { echo "$name: cannot be preprocessed"; echo "$deps" | head -5; status=1; continue; }
  checked=$((checked + 1))
  mixer=no; ttf=no; sdl=no
  grep -q 'SDL/' <<<"$deps" && sdl=yes
  grep -q 'SDL_mixer\.h' <<<"$deps" && mixer=yes
  grep -q 'SDL_ttf\.h' <<<"$deps" && ttf=yes
  case $base in audio*|animation*) mixer_ok=yes ;; *) mixer_ok=no ;; esac
  case $base in text*|font|input_box) ttf_ok=yes ;; *) ttf_ok=no ;; esac
  echo "$name: SDL_mixer.h $mixer, SDL_ttf.h $ttf, SDL $sdl"
  if [[ $name == pure/* && $sdl == yes ]]; then echo "  FAULT: $name is in the pure layer and sees SDL"; status=1; fi
  if [[ $mixer == yes && $mixer_ok == no ]]; then echo "  FAULT: $name sees SDL_mixer.h"; status=1; fi
  if [[ $ttf == yes && $ttf_ok == no ]]; then echo "  FAULT: $name sees SDL_ttf.h"; status=1; fi
done < <(find "$src" -name '*.cpp' | sort; find "$src/pure" -name '*.hpp' | sort)
if (( checked == 0 )); then echo "no library source found under $src"; exit 1; fi
exit $status
