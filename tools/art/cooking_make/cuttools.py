"""The cutting tools as the cutting code finds them, and the pieces a good falls into when it is cut.

- "ArrowCut": a straight cut downwards. Frame 1 shows a dashed line with an arrow and a hint hand stroking down;
  frames 2 to 10 fill the line as the stroke goes (the tool stands on frame 10 x y / 112 while the finger is at y in
  its strip). The strip "mc" on top takes the stroke: it is wide, and long past the arrow's tip, so that a child's
  stroke does not slip off it before it is long enough.
- CircleCut.SYMBOL ("cooking.cut.CircleCut"): a cut through three points "point_0" to "point_2" ("CutPoint"
  rings) along a dashed guide "lineMC" with a hand tracing it, from the top down; placed turned for other ways.
- "CutKnife": the knife "knif" that follows the finger; its origin is the edge of the blade's tip.

A good is drawn as polygons (and small details) so that its pieces between cuts can be cut out of it exactly:
`pieces` clips every polygon to the band between two cuts.
"""

import math

from shell.common import CHEESE, OUTLINE, WHITE, clip, key, layer, n, shape, stroke

from .base import shifted, tw

ARROW_LEN = 112          # the strip length over which the arrow fills (10 frames)
ARROW_FRAMES = 10
CIRCLE_CUT = "cooking.cut.CircleCut"
POINT_GAP = 90           # between the cut points of a CircleCut
CUT_COLOR = CHEESE


def dashes(x0, y0, x1, y1, dash=14, gap=10):
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    out = []
    t = 0.0
    while t < length:
        e = min(t + dash, length)
        out.append(f"M {n(x0 + ux * t)} {n(y0 + uy * t)} L {n(x0 + ux * e)} {n(y0 + uy * e)}")
        t = e + gap
    return " ".join(out)


def arrow_head(y):
    return f"M -22 {y} L 22 {y} L 0 {y + 28} Z"


def arrow_cut():
    guide = shape("ArrowCutGuide", [
        {"stroke": stroke(10, OUTLINE), "path": dashes(0, 0, 0, ARROW_LEN)},
        {"stroke": stroke(5, WHITE), "path": dashes(0, 0, 0, ARROW_LEN)},
        {"fill": WHITE, "stroke": stroke(4), "path": arrow_head(ARROW_LEN + 4)},
        {"fill": WHITE, "stroke": stroke(4), "circle": [0, 0, 9]},
    ])
    fills = []
    for k in range(2, ARROW_FRAMES + 1):
        y = ARROW_LEN * k / ARROW_FRAMES
        fills.append(shape(f"ArrowCutFill{k}", [
            {"stroke": stroke(12, OUTLINE), "path": f"M 0 0 L 0 {n(y)}"},
            {"stroke": stroke(6, CUT_COLOR), "path": f"M 0 0 L 0 {n(y)}"},
            {"fill": CUT_COLOR, "stroke": stroke(4), "circle": [0, 0, 9]},
        ] + ([{"fill": CUT_COLOR, "stroke": stroke(4), "path": arrow_head(ARROW_LEN + 4)}] if k == ARROW_FRAMES else [])))
    hint = clip("ArrowCutHint", [layer("hand", [
        tw(key(1, symbol="HintHandArt", x=6, y=-6, rotation=-18, alpha=0)),
        tw(key(6, alpha=1)), tw(key(10, y=-12, scaleX=1.05, scaleY=0.95)),
        tw(key(32, y=ARROW_LEN - 6), "sineInOut"), tw(key(38, alpha=1)), tw(key(44, y=ARROW_LEN + 6, alpha=0)),
        key(54, y=-6, alpha=0, scale=1)])], frames=54)
    strip = {"name": "ArrowCutStrip", "kind": "sprite",
             "children": [{"symbol": "ArrowCutPad"}]}
    pad = shape("ArrowCutPad", [{"fill": WHITE, "fillAlpha": 0, "roundRect": [-56, -40, 112, ARROW_LEN + 100, 30]}])
    tool = clip("ArrowCut", [
        layer("guide", [key(1, symbol="ArrowCutGuide")]),
        layer("fill", [key(1, empty=True)] + [key(k, symbol=f"ArrowCutFill{k}") for k in range(2, ARROW_FRAMES + 1)]),
        layer("hint", [key(1, symbol="ArrowCutHint"), key(2, empty=True)]),
        layer("mc", [key(1, symbol="ArrowCutStrip", name="mc")]),
    ], frames=ARROW_FRAMES)
    return [guide] + fills + [hint, pad, strip, tool]


def circle_cut():
    """Three points on a dashed line, top to bottom; the hand traces it while pressing."""
    g = POINT_GAP
    line = shape("CircleCutGuide", [
        {"stroke": stroke(10, OUTLINE), "path": dashes(0, -g, 0, g + 10)},
        {"stroke": stroke(5, WHITE), "path": dashes(0, -g, 0, g + 10)},
        {"fill": WHITE, "stroke": stroke(4), "path": arrow_head(g + 30)},
    ])
    trace = clip("CircleCutTrace", [
        layer("guide", [key(1, symbol="CircleCutGuide")]),
        layer("hand", [tw(key(1, symbol="HintHandArt", x=8, y=-g - 16, rotation=-18, alpha=0)),
                       tw(key(6, alpha=1)), tw(key(10, y=-g - 8, scaleX=1.05, scaleY=0.95)),
                       tw(key(46, y=g + 24)), tw(key(52, alpha=1)), tw(key(58, y=g + 40, alpha=0)),
                       key(70, y=-g - 16, alpha=0, scale=1)]),
    ], frames=70)
    ring = shape("CutPointRing", [{"fill": WHITE, "fillAlpha": 0.35, "stroke": stroke(4), "circle": [0, 0, 30]},
                                  {"stroke": stroke(3, CUT_COLOR), "circle": [0, 0, 24]},
                                  {"fill": CUT_COLOR, "stroke": stroke(3), "circle": [0, 0, 9]}])
    pad = shape("CutPointPad", [{"fill": WHITE, "fillAlpha": 0, "circle": [0, 0, 34]}])
    point = clip("CutPoint", [
        layer("pad", [key(1, symbol="CutPointPad")]),
        layer("ring", [tw(key(1, symbol="CutPointRing", scale=0.92)), tw(key(15, scale=1.08)), key(30, scale=0.92)]),
    ], frames=30)
    tool = clip(CIRCLE_CUT, [
        layer("lineMC", [key(1, symbol="CircleCutTrace", name="lineMC")]),
        layer("point_0", [key(1, symbol="CutPoint", name="point_0", y=-g)]),
        layer("point_1", [key(1, symbol="CutPoint", name="point_1", y=0)]),
        layer("point_2", [key(1, symbol="CutPoint", name="point_2", y=g)]),
    ], frames=1)
    return [line, trace, ring, pad, point, tool]


def knife():
    """The kitchen knife, blade down; the tip of its edge is the origin, so it cuts where the finger is."""
    art = shape("CutKnifeArt", [
        {"fill": OUTLINE, "fillAlpha": 0.15, "path": "M 10 6 L 38 -120 L 60 -118 L 44 4 Z"},
        {"fill": "#DCE6EE", "stroke": stroke(), "path": "M 0 0 Q -8 -60 -6 -130 L 28 -130 Q 30 -70 0 0 Z"},
        {"fill": WHITE, "fillAlpha": 0.7, "path": "M -2 -20 Q -4 -70 -2 -124 L 6 -124 Q 4 -70 -2 -20 Z"},
        {"fill": "#8E5A2B", "stroke": stroke(), "roundRect": [-12, -226, 44, 100, 14]},
        {"fill": "#A9BCCA", "stroke": stroke(3), "roundRect": [-14, -136, 48, 14, 5]},
        {"fill": "#C8D6E0", "stroke": stroke(2.5), "circle": [10, -200, 5]},
        {"fill": "#C8D6E0", "stroke": stroke(2.5), "circle": [10, -162, 5]},
    ])
    return [art, clip("CutKnife", [layer("knife", [key(1, symbol="CutKnifeArt")])], frames=1)]


# ---------------------------------------------------------------------------------------------- pieces

def clip_half(poly, x, keep_left):
    """The part of a polygon left (or right) of the line at x (Sutherland-Hodgman against one edge)."""
    def inside(p):
        return p[0] <= x if keep_left else p[0] >= x

    out = []
    for i, cur in enumerate(poly):
        prev = poly[i - 1]
        if inside(cur):
            if not inside(prev):
                out.append(cross(prev, cur, x))
            out.append(cur)
        elif inside(prev):
            out.append(cross(prev, cur, x))
    return out


def cross(a, b, x):
    t = (x - a[0]) / (b[0] - a[0])
    return (x, a[1] + (b[1] - a[1]) * t)


def band(poly, x0, x1):
    return clip_half(clip_half(poly, x0, False), x1, True)


def path_of(poly, dx=0, dy=0):
    return "M " + " L ".join(f"{n(x - dx)} {n(y - dy)}" for x, y in poly) + " Z"


def ellipse_poly(cx, cy, rx, ry, steps=48):
    return [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps)) for i in range(steps)]


def round_rect_poly(x, y, w, h, r, steps=8):
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, a0 in corners:
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def pieces(name, parts, details, cuts, lo=-400, hi=400):
    """Shapes of the pieces of a good between its cuts, named <name>Piece<i> from left to right, each drawn about its
    own middle (returned with the middles, so that a layer can put it back where it was cut from)."""
    edges = [lo] + sorted(cuts) + [hi]
    out = []
    for i in range(len(edges) - 1):
        x0, x1 = edges[i], edges[i + 1]
        draw = []
        xs = []
        for poly, fill, line in parts:
            cut = band(poly, x0, x1)
            if len(cut) >= 3:
                xs += [p[0] for p in cut]
                item = {"fill": fill, "path": None}
                if line:
                    item["stroke"] = stroke(line) if isinstance(line, (int, float)) else line
                draw.append((item, cut))
        mid = (min(xs) + max(xs)) / 2 if xs else (x0 + x1) / 2
        items = []
        for item, cut in draw:
            item["path"] = path_of(cut, mid)
            items.append(item)
        for at_x, item in details:
            if x0 < at_x < x1:
                items.append(shift_item(item, -mid))
        out.append((shape(f"{name}Piece{i}", items), mid))
    return out


def shift_item(item, dx):
    item = dict(item)
    for geo in ("circle", "ellipse"):
        if geo in item:
            v = list(item[geo])
            v[0] = n(v[0] + dx)
            item[geo] = v
    if "roundRect" in item:
        v = list(item["roundRect"])
        v[0] = n(v[0] + dx)
        item["roundRect"] = v
    if "path" in item:
        item["path"] = shifted(item["path"], dx, 0)
    return item


def whole(name, parts, details):
    """The uncut good as one shape."""
    items = []
    for poly, fill, line in parts:
        it = {"fill": fill, "path": path_of(poly)}
        if line:
            it["stroke"] = stroke(line) if isinstance(line, (int, float)) else line
        items.append(it)
    return shape(name, items + [d for _, d in details])


def symbols():
    return arrow_cut() + circle_cut() + knife()
