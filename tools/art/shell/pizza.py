"""The pizza in its pan, seen from above: the pan per taste (the sauce), the raw look and the baked look per kind
of topping, and the small pizzas of the turn scenes. Toppings are scattered on a sunflower spiral, so each kind is
one short rule rather than a hand-placed list."""

import math

from .common import (BASIL, CHEESE, CRUST, DOUGH, OUTLINE, TOMATO, WHITE, clip, key, layer, n, shape, still, stroke)

PAN_R = 188
CRUST_R = 168
SAUCE_R = 150
CHEESE_R = 136

# The sauces of the three tastes (frames 1 to 3 of the pan).
SAUCES = [("Tomato", TOMATO, "#C7321D"), ("Cream", "#FFF0CC", "#EBCF95"), ("Pesto", BASIL, "#3F8F41")]
GOLDEN = math.pi * (3 - math.sqrt(5))


def spiral(count, radius, start=0.0):
    """Points spread evenly over a disc (the sunflower arrangement), deterministic."""
    pts = []
    for i in range(count):
        r = radius * math.sqrt((i + 0.5) / count)
        a = i * GOLDEN + start
        pts.append((r * math.cos(a), r * math.sin(a), a))
    return pts


def wavy_circle(r, bumps, depth):
    """A closed round path with soft bumps: melted cheese, a crust edge."""
    pts = []
    steps = bumps * 2
    out = []
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        rr = r + (depth if i % 2 else -depth)
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    out.append(f"M {n(pts[0][0])} {n(pts[0][1])}")
    for i in range(1, len(pts) - 1, 2):
        c, e = pts[i], pts[i + 1]
        out.append(f"Q {n(c[0])} {n(c[1])} {n(e[0])} {n(e[1])}")
    return " ".join(out) + " Z"


def pan(name, sauce, edge):
    return shape(name, [
        {"fill": OUTLINE, "fillAlpha": 0.18, "ellipse": [8, 14, PAN_R + 6, PAN_R + 2]},
        {"fill": "#8FA4B4", "stroke": stroke(), "roundRect": [-PAN_R - 40, -16, 60, 32, 14]},
        {"fill": "#8FA4B4", "stroke": stroke(), "roundRect": [PAN_R - 20, -16, 60, 32, 14]},
        {"fill": "#A9BCCA", "stroke": stroke(), "circle": [0, 0, PAN_R]},
        {"fill": "#C8D6E0", "circle": [0, 0, PAN_R - 10]},
        {"fill": CRUST, "stroke": stroke(), "path": wavy_circle(CRUST_R, 18, 3)},
        {"fill": "#E2AE6C", "circle": [0, 0, CRUST_R - 10]},
        {"fill": sauce, "stroke": stroke(2.5, edge), "path": wavy_circle(SAUCE_R, 14, 4)},
        {"stroke": stroke(6, WHITE), "path": f"M {-PAN_R + 28} -70 Q {-PAN_R + 40} {-PAN_R + 40} -70 {-PAN_R + 28}"},
    ])


def raw_look():
    """Shreds of cheese on the sauce, not yet melted."""
    draw = []
    for x, y, a in spiral(34, CHEESE_R - 12, 0.4):
        dx, dy = 11 * math.cos(a * 3), 11 * math.sin(a * 3)
        draw.append({"stroke": stroke(7, "#FFE58A"), "path": f"M {n(x - dx)} {n(y - dy)} L {n(x + dx)} {n(y + dy)}"})
    return shape("PizzaRawLook", draw)


def melted():
    draw = [{"fill": CHEESE, "stroke": stroke(2.5, "#E0A92A"), "path": wavy_circle(CHEESE_R, 16, 7)}]
    for x, y, _ in spiral(9, CHEESE_R - 34, 1.1):
        draw.append({"fill": "#FFE28A", "ellipse": [n(x), n(y), 13, 8]})
    for x, y, _ in spiral(7, CHEESE_R - 20, 2.3):
        draw.append({"fill": "#D9902F", "fillAlpha": 0.55, "circle": [n(x), n(y), 5]})
    return shape("PizzaMeltedCheese", draw)


def toppings_pepperoni():
    draw = []
    for x, y, _ in spiral(11, CHEESE_R - 30, 0.2):
        draw += [{"fill": TOMATO, "stroke": stroke(3), "circle": [n(x), n(y), 19]},
                 {"fill": "#B8321F", "circle": [n(x - 6), n(y - 4), 3.5]},
                 {"fill": "#B8321F", "circle": [n(x + 5), n(y + 5), 3]}]
    for x, y, a in spiral(5, CHEESE_R - 50, 2.0):
        draw.append(leaf(x, y, a))
    return shape("ToppingsPepperoni", draw)


def leaf(x, y, a):
    dx, dy = 14 * math.cos(a), 14 * math.sin(a)
    nx, ny = -dy * 0.6, dx * 0.6
    return {"fill": BASIL, "stroke": stroke(2.5),
            "path": f"M {n(x - dx)} {n(y - dy)} Q {n(x + nx)} {n(y + ny)} {n(x + dx)} {n(y + dy)} "
                    f"Q {n(x - nx)} {n(y - ny)} {n(x - dx)} {n(y - dy)} Z"}


def toppings_veggie():
    draw = []
    for i, (x, y, a) in enumerate(spiral(15, CHEESE_R - 24, 0.7)):
        if i % 3 == 0:
            # a mushroom slice
            draw.append({"fill": "#F3E2C8", "stroke": stroke(3),
                         "path": f"M {n(x - 16)} {n(y)} Q {n(x - 16)} {n(y - 18)} {n(x)} {n(y - 18)} Q {n(x + 16)} {n(y - 18)} "
                                 f"{n(x + 16)} {n(y)} L {n(x + 6)} {n(y)} L {n(x + 6)} {n(y + 12)} L {n(x - 6)} {n(y + 12)} "
                                 f"L {n(x - 6)} {n(y)} Z"})
        elif i % 3 == 1:
            draw.append({"stroke": stroke(7, BASIL), "circle": [n(x), n(y), 12]})
            draw.append({"stroke": stroke(2, OUTLINE), "circle": [n(x), n(y), 16]})
        else:
            draw.append({"fill": "#3B2A25", "stroke": stroke(3), "circle": [n(x), n(y), 10]})
            draw.append({"fill": CHEESE, "circle": [n(x), n(y), 4]})
    for x, y, _ in spiral(4, CHEESE_R - 60, 2.9):
        draw.append({"fill": TOMATO, "stroke": stroke(3), "path": f"M {n(x - 12)} {n(y)} Q {n(x)} {n(y - 20)} {n(x + 12)} {n(y)} Z"})
    return shape("ToppingsVeggie", draw)


def toppings_ham():
    draw = []
    for i, (x, y, a) in enumerate(spiral(16, CHEESE_R - 24, 0.3)):
        rot = math.degrees(a) % 90
        if i % 2 == 0:
            c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
            pts = [(-13, -11), (13, -11), (13, 11), (-13, 11)]
            path = "M " + " L ".join(f"{n(x + px * c - py * s)} {n(y + px * s + py * c)}" for px, py in pts) + " Z"
            draw.append({"fill": "#F59A9A", "stroke": stroke(3), "path": path})
        else:
            ax, ay = math.cos(a), math.sin(a)
            path = (f"M {n(x - ay * 14)} {n(y + ax * 14)} L {n(x + ay * 14)} {n(y - ax * 14)} "
                    f"L {n(x + ax * 16)} {n(y + ay * 16)} Z")
            draw.append({"fill": "#FFE066", "stroke": stroke(3), "path": path})
    for x, y, a in spiral(4, CHEESE_R - 60, 2.2):
        draw.append(leaf(x, y, a))
    return shape("ToppingsHam", draw)


def baked_kinds():
    """"innerFood": the baked look, one frame per kind."""
    kinds = ["ToppingsPepperoni", "ToppingsVeggie", "ToppingsHam"]
    return clip("PizzaBakedKinds", [
        layer("cheese", [key(1, symbol="PizzaMeltedCheese")]),
        layer("toppings", [key(i + 1, symbol=k) for i, k in enumerate(kinds)]),
    ], frames=3)


def food():
    """"food": the raw look ("resource") over the baked look ("innerFood"); code shows one or cross-fades them."""
    return clip("PizzaFood", [
        layer("innerFood", [key(1, symbol="PizzaBakedKinds", name="innerFood")]),
        layer("resource", [key(1, symbol="PizzaRawLookClip", name="resource")]),
    ], frames=1)


def raw_look_clip():
    return clip("PizzaRawLookClip", [layer("shreds", [key(1, symbol="PizzaRawLook")])], frames=1)


def bowl():
    """"bowl": the pan, one frame per taste; "food" rides on top through all three frames."""
    return clip("PizzaPan", [
        layer("pan", [key(i + 1, symbol=f"PizzaPan{name}") for i, (name, _, _) in enumerate(SAUCES)]),
        layer("food", [key(1, symbol="PizzaFood", name="food")]),
    ], frames=3)


def side_pizza():
    """The pizza seen from the front, low: on the peel and in the oven."""
    return shape("PizzaOnPeel", [
        {"fill": CRUST, "stroke": stroke(), "ellipse": [0, 0, 96, 24]},
        {"fill": TOMATO, "ellipse": [0, -3, 80, 16]},
        {"fill": CHEESE, "path": wavy_circle_flat(66, 12, 10, 3)},
        {"fill": TOMATO, "stroke": stroke(2.5), "ellipse": [-36, -4, 11, 5]},
        {"fill": TOMATO, "stroke": stroke(2.5), "ellipse": [10, -8, 11, 5]},
        {"fill": TOMATO, "stroke": stroke(2.5), "ellipse": [44, -2, 11, 5]},
        {"fill": BASIL, "stroke": stroke(2), "ellipse": [-10, 2, 8, 3.5]},
    ])


def wavy_circle_flat(rx, ry, bumps, depth):
    pts = []
    steps = bumps * 2
    for i in range(steps + 1):
        a = 2 * math.pi * i / steps
        k = 1 + (depth / rx if i % 2 else -depth / rx)
        pts.append((rx * k * math.cos(a), ry * k * math.sin(a) - 3))
    out = [f"M {n(pts[0][0])} {n(pts[0][1])}"]
    for i in range(1, len(pts) - 1, 2):
        out.append(f"Q {n(pts[i][0])} {n(pts[i][1])} {n(pts[i + 1][0])} {n(pts[i + 1][1])}")
    return " ".join(out) + " Z"


def dough():
    return [
        shape("DoughBall", [
            {"fill": DOUGH, "stroke": stroke(), "path": "M -50 0 Q -56 -44 0 -48 Q 56 -44 50 0 Q 0 8 -50 0 Z"},
            {"fill": WHITE, "fillAlpha": 0.5, "ellipse": [-18, -30, 12, 6]},
        ]),
        shape("DoughDisc", [
            {"fill": DOUGH, "stroke": stroke(), "ellipse": [0, 0, 96, 26]},
            {"fill": "#FBEBCB", "ellipse": [0, -3, 78, 17]},
            {"fill": WHITE, "fillAlpha": 0.5, "ellipse": [-40, -8, 16, 4]},
        ]),
        shape("DoughSpin", [
            {"fill": DOUGH, "stroke": stroke(), "ellipse": [0, 0, 90, 90]},
            {"fill": "#FBEBCB", "ellipse": [0, 0, 72, 72]},
            {"fill": WHITE, "fillAlpha": 0.5, "ellipse": [-30, -40, 16, 7]},
        ]),
        still("PizzaReady", [{"symbol": "PizzaPanTomato"}, {"symbol": "PizzaMeltedCheese"},
                             {"symbol": "ToppingsPepperoni"}]),
    ]


def symbols():
    pans = [pan(f"PizzaPan{name}", sauce, edge) for name, sauce, edge in SAUCES]
    return pans + [raw_look(), melted(), toppings_pepperoni(), toppings_veggie(), toppings_ham(), baked_kinds(),
                   raw_look_clip(), food(), bowl(), side_pizza()] + dough()
