#!/usr/bin/env python3
"""Kovani from its installed layout on a real desktop stack: the tray icon, the overlay on every
screen within two seconds, the notification, Escape, Super+Alt+L, a screen lock and unlock, the
snapshot written at SIGTERM, no notification left behind at quitting, time away counted as a
rest, and a rest that waits while another program is full screen.

desktop_e2e.py --build BUILD_DIR --screensaver-peer PATH_TO_kovani_screensaver_peer
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import time

from desktop import (CheckFailed, Desktop, KovaniHome, install_program, pixel, wait_until)

OVERLAY_TITLES = ("Kovani", "岚舟")
FIRST_EYE_PROMPT = "Time for the eyes"
EYE_BODY = "Look about 6 meters away and let the eyes rest"
EYE_REST_SECONDS = 120
POSTPONE_SECONDS = 300
# The shortest eye rest, so the time away it takes is short.
ACTIVITY_REST_SECONDS = 5
# Faults that mean the package or the build lacks a part.
MISSING_PART_MESSAGES = ("is not installed", "error while loading shared libraries",
                         "Cannot load library", "Could not load the Qt platform plugin",
                         "failed to load component")


class Scenario:
    def __init__(self, desktop, home, binary, peer_program, other_client):
        self.desktop = desktop
        self.home = home
        self.binary = binary
        self.peer_program = peer_program
        self.other_client = other_client
        self.passed = 0

    def ok(self, text):
        self.passed += 1
        print("ok -", text, flush=True)

    def expect(self, condition, text, detail=""):
        if not condition:
            raise CheckFailed(text + (": " + detail if detail else ""))
        self.ok(text)

    def snapshot_when(self, condition, timeout, what):
        def matching():
            stored = self.home.snapshot()
            return stored if condition(stored) else None
        found = wait_until(matching, timeout)
        if not found:
            raise CheckFailed(f"{what}; the snapshot is {self.home.snapshot()}")
        return found

    # Windows

    def overlays(self):
        """The geometries of the viewable full-screen overlay windows."""
        return sorted(
            geometry for window_id, name, _, geometry, parent in self.desktop.windows()
            if parent is None and name in OVERLAY_TITLES and geometry[2] >= 640
            and self.desktop.is_viewable(window_id))

    def covered(self, blank):
        """Whether every screen shows the overlay: the windows match the screens and most
        sampled pixels of each screen have left the blank desktop's colour for a picture."""
        if self.overlays() != self.desktop.screens:
            return False
        shot = self.desktop.screenshot()
        for x, y, width, height in self.desktop.screens:
            points = [(x + width * i // 9, y + height * j // 7)
                      for i in range(1, 9) for j in range(1, 7)]
            changed = [pixel(shot, *p) for p in points if pixel(shot, *p) != pixel(blank, *p)]
            if len(changed) < 0.9 * len(points) or len(set(changed)) < 8:
                return False
        return True

    def overlays_gone(self):
        return wait_until(lambda: not self.overlays(), 3) is not None

    # The story

    def run(self):
        blank = self.desktop.screenshot()
        now = time.time()
        self.home.write_settings({
            "kovani.language": "en",
            "kovani.snapshot": {
                "eyesRestSeconds": EYE_REST_SECONDS,
                "eyesNextFire": now - 1,
                "standNextFire": now + 1800,
            },
        })
        self.peer = self.desktop.start([self.peer_program], "screensaver-peer",
                                       env=self.home.env, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE)
        self.expect(self.peer.stdout.readline().strip() == b"ready",
                    "a screen saver owns org.freedesktop.ScreenSaver")

        launched = time.monotonic()
        self.app = self.desktop.start([self.binary], "kovani", env=self.home.env)
        covered = wait_until(lambda: self.covered(blank), 2.0)
        elapsed = time.monotonic() - launched
        screens = len(self.desktop.screens)
        self.expect(covered, f"the overlay covers all {screens} screen(s) within 2 s",
                    f"windows {self.overlays()} for screens {self.desktop.screens}")
        print(f"   overlay up {elapsed:.2f} s after launch", flush=True)
        self.check_tray_icon()
        self.check_notification_shown()
        self.check_focus_stays_with_the_rest()
        self.check_escape_postpones()
        self.check_hot_key_opens_held_rest(blank)
        self.check_lock_and_unlock(blank)
        self.check_sigterm_writes_snapshot()
        self.check_quitting_withdraws_the_notification()
        self.check_control_from_outside()
        self.check_time_away_counts()
        self.check_full_screen_makes_rests_wait()
        self.check_log()

    def check_tray_icon(self):
        def icon():
            windows = self.desktop.windows()
            parents = {window_id: parent for window_id, _, _, _, parent in windows}
            panel = self.desktop.tray_panel()

            def embedded(window_id):
                while window_id:
                    window_id = parents.get(window_id)
                    if window_id == panel:
                        return True
                return False
            return [window_id for window_id, _, klass, _, _ in windows
                    if '"kovani"' in klass and embedded(window_id)
                    and self.desktop.is_viewable(window_id)]
        self.expect(wait_until(icon, 5), "the tray icon is embedded in trayer's panel")

    def check_notification_shown(self):
        self.expect(wait_until(lambda: self.desktop.notification_count() == 1, 5),
                    "dunst shows one notification",
                    f"{self.desktop.notification_count()} displayed")

    def focused_name(self):
        return self.desktop.run(["xdotool", "getwindowfocus", "getwindowname"],
                                check=False).strip()

    def check_focus_stays_with_the_rest(self):
        """A window opening behind the rest and Alt+Tab to it leave the keyboard with the rest,
        so the Escape of the next check reaches it."""
        other = self.desktop.start(["xmessage", "-geometry", "+60+60", "behind the rest"],
                                   "xmessage")
        shown = wait_until(lambda: [w for w, name, _, _, _ in self.desktop.windows()
                                    if name == "xmessage" and self.desktop.is_viewable(w)], 5)
        self.expect(shown, "a window opens behind the rest")
        self.desktop.run(["xdotool", "key", "alt+Tab"])
        time.sleep(0.3)
        self.expect(wait_until(lambda: self.focused_name() in OVERLAY_TITLES, 2),
                    "after Alt+Tab the keyboard is back with the rest", self.focused_name())
        self.desktop.stop(other)

    def check_escape_postpones(self):
        pressed = time.time()
        self.desktop.run(["xdotool", "key", "Escape"])
        stored = self.snapshot_when(lambda s: s.get("eyesSnoozes") == 1, 3,
                                    "Escape did not postpone the eye rest")
        self.expect(stored.get("eyesPenalty") == 1, "Escape raises the penalty to 1")
        due = stored.get("eyesNextFire", 0) - pressed
        self.expect(abs(due - POSTPONE_SECONDS) < 3,
                    f"the eye rest comes back {due:.1f} s after Escape")
        self.expect("eyesRestEnd" not in stored, "the postponed rest is closed")
        self.expect(self.overlays_gone(), "the overlay goes")
        self.expect(wait_until(lambda: self.desktop.notification_count() == 0, 3),
                    "the notification is withdrawn")
        closed = self.desktop.notification_history()
        self.expect(any(entry.get("appname") == "Kovani" and entry.get("summary") ==
                        FIRST_EYE_PROMPT and entry.get("body") == EYE_BODY for entry in closed),
                    "the notification was Kovani's, with the eye rest's prompt", str(closed))

    def check_hot_key_opens_held_rest(self, blank):
        pressed = time.time()
        self.desktop.run(["xdotool", "key", "super+alt+l"])
        stored = self.snapshot_when(lambda s: s.get("eyesHeld") is True, 3,
                                    "Super+Alt+L did not open a held rest")
        length = stored.get("eyesRestEnd", 0) - pressed
        self.expect(abs(length - EYE_REST_SECONDS * 1.5) < 3,
                    f"Super+Alt+L opens a held eye rest of {length:.0f} s (level 1)")
        self.expect(wait_until(lambda: self.covered(blank), 3), "the overlay is up again")

    def tell_screen_saver(self, line):
        self.peer.stdin.write(line.encode() + b"\n")
        self.peer.stdin.flush()
        if self.peer.stdout.readline().strip() != b"sent":
            raise CheckFailed(f"the screen saver could not send {line}")

    def check_lock_and_unlock(self, blank):
        self.tell_screen_saver("lock")
        stored = self.snapshot_when(lambda s: "eyesLockRest" in s, 3,
                                    "the lock did not freeze the rest")
        left = stored["eyesLockRest"]
        self.expect("eyesRestEnd" not in stored and stored.get("eyesHeld") is True,
                    f"a lock freezes the held rest with {left:.0f} s left")
        self.expect(self.overlays_gone(), "the overlay hides while the screen is locked")
        time.sleep(2)
        unlocked = time.time()
        self.tell_screen_saver("unlock")
        stored = self.snapshot_when(lambda s: "eyesRestEnd" in s, 3,
                                    "the unlock did not reopen the rest")
        resumed = stored["eyesRestEnd"] - unlocked
        self.expect(abs(resumed - left) < 1.5 and "eyesLockRest" not in stored,
                    f"the unlock reopens it with its {resumed:.0f} s left")
        self.expect(wait_until(lambda: self.covered(blank), 3), "the overlay is back")

    def check_sigterm_writes_snapshot(self):
        before = self.home.snapshot()
        # Far enough from the last write that a write at quitting shows in the time stamp.
        time.sleep(1)
        last_written = os.stat(self.home.settings).st_mtime
        terminated = time.time()
        os.kill(self.app.pid, signal.SIGTERM)
        try:
            status = self.app.wait(10)
        except subprocess.TimeoutExpired:
            raise CheckFailed("kovani did not quit on SIGTERM")
        self.expect(status == 0, f"SIGTERM quits kovani cleanly (status {status})")
        written = os.stat(self.home.settings).st_mtime
        # The file system's clock may trail time.time() by a few milliseconds.
        self.expect(written > last_written + 0.5 and written >= terminated - 0.02,
                    f"the settings file is written at quitting ({written - terminated:+.3f} s)")
        after = self.home.snapshot()
        state = ("eyesHeld", "eyesRestEnd", "eyesSnoozes", "eyesPenalty", "standNextFire")
        self.expect(all(after.get(key) == before.get(key) for key in state),
                    "it holds the state at quitting: the held rest, its end, the dodges")
        self.expect(not os.path.exists(self.home.settings + ".tmp"), "no temp file is left")

    def check_quitting_withdraws_the_notification(self):
        now = time.time()
        self.home.write_settings({
            "kovani.language": "en",
            "kovani.snapshot": {"eyesNextFire": now - 1, "standNextFire": now + 1800},
        })
        self.app = self.desktop.start([self.binary], "kovani", env=self.home.env)
        self.expect(wait_until(lambda: self.desktop.notification_count() == 1, 5),
                    "started again with the eye rest due, dunst shows its notification")
        os.kill(self.app.pid, signal.SIGTERM)
        try:
            self.app.wait(10)
        except subprocess.TimeoutExpired:
            raise CheckFailed("kovani did not quit on SIGTERM")
        self.expect(self.desktop.notification_count() == 0,
                    "quitting during the rest takes its notification away")

    def kovani(self, *verb):
        """Runs `kovani VERB` as a script would; its status, output and errors."""
        result = subprocess.run([self.binary, *verb], env=self.home.env, capture_output=True,
                                timeout=10)
        return result.returncode, result.stdout.decode().strip(), result.stderr.decode().strip()

    def check_control_from_outside(self):
        now = time.time()
        self.home.write_settings({
            "kovani.language": "en",
            "kovani.snapshot": {"penaltyEnabled": False, "eyesNextFire": now + 1200,
                                "standNextFire": now + 2700},
        })
        self.app = self.desktop.start([self.binary], "kovani", env=self.home.env)
        self.expect(wait_until(lambda: self.kovani("status")[0] == 0, 5),
                    "kovani status reaches the running instance")

        window = self.desktop.start([self.other_client, "window"], "other-window",
                                    env=self.home.env, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE)
        self.expect(window.stdout.readline().strip() == b"ready", "another program has the focus")
        # X after Ctrl+L: once its line is in, Ctrl+L's would be too.
        self.desktop.run(["xdotool", "key", "ctrl+l", "x"])
        seen = []
        while not seen or not seen[-1].startswith("key 78 "):
            seen.append(window.stdout.readline().decode().strip())
        self.expect(any(line.startswith("key 6c ") and int(line.split()[2], 16) & 4
                        for line in seen), "Ctrl+L typed into another window arrives there",
                    str(seen))
        self.desktop.stop(window)

        self.desktop.run(["xdotool", "key", "super+alt+l"])
        self.snapshot_when(lambda s: s.get("eyesHeld") is True, 3,
                           "Super+Alt+L did not open a held rest")
        self.ok("Super+Alt+L opens a held rest")
        status, output, _ = self.kovani("status", "--json")
        eyes = json.loads(output)["eyes"] if status == 0 else {}
        self.expect(eyes.get("phase") == "resting" and eyes.get("held") is True,
                    "kovani status --json reports the held eye rest", output)
        status, _, errors = self.kovani("done")
        self.expect(status == 0, "kovani done answers 0", errors)
        self.snapshot_when(lambda s: "eyesRestEnd" not in s and s.get("eyesHeld") is False, 3,
                           "kovani done did not end the rest")
        self.ok("kovani done ends it")
        paused = time.time()
        status, _, errors = self.kovani("pause", "15")
        self.expect(status == 0, "kovani pause 15 answers 0", errors)
        stored = self.snapshot_when(lambda s: "pauseUntil" in s, 3, "kovani pause did not pause")
        self.expect(abs(stored["pauseUntil"] - paused - 900) < 3, "kovani pause 15 pauses")
        status, output, _ = self.kovani("status")
        self.expect(status == 0 and "paused until" in output, "kovani status says so", output)
        status, _, errors = self.kovani("quit")
        try:
            quit_status = self.app.wait(10)
        except subprocess.TimeoutExpired:
            raise CheckFailed("kovani quit did not end the instance")
        self.expect(status == 0 and quit_status == 0, "kovani quit ends it cleanly", errors)
        status, _, errors = self.kovani("rest")
        self.expect(status == 1 and errors == "kovani: Kovani is not running",
                    "with none running, kovani rest says so and answers 1", errors)

    def start_watching_activity(self, eyes_due_in):
        now = time.time()
        self.home.write_settings({
            "kovani.language": "en",
            "kovani.snapshot": {"penaltyEnabled": False, "eyesRestSeconds": ACTIVITY_REST_SECONDS,
                                "eyesNextFire": now + eyes_due_in, "standNextFire": now + 2700,
                                "awayCountsAsRest": True, "waitDuringFullScreen": True},
        })
        self.app = self.desktop.start([self.binary], "kovani", env=self.home.env)
        self.expect(wait_until(lambda: self.kovani("status")[0] == 0, 5), "kovani runs again")

    def quit_app(self):
        self.kovani("quit")
        self.app.wait(10)

    def check_time_away_counts(self):
        self.start_watching_activity(1200)
        self.desktop.run(["xdotool", "mousemove", "200", "200"])
        before = self.home.snapshot()["eyesNextFire"]
        time.sleep(ACTIVITY_REST_SECONDS + 3)
        self.expect(self.home.snapshot()["eyesNextFire"] == before,
                    "time away alone leaves the eye countdown as it was")
        pressed = time.time()
        self.desktop.run(["xdotool", "key", "shift"])
        self.snapshot_when(lambda s: abs(s["eyesNextFire"] - (pressed + 1200)) < 3, 5,
                           "a key press after time away did not restart the eye countdown")
        self.ok(f"a key press after {ACTIVITY_REST_SECONDS + 3} s away restarts the eye countdown "
                "at the full interval")
        self.quit_app()

    def check_full_screen_makes_rests_wait(self):
        window = self.desktop.start([self.other_client, "window"], "full-screen-window",
                                    env=self.home.env, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE)
        self.expect(window.stdout.readline().strip() == b"ready", "another program has a window")
        self.desktop.run(["wmctrl", "-r", ":ACTIVE:", "-b", "add,fullscreen"])
        self.start_watching_activity(2)
        time.sleep(4)
        self.expect(not self.overlays() and "eyesRestEnd" not in self.home.snapshot(),
                    "a rest due while another program is full screen waits")
        left = time.monotonic()
        self.desktop.run(["wmctrl", "-r", ":ACTIVE:", "-b", "remove,fullscreen"])
        self.expect(wait_until(lambda: self.overlays(), 3),
                    "the rest opens when the window leaves full screen")
        print(f"   rest up {time.monotonic() - left:.2f} s after full screen ended", flush=True)
        self.desktop.stop(window)
        self.quit_app()

    def check_log(self):
        log = self.desktop.log_text("kovani")
        missing = [line for line in log.splitlines()
                   if any(message in line for message in MISSING_PART_MESSAGES)]
        self.expect(not missing, "no missing library, plugin or QML module", "\n".join(missing))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--screensaver-peer", required=True)
    parser.add_argument("--other-client", required=True)
    args = parser.parse_args()

    scenario = None
    try:
        with Desktop() as desktop:
            if desktop.skip_note:
                print("SKIP:", desktop.skip_note, flush=True)
            desktop.start_notifications()
            desktop.start_tray()
            binary = install_program(args.build, desktop.folder)
            scenario = Scenario(desktop, KovaniHome(desktop), binary, args.screensaver_peer,
                                args.other_client)
            try:
                scenario.run()
            except CheckFailed:
                print("--- kovani's output:\n" + desktop.log_text("kovani"), file=sys.stderr)
                raise
    except CheckFailed as failure:
        passed = scenario.passed if scenario else 0
        print(f"FAIL: {failure}\n{passed} passed, 1 failed", flush=True)
        return 1
    print(f"{scenario.passed} passed, 0 failed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
