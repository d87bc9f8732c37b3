"""The widgets' pictures: the window's title bar and buttons, the window
background, the text input's backdrop, and the graphics test's ball."""
import math

from PIL import Image

from .canvas import Canvas, lerp


def as_gif(image, background=(0, 0, 0)):
    """A palette picture whose fully transparent pixels use one transparent
    index (GIF has no partial alpha: edges are blended onto background)."""
    rgba = image.convert("RGBA")
    flat = Image.new("RGBA", rgba.size, background + (255,))
    flat.alpha_composite(rgba)
    pal = flat.convert("RGB").quantize(colors=255, method=Image.MEDIANCUT, dither=Image.NONE)
    palette = pal.getpalette()[:255 * 3]
    palette += [0] * (255 * 3 - len(palette)) + [255, 0, 255]
    pal.putpalette(palette)
    px, alpha = pal.load(), rgba.getchannel("A").load()
    for y in range(rgba.size[1]):
        for x in range(rgba.size[0]):
            if alpha[x, y] < 96:
                px[x, y] = 255
    pal.info["transparency"] = 255
    return pal


def title_bar():
    w, h = 200, 20
    canvas = Canvas(w, h)
    canvas.rect((0, 0, w, h), fill=(28, 44, 92), radius=5)
    for y in range(1, h - 1):
        t = y / (h - 1.0)
        canvas.rect((1, y, w - 1, y + 1), fill=lerp((92, 128, 210), (36, 62, 140), t))
    canvas.rect((3, 2, w - 3, 7), fill=(150, 180, 240, 90), radius=3)
    for x in range(8, 40, 5):
        canvas.line([(x, 6), (x, 14)], (20, 30, 70), 1.2)
    return canvas.result()


def button(symbol, colour):
    w = h = 20
    canvas = Canvas(w, h)
    canvas.rect((0, 0, w, h), fill=(20, 20, 30), radius=5)
    canvas.rect((1, 1, w - 1, h - 1), fill=colour, radius=4)
    canvas.rect((2, 2, w - 2, 9), fill=lerp(colour, (255, 255, 255), 0.3), radius=3)
    white = (255, 255, 255)
    if symbol == "close":
        canvas.line([(6, 6), (14, 14)], white, 2.4)
        canvas.line([(6, 14), (14, 6)], white, 2.4)
    else:
        canvas.rect((5, 5, 15, 15), outline=white, width=1.6)
        canvas.rect((5, 5, 15, 7.5), fill=white)
    return canvas.result()


def window_background():
    w, h = 400, 200
    canvas = Canvas(w, h)
    canvas.rect((0, 0, w, h), fill=(14, 18, 34, 235), radius=6)
    canvas.rect((0, 0, w, h), outline=(110, 140, 210), width=2, radius=6)
    canvas.rect((3, 3, w - 3, h - 3), outline=(40, 52, 96), width=1, radius=4)
    return canvas.result()


def text_input_back():
    w, h = 400, 20
    canvas = Canvas(w, h)
    canvas.rect((0, 0, w, h), fill=(6, 8, 16), radius=3)
    canvas.rect((0, 0, w, h), outline=(90, 120, 190), width=1.2, radius=3)
    return canvas.result()


def football():
    """A black and white ball, 28 x 28 pixels."""
    size = 28
    canvas = Canvas(size, size)
    c = size / 2.0
    canvas.circle(c, c, 13.5, fill=(30, 30, 30))
    canvas.circle(c, c, 12.6, fill=(248, 248, 248))
    def pentagon(cx, cy, r, turn):
        return [(cx + r * math.cos(turn + k * 2 * math.pi / 5),
                 cy + r * math.sin(turn + k * 2 * math.pi / 5)) for k in range(5)]
    canvas.polygon(pentagon(c, c, 4.6, -math.pi / 2), fill=(24, 24, 24))
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        px, py = c + math.cos(a) * 11.5, c + math.sin(a) * 11.5
        canvas.polygon(pentagon(px, py, 3.6, a + math.pi), fill=(24, 24, 24))
        canvas.line([(c + math.cos(a) * 4.6, c + math.sin(a) * 4.6),
                     (c + math.cos(a) * 8.2, c + math.sin(a) * 8.2)], (60, 60, 60), 0.9)
    canvas.ellipse((c - 8, c - 10, c - 1, c - 5), fill=(255, 255, 255, 170))
    return canvas.result()
