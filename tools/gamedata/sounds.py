"""Synthesized sounds: five meows and the burn, 16-bit mono WAV at 22050 Hz."""
import math
import struct
import wave

from .canvas import Rng

RATE = 22050


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767))))
                                 for s in samples))


def smooth(t):
    return t * t * (3 - 2 * t)


def meow(base, length, rise, seed):
    """A voiced tone whose pitch rises and falls, with a nasal 'm' onset and
    an 'ow' whose brightness fades, a little vibrato and breath."""
    rng = Rng(seed)
    n = int(RATE * length)
    phase = 0.0
    lp = 0.0
    out = []
    for i in range(n):
        t = i / float(n)
        contour = math.sin(min(1.0, t * 1.6) * math.pi * 0.5) * (1 - smooth(max(0.0, t - 0.45) / 0.55) * 0.6)
        f = base * (1 + rise * contour) * (1 + 0.02 * math.sin(2 * math.pi * 6.5 * i / RATE))
        phase += 2 * math.pi * f / RATE
        bright = 0.25 + 0.75 * math.sin(min(1.0, t * 2.2) * math.pi * 0.5) * (1 - 0.6 * t)
        s = 0.0
        # The mouth opens and closes: "m" - "e" - "ow", a first formant that
        # climbs and falls back, and a second one that fades.
        f1 = 650 + 800 * math.sin(min(1.0, t * 1.3) * math.pi) ** 1.5
        f2 = 2400 - 900 * t
        for h in range(1, 9):
            fh = f * h
            w = math.exp(-((fh - f1) / 500) ** 2) + 0.45 * math.exp(-((fh - f2) / 800) ** 2) + 0.08
            s += math.sin(phase * h) * w * (bright ** (h * 0.35)) / h ** 0.3
        noise = (rng.uniform(-1, 1)) * 0.05
        lp += 0.3 * (noise - lp)
        env = min(1.0, t / 0.06) * (1 - smooth(max(0.0, t - 0.7) / 0.3))
        out.append((s * 0.33 + lp) * env * 0.9)
    return out


def burn(length=1.3):
    """A whoosh of flame with crackles and a sizzle that dies away."""
    rng = Rng(77)
    n = int(RATE * length)
    low = band = 0.0
    out = []
    crackle = 0.0
    for i in range(n):
        t = i / float(n)
        white = rng.uniform(-1, 1)
        cutoff = 0.05 + 0.25 * math.sin(min(1.0, t * 3) * math.pi * 0.5) * (1 - t)
        low += cutoff * (white - low)
        band += 0.6 * (white - band)
        hiss = white - band
        if rng.next() % 1000 < 4 + int(10 * (1 - t)):
            crackle = rng.uniform(0.4, 1.0) * (1 if rng.next() % 2 else -1)
        crackle *= 0.82
        env = min(1.0, t / 0.04) * (1 - t) ** 1.4
        roar = math.sin(2 * math.pi * 55 * i / RATE) * 0.15 * (1 - t)
        out.append((low * 1.6 + hiss * 0.18 * (1 - t) + crackle * 0.5 + roar) * env * 0.8)
    return out


MEOWS = {
    1: (520, 0.55, 0.45, 1),
    2: (680, 0.40, 0.60, 2),
    3: (430, 0.75, 0.35, 3),
    4: (760, 0.32, 0.80, 4),
    5: (580, 0.62, -0.25, 5),
}
