#!/usr/bin/env bash
# Runs two programs and fails, showing the lines that differ, unless they
# print the same thing (and both succeed).
# usage: same_output.sh DESKTOP OWN
set -uo pipefail
desktop=$("$1") || { echo "$1 failed"; exit 1; }
own=$("$2") || { echo "$2 failed"; exit 1; }
if [[ -z "$desktop" ]]; then echo "$1 printed nothing"; exit 1; fi
if [[ "$desktop" != "$own" ]]; then
  diff <(printf '%s\n' "$desktop") <(printf '%s\n' "$own") | head -40
  exit 1
fi
echo "$(printf '%s\n' "$desktop" | wc -l) lines alike"
