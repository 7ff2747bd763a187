#!/usr/bin/env bash
# Installs what is missing, then configures and builds fusebox into build/ (or
# the folder given as the first argument). Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUSEBOX_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
