#!/usr/bin/env python3
"""Writes glass.wav: the soft, glassy chime that opens an automatic rest.

A struck glass is a few inharmonic partials that die away quickly, the high ones first; two
slightly detuned copies of the lowest give it a faint shimmer. The attack is a short raised
cosine (no click at the start), the tail fades to silence before the end (none there either),
and the peak is scaled to -6 dBFS. Mono, 16-bit PCM, 48 kHz, 1.1 s. Only Python's standard
library is used; run it from anywhere and commit the result.
"""
import math
import struct
import wave
from pathlib import Path

RATE = 48000
LENGTH = 1.1  # seconds
ATTACK = 0.008  # seconds
TAIL = 0.25  # seconds of fade-out at the end
PEAK_DBFS = -6.0
FUNDAMENTAL = 1046.5  # C6

# (frequency ratio, amplitude, decay time constant in seconds)
PARTIALS = [
    (1.0, 1.0, 0.40),
    (1.0025, 0.2, 0.40),
    (2.0, 0.12, 0.20),
    (2.756, 0.22, 0.15),
    (4.07, 0.06, 0.08),
    (5.404, 0.035, 0.05),
]


def raised_cosine(x):
    """0 at x <= 0, 1 at x >= 1, smooth in between."""
    x = min(max(x, 0.0), 1.0)
    return 0.5 - 0.5 * math.cos(math.pi * x)


def sample(t):
    tone = sum(
        amplitude * math.exp(-t / decay) * math.sin(2 * math.pi * FUNDAMENTAL * ratio * t)
        for ratio, amplitude, decay in PARTIALS
    )
    return tone * raised_cosine(t / ATTACK) * raised_cosine((LENGTH - t) / TAIL)


def main():
    samples = [sample(i / RATE) for i in range(int(LENGTH * RATE))]
    scale = 10 ** (PEAK_DBFS / 20) / max(abs(s) for s in samples)
    frames = b"".join(struct.pack("<h", round(s * scale * 32767)) for s in samples)
    out = Path(__file__).resolve().with_name("glass.wav")
    with wave.open(str(out), "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(RATE)
        wav.writeframes(frames)


if __name__ == "__main__":
    main()
