#!/usr/bin/env bash
# Makes sure the Debian packages the scripts need are installed: those of packages.txt, and with --web or
# --web-optional those of packages-web.txt too. As root it installs what is missing (one apt-get update
# first); otherwise it names the exact install line and stops.
# --web-optional (./test): when the web packages cannot be installed, that is said and the caller goes on
# without them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-}

missing_of() {
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || echo "$pkg"
    done <"$1"
}
mapfile -t missing < <(missing_of "$root/scripts/packages.txt")
web=()
[[ -n "$mode" ]] && mapfile -t web < <(missing_of "$root/scripts/packages-web.txt")
[[ "$mode" == --web ]] && missing+=("${web[@]}") && web=()
((${#missing[@]} + ${#web[@]})) || exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]} ${web[*]}" >&2
    ((${#missing[@]})) && exit 1
    exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}" >&2
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
if ((${#web[@]})); then
    echo "Installing for the browser build and its test: ${web[*]}" >&2
    apt-get install -y -qq --no-install-recommends "${web[@]}" >&2 ||
        echo "Could not install ${web[*]}: going on without the browser build's test" >&2
fi
