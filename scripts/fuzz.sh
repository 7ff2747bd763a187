#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*_fuzz.cpp, with ASan + UBSan) into
# build-fuzz/ and runs each of them for SECONDS (default 300), starting from the
# committed seed corpus in fuzz/corpus/NAME. First, every saved case in
# fuzz/regressions/NAME is run once: a crash found once stays found.
#
#   bash scripts/fuzz.sh                 # 5 minutes for each target
#   bash scripts/fuzz.sh 20              # what CI runs
#   bash scripts/fuzz.sh 3600 script     # one target, an hour
#
# New inputs go to build-fuzz/corpus/NAME, crashes to build-fuzz/crashes/ (or
# the folder FUZZ_BUILD_DIR names); to
# keep a crash as a regression case, copy its file into fuzz/regressions/NAME/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(content_loader content_folder content_structured settings_parser script_parser run_record)

# FUZZ_BUILD_DIR=build-asan reuses the sanitizer run's folder (CI does).
dir=${FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  bash scripts/install-deps.sh
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUSEBOX_WERROR=ON \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 -DFUSEBOX_FUZZ=ON \
    -DFUSEBOX_DESKTOP=OFF -DFUSEBOX_TESTS=OFF -DFUSEBOX_BENCH=OFF >/dev/null
fi
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
cmake --build "$dir" -j "$jobs" --target $(printf '%s_fuzz ' "${targets[@]}")

source scripts/sanitizer-env.sh
mkdir -p "$dir/crashes"
for name in "${targets[@]}"; do
  binary=$dir/${name}_fuzz
  if [ -d "fuzz/regressions/$name" ] && [ -n "$(ls -A "fuzz/regressions/$name")" ]; then
    echo "== $name: regression cases"
    "$binary" fuzz/regressions/"$name"/*
  fi
  echo "== $name: fuzzing for $seconds s"
  mkdir -p "$dir/corpus/$name"
  log=$dir/$name.log
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$dir/crashes/$name-" \
      "$dir/corpus/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz.sh: $name failed; the input is in $dir/crashes/, the whole log in $log" >&2
    exit 1
  fi
  grep -E "^stat::(number_of_executed_units|new_units_added)" "$log" || true
done
