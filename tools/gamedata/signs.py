"""The score display's bitmap font and plates, and the bonus signs."""

from .canvas import Canvas, font, lerp

# The score font: one row of cells; widths are in 64ths of a cell.
NUMBER_CHARS = "0123456789+- "
CELL_W, CELL_H = 32, 40
COLUMNS, ROWS = 8, 2


def numbers_sheet():
    """Golden digits with a dark outline, one per cell."""
    sheet = Canvas(COLUMNS * CELL_W, ROWS * CELL_H)
    fnt = font("DejaVuSans-Bold.ttf", 30)
    widths = []
    for i, ch in enumerate(NUMBER_CHARS):
        x, y = (i % COLUMNS) * CELL_W, (i // COLUMNS) * CELL_H
        if ch == " ":
            widths.append(12)
            continue
        w, _ = sheet.text_size(ch, fnt)
        glyph_w = min(CELL_W, int(w) + 4)
        glyph_w += glyph_w % 2
        widths.append(glyph_w)
        sheet.text((x + glyph_w / 2.0, y + CELL_H - 8), ch, fnt, (70, 20, 0), anchor="ms",
                   outline=(70, 20, 0), stroke=3.2)
        sheet.text((x + glyph_w / 2.0, y + CELL_H - 8), ch, fnt, (255, 214, 60), anchor="ms",
                   outline=(255, 150, 20), stroke=0.6)
    image = sheet.result()
    # A lighter top half makes the digits look embossed.
    px = image.load()
    for yy in range(image.size[1]):
        if (yy % CELL_H) < CELL_H * 0.55:
            for xx in range(image.size[0]):
                r, g, b, a = px[xx, yy]
                if a and r > 200:
                    px[xx, yy] = (255, min(255, g + 26), min(255, b + 60), a)
    return image, widths


def numbers_ogf(sheet_file, widths):
    fields = ["OGF", str(COLUMNS), str(ROWS), str(CELL_W), str(CELL_H), str(len(NUMBER_CHARS)),
              "888", NUMBER_CHARS, "".join("%02d" % (w * 64 // CELL_W) for w in widths), sheet_file]
    return ";".join(fields) + "\n"


def plate(w, h, label, label_w, seed_colour=(60, 30, 70)):
    """A riveted plate with a label on its left; the counter draws its
    digits to the right of the label."""
    canvas = Canvas(w, h)
    canvas.rect((2, 3, w - 1, h), fill=(0, 0, 0, 110), radius=12)
    canvas.rect((0, 0, w - 3, h - 3), fill=(30, 18, 30), radius=12)
    canvas.rect((2, 2, w - 5, h - 5), fill=seed_colour, radius=10)
    canvas.rect((6, 6, w - 9, (h - 3) / 2), fill=lerp(seed_colour, (255, 255, 255), 0.12), radius=8)
    canvas.rect((label_w + 4, 5, w - 8, h - 5), fill=(18, 10, 18), radius=8)
    fnt = font("DejaVuSans-Bold.ttf", 14)
    canvas.text((label_w / 2.0 + 3, (h - 3) / 2.0), label, fnt, (255, 236, 200), anchor="mm",
                outline=(30, 10, 10), stroke=1.5)
    return canvas.result()


BONUS_SIGNS = {
    "b_grilled_kitten": ("GRILLED KITTEN!", (200, 70, 20)),
    "b_long_shot": ("LONG SHOT!", (40, 110, 190)),
    "b_wall_bounce": ("WALL BOUNCE!", (50, 150, 90)),
    "b_bashing": ("BASHING!", (170, 30, 40)),
    "b_one_touch": ("ONE TOUCH!", (150, 60, 170)),
    "b_expert_spinner": ("EXPERT SPINNER", (60, 140, 160)),
    "b_master_spinner": ("MASTER SPINNER", (190, 130, 20)),
    "b_guru_spinner": ("GURU SPINNER!!", (210, 40, 140)),
}


def bonus_sign(text, colour):
    fnt = font("DejaVuSans-Bold.ttf", 30)
    probe = Canvas(10, 10)
    tw, _ = probe.text_size(text, fnt)
    w, h = int(tw) + 64, 62
    w += w % 2
    canvas = Canvas(w, h)
    canvas.rect((3, 5, w - 1, h - 1), fill=(0, 0, 0, 120), radius=18)
    canvas.rect((0, 0, w - 4, h - 6), fill=(255, 245, 220), radius=18)
    canvas.rect((4, 4, w - 8, h - 10), fill=colour, radius=15)
    canvas.rect((8, 7, w - 12, (h - 6) / 2), fill=lerp(colour, (255, 255, 255), 0.25), radius=12)
    for x in (16, w - 20):
        canvas.circle(x, (h - 6) / 2.0, 4, fill=(255, 236, 120))
    canvas.text(((w - 4) / 2.0, (h - 6) / 2.0 + 1), text, fnt, (255, 255, 255), anchor="mm",
                outline=(40, 10, 10), stroke=2.5)
    return canvas.result()
