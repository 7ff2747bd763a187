#!/usr/bin/env bash
# Runs the local server's checks and the browser test against a built web
# folder (it builds nothing):
#   bash scripts/web-test.sh [BUILD_DIR]      (default: build-web/)
# Installs playwright-core from tests/web/package-lock.json. CHROMIUM names the
# browser (default: chromium on PATH).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(realpath -m "${1:-$repo/build-web}")"
cd "$repo/tests/web"
# The locked playwright-core already installed needs no network; otherwise
# npm ci installs it (from npm's cache first, so a machine that had it works
# offline).
locked="$(node -p "require('./package-lock.json').packages['node_modules/playwright-core'].version")"
installed="$(node -p "try { require('./node_modules/playwright-core/package.json').version } catch { '' }")"
if [ "$installed" != "$locked" ]; then
    if ! npm ci --prefer-offline --no-audit --no-fund --loglevel=error; then
        echo "web-test: npm ci could not install playwright-core $locked (no network and no npm cache?)" >&2
        exit 2
    fi
fi
status=0
node server_test.mjs || status=1
node browser_test.mjs "$dir" || status=1
exit "$status"
