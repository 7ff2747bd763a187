#!/usr/bin/env bash
# Start-up and frame times of the game against a bare SDL2 + OpenGL 3.3 window,
# measured in one run on the same driver:
#   - the first frame: ms from main() to the first frame on screen, the median
#     of RUNS starts of each program at the default 540x960 window;
#   - frame times: median, p99 and worst over FRAMES frames at 1080x1920 (the
#     game on its menu, stepping and drawing as fast as it can).
# Uses Xvfb when DISPLAY is set, else SDL's offscreen driver.
#   bash bench/startup_and_frames.sh [BUILD_DIR] [RUNS] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
frames=${3:-600}
[ -x "$build/fusebox" ] && [ -x "$build/fusebox_bare_window" ] || bash scripts/build.sh "$build"
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
settings=$(mktemp)
trap 'rm -f "$settings"' EXIT

# The "first frame N ms" field of a frame-stats line.
first_frame() { sed -n 's/.*first frame \([0-9.]*\) ms.*/\1/p'; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

game_starts=() bare_starts=()
for _ in $(seq "$runs"); do
  game_starts+=("$("$build/fusebox" --settings "$settings" --frames 1 --frame-stats 2>&1 | first_frame)")
  bare_starts+=("$("$build/fusebox_bare_window" --frames 1 2>&1 | first_frame)")
done
game=$(printf '%s\n' "${game_starts[@]}" | median)
bare=$(printf '%s\n' "${bare_starts[@]}" | median)
echo "driver: ${SDL_VIDEODRIVER:-x11 ($DISPLAY)}"
echo "first frame, median of $runs starts at 540x960: game $game ms, bare window $bare ms, ratio $(awk -v g="$game" -v b="$bare" 'BEGIN {printf "%.2f", g / b}')"
echo "frame times over $frames frames at 1080x1920:"
echo "  game: $("$build/fusebox" --settings "$settings" --window 1080x1920 --frames "$frames" --frame-stats 2>&1 | sed -n 's/^frame-stats: //p')"
echo "  bare: $("$build/fusebox_bare_window" --window 1080x1920 --frames "$frames" 2>&1 | sed -n 's/^frame-stats: //p')"
