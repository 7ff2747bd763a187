#!/usr/bin/env bash
# The random-input soak, longer than CI runs it: SEEDS seeds (default 100) of
# FRAMES frames each (default 70000, about 20 minutes of play), starting at
# seed FIRST (default 1), with the game's invariants checked after every frame.
# A failure names its seed and frame; the same seed repeats it exactly.
#
#   bash scripts/soak.sh                # seeds 1..100
#   bash scripts/soak.sh 20 70000 500   # seeds 500..519
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build >/dev/null
FUSEBOX_SOAK_SEEDS=${1:-100} FUSEBOX_SOAK_FRAMES=${2:-70000} FUSEBOX_SOAK_FIRST_SEED=${3:-1} \
  build/fusebox_tests --gtest_filter='SoakTest.RandomInputKeepsTheGameConsistent'
