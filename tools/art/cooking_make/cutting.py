"""Main clip frame 15: the cutting boards ("CutStep", the step clip of GameStep14).

"CutStep" has one frame per kind; each holds "innerMC", whose frames are that kind's cutting boards in order. The
first (and only) child of a board frame is the board's cutting clip: the code slides it in from 700 units to the
left, lets its tools stop it frame by frame, and slides it out 700 units to the right when its last frame comes.
A board is at most 372 units wide and stands in the middle, so that it is fully off the stage at both ends of its
slide.

A cutting clip plays: the good whole, with the first tool; a short cut animation (the piece slides off, a glint);
the next tool; ... ; then the pieces turn into the toppings they make and twinkle, and the last frame lets the
board go. Straight cuts ("ArrowCut") have the knife "knif", which follows the finger; cuts through points have
no knife, the finger itself traces the dotted line.
"""

import math

from shell.common import BASIL, CHEESE, OUTLINE, WHITE, clip, key, layer, shape, stroke

from . import cuttools
from .base import COOK_SCALE, backdrop, cook_feet, seg, tw
from .cuttools import CIRCLE_CUT, ellipse_poly, pieces, round_rect_poly, whole
from .toppings import PINK, PURPLE

BOARD_AT = (512, 486)   # the cutting clip's origin in the step clip: the middle of the board
ANIM = 9                # frames of a cut's animation
FINISH = 26             # frames in which the pieces become toppings
GAP = 14                # how far a cut piece slides away
KNIFE_REST = (140, 100, 18)


def board_art():
    return shape("CuttingBoardArt", [
        {"fill": OUTLINE, "fillAlpha": 0.18, "roundRect": [-178, -106, 360, 230, 24]},
        {"fill": "#C98B4B", "stroke": stroke(), "roundRect": [-184, -28, 46, 56, 16]},
        {"fill": "#E9C08A", "stroke": stroke(), "roundRect": [-164, -114, 340, 228, 24]},
        {"fill": "#F2D3A6", "roundRect": [-150, -100, 312, 200, 18]},
        {"fill": "#DDA76B", "stroke": stroke(3), "circle": [-167, 0, 8]},
        {"stroke": {"w": 3, "c": "#C98B4B", "a": 0.5}, "path": "M -130 -70 q 40 -8 80 0 q 40 8 80 0 M -20 64 q 40 -8 80 0 q 40 8 80 0"},
        {"stroke": {"w": 6, "c": WHITE, "a": 0.45}, "path": "M -140 -90 L 60 -90"},
    ])


def flash():
    return shape("CutGlint", [{"stroke": stroke(8, WHITE), "path": "M 0 -70 L 0 70"},
                              {"stroke": stroke(3, CHEESE), "path": "M 0 -70 L 0 70"}])


# ---------------------------------------------------------------------------------------------- the goods

def goods():
    """name -> (parts, details, cuts in cutting order, tool, tool placement, toppings it makes)."""
    spots = lambda xs, y: [(x, y + (6 if i % 2 else -6)) for i, x in enumerate(xs)]  # noqa: E731
    fat = [(x, {"fill": "#FFE0D0", "circle": [x, y, r]}) for x, y, r in
           [(-104, -8, 4), (-76, 12, 3.5), (-50, -12, 4), (-20, 6, 3.5), (6, -10, 4), (36, 10, 3.5), (58, -6, 4),
            (96, 8, 3.5), (118, -10, 3)]]
    shine = [(x, {"fill": WHITE, "fillAlpha": 0.4, "roundRect": [x - 12, -22, 24, 6, 3]}) for x in (-90, -44, 2, 46, 100)]
    pepperoni = ([(round_rect_poly(-130, -30, 260, 60, 28), "#C7321D", 4)], fat + shine + [
        (-134, {"stroke": stroke(4), "path": "M -132 -6 L -150 -16 M -132 4 L -148 14"})], [80, 24, -32], "arrow",
        {"y": -58, "scale": 1}, [("TopPepperoni", x, y, 0) for x, y in spots([-120, -66, -12, 42, 96, 150], 0)])

    onion_parts = [(ellipse_poly(0, 0, 80, 74), PURPLE, 4), (ellipse_poly(0, 2, 60, 54), "#C27BBC", 2.5),
                   (ellipse_poly(0, 4, 38, 34), "#D9A3D4", 2.5), (ellipse_poly(0, 5, 16, 14), "#EDD0EA", 2.5)]
    onion = (onion_parts, [(4, {"stroke": stroke(4, BASIL), "path": "M 4 -74 Q 2 -92 12 -102"}),
                           (-30, {"fill": WHITE, "fillAlpha": 0.4, "ellipse": [-40, -44, 12, 6]})],
             [0], "points", {"rotation": 0},
             [("TopOnion", x, y, 0) for x, y in spots([-105, -35, 35, 105], 0)])

    cap = [(-100 + 200 * i / 24, -12 - 86 * math.sin(math.pi * i / 24)) for i in range(25)]
    mushroom = ([(cap, "#C98B4B", 4), (round_rect_poly(-30, -16, 60, 88, 18), "#F3E2C8", 4)],
                [(x, {"fill": "#F3E2C8", "circle": [x, y, r]}) for x, y, r in [(-54, -50, 9), (-8, -72, 8), (40, -46, 10), (74, -30, 6)]]
                + [(-30, {"fill": WHITE, "fillAlpha": 0.4, "ellipse": [-30, -78, 16, 5]})],
                [50, 0, -50], "arrow", {"y": -106, "scale": 1.4},
                [("TopMushroom", x, y, 0) for x, y in spots([-116, -58, 0, 58, 116], 0)])

    lobes = [((72 + 9 * math.cos(4 * a)) * math.cos(a), (68 + 9 * math.cos(4 * a)) * math.sin(a))
             for a in [2 * math.pi * i / 48 for i in range(48)]]
    inner = [(x * 0.74, y * 0.74) for x, y in lobes]
    pepper = ([(lobes, BASIL, 4), (inner, "#8FD18C", 2.5)],
              [(2, {"fill": "#3F8F41", "stroke": stroke(3), "circle": [2, 0, 14]}),
               (-30, {"fill": WHITE, "fillAlpha": 0.4, "ellipse": [-34, -40, 14, 6]})],
              [0], "points", {"rotation": -90},
              [("TopPepperRing", x, y, 0) for x, y in spots([-105, -35, 35, 105], 0)])

    ham = ([(round_rect_poly(-120, -50, 240, 100, 18), PINK, 4), (round_rect_poly(-120, -50, 240, 22, 10), "#E07C7C", 0)],
           [(x, {"fill": "#FBC6C6", "ellipse": [x, y, rx, ry]}) for x, y, rx, ry in
            [(-92, 4, 12, 8), (-44, 18, 14, 9), (-4, -4, 10, 7), (40, 14, 12, 8), (88, 0, 13, 8)]]
           + [(x, {"fill": WHITE, "fillAlpha": 0.35, "roundRect": [x - 14, -40, 28, 5, 2.5]}) for x in (-80, -20, 40, 92)],
           [70, 10, -50], "arrow", {"y": -72, "scale": 1.15},
           [("TopHam", x, y, (i % 3 - 1) * 8) for i, (x, y) in enumerate(spots([-125, -75, -25, 25, 75, 125], 0))])

    body = ellipse_poly(-30, 0, 96, 62)
    crown = []
    for i, (ang, ln) in enumerate([(-34, 74), (-12, 90), (10, 84), (32, 70)]):
        a = math.radians(ang)
        tip = (62 + ln * math.cos(a), ln * math.sin(a) * 0.9)
        base = -26 + 13 * i
        crown.append(([(56, base), (72, base - 4), tip, (74, base + 20), (56, base + 18)], BASIL, 3))
    hatch = [(x, {"stroke": stroke(2.5, "#D9902F"), "path": f"M {x - 10} {y - 10} L {x + 10} {y + 10} M {x + 10} {y - 10} L {x - 10} {y + 10}"})
             for x, y in [(-92, -10), (-64, 22), (-56, -30), (-28, 4), (0, -30), (6, 30), (34, -4), (-100, 24)]]
    pineapple = ([(body, CHEESE, 4)] + crown, hatch, [64], "points", {"rotation": 0},
                 [("TopPineapple", x, y, (i % 2) * 180) for i, (x, y) in enumerate(spots([-112, -56, 0, 56, 112], 0))])
    return {"Pepperoni": pepperoni, "Onion": onion, "Mushroom": mushroom, "Pepper": pepper, "Ham": ham,
            "Pineapple": pineapple}


# The boards of each kind, in cutting order, and the good of that kind that waits beside them uncut.
KIND_BOARDS = [("Pepperoni", ["Pepperoni", "Onion"], "Basil"), ("Veggie", ["Mushroom", "Pepper"], "Olives"),
               ("Ham", ["Ham", "Pineapple"], "Corn")]


def rotate(x, y, deg):
    a = math.radians(deg)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def cutting_clip(name, board):
    """The cutting clip of one good: its tools frame by frame, its pieces sliding apart, its toppings at the end."""
    parts, details, cuts, tool, place, ready = board
    turn = place.get("rotation", 0)
    symbols = [whole(f"Cut{name}Whole", parts, details)]
    tool_frames = [1 + i * (1 + ANIM) for i in range(len(cuts))]
    finish = tool_frames[-1] + 1 + ANIM
    last = finish + FINISH
    layers = [layer("board", [key(1, symbol="CuttingBoardArt")])]

    def at(mid, offset):
        x, y = rotate(mid + offset, 0, turn)
        return x, y

    def side_offset(mid, done):
        return sum(GAP * 0.75 if mid > c else -GAP * 0.35 for c in done) if len(cuts) > 1 else \
            sum(GAP if mid > c else -GAP for c in done)

    # State 0 is the whole good; state k (after k cuts) its pieces, each on a layer of its own for that stretch.
    layers.append(layer("whole", [key(1, symbol=f"Cut{name}Whole", rotation=turn), key(tool_frames[0] + 1, empty=True)]))
    for k in range(1, len(cuts) + 1):
        start = tool_frames[k - 1] + 1
        end = tool_frames[k] + 1 if k < len(cuts) else finish
        made = pieces(f"Cut{name}Cut{k}", parts, details, cuts[:k])
        for i, (sym, mid) in enumerate(made):
            symbols.append(sym)
            x0, y0 = at(mid, side_offset(mid, cuts[:k - 1]))
            x1, y1 = at(mid, side_offset(mid, cuts[:k]))
            small = (mid - cuts[k - 1]) * (1 if mid > cuts[k - 1] else -1) < 40 and len(cuts) > 1
            wob = (6 if i % 2 else -6) if small else 0
            keys = [key(1, empty=True),
                    tw(seg(start, sym["name"], x=x0, y=y0, rotation=turn), "backOut"),
                    key(start + 6, x=x1, y=y1, rotation=turn + wob)]
            if k == len(cuts):
                keys += [tw(key(finish, x=x1, y=y1, rotation=turn + wob, scale=1, alpha=1), "sineIn"),
                         key(finish + 10, scale=0.4, alpha=0)]
            keys.append(key(end if k < len(cuts) else finish + 11, empty=True))
            layers.append(layer(f"cut {k} piece {i}", keys))
    glint = [key(1, empty=True)]
    for f, c in zip(tool_frames, cuts):
        gx, gy = rotate(c, 0, turn)
        glint += [tw(seg(f + 1, "CutGlint", x=gx, y=gy, rotation=turn, alpha=1, scaleY=0.6), "sineOut"),
                  key(f + 6, alpha=0, scaleY=1.2), key(f + 7, empty=True)]
    layers.append(layer("glint", glint))
    for i, (sym, x, y, r) in enumerate(ready):
        s = finish + 4 + 2 * i
        layers.append(layer(f"topping {i}", [key(1, empty=True),
                                             tw(seg(s, sym, x=x, y=y, rotation=r, scale=0.2, alpha=0), "backOut"),
                                             key(s + 8, scale=1, alpha=1)]))
    layers.append(layer("twinkles", [key(1, empty=True), tw(seg(finish + 8, "TwinklesSmall", scale=0.4, alpha=0), "backOut"),
                                     key(last, scale=1.35, alpha=1)]))
    tool_keys = [key(1, empty=True)] if tool_frames[0] > 1 else []
    for f, c in zip(tool_frames, cuts):
        tx, ty = rotate(c, place.get("y", 0), turn)
        fields = {"x": tx, "y": ty, "rotation": turn}
        if "scale" in place:
            fields["scale"] = place["scale"]
        if tool == "arrow":
            k = seg(f, "ArrowCut", **fields)
        else:
            k = seg(f, CIRCLE_CUT, **fields)
        tool_keys += [k, key(f + 1, empty=True)]
    layers.append(layer("tool", tool_keys))
    if tool == "arrow":
        kx, ky, kr = KNIFE_REST
        layers.append(layer("knif", [seg(1, "CutKnife", name="knif", x=kx, y=ky, rotation=kr), key(finish, empty=True)]))
    symbols.append(clip(f"Cut{name}", layers, frames=last))
    return symbols


def step_clip():
    feet = cook_feet()
    boards = []
    beside = []
    for i, (kind, names, rest) in enumerate(KIND_BOARDS):
        boards.append(key(i + 1, symbol=f"Boards{kind}", name="innerMC"))
        beside.append(key(i + 1, symbol=f"Pantry{rest}", x=112, y=640, scale=1.2))
    return clip("CutStep", [
        layer("cook", [seg(1, "CookNormal", x=512, y=feet, scale=COOK_SCALE)]),
        layer("worktop", [key(1, symbol="WorktopTop")]),
        layer("beside shadow", [key(1, symbol="PantryShadow", x=112, y=640, scale=1.4)]),
        layer("beside", beside),
        layer("innerMC", boards),
    ], frames=3)


def symbols():
    out = cuttools.symbols() + [board_art(), flash(),
                                backdrop("CutScenery", ("window", 214, 172, 0.8), ("pans", 790, 150, 1))]
    specs = goods()
    for kind, names, _ in KIND_BOARDS:
        for name in names:
            out += cutting_clip(name, specs[name])
        out.append(clip(f"Boards{kind}", [layer("board", [
            seg(i + 1, f"Cut{name}", name="board", x=BOARD_AT[0], y=BOARD_AT[1]) for i, name in enumerate(names)])],
            frames=len(names)))
    out.append(step_clip())
    return out


def main_layers(frames):
    return []
