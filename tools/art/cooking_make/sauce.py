"""Main clip frame 11: the sauce ("SauceStep", the step clip of GameStep10).

The player drags the tomatoes ("a") and then the cheese ("b") from the cupboard into the mixing bowl, mashes them
into a sauce base by rubbing the masher ("hands") over the bowl, picks one of three sauce jars ("a1" tomato,
"a2" cream, "a3" pesto: the taste 1 to 3) and carries the ladle ("hands" again, one frame per taste) to the pizza
base ("cakeMC"), which spreads the sauce (its frame taste + 1). The bowl is the drop target of both goods: its drawing starts at its origin, so that
the drop box (the origin as the top-left corner) is the bowl itself.
"""

from shell.common import BASIL, CHEESE, CRUST, DOUGH, OUTLINE, TOMATO, WHITE, clip, key, layer, n, shape, still, stroke
from shell.pizza import SAUCES, PAN_R, CRUST_R, SAUCE_R, wavy_circle

from .base import COOK_SCALE, cook_feet, drag_hint, rub_hint, seg, shifted, shown, tw

# The step clip's frames: the four labels and the last frame.
STEP1, STEP2, STEP3, STEP4, LAST = 1, 36, 72, 114, 150
MASH_FRAMES = 40                  # strokes of mashing: one bowl frame per stroke
BOWL_AT = (230, 335)              # the bowl's top-left corner during the goods and the mashing
BOWL_W, BOWL_H = 260, 240
BOWL_C = (BOWL_AT[0] + BOWL_W / 2, BOWL_AT[1] + BOWL_H / 2)
BOWL_AWAY = (40, 402, 0.55)       # where the bowl goes when the sauce comes
GOOD_AT = (770, 462)
CAKE_AT = (452, 492)
CAKE_SCALE = 0.6
JARS = [(712, 478), (822, 478), (932, 478)]
HANDS_REST = (640, 430)
SAUCE_COLORS = [(name, c, edge) for name, c, edge in SAUCES]


# ---------------------------------------------------------------------------------------------- the bowl

def bowl_art():
    """The mixing bowl from above, its drawing from the origin to (BOWL_W, BOWL_H)."""
    cx, cy = BOWL_W / 2, BOWL_H / 2
    return shape("MixBowlTopArt", [
        {"fill": OUTLINE, "fillAlpha": 0.18, "ellipse": [cx + 8, cy + 10, 124, 110]},
        {"fill": "#5FB4E6", "stroke": stroke(), "ellipse": [cx, cy, 124, 112]},
        {"fill": "#BFE3F7", "stroke": stroke(3, "#3E8CC2"), "ellipse": [cx, cy + 4, 100, 88]},
        {"fill": "#A9D6F0", "ellipse": [cx, cy + 24, 84, 62]},
        {"stroke": {"w": 7, "c": WHITE, "a": 0.6}, "path": f"M {n(cx - 96)} {n(cy - 30)} Q {n(cx - 80)} {n(cy - 92)} {n(cx - 20)} {n(cy - 104)}"},
    ])


def bowl_contents():
    """What lies in the bowl: tomato chunks, cheese crumbs, and the smooth sauce base that kneading them makes."""
    # Each chunk at its own place: wavy circles are centred at the origin, so shift them by rewriting their points.
    chunk_draw = []
    for dx, dy, r in [(-34, -18, 22), (18, -30, 20), (36, 16, 21), (-16, 26, 19), (8, -2, 16), (-52, 16, 14),
                      (52, -12, 13)]:
        chunk_draw += [{"fill": TOMATO, "stroke": stroke(3), "path": shifted(wavy_circle(r, 4, 3), dx, dy)},
                       {"fill": "#FFB3A3", "fillAlpha": 0.8, "ellipse": [n(dx - r * 0.3), n(dy - r * 0.35), n(r * 0.3), n(r * 0.18)]}]
    crumbs = []
    for dx, dy, r in [(-20, -36, 10), (30, -6, 11), (-40, 4, 9), (10, 30, 10), (-6, -10, 8), (44, 30, 8), (24, -40, 7)]:
        crumbs.append({"fill": CHEESE, "stroke": stroke(2.5), "path": f"M {n(dx - r)} {n(dy + r * 0.7)} L {n(dx + r)} {n(dy + r * 0.7)} "
                                                                     f"L {n(dx + r * 0.4)} {n(dy - r)} Z"})
    return [
        shape("BowlTomatoChunks", chunk_draw),
        shape("BowlCheeseCrumbs", crumbs),
        shape("BowlSauceBase", [
            {"fill": "#E8602C", "stroke": stroke(3, "#C7321D"), "path": wavy_circle(84, 11, 3)},
            {"fill": "#F38B4A", "path": wavy_circle(60, 8, 4)},
            {"stroke": {"w": 5, "c": "#FFB38A", "a": 0.8}, "path": "M -40 -10 Q -20 -44 20 -34 Q 50 -24 44 10"},
            {"fill": WHITE, "fillAlpha": 0.45, "ellipse": [-36, -40, 14, 6]},
        ]),
        shape("TomatoSplash", [{"fill": TOMATO, "stroke": stroke(2.5),
                                "path": "M 0 -12 Q 8 2 6 6 Q 0 12 -6 6 Q -8 2 0 -12 Z"}]),
    ]


def bowl_symbols():
    cx, cy = BOWL_W / 2, BOWL_H / 2 + 6
    still_bowl = still("MixBowlStill", [{"symbol": "MixBowlTopArt"}])
    f = MASH_FRAMES
    knead = clip("SauceMash", [
        layer("bowl", [key(1, symbol="MixBowlTopArt")]),
        layer("sauce", [tw(key(1, symbol="BowlSauceBase", x=cx, y=cy, alpha=0, scale=0.6, rotation=-40)),
                        key(f, alpha=1, scale=1, rotation=0)]),
        layer("chunks", [tw(key(1, symbol="BowlTomatoChunks", x=cx, y=cy, alpha=1, rotation=0, scale=1)),
                         key(f - 4, alpha=0, rotation=140, scale=0.7)]),
        layer("crumbs", [tw(key(1, symbol="BowlCheeseCrumbs", x=cx, y=cy, alpha=1, rotation=0)),
                         key(f * 2 // 3, alpha=0, rotation=-90, scale=0.8)]),
    ], frames=f)
    return bowl_contents() + [bowl_art(), still_bowl, knead]


# ---------------------------------------------------------------------------------------------- goods

GOOD_SCALE = 1.3


def goods():
    """The tomatoes and the cheese from the cupboard (the pantry's drawings), held by their middle."""
    def good(name, art, height):
        lift = height / 2 * GOOD_SCALE
        return still(name, [{"symbol": "PantryPad", "y": lift, "scale": GOOD_SCALE},
                            {"symbol": art, "y": lift, "scale": GOOD_SCALE}])
    return [good("GoodTomatoes", "PantryTomatoes", 62), good("GoodCheese", "PantryCheese", 72)]


def drop_in(name, art, height, splash):
    """A good dropping into the bowl from above with a squash, and a burst of bits: the bowl's middle is (0, 0)."""
    lift = height / 2 * GOOD_SCALE
    from shell.effects import burst
    bits = burst(splash, 8, 120, 18)
    for lay in bits:
        lay["keys"] = [key(1, empty=True)] + [dict(k, frame=k["frame"] + 12) for k in lay["keys"]]
        lay["keys"][1]["symbol"] = splash
    return clip(name, [
        layer("good", [tw(seg(1, art, x=0, y=-190 + lift, scale=GOOD_SCALE, alpha=1), "quadIn"),
                       tw(key(12, y=lift - 10, scaleX=GOOD_SCALE * 1.15, scaleY=GOOD_SCALE * 0.8), "sineOut"),
                       tw(key(18, y=lift - 4, scale=GOOD_SCALE * 0.7, alpha=0.6)),
                       key(24, scale=GOOD_SCALE * 0.4, alpha=0), key(25, empty=True)]),
    ] + bits, frames=34)


def pour_clips():
    return [drop_in("TomatoesDropIn", "PantryTomatoes", 62, "TomatoSplash"),
            drop_in("CheeseDropIn", "PantryCheese", 72, "CheeseCrumb")] + [
        shape("CheeseCrumb", [{"fill": CHEESE, "stroke": stroke(1.5), "roundRect": [-4, -4, 8, 8, 2]}])]


# ---------------------------------------------------------------------------------------------- the hands

def masher():
    """The wooden-handled masher, seen from above: the holed head at the origin, the handle up to the right."""
    holes = [{"fill": "#8FA4B4", "circle": [n(x), n(y), 5]} for x, y in
             [(-18, -12), (0, -18), (18, -12), (-20, 8), (0, 2), (20, 8), (-8, 22), (10, 22)]]
    return [shape("MasherArt", [
        {"fill": OUTLINE, "fillAlpha": 0.15, "ellipse": [10, 14, 46, 40]},
        {"fill": "#B9783F", "stroke": stroke(), "path": "M 18 -30 L 96 -118 Q 106 -124 112 -114 Q 116 -106 108 -100 L 30 -14 Z"},
        {"fill": WHITE, "fillAlpha": 0.35, "path": "M 40 -52 L 92 -110 L 96 -106 L 44 -48 Z"},
        {"fill": "#C8D6E0", "stroke": stroke(), "ellipse": [0, 0, 44, 40]},
    ] + holes + [{"fill": WHITE, "fillAlpha": 0.5, "ellipse": [-18, -24, 10, 4]}]),
        clip("MasherTool", [layer("masher", [key(1, symbol="MasherArt")])], frames=1)]


def ladle(name, sauce, edge):
    """The ladle with a scoop of sauce, its scoop at the origin and the handle up to the right."""
    return shape(name, [
        {"fill": OUTLINE, "fillAlpha": 0.15, "ellipse": [8, 12, 40, 34]},
        {"fill": "#A9BCCA", "stroke": stroke(), "path": "M 20 -22 L 96 -108 Q 104 -114 110 -106 Q 114 -98 106 -92 L 32 -8 Z"},
        {"fill": "#C8D6E0", "stroke": stroke(), "circle": [0, 0, 40]},
        {"fill": sauce, "stroke": stroke(2.5, edge), "path": wavy_circle(30, 7, 2)},
        {"fill": WHITE, "fillAlpha": 0.45, "ellipse": [-12, -14, 9, 5]},
    ])


def ladles():
    out = [ladle(f"Ladle{name}", c, e) for name, c, e in SAUCE_COLORS]
    out.append(clip("SauceLadle", [layer("ladle", [key(i + 1, symbol=f"Ladle{name}")
                                                    for i, (name, _, _) in enumerate(SAUCE_COLORS)])], frames=3))
    return out


# ---------------------------------------------------------------------------------------------- jars and base

def jar(name, sauce, edge, lid, icon):
    draw = [
        {"fill": OUTLINE, "fillAlpha": 0.16, "ellipse": [4, 58, 46, 10]},
        {"fill": "#EAF4FA", "stroke": stroke(), "roundRect": [-40, -36, 80, 94, 18]},
        {"fill": sauce, "stroke": stroke(2.5, edge), "roundRect": [-33, -14, 66, 66, 14]},
        {"fill": lid, "stroke": stroke(), "roundRect": [-44, -56, 88, 26, 9]},
        {"fill": WHITE, "fillAlpha": 0.35, "roundRect": [-38, -52, 40, 7, 3.5]},
        {"fill": DOUGH, "stroke": stroke(3), "circle": [0, 18, 22]},
        {"fill": WHITE, "fillAlpha": 0.5, "roundRect": [-34, -28, 8, 60, 4]},
    ]
    return shape(name, draw + icon)


def jars():
    tomato = [{"fill": TOMATO, "stroke": stroke(2.5), "circle": [0, 20, 12]},
              {"fill": BASIL, "stroke": stroke(2), "path": "M -8 8 L 0 12 L 8 8 L 4 14 L -4 14 Z"}]
    cream = [{"fill": WHITE, "stroke": stroke(2.5), "path": "M 0 4 Q 12 18 10 24 Q 6 32 0 32 Q -6 32 -10 24 Q -12 18 0 4 Z"}]
    pesto = [{"fill": BASIL, "stroke": stroke(2.5), "path": "M -12 28 Q -12 8 10 6 Q 12 26 -12 28 Z"},
             {"stroke": stroke(2), "path": "M -10 26 L 6 10"}]
    out = []
    kinds = [("Tomato", "#C7321D", tomato), ("Cream", "#EBCF95", cream), ("Pesto", "#3F8F41", pesto)]
    for (name, sauce, edge), (_, lid, icon) in zip(SAUCE_COLORS, kinds):
        out.append(jar(f"SauceJar{name}Art", sauce, edge, lid, icon))
        out.append(still(f"SauceJar{name}", [{"symbol": f"SauceJar{name}Art"}]))
    return out


def base_art():
    """The pizza base in its pan before the sauce: the pan and crust of the end screen's pan, dough inside."""
    return shape("PizzaBaseArt", [
        {"fill": OUTLINE, "fillAlpha": 0.18, "ellipse": [8, 14, PAN_R + 6, PAN_R + 2]},
        {"fill": "#8FA4B4", "stroke": stroke(), "roundRect": [-PAN_R - 40, -16, 60, 32, 14]},
        {"fill": "#8FA4B4", "stroke": stroke(), "roundRect": [PAN_R - 20, -16, 60, 32, 14]},
        {"fill": "#A9BCCA", "stroke": stroke(), "circle": [0, 0, PAN_R]},
        {"fill": "#C8D6E0", "circle": [0, 0, PAN_R - 10]},
        {"fill": CRUST, "stroke": stroke(), "path": wavy_circle(CRUST_R, 18, 3)},
        {"fill": "#E2AE6C", "circle": [0, 0, CRUST_R - 10]},
        {"fill": DOUGH, "path": wavy_circle(SAUCE_R, 14, 4)},
        {"fill": WHITE, "fillAlpha": 0.4, "ellipse": [-60, -70, 30, 12]},
        {"stroke": stroke(6, WHITE), "path": f"M {-PAN_R + 28} -70 Q {-PAN_R + 40} {-PAN_R + 40} -70 {-PAN_R + 28}"},
    ])


SPREAD_FRAMES = 40


def spread(name, sauce, edge):
    """The sauce spreading from the middle in a swirl. Its first frame is the bare base, so the cake clip, which
    runs through its frames until a sauce is chosen, looks still."""
    f = SPREAD_FRAMES
    return [
        shape(f"SauceDisc{name}", [{"fill": sauce, "stroke": stroke(2.5, edge), "path": wavy_circle(SAUCE_R, 14, 4)}]),
        shape(f"SauceSwirl{name}", [{"stroke": {"w": 7, "c": edge, "a": 0.5},
                                     "path": "M 0 0 Q 40 -10 36 30 Q 30 70 -20 66 Q -80 58 -84 0 Q -86 -76 0 -94 Q 96 -104 116 -10"}]),
        clip(f"Spread{name}", [
            layer("base", [key(1, symbol="PizzaBaseArt")]),
            layer("sauce", [key(1, symbol=f"SauceDisc{name}", scale=0.05, alpha=0, rotation=0),
                            tw(key(2, scale=0.12, alpha=1), "sineOut"),
                            tw(key(f - 8, scale=1.03, rotation=250), "sineInOut"),
                            key(f - 2, scale=1, rotation=260)]),
            layer("swirl", [key(1, empty=True), tw(seg(3, f"SauceSwirl{name}", scale=0.2, alpha=0.9, rotation=0), "sineOut"),
                            tw(key(f - 8, scale=1.1, rotation=260, alpha=0.6)), key(f - 2, scale=1.1, rotation=300, alpha=0),
                            key(f - 1, empty=True)]),
            layer("twinkles", [key(1, empty=True), tw(seg(f - 14, "TwinklesSmall", scale=0.4, alpha=0), "backOut"),
                               key(f - 2, scale=1.3, alpha=1)]),
        ], frames=f),
    ]


def cake():
    out = [base_art(), clip("PizzaBaseStill", [layer("base", [key(1, symbol="PizzaBaseArt")])], frames=1)]
    for name, sauce, edge in SAUCE_COLORS:
        out += spread(name, sauce, edge)
    out.append(clip("PizzaBaseClip", [layer("spread", [key(1, symbol="PizzaBaseStill", name="spread")] +
                                            [key(i + 2, symbol=f"Spread{name}", name="spread")
                                             for i, (name, _, _) in enumerate(SAUCE_COLORS)])],
                    frames=4))
    return out


# ---------------------------------------------------------------------------------------------- the step clip

def hints():
    bx, by = BOWL_C
    gx, gy = GOOD_AT
    # Tap a jar, carry its ladle to the pizza base and tap there: one loop of the whole choice.
    jx, jy = JARS[1]
    cx, cy = CAKE_AT
    carry = clip("HintChooseSauce", [layer("hand", [
        tw(key(1, symbol="HintHandArt", x=jx, y=jy + 30, rotation=-20, alpha=0)),
        tw(key(8, y=jy + 24, alpha=1)), tw(key(14, y=jy + 4, scaleX=1.06, scaleY=0.94)), tw(key(20, y=jy + 10, scale=1)),
        tw(key(46, x=cx + 30, y=cy + 10, rotation=-10)),
        tw(key(54, y=cy - 6, scaleX=1.06, scaleY=0.94)), tw(key(60, y=cy + 16, scale=1, alpha=1)),
        tw(key(70, alpha=0)),
        key(84, x=jx, y=jy + 30, rotation=-20, alpha=0),
    ]), layer("ladle", [key(1, empty=True), tw(seg(20, "LadleTomato", x=jx, y=jy - 10, scale=0.6, alpha=0.0)),
                        tw(key(24, alpha=0.75)), tw(key(46, x=cx + 30, y=cy - 10)),
                        tw(key(60, alpha=0.75)), key(68, alpha=0), key(69, empty=True)])], frames=84)
    return [
        drag_hint("HintDragTomatoes", (gx, gy), (bx + 20, by - 10)),
        drag_hint("HintDragCheese", (gx, gy), (bx + 20, by - 10)),
        rub_hint("HintRubBowl", (bx, by + 10), 70, 40),
        carry,
    ]


def step_clip():
    bx, by = BOWL_C
    gx, gy = GOOD_AT
    ax, ay, asc = BOWL_AWAY
    L = LAST
    layers = [
        layer("cook", [seg(1, "CookNormal", x=620, y=cook_feet(), scale=COOK_SCALE),
                       seg(STEP3 + 1, "CookCheer", x=620, y=cook_feet(), scale=COOK_SCALE),
                       seg(STEP3 + 31, "CookNormal", x=620, y=cook_feet(), scale=COOK_SCALE),
                       seg(STEP4 + 1, "CookCheer", x=620, y=cook_feet(), scale=COOK_SCALE)]),
        layer("worktop", [key(1, symbol="WorktopTop")]),
        layer("bowl", [
            seg(STEP1, "MixBowlStill", name="bowl", x=BOWL_AT[0], y=BOWL_AT[1]),
            seg(STEP3, "SauceMash", name="bowl", x=BOWL_AT[0], y=BOWL_AT[1], scale=1),
            tw(key(STEP3 + 16, x=BOWL_AT[0], y=BOWL_AT[1], scale=1), "backIn"),
            key(STEP3 + 32, x=ax, y=ay, scale=asc),
        ]),
        layer("tomatoes in the bowl", [key(1, empty=True), tw(seg(12, "BowlTomatoChunks", x=bx, y=by + 6, alpha=0, scale=0.3), "sineOut"),
                                  key(28, alpha=0.85, scale=1), key(STEP3, empty=True)]),
        layer("cheese in the bowl", [key(1, empty=True), tw(seg(STEP2 + 12, "BowlCheeseCrumbs", x=bx, y=by + 6, alpha=0), "sineOut"),
                                   key(STEP2 + 30, alpha=1), key(STEP3, empty=True)]),
        layer("twinkles", [key(1, empty=True), tw(seg(STEP3 + 2, "TwinklesSmall", x=bx, y=by, scale=0.4, alpha=0), "backOut"),
                           key(STEP3 + 14, scale=1, alpha=1), key(STEP3 + 26, empty=True),
                           tw(seg(STEP4 + 2, "TwinklesSmall", x=CAKE_AT[0], y=CAKE_AT[1], scale=0.5, alpha=0), "backOut"),
                           key(STEP4 + 14, scale=1.2, alpha=1)]),
        layer("cake shadow", [key(1, empty=True)]),
        layer("cakeMC", [key(1, empty=True),
                         tw(seg(STEP3 + 22, "PizzaBaseStill", x=CAKE_AT[0], y=780, scale=CAKE_SCALE), "backOut"),
                         key(STEP3 + 36, y=CAKE_AT[1]),
                         seg(STEP4, "PizzaBaseClip", name="cakeMC", x=CAKE_AT[0], y=CAKE_AT[1], scale=CAKE_SCALE)]),
    ]
    for i, (jx, jy) in enumerate(JARS):
        start = STEP3 + 22 + 4 * i
        layers.append(layer(f"a{i + 1}", [key(1, empty=True),
                                          tw(seg(start, f"SauceJar{SAUCE_COLORS[i][0]}", name=f"a{i + 1}", x=jx, y=jy + 30,
                                                 scaleX=0.2, scaleY=0.2, alpha=0), "backOut"),
                                          tw(key(start + 8, y=jy, scaleX=1.08, scaleY=0.92, alpha=1)),
                                          key(start + 12, scale=1)]))
    layers += [
        layer("a_shadow", shown("GoodShadow", "a_shadow", STEP1, STEP1, L, x=gx + 4, y=gy + 64, scaleX=0.7)),
        layer("a", shown("GoodTomatoes", "a", STEP1, STEP1, L, x=gx, y=gy)),
        layer("b_shadow", [key(1, empty=True), tw(seg(STEP2 - 10, "GoodShadow", name="b_shadow", x=gx + 340, y=gy + 58,
                                                      scaleX=0.7), "backOut"),
                           key(STEP2, x=gx + 4), key(STEP2 + 1, empty=True)]),
        layer("b", [key(1, empty=True), tw(seg(STEP2 - 10, "GoodCheese", name="b", x=gx + 340, y=gy), "backOut"),
                    key(STEP2, x=gx), key(STEP2 + 1, empty=True)]),
        layer("pour", [key(1, empty=True), seg(STEP1 + 1, "TomatoesDropIn", x=bx, y=by), key(STEP1 + 34, empty=True),
                       seg(STEP2 + 1, "CheeseDropIn", x=bx, y=by), key(STEP2 + 35, empty=True)]),
        layer("hands", [key(1, empty=True), seg(STEP3, "MasherTool", name="hands", x=HANDS_REST[0], y=HANDS_REST[1]),
                        key(STEP3 + 1, empty=True),
                        # Left of the middle jar, so that its handle stays clear of the sound panel.
                        seg(STEP4, "SauceLadle", name="hands", x=JARS[1][0] - 24, y=JARS[1][1] - 80),
                        key(STEP4 + 1, empty=True)]),
        layer("handsIndex2", [seg(STEP1, "DropHereHint", name="handsIndex2", x=bx, y=by), key(STEP1 + 1, empty=True),
                              seg(STEP2, "DropHereHint", name="handsIndex2", x=bx, y=by), key(STEP2 + 1, empty=True)]),
        layer("handsIndex1", [seg(STEP1, "HintDragTomatoes", name="handsIndex1"), key(STEP1 + 1, empty=True),
                              seg(STEP2, "HintDragCheese", name="handsIndex1"), key(STEP2 + 1, empty=True)]),
        layer("hint", [key(1, empty=True), seg(STEP3, "HintRubBowl"), key(STEP3 + 1, empty=True),
                       seg(STEP4, "HintChooseSauce", name="chooseHint"), key(STEP4 + 1, empty=True)]),
    ]
    labels = {"step1": STEP1, "step2": STEP2, "step3": STEP3, "step4": STEP4}
    return clip("SauceStep", layers, frames=L, labels=labels)


def symbols():
    return ([scenery()] + bowl_symbols() + goods() + pour_clips() + masher() + ladles() + jars() + cake() + hints()
            + [step_clip()])


def scenery():
    from .base import backdrop
    return backdrop("SauceScenery", ("window", 250, 172, 0.8), ("shelf", 800, 214, 0.8))
