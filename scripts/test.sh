#!/usr/bin/env bash
# Checks the formatting, builds everything (tests and benchmarks included) with
# g++, builds the browser version (scripts/web.sh), runs every test (with the
# node build's scripted runs compared to the native program's), plays the
# browser version in headless Chromium (scripts/web-test.sh), runs each bench
# once (a bench that cannot reach its state fails), then runs the
# test suite again under ASan + UBSan, built with clang 14 and -Werror, with
# one long scripted run of each game, and each fuzz target for 20 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/format.sh --check
bash scripts/build.sh build
bash scripts/web.sh build-web
(cd build && FUSEBOX_NODE_PROGRAM="$PWD/../build-web/.cmake/fusebox-node.js" \
  FUSEBOX_REQUIRE_GL=1 ctest --output-on-failure -j "$(nproc)")
# Every bench once, one short repetition: a bench that cannot reach the state
# it measures fails the run (the figures of so short a run mean nothing).
build/fusebox_bench --benchmark_min_time=0.001
bash scripts/web-test.sh build-web
bash scripts/sanitize.sh
FUZZ_BUILD_DIR=build-asan bash scripts/fuzz.sh 20
