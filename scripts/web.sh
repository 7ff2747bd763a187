#!/usr/bin/env bash
# Builds the browser version into build-web/ (or the folder given): the page,
# the game's wasm and JS, its content package, the web manifest, icons and the
# service worker, plus build-web/.cmake/fusebox-node.js, the headless program
# under node. Serve it with scripts/serve-web.sh. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
site=$(realpath -m "${1:-build-web}")
shift || true
work="$site/.cmake"
# Debian's emscripten keeps its cache in a system folder; a private copy
# lets a user without root build too.
if [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="${EM_CACHE:-$HOME/.cache/fusebox-emscripten}"
fi
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}  # emscripten's JS tools use Debian's node modules
emcmake cmake -S . -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DFUSEBOX_WERROR=ON \
  -DFUSEBOX_SITE_DIR="$site" "$@" >/dev/null
cmake --build "$work" -j "$(nproc)"
# The link leaves the JS with long local names; the page downloads it shortened.
node scripts/minify_js.cjs "$site/fusebox.js"
# The page, its manifest and service worker, the icons, and last the worker's
# version stamp: browsers renew a worker only when its bytes change.
for f in web/*; do
  case "$f" in *.py) ;; *) cp "$f" "$site/" ;; esac
done
python3 web/make_icons.py "$site/icons"
python3 web/stamp_version.py "$site"

# What a phone downloads: the program, its JS and the content, compressed as a
# server sends them (gzip, or brotli where the browser takes it). The copies
# stay beside each file (NAME.gz, NAME.br): scripts/serve_web.py sends them
# with Content-Encoding, and any static server that serves precompressed
# files can too.
total_gzip=0 total_brotli=0
for f in fusebox.wasm fusebox.js fusebox.data index.html service-worker.js; do
  gzip -9 -n -c "$site/$f" >"$site/$f.gz"
  brotli -q 11 -f -o "$site/$f.br" "$site/$f"
  case "$f" in fusebox.*)
    total_gzip=$((total_gzip + $(wc -c <"$site/$f.gz")))
    total_brotli=$((total_brotli + $(wc -c <"$site/$f.br")));;
  esac
done
echo "download: $((total_gzip / 1024)) KB gzip, $((total_brotli / 1024)) KB brotli (wasm + JS + content)"
# A phone on a slow network waits for every kilobyte: growth past the
# budget fails the build, so it is noticed when it happens.
if [ "$total_gzip" -gt $((460 * 1024)) ]; then
  echo "web.sh: the download is over its 460 KB gzip budget" >&2
  exit 1
fi
echo "web build: $site (serve it with: bash scripts/serve-web.sh $site)"
