"""The arena: background, the walls and the oven door drawn where the
physics puts them, the oven's fire and the signs of the scenery."""
import math

from PIL import Image, ImageDraw

from . import level
from .canvas import Canvas, Rng, font, lerp, rotated_box, vertical_gradient

BRICK = (92, 38, 30)
MORTAR = (58, 24, 22)
STEEL = (120, 126, 140)
STEEL_DARK = (62, 66, 78)
STEEL_LIGHT = (186, 192, 206)
OVEN_MOUTH = (0, 176, 58, 274)   # screen box of the oven opening


def wall_picture(index):
    """The wall's box turned by its orientation, in a picture centred on
    the box's centre: the game places body sprites by their centre."""
    x, y, angle, hx, hy = level.WALLS[index]
    hx_px, hy_px = hx * level.SCALE, hy * level.SCALE
    c, s = abs(math.cos(angle)), abs(math.sin(angle))
    half_w = math.ceil(hx_px * c + hy_px * s) + 3
    half_h = math.ceil(hx_px * s + hy_px * c) + 3
    w, h = 2 * half_w, 2 * half_h
    canvas = Canvas(w, h)
    corners = rotated_box(half_w, half_h, hx_px, hy_px, angle)
    if index == level.OVEN_DOOR:
        draw_door(canvas, corners, half_w, half_h, hx_px, hy_px, angle)
    else:
        draw_steel(canvas, corners, half_w, half_h, hx_px, hy_px, angle)
    return canvas.result()


def inset(corners, cx, cy, by):
    out = []
    for px, py in corners:
        dx, dy = px - cx, py - cy
        d = math.hypot(dx, dy)
        out.append((px - dx / d * by, py - dy / d * by))
    return out


def draw_steel(canvas, corners, cx, cy, hx, hy, angle):
    canvas.polygon(corners, fill=STEEL_DARK)
    canvas.polygon(inset(corners, cx, cy, 3), fill=STEEL)
    # A light stripe along the long side and rivets every 40 pixels.
    c, s = math.cos(angle), math.sin(angle)
    long_half = max(hx, hy)
    along = (-s, c) if hy >= hx else (c, s)
    across = (c, s) if hy >= hx else (-s, c)
    short_half = min(hx, hy)
    stripe = [(cx + across[0] * (-short_half * 0.45) + along[0] * t,
               cy + across[1] * (-short_half * 0.45) + along[1] * t)
              for t in (-long_half + 6, long_half - 6)]
    canvas.line(stripe, STEEL_LIGHT, max(2, short_half * 0.18))
    t = -long_half + 14
    while t < long_half - 10:
        for side in (-1, 1):
            rx = cx + across[0] * side * short_half * 0.6 + along[0] * t
            ry = cy + across[1] * side * short_half * 0.6 + along[1] * t
            canvas.circle(rx, ry, 2.6, fill=STEEL_DARK)
            canvas.circle(rx - 0.6, ry - 0.6, 1.4, fill=STEEL_LIGHT)
        t += 40


def draw_door(canvas, corners, cx, cy, hx, hy, angle):
    canvas.polygon(corners, fill=(40, 30, 30))
    canvas.polygon(inset(corners, cx, cy, 4), fill=(150, 60, 40))
    canvas.polygon(inset(corners, cx, cy, 9), fill=(120, 44, 30))
    c, s = math.cos(angle), math.sin(angle)
    # A window of fire-proof glass and a brass handle facing the arena.
    win = rotated_box(cx - s * (-hy * 0.35), cy + c * (-hy * 0.35), hx * 0.45, hy * 0.25, angle)
    canvas.polygon(win, fill=(30, 14, 10))
    canvas.polygon(inset(win, cx - s * (-hy * 0.35), cy + c * (-hy * 0.35), 3), fill=(200, 90, 30))
    hx0, hy0 = cx + c * hx * 0.55 - s * hy * 0.15, cy + s * hx * 0.55 + c * hy * 0.15
    hx1, hy1 = cx + c * hx * 0.55 - s * hy * 0.45, cy + s * hx * 0.55 + c * hy * 0.45
    canvas.line([(hx0, hy0), (hx1, hy1)], (90, 70, 20), 7)
    canvas.line([(hx0, hy0), (hx1, hy1)], (230, 190, 70), 4)
    for t in (-0.82, 0.82):
        bx, by = cx - s * hy * t, cy + c * hy * t
        canvas.circle(bx, by, 3, fill=(60, 50, 40))
        canvas.circle(bx - 0.5, by - 0.5, 1.5, fill=(200, 180, 150))


def draw_bricks(image, box, rng, base, mortar, rows=22, cols=44):
    draw = ImageDraw.Draw(image)
    x0, y0, x1, y1 = box
    y = y0
    row = 0
    while y < y1:
        x = x0 - (cols // 2 if row % 2 else 0)
        while x < x1:
            shade = rng.randint(-10, 10)
            colour = tuple(max(0, min(255, v + shade)) for v in base)
            draw.rectangle((max(x0, x + 1), y + 1, min(x1, x + cols - 2), min(y1, y + rows - 2)),
                           fill=colour)
            x += cols
        draw.line((x0, y, x1, y), fill=mortar)
        y += rows
        row += 1


def background():
    w, h = level.SCREEN
    image = vertical_gradient(w, h, [(0.0, (24, 18, 44)), (0.55, (52, 24, 40)),
                                     (1.0, (96, 30, 18))]).convert("RGBA")
    rng = Rng(11)
    # The kitchen wall behind the arena, faint bricks darkening upwards.
    bricks = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw_bricks(bricks, (0, 0, w, h), rng, (70, 40, 52), (0, 0, 0, 0))
    fade = Image.new("L", (w, h))
    fade.putdata([int(70 + 60 * (y / h)) for y in range(h) for _ in range(w)])
    bricks.putalpha(Image.composite(bricks.getchannel("A"), Image.new("L", (w, h)), fade)
                    .point(lambda a: a * 40 // 100))
    image.alpha_composite(bricks)

    art = Canvas(w, h)
    # A moonlit window high on the wall.
    art.rect((470, 60, 620, 190), fill=(22, 20, 36), radius=8)
    art.rect((478, 68, 612, 182), fill=(36, 52, 96), radius=4)
    art.circle(566, 104, 24, fill=(238, 232, 190))
    art.circle(556, 98, 21, fill=(36, 52, 96))
    for sx, sy in ((498, 90), (520, 150), (590, 160), (505, 128)):
        art.circle(sx, sy, 1.3, fill=(230, 230, 255))
    art.line([(545, 68), (545, 182)], (22, 20, 36), 5)
    art.line([(478, 125), (612, 125)], (22, 20, 36), 5)
    # A shelf with pots.
    art.rect((250, 150, 400, 158), fill=(90, 56, 34))
    art.rect((262, 118, 300, 150), fill=(140, 140, 150), radius=6)
    art.rect((255, 122, 307, 128), fill=(110, 110, 120), radius=3)
    art.ellipse((320, 124, 364, 150), fill=(170, 90, 50))
    art.rect((336, 114, 348, 126), fill=(150, 80, 44))
    art.ellipse((372, 132, 392, 150), fill=(90, 130, 80))
    # The kitten chute's mouth along the top.
    art.rect((88, -10, 712, 14), fill=(40, 42, 52), radius=6)
    art.rect((96, -10, 704, 8), fill=(16, 16, 22), radius=4)
    for x in range(110, 700, 48):
        art.circle(x, 11, 2, fill=(150, 150, 170))
    # The oven: a brick vault on the left whose mouth is the way out.
    art.rect((-20, 110, 128, 300), fill=(130, 58, 38), radius=26)
    vault = Canvas(w, h)
    vault.rect((-20, 110, 128, 300), fill=(255, 255, 255, 255), radius=26)
    image.alpha_composite(art.result())
    mask = vault.result().getchannel("A")
    oven_bricks = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw_bricks(oven_bricks, (0, 110, 130, 300), rng, (150, 66, 42), (88, 36, 26), 14, 30)
    oven_bricks.putalpha(Image.composite(oven_bricks.getchannel("A"), Image.new("L", (w, h)), mask))
    image.alpha_composite(oven_bricks)

    art = Canvas(w, h)
    mx0, my0, mx1, my1 = OVEN_MOUTH
    art.rect((mx0 - 20, my0 - 6, mx1 + 6, my1 + 6), fill=(60, 26, 20), radius=20)
    art.rect((mx0 - 20, my0, mx1, my1), fill=(24, 8, 6), radius=16)
    for i in range(9):
        ex = rng.uniform(4, mx1 - 8)
        ey = rng.uniform(my1 - 22, my1 - 6)
        art.circle(ex, ey, rng.uniform(2, 4.5), fill=(230, rng.randint(80, 150), 30))
    # Glow of the pit of hellfire along the floor.
    for i in range(12):
        t = i / 11.0
        art.rect((88, 520 + 7 * i, 718, 600), fill=lerp((90, 20, 10, 30), (255, 110, 20, 90), t))
    image.alpha_composite(art.result())
    flames = Canvas(w, h)
    x = 88.0
    while x < 718:
        fw = rng.uniform(18, 34)
        fh = rng.uniform(30, 70)
        flame(flames, x + fw / 2, 600, fw, fh, rng)
        x += fw * 0.7
    image.alpha_composite(flames.result())
    return image.convert("RGB")


def flame(canvas, cx, base, fw, fh, rng):
    layers = ((1.0, (200, 40, 10, 230)), (0.72, (250, 120, 20, 240)), (0.42, (255, 220, 90, 255)))
    bend = rng.uniform(-0.3, 0.3) * fw
    for scale, colour in layers:
        w2, h2 = fw * scale / 2, fh * scale
        pts = []
        for k in range(13):
            t = k / 12.0
            side = math.sin(t * math.pi) ** 0.7 * w2
            pts.append((cx - side + bend * t * t, base - h2 * t))
        for k in range(12, -1, -1):
            t = k / 12.0
            side = math.sin(t * math.pi) ** 0.7 * w2
            pts.append((cx + side + bend * t * t, base - h2 * t))
        canvas.polygon(pts, fill=colour)


def oven_fire():
    """The fire inside the oven: it waits behind the lower left wall and
    rises 100 pixels into the oven's mouth while the door is open."""
    mx0, my0, mx1, my1 = OVEN_MOUTH
    w, h = 72, my1 + 100
    canvas = Canvas(w, h)
    rng = Rng(5)
    base = my1 + 100 - 4
    x = 0.0
    while x < mx1 + 6:
        fw = rng.uniform(16, 24)
        flame(canvas, x + fw / 2, base, fw, rng.uniform(60, 92), rng)
        x += fw * 0.6
    return canvas.result()


def kitten_signs():
    """A signpost by the oven: kittens belong in there."""
    canvas = Canvas(190, 110)
    canvas.rect((86, 40, 96, 110), fill=(92, 60, 34))
    board = [(8, 34), (30, 10), (178, 10), (178, 58), (30, 58)]
    canvas.polygon([(x + 2, y + 3) for x, y in board], fill=(20, 12, 8, 150))
    canvas.polygon(board, fill=(150, 104, 60))
    canvas.polygon([(14, 34), (32, 15), (172, 15), (172, 53), (32, 53)], fill=(184, 134, 80))
    canvas.text((104, 35), "OVEN", font("DejaVuSans-Bold.ttf", 26), (70, 36, 18), anchor="mm")
    for x, y in ((40, 20), (160, 20), (40, 48), (160, 48)):
        canvas.circle(x, y, 2, fill=(80, 60, 40))
    return canvas.result()
