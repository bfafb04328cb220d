"""Main clip frame 17: cheese and toppings on the pizza ("ToppingStep", the step clip of GameStep16).

The pizza in its pan ("bowl", one frame per taste) fills the middle. First the child takes the cheese ("a") and
rubs it over the pizza: every stroke makes the cheese smaller and lets more shreds fall ("movieMC" of the bowl:
its first child is the shreds' animation, over it a clear disc where strokes count). Then the next button
("btnNext", on the main clip) shows and the toppings of the chosen kind wait in trays ("itemsMC", one frame per
kind; groups "a", "b", "c" by the first letter of the names) to be dragged onto the pizza, as many as the child
likes.

The pan is placed at scale 1 and so are the toppings: a placed topping is recorded in the pan's own units and made
again on the baking frame's pan at its recorded scale, so at scale 1 here it keeps its size relative to the pizza.
"""

import math

from shell.common import WHITE, clip, key, layer, n, shape, stroke
from shell.pizza import CHEESE_R, SAUCES, SAUCE_R, spiral

from .base import COOK_SCALE, backdrop, cook_feet, drag_hint, seg, tw
from .toppings import KIND_TOPPINGS

PAN_AT = (512, 398)
GRATE_FRAMES = 36          # strokes of cheese: one frame of the cheese and of the shreds per stroke
SHREDS = 34
# The cheese and the next button stand clear of the sound panel at the stage's right edge (x 924 and on, y up to 400).
CHEESE_AT = (860, 372)
TRAYS = [(150, 380), (150, 566), (878, 566)]
NEXT_AT = (850, 150)
COUNTS = [[8, 5, 5], [6, 6, 7], [7, 6, 5]]


# ---------------------------------------------------------------------------------------------- the pan

def shreds():
    """The cheese shreds of the raw pizza (the same as its look on the baking frame), falling one after another."""
    out = []
    layers = []
    for i, (x, y, a) in enumerate(spiral(SHREDS, CHEESE_R - 12, 0.4)):
        dx, dy = 11 * math.cos(a * 3), 11 * math.sin(a * 3)
        out.append(shape(f"CheeseShred{i}", [{"stroke": stroke(7, "#FFE58A"),
                                             "path": f"M {n(-dx)} {n(-dy)} L {n(dx)} {n(dy)}"}]))
        at = 2 + (i * (GRATE_FRAMES - 2)) // SHREDS
        keys = [key(1, empty=True)]
        if at + 2 <= GRATE_FRAMES:
            keys += [tw(seg(at, f"CheeseShred{i}", x=x, y=y - 14, alpha=0.3, scale=0.6), "sineOut"),
                     key(at + 2, y=y, alpha=1, scale=1)]
        else:
            keys.append(seg(at, f"CheeseShred{i}", x=x, y=y))
        layers.append(layer(f"shred {i}", keys))
    out.append(clip("CheeseShredsFall", layers, frames=GRATE_FRAMES))
    out.append(shape("CheeseTargetPad", [{"fill": WHITE, "fillAlpha": 0, "circle": [0, 0, SAUCE_R]}]))
    out.append(clip("PanCheeseTarget", [layer("shreds", [key(1, symbol="CheeseShredsFall")]),
                                        layer("pad", [key(1, symbol="CheeseTargetPad")])], frames=1))
    return out


def pan():
    return clip("ToppingPan", [
        layer("pan", [key(i + 1, symbol=f"PizzaPan{name}") for i, (name, _, _) in enumerate(SAUCES)]),
        layer("movieMC", [key(1, symbol="PanCheeseTarget", name="movieMC")]),
    ], frames=3)


def cheese_good():
    """The cheese, shrinking stroke by stroke; its middle is its origin, where the finger holds it."""
    f = GRATE_FRAMES
    return [
        clip("GrateCheese", [
            layer("pad", [key(1, symbol="PantryPad", y=52, scale=1.3)]),
            layer("cheese", [tw(key(1, symbol="PantryCheese", y=47, scale=1.4), "sineOut"),
                             key(f, y=20, scaleX=0.55, scaleY=0.5)]),
        ], frames=f),
    ]


# ---------------------------------------------------------------------------------------------- the toppings

def tray_spots(count, tray):
    """Where a tray's toppings lie: two rows, a little jumbled."""
    tx, ty = tray
    cols = (count + 1) // 2
    spots = []
    for i in range(count):
        row, col = divmod(i, cols)
        w = 130 / max(cols - 1, 1)
        x = tx - 65 + col * w + (12 if row else 0) + (3 if i % 3 == 0 else -3)
        y = ty - 18 + row * 40 + (4 if col % 2 else -4)
        spots.append((x, y, ((i * 47) % 60) - 30))
    return spots


def items_clip():
    layers = [layer(f"tray {t}", [key(1, symbol="TrayRound", x=x, y=y)]) for t, (x, y) in enumerate(TRAYS)]
    for kind in range(3):
        for g, (topping, count) in enumerate(zip(KIND_TOPPINGS[kind], COUNTS[kind])):
            letter = "abc"[g]
            for i, (x, y, r) in enumerate(tray_spots(count, TRAYS[g])):
                keys = [key(1, empty=True)] if kind else []
                keys.append(seg(kind + 1, f"Top{topping}", name=f"{letter}{i + 1}", x=x, y=y, rotation=r))
                if kind < 2:
                    keys.append(key(kind + 2, empty=True))
                layers.append(layer(f"kind {kind + 1} {letter}{i + 1}", keys))
    return clip("ToppingItems", layers, frames=3)


def step_clip():
    cx, cy = CHEESE_AT
    return clip("ToppingStep", [
        layer("cook", [seg(1, "CookNormal", x=318, y=cook_feet(), scale=COOK_SCALE)]),
        layer("worktop", [key(1, symbol="WorktopTop")]),
        layer("bowl", [key(1, symbol="ToppingPan", name="bowl", x=PAN_AT[0], y=PAN_AT[1])]),
        layer("itemsMC", [key(1, symbol="ToppingItems", name="itemsMC")]),
        layer("a_shadow", [key(1, symbol="GoodShadow", name="a_shadow", x=cx + 4, y=cy + 56, scaleX=0.9)]),
        layer("a", [key(1, symbol="GrateCheese", name="a", x=cx, y=cy)]),
        layer("handIndex1", [key(1, symbol="HintRubCheese", name="handIndex1")]),
        # Shown by the step once the cheese is on: carry a topping from a tray onto the pizza.
        layer("handIndex2", [key(1, symbol="HintDragTopping", name="handIndex2", visible=False)]),
    ], frames=1)


def hints():
    """Take the cheese, bring it to the pizza and rub it to and fro there."""
    cx, cy = CHEESE_AT
    px, py = PAN_AT
    keys = [tw(key(1, symbol="HintHandArt", x=cx, y=cy + 30, rotation=-16, alpha=0)),
            tw(key(8, y=cy + 24, alpha=1)), tw(key(14, y=cy + 4, scaleX=1.06, scaleY=0.94)),
            tw(key(20, y=cy, scale=1)), tw(key(44, x=px - 60, y=py + 10, rotation=-10))]
    f = 44
    for swing in range(3):
        keys += [tw(key(f + 8, x=px + 70, y=py - 20, rotation=0)), tw(key(f + 16, x=px - 60, y=py + 10, rotation=-10))]
        f += 16
    keys += [tw(key(f + 8, alpha=0)), key(f + 20, x=cx, y=cy + 30, rotation=-16, alpha=0)]
    cheese = [key(1, empty=True), tw(seg(20, "PantryCheese", x=cx, y=cy + 30, scale=0.9, alpha=0)),
              tw(key(24, alpha=0.55)), tw(key(44, x=px - 60, y=py + 20))]
    g = 44
    for swing in range(3):
        cheese += [tw(key(g + 8, x=px + 70, y=py - 10)), tw(key(g + 16, x=px - 60, y=py + 20))]
        g += 16
    cheese += [key(g + 8, alpha=0), key(g + 9, empty=True)]
    tx, ty = TRAYS[0]
    return [clip("HintRubCheese", [layer("cheese", cheese), layer("hand", keys)], frames=f + 20),
            drag_hint("HintDragTopping", (tx + 10, ty), (px - 40, py))]


def main_layers(frames):
    """The next button on frame 17 of the main clip (shown when the cheese is done)."""
    return [layer("btnNext", [key(1, empty=True), seg(17, "NextButton", name="btnNext", x=NEXT_AT[0], y=NEXT_AT[1]),
                              key(18, empty=True)])]


def symbols():
    return ([backdrop("ToppingScenery", ("window", 170, 172, 0.8), ("clock", 700, 150, 1))] + shreds() + [pan()]
            + cheese_good() + [items_clip()] + hints() + [step_clip()])
