#!/usr/bin/env bash
# Checks the formatting, builds everything (tests and benchmarks included) with
# g++, runs every test, checks that clang 14 builds the project without warnings
# too, then runs the test suite again under ASan + UBSan and each fuzz target
# for 20 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/format.sh --check
bash scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")
bash scripts/build.sh build-clang -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 -DFUSEBOX_TESTS=OFF -DFUSEBOX_BENCH=OFF
bash scripts/sanitize.sh
FUZZ_BUILD_DIR=build-asan bash scripts/fuzz.sh 20
