#!/usr/bin/python3
"""Generates every picture, sprite file, animation, font and sound of the
game and the widgets under data/ (data/gfx, data/sfx, data/gui, data/temp).

The output is the same on every run: no time stamps, and a fixed random
generator. Needs python3-pil and fonts-dejavu-core.

Usage: tools/gen_data.py [output folder]   (default: the checkout itself)
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the checkout free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

from gamedata import arena, effects, gui, kittens, level, screens, signs, sounds  # noqa: E402
from gamedata import xmlform  # noqa: E402

# Z of each kind of sprite: lower is in front.
Z_SCREEN, Z_BUBBLES = 10, 5
Z_BONUS_SIGN, Z_EFFECT, Z_PLATE = 30, 80, 60
Z_PLAYER, Z_KITTEN, Z_DOOR, Z_WALL = 110, 120, 190, 200
Z_OVEN_FIRE, Z_SCENERY, Z_BACKGROUND = 800, 900, 1000

# Body index -> (sprite file, picture) of the arena; kittens from 8 on.
WALL_FILES = {
    0: "wall_lower_left",
    1: "wall_right",
    2: "oven_door",
    3: "wall_upper_right",
}
HIDDEN_WALLS = (4, 5, 6)   # the chute and its lid lie above the screen
KITTEN_HANDLES = range(8, 128)
SPIN_SUFFIX = {0: "", 1: "_spinning_easy", 2: "_spinning_hard"}


class Output:
    def __init__(self, root):
        self.root = root
        self.written = []

    def path(self, name):
        full = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        self.written.append(name)
        return full

    def text(self, name, content):
        with open(self.path(name), "w", newline="\n") as out:
            out.write(content)

    def png(self, name, image):
        image.save(self.path(name), "PNG", optimize=True)

    def gif(self, name, image):
        image.save(self.path(name), "GIF", transparency=image.info.get("transparency"))

    def bmp(self, name, image):
        image.save(self.path(name), "BMP")

    def wav(self, name, samples):
        sounds.write_wav(self.path(name), samples)


def picture_sprite(out, name, image, x, y, z):
    """name.png and the sprite file name.xml that shows it at (x, y)."""
    png = "data/gfx/%s.png" % name
    out.png(png, image)
    out.text("data/gfx/%s.xml" % name, xmlform.plain_sprite(png, x, y, image.size[0],
                                                          image.size[1], z))
    return "data/gfx/%s.xml" % name


def effect_sprite(out, name, frames, length, x, y, z):
    """A strip of frames played once, name.png and name.xml."""
    sheet = effects.strip(frames)
    png = "data/gfx/%s.png" % name
    out.png(png, sheet)
    w, h = frames[0].size
    rects = [xmlform.rect_frame(i * w, 0, w, h, length) for i in range(len(frames))]
    out.text("data/gfx/%s.xml" % name,
             xmlform.animated_sprite(png, x, y, w, h, z, [("play", False, rects)], "play"))


def arena_files(out):
    registry = {}
    for index, name in WALL_FILES.items():
        picture = arena.wall_picture(index)
        cx, cy = level.to_screen(*level.WALLS[index][:2])
        w, h = picture.size
        registry[index] = picture_sprite(out, name, picture, int(cx - w / 2.0), int(cy - h / 2.0),
                                         Z_DOOR if index == level.OVEN_DOOR else Z_WALL)
    # The game parks a sprite that lies off the screen in the bottom right
    # corner: the walls above the screen show an empty picture there.
    hidden = picture_sprite(out, "wall_hidden", Image.new("RGBA", (4, 4), (0, 0, 0, 0)),
                            798, 598, Z_WALL)
    for index in HIDDEN_WALLS:
        registry[index] = hidden
    player = kittens.gorblin()
    registry[7] = picture_sprite(out, "gorblin", player, 400 - player.size[0] // 2,
                                 300 - player.size[1] // 2, Z_PLAYER)
    for state in (1, 2, 3):
        for spin, suffix in SPIN_SUFFIX.items():
            name = "kitten_0%d%s" % (state, suffix)
            picture = kittens.kitten(state, spin)
            picture_sprite(out, name, picture, 798, 598, Z_KITTEN)
    for handle in KITTEN_HANDLES:
        registry[handle] = "data/gfx/kitten_01.xml"
    out.text("data/gfx/gfx_resources.xml", xmlform.registry(registry))

    picture_sprite(out, "background", arena.background(), 0, 0, Z_BACKGROUND)
    picture_sprite(out, "oven", arena.oven_fire(), 0, 0, Z_OVEN_FIRE)
    picture_sprite(out, "kitten_signs", arena.kitten_signs(), 66, 44, Z_SCENERY)


def screen_files(out):
    picture_sprite(out, "title_screen", screens.title_screen(), 0, 0, Z_SCREEN)
    picture_sprite(out, "help_screen", screens.help_screen(), 0, 0, Z_SCREEN)
    x0, y0, _, _ = screens.BUBBLES_BOX
    picture_sprite(out, "help_bubbles", screens.help_bubbles(), x0, y0, Z_BUBBLES)
    over = screens.game_over()
    picture_sprite(out, "gameover", over, 400 - over.size[0] // 2, 150, Z_SCREEN)


def score_files(out):
    sheet, widths = signs.numbers_sheet()
    out.png("data/gfx/numbers.png", sheet)
    out.text("data/gfx/numbers.ogf", signs.numbers_ogf("data/gfx/numbers.png", widths))
    # The counters draw at (270, 560) and (562, 558), right of the labels.
    picture_sprite(out, "score_sign", signs.plate(330, 48, "SCORE", 110), 152, 552, Z_PLATE)
    picture_sprite(out, "kittens_left", signs.plate(172, 48, "KITTENS", 74), 484, 552, Z_PLATE)
    for name, (text, colour) in signs.BONUS_SIGNS.items():
        sign = signs.bonus_sign(text, colour)
        picture_sprite(out, name, sign, 400 - sign.size[0] // 2, -sign.size[1], Z_BONUS_SIGN)


def effect_files(out):
    frames, length = effects.lose_hair()
    effect_sprite(out, "kitten_lose_hair", frames, length, 0, 0, Z_EFFECT)
    frames, length = effects.burst(7, 48, 7, (255, 240, 160), (255, 255, 255), 31)
    effect_sprite(out, "kitten_hit_small", frames, length, 0, 0, Z_EFFECT)
    frames, length = effects.burst(9, 96, 11, (255, 120, 30), (255, 230, 80), 32, "POW!")
    effect_sprite(out, "kitten_hit_big", frames, length, 0, 0, Z_EFFECT)
    frames, length = effects.hellfire()
    effect_sprite(out, "hellfire", frames, length, 0, 0, Z_EFFECT)
    frames, length = effects.oven_burning()
    mx0, my0, mx1, my1 = arena.OVEN_MOUTH
    effect_sprite(out, "oven_burning", frames, length, 0, my1 - frames[0].size[1] + 8, Z_EFFECT)


def sound_files(out):
    for n, (base, length, rise, seed) in sounds.MEOWS.items():
        out.wav("data/sfx/kitten_0%d.wav" % n, sounds.meow(base, length, rise, seed))
    out.wav("data/sfx/kitten_burn.wav", sounds.burn())


def gui_files(out):
    out.gif("data/gui/titlebar.gif", gui.as_gif(gui.title_bar()))
    out.gif("data/gui/maximize.gif", gui.as_gif(gui.button("maximize", (60, 110, 200))))
    out.gif("data/gui/close.gif", gui.as_gif(gui.button("close", (200, 50, 50))))
    out.png("data/gui/background.png", gui.window_background())
    # The backdrop is a sprite of its own on the screen layer: it sits off
    # the screen, so only the text input's copy of it shows.
    back = gui.text_input_back()
    out.png("data/gui/text_input.png", back)
    out.text("data/gui/text_input_back.xml",
             xmlform.plain_sprite("data/gui/text_input.png", -1000, -1000, back.size[0],
                                  back.size[1], 0))
    out.text("data/gui/text_input.xml",
             xmlform.text_sprite(10, 190, 400, 20, 0, "data/gui/text_input_back.xml", "system",
                                 start=(4, 2)))
    out.png("data/temp/football.png", gui.football())


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))
    out = Output(root)
    arena_files(out)
    screen_files(out)
    score_files(out)
    effect_files(out)
    sound_files(out)
    gui_files(out)
    out.bmp("data/gfx/icon.bmp", kittens.icon())
    print("%d files written under %s" % (len(out.written), os.path.join(root, "data")))


if __name__ == "__main__":
    main()
