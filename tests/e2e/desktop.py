"""A private desktop for whole-program runs: an X server, a window manager, a session bus and a
stand-in system bus, a notification server and a tray, in a temporary folder. Every program is
started in a process group of its own and told to die with this process; `Desktop.close()`
ends them all, newest first, also after a failed check."""

import ctypes
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)

# The two screens of the Xorg desktop, as xrandr lays them out.
TWO_SCREENS = [(0, 0, 1280, 800), (1280, 0, 1024, 768)]
ONE_SCREEN = [(0, 0, 1280, 800)]

# Xorg with the dummy driver, shared with the overlay benchmark.
XORG_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xorg-dummy.conf")

# No service directory: nothing is started on demand, a name is owned only by whoever took it.
BUS_CONFIG = """\
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# Notifications stay until they are withdrawn, so a check never races a time-out.
DUNST_CONFIG = """\
[global]
    monitor = 0
    follow = none
    origin = top-right
    offset = 10x40
    idle_threshold = 0
    history_length = 50
[urgency_low]
    timeout = 0
[urgency_normal]
    timeout = 0
[urgency_critical]
    timeout = 0
"""


class CheckFailed(Exception):
    pass


def wait_until(condition, timeout, interval=0.05):
    """Polls until condition() returns something true and returns it, or None after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


def _die_with_parent():
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _quit_on_sigterm(*_):
    sys.exit(128 + signal.SIGTERM)


class Desktop:
    """The desktop's programs and folders. Use as a context manager."""

    def __init__(self, want_two_screens=True):
        self._want_two_screens = want_two_screens
        self._children = []
        self.folder = tempfile.mkdtemp(prefix="kovani-desktop-")
        self.logs = os.path.join(self.folder, "logs")
        os.makedirs(self.logs)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "TZ": os.environ.get("TZ", "UTC"),
        }
        # A sanitizer build's options, its leak suppressions among them, reach every program.
        self.env.update({name: value for name, value in os.environ.items()
                         if name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")})
        self.screens = []
        self.skip_note = None

    def __enter__(self):
        # A terminated run still unwinds, so the programs stop and the folder goes.
        signal.signal(signal.SIGTERM, _quit_on_sigterm)
        try:
            self._start_display()
            self._start_buses()
            self._start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    # Programs

    def start(self, args, name, env=None, stdin=subprocess.DEVNULL, stdout=None, pass_fds=()):
        """Starts a program in its own process group; its output goes to logs/<name>.log unless
        stdout is given."""
        log = open(os.path.join(self.logs, name + ".log"), "ab")
        child = subprocess.Popen(
            args,
            env=env or self.env,
            stdin=stdin,
            stdout=stdout if stdout is not None else log,
            stderr=log,
            pass_fds=pass_fds,
            start_new_session=True,
            preexec_fn=_die_with_parent,
        )
        log.close()
        self._children.append(child)
        return child

    def stop(self, child, sig=signal.SIGTERM, timeout=5):
        """Ends the child's process group and waits for the child; returns its exit status."""
        if child.poll() is None:
            try:
                os.killpg(child.pid, sig)
            except ProcessLookupError:
                pass
            try:
                child.wait(timeout)
            except subprocess.TimeoutExpired:
                os.killpg(child.pid, signal.SIGKILL)
                child.wait()
        if child in self._children:
            self._children.remove(child)
        return child.returncode

    def close(self):
        for child in reversed(list(self._children)):
            self.stop(child, timeout=3)
        shutil.rmtree(self.folder, ignore_errors=True)

    def run(self, args, timeout=10, check=True):
        """Runs a short tool on the desktop and returns its standard output as text."""
        result = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise CheckFailed(f"{args[0]} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def log_text(self, name):
        try:
            with open(os.path.join(self.logs, name + ".log"), errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    # The X server

    def _start_display(self):
        if self._want_two_screens and os.geteuid() == 0 and self._start_xorg():
            self.screens = TWO_SCREENS
            return
        if self._want_two_screens:
            self.skip_note = (
                "Xorg with the dummy driver and two screens could not start (it needs root): "
                "one Xvfb screen, the two-screen checks are skipped"
            )
        display = self._start_x_server(
            ["Xvfb", "-screen", "0", "1280x800x24", "-nolisten", "tcp"], "xvfb")
        if not display:
            raise CheckFailed("Xvfb did not start:\n" + self.log_text("xvfb"))
        self.screens = ONE_SCREEN

    def _start_xorg(self):
        display = self._start_x_server(
            ["Xorg", "-config", XORG_CONFIG, "-noreset", "-nolisten", "tcp",
             "-logfile", os.path.join(self.logs, "xorg-server.log")], "xorg")
        if not display:
            return False
        try:
            self.run(["xrandr", "--output", "DUMMY0", "--mode", "1280x800"])
            self.run(["xrandr", "--addmode", "DUMMY1", "1024x768"])
            self.run(["xrandr", "--output", "DUMMY1", "--mode", "1024x768", "--pos", "1280x0"])
            if self.monitors() == TWO_SCREENS:
                return True
        except (CheckFailed, subprocess.TimeoutExpired):
            pass
        self.stop(self._x_server)
        del self.env["DISPLAY"]
        return False

    def _start_x_server(self, args, name):
        """Starts a server that picks a free display itself and says which on -displayfd."""
        read_end, write_end = os.pipe()
        try:
            self._x_server = self.start(args + ["-displayfd", str(write_end)], name,
                                        pass_fds=(write_end,))
        finally:
            os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb", buffering=0) as announce:
            deadline = time.monotonic() + 15
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                ready, _, _ = select.select([announce], [], [], deadline - time.monotonic())
                chunk = announce.read(16) if ready else b""
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            self.stop(self._x_server)
            return None
        self.env["DISPLAY"] = ":" + number.strip().decode()
        return self.env["DISPLAY"]

    def monitors(self):
        """The screens as (x, y, width, height), as xrandr reports them."""
        found = []
        for line in self.run(["xrandr", "--listmonitors"]).splitlines()[1:]:
            # " 0: +*DUMMY0 1280/0x800/0+0+0  DUMMY0"
            geometry = line.split()[2]
            size, x, y = geometry.split("+")
            width, height = (int(part.split("/")[0]) for part in size.split("x"))
            found.append((int(x), int(y), width, height))
        return sorted(found)

    # Buses, window manager, notifications, tray

    def _start_bus(self, name):
        folder = os.path.join(self.folder, name)
        os.makedirs(folder)
        config = os.path.join(folder, "bus.conf")
        with open(config, "w") as out:
            out.write(BUS_CONFIG.format(folder=folder))
        read_end, write_end = os.pipe()
        self.start(["dbus-daemon", "--nofork", f"--print-address={write_end}",
                    "--config-file=" + config], name, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as announce:
            ready, _, _ = select.select([announce], [], [], 10)
            address = announce.readline().strip() if ready else ""
        if not address:
            raise CheckFailed(f"dbus-daemon ({name}) did not start")
        return address

    def _start_buses(self):
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus("session-bus")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self._start_bus("system-bus")

    def _start_window_manager(self):
        self.start(["openbox", "--sm-disable"], "openbox")
        if not wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False), 10):
            raise CheckFailed("openbox did not start:\n" + self.log_text("openbox"))

    def start_notifications(self):
        config = os.path.join(self.folder, "dunstrc")
        with open(config, "w") as out:
            out.write(DUNST_CONFIG)
        self.start(["dunst", "-config", config], "dunst")
        if not wait_until(lambda: self.notification_count() is not None, 10):
            raise CheckFailed("dunst did not start:\n" + self.log_text("dunst"))

    def notification_count(self):
        result = subprocess.run(["dunstctl", "count", "displayed"], env=self.env,
                                capture_output=True, timeout=10)
        text = result.stdout.decode().strip()
        return int(text) if result.returncode == 0 and text.isdigit() else None

    def notification_history(self):
        """Notifications dunst has closed, newest first, as dicts of plain values."""
        data = json.loads(self.run(["dunstctl", "history"]))["data"][0]
        return [{key: field["data"] for key, field in entry.items()} for entry in data]

    def start_tray(self):
        self.start(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                    "--height", "24"], "trayer")
        if not wait_until(lambda: self.tray_panel(), 10):
            raise CheckFailed("trayer did not start:\n" + self.log_text("trayer"))

    # Windows and pixels

    _TREE_LINE = re.compile(
        r'^(?P<id>0x[0-9a-f]+) (?:"(?P<name>.*)"|\(has no name\)): \((?P<klass>.*)\)\s+'
        r'(?P<width>\d+)x(?P<height>\d+)\+-?\d+\+-?\d+\s+\+(?P<x>-?\d+)\+(?P<y>-?\d+)$')

    def windows(self):
        """Every window below the root as (id, name, class, (x, y, width, height), parent id),
        with the position on the root."""
        found = []
        parents = []
        for line in self.run(["xwininfo", "-root", "-tree"]).splitlines():
            match = self._TREE_LINE.match(line.strip())
            if not match:
                continue
            depth = len(line) - len(line.lstrip())
            while parents and parents[-1][0] >= depth:
                parents.pop()
            geometry = tuple(int(match[key]) for key in ("x", "y", "width", "height"))
            found.append((match["id"], match["name"] or "", match["klass"], geometry,
                          parents[-1][1] if parents else None))
            parents.append((depth, match["id"]))
        return found

    def is_viewable(self, window_id):
        return "IsViewable" in self.run(["xwininfo", "-id", window_id], check=False)

    def tray_panel(self):
        """The id of trayer's panel, the window that embeds the icons, or None."""
        for window_id, name, klass, _, _ in self.windows():
            if name == "panel" and '"trayer"' in klass:
                return window_id
        return None

    def screenshot(self):
        """The root window as (width, height, RGB bytes)."""
        data = subprocess.run(["import", "-window", "root", "ppm:-"], env=self.env,
                              capture_output=True, timeout=30, check=True).stdout
        # A binary PPM: "P6\n<width> <height>\n<max>\n" and the pixels.
        fields = []
        position = 0
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            if data[position:position + 1] == b"#":
                position = data.index(b"\n", position) + 1
                continue
            end = position
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[position:end])
            position = end
        width, height = int(fields[1]), int(fields[2])
        return width, height, data[position + 1:]


def pixel(shot, x, y):
    width, _, pixels = shot
    offset = (y * width + x) * 3
    return tuple(pixels[offset:offset + 3])


def install_program(build, folder):
    """Installs the build into folder/prefix as a package would lay it out; returns the binary."""
    prefix = os.path.join(folder, "prefix")
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(prefix, "bin", "kovani")


class KovaniHome:
    """A user's folders for one Kovani: home, XDG folders, a private runtime folder, and the
    settings file in them."""

    def __init__(self, desktop):
        self.home = os.path.join(desktop.folder, "home")
        config = os.path.join(self.home, ".config")
        runtime = os.path.join(desktop.folder, "runtime")
        os.makedirs(os.path.join(config, "Kovani"))
        os.makedirs(runtime, mode=0o700)
        self.settings = os.path.join(config, "Kovani", "Kovani.json")
        self.env = dict(
            desktop.env,
            HOME=self.home,
            XDG_CONFIG_HOME=config,
            XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
            XDG_RUNTIME_DIR=runtime,
            QT_QPA_PLATFORM="xcb",
        )

    def write_settings(self, document):
        with open(self.settings, "w") as out:
            json.dump(document, out)

    def snapshot(self):
        """The stored snapshot; raises ValueError unless the file is a settings document."""
        with open(self.settings, "rb") as stored:
            document = json.loads(stored.read())
        if not isinstance(document, dict) or not isinstance(document.get("kovani.snapshot"), dict):
            raise ValueError("not a settings document")
        return document["kovani.snapshot"]
