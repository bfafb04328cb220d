"""Main clip frame 13: the choice of the toppings ("KindStep", the step clip of GameStep12).

Three plates stand on the worktop, each with a small pizza of one kind and the three goods that go on it: "a1"
pepperoni (with basil and onion), "a2" vegetables (mushroom, pepper, olives), "a3" ham and pineapple (with corn).
The step clip brings the plates in, waits at "step1" for a tap and then, whichever was tapped, cheers and ends.
"""

from shell.common import OUTLINE, WHITE, CRUST, TOMATO, clip, key, layer, shape, stroke
from shell.pizza import wavy_circle

from .base import COOK_SCALE, backdrop, cook_feet, seg, tap_cycle_hint, tw

STEP1, LAST = 30, 66
PLATES = [(238, 452), (512, 452), (786, 452)]
KINDS = [("Pepperoni", "ToppingsPepperoni", ["Pepperoni", "Basil", "Onion"]),
         ("Veggie", "ToppingsVeggie", ["Mushroom", "Pepper", "Olives"]),
         ("Ham", "ToppingsHam", ["Ham", "Pineapple", "Corn"])]
PIZZA_SCALE = 0.5


def plate_art():
    return shape("KindPlateArt", [
        {"fill": OUTLINE, "fillAlpha": 0.18, "ellipse": [8, 12, 112, 108]},
        {"fill": WHITE, "stroke": stroke(), "circle": [0, 0, 112]},
        {"fill": "#F3ECE0", "stroke": stroke(2.5, "#E0D3BE"), "circle": [0, 0, 94]},
        {"stroke": {"w": 6, "c": WHITE, "a": 0.9}, "path": "M -84 -40 Q -70 -80 -30 -94"},
    ])


def mini_base():
    return shape("KindPizzaBase", [
        {"fill": CRUST, "stroke": stroke(), "path": wavy_circle(168, 18, 3)},
        {"fill": "#E2AE6C", "circle": [0, 0, 158]},
        {"fill": TOMATO, "path": wavy_circle(150, 14, 4)},
    ])


def choice(i, name, toppings, goods):
    """A plate with a small pizza that breathes gently, and the kind's goods in front of it."""
    period = 60
    phase = i * 20
    pizza = [tw(key(1, symbol="KindPizza" + name, scale=PIZZA_SCALE)),
             tw(key(1 + period // 2, scale=PIZZA_SCALE * 1.04)), key(period, scale=PIZZA_SCALE)]
    layers = [layer("plate", [key(1, symbol="KindPlateArt")]), layer("pizza", pizza)]
    for k, good in enumerate(goods):
        x = (k - 1) * 58
        y = 118 + (0 if k == 1 else -10)
        layers.append(layer(f"good {k}", [key(1, symbol="PantryShadow", x=x, y=y, scale=0.7)]))
        layers.append(layer(f"good {k} art", [key(1, symbol="Pantry" + good, x=x, y=y, scale=0.62)]))
    sparkle = [key(1, empty=True)] if phase else []
    layers.append(layer("twinkle", sparkle + [seg(1 + phase, "Twinkle0", x=82, y=-84, scale=0.8)]))
    return clip("KindChoice" + name, layers, frames=period)


def pizzas():
    out = [plate_art(), mini_base()]
    for name, toppings, _ in KINDS:
        out.append(clip("KindPizza" + name, [layer("base", [key(1, symbol="KindPizzaBase")]),
                                             layer("cheese", [key(1, symbol="PizzaMeltedCheese")]),
                                             layer("toppings", [key(1, symbol=toppings)])], frames=1))
    for i, (name, toppings, goods) in enumerate(KINDS):
        out.append(choice(i, name, toppings, goods))
    return out


def step_clip():
    feet = cook_feet()
    layers = [
        layer("cook", [seg(1, "CookNormal", x=512, y=feet, scale=COOK_SCALE),
                       seg(STEP1 + 1, "CookCheer", x=512, y=feet, scale=COOK_SCALE)]),
        layer("worktop", [key(1, symbol="WorktopTop")]),
    ]
    for i, ((x, y), (name, _, _)) in enumerate(zip(PLATES, KINDS)):
        start = 2 + 6 * i
        keys = [key(1, empty=True)] if start > 1 else []
        keys += [tw(seg(start, "KindChoice" + name, name=f"a{i + 1}", x=x, y=y + 40, scale=0.2, alpha=0), "backOut"),
                 tw(key(start + 10, y=y, scaleX=1.06, scaleY=0.94, alpha=1)),
                 key(start + 14, scale=1),
                 # whichever plate was tapped, all three hop for joy
                 tw(key(STEP1 + 1 + 3 * i, y=y, scale=1), "sineOut"),
                 tw(key(STEP1 + 7 + 3 * i, y=y - 30, scaleX=0.96, scaleY=1.05), "sineIn"),
                 tw(key(STEP1 + 13 + 3 * i, y=y, scaleX=1.06, scaleY=0.93), "sineOut"),
                 key(STEP1 + 17 + 3 * i, scale=1)]
        layers.append(layer(f"a{i + 1}", keys))
    layers += [
        layer("hint", [key(1, empty=True), seg(STEP1, "HintTapKind"), key(STEP1 + 1, empty=True)]),
        layer("twinkles", [key(1, empty=True), tw(seg(STEP1 + 4, "TwinklesWide", x=512, y=452, scale=0.5, alpha=0), "backOut"),
                           key(STEP1 + 18, scale=1.05, alpha=1)]),
    ]
    return clip("KindStep", layers, frames=LAST, labels={"step1": STEP1})


def symbols():
    return ([backdrop("KindScenery", ("window", 200, 172, 0.8), ("clock", 380, 120, 1), ("shelf", 800, 214, 0.8))]
            + pizzas() + [tap_cycle_hint("HintTapKind", [(x + 30, y + 20) for x, y in PLATES]), step_clip()])


def main_layers(frames):
    return []
