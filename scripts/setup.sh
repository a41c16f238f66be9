#!/usr/bin/env bash
# Makes sure every Debian package in packages.txt is installed, then configures and builds.
# As root it installs what is missing; otherwise it names the exact install line and stops.
# Usage: scripts/setup.sh [cmake targets...]
# INKGUARD_BUILD_DIR, INKGUARD_BUILD_TYPE and INKGUARD_CMAKE_ARGS (words added to the first configure)
# choose another build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < "$root/scripts/packages.txt"

if ((${#missing[@]})); then
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing: ${missing[*]}" >&2
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    else
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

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
