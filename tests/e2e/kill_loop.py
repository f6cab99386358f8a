#!/usr/bin/env python3
"""Kills Kovani with SIGKILL at random moments while it keeps writing its settings, and checks
after every kill that the settings file is still a whole settings document.

One Xvfb, window manager and bus pair serve every cycle. Reminders run with penalties off, so
postponing is never refused: a key loop presses Ctrl+L (a held rest opens: a write) and Escape
(it is postponed: another write) over and over, and each start writes the snapshot too.

kill_loop.py --build BUILD_DIR [--cycles 1000] [--longest-life 1.2] [--seed N]
"""

import argparse
import os
import random
import signal
import sys
import time

from desktop import Desktop, KovaniHome, install_program

KEY_LOOP = "while :; do xdotool key --delay 15 ctrl+l Escape; done"


def settings_state(home):
    """'ok' when the file is a settings document, 'missing' when there is none, else 'torn'."""
    try:
        home.snapshot()
        return "ok"
    except FileNotFoundError:
        return "missing"
    except ValueError:
        return "torn"


def stamp(path):
    try:
        return os.stat(path).st_mtime_ns
    except FileNotFoundError:
        return None


def watch_writes(path, seconds):
    """Waits that long and counts the changes of the file's time stamp seen meanwhile."""
    deadline = time.monotonic() + seconds
    last = stamp(path)
    seen = 0
    while time.monotonic() < deadline:
        time.sleep(0.005)
        current = stamp(path)
        seen += current != last
        last = current
    return seen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--cycles", type=int, default=1000)
    parser.add_argument("--longest-life", type=float, default=1.2,
                        help="each run is killed after a random time up to this many seconds")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    chance = random.Random(args.seed)

    with Desktop(want_two_screens=False) as desktop:
        binary = install_program(args.build, desktop.folder)
        home = KovaniHome(desktop)
        now = time.time()
        home.write_settings({
            "kovani.language": "en",
            "kovani.snapshot": {"penaltyEnabled": False, "eyesRestSeconds": 300,
                                "eyesNextFire": now - 1, "standNextFire": now + 1800},
        })
        desktop.start(["sh", "-c", KEY_LOOP], "keys")

        torn = missing = wrote = temp_left = writes = 0
        started = time.monotonic()
        for cycle in range(1, args.cycles + 1):
            before = stamp(home.settings)
            app = desktop.start([binary], "kovani", env=home.env)
            writes += watch_writes(home.settings, chance.uniform(0, args.longest_life))
            desktop.stop(app, signal.SIGKILL)
            state = settings_state(home)
            torn += state == "torn"
            missing += state == "missing"
            wrote += stamp(home.settings) != before
            temp_left += os.path.exists(home.settings + ".tmp")
            if state != "ok":
                print(f"cycle {cycle}: the settings file is {state}", flush=True)
            if cycle % 100 == 0:
                print(f"... {cycle} kills, {torn} torn, {time.monotonic() - started:.0f} s",
                      flush=True)

        folder = os.path.dirname(home.settings)
        set_aside = sorted(name for name in os.listdir(folder) if ".corrupt" in name)
        cycles = args.cycles
        print(f"torn_files: {torn} of {cycles}")
        print(f"missing_files: {missing} of {cycles}")
        print(f"kills_after_a_write: {wrote} of {cycles}")
        print(f"writes_seen: {writes}")
        print(f"temp_file_left_after_kill: {temp_left} of {cycles}")
        print(f"set_aside_files: {len(set_aside)}")
        print(f"seconds_per_cycle: {(time.monotonic() - started) / cycles:.2f}")
    return 0 if torn == 0 and missing == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
