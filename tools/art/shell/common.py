"""Palette, number formatting and small builders shared by the shell's generators."""

import json
import math

# The palette of the art direction (shared/ART.md).
OUTLINE = "#4A2C1D"
TOMATO = "#E8452C"
CHEESE = "#FFC93C"
BASIL = "#5BB55B"
DOUGH = "#F7E1B5"
CRUST = "#C98B4B"
WALL = "#FFF4E0"
TILE = "#FBE3C4"
WOOD = "#B9783F"
WOOD_DARK = "#8E5A2B"
DOOR = "#5FB4E6"
DOOR_PANEL = "#3E8CC2"
BUTTON = "#FF8A3D"
BUTTON_EDGE = "#D9621B"
OK_GREEN = "#4CC35A"
NO_RED = "#E85B5B"
WHITE = "#FFFFFF"
SKIN = "#FFD9B8"
BLUSH = "#F6A38E"

STAGE_W, STAGE_H = 1024, 680
LINE = 4  # outline width at stage scale


def n(v):
    """A number as it is written into the art: whole numbers as integers, others to two decimals."""
    r = round(float(v), 2)
    if r == int(r):
        return int(r)
    return r


def stroke(width=LINE, color=OUTLINE):
    return {"w": width, "c": color}


def shape(name, draw):
    return {"name": name, "kind": "shape", "draw": draw}


def clip(name, layers, frames=None, labels=None):
    sym = {"name": name, "kind": "clip"}
    if frames is not None:
        sym["frames"] = frames
    if labels:
        sym["labels"] = labels
    sym["layers"] = layers
    return sym


def still(name, children):
    """A one-frame clip of children (a clip rather than a sprite, so code may treat it as a MovieClip)."""
    layers = []
    for i, child in enumerate(children):
        key = {"frame": 1}
        key.update(child)
        layers.append({"name": child.get("name") or f"{child['symbol']}{i}", "keys": [key]})
    return clip(name, layers, frames=1)


def place(symbol, name=None, **fields):
    p = {"symbol": symbol}
    if name:
        p["name"] = name
    for k, v in fields.items():
        p[k] = n(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
    return p


def key(frame, **fields):
    k = {"frame": frame}
    for f, v in fields.items():
        k[f] = n(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
    return k


def layer(name, keys):
    return {"name": name, "keys": keys}


def text(name, box, size, content, color=OUTLINE, align="center"):
    return {"name": name, "kind": "text", "box": box,
            "format": {"font": "_sans", "size": size, "bold": True, "color": color, "align": align},
            "text": content}


def ease_sine(t):
    """The runtime's sineInOut, so that props sampled here follow parts tweened there."""
    return -(math.cos(math.pi * t) - 1) / 2


def dumps(value, indent=0):
    """JSON with every value that fits on a line kept on one line, so that a keyframe reads as one row."""
    compact = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(compact) + indent <= 116 or not isinstance(value, (dict, list)) or not value:
        return compact
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dumps(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


# Decoration takes no pointer input (docs/art-format.md, "decorative"): a hint hand over a good, a sparkle, a shadow,
# a glow or a puff of steam must never catch the tap meant for what it decorates. The rule goes by the families'
# names, so a new hint or sparkle is decoration without anyone remembering to say so.
DECORATION = ("Hint", "Shadow", "Sparkle", "Twinkle", "Glow", "Steam", "Confetti", "Sunburst", "StirGuide", "CutTrace",
              "MixSwirl", "TopBarBack", "SliderGroove", "IconSpeaker")


def is_decoration(sym):
    return sym["kind"] != "text" and any(word in sym["name"] for word in DECORATION)


def mark_decoration(symbols):
    """The symbols with "decorative": true on every decoration, placed right after the kind."""
    out = []
    for sym in symbols:
        if is_decoration(sym) and "decorative" not in sym:
            marked = {}
            for k, v in sym.items():
                marked[k] = v
                if k == "kind":
                    marked["decorative"] = True
            sym = marked
        out.append(sym)
    return out


def symbol_file(symbols):
    doc = {"generatedBy": "tools/art/make-art (edit tools/art/shell, not this file)", "symbols": mark_decoration(symbols)}
    return dumps(doc) + "\n"
