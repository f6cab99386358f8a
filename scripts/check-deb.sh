#!/usr/bin/env bash
# Shows that the Debian package brings everything Kovani needs: bootstraps a minimal Debian 12
# (bookworm) system into a folder, installs the package there with apt (without recommended
# packages, so its Depends alone must do), and starts kovani inside it, first offscreen, then on
# an Xvfb with a private session bus, both started inside, with an eye rest due at once.
#
#   scripts/check-deb.sh [PACKAGE.deb]
#
# Without an argument it builds the package first (build/package). Needs root, debootstrap and
# the Debian mirrors this machine's apt sources name for bookworm and bookworm-security
# (KOVANI_DEBIAN_MIRROR and KOVANI_DEBIAN_SECURITY_MIRROR name others). The bootstrapped
# base and the downloaded packages are kept in build/deb-check/ for the next run; every run
# installs into a fresh copy of the base, removed again at the end. A screenshot of the overlay
# inside the fresh system is left in build/deb-check/overlay.png (or .xwd without ImageMagick).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/deb-check"

# The first repository of apt's sources that serves the given suite, as apt itself reads them
# (one-line and deb822 files alike).
apt_mirror() {
    apt-get indextargets --no-release-info --format '$(RELEASE) $(REPO_URI)' 'Created-By: Packages' |
        awk -v suite="$1" '$1 == suite { print $2; exit }'
}
mirror=${KOVANI_DEBIAN_MIRROR:-$(apt_mirror bookworm)}
updates=${KOVANI_DEBIAN_MIRROR:-$(apt_mirror bookworm-updates)}
security=${KOVANI_DEBIAN_SECURITY_MIRROR:-$(apt_mirror bookworm-security)}
[[ -n $mirror ]] || { echo "check-deb.sh: no apt source serves bookworm; set KOVANI_DEBIAN_MIRROR." >&2; exit 1; }

[[ $(id -u) -eq 0 ]] || { echo "check-deb.sh needs root (debootstrap, chroot, mounts)." >&2; exit 1; }
command -v debootstrap >/dev/null || "$root/scripts/install-deps.sh" test

if [[ $# -ge 1 ]]; then
    package=$(realpath "$1")
else
    "$root/scripts/install-deps.sh" build
    "$root/scripts/build.sh" "$root/build/package" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVANI_TESTS=OFF
    (cd "$root/build/package" && cpack >/dev/null)
    package=$(ls "$root"/build/package/kovani_*.deb)
fi
echo "== package: $package"
dpkg-deb -f "$package" Package Version Architecture Depends

mkdir -p "$work/archives/partial"
if [[ ! -e "$work/base/.bootstrapped" ]]; then
    echo "== bootstrapping bookworm from $mirror"
    rm -rf "$work/base"
    debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$work/debootstrap.log"
    touch "$work/base/.bootstrapped"
fi

system="$work/system"
mounts=()
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}" 2>/dev/null || true
    done
    # Never delete through a mount that is still there (/dev is the host's).
    if findmnt -rn -o TARGET | grep -q "^$system"; then
        echo "warning: mounts remain below $system; it is left in place" >&2
    else
        rm -rf --one-file-system "$system"
    fi
}
trap cleanup EXIT
bind() {
    mkdir -p "$system$2"
    mount "${@:3}" "$1" "$system$2"
    mounts+=("$system$2")
}

rm -rf "$system"
cp -a "$work/base" "$system"
bind /proc /proc --rbind
bind /dev /dev --rbind
bind "$work/archives" /var/cache/apt/archives --bind
cp /etc/resolv.conf "$system/etc/resolv.conf"
{
    echo "deb $mirror bookworm main"
    [[ -z $updates ]] || echo "deb $updates bookworm-updates main"
    [[ -z $security ]] || echo "deb $security bookworm-security main"
} >"$system/etc/apt/sources.list"
cp "$package" "$system/tmp/"
inside() { chroot "$system" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

echo "== apt install ./$(basename "$package")"
inside apt-get update -q >"$work/apt-update.log"
inside sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt install -y -q --no-install-recommends \
    ./$(basename "$package")" >"$work/apt-install.log" 2>&1 ||
    { tail -30 "$work/apt-install.log"; exit 1; }
grep -E "^(Setting up kovani|[0-9]+ upgraded)" "$work/apt-install.log"

echo "== libraries"
if inside ldd /usr/bin/kovani | grep "not found"; then exit 1; fi
echo "every library of /usr/bin/kovani resolves"

# A user with an eye rest due now, in Chinese, so the overlay and the CJK font are needed at once.
cat >"$system/tmp/run-kovani.sh" <<'EOF'
#!/bin/sh
# run-kovani.sh SECONDS: runs kovani that long as a fresh user; prints what it printed.
set -u
export HOME=/tmp/user XDG_CONFIG_HOME=/tmp/user/.config XDG_RUNTIME_DIR=/tmp/user/run
rm -rf /tmp/user
mkdir -p "$XDG_CONFIG_HOME/Kovani" && mkdir -m 700 "$XDG_RUNTIME_DIR"
now=$(date +%s)
cat >"$XDG_CONFIG_HOME/Kovani/Kovani.json" <<JSON
{"kovani.language": "zh",
 "kovani.snapshot": {"eyesRestSeconds": 300, "eyesNextFire": $((now - 1)), "standNextFire": $((now + 1800))}}
JSON
timeout -s TERM "$1" kovani >/tmp/kovani.log 2>&1
status=$?
cat /tmp/kovani.log
echo "kovani status after $1 s: $status (124: still running, then stopped)"
grep -q '"eyesRestEnd"' "$XDG_CONFIG_HOME/Kovani/Kovani.json" && echo "the eye rest was open at exit"
EOF
chmod +x "$system/tmp/run-kovani.sh"

missing_parts='not installed|cannot open shared object|Cannot load library|Could not load the Qt platform plugin|failed to load component|is not a type|Segmentation|Aborted|core dumped'
check_output() {
    echo "$1"
    if grep -E "$missing_parts" <<<"$1" >/dev/null; then
        echo "FAIL: kovani reports a missing part" >&2
        exit 1
    fi
    grep -q "status after .*: 124" <<<"$1" || { echo "FAIL: kovani did not keep running" >&2; exit 1; }
}

echo "== kovani offscreen, 6 s"
check_output "$(inside env QT_QPA_PLATFORM=offscreen /tmp/run-kovani.sh 6)"

echo "== installing Xvfb, dbus-daemon and the X tools for the second run"
inside sh -c "DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    xvfb dbus-daemon x11-utils x11-apps" >"$work/apt-x11.log" 2>&1 ||
    { tail -30 "$work/apt-x11.log"; exit 1; }

cat >"$system/tmp/run-on-xvfb.sh" <<'EOF'
#!/bin/sh
# Starts an Xvfb and a session bus, runs kovani on them, lists its windows and takes a picture.
set -u
rm -f /tmp/display
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>/tmp/display 2>/tmp/xvfb.log &
xvfb=$!
for _ in $(seq 50); do [ -s /tmp/display ] && break; sleep 0.1; done
export DISPLAY=":$(cat /tmp/display)"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | head -1)
(sleep 5; xwininfo -root -tree | grep '("kovani"' >/tmp/windows; xwd -root -silent >/tmp/overlay.xwd) &
/tmp/run-kovani.sh 8
echo "kovani's windows after 5 s:"
cat /tmp/windows
kill "$(echo "$bus" | tail -1)" "$xvfb"
EOF
chmod +x "$system/tmp/run-on-xvfb.sh"

echo "== kovani on Xvfb with a private session bus, 8 s"
output=$(inside env QT_QPA_PLATFORM=xcb /tmp/run-on-xvfb.sh)
check_output "$output"
grep -q "1280x800+0+0" <<<"$output" || { echo "FAIL: no overlay window covers the screen" >&2; exit 1; }
if command -v convert >/dev/null; then
    convert "xwd:$system/tmp/overlay.xwd" "$work/overlay.png" && echo "screenshot: $work/overlay.png"
else
    cp "$system/tmp/overlay.xwd" "$work/overlay.xwd" && echo "screenshot: $work/overlay.xwd"
fi
echo "PASS: the package installs on a fresh Debian 12 and kovani runs there"
