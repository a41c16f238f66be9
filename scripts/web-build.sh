#!/usr/bin/env bash
# Installs what the browser build needs, builds its libraries once (build-web/deps/) and the game into
# build-web/, and prints the folder of the page's files.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${INKGUARD_WEB_BUILD_DIR:-$root/build-web}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
"$root/scripts/install-packages.sh" --web
# Debian's emscripten imports Debian's node modules.
export NODE_PATH=/usr/share/nodejs
"$root/scripts/web-deps.sh" "$build/deps"
if [[ ! -f "$build/build.ninja" ]]; then
    emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DINKGUARD_WEB_DEPS="$build/deps/prefix" >&2
fi
cmake --build "$build" --parallel "$jobs" --target inkguard >&2
echo "$build/site"
