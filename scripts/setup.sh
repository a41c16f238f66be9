#!/usr/bin/env bash
# Makes sure every Debian package in packages.txt is installed (scripts/install-packages.sh), then
# configures and builds.
# Usage: scripts/setup.sh [cmake targets...]
# INKGUARD_PACKAGES (install-packages.sh's option), INKGUARD_BUILD_DIR, INKGUARD_BUILD_TYPE and INKGUARD_CMAKE_ARGS (words added to the first configure)
# choose another build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/install-packages.sh" ${INKGUARD_PACKAGES:-}

build="${INKGUARD_BUILD_DIR:-$root/build}"
type="${INKGUARD_BUILD_TYPE:-RelWithDebInfo}"
launcher=()
# ccache only where it can keep its cache (a user without a home cannot).
if command -v ccache >/dev/null; then
    cache=$(ccache --get-config cache_dir 2>/dev/null || true)
    if [[ -n "$cache" ]] && mkdir -p "$cache" 2>/dev/null && [[ -w "$cache" ]]; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
fi
if [[ ! -f "$build/build.ninja" ]]; then
    read -ra extra <<<"${INKGUARD_CMAKE_ARGS:-}"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "${extra[@]}" >&2
fi
# CMAKE_BUILD_PARALLEL_LEVEL, as CMake itself reads it, caps the jobs on a shared machine.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --build "$build" --parallel "$jobs" ${1:+--target "$@"} >&2
