#!/usr/bin/env bash
# One long scripted run of a game: a script of random taps, swipes, mouse drags,
# waits and now and then the back key (about FRAMES frames) is
# written from SEED and played by BINARY with the other arguments given. The
# run must end with status 0 and no error line on the error stream.
#
#   bash scripts/long-run.sh build-asan/fusebox 7 30000 --scene WireOrder
#   LONG_RUN_KEEP=1 bash scripts/long-run.sh ...   # keeps the script and its trace
set -euo pipefail
binary=$1 seed=$2 frames=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
[ -n "${LONG_RUN_KEEP:-}" ] && trap - EXIT && echo "long-run.sh: files in $dir"
RANDOM=$seed
width=1080 height=1920
# Sets p to a random screen point; no subshell, which would reseed RANDOM and
# make the script differ from run to run.
point() { p="$((RANDOM % width)) $((RANDOM % height))"; }
{
  echo "# random play, seed $seed"
  echo "frames 2"
  total=0
  while ((total < frames)); do
    roll=$((RANDOM % 100))
    if ((roll < 55)); then
      point
      echo "touch began $p"; echo "frames 1"; echo "touch ended $p"; echo "frames 1"
      total=$((total + 2))
    elif ((roll < 70)); then
      point; echo "touch began $p"; echo "frames 3"
      point; echo "touch moved $p"; echo "frames 3"
      point; echo "touch ended $p"; echo "frames 1"
      total=$((total + 7))
    elif ((roll < 78)); then
      point; echo "mouse down $p"; echo "frames 2"
      point; echo "mouse move $p"; echo "frames 2"
      point; echo "mouse up $p"; echo "frames 1"
      total=$((total + 5))
    elif ((roll < 80)); then
      echo "key escape"; echo "frames 30"
      total=$((total + 30))
    else
      n=$((1 + RANDOM % 240))
      echo "frames $n"
      total=$((total + n))
    fi
  done
} >"$dir/run.txt"
status=0
"$binary" --script "$dir/run.txt" --seed "$seed" --trace "$@" >"$dir/out.txt" 2>"$dir/err.txt" || status=$?
grep -h "^closed:" "$dir/out.txt" "$dir/err.txt" || true
if ((status != 0)) || grep -q "error:" "$dir/err.txt"; then
  tail -n 20 "$dir/err.txt" >&2
  echo "long-run.sh: seed $seed ($*) ended with status $status or an error line" >&2
  exit 1
fi
echo "long-run.sh: seed $seed, $frames frames ($*): clean, $(wc -l <"$dir/out.txt") trace lines, last at $(tail -n 1 "$dir/out.txt" | cut -c1-40)"
