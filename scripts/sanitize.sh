#!/usr/bin/env bash
# The sanitizer run: the test binary (and the program it starts) built with
# clang's AddressSanitizer + UndefinedBehaviorSanitizer (-fno-sanitize-recover,
# so any report fails its test) into build-asan/, and every test run there.
# The same folder holds the fuzz targets (scripts/fuzz.sh runs them), so the
# libraries are compiled once for both. Then each game plays one long scripted
# run of random input there (scripts/long-run.sh): the plain game, the
# two-mode game and the wire-order game.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-asan
bash scripts/install-deps.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUSEBOX_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  -DFUSEBOX_SANITIZE=ON -DFUSEBOX_FUZZ=ON -DFUSEBOX_BENCH=OFF >/dev/null
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
cmake --build "$dir" -j "$jobs" --target fusebox_tests fusebox \
  content_loader_fuzz content_folder_fuzz content_structured_fuzz settings_parser_fuzz \
  script_parser_fuzz

source scripts/sanitizer-env.sh
(cd "$dir" && ctest --output-on-failure -j "$jobs")

# The plain controller's game is test content laid over a copy of assets/.
plain=$(mktemp -d)
trap 'rm -rf "$plain"' EXIT
cp -r assets/. "$plain"
rm -rf "$plain/scenes" && mkdir "$plain/scenes"
cp tests/content/plain_game.json "$plain/scenes/game.json"
frames=${FUSEBOX_LONG_RUN_FRAMES:-30000}
bash scripts/long-run.sh "$dir/fusebox" 11 "$frames" --assets "$plain" &
bash scripts/long-run.sh "$dir/fusebox" 12 "$frames" &
bash scripts/long-run.sh "$dir/fusebox" 13 "$frames" --scene WireOrder &
status=0
for job in $(jobs -p); do wait "$job" || status=1; done
exit $status
