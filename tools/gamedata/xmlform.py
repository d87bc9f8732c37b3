"""Sprite, animation and registry files in the engine's own XML text form.

The form is the one the engine's writer produces: one tag or text per line,
two blanks of indent per level, attributes in name order, each followed by a
blank, so a tag with attributes ends in ' >'. Values go out as the engine's
text streams write them: integers in decimal, booleans as 1 and 0, floats
with six significant digits.
"""


class Node:
    def __init__(self, name, attributes=None, content="", children=None):
        self.name = name
        self.attributes = dict(attributes or {})
        self.content = content
        self.children = list(children or [])

    def add(self, child):
        self.children.append(child)
        return child


def text_of(value):
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, float):
        return "%g" % value
    return str(value)


def write_tree(node):
    lines = []

    def walk(n, depth):
        pad = "  " * depth
        tag = "<" + n.name
        if n.attributes:
            tag += " " + "".join('%s="%s" ' % (k, text_of(n.attributes[k]))
                                 for k in sorted(n.attributes))
        lines.append(pad + tag + ">")
        if n.content != "":
            lines.append("  " * (depth + 1) + text_of(n.content))
        for child in n.children:
            walk(child, depth + 1)
        lines.append(pad + "</" + n.name + ">")

    walk(node, 0)
    return "".join(line + "\n" for line in lines)


def value(name, v):
    return Node(name, content=text_of(v))


def rect(name, x, y, w, h):
    return Node(name, {"x": x, "y": y, "w": w, "h": h})


def sprite_node(kind, image, x, y, w, h, z, alpha=255):
    """The part every sprite writes, in the engine's order."""
    root = Node("Sprite", {"type": kind})
    if image:
        root.add(value("ImageFilename", image))
    root.add(rect("ImageRect", x, y, w, h))
    root.add(value("Z", z))
    root.add(value("Alpha", alpha))
    return root


def plain_sprite(image, x, y, w, h, z):
    return write_tree(sprite_node("sprite_base", image, x, y, w, h, z))


def rect_frame(x, y, w, h, length):
    frame = Node("Frame", {"type": "frame_rect"})
    frame.add(rect("Rect", x, y, w, h))
    frame.add(value("FrameLength", length))
    return frame


def sound_frame(sound_file):
    return Node("Frame", {"type": "frame_sound", "sound_file": sound_file})


def animated_sprite(image, x, y, w, h, z, animations, current):
    """animations: list of (name, loop, frames) with frames made above."""
    root = sprite_node("sprite_animated", image, x, y, w, h, z)
    root.add(value("CurrentAnimation", current))
    root.add(value("CurrentFrame", 0))
    root.add(value("MiniumUpdateTime", 250))
    root.add(value("Play", True))
    root.add(value("TimeMultiply", 1.0))
    for name, loop, frames in animations:
        anim = root.add(Node("Animation", {"name": name, "loop": loop}))
        for frame in frames:
            anim.add(frame)
    return write_tree(root)


def text_sprite(x, y, w, h, z, backdrop, font_file, start=(0, 0), text=""):
    root = sprite_node("sprite_text", "", x, y, w, h, z)
    root.add(Node("FontStartPosition", {"x": start[0], "y": start[1]}))
    root.add(rect("FontRect", 0, 0, w, h))
    root.add(value("Text", text))
    if backdrop:
        root.add(value("BackdropFile", backdrop))
    root.add(value("FontFile", font_file))
    return write_tree(root)


def registry(entries, root_name="GfxFactory"):
    root = Node(root_name)
    for handle in sorted(entries):
        root.add(Node("Sprite", {"handle": handle, "sprite_file": entries[handle]}))
    return write_tree(root)
