"""The kittens in their three damage states, calm and spinning, and the
player's round gorblin."""
import math

from .canvas import Canvas, Rng

SIZE = 32          # the kitten box is 30 x 30 pixels (half extent 2.5 x 6)
FUR = (236, 150, 60)
FUR_DARK = (196, 102, 36)
FUR_LIGHT = (252, 214, 160)
SKIN = (244, 170, 170)
SOOT = (70, 62, 60)


def kitten(state, spin, zoom=1):
    """state 1 fresh, 2 losing hair, 3 burnt; spin 0 calm, 1 easy, 2 hard."""
    canvas = Canvas(SIZE, SIZE, zoom=zoom)
    c = SIZE / 2.0
    rng = Rng(100 * state + spin)
    fur, dark, light = FUR, FUR_DARK, FUR_LIGHT
    if state == 3:
        fur, dark, light = (150, 104, 80), (88, 62, 52), (190, 160, 140)
    # Ears, then a head that fills the box, a muzzle and stripes.
    for side in (-1, 1):
        ear = [(c + side * 4, 7), (c + side * 14.5, 1), (c + side * 13.5, 13)]
        canvas.polygon(ear, fill=dark)
        inner = [(c + side * 6.5, 8), (c + side * 12.8, 4), (c + side * 12.2, 11.5)]
        canvas.polygon(inner, fill=SKIN if state < 3 else (120, 80, 70))
    # A chubby, squarish head: the kitten's body in the physics is a box.
    canvas.rect((1, 4, SIZE - 1, SIZE - 1), fill=dark, radius=10)
    canvas.rect((2, 5, SIZE - 2, SIZE - 2), fill=fur, radius=9)
    for k in (-1, 0, 1):
        canvas.line([(c + k * 4, 6.5), (c + k * 4.5, 10.5)], dark, 1.4)
    for side in (-1, 1):
        canvas.line([(c + side * 13.5, 15), (c + side * 10.5, 16)], dark, 1.2)
        canvas.line([(c + side * 13.8, 19), (c + side * 10.8, 19)], dark, 1.2)
    canvas.ellipse((c - 7, 17.5, c + 7, 27.5), fill=light)
    if state == 2:
        # Tufts gone: bald patches and a sticking plaster.
        for _ in range(4):
            px, py = rng.uniform(6, 26), rng.uniform(8, 16)
            canvas.ellipse((px - 2.6, py - 2, px + 2.6, py + 2), fill=SKIN)
        canvas.polygon([(19, 6), (27, 11), (25.5, 13.5), (17.5, 8.5)], fill=(240, 220, 190))
        canvas.line([(21, 8.5), (23.5, 10)], (200, 170, 140), 0.8)
    if state == 3:
        for _ in range(7):
            px, py = rng.uniform(5, 27), rng.uniform(7, 27)
            canvas.circle(px, py, rng.uniform(1.2, 2.6), fill=SOOT)
    eyes(canvas, c, state, spin)
    # Nose, mouth and whiskers.
    canvas.polygon([(c - 2, 19.5), (c + 2, 19.5), (c, 21.5)], fill=(210, 90, 110))
    if state == 1 and spin == 0:
        canvas.arc((c - 4, 19.5, c, 24), 20, 160, (120, 60, 40), 0.9)
        canvas.arc((c, 19.5, c + 4, 24), 20, 160, (120, 60, 40), 0.9)
    else:
        canvas.ellipse((c - 2, 22, c + 2, 26), fill=(120, 30, 40))
    for side in (-1, 1):
        for dy in (-1.2, 1.2):
            canvas.line([(c + side * 5, 22 + dy * 0.4), (c + side * 15, 21 + dy * 1.6)],
                        (255, 250, 240, 210), 0.6)
    if spin:
        swirl(canvas, c, spin)
    return canvas.result()


def eyes(canvas, c, state, spin):
    for side in (-1, 1):
        ex, ey = c + side * 5.5, 14.5
        if spin == 2 or state == 3:
            # Crossed-out eyes.
            canvas.line([(ex - 2.5, ey - 2.5), (ex + 2.5, ey + 2.5)], (40, 20, 20), 1.4)
            canvas.line([(ex - 2.5, ey + 2.5), (ex + 2.5, ey - 2.5)], (40, 20, 20), 1.4)
        elif spin == 1:
            canvas.circle(ex, ey, 3.2, fill=(255, 255, 255))
            canvas.arc((ex - 2.3, ey - 2.3, ex + 2.3, ey + 2.3), 0, 270, (40, 30, 30), 0.9)
            canvas.arc((ex - 1.1, ey - 1.1, ex + 1.1, ey + 1.1), 90, 360, (40, 30, 30), 0.8)
        else:
            canvas.ellipse((ex - 3.2, ey - 3.4, ex + 3.2, ey + 3.4), fill=(250, 250, 235))
            canvas.ellipse((ex - 2.4, ey - 3, ex + 2.4, ey + 3), fill=(110, 190, 80))
            canvas.ellipse((ex - 0.9, ey - 2.6, ex + 0.9, ey + 2.6), fill=(20, 20, 20))
            canvas.circle(ex + 0.9, ey - 1.3, 0.8, fill=(255, 255, 255))
            if state == 2 and side == 1:
                # One eye half shut.
                canvas.rect((ex - 3.5, ey - 3.8, ex + 3.5, ey - 0.2), fill=FUR_DARK)


def swirl(canvas, c, spin):
    colour = (255, 255, 255, 150) if spin == 1 else (255, 240, 120, 200)
    for k in range(spin + 1):
        r = 13.5 - k * 2.2
        canvas.arc((c - r, c - r + 1, c + r, c + r + 1), 200 + 60 * k, 320 + 60 * k, colour, 1.1)
        canvas.arc((c - r, c - r + 1, c + r, c + r + 1), 20 + 60 * k, 140 + 60 * k, colour, 1.1)
    if spin == 2:
        for a in (0.3, 2.4, 4.4):
            sx, sy = c + math.cos(a) * 12, 9 + math.sin(a) * 4
            star(canvas, sx, sy, 2.6, (255, 236, 90))


def star(canvas, cx, cy, r, colour):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    canvas.polygon(pts, fill=colour)


def gorblin(zoom=1):
    """The player: a round, horned gorblin 60 pixels across (radius 5)."""
    size = 64
    canvas = Canvas(size, size, zoom=zoom)
    c = size / 2.0
    for side in (-1, 1):
        canvas.polygon([(c + side * 14, 10), (c + side * 25, -1), (c + side * 22, 14)],
                       fill=(230, 220, 190))
    canvas.circle(c, c, 30, fill=(30, 80, 40))
    canvas.circle(c, c, 28.5, fill=(82, 170, 70))
    canvas.ellipse((c - 22, c - 24, c + 12, c - 4), fill=(128, 206, 104))
    canvas.circle(c - 13, c - 15, 4, fill=(170, 230, 150))
    for side in (-1, 1):
        ex, ey = c + side * 10, c - 5
        canvas.ellipse((ex - 7, ey - 8, ex + 7, ey + 8), fill=(255, 250, 220))
        canvas.circle(ex + side * 1.5, ey + 1, 4, fill=(200, 30, 30))
        canvas.circle(ex + side * 1.5, ey + 1, 2, fill=(20, 10, 10))
        canvas.circle(ex + side * 1.5 - 1, ey - 0.5, 1, fill=(255, 255, 255))
        canvas.line([(ex - 7, ey - 11 + side * 1.5), (ex + 7, ey - 11 - side * 1.5)], (30, 60, 30), 2.5)
    canvas.arc((c - 17, c - 4, c + 17, c + 22), 15, 165, (40, 20, 20), 3)
    for k in (-9, 9):
        canvas.polygon([(c + k - 3, c + 14.5), (c + k + 3, c + 14.5), (c + k, c + 19.5)],
                       fill=(255, 255, 240))
    return canvas.result()


def icon():
    """The window icon: a kitten's face on the oven's glow, 32 x 32 with no
    transparency (a window icon has no mask)."""
    from PIL import Image
    face = kitten(1, 0)
    image = Image.new("RGBA", (32, 32), (120, 40, 20, 255))
    image.alpha_composite(face)
    return image.convert("RGB")
