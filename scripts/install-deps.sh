#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing fusebox needs
# (the desktop build, and the browser build with its browser test).
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-14 clang-format-14 libclang-rt-14-dev llvm-14
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev nlohmann-json3-dev libstb-dev libopenal-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  openjdk-17-jdk-headless
  emscripten node-terser fonttools brotli chromium
)
# emscripten brings node, which runs the browser build's scripted runs; the
# browser test installs playwright-core with npm, which a machine may lack.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Slim Debian images leave out the man folders, and the JDK's package then fails
# to configure (it links its man pages there).
"${sudo_cmd[@]}" mkdir -p /usr/share/man/man1
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
