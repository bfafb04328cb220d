"""What the cooking scenes share: the worktop seen from above with the cook behind it, shadows under liftable
goods, the hint hands (tap, drag from a good to its target, rub over a target), the "drop here" marker, trays and
the little helpers that turn a list of keyframes into a layer.

Stage units throughout (1024 x 680); every scene clip is placed at the origin of the main clip.
"""

from shell.common import (OUTLINE, WHITE, CHEESE, BUTTON, clip, key, layer, n, shape, still, stroke)

WORKTOP_Y = 300        # the worktop's back edge: the cook stands behind it
WORKTOP = "#DDA76B"
WORKTOP_PLANK = "#B9783F"
WORKTOP_EDGE = "#8E5A2B"
COOK_SCALE = 0.6       # the cook behind the worktop
HIP = 85               # the cook's hip height in cook units


def generated_file(symbols):
    """A symbol file of this package (the same layout as the shell's, so both read alike in review)."""
    from shell.common import dumps, mark_decoration
    doc = {"generatedBy": "tools/art/make-art (edit tools/art/cooking_make, not this file)",
           "symbols": mark_decoration(symbols)}
    return dumps(doc) + "\n"


def seg(frame, symbol, **fields):
    """A keyframe that puts a (new) symbol on a layer."""
    return key(frame, symbol=symbol, **fields)


def tw(k, ease="sineInOut"):
    """The key, tweening towards the layer's next key."""
    k["tween"] = {"ease": ease} if ease else True
    return k


def shown(symbol, name, start, end, frames, **fields):
    """Keys of a layer that shows a symbol from frame `start` to `end` (inclusive) and nothing elsewhere."""
    keys = []
    if start > 1:
        keys.append(key(1, empty=True))
    k = key(start, symbol=symbol, **fields)
    if name:
        k["name"] = name
    keys.append(k)
    if end < frames:
        keys.append(key(end + 1, empty=True))
    return keys


# ---------------------------------------------------------------------------------------------- the worktop

def worktop():
    """The worktop seen from above: planks running across, a darker back edge the cook stands behind."""
    h = 680 - WORKTOP_Y
    draw = [{"fill": WORKTOP, "rect": [0, WORKTOP_Y, 1024, h]}]
    rows = [WORKTOP_Y + 14 + i * 74 for i in range(6)]
    for i, y in enumerate(rows):
        if y > WORKTOP_Y + 14:
            draw.append({"stroke": {"w": 3, "c": WORKTOP_PLANK, "a": 0.55}, "path": f"M 0 {y} L 1024 {y}"})
        for x in range(110 + (i * 173) % 260, 1024, 380):
            draw.append({"stroke": {"w": 3, "c": WORKTOP_PLANK, "a": 0.55},
                         "path": f"M {x} {y + 8} L {x} {min(y + 66, 676)}"})
        for k, x in enumerate(range(60 + (i * 131) % 200, 960, 300)):
            gy = y + 26 + (k % 2) * 18
            if gy < 676:
                draw.append({"stroke": {"w": 2.5, "c": WORKTOP_PLANK, "a": 0.3},
                             "path": f"M {x} {gy} q 30 -7 60 0 q 30 7 60 0"})
    draw += [
        {"fill": WORKTOP_EDGE, "rect": [0, WORKTOP_Y - 4, 1024, 18]},
        {"fill": "#FFFFFF", "fillAlpha": 0.25, "rect": [0, WORKTOP_Y + 14, 1024, 6]},
    ]
    return shape("WorktopTop", draw)


def cook_feet():
    """Where the cook's feet are so that the worktop's back edge cuts the cook at the waist."""
    return WORKTOP_Y + (HIP - 20) * COOK_SCALE


def backdrop(name, *decor):
    """A scene's backdrop: the kitchen room with some furniture on its wall."""
    sym = {"window": "WindowArt", "shelf": "ShelfArt", "clock": "WallClock", "pans": "HangingPans"}
    children = [{"symbol": "KitchenRoom"}]
    for kind, x, y, s in decor:
        children.append({"symbol": sym[kind], "x": x, "y": y, "scale": s})
    return still(name, children)


# ---------------------------------------------------------------------------------------------- small pieces

def pieces():
    return [
        worktop(),
        shape("GoodShadow", [{"fill": OUTLINE, "fillAlpha": 0.18, "ellipse": [0, 0, 60, 16]}]),
        shape("DropArrow", [
            {"fill": CHEESE, "stroke": stroke(4), "path": "M -16 -40 L 16 -40 L 16 -6 L 34 -6 L 0 30 L -34 -6 L -16 -6 Z"},
            {"fill": WHITE, "fillAlpha": 0.45, "roundRect": [-10, -34, 8, 24, 4]},
        ]),
        shape("DropRing", [{"stroke": stroke(6, CHEESE), "ellipse": [0, 0, 100, 100]},
                           {"stroke": {"w": 3, "c": WHITE}, "ellipse": [0, 0, 100, 100]}]),
        shape("MotionArc", [{"stroke": {"w": 6, "c": WHITE, "a": 0.9}, "path": "M -40 -8 Q 0 -22 40 -8"},
                            {"stroke": {"w": 3, "c": BUTTON, "a": 0.9}, "path": "M -40 -8 Q 0 -22 40 -8"}]),
        drop_here(),
        tray("TrayRound", 104, 78),
    ]


def tray(name, rx, ry):
    """A shallow wooden tray seen from above, where goods wait to be taken."""
    return shape(name, [
        {"fill": OUTLINE, "fillAlpha": 0.16, "ellipse": [6, 8, rx, ry]},
        {"fill": "#C98B4B", "stroke": stroke(), "ellipse": [0, 0, rx, ry]},
        {"fill": "#E2B47C", "ellipse": [0, 2, rx - 12, ry - 11]},
        {"stroke": {"w": 5, "c": WHITE, "a": 0.35}, "path": f"M {n(-rx * 0.7)} {n(-ry * 0.45)} Q {n(-rx * 0.3)} {n(-ry * 0.85)} {n(rx * 0.1)} {n(-ry * 0.8)}"},
    ])


def drop_here():
    """Where a carried good goes: a pulsing ring and an arrow bobbing down into it (a one-second loop)."""
    return clip("DropHereHint", [
        layer("ring", [tw(key(1, symbol="DropRing", scale=0.9, alpha=0.9)), tw(key(15, scale=1.04, alpha=0.45)),
                       key(30, scale=0.9, alpha=0.9)]),
        layer("arrow", [tw(key(1, symbol="DropArrow", y=-74)), tw(key(15, y=-56, scaleX=1.06, scaleY=0.92)),
                        key(30, y=-74, scale=1)]),
    ], frames=30)


def drag_hint(name, start, end, period=72):
    """A hint hand that presses on a good, carries it to its target, lets go and comes back: drag this there."""
    (x0, y0), (x1, y1) = start, end
    return clip(name, [layer("hand", [
        tw(key(1, symbol="HintHandArt", x=x0, y=y0 + 26, rotation=-14, alpha=0)),
        tw(key(8, y=y0 + 22, alpha=1)),
        tw(key(14, y=y0 + 2, scaleX=1.06, scaleY=0.94)),
        tw(key(20, x=x0, y=y0, scale=1)),
        tw(key(46, x=x1, y=y1, rotation=-6)),
        tw(key(52, y=y1 + 22, rotation=-10, alpha=1)),
        tw(key(62, y=y1 + 30, alpha=0)),
        key(period, x=x0, y=y0 + 26, rotation=-14, alpha=0),
    ])], frames=period)


def rub_hint(name, centre, rx, ry, period=48):
    """A hint hand rubbing to and fro over a target, with two arcs that show the motion."""
    cx, cy = centre
    keys = [tw(key(1, symbol="HintHandArt", x=cx - rx, y=cy + ry * 0.3, rotation=-22))]
    keys += [tw(key(period // 4, x=cx, y=cy - ry * 0.3, rotation=-10)),
             tw(key(period // 2, x=cx + rx, y=cy + ry * 0.3, rotation=0)),
             tw(key(3 * period // 4, x=cx, y=cy + ry * 0.6, rotation=-10)),
             key(period, x=cx - rx, y=cy + ry * 0.3, rotation=-22)]
    arcs = layer("arcs", [tw(key(1, symbol="MotionArc", x=cx, y=cy - ry - 20, scaleX=rx / 40, alpha=0.2)),
                          tw(key(period // 2, alpha=1)), key(period, alpha=0.2)])
    arcs2 = layer("arcs below", [tw(key(1, symbol="MotionArc", x=cx, y=cy + ry + 30, scaleX=rx / 40, scaleY=-1,
                                        alpha=1)),
                                 tw(key(period // 2, alpha=0.2)), key(period, alpha=1)])
    return clip(name, [arcs, arcs2, layer("hand", keys)], frames=period)


def tap_cycle_hint(name, spots, hold=30):
    """A hint hand tapping each of a row of choices in turn: any of these."""
    keys = []
    f = 1
    for i, (x, y) in enumerate(spots):
        k = key(f, x=x, y=y + 26, rotation=-20, scale=1)
        if i == 0:
            k["symbol"] = "HintHandArt"
        keys += [tw(k), tw(key(f + 8, y=y + 4, scaleX=1.06, scaleY=0.94)), tw(key(f + 12, y=y + 8, scale=1)),
                 tw(key(f + hold - 6, y=y + 26))]
        f += hold
    x0, y0 = spots[0]
    keys.append(key(f, x=x0, y=y0 + 26, rotation=-20, scale=1))
    return clip(name, [layer("hand", keys)], frames=f)


def shifted(path, dx, dy):
    """A path of absolute points (M, L, Q, Z) moved by (dx, dy)."""
    out = []
    count = 0
    for tok in path.split():
        try:
            v = float(tok)
        except ValueError:
            out.append(tok)
            continue
        out.append(str(n(v + (dx if count % 2 == 0 else dy))))
        count += 1
    return " ".join(out)


def symbols():
    return pieces()
