#!/usr/bin/env bash
# Serves the browser build on this machine: bash scripts/serve-web.sh [--lan] [DIR] [PORT]
# (DIR defaults to build-web/, PORT to 8080; --help tells how to play on a phone).
set -euo pipefail
exec python3 "$(dirname "$0")/serve_web.py" "$@"
