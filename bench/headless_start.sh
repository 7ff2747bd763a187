#!/usr/bin/env bash
# Start-up without a window, exec to exit, against a baseline program in the
# same run: a 60-second headless run (3600 frames, from the menu) and
# `--help`, each the median of RUNS alternating runs, with the shared
# libraries each loads and its peak resident memory.
#   bash bench/headless_start.sh [PROGRAM] [BASELINE_PROGRAM] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/fusebox}
baseline=${2:-}
runs=${3:-31}
# A program plays the content of its own tree (BUILD/../assets), so that a
# baseline built from another commit reads the content it was written for.
assets_of() {
  local tree
  tree=$(dirname "$(dirname "$(realpath "$1")")")
  if [ -d "$tree/assets" ]; then echo "$tree/assets"; else echo "$PWD/assets"; fi
}

source bench/timing.sh
peak_mb() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{printf "%.1f", $1 / 1024}'
}

programs=("$program")
[ -n "$baseline" ] && programs+=("$baseline")
declare -A run help
for _ in $(seq "$runs"); do
  for p in "${programs[@]}"; do
    run[$p]+="$(exec_ms "$p" --assets "$(assets_of "$p")" --headless --frames 3600) "
    help[$p]+="$(exec_ms "$p" --help) "
  done
done
declare -A frames
for p in "${programs[@]}"; do
  r=$(tr ' ' '\n' <<<"${run[$p]}" | grep . | median)
  h=$(tr ' ' '\n' <<<"${help[$p]}" | grep . | median)
  frames[$p]=$r
  libs=$(ldd "$p" | wc -l)
  mem=$(peak_mb "$p" --assets "$(assets_of "$p")" --headless --frames 3600)
  echo "$p: 3600 frames $r ms, --help $h ms, $libs shared libraries, peak RSS $mem MB"
done
if [ -n "$baseline" ]; then
  awk -v a="${frames[$program]}" -v b="${frames[$baseline]}" \
    'BEGIN {printf "3600 frames, program / baseline: %.2f\n", a / b}'
fi
