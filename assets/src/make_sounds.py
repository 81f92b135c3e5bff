#!/usr/bin/env python3
"""Synthesises the built-in sounds played to the pet (reaction1..6.wav) and the bark the
receiver plays on a new activity (bark.wav). Deterministic: the same files on every run.

    python3 assets/src/make_sounds.py assets/sounds
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def envelope(i, n, attack=0.01, release=0.08):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / (release * RATE)) if release > 0 else 1.0
    return a * r


def tone(freq_at, seconds, volume=0.6, harmonics=(1.0,), attack=0.01, release=0.08):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        phase += 2 * math.pi * freq_at(i / RATE) / RATE
        s = sum(h * math.sin((k + 1) * phase) for k, h in enumerate(harmonics))
        out.append(volume * envelope(i, n, attack, release) * s / sum(harmonics))
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def whistle():  # rising two-note whistle
    return tone(lambda t: 1200 + 900 * min(t / 0.25, 1), 0.35) + silence(0.08) + \
        tone(lambda t: 2100 + 600 * math.sin(2 * math.pi * 6 * t), 0.4)


def kiss():  # three short smacks
    rnd = random.Random(2)
    out = []
    for _ in range(3):
        n = int(0.05 * RATE)
        out += [0.7 * (rnd.random() * 2 - 1) * math.exp(-i / (0.008 * RATE)) for i in range(n)]
        out += tone(lambda t: 2600 - 8000 * t, 0.06, 0.3) + silence(0.12)
    return out


def chime():  # a soft three-note chime
    out = []
    for f in (660, 880, 990):
        out += tone(lambda t, f=f: f, 0.28, 0.5, (1.0, 0.4, 0.15), 0.005, 0.2)
    return out


def squeak():  # a toy squeak, twice
    sq = tone(lambda t: 1800 + 1400 * math.sin(math.pi * t / 0.18), 0.18, 0.55, (1.0, 0.3))
    return sq + silence(0.1) + sq


def clicks():  # a tongue-click rhythm
    rnd = random.Random(5)
    out = []
    for gap in (0.12, 0.12, 0.3, 0.12, 0.12):
        n = int(0.02 * RATE)
        out += [0.8 * (rnd.random() * 2 - 1) * math.exp(-i / (0.003 * RATE)) for i in range(n)]
        out += silence(gap)
    return out


def calm():  # a low, slow hum that falls
    return tone(lambda t: 330 - 80 * t, 1.1, 0.5, (1.0, 0.5, 0.25), 0.15, 0.4)


def bark():  # two barks: a noisy burst through a falling resonance
    rnd = random.Random(9)
    out = []
    for length in (0.16, 0.2):
        n = int(length * RATE)
        y1 = y2 = 0.0
        for i in range(n):
            t = i / RATE
            f = 900 - 2000 * t
            r = 0.97
            c = 2 * r * math.cos(2 * math.pi * f / RATE)
            x = rnd.random() * 2 - 1 + 0.8 * math.sin(2 * math.pi * (420 - 600 * t) * t)
            y = x + c * y1 - r * r * y2
            y2, y1 = y1, y
            out.append(0.05 * y * envelope(i, n, 0.004, 0.05))
        out += silence(0.12)
    peak = max(abs(v) for v in out) or 1.0
    return [0.8 * v / peak for v in out]


SOUNDS = {
    "reaction1.wav": whistle,
    "reaction2.wav": kiss,
    "reaction3.wav": chime,
    "reaction4.wav": squeak,
    "reaction5.wav": clicks,
    "reaction6.wav": calm,
    "bark.wav": bark,
}


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    target = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/sounds")
    target.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write(target / name, make())


if __name__ == "__main__":
    main()
