#!/usr/bin/env python3
"""Kovani from its installed layout under real Wayland compositors: sway, KWin and GNOME Shell in
turn, each headless with two outputs and a native program full screen on both. Kovani starts with
its defaults and a rest due a few seconds later; through the compositor the test checks that the
rest covers every output, that Escape typed with the compositor's own input injection postpones
it, that Return past halfway ends it, and that the program under it got no key meanwhile. On
sway a click through a virtual pointer on the button for five minutes later postpones a rest. Where
the rest is drawn on layer surfaces (sway, KWin), the rest past halfway shows a video, which must
move on every output, also once it has played through.

Compositors refuse to run as root: run by root, the compositors and programs run as nobody, and
Kovani in a network namespace of its own. A compositor that cannot start is reported as skipped.

compositors_e2e.py --build BUILD_DIR --peer PEER --kwin-keys KWIN_KEYS [--only NAME...]
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import CheckFailed, install_program, wait_until  # noqa: E402

NATIVE_REST_ISSUE = "Native rest windows on Wayland compositors"
EYE_REST_SECONDS = 120
POSTPONE_SECONDS = 300
EYES_INTERVAL_SECONDS = 1200
# Linux input event codes.
KEY_CODES = {"Escape": 1, "Return": 28}
NOBODY = 65534
CLIP_SECONDS = 2
# Where the button for five minutes later sits on a rest on the first output, in thousandths of
# its size.
LATER_FIVE = (430, 760)
VIRTUAL_POINTER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "virtual_pointer.py")
# The plain colours the program under the rest fills its outputs with, in turn.
PEER_COLOURS = [bytes((0xa0, 0x40, 0x20)), bytes((0x20, 0x60, 0xa0))]


class Unavailable(Exception):
    """The compositor cannot run on this machine."""


def as_user():
    """The command prefix that runs a program as the unprivileged user."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups",
            "--pdeathsig", "KILL", "--"]


def give_to_user(path):
    if os.geteuid() != 0:
        return
    for folder, folders, files in os.walk(path):
        os.chown(folder, NOBODY, NOBODY)
        for name in files:
            os.lchown(os.path.join(folder, name), NOBODY, NOBODY)


def rgb(path):
    """A PNG's width, height and packed RGB bytes, through ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                          check=True, text=True).stdout.split()
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout
    return int(size[0]), int(size[1]), data


def make_clip(path):
    """A two-second clip with sound whose every pixel changes in every frame: a red picture
    turning once through every hue, so that it loops without a jump."""
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                    "-f", "lavfi", "-i", f"color=c=red:size=320x180:rate=30:duration={CLIP_SECONDS}",
                    "-f", "lavfi", "-i", f"sine=frequency=440:duration={CLIP_SECONDS}",
                    "-vf", f"hue=H=2*PI*t/{CLIP_SECONDS}", "-c:v", "libx264", "-preset",
                    "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-movflags",
                    "+faststart", "-f", "mov", path], check=True, capture_output=True, timeout=120)


def changed_share(before, after, area):
    """The share of the area's pixels that differ between two screenshots."""
    width, _, old = before
    _, _, new = after
    x0, y0, w, h = area
    changed = 0
    for y in range(y0, y0 + h):
        start = (y * width + x0) * 3
        row_old = old[start:start + w * 3]
        row_new = new[start:start + w * 3]
        if row_old == row_new:
            continue
        changed += sum(1 for i in range(0, w * 3, 3) if row_old[i:i + 3] != row_new[i:i + 3])
    return changed / (w * h)


class Compositor:
    """One compositor's session: its folder, runtime folder, bus, programs and logs."""

    name = ""
    # Whether the test can plug in an output while the compositor runs.
    adds_outputs = False
    # Whether the test can unplug an output; the compositor then shows only the rest's steps
    # that change outputs.
    removes_outputs = False
    # The two key checks fail here until the rest windows are native Wayland surfaces.
    keys_expected_to_fail = False
    # Whether Kovani draws the rest on layer surfaces here, where the test also plays a video
    # behind one.
    layer_shell = False

    def __init__(self, root):
        self.folder = os.path.join(root, self.name)
        self.home = os.path.join(self.folder, "home")
        self.runtime = os.path.join(self.folder, "runtime")
        self.logs = os.path.join(root, "logs")
        os.makedirs(os.path.join(self.home, ".config", "Kovani"))
        os.makedirs(self.runtime, mode=0o700)
        os.makedirs(self.logs, exist_ok=True)
        self.children = []
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "TZ": os.environ.get("TZ", "UTC"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_SESSION_TYPE": "wayland",
        }
        # A sanitizer build's options, its leak suppressions among them, reach every program.
        self.env.update({name: value for name, value in os.environ.items()
                         if name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")})
        self.settings = os.path.join(self.home, ".config", "Kovani", "Kovani.json")

    # Programs

    def start(self, args, name, env=None, stdout=None, prefix=None):
        log = open(os.path.join(self.logs, f"{self.name}-{name}.log"), "ab")
        child = subprocess.Popen(
            (as_user() if prefix is None else prefix) + args, env=env or self.env,
            stdin=subprocess.DEVNULL, stdout=stdout if stdout is not None else log, stderr=log,
            start_new_session=True)
        log.close()
        self.children.append(child)
        return child

    def stop(self, child, sig=signal.SIGTERM, timeout=5):
        if child.poll() is None:
            try:
                os.killpg(child.pid, sig)
                child.wait(timeout)
            except ProcessLookupError:
                pass
            except subprocess.TimeoutExpired:
                os.killpg(child.pid, signal.SIGKILL)
                child.wait()
        if child in self.children:
            self.children.remove(child)
        return child.returncode

    def close(self):
        for child in reversed(list(self.children)):
            self.stop(child, timeout=3)

    def run(self, args, env=None, timeout=20):
        result = subprocess.run(as_user() + args, env=env or self.env, capture_output=True,
                                timeout=timeout)
        if result.returncode != 0:
            raise CheckFailed(f"{args[0]} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def log_text(self, name):
        try:
            with open(os.path.join(self.logs, f"{self.name}-{name}.log"), errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def start_bus(self):
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address"], "bus",
                         stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise Unavailable("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def session_from_dump(self, dump, timeout):
        """Takes WAYLAND_DISPLAY and DISPLAY from the environment a child of the compositor
        wrote."""
        def ready():
            try:
                with open(dump) as f:
                    found = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
            except FileNotFoundError:
                return None
            return found if found.get("WAYLAND_DISPLAY") and found.get("DISPLAY") else None
        found = wait_until(ready, timeout, interval=0.2)
        if not found:
            raise Unavailable(f"{self.name} gave its programs no Wayland and X display")
        self.env["WAYLAND_DISPLAY"] = found["WAYLAND_DISPLAY"]
        self.env["DISPLAY"] = found["DISPLAY"]

    def dump_script(self):
        dump = os.path.join(self.folder, "session.env")
        script = os.path.join(self.folder, "dump-session")
        with open(script, "w") as f:
            f.write(f"#!/bin/sh\nenv > {dump}.part && mv {dump}.part {dump}\n")
        os.chmod(script, 0o755)
        return script, dump

    # What each compositor provides

    def launch(self):
        raise NotImplementedError

    def screenshot(self, path):
        raise NotImplementedError

    def type_key(self, key):
        raise NotImplementedError

    def add_output(self):
        """Plugs in another output and returns its area, or None when none came."""
        raise NotImplementedError


class Sway(Compositor):
    name = "sway"
    adds_outputs = True
    layer_shell = True
    outputs = ("HEADLESS-1", "HEADLESS-2")

    def start_sway(self, name, config_lines, env, args=()):
        """Starts a sway with this configuration and returns its IPC socket."""
        config = os.path.join(self.folder, name + ".conf")
        with open(config, "w") as f:
            f.write("".join(line + "\n" for line in config_lines))
        give_to_user(self.folder)
        known = set(os.listdir(self.runtime))
        sway = self.start(["sway", *args, "-c", config], name, env=env)

        def socket():
            found = [n for n in os.listdir(self.runtime)
                     if n.startswith("sway-ipc.") and n not in known]
            return found[0] if found else None
        ipc = wait_until(socket, 10, interval=0.2)
        if not ipc or sway.poll() is not None:
            raise Unavailable("sway did not start:\n" + self.log_text(name)[-2000:])
        return os.path.join(self.runtime, ipc)

    # Keys held down repeat at this rate (per second) after this delay (ms).
    repeat = (2, 500)

    def output_config(self):
        first, second = self.outputs
        rate, delay = self.repeat
        return [f"output {first} resolution 1280x800 position 0 0",
                f"output {second} resolution 1024x768 position 1280 0", "xwayland enable",
                f"input type:keyboard repeat_rate {rate}",
                f"input type:keyboard repeat_delay {delay}"]

    def start_compositor(self):
        env = dict(self.env, WLR_BACKENDS="headless", WLR_HEADLESS_OUTPUTS="2",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        # Without scan-out: sway would hand a full-screen program's buffer to the output once
        # nothing covers it, and the screenshot would show the last frame sway drew instead.
        return self.start_sway("compositor", self.output_config(), env, ["-D", "noscanout"])

    def launch(self):
        if not shutil.which("sway"):
            raise Unavailable("sway is not installed")
        self.start_bus()
        script, dump = self.dump_script()
        self.env["SWAYSOCK"] = self.start_compositor()
        self.env["XDG_CURRENT_DESKTOP"] = "sway"
        # A program sway starts gets DISPLAY once XWayland is ready.
        for _ in range(15):
            self.run(["swaymsg", "exec", script])
            try:
                self.session_from_dump(dump, 2)
                return
            except Unavailable:
                if os.path.exists(dump):
                    os.remove(dump)
        raise Unavailable("sway gave its programs no X display")

    def screenshot(self, path):
        self.run(["grim", path])

    def type_key(self, key):
        self.run(["wtype", "-s", "400", "-k", key])

    def type_keys(self, keys):
        """Types keys in turn: "Shift+Tab" with a modifier, "Tab@800" held for 800 ms."""
        args = []
        for key in keys:
            modifier, _, key = key.rpartition("+")
            key, _, held = key.partition("@")
            press = ["-P", key, "-s", held, "-p", key] if held else ["-k", key]
            if modifier:
                press = ["-M", modifier.lower(), *press, "-m", modifier.lower()]
            args += press + ["-s", "200"]
        self.run(["wtype", "-s", "400", *args])

    def add_output(self):
        # Sway 1.7 can add a headless output but neither unplug nor disable one.
        known = {o["name"] for o in json.loads(self.run(["swaymsg", "-t", "get_outputs", "-r"]))}
        self.run(["swaymsg", "create_output"])

        def added():
            for output in json.loads(self.run(["swaymsg", "-t", "get_outputs", "-r"])):
                if output["name"] not in known and output["active"]:
                    rect = output["rect"]
                    return rect["x"], rect["y"], rect["width"], rect["height"]
            return None
        return wait_until(added, 10, interval=0.2)

    def output_names(self):
        return [o["name"] for o in json.loads(self.run(["swaymsg", "-t", "get_outputs", "-r"]))
                if o["active"]]

    def output_shot(self, output, path):
        self.run(["grim", "-o", output, path])

    def click(self, x, y):
        """Clicks at this point of the layout with a virtual pointer, the seat having none."""
        rects = [o["rect"] for o in json.loads(self.run(["swaymsg", "-t", "get_outputs", "-r"]))
                 if o["active"]]
        width = max(r["x"] + r["width"] for r in rects)
        height = max(r["y"] + r["height"] for r in rects)
        # By this test's own Python, which the user the programs run as may not reach.
        subprocess.run([sys.executable, VIRTUAL_POINTER, str(x), str(y), str(width), str(height)],
                       env=self.env, check=True, timeout=20)


class NestedSway(Sway):
    """Sway drawing its outputs into windows of another sway, headless: closing such a window
    unplugs the output, which sway 1.7's headless outputs cannot do (neither `output X disable`
    nor `dpms off` takes effect there: wlroots 0.15 cannot turn a headless output off)."""

    name = "sway-nested"
    adds_outputs = False
    removes_outputs = True
    outputs = ("WL-1", "WL-2")

    def start_compositor(self):
        host_env = dict(self.env, WLR_BACKENDS="headless", WLR_HEADLESS_OUTPUTS="1",
                        WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        # Each output of the sway under test is a floating window as large as its mode.
        self.host = self.start_sway(
            "host", ["output HEADLESS-1 resolution 3400x900 position 0 0",
                     "default_floating_border none",
                     'for_window [app_id="wlroots"] floating enable'], host_env,
            ["-D", "noscanout"])
        host_display = wait_until(lambda: next(
            (n for n in os.listdir(self.runtime) if n.startswith("wayland-")
             and not n.endswith(".lock")), None), 10, interval=0.2)
        if not host_display:
            raise Unavailable("the host sway has no Wayland display")
        env = dict(self.env, WLR_BACKENDS="wayland", WLR_WL_OUTPUTS="2",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman",
                   WAYLAND_DISPLAY=host_display)
        return self.start_sway("compositor", self.output_config(), env)

    def stop_repeating(self):
        self.run(["swaymsg", "input type:keyboard repeat_rate 0"])

    def remove_output(self, output):
        self.run(["swaymsg", "-s", self.host, f'[title="wlroots - {output}$"] kill'])
        return wait_until(lambda: output not in self.output_names() or None, 10, interval=0.2)

    def add_output(self):
        known = set(self.output_names())
        self.run(["swaymsg", "create_output"])
        return wait_until(lambda: next((n for n in self.output_names() if n not in known), None),
                          10, interval=0.2)


class KWin(Compositor):
    name = "kwin"
    layer_shell = True

    def __init__(self, root, fake_keys):
        super().__init__(root)
        self.fake_keys = fake_keys

    def launch(self):
        if not shutil.which("kwin_wayland"):
            raise Unavailable("kwin_wayland is not installed")
        self.start_bus()
        script, dump = self.dump_script()
        # A copy drops the binary's file capability, which an unprivileged user cannot take up.
        binary = os.path.join(self.folder, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), binary)
        keys = os.path.join(self.folder, "fake-keys")
        shutil.copy(self.fake_keys, keys)
        self.fake_keys = keys
        give_to_user(self.folder)
        self.env["XDG_CURRENT_DESKTOP"] = "KDE"
        env = dict(self.env, QT_QPA_PLATFORM="offscreen", KWIN_WAYLAND_NO_PERMISSION_CHECKS="1")
        self.compositor = self.start(
            [binary, "--virtual", "--width", "1280", "--height", "800", "--output-count", "2",
             "--xwayland", "--socket", "wayland-kovani", "--no-lockscreen", script],
            "compositor", env=env)
        try:
            self.session_from_dump(dump, 30)
        except Unavailable:
            raise Unavailable("KWin did not start:\n" + self.log_text("compositor")[-2000:])

    def screenshot(self, path):
        self.run(["spectacle", "-b", "-n", "-f", "-o", path],
                 env=dict(self.env, QT_QPA_PLATFORM="wayland"))

    def type_key(self, key):
        self.run([self.fake_keys, "400", str(KEY_CODES[key])])


GNOME_TEST_EXTENSION = "kovani-test@kovani.org"
# Unsafe mode lets the test take screenshots and close the overview GNOME Shell starts in.
GNOME_TEST_EXTENSION_JS = """\
function init() {
    return {
        enable() { global.context.unsafe_mode = true; },
        disable() { global.context.unsafe_mode = false; },
    };
}
"""


class GnomeShell(Compositor):
    name = "gnome-shell"

    def __init__(self, root, mutter_keys, extensions=()):
        super().__init__(root)
        self.mutter_keys = mutter_keys
        self.extensions = [GNOME_TEST_EXTENSION, *extensions]

    def call(self, *args):
        return self.run(["gdbus", "call", "--session", *args])

    def launch(self):
        if not shutil.which("gnome-shell"):
            raise Unavailable("gnome-shell is not installed")
        folder = os.path.join(self.home, ".local", "share", "gnome-shell", "extensions",
                              GNOME_TEST_EXTENSION)
        os.makedirs(folder)
        with open(os.path.join(folder, "metadata.json"), "w") as f:
            json.dump({"uuid": GNOME_TEST_EXTENSION, "name": "Kovani test",
                       "description": "Unsafe mode for Kovani's tests", "shell-version": ["43"]},
                      f)
        with open(os.path.join(folder, "extension.js"), "w") as f:
            f.write(GNOME_TEST_EXTENSION_JS)
        keys = os.path.join(self.folder, "mutter-keys")
        shutil.copy(self.mutter_keys, keys)
        self.mutter_keys = keys
        give_to_user(self.folder)
        if os.geteuid() == 0:
            # Mutter starts XWayland as the test's user; the folder is world-writable on a
            # booted system, but a first X server started by that user makes it theirs alone.
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chown("/tmp/.X11-unix", 0, 0)
            os.chmod("/tmp/.X11-unix", 0o1777)
        self.start_bus()
        system = self.start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                            "system-bus", stdout=subprocess.PIPE)
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = system.stdout.readline().decode().strip()
        self.env["XDG_CURRENT_DESKTOP"] = "GNOME"
        settings = dict(self.env, GSETTINGS_BACKEND="keyfile")
        self.run(["gsettings", "set", "org.gnome.shell", "enabled-extensions",
                  str(self.extensions)], env=settings)
        self.compositor = self.start(
            ["gnome-shell", "--wayland", "--headless", "--wayland-display=wayland-kovani",
             "--virtual-monitor", "1280x800", "--virtual-monitor", "1024x768"],
            "compositor", env=settings)

        def display():
            for line in self.log_text("compositor").splitlines():
                if "Using public X11 display" in line:
                    return line.split("display", 1)[1].split(",")[0].strip()
            return None

        def shell_settled():
            # The shell opens its overview as part of its start-up animation, which can come
            # after the first hide under load; the overview hides every window and takes keys.
            try:
                return "'true'" in self.call(
                    "--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell",
                    "--method", "org.gnome.Shell.Eval",
                    "Main.overview.hide(); !Main.layoutManager._startingUp && "
                    "!Main.overview.visible && !Main.overview.animationInProgress")
            except CheckFailed:
                return False
        found = wait_until(display, 30, interval=0.2)
        if not found or not wait_until(shell_settled, 60, interval=0.5):
            raise Unavailable("GNOME Shell did not start:\n"
                              + self.log_text("compositor")[-2000:])
        self.env["WAYLAND_DISPLAY"] = "wayland-kovani"
        self.env["DISPLAY"] = found
        # What GNOME's session gives its programs to reach XWayland.
        cookies = [name for name in os.listdir(self.runtime)
                   if name.startswith(".mutter-Xwaylandauth.")]
        if cookies:
            self.env["XAUTHORITY"] = os.path.join(self.runtime, cookies[0])
        # The banner that says so goes before the first screenshot.
        time.sleep(6)

    def screenshot(self, path):
        self.call("--dest", "org.gnome.Shell.Screenshot", "--object-path",
                  "/org/gnome/Shell/Screenshot", "--method",
                  "org.gnome.Shell.Screenshot.Screenshot", "false", "false", path)

    def type_key(self, key):
        # Mutter drops the first key of a remote desktop session: an F24 goes first.
        self.run([self.mutter_keys, "400", "194", str(KEY_CODES[key])])


class Scenario:
    def __init__(self, compositor, binary, peer, platform=None):
        self.c = compositor
        self.platform = platform
        self.binary = binary
        self.peer_program = peer
        self.passed = 0
        self.expected_failures = 0
        self.failures = []
        self.peer_keys = []

    def ok(self, text):
        self.passed += 1
        print(f"ok - {self.c.name}: {text}", flush=True)

    def expect(self, condition, text, detail=""):
        if not condition:
            raise CheckFailed(f"{self.c.name}: {text}" + (": " + detail if detail else ""))
        self.ok(text)

    def expect_keys(self, condition, text, detail=""):
        """A check of keys reaching the rest, which fails where the compositor does not give
        the rest the keyboard yet."""
        if not self.c.keys_expected_to_fail:
            self.expect(condition, text, detail)
        elif condition:
            raise CheckFailed(f"{self.c.name}: {text} passes unexpectedly: the expected failure "
                              f"for \"{NATIVE_REST_ISSUE}\" is to go")
        else:
            self.expected_failures += 1
            print(f"expected failure ({NATIVE_REST_ISSUE}) - {self.c.name}: {text}"
                  + (f": {detail}" if detail else ""), flush=True)

    # The program under the rest

    def start_peer(self):
        import threading
        env = dict(self.c.env, QT_QPA_PLATFORM="wayland")
        self.peer = self.c.start([self.peer_program], "peer", env=env, stdout=subprocess.PIPE)
        self.outputs = []
        ready = threading.Event()

        def read():
            for raw in self.peer.stdout:
                line = raw.decode(errors="replace").split()
                if line[:1] == ["screen"]:
                    self.outputs.append(tuple(int(v) for v in line[1:5]))
                elif line[:1] == ["ready"]:
                    ready.set()
                elif line[:1] == ["key"]:
                    self.peer_keys.append(" ".join(line[1:]))
        threading.Thread(target=read, daemon=True).start()
        self.expect(ready.wait(20) and len(self.outputs) == 2,
                    "a native program is full screen on both outputs", f"outputs {self.outputs}")

    def peer_shown(self):
        """A screenshot once every output shows the program's colour across its middle: a
        compositor under load shows the program's windows some time after they are exposed."""
        def check():
            shot = self.shot("before")
            width, _, data = shot
            for i, (x, y, w, h) in enumerate(self.outputs):
                for across in (0.03, 0.5, 0.97):
                    at = ((y + h // 2) * width + x + int(w * across)) * 3
                    if data[at:at + 3] != PEER_COLOURS[i % 2]:
                        return None
            return shot
        shot = wait_until(check, 20, interval=0.5)
        self.expect(shot is not None, "the program shows on every output")
        return shot

    # Kovani

    def write_settings(self, snapshot):
        with open(self.c.settings, "w") as f:
            json.dump({"kovani.language": "en", "kovani.snapshot": snapshot}, f)
        give_to_user(self.c.home)

    def snapshot(self):
        try:
            with open(self.c.settings, "rb") as f:
                return json.loads(f.read()).get("kovani.snapshot", {})
        except (OSError, ValueError):
            return {}

    def start_kovani(self):
        env = dict(self.c.env)
        if self.platform:
            env["QT_QPA_PLATFORM"] = self.platform
        prefix = as_user()
        if os.geteuid() == 0:
            prefix = ["unshare", "--net", "--"] + prefix
        self.app = self.c.start([self.binary], "kovani", env=env, prefix=prefix)

    def stop_kovani(self):
        status = self.c.stop(self.app, timeout=10)
        self.expect(status == 0, f"Kovani quits on SIGTERM (status {status})")

    def shot(self, name):
        path = os.path.join(self.c.folder, name + ".png")
        self.c.screenshot(path)
        return rgb(path)

    def covered(self, before, what):
        last = []

        def check():
            after = self.shot("rest")
            last[:] = [changed_share(before, after, area) for area in self.outputs]
            return all(share >= 0.99 for share in last)
        shares = lambda: ", ".join(f"{share:.1%}" for share in last)  # noqa: E731
        started = time.monotonic()
        covered = wait_until(check, 60, interval=0.5)
        self.expect(covered, f"{what} covers every output",
                    f"pixels changed per output: {shares()}; snapshot {self.snapshot()}"
                    + ("" if covered else self.x_windows()))
        print(f"   pixels changed per output: {shares()}, "
              f"after {time.monotonic() - started:.1f} s", flush=True)

    def x_windows(self):
        """Kovani's windows on the X display, to tell a rest not shown from one not drawn."""
        if not self.c.env.get("DISPLAY") or not shutil.which("xwininfo"):
            return ""
        try:
            tree = self.c.run(["xwininfo", "-root", "-tree"], timeout=10)
        except CheckFailed:
            return ""
        return "; X windows: " + " | ".join(
            line.strip() for line in tree.splitlines() if "Kovani" in line or "kovani" in line)

    def press_until(self, key, effect):
        """Presses key until effect() holds, at most three times: under load a compositor can
        drop a synthetic key before the rest holds the keyboard. A key the program under the
        rest got ends the tries, since the rest did not take it."""
        keys_before = len(self.peer_keys)
        for _ in range(3):
            self.c.type_key(key)
            result = wait_until(effect, 5)
            if result is not None or len(self.peer_keys) > keys_before:
                return result
        return None

    def covers_added_output(self):
        """Plugs in an output during a rest: the rest covers it too, as an empty output shows
        one plain colour."""
        area = self.c.add_output()
        self.expect(area is not None, "an output is plugged in")
        last = []

        def check():
            width, _, data = self.shot("plugged")
            x0, y0, w, h = area
            counts = {}
            for y in range(y0, y0 + h, 8):
                row = data[(y * width + x0) * 3:(y * width + x0 + w) * 3]
                for i in range(0, len(row), 24):
                    counts[row[i:i + 3]] = counts.get(row[i:i + 3], 0) + 1
            last[:] = [max(counts.values()) / sum(counts.values())]
            return last[0] < 0.5
        self.expect(wait_until(check, 30, interval=0.5), "the rest covers an output plugged in "
                    "while it is up", f"{last[0]:.0%} of the output is one colour" if last else "")

    def gone(self, before):
        """Whether every output shows mostly the program again: Kovani's panel opens where
        there is no tray."""
        def check():
            after = self.shot("after")
            return all(changed_share(before, after, area) < 0.5 for area in self.outputs)
        return wait_until(check, 10, interval=0.5)

    def key_detail(self, keys_before):
        stored = {key: value for key, value in self.snapshot().items() if key.startswith("eyes")}
        return f"snapshot {stored}, keys the program got {self.peer_keys[keys_before:]}"

    def video_plays(self, what):
        """The video behind the rest moves on every output: the left eighth of each shows only
        the video, and changes from one screenshot to the next."""
        moving = set()

        def check():
            first = self.shot("video")
            time.sleep(0.3)
            second = self.shot("video")
            for i, (x, y, w, h) in enumerate(self.outputs):
                if changed_share(first, second, (x, y, w // 8, h)) > 0.5:
                    moving.add(i)
            return len(moving) == len(self.outputs)
        self.expect(wait_until(check, 20, interval=0.2), what,
                    f"moving on outputs {sorted(moving)} of {len(self.outputs)}")

    def covered_outputs(self, outputs, covered=True):
        """Whether the rest covers each output (or, with covered False, none), an output
        showing one plain colour where nothing covers it."""
        def check():
            for output in outputs:
                path = os.path.join(self.c.folder, f"{output}.png")
                self.c.output_shot(output, path)
                width, height, data = rgb(path)
                counts = {}
                for y in range(0, height, 8):
                    row = data[y * width * 3:(y + 1) * width * 3]
                    for i in range(0, len(row), 24):
                        counts[row[i:i + 3]] = counts.get(row[i:i + 3], 0) + 1
                if (max(counts.values()) / sum(counts.values()) < 0.5) != covered:
                    return None
            return True
        return wait_until(check, 30, interval=0.5)

    def tab_to_ten_minutes_later(self, steps, what):
        """Types keys that move among the buttons that can be pressed early in a rest, five and
        ten minutes later, to the second and press it; steps are lists of keys, or calls made
        between them."""
        pressed = time.time()
        keys_before = len(self.peer_keys)
        for step in steps:
            if callable(step):
                step()
            else:
                self.c.type_keys(step)
        stored = wait_until(lambda: (
            lambda s: s if s.get("eyesSnoozes") == 1 else None)(self.snapshot()), 10)
        due = (stored or {}).get("eyesNextFire", 0) - pressed
        self.expect(stored is not None and abs(due - 600) < 10,
                    f"{what}: the keys reach the button for ten minutes later, which Space "
                    "presses", f"postponed by {due:.0f} s, " + self.key_detail(keys_before))

    def click_later_five(self, before):
        """A click on the button for five minutes later, on the first output, postpones a rest
        ten seconds in."""
        now = time.time()
        self.write_settings({"eyesRestSeconds": EYE_REST_SECONDS, "eyesRestEnd": now + 110,
                             "eyesNextFire": now - 10, "standNextFire": now + 3600})
        self.start_kovani()
        self.covered(before, "a rest ten seconds in")
        x, y, width, height = self.outputs[0]
        pressed = time.time()
        self.c.click(x + width * LATER_FIVE[0] // 1000, y + height * LATER_FIVE[1] // 1000)
        stored = wait_until(lambda: (
            lambda s: s if s.get("eyesSnoozes") == 1 else None)(self.snapshot()), 5)
        due = (stored or {}).get("eyesNextFire", 0) - pressed
        self.expect(stored is not None and abs(due - POSTPONE_SECONDS) < 5,
                    "a click on the button for five minutes later postpones the rest",
                    f"snapshot {self.snapshot()}")
        self.stop_kovani()

    def run_with_outputs_unplugged(self):
        """A rest while the output that holds the keyboard goes and another comes: the rest
        stays on the one left, covers the new one, and still takes the keys."""
        now = time.time()
        self.write_settings({"eyesRestSeconds": EYE_REST_SECONDS, "eyesNextFire": now + 8,
                             "standNextFire": now + 3600})
        self.start_kovani()
        outputs = self.c.output_names()
        self.expect(self.covered_outputs(outputs), f"the rest covers the outputs {outputs}")
        gone = outputs[0]
        self.expect(self.c.remove_output(gone), f"the output {gone} is unplugged")
        outputs.remove(gone)
        self.expect(self.covered_outputs(outputs) and self.app.poll() is None,
                    f"the rest still covers the output left, {outputs}")
        added = self.c.add_output()
        self.expect(added, "an output is plugged in")
        outputs.append(added)
        self.expect(self.covered_outputs(outputs), f"the rest covers the outputs {outputs}")
        # Held past the delay, Tab moves once more as it repeats; not once repeating is off.
        self.tab_to_ten_minutes_later([["Tab@800"], self.c.stop_repeating,
                                       ["Tab@800", "Tab", "space"]],
                                      "Tab held down, repeating and then with repeating off")
        self.expect(self.covered_outputs(outputs, covered=False),
                    "the postponed rest goes from every output")
        self.expect("Wayland connection" not in self.c.log_text("kovani"),
                    "the rest's Wayland connection held", self.c.log_text("kovani")[-2000:])
        self.stop_kovani()

    def run(self):
        self.c.launch()
        self.ok("the compositor runs headless with two outputs")
        if self.c.removes_outputs:
            self.run_with_outputs_unplugged()
            return
        self.start_peer()
        before = self.peer_shown()

        now = time.time()
        # Due once Kovani is up and, where there is no tray, its panel has been focused.
        self.write_settings({"eyesRestSeconds": EYE_REST_SECONDS, "eyesNextFire": now + 8,
                             "standNextFire": now + 3600})
        self.start_kovani()
        self.covered(before, "the rest that falls due")
        keys_before = len(self.peer_keys)
        pressed = time.time()
        stored = self.press_until("Escape", lambda: (
            lambda s: s if s.get("eyesSnoozes") == 1 else None)(self.snapshot()))
        due = (stored or {}).get("eyesNextFire", 0) - pressed
        self.expect_keys(stored is not None and abs(due - POSTPONE_SECONDS) < 5
                         and len(self.peer_keys) == keys_before,
                         "Escape postpones the rest, and the program under it gets no key",
                         self.key_detail(keys_before))
        if stored:
            self.expect(self.gone(before), "the postponed rest goes from every output")
        self.stop_kovani()
        if hasattr(self.c, "click"):
            self.click_later_five(before)

        # A rest 70 of 120 seconds in: past halfway, so Return ends it. On layer surfaces it
        # shows a video.
        now = time.time()
        settings = {"eyesRestSeconds": EYE_REST_SECONDS, "eyesRestEnd": now + 50,
                    "eyesNextFire": now - 70, "standNextFire": now + 3600}
        if self.c.layer_shell:
            clip = os.path.join(self.c.folder, "clip.mov")
            make_clip(clip)
            settings["wallpaperKey"] = "video:" + clip
            give_to_user(self.c.folder)
        self.write_settings(settings)
        self.start_kovani()
        self.covered(before, "a rest past halfway")
        if self.c.layer_shell:
            self.video_plays("a video plays behind the rest on every output")
            time.sleep(CLIP_SECONDS)
            self.video_plays("the video goes on once it has played through")
        keys_before = len(self.peer_keys)
        pressed = time.time()
        stored = self.press_until("Return", lambda: (
            lambda s: s if "eyesRestEnd" not in s else None)(self.snapshot()))
        due = (stored or {}).get("eyesNextFire", 0) - pressed
        # Ended early, the next countdown is shorter than the interval but starts anew.
        self.expect_keys(stored is not None and 60 < due <= EYES_INTERVAL_SECONDS + 5
                         and len(self.peer_keys) == keys_before,
                         "Return past halfway ends the rest, and the program under it gets no key",
                         self.key_detail(keys_before))
        if stored:
            self.expect(self.gone(before), "the ended rest goes from every output")
        self.stop_kovani()

        if not self.c.adds_outputs:
            return
        # Last, as the screenshots grow with the new output. The rest falls due once Kovani's
        # panel, over the program, has been focused.
        now = time.time()
        self.write_settings({"eyesRestSeconds": EYE_REST_SECONDS, "eyesNextFire": now + 8,
                             "standNextFire": now + 3600})
        self.start_kovani()
        self.covered(before, "a rest before an output is plugged in")
        self.covers_added_output()
        self.tab_to_ten_minutes_later([["Tab", "Tab", "Tab", "Shift+Tab", "space"]],
                                      "Tab and Shift+Tab, Kovani's panel focused before the rest")
        self.stop_kovani()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--peer", required=True)
    parser.add_argument("--kwin-keys", required=True)
    parser.add_argument("--mutter-keys", required=True)
    parser.add_argument("--gnome-extension", action="append", default=[],
                        help="also turn on this GNOME Shell extension, e.g. "
                             "ubuntu-appindicators@ubuntu.com")
    parser.add_argument("--only", nargs="*", default=None)
    parser.add_argument("--platform", help="run Kovani on this Qt platform instead of its choice")
    parser.add_argument("--keep", help="copy the screenshots to this folder (by default only "
                                       "those of a failed compositor, to BUILD_DIR/Testing)")
    args = parser.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    root = tempfile.mkdtemp(prefix="kovani-wayland-")
    os.chmod(root, 0o755)
    failed = []
    skipped = []
    passed = 0
    expected = 0
    try:
        binary = install_program(args.build, root)
        peer = os.path.join(root, "peer")
        shutil.copy(args.peer, peer)
        give_to_user(root)
        makers = {
            "sway": lambda: Sway(root),
            "sway-nested": lambda: NestedSway(root),
            "kwin": lambda: KWin(root, args.kwin_keys),
            "gnome-shell": lambda: GnomeShell(root, args.mutter_keys, args.gnome_extension),
        }
        for name, make in makers.items():
            if args.only and name not in args.only:
                continue
            compositor = make()
            keep = args.keep
            scenario = Scenario(compositor, binary, peer, args.platform)
            try:
                scenario.run()
            except Unavailable as reason:
                skipped.append(name)
                print(f"SKIP - {name} cannot run here: {reason}", flush=True)
            except CheckFailed as failure:
                failed.append(name)
                print(f"FAIL - {failure}", flush=True)
                keep = keep or os.path.join(args.build, "Testing", "wayland-screenshots")
                print(f"   screenshots in {keep}", flush=True)
                print(f"--- kovani's output under {name}:\n" + compositor.log_text("kovani"),
                      file=sys.stderr)
            finally:
                compositor.close()
                if keep:
                    os.makedirs(keep, exist_ok=True)
                    for shot in os.listdir(compositor.folder):
                        if shot.endswith(".png"):
                            shutil.copy(os.path.join(compositor.folder, shot),
                                        os.path.join(keep, f"{name}-{shot}"))
            passed += scenario.passed
            expected += scenario.expected_failures
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print(f"{passed} passed, {expected} expected failures, {len(failed)} compositors failed "
          f"{failed}, {len(skipped)} skipped {skipped}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
