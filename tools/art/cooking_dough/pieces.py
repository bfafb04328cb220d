"""The parts of the dough scenes: the worktop, the big bowl (the drop target), what lies in the bowl at each stage,
the mixing clips that the stirring advances one frame per stroke, the stirring spoon, the pouring streams, the
recipe card (the index box) and the drag hints.

The bowl's contents are drawn seen from straight above (a disc of radius up to about 104) and laid into the bowl's
opening by a vertical squash (FLAT), so that a swirl can turn in the bowl's plane by plain rotation.
"""

import math

from shell.common import (BASIL, CHEESE, DOUGH, OK_GREEN, OUTLINE, TOMATO, WHITE, WOOD, WOOD_DARK, clip, key, layer,
                          n, shape, still, stroke)
from shell.effects import wrapped
from cooking_search import goods

# The bowl, in stage units: the middle of its opening and the opening's radii.
BOWL_X, BOWL_Y = 512, 375
OPEN_RX, OPEN_RY = 114, 55
RIM_RX, RIM_RY = 128, 63
FOOT_Y = 496
FLAT = OPEN_RY / OPEN_RX
PAD = (BOWL_X - 160, BOWL_Y - 150, 320, FOOT_Y + 8 - (BOWL_Y - 150))  # the drop area: the bowl and the air above it
TOP_Y = 500                 # where goods stand on the worktop
MIX_FRAMES = 70             # a stir's total: one frame of the mixing clip per counted stroke
HINT_FRAMES = 56
CARD_FRAMES = 12
STREAM = "#FFFFFF"
DOUGH_EDGE = "#D9B98A"


def worktop():
    """The wooden worktop the bowl stands on, across the whole stage."""
    top = 486
    d = [{"fill": WOOD, "rect": [0, top, 1024, 680 - top]},
         {"fill": "#C98B4B", "rect": [0, top, 1024, 38]},
         {"fill": WHITE, "fillAlpha": 0.25, "rect": [0, top + 4, 1024, 6]},
         {"fill": WOOD_DARK, "rect": [0, top + 38, 1024, 10]}]
    for i, y in enumerate(range(top + 90, 680, 56)):
        d.append({"stroke": {"w": 3, "c": WOOD_DARK, "a": 0.5}, "path": f"M 0 {y} L 1024 {y}"})
        for x in range(120 + (i * 173) % 240, 1024, 330):
            d.append({"stroke": {"w": 3, "c": WOOD_DARK, "a": 0.5}, "path": f"M {x} {y - 44} L {x} {y - 6}"})
    return shape("DoughWorktop", d)


def bowl_art():
    """The big mixing bowl seen a little from above, drawn in stage units at its place."""
    cx, cy = BOWL_X, BOWL_Y
    body = (f"M {cx - RIM_RX} {cy} Q {cx - RIM_RX + 6} {FOOT_Y - 20} {cx - 60} {FOOT_Y - 6} L {cx + 60} {FOOT_Y - 6} "
            f"Q {cx + RIM_RX - 6} {FOOT_Y - 20} {cx + RIM_RX} {cy} Z")
    return shape("DoughBowlArt", [
        {"fill": OUTLINE, "fillAlpha": 0.18, "ellipse": [cx + 6, FOOT_Y + 2, 150, 14]},
        {"fill": "#3E8CC2", "stroke": stroke(), "roundRect": [cx - 62, FOOT_Y - 14, 124, 18, 8]},
        {"fill": "#5FB4E6", "stroke": stroke(), "path": body},
        {"stroke": stroke(7, WHITE), "path": f"M {cx - 104} {cy + 42} Q {cx} {cy + 84} {cx + 104} {cy + 42}"},
        {"fill": WHITE, "fillAlpha": 0.4, "ellipse": [cx - 84, cy + 64, 12, 6]},
        {"fill": "#8FD3F5", "stroke": stroke(), "ellipse": [cx, cy, RIM_RX, RIM_RY]},
        {"fill": "#F3E6CF", "stroke": stroke(3), "ellipse": [cx, cy, OPEN_RX, OPEN_RY]},
        {"fill": "#E4D2B4", "ellipse": [cx, cy + 18, OPEN_RX - 20, OPEN_RY - 22]},
    ])


def bowl_target():
    """"bowl": the bowl with its drop area. The drop test counts the pointer inside the target's box measured from
    its origin, so the origin is the area's top-left corner and the clear pad spans the whole area."""
    x, y, w, h = PAD
    return [shape("DoughBowlPad", [{"fill": WHITE, "fillAlpha": 0, "rect": [0, 0, w, h]}]),
            clip("DoughBowl", [layer("pad", [key(1, symbol="DoughBowlPad")]),
                               layer("art", [key(1, symbol="DoughBowlArt", name="art", x=-x, y=-y)])], frames=1)]


# ------------------------------------------------------------------------------------------- bowl contents

def spiral_points(count, radius, start=0.0):
    golden = math.pi * (3 - math.sqrt(5))
    return [(radius * math.sqrt((i + 0.5) / count) * math.cos(i * golden + start),
             radius * math.sqrt((i + 0.5) / count) * math.sin(i * golden + start)) for i in range(count)]


def bumpy(r, bumps, depth, cx=0, cy=0):
    pts = []
    for i in range(bumps * 2 + 1):
        a = 2 * math.pi * i / (bumps * 2)
        rr = r + (depth if i % 2 else -depth)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    out = [f"M {n(pts[0][0])} {n(pts[0][1])}"]
    for i in range(1, len(pts) - 1, 2):
        out.append(f"Q {n(pts[i][0])} {n(pts[i][1])} {n(pts[i + 1][0])} {n(pts[i + 1][1])}")
    return " ".join(out) + " Z"


# Each addition is a list of drawing items (top view); a stage of the bowl is the sum of what went in so far.
def add_flour():
    return [{"fill": "#FFFDF7", "stroke": stroke(3, "#E2D3B8"), "path": bumpy(88, 9, 5)},
            {"fill": "#F4EBDC", "path": bumpy(52, 7, 4, 10, 12)},
            {"fill": WHITE, "ellipse": [-28, -30, 22, 12]}]


def add_bits(count, radius, start, item):
    return [dict(item(x, y)) for x, y in spiral_points(count, radius, start)]


def add_sugar():
    return add_bits(9, 70, 0.5, lambda x, y: {"fill": WHITE, "stroke": stroke(2, "#CDBB9C"),
                                              "roundRect": [n(x - 7), n(y - 7), 14, 14, 3]})


def add_salt():
    return add_bits(16, 76, 1.3, lambda x, y: {"fill": "#A9B4BD", "circle": [n(x), n(y), 3.5]})


def add_yeast():
    return add_bits(14, 60, 2.1, lambda x, y: {"fill": "#B07A45", "circle": [n(x), n(y), 4.5]})


def add_water(color="#8FD3F5", r=40, dx=6, dy=4):
    return [{"fill": color, "stroke": stroke(2.5, "#5FB4E6" if color == "#8FD3F5" else "#D8C9B0"),
             "path": bumpy(r, 6, 3, dx, dy)},
            {"fill": WHITE, "fillAlpha": 0.7, "ellipse": [dx - r * 0.35, dy - r * 0.35, r * 0.3, r * 0.16]}]


def add_milk():
    return [{"fill": "#FFFFFF", "stroke": stroke(2.5, "#D8C9B0"), "path": bumpy(46, 7, 4, -22, -10)},
            {"stroke": stroke(3, "#E6EEF5"), "path": "M -46 -10 Q -22 -34 2 -10"}]


def add_egg():
    return [{"fill": WHITE, "stroke": stroke(2.5, "#D8C9B0"), "path": bumpy(30, 5, 3, 34, -26)},
            {"fill": CHEESE, "stroke": stroke(2.5, "#E0A92A"), "circle": [34, -26, 15]},
            {"fill": WHITE, "fillAlpha": 0.7, "circle": [29, -31, 4]}]


def add_oil():
    return [{"fill": "#C9D86A", "fillAlpha": 0.85, "path": bumpy(30, 6, 3, -30, 34)},
            {"fill": WHITE, "fillAlpha": 0.6, "ellipse": [-38, 28, 8, 4]}]


def add_butter():
    return [{"fill": "#FFE58A", "stroke": stroke(2.5, "#E0A92A"), "roundRect": [20, -52, 34, 34, 6]},
            {"fill": WHITE, "fillAlpha": 0.5, "roundRect": [24, -48, 12, 6, 3]}]


def add_honey():
    return [{"stroke": stroke(9, "#F4A52A"), "path": "M -40 30 Q -10 50 20 30 Q 40 10 10 0 Q -14 -6 -4 16"},
            {"stroke": stroke(3, "#FFD27A"), "path": "M -36 28 Q -10 44 16 28"}]


def add_herbs():
    return add_bits(18, 84, 0.9, lambda x, y: {"fill": BASIL, "ellipse": [n(x), n(y), 6, 3.5]})


def dough_shaggy():
    d = [{"fill": "#F4EBDC", "path": bumpy(90, 10, 5)}]
    for (x, y), r in zip(spiral_points(8, 60, 0.3), (34, 30, 28, 32, 26, 30, 24, 28)):
        d.append({"fill": DOUGH, "stroke": stroke(3, DOUGH_EDGE), "path": bumpy(r, 5, 3, x, y)})
    d += add_bits(12, 80, 2.7, lambda x, y: {"fill": WHITE, "circle": [n(x), n(y), 4]})
    return d


def dough_smooth(gloss=False, flecks=False):
    d = [{"fill": DOUGH, "stroke": stroke(3.5, DOUGH_EDGE), "path": bumpy(92, 12, 1.5)},
         {"stroke": stroke(3, DOUGH_EDGE), "path": "M -50 20 Q -10 44 40 26"},
         {"fill": "#FBEBCB", "ellipse": [-10, -14, 60, 44]},
         {"fill": WHITE, "fillAlpha": 0.7, "ellipse": [-36, -40, 24, 12]}]
    if gloss:
        d += [{"fill": WHITE, "fillAlpha": 0.55, "ellipse": [30, -30, 14, 7]},
              {"fill": "#F2D79B", "fillAlpha": 0.8, "path": bumpy(26, 5, 2, 34, 30)}]
    if flecks:
        d += add_bits(20, 80, 0.4, lambda x, y: {"fill": "#3F8F41", "ellipse": [n(x), n(y), 5, 3]})
    return d


def swirl_lines():
    """Curved strokes of stirred dough, turned by the mixing clip."""
    d = []
    for i in range(3):
        a = 2 * math.pi * i / 3
        c, s = math.cos(a), math.sin(a)

        def p(x, y):
            return f"{n(x * c - y * s)} {n(x * s + y * c)}"
        d.append({"stroke": stroke(6, DOUGH_EDGE), "path": f"M {p(20, 0)} Q {p(70, -10)} {p(74, 50)}"})
    return shape("MixSwirl", d)


def stir_guide():
    """Round arrows in the bowl that show the stirring motion; they fade once the stirring starts."""
    r = 84
    d = []
    for i in range(2):
        a0 = math.pi * i + 0.3
        a1 = a0 + math.pi - 0.9
        pts = [(r * math.cos(a0 + (a1 - a0) * t / 8), r * math.sin(a0 + (a1 - a0) * t / 8)) for t in range(9)]
        d.append({"stroke": stroke(18, "#FF8A3D"), "path": "M " + " L ".join(f"{n(x)} {n(y)}" for x, y in pts)})
        ex, ey = pts[-1]
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        d.append({"fill": "#FF8A3D", "stroke": stroke(3),
                  "path": f"M {n(ex + tx * 40)} {n(ey + ty * 40)} L {n(ex + nx * 30)} {n(ey + ny * 30)} "
                          f"L {n(ex - nx * 30)} {n(ey - ny * 30)} Z"})
    return shape("StirGuide", d)


def stage_shape(name, additions):
    return shape(name, [item for add in additions for item in add])


def mix_clip(name, before, after):
    """"bindMC" of a stir: the stirring moves it one frame on per counted stroke, from what went in (before) to
    the mixed dough (after), while a swirl turns with the strokes; the round arrows fade as the stirring starts."""
    f = MIX_FRAMES
    return clip(name, [
        layer("before", [key(1, symbol=before, alpha=1, tween=True), key(f - 14, alpha=0)]),
        layer("after", [key(1, symbol=after, alpha=0, scale=0.8, tween=True), key(f - 6, alpha=1, scale=1)]),
        layer("swirl", [key(1, symbol="MixSwirl", rotation=0, alpha=0.9, tween=True),
                        key(f - 16, rotation=(f - 17) * 28, alpha=0.9, tween=True),
                        key(f, rotation=(f - 1) * 28, alpha=0)]),
        layer("guide", [key(1, symbol="StirGuide", alpha=0.9, tween=True), key(8, alpha=0), key(9, empty=True)]),
    ], frames=f)


# ------------------------------------------------------------------------------------------- the spoon

def spoon_art():
    """A big wooden spoon; the origin is the middle of the spoon's bowl, the part that stirs."""
    return shape("StirSpoonArt", [
        {"fill": WOOD, "stroke": stroke(), "path": "M -8 -18 L 46 -180 Q 52 -196 66 -190 Q 80 -184 74 -168 "
                                                   "L 12 -14 Z"},
        {"fill": "#D9A066", "stroke": stroke(), "ellipse": [0, 0, 24, 16]},
        {"fill": "#B9783F", "ellipse": [2, 2, 14, 9]},
        {"fill": TOMATO, "stroke": stroke(3), "path": "M 54 -156 L 74 -148 L 68 -132 L 48 -140 Z"},
        {"fill": WHITE, "fillAlpha": 0.4, "path": "M 30 -110 L 52 -172 L 58 -170 L 36 -108 Z"},
    ])


def spoon_clip():
    """"hands" of a stir: frame 1 is the spoon at rest (shown while it only follows the pointer); played, it
    rocks as it stirs, a half-second loop."""
    return clip("StirSpoon", [layer("spoon", [
        key(1, symbol="StirSpoonArt", rotation=0, tween={"ease": "sineInOut"}),
        key(5, rotation=12, y=-4, tween={"ease": "sineInOut"}),
        key(13, rotation=-12, y=4, tween={"ease": "sineInOut"}),
        key(16, rotation=0, y=0)])], frames=16)


# ------------------------------------------------------------------------------------------- streams and puffs

def streams():
    """A stream of falling drops from a spout (white: tinted per ingredient), 110 units long, looping."""
    drop = shape("PourDrop", [{"fill": STREAM, "path": "M 0 -12 Q 8 2 6 6 Q 0 12 -6 6 Q -8 2 0 -12 Z"}])
    layers = []
    for i in range(5):
        keys = wrapped("PourDrop", 10, i * 2, {"x": (i % 3 - 1) * 4, "y": 0, "scale": 0.8},
                       {"x": (i % 3 - 1) * 6, "y": 110, "scale": 1.1})
        layers.append(layer(f"drop {i}", keys))
    bits = shape("PourBits", [{"fill": STREAM, "roundRect": [-4, -4, 8, 8, 2]}])
    bit_layers = []
    for i in range(6):
        keys = wrapped("PourBits", 12, i * 2, {"x": (i % 3 - 1) * 10, "y": 0, "rotation": 0},
                       {"x": (i % 3 - 1) * 16, "y": 110, "rotation": 180})
        bit_layers.append(layer(f"bit {i}", keys))
    return [drop, bits, clip("PourStream", layers, frames=10), clip("PourSprinkle", bit_layers, frames=12)]


# ------------------------------------------------------------------------------------------- recipe card

SLOT = 76


def card_back(count):
    w = count * SLOT + 28
    return shape(f"RecipeCardBack{count}", [
        {"fill": OUTLINE, "fillAlpha": 0.15, "roundRect": [-w / 2 + 5, -44, w, 96, 18]},
        {"fill": WHITE, "stroke": stroke(), "roundRect": [-w / 2, -48, w, 96, 18]},
        {"fill": "#FFF4E0", "roundRect": [-w / 2 + 8, -40, w - 16, 80, 12]},
    ])


def recipe_steps(name, good_list):
    """"indexMC": frame k shows the goods still to add, the k-th one big in a yellow ring, those before it ticked."""
    count = len(good_list)
    layers = []
    for i, good in enumerate(good_list):
        x = (i - (count - 1) / 2) * SLOT
        art = goods.art_of(good)
        s = art.get("scale", 1)
        keys_icon, keys_mark = [], []
        for k in range(1, count + 1):
            if i + 1 < k:
                keys_icon.append(dict(art, frame=k, x=n(x), y=28, scale=n(0.5 * s), alpha=0.4))
                keys_mark.append(key(k, symbol="ListBoxTicked", x=n(x + 20), y=18, scale=0.7))
            elif i + 1 == k:
                keys_icon.append(dict(art, frame=k, x=n(x), y=32, scale=n(0.62 * s), alpha=1))
                keys_mark.append(key(k, symbol="RecipeRing", x=n(x), y=0))
            else:
                keys_icon.append(dict(art, frame=k, x=n(x), y=28, scale=n(0.5 * s), alpha=1))
                keys_mark.append(key(k, empty=True))
        layers.append(layer(f"mark {i}", keys_mark))
        layers.append(layer(f"icon {i}", keys_icon))
    return clip(name, layers, frames=count)


def recipe_card(name, steps, count):
    """"IndexBox": the card pops up each time a new good is wanted (the code plays it once from frame 1)."""
    pop = [key(1, scale=0.4, alpha=0, y=-20, tween={"ease": "backOut"}), key(8, scale=1.06, alpha=1, y=0,
                                                                              tween={"ease": "sineInOut"}),
           key(CARD_FRAMES, scale=1)]

    def with_symbol(symbol, name_=None):
        ks = [dict(k) for k in pop]
        ks[0]["symbol"] = symbol
        if name_:
            ks[0]["name"] = name_
        return ks
    return clip(name, [layer("back", with_symbol(f"RecipeCardBack{count}")),
                       layer("indexMC", with_symbol(steps, "indexMC"))], frames=CARD_FRAMES)


def recipe_ring():
    return clip("RecipeRing", [layer("ring", [
        key(1, symbol="RecipeRingShape", scale=0.92, tween={"ease": "sineInOut"}),
        key(15, scale=1.06, tween={"ease": "sineInOut"}), key(30, scale=0.92)])], frames=30)


def recipe_ring_shape():
    return shape("RecipeRingShape", [{"fill": CHEESE, "fillAlpha": 0.55, "stroke": stroke(4, "#FF8A3D"),
                                      "circle": [0, 0, 36]}])


# ------------------------------------------------------------------------------------------- hints

def drag_hint(name, start, end):
    """A drag hint in stage units: the hand presses on the good, carries it along an arc to the bowl, lets go
    and fades, over a dashed arc with an arrowhead; it loops until the good is lifted."""
    (x0, y0), (x1, y1) = start, end
    mx, my = (x0 + x1) / 2, min(y0, y1) - 90
    pts = []
    steps = 14
    for i in range(steps + 1):
        t = i / steps
        pts.append(((1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1, (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1))
    dashes = []
    for i in range(1, steps - 1, 2):
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        dashes.append({"stroke": {"w": 7, "c": WHITE, "a": 0.9}, "path": f"M {n(ax)} {n(ay)} L {n(bx)} {n(by)}"})
    (ax, ay), (bx, by) = pts[-3], pts[-1]
    ang = math.atan2(by - ay, bx - ax)
    tip = (bx - 20 * math.cos(ang), by - 20 * math.sin(ang))
    nx, ny = -math.sin(ang), math.cos(ang)
    dashes.append({"fill": WHITE, "fillAlpha": 0.9, "stroke": stroke(3),
                   "path": f"M {n(tip[0] + 22 * math.cos(ang))} {n(tip[1] + 22 * math.sin(ang))} "
                           f"L {n(tip[0] + 14 * nx)} {n(tip[1] + 14 * ny)} L {n(tip[0] - 14 * nx)} {n(tip[1] - 14 * ny)} Z"})
    arc = shape(name + "Arc", dashes)
    hand = [key(1, symbol="HintHandArt", x=n(x0), y=n(y0 + 30), alpha=0, tween={"ease": "sineOut"}),
            key(8, y=n(y0 + 6), alpha=1, tween={"ease": "sineOut"}),
            key(12, y=n(y0), scaleX=1.06, scaleY=0.92, tween={"ease": "sineInOut"})]
    for i, f in enumerate(range(16, 40, 4)):
        t = (i + 1) / 6
        e = -(math.cos(math.pi * t) - 1) / 2
        px = (1 - e) ** 2 * x0 + 2 * (1 - e) * e * mx + e * e * x1
        py = (1 - e) ** 2 * y0 + 2 * (1 - e) * e * my + e * e * y1
        hand.append(key(f, x=n(px), y=n(py), scale=1, tween=True))
    hand += [key(42, x=n(x1), y=n(y1 + 16), alpha=1, tween={"ease": "sineIn"}), key(50, y=n(y1 + 30), alpha=0),
             key(HINT_FRAMES, alpha=0)]
    return [arc, clip(name, [layer("arc", [key(1, symbol=name + "Arc", alpha=0.9)]), layer("hand", hand)],
                      frames=HINT_FRAMES)]


def drop_hint():
    """Shown over the bowl while a good is carried: a bouncing arrow pointing down into the bowl."""
    arrow = shape("DropArrowShape", [{"fill": OK_GREEN, "stroke": stroke(),
                                      "path": "M -20 -60 L 20 -60 L 20 -20 L 40 -20 L 0 20 L -40 -20 L -20 -20 Z"},
                                     {"fill": WHITE, "fillAlpha": 0.4, "roundRect": [-12, -54, 8, 28, 4]}])
    return [arrow, clip("DropHint", [
        layer("ring", [key(1, symbol="TapRing", y=70, scaleX=1.6, scaleY=0.7, alpha=0.9)]),
        layer("arrow", [key(1, symbol="DropArrowShape", y=-20, tween={"ease": "sineInOut"}),
                        key(12, y=4, scaleX=1.08, scaleY=0.92, tween={"ease": "sineInOut"}),
                        key(24, y=-20, scale=1)])], frames=24)]


def bar_intro():
    """The stirring bar's look while it pops up just before a stir (the real bar "pb" takes over at the label)."""
    return still("StirBarLook", [{"symbol": "ProgressTrack"}, {"symbol": "ProgressShine"},
                                 {"symbol": "IconWhisk", "x": -8, "y": 0}])


def drag_good(good):
    """A good waiting on the worktop: the clear pad and the drawing, a little bigger than on the shelf."""
    return still("DragGood" + good, [{"symbol": "PantryPad"}, dict(goods.art_of(good), name="art")])


def drop_egg():
    return shape("DropEgg", [{"fill": "#FFF6E6", "stroke": stroke(), "ellipse": [0, -30, 22, 28]},
                             {"fill": WHITE, "fillAlpha": 0.6, "ellipse": [-8, -42, 5, 9]}])


def symbols():
    out = [drop_egg(), worktop(), bowl_art()] + bowl_target() + [swirl_lines(), stir_guide(), spoon_art(), spoon_clip()]
    out += streams() + [recipe_ring_shape(), recipe_ring(), bar_intro()] + drop_hint()
    return out
