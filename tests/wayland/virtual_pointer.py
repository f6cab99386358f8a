#!/usr/bin/env python3
"""Clicks at a point of a wlroots compositor's layout through its virtual pointer protocol, as a
pointer device would: virtual_pointer.py X Y WIDTH HEIGHT, the layout being WIDTH by HEIGHT.
Speaks the Wayland wire protocol itself, so that no client library is needed."""

import os
import socket
import struct
import sys
import time

BTN_LEFT = 0x110


class Connection:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"],
                            os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, target, opcode, payload=b""):
        self.sock.sendall(struct.pack("<II", target, (8 + len(payload)) << 16 | opcode) + payload)

    def events(self):
        """Reads events until the compositor has answered a round trip."""
        callback = self.new_id()
        self.send(1, 0, struct.pack("<I", callback))
        while True:
            while len(self.buffer) < 8:
                self.buffer += self.sock.recv(4096)
            target, word = struct.unpack("<II", self.buffer[:8])
            size = word >> 16
            while len(self.buffer) < size:
                self.buffer += self.sock.recv(4096)
            payload, self.buffer = self.buffer[8:size], self.buffer[size:]
            if target == callback:
                return
            yield target, word & 0xffff, payload


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def main():
    x, y, width, height = (int(arg) for arg in sys.argv[1:5])
    wayland = Connection()
    registry = wayland.new_id()
    wayland.send(1, 1, struct.pack("<I", registry))
    manager = None
    for target, opcode, payload in wayland.events():
        if target == registry and opcode == 0:
            name, length = struct.unpack("<II", payload[:8])
            interface = payload[8:8 + length - 1].decode()
            if interface == "zwlr_virtual_pointer_manager_v1":
                manager = wayland.new_id()
                wayland.send(registry, 0, struct.pack("<I", name) + string(interface)
                             + struct.pack("<II", 1, manager))
    if manager is None:
        sys.exit("the compositor offers no virtual pointer")
    pointer = wayland.new_id()
    wayland.send(manager, 0, struct.pack("<II", 0, pointer))
    list(wayland.events())
    # Programs see the new pointer before it moves, and the move before the button.
    time.sleep(0.3)
    stamp = lambda: int(time.monotonic() * 1000) & 0xffffffff  # noqa: E731
    wayland.send(pointer, 1, struct.pack("<IIIII", stamp(), x, y, width, height))
    wayland.send(pointer, 4)
    list(wayland.events())
    time.sleep(0.2)
    for state in (1, 0):
        wayland.send(pointer, 2, struct.pack("<III", stamp(), BTN_LEFT, state))
        wayland.send(pointer, 4)
        list(wayland.events())
        time.sleep(0.1)


if __name__ == "__main__":
    main()
