"""Effect animations: each is a strip of frames, played once; the last frame
is empty so an effect is gone as soon as it has played."""
import math

from PIL import Image

from . import arena
from .canvas import Canvas, Rng, font
from .kittens import FUR, FUR_DARK, FUR_LIGHT


def strip(frames):
    w, h = frames[0].size
    sheet = Image.new("RGBA", (w * len(frames), h), (0, 0, 0, 0))
    for i, frame in enumerate(frames):
        sheet.alpha_composite(frame, (i * w, 0))
    return sheet


def lose_hair(count=8, size=64):
    """Tufts of fur flying off and drifting down."""
    rng = Rng(21)
    tufts = [(rng.uniform(0, 2 * math.pi), rng.uniform(10, 24), rng.next() % 3,
              rng.uniform(-1, 1)) for _ in range(12)]
    frames = []
    colours = (FUR, FUR_DARK, FUR_LIGHT)
    for f in range(count):
        canvas = Canvas(size, size)
        t = f / (count - 1.0)
        if f < count - 1:
            for angle, speed, colour, curl in tufts:
                d = speed * (0.3 + t)
                x = size / 2 + math.cos(angle) * d
                y = size / 2 + math.sin(angle) * d + 10 * t * t
                alpha = int(255 * (1 - t * 0.8))
                col = colours[colour] + (alpha,)
                a2 = angle + curl * t * 3
                for k in range(3):
                    off = (k - 1) * 2.0
                    canvas.line([(x + off, y), (x + off + math.cos(a2 + k * 0.3) * 8,
                                                y + math.sin(a2 + k * 0.3) * 8)], col, 2.0)
        frames.append(canvas.result())
    return frames, 70


def burst(count, size, rays, colour, core, seed, text=None):
    """A star-shaped impact that flashes out and fades."""
    rng = Rng(seed)
    lengths = [rng.uniform(0.6, 1.0) for _ in range(rays)]
    frames = []
    for f in range(count):
        canvas = Canvas(size, size)
        if f < count - 1:
            t = (f + 1) / (count - 1.0)
            grow = min(1.0, t * 2.2)
            alpha = int(255 * (1 - max(0.0, t - 0.5) * 1.8))
            c = size / 2.0
            r = c * 0.92 * grow
            pts = []
            for k in range(rays * 2):
                a = k * math.pi / rays + 0.2
                rr = r * lengths[k // 2] if k % 2 == 0 else r * 0.42
                pts.append((c + math.cos(a) * rr, c + math.sin(a) * rr))
            canvas.polygon(pts, fill=colour + (alpha,))
            inner = [(c + (x - c) * 0.62, c + (y - c) * 0.62) for x, y in pts]
            canvas.polygon(inner, fill=core + (alpha,))
            if text:
                canvas.text((c, c), text, font("DejaVuSans-Bold.ttf", size * 0.2 * (0.7 + 0.3 * grow)),
                            (120, 20, 10, alpha), anchor="mm", outline=(255, 255, 255, alpha),
                            stroke=1.5)
        frames.append(canvas.result())
    return frames, 60


def fire_burst(count, w, h, seed, spread, base=None):
    """Flames that leap up and die down from the row base (the picture's
    bottom unless given)."""
    base = h if base is None else base
    rng = Rng(seed)
    tongues = [(rng.uniform(-spread, spread), rng.uniform(0.6, 1.0), rng.uniform(0.5, 1.0))
               for _ in range(9)]
    frames = []
    for f in range(count):
        canvas = Canvas(w, h)
        if f < count - 1:
            t = (f + 0.5) / (count - 1.0)
            height = max(0.05, math.sin(t * math.pi) ** 0.6)
            frng = Rng(seed * 31 + f)
            for dx, hf, wf in tongues:
                fw = w * 0.28 * wf
                fh = (base - 8) * hf * height
                arena.flame(canvas, w / 2 + dx * w * 0.35, base, fw, fh, frng)
            for _ in range(int(8 * height)):
                sx = w / 2 + frng.uniform(-0.45, 0.45) * w
                sy = base - frng.uniform(0.3, 1.0) * (base - 8) * height
                canvas.circle(sx, sy, frng.uniform(1, 2.2), fill=(255, 230, 120, 220))
        frames.append(canvas.result())
    return frames, 90


def ghost(canvas, cx, cy, alpha):
    """A kitten's little ghost with a halo, on its way up."""
    white = (255, 255, 255, alpha)
    for side in (-1, 1):
        canvas.polygon([(cx + side * 3, cy - 7), (cx + side * 9, cy - 12), (cx + side * 9, cy - 3)],
                       fill=white)
    canvas.ellipse((cx - 10, cy - 9, cx + 10, cy + 8), fill=white)
    canvas.polygon([(cx - 10, cy), (cx + 10, cy), (cx + 8, cy + 16), (cx + 3, cy + 11),
                    (cx - 1, cy + 17), (cx - 5, cy + 11), (cx - 9, cy + 15)], fill=white)
    for side in (-1, 1):
        canvas.circle(cx + side * 4, cy - 2, 1.6, fill=(60, 50, 80, alpha))
    canvas.ellipse((cx - 8, cy - 18, cx + 8, cy - 13), outline=(255, 230, 90, alpha), width=1.6)


def hellfire(count=14, w=140, h=170, floor=54):
    """The kitten burns: flames leap from the floor and its ghost floats off.
    The game centres the picture floor pixels above the screen's bottom."""
    base = h // 2 + floor
    fire, length = fire_burst(count, w, h, 33, 0.8, base)
    frames = []
    for f, flame in enumerate(fire):
        if f == count - 1:
            frames.append(flame)
            continue
        t = (f + 0.5) / (count - 1.0)
        spirit = Canvas(w, h)
        ghost(spirit, w / 2 + 8 * math.sin(t * 7), base - 30 - t * 110, int(235 * (1 - t * t)))
        frame = flame.copy()
        frame.alpha_composite(spirit.result())
        frames.append(frame)
    return frames, length


def smoke_puffs(count, w, h, seed):
    rng = Rng(seed)
    puffs = [(rng.uniform(0.2, 0.8), rng.uniform(0.15, 0.5), rng.uniform(8, 16)) for _ in range(7)]
    frames = []
    for f in range(count):
        canvas = Canvas(w, h)
        if f < count - 1:
            t = (f + 1) / (count - 1.0)
            for px, py, r in puffs:
                x = px * w + t * 20
                y = py * h - t * 40
                g = int(90 + 80 * t)
                canvas.circle(x, y, r * (0.6 + t), fill=(g, g, g, int(170 * (1 - t))))
        frames.append(canvas.result())
    return frames, 90


def oven_burning():
    """Flames and smoke out of the oven's mouth; the picture's bottom is
    the bottom of the mouth."""
    fire, length = fire_burst(12, 140, 150, 41, 0.7)
    smoke, _ = smoke_puffs(12, 140, 150, 42)
    frames = []
    for flame, puff in zip(fire, smoke):
        frame = puff.copy()
        frame.alpha_composite(flame)
        frames.append(frame)
    return frames, length
