#!/usr/bin/env bash
# Installs the Debian packages listed in the given lists (build, runtime, test) that are missing.
# A name ending in "?" is installed only where the distribution has such a package.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

wanted=()
for list in "$@"; do
    while read -r pkg _; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        wanted+=("$pkg")
    done <"$here/packages-$list.txt"
done

installed() {
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true) == installed ]]
}

known() {
    apt-cache show "$1" >/dev/null 2>&1
}

# With package lists at hand an optional name apt does not know is simply not in this release.
have_lists=no
compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null && have_lists=yes

missing=()
optional=()
for pkg in "${wanted[@]}"; do
    if [[ "$pkg" == *\? ]]; then
        pkg=${pkg%\?}
        installed "$pkg" && continue
        [[ $have_lists == yes ]] && ! known "$pkg" && continue
        optional+=("$pkg")
    else
        installed "$pkg" || missing+=("$pkg")
    fi
done
[[ ${#missing[@]} -eq 0 && ${#optional[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install packages." >&2; exit 1; }
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
for pkg in "${optional[@]}"; do
    known "$pkg" && missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
