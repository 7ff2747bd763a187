#!/usr/bin/env bash
# The random-input soak, longer than CI runs it: SEEDS seeds (default 100) of
# FRAMES frames each (default 70000, about 20 minutes of play), starting at
# seed FIRST (default 1), in every game: the plain controller's, the two-mode
# game as it ships and the wire-order game (both with the buttons between the
# games and random scene switches), with the invariants checked after every
# frame.
# JOBS (default 1) processes share the seeds, each a contiguous range.
# A failure names its seed and frame; the same seed repeats it exactly.
#
#   bash scripts/soak.sh                    # seeds 1..100
#   bash scripts/soak.sh 20 70000 500       # seeds 500..519
#   bash scripts/soak.sh 1000 70000 1 4     # seeds 1..1000 on four cores
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build >/dev/null
seeds=${1:-100} frames=${2:-70000} first=${3:-1} jobs=${4:-1}
filter='SoakTest.RandomInputKeeps*'
per=$(((seeds + jobs - 1) / jobs))
pids=()
for ((j = 0; j < jobs; j++)); do
  start=$((first + j * per))
  count=$((seeds - j * per < per ? seeds - j * per : per))
  ((count > 0)) || break
  FUSEBOX_SOAK_SEEDS=$count FUSEBOX_SOAK_FRAMES=$frames FUSEBOX_SOAK_FIRST_SEED=$start \
    build/fusebox_tests --gtest_filter="$filter" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
