"""The title, help and game-over screens and the help bubbles."""

from PIL import Image

from . import arena, kittens, level
from .canvas import Canvas, Rng, font

TITLE_FONT = "DejaVuSans-Bold.ttf"
TEXT_FONT = "DejaVuSans.ttf"


def title_lettering(canvas, cx, cy, text, size):
    fnt = font(TITLE_FONT, size)
    canvas.text((cx + 4, cy + 6), text, fnt, (0, 0, 0, 140), anchor="mm")
    canvas.text((cx, cy), text, fnt, (255, 190, 40), anchor="mm", outline=(90, 20, 10),
                stroke=size * 0.09)
    canvas.text((cx, cy - size * 0.06), text, fnt, (255, 230, 110), anchor="mm")


def backdrop():
    image = arena.background().convert("RGBA")
    shade = Image.new("RGBA", image.size, (12, 6, 20, 150))
    image.alpha_composite(shade)
    return image


def title_screen():
    image = backdrop()
    canvas = Canvas(*level.SCREEN)
    title_lettering(canvas, 400, 150, "GORBLIN", 112)
    canvas.text((400, 238), "the kitten grill", font(TITLE_FONT, 30), (255, 240, 220), anchor="mm",
                outline=(60, 10, 10), stroke=2)
    canvas.text((400, 540), "click to start", font(TITLE_FONT, 26), (255, 255, 255), anchor="mm",
                outline=(60, 20, 20), stroke=2)
    canvas.text((400, 578), "steer with the mouse", font(TEXT_FONT, 16), (220, 200, 230),
                anchor="mm")
    image.alpha_composite(canvas.result())
    image.alpha_composite(kittens.gorblin(zoom=2.6), (400 - 83, 300))
    rng = Rng(3)
    for i, (x, y) in enumerate(((150, 330), (230, 430), (590, 350), (660, 450), (120, 470))):
        pic = kittens.kitten(1 + i % 2, i % 3, zoom=2.2 + rng.uniform(0, 0.6))
        pic = pic.rotate(rng.uniform(-35, 35), resample=Image.BICUBIC, expand=True)
        image.alpha_composite(pic, (x - pic.size[0] // 2, y - pic.size[1] // 2))
    return image.convert("RGB")


HELP_LINES = [
    ("How to play", None),
    ("Eleven kittens drop into the kitchen, one after another.", TEXT_FONT),
    ("You are the gorblin: it follows your mouse.", TEXT_FONT),
    ("Knock each kitten to the left, into the oven: grilled kittens score.", TEXT_FONT),
    ("A kitten that falls to the bottom burns in the hellfire for nothing.", TEXT_FONT),
    ("", None),
    ("Points", None),
    ("Kittens that hit the walls hard score for the damage.", TEXT_FONT),
    ("Make them spin fast: spin bonuses for experts, masters and gurus.", TEXT_FONT),
    ("Batter a kitten enough and the oven door opens.", TEXT_FONT),
    ("Bonuses: one touch, long shot, wall bounce and bashing.", TEXT_FONT),
]


def help_screen():
    image = backdrop()
    canvas = Canvas(*level.SCREEN)
    canvas.rect((90, 30, 710, 420), fill=(20, 12, 30, 215), outline=(255, 190, 60), width=3,
                radius=22)
    title_lettering(canvas, 400, 72, "GORBLIN", 44)
    y = 122
    for text, fnt_name in HELP_LINES:
        if not text:
            y += 10
            continue
        if fnt_name is None:
            canvas.text((120, y), text, font(TITLE_FONT, 22), (255, 200, 80), anchor="lm")
            y += 32
        else:
            canvas.text((132, y), text, font(fnt_name, 16), (240, 236, 250), anchor="lm")
            y += 26
    canvas.text((400, 446), "click to play", font(TITLE_FONT, 26), (255, 255, 255), anchor="mm",
                outline=(60, 20, 20), stroke=2)
    image.alpha_composite(canvas.result())
    return image.convert("RGB")


def bubble(canvas, box, tail, text):
    """A speech bubble whose tail points at tail."""
    x0, y0, x1, y1 = box
    mid = (x0 + x1) / 2.0
    ink, paper = (40, 30, 50), (255, 255, 240)
    foot = min(max(tail[0] + 14, x0 + 26), x1 - 26)
    canvas.line([(foot - 11, y1 - 2), tail, (foot + 11, y1 - 2)], ink, 5)
    canvas.rect(box, fill=paper, outline=ink, width=2.5, radius=16)
    canvas.polygon([(foot - 10, y1 - 3), (foot + 10, y1 - 3), tail], fill=paper)
    lines = text.split("\n")
    fnt = font("DejaVuSans-Bold.ttf", 15)
    cy = (y0 + y1) / 2.0 - (len(lines) - 1) * 10
    for line in lines:
        canvas.text((mid, cy), line, fnt, (40, 24, 40), anchor="mm")
        cy += 20


BUBBLES_BOX = (20, 470, 780, 600)   # where the bubbles picture sits


def help_bubbles():
    """Speech bubbles pointing at the gorblin, a kitten and the score."""
    x0, y0, x1, y1 = BUBBLES_BOX
    w, h = x1 - x0, y1 - y0
    canvas = Canvas(w, h)
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    image.alpha_composite(kittens.gorblin(), (40, 60))
    image.alpha_composite(kittens.kitten(1, 0, zoom=1.5), (330, 70))
    image.alpha_composite(kittens.kitten(1, 1, zoom=1.5), (610, 70))
    bubble(canvas, (100, 6, 290, 56), (96, 70), "That's you:\nmove the mouse")
    bubble(canvas, (380, 6, 560, 56), (372, 74), "Oven: points!\nFloor: hellfire")
    bubble(canvas, (570, 6, 756, 56), (630, 76), "Spin them for\nbonus points")
    image.alpha_composite(canvas.result())
    return image


def game_over():
    w, h = 480, 250
    canvas = Canvas(w, h)
    canvas.rect((6, 10, w, h), fill=(0, 0, 0, 130), radius=28)
    canvas.rect((0, 0, w - 6, h - 10), fill=(24, 10, 28, 235), outline=(255, 190, 60), width=4,
                radius=26)
    title_lettering(canvas, (w - 6) / 2.0, 80, "GAME OVER", 60)
    canvas.text(((w - 6) / 2.0, 150), "all eleven kittens are done", font(TEXT_FONT, 18),
                (240, 230, 250), anchor="mm")
    canvas.text(((w - 6) / 2.0, 196), "click to play again", font(TITLE_FONT, 24), (255, 255, 255),
                anchor="mm", outline=(60, 20, 20), stroke=2)
    return canvas.result()
