#!/usr/bin/env bash
# The sanitizer run: the test binary (and the program it starts) built with
# clang's AddressSanitizer + UndefinedBehaviorSanitizer (-fno-sanitize-recover,
# so any report fails its test) into build-asan/, and every test run there.
# The same folder holds the fuzz targets (scripts/fuzz.sh runs them), so the
# libraries are compiled once for both.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-asan
bash scripts/install-deps.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUSEBOX_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  -DFUSEBOX_SANITIZE=ON -DFUSEBOX_FUZZ=ON -DFUSEBOX_BENCH=OFF >/dev/null
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
cmake --build "$dir" -j "$jobs" --target fusebox_tests fusebox \
  content_loader_fuzz settings_parser_fuzz script_parser_fuzz

source scripts/sanitizer-env.sh
(cd "$dir" && ctest --output-on-failure -j "$jobs")
