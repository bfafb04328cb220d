"""The toppings as pieces: what the cutting boards make and what the child puts on the pizza, one kind's three
goods each (1 pepperoni, basil, onion; 2 mushroom, pepper, olives; 3 ham, pineapple, corn).

Each topping is a one-frame clip "Top<Name>" around its middle, with a clear pad that makes it at least 68 units
wide to a finger. The toppings step records the symbol name of a placed topping and the baking step makes it
again by that name, so these names must stay as they are once placed pizzas are kept.
"""

import math

from shell.common import BASIL, CHEESE, TOMATO, WHITE, clip, key, layer, n, shape, stroke

PINK = "#F59A9A"
PURPLE = "#A45C9E"


def ring_path(r_out, r_in, steps=28, wobble=0.0, lobes=0):
    def pts(r):
        out = []
        for i in range(steps):
            a = 2 * math.pi * i / steps
            rr = r * (1 + wobble * math.cos(lobes * a))
            out.append(f"{n(rr * math.cos(a))} {n(rr * math.sin(a))}")
        return "M " + " L ".join(out) + " Z"
    return pts(r_out) + " " + pts(r_in)


def art():
    leaf = "M -30 4 Q -8 -26 30 -4 Q 8 26 -30 4 Z"
    return {
        "Pepperoni": [
            {"fill": "#B8321F", "stroke": stroke(), "circle": [0, 0, 28]},
            {"fill": TOMATO, "circle": [0, -1, 22]},
            {"fill": "#FFE0D0", "circle": [-9, -7, 3.5]}, {"fill": "#FFE0D0", "circle": [8, 8, 3]},
            {"fill": "#FFE0D0", "circle": [10, -9, 2.5]}, {"fill": "#FFE0D0", "circle": [-6, 10, 2.5]},
            {"fill": WHITE, "fillAlpha": 0.35, "ellipse": [-10, -14, 8, 4]},
        ],
        "Basil": [
            {"fill": BASIL, "stroke": stroke(), "path": leaf},
            {"stroke": stroke(2.5, "#3F8F41"), "path": "M -26 4 Q 0 -2 26 -2 M -8 0 L 0 -10 M 6 -2 L 14 -10 M -6 2 L 2 10"},
            {"fill": WHITE, "fillAlpha": 0.3, "ellipse": [-6, -10, 8, 3]},
        ],
        "Onion": [
            {"fill": PURPLE, "stroke": stroke(3.5), "path": ring_path(28, 18), "rule": "evenOdd"},
            {"fill": "#E6C2E2", "stroke": stroke(2, "#7C3F78"), "path": ring_path(15, 9), "rule": "evenOdd"},
        ],
        "Mushroom": [
            {"fill": "#F3E2C8", "stroke": stroke(),
             "path": "M -30 4 Q -30 -28 0 -28 Q 30 -28 30 4 L 10 4 L 10 26 Q 0 30 -10 26 L -10 4 Z"},
            {"stroke": stroke(4, "#C98B4B"), "path": "M -24 -2 Q -24 -22 0 -22 Q 24 -22 24 -2"},
            {"fill": WHITE, "fillAlpha": 0.4, "ellipse": [-10, -12, 7, 3]},
        ],
        "PepperRing": [
            {"fill": BASIL, "stroke": stroke(3.5), "path": ring_path(28, 19, 32, 0.08, 4), "rule": "evenOdd"},
            {"fill": "#8FD18C", "fillAlpha": 0.6, "path": ring_path(20, 18, 32, 0.08, 4), "rule": "evenOdd"},
        ],
        "Olive": [
            {"fill": "#3B2A25", "stroke": stroke(3.5), "path": ring_path(22, 9), "rule": "evenOdd"},
            {"fill": "#6B4E43", "ellipse": [-8, -10, 6, 3]},
        ],
        "Ham": [
            {"fill": PINK, "stroke": stroke(), "roundRect": [-26, -24, 52, 48, 8]},
            {"fill": "#FBC6C6", "roundRect": [-18, -16, 30, 22, 6]},
            {"fill": "#E07C7C", "roundRect": [-26, 12, 52, 12, 5]},
            {"stroke": stroke(), "roundRect": [-26, -24, 52, 48, 8]},
        ],
        "Pineapple": [
            {"fill": "#FFE066", "stroke": stroke(), "path": "M -28 22 L 28 22 L 4 -28 Z"},
            {"fill": CHEESE, "path": "M -16 16 L 16 16 L 3 -12 Z"},
            {"stroke": stroke(2.5, "#E0A92A"), "path": "M -14 10 L -8 16 M 2 0 L 8 6 M 6 12 L 12 16"},
        ],
        "Corn": [
            {"fill": CHEESE, "stroke": stroke(3), "roundRect": [-24, -4, 18, 20, 7]},
            {"fill": CHEESE, "stroke": stroke(3), "roundRect": [-8, -20, 18, 20, 7]},
            {"fill": CHEESE, "stroke": stroke(3), "roundRect": [8, -2, 18, 20, 7]},
            {"fill": WHITE, "fillAlpha": 0.5, "ellipse": [-2, -14, 4, 3]},
        ],
    }


NAMES = ["Pepperoni", "Basil", "Onion", "Mushroom", "PepperRing", "Olive", "Ham", "Pineapple", "Corn"]
# The toppings of each kind (the kind's number is its place here, from 1).
KIND_TOPPINGS = [["Pepperoni", "Basil", "Onion"], ["Mushroom", "PepperRing", "Olive"], ["Ham", "Pineapple", "Corn"]]


def symbols():
    out = [shape("ToppingPad", [{"fill": WHITE, "fillAlpha": 0, "circle": [0, 0, 34]}])]
    for name, draw in art().items():
        out.append(shape(f"Top{name}Art", draw))
        out.append(clip(f"Top{name}", [layer("pad", [key(1, symbol="ToppingPad")]),
                                        layer("art", [key(1, symbol=f"Top{name}Art")])], frames=1))
    return out
