#!/usr/bin/env bash
# Builds fusebox if needed and plays the built-in content. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
exec build/fusebox "$@"
