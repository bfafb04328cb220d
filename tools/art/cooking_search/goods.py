"""The pantry goods: one flat drawing per ingredient (and a few silly things that do not belong in a pizza), shared
by the cupboard searches, the shopping lists, the desks and the dough scenes, so that a good looks the same
wherever the child meets it.

Every drawing stands on its origin (the middle of its foot) and is at most about 84 units wide and 104 tall, so
that two fit side by side on a cupboard shelf. `PantryShadow` is the soft contact shadow put under them.
"""

from shell.common import BASIL, CHEESE, CRUST, OUTLINE, TOMATO, WHITE, WOOD, WOOD_DARK, n, shape, stroke

GLASS = "#DDF1FB"
WATER = "#8FD3F5"
BLUE = "#5FB4E6"
BLUE_DARK = "#3E8CC2"
PINK = "#F59A9A"
HONEY = "#F4A52A"
OLIVE = "#9DBB3A"
PURPLE = "#A45C9E"
SHINE = {"fill": WHITE, "fillAlpha": 0.45}


def line(w=None, color=OUTLINE):
    return stroke(w, color) if w else stroke()


def shine(kind, *values):
    d = dict(SHINE)
    d[kind] = list(values)
    return d


def sugar():
    """A glass jar of sugar cubes with a red lid."""
    d = [{"fill": GLASS, "stroke": line(), "roundRect": [-32, -78, 64, 78, 14]}]
    for x, y in ((-18, -22), (2, -22), (-8, -42), (12, -42), (-16, -60)):
        d.append({"fill": WHITE, "stroke": line(2.5), "roundRect": [x - 2, y - 2, 20, 20, 4]})
    d += [{"fill": TOMATO, "stroke": line(), "roundRect": [-36, -94, 72, 20, 8]},
          {"fill": WHITE, "fillAlpha": 0.35, "roundRect": [-28, -90, 30, 6, 3]},
          shine("roundRect", -26, -70, 7, 40, 3.5)]
    return d


def salt():
    """A salt shaker: a white body with a blue band and a silver top with holes."""
    return [
        {"fill": WHITE, "stroke": line(), "path": "M -24 0 L -24 -60 Q -24 -72 -12 -74 L 12 -74 Q 24 -72 24 -60 L 24 0 Z"},
        {"fill": BLUE, "stroke": line(3), "rect": [-24, -46, 48, 18]},
        {"fill": "#C8D6E0", "stroke": line(), "path": "M -20 -74 Q -20 -100 0 -100 Q 20 -100 20 -74 Z"},
        {"fill": OUTLINE, "circle": [-7, -86, 2.5]}, {"fill": OUTLINE, "circle": [6, -86, 2.5]},
        {"fill": OUTLINE, "circle": [0, -94, 2.5]},
        shine("roundRect", -16, -66, 6, 16, 3),
    ]


def yeast():
    """A yellow sachet of yeast with a little loaf printed on it."""
    return [
        {"fill": CHEESE, "stroke": line(), "path": "M -34 0 L -30 -74 L 30 -74 L 34 0 Z"},
        {"fill": "#E0A92A", "stroke": line(3), "path": "M -31 -74 L -32 -84 L 32 -84 L 31 -74 Z"},
        {"stroke": line(2.5), "path": "M -26 -84 L -22 -78 L -18 -84 L -14 -78 L -10 -84 L -6 -78 L -2 -84 L 2 -78 "
                                     "L 6 -84 L 10 -78 L 14 -84 L 18 -78 L 22 -84 L 26 -78"},
        {"fill": CRUST, "stroke": line(3), "path": "M -18 -20 Q -20 -46 0 -46 Q 20 -46 18 -20 Z"},
        {"stroke": line(2.5), "path": "M -8 -38 L -4 -30 M 2 -40 L 6 -32"},
        shine("roundRect", -26, -66, 6, 30, 3),
    ]


def water():
    """A bottle of water: a blue cap, a wavy label."""
    return [
        {"fill": GLASS, "stroke": line(), "path": "M -24 0 Q -30 0 -30 -8 L -30 -62 Q -30 -74 -14 -80 L -12 -92 "
                                              "L 12 -92 L 14 -80 Q 30 -74 30 -62 L 30 -8 Q 30 0 24 0 Z"},
        {"fill": WATER, "path": "M -28 -6 L -28 -54 Q 0 -46 28 -54 L 28 -6 Q 28 -2 24 -2 L -24 -2 Q -28 -2 -28 -6 Z"},
        {"fill": BLUE_DARK, "stroke": line(), "roundRect": [-14, -104, 28, 16, 5]},
        {"fill": WHITE, "stroke": line(3), "rect": [-30, -44, 60, 22]},
        {"stroke": line(3, BLUE), "path": "M -22 -33 Q -15 -40 -8 -33 Q -1 -26 6 -33 Q 13 -40 20 -33"},
        shine("roundRect", -22, -70, 6, 22, 3),
    ]


def boot():
    """A green rubber boot: not for pizza."""
    return [
        {"fill": BASIL, "stroke": line(), "path": "M -28 -96 L 10 -96 L 12 -34 Q 40 -30 44 -12 L 44 0 L -30 0 Z"},
        {"fill": "#3F8F41", "stroke": line(), "roundRect": [-32, -12, 78, 14, 6]},
        {"fill": "#3F8F41", "stroke": line(3), "roundRect": [-32, -100, 46, 14, 6]},
        shine("roundRect", -20, -84, 7, 40, 3.5),
    ]


def duck():
    """A yellow rubber duck: not for pizza either."""
    return [
        {"fill": CHEESE, "stroke": line(), "path": "M -40 -34 Q -44 -4 -10 0 L 24 0 Q 46 -2 42 -30 Q 30 -22 16 -30 "
                                                 "Q 30 -44 26 -62 Q 20 -84 0 -84 Q -22 -84 -24 -60 Q -26 -46 -14 -38 "
                                                 "Q -26 -30 -40 -34 Z"},
        {"fill": "#FF8A3D", "stroke": line(3), "path": "M 22 -62 Q 42 -66 44 -56 Q 36 -48 22 -52 Z"},
        {"fill": OUTLINE, "circle": [8, -64, 5]}, {"fill": WHITE, "circle": [6, -66, 1.8]},
        {"stroke": line(3), "path": "M -22 -22 Q -6 -10 10 -22"},
        shine("ellipse", -8, -72, 6, 4),
    ]


def milk():
    """A milk carton with a gable top and a blue band."""
    return [
        {"fill": WHITE, "stroke": line(), "path": "M -28 0 L -28 -70 L -16 -90 L 16 -90 L 28 -70 L 28 0 Z"},
        {"fill": "#E6EEF5", "stroke": line(3), "path": "M -16 -90 L -16 -100 L 16 -100 L 16 -90 Z"},
        {"stroke": line(3), "path": "M -28 -70 L 28 -70"},
        {"fill": BLUE, "rect": [-26, -46, 52, 22]},
        {"fill": WHITE, "stroke": line(2.5), "path": "M -8 -30 Q -10 -42 0 -42 Q 10 -42 8 -30 Z"},
        {"stroke": line(3), "path": "M -28 -46 L 28 -46 M -28 -24 L 28 -24"},
        shine("roundRect", -22, -64, 6, 16, 3),
    ]


def eggs():
    """Two eggs in a little basket."""
    return [
        {"fill": "#FFF6E6", "stroke": line(), "ellipse": [-14, -44, 20, 26]},
        {"fill": "#F3E2C8", "stroke": line(), "ellipse": [16, -40, 19, 24]},
        {"fill": CRUST, "stroke": line(), "path": "M -40 -34 L 40 -34 Q 38 0 20 0 L -20 0 Q -38 0 -40 -34 Z"},
        {"stroke": line(2.5, WOOD_DARK), "path": "M -32 -22 L 32 -22 M -26 -10 L 26 -10"},
        shine("ellipse", -20, -56, 5, 8),
    ]


def oil():
    """A bottle of olive oil with an olive on its label."""
    return [
        {"fill": OLIVE, "stroke": line(), "path": "M -22 0 Q -28 0 -28 -8 L -28 -56 Q -28 -66 -10 -74 L -8 -96 "
                                              "L 8 -96 L 10 -74 Q 28 -66 28 -56 L 28 -8 Q 28 0 22 0 Z"},
        {"fill": CHEESE, "stroke": line(3), "roundRect": [-10, -106, 20, 12, 4]},
        {"fill": "#FFF4E0", "stroke": line(3), "roundRect": [-22, -50, 44, 34, 8]},
        {"fill": "#5C7A24", "stroke": line(2.5), "ellipse": [0, -33, 9, 11]},
        {"stroke": line(2.5, BASIL), "path": "M 2 -44 Q 10 -50 14 -44"},
        shine("roundRect", -20, -64, 6, 12, 3),
    ]


def butter():
    """A block of butter on a blue dish."""
    return [
        {"fill": BLUE, "stroke": line(), "path": "M -42 -14 L 42 -14 L 34 0 L -34 0 Z"},
        {"fill": "#FFE58A", "stroke": line(), "path": "M -30 -14 L -30 -44 L -14 -56 L 34 -56 L 34 -26 L 18 -14 Z"},
        {"stroke": line(3), "path": "M -30 -44 L 18 -44 L 34 -56 M 18 -44 L 18 -14"},
        {"fill": WHITE, "fillAlpha": 0.5, "path": "M -24 -40 L 12 -40 L 12 -34 L -24 -34 Z"},
    ]


def honey():
    """A round honey pot with a drip and a wooden dipper."""
    return [
        {"stroke": line(6, WOOD), "path": "M 14 -78 L 34 -104"},
        {"stroke": line(2, OUTLINE), "path": "M 12 -82 L 10 -80"},
        {"fill": HONEY, "stroke": line(), "path": "M -34 -30 Q -36 0 0 0 Q 36 0 34 -30 Q 34 -62 20 -68 L -20 -68 "
                                              "Q -34 -62 -34 -30 Z"},
        {"fill": "#E08A12", "stroke": line(), "roundRect": [-26, -80, 52, 14, 6]},
        {"fill": CHEESE, "path": "M -26 -68 L 26 -68 L 26 -62 Q 22 -50 18 -62 Q 10 -54 4 -62 L -26 -62 Z"},
        {"fill": "#FFF4E0", "stroke": line(3), "roundRect": [-18, -44, 36, 22, 6]},
        {"fill": CHEESE, "stroke": line(2), "path": "M 0 -40 L 6 -36 L 6 -30 L 0 -26 L -6 -30 L -6 -36 Z"},
        shine("ellipse", -20, -46, 5, 10),
    ]


def herbs():
    """A bunch of rosemary sprigs tied with a red string."""
    d = []
    for dx, top in ((-18, -96), (0, -104), (18, -94)):
        d.append({"stroke": line(4, "#3F8F41"), "path": f"M 0 -4 Q {dx * 0.6} {top / 2} {dx} {top}"})
        for k in range(5):
            t = 0.35 + k * 0.14
            x, y = dx * t, top * t
            d.append({"fill": BASIL, "stroke": line(2), "ellipse": [n(x - 7), n(y), 7, 3]})
            d.append({"fill": BASIL, "stroke": line(2), "ellipse": [n(x + 7), n(y - 4), 7, 3]})
    d.append({"fill": TOMATO, "stroke": line(2.5), "roundRect": [-10, -30, 20, 9, 4]})
    d.append({"stroke": line(4, "#3F8F41"), "path": "M -6 0 L 0 -24 L 6 0"})
    return d


def teapot():
    """A blue teapot: another thing that is not a pizza ingredient."""
    return [
        {"stroke": line(10), "path": "M 30 -58 Q 48 -52 40 -28"},
        {"stroke": line(5, BLUE), "path": "M 30 -58 Q 48 -52 40 -28"},
        {"fill": BLUE, "stroke": line(), "path": "M -30 -56 L -48 -70 Q -44 -46 -34 -30 Z"},
        {"fill": BLUE, "stroke": line(), "path": "M -36 -30 Q -40 0 0 0 Q 40 0 36 -30 Q 34 -60 0 -62 Q -34 -60 -36 -30 Z"},
        {"fill": BLUE_DARK, "stroke": line(3), "ellipse": [0, -62, 22, 6]},
        {"fill": CHEESE, "stroke": line(3), "circle": [0, -72, 6]},
        {"fill": WHITE, "circle": [-10, -30, 5]}, {"fill": WHITE, "circle": [8, -22, 4]},
        shine("ellipse", -18, -44, 6, 10),
    ]


def tomatoes():
    """Two ripe tomatoes with green tops."""
    d = []
    for x, y, r in ((-16, -30, 28), (18, -26, 25)):
        d += [{"fill": TOMATO, "stroke": line(), "circle": [x, y, r]},
              {"fill": BASIL, "stroke": line(2.5), "path": f"M {x - 12} {y - r + 2} L {x} {y - r + 8} L {x + 12} {y - r + 2} "
                                                           f"L {x + 4} {y - r - 2} L {x} {y - r - 10} L {x - 4} {y - r - 2} Z"},
              shine("ellipse", x - r / 2.2, y - r / 3, r / 5, r / 3.2)]
    return d


def cheese():
    """A wedge of cheese with holes."""
    return [
        {"fill": "#F2B72C", "stroke": line(), "path": "M -40 0 L -40 -34 L 40 -34 L 40 0 Z"},
        {"fill": CHEESE, "stroke": line(), "path": "M -40 -34 L 26 -72 L 40 -34 Z"},
        {"fill": "#E0A92A", "stroke": line(2.5), "circle": [-20, -16, 7]},
        {"fill": "#E0A92A", "stroke": line(2.5), "circle": [10, -12, 5]},
        {"fill": "#E0A92A", "stroke": line(2.5), "circle": [26, -22, 4]},
        {"fill": "#E0A92A", "stroke": line(2.5), "ellipse": [14, -44, 7, 4]},
    ]


def ball():
    """A striped beach ball: a toy, not food."""
    return [
        {"fill": WHITE, "stroke": line(), "circle": [0, -40, 40]},
        {"fill": TOMATO, "path": "M 0 -80 Q -30 -40 0 0 Q -40 0 -40 -40 Q -40 -78 0 -80 Z"},
        {"fill": BLUE, "path": "M 0 -80 Q 30 -40 0 0 Q 40 0 40 -40 Q 40 -78 0 -80 Z"},
        {"fill": CHEESE, "stroke": line(2.5), "circle": [0, -40, 8]},
        {"stroke": line(), "circle": [0, -40, 40]},
        shine("ellipse", -18, -60, 8, 5),
    ]


def pepperoni():
    """A pepperoni sausage with two slices cut off."""
    return [
        {"fill": "#C7321D", "stroke": line(), "path": "M -42 -20 Q -44 -44 -20 -44 L 26 -44 Q 30 -44 30 -24 "
                                                    "Q 30 -4 26 -4 L -20 -4 Q -42 -4 -42 -20 Z"},
        {"fill": TOMATO, "stroke": line(3), "ellipse": [28, -24, 8, 20]},
        {"fill": "#FFE0D0", "circle": [26, -30, 2.5]}, {"fill": "#FFE0D0", "circle": [30, -18, 2]},
        {"fill": TOMATO, "stroke": line(3), "circle": [38, -10, 10]},
        {"fill": "#FFE0D0", "circle": [36, -12, 2]},
        {"stroke": line(3), "path": "M -44 -24 L -52 -30"},
        {"fill": WHITE, "fillAlpha": 0.4, "roundRect": [-24, -40, 36, 6, 3]},
    ]


def basil():
    """A pot of basil with broad leaves."""
    d = [{"stroke": line(4, "#3F8F41"), "path": "M 0 -40 L 0 -76 M 0 -54 L -18 -72 M 0 -54 L 18 -74"}]
    for x, y, a in ((-24, -74, -30), (22, -78, 30), (0, -92, 0), (-12, -58, -60), (14, -58, 60)):
        d.append({"fill": BASIL, "stroke": line(3),
                  "path": f"M {x} {y + 12} Q {x - 14} {y} {x} {y - 14} Q {x + 14} {y} {x} {y + 12} Z"})
    d += [{"fill": TOMATO, "stroke": line(), "path": "M -28 -44 L 28 -44 L 22 0 L -22 0 Z"},
          {"fill": "#C7321D", "stroke": line(3), "roundRect": [-32, -50, 64, 12, 5]},
          shine("roundRect", -18, -36, 6, 26, 3)]
    return d


def onion():
    """A red onion with a little sprout."""
    return [
        {"stroke": line(4, BASIL), "path": "M 0 -66 Q -2 -84 6 -96"},
        {"fill": PURPLE, "stroke": line(), "path": "M 0 -70 Q 38 -50 34 -24 Q 30 0 0 0 Q -30 0 -34 -24 Q -38 -50 0 -70 Z"},
        {"stroke": line(2.5, "#7C3F78"), "path": "M 0 -64 Q -20 -36 -8 -4 M 0 -64 Q 20 -36 8 -4"},
        shine("ellipse", -16, -36, 5, 10),
    ]


def mushroom():
    """A white mushroom with a brown cap."""
    return [
        {"fill": "#F3E2C8", "stroke": line(), "path": "M -14 -34 Q -20 -6 -18 0 L 18 0 Q 20 -6 14 -34 Z"},
        {"fill": "#C98B4B", "stroke": line(), "path": "M -44 -30 Q -46 -78 0 -80 Q 46 -78 44 -30 Q 0 -20 -44 -30 Z"},
        {"fill": "#F3E2C8", "circle": [-18, -56, 6]}, {"fill": "#F3E2C8", "circle": [14, -62, 5]},
        {"fill": "#F3E2C8", "circle": [24, -42, 4]},
        shine("ellipse", -10, -70, 10, 4),
    ]


def pepper():
    """A green bell pepper."""
    return [
        {"stroke": line(5, "#3F8F41"), "path": "M 0 -76 Q 2 -90 12 -94"},
        {"fill": BASIL, "stroke": line(), "path": "M 0 -72 Q -20 -82 -34 -64 Q -44 -40 -30 -12 Q -22 2 -10 -2 "
                                              "Q 0 6 10 -2 Q 22 2 30 -12 Q 44 -40 34 -64 Q 20 -82 0 -72 Z"},
        {"stroke": line(3, "#3F8F41"), "path": "M -10 -64 Q -18 -34 -10 -6 M 10 -64 Q 18 -34 10 -6"},
        shine("ellipse", -20, -48, 5, 12),
    ]


def olives():
    """A glass jar of black olives."""
    d = [{"fill": GLASS, "stroke": line(), "roundRect": [-32, -76, 64, 76, 16]}]
    for x, y in ((-14, -20), (12, -18), (0, -40), (-16, -54), (14, -56)):
        d += [{"fill": "#3B2A25", "stroke": line(2.5), "ellipse": [x, y, 10, 12]},
              {"fill": "#6B4E43", "circle": [x - 3, y - 4, 3]}]
    d += [{"fill": BASIL, "stroke": line(), "roundRect": [-36, -92, 72, 20, 8]},
          shine("roundRect", -26, -68, 7, 40, 3.5)]
    return d


def ham():
    """A pink ham with its bone."""
    return [
        {"fill": WHITE, "stroke": line(), "path": "M 26 -52 L 42 -68 Q 50 -74 52 -64 Q 58 -62 52 -56 L 36 -40 Z"},
        {"fill": PINK, "stroke": line(), "path": "M -40 -24 Q -42 -62 -4 -66 Q 34 -66 36 -38 Q 38 -4 4 0 L -24 0 "
                                              "Q -40 -2 -40 -24 Z"},
        {"fill": "#FBC6C6", "stroke": line(3), "ellipse": [-6, -28, 20, 16]},
        {"fill": WHITE, "fillAlpha": 0.6, "ellipse": [-8, -30, 8, 5]},
        shine("ellipse", -22, -52, 8, 5),
    ]


def pineapple():
    """A pineapple with its green crown."""
    d = []
    for x, top in ((-16, -100), (0, -108), (16, -100), (-8, -94), (8, -94)):
        d.append({"fill": BASIL, "stroke": line(3), "path": f"M {x - 7} -66 Q {x} {top} {x} {top} Q {x} {top} {x + 7} -66 Z"})
    d.append({"fill": CHEESE, "stroke": line(), "ellipse": [0, -34, 28, 36]})
    d.append({"stroke": line(2.5, "#D9902F"), "path": "M -20 -58 L 18 -10 M -6 -68 L 26 -28 M -26 -40 L 4 -2 "
                                                     "M 20 -58 L -18 -10 M 6 -68 L -26 -28 M 26 -40 L -4 -2"})
    d.append({"stroke": line(), "ellipse": [0, -34, 28, 36]})
    return d


def corn():
    """A cob of sweetcorn in its green leaves."""
    d = [{"fill": CHEESE, "stroke": line(), "ellipse": [0, -52, 20, 46]}]
    for row in range(6):
        y = -84 + row * 13
        d.append({"stroke": line(2, "#E0A92A"), "path": f"M -16 {y} L 16 {y}"})
    d.append({"stroke": line(2, "#E0A92A"), "path": "M 0 -96 L 0 -8"})
    d += [{"fill": BASIL, "stroke": line(3), "path": "M -2 0 Q -38 -20 -30 -70 Q -14 -40 -6 -8 Z"},
          {"fill": BASIL, "stroke": line(3), "path": "M 2 0 Q 38 -20 30 -70 Q 14 -40 6 -8 Z"}]
    return d


# name -> drawing; the flour is the shell's own flour sack (an SVG), placed by `art_of`.
DRAWINGS = {
    "Sugar": sugar, "Salt": salt, "Yeast": yeast, "Water": water, "Boot": boot, "Duck": duck,
    "Milk": milk, "Eggs": eggs, "Oil": oil, "Butter": butter, "Honey": honey, "Herbs": herbs, "Teapot": teapot,
    "Tomatoes": tomatoes, "Cheese": cheese, "Ball": ball,
    "Pepperoni": pepperoni, "Basil": basil, "Onion": onion, "Mushroom": mushroom, "Pepper": pepper,
    "Olives": olives, "Ham": ham, "Pineapple": pineapple, "Corn": corn,
}
FLOUR_SCALE = 0.72


def art_of(good):
    """The placement of a good's drawing (symbol and scale), for stills and clips."""
    if good == "Flour":
        return {"symbol": "FlourBagArt", "scale": FLOUR_SCALE}
    return {"symbol": "Pantry" + good}


def symbols():
    out = [shape("Pantry" + name, make()) for name, make in DRAWINGS.items()]
    out.append(shape("PantryShadow", [{"fill": OUTLINE, "fillAlpha": 0.18, "ellipse": [0, 0, 40, 8]}]))
    # What a finger finds: a clear pad a little bigger than any good, so thin goods are as easy to tap as round ones.
    out.append(shape("PantryPad", [{"fill": WHITE, "fillAlpha": 0, "roundRect": [-44, -108, 88, 112, 16]}]))
    return out


GOOD_NAMES = ["Flour"] + list(DRAWINGS)
