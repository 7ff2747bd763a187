#!/usr/bin/env bash
# Start-up and frame times of the game against a bare SDL2 + OpenGL 3.3 window,
# measured in one run on the same driver:
#   - the headless start: exec to exit of 60 seconds of frames without a window
#     (3600 frames) against `fusebox --help`, the median of RUNS each;
#   - the first frame: ms from main() to the first frame on screen, the median
#     of RUNS starts of each program at the default 540x960 window;
#   - frame times: median, p99 and worst over FRAMES frames at 1080x1920, each
#     timed until the GPU finished it: the game on its menu, the game in play
#     on level 1 (a scripted run drawn offscreen at that size), and the bare
#     window. "worst" leaves out the first frame, which pays for the start;
#   - peak RSS: the most memory each of those first-frame starts held at once.
# Uses Xvfb when DISPLAY is set, else SDL's offscreen driver. Each game run
# gets a fresh, valid settings file (a new player's).
#   bash bench/startup_and_frames.sh [BUILD_DIR] [RUNS] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
frames=${3:-600}
[ -x "$build/fusebox" ] && [ -x "$build/fusebox_bare_window" ] || bash scripts/build.sh "$build"
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settings="$work/settings.json"
# A new player's settings file: valid and empty, written again before each run.
fresh() { echo '{}' >"$settings"; echo "$settings"; }
# Into play on level 1, then FRAMES frames of play.
cat >"$work/play.txt" <<SCRIPT
frames 2
tap MenuCamera/Canvas/Menu/Play
tap LevelsCamera/Canvas/Levels/Pages/Page0/Level1
frames 60
print GameManager BombGameManager.currentGameState
frames $frames
SCRIPT

# The "first frame N ms" field of a frame-stats line.
first_frame() { sed -n 's/.*first frame \([0-9.]*\) ms.*/\1/p'; }
# The "peak RSS N MB" field: the most memory the run held at once.
peak_rss() { sed -n 's/.*peak RSS \([0-9.]*\) MB.*/\1/p'; }
source bench/timing.sh

# The headless start: 60 seconds of frames (3600, from the menu) without a window, against
# the same program printing its help (loading nothing), alternating.
headless_runs=() help_runs=()
for _ in $(seq "$runs"); do
  headless_runs+=("$(exec_ms "$build/fusebox" --headless --frames 3600)")
  help_runs+=("$(exec_ms "$build/fusebox" --help)")
done
headless=$(printf '%s\n' "${headless_runs[@]}" | median)
help=$(printf '%s\n' "${help_runs[@]}" | median)
echo "headless start, exec to exit, median of $runs: 3600 frames $headless ms, --help $help ms, ratio $(awk -v g="$headless" -v b="$help" 'BEGIN {printf "%.2f", g / b}')"

game_starts=() bare_starts=() game_peaks=() bare_peaks=()
for _ in $(seq "$runs"); do
  line=$("$build/fusebox" --settings "$(fresh)" --frames 1 --frame-stats 2>&1)
  game_starts+=("$(first_frame <<<"$line")") game_peaks+=("$(peak_rss <<<"$line")")
  line=$("$build/fusebox_bare_window" --frames 1 2>&1)
  bare_starts+=("$(first_frame <<<"$line")") bare_peaks+=("$(peak_rss <<<"$line")")
done
game=$(printf '%s\n' "${game_starts[@]}" | median)
bare=$(printf '%s\n' "${bare_starts[@]}" | median)
echo "driver: ${SDL_VIDEODRIVER:-x11 ($DISPLAY)}"
echo "first frame, median of $runs starts at 540x960: game $game ms, bare window $bare ms, ratio $(awk -v g="$game" -v b="$bare" 'BEGIN {printf "%.2f", g / b}')"
game_peak=$(printf '%s\n' "${game_peaks[@]}" | median)
bare_peak=$(printf '%s\n' "${bare_peaks[@]}" | median)
echo "peak RSS, median of the same starts: game $game_peak MB, bare window $bare_peak MB, game - bare $(awk -v g="$game_peak" -v b="$bare_peak" 'BEGIN {printf "%.1f", g - b}') MB"
echo "frame times over $frames frames at 1080x1920:"
echo "  game, menu: $("$build/fusebox" --settings "$(fresh)" --window 1080x1920 --frames "$frames" --frame-stats 2>&1 | sed -n 's/^frame-stats: //p')"
play=$("$build/fusebox" --settings "$(fresh)" --script "$work/play.txt" --render --screen 1080x1920 --frame-stats 2>&1) || true
if ! grep -q '"Play"' <<<"$play"; then
  echo "the scripted run did not reach play:" >&2
  echo "$play" >&2
  exit 1
fi
echo "  game, play: $(sed -n 's/^frame-stats: //p' <<<"$play")"
echo "  bare: $("$build/fusebox_bare_window" --window 1080x1920 --frames "$frames" 2>&1 | sed -n 's/^frame-stats: //p')"
