"""Supersampled RGBA drawing: shapes are drawn at SCALE times the size and
reduced with premultiplied alpha, which gives smooth edges with real
transparency."""
import math
import os

from PIL import Image, ImageDraw, ImageFont

SCALE = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu"


def font(name, size):
    return ImageFont.truetype(os.path.join(FONT_DIR, name), int(size * SCALE))


class Canvas:
    """An RGBA picture drawn in output pixel coordinates."""

    def __init__(self, w, h, fill=(0, 0, 0, 0), zoom=1):
        """zoom draws the same shapes zoom times larger (w and h are given
        before zooming)."""
        self.k = SCALE * zoom
        self.w, self.h = int(round(w * zoom)), int(round(h * zoom))
        self.image = Image.new("RGBA", (self.w * SCALE, self.h * SCALE), fill)
        self.draw = ImageDraw.Draw(self.image)

    def s(self, values):
        return [v * self.k for v in values]

    def ellipse(self, box, fill=None, outline=None, width=0):
        self.draw.ellipse(self.s(box), fill=fill, outline=outline, width=int(width * self.k))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def rect(self, box, fill=None, outline=None, width=0, radius=0):
        if radius:
            self.draw.rounded_rectangle(self.s(box), radius * self.k, fill=fill, outline=outline,
                                        width=int(width * self.k))
        else:
            self.draw.rectangle(self.s(box), fill=fill, outline=outline, width=int(width * self.k))

    def polygon(self, points, fill=None, outline=None, width=0):
        pts = [(x * self.k, y * self.k) for x, y in points]
        self.draw.polygon(pts, fill=fill)
        if outline and width:
            self.draw.line(pts + [pts[0]], fill=outline, width=int(width * self.k), joint="curve")

    def line(self, points, fill, width):
        pts = [(x * self.k, y * self.k) for x, y in points]
        self.draw.line(pts, fill=fill, width=max(1, int(width * self.k)), joint="curve")
        r = width * self.k / 2.0
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def arc(self, box, start, end, fill, width):
        self.draw.arc(self.s(box), start, end, fill=fill, width=max(1, int(width * self.k)))

    def text(self, xy, text, fnt, fill, anchor="la", outline=None, stroke=0):
        self.draw.text((xy[0] * self.k, xy[1] * self.k), text, font=fnt, fill=fill, anchor=anchor,
                       stroke_width=int(stroke * self.k), stroke_fill=outline)

    def text_size(self, text, fnt):
        box = self.draw.textbbox((0, 0), text, font=fnt)
        return (box[2] - box[0]) / SCALE, (box[3] - box[1]) / SCALE

    def result(self):
        small = self.image.convert("RGBa").resize((self.w, self.h), Image.LANCZOS)
        return small.convert("RGBA")


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def vertical_gradient(w, h, stops):
    """An opaque RGB picture filled top to bottom through the colour stops
    [(position 0..1, (r, g, b)), ...]."""
    image = Image.new("RGB", (w, h))
    px = image.load()
    for y in range(h):
        t = y / max(1, h - 1)
        for i in range(len(stops) - 1):
            if stops[i][0] <= t <= stops[i + 1][0]:
                span = stops[i + 1][0] - stops[i][0]
                c = lerp(stops[i][1], stops[i + 1][1], (t - stops[i][0]) / span if span else 0)
                break
        for x in range(w):
            px[x, y] = c
    return image


def rotated_box(cx, cy, hx, hy, angle):
    """Corners of a box with half extents (hx, hy) turned by angle radians,
    its first axis (cos, sin)."""
    c, s = math.cos(angle), math.sin(angle)
    corners = []
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        x, y = sx * hx, sy * hy
        corners.append((cx + x * c - y * s, cy + x * s + y * c))
    return corners


class Rng:
    """A small linear congruential generator, so pictures and sounds are
    the same on every run and every Python."""

    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state

    def uniform(self, a, b):
        return a + (b - a) * (self.next() / 0x7FFFFFFF)

    def randint(self, a, b):
        return a + self.next() % (b - a + 1)
