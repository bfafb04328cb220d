"""Main clip frame 19: baking (NewGameStep18 drives the main clip's children directly; there is no step clip).

- "bowl": the pizza in its pan (the end screen's pan, one frame per taste, its "food" with the raw look
  "resource" over the baked look "innerFood"), at the right of the oven. The toppings placed on frame 17 are made
  again on it, and every caught fire cross-fades it from raw to baked.
- "mc": the timing game, the oven's heat gauge. Its flame "moveMC" slides to and fro along the gauge (the motion
  is on "mc"'s own timeline, so a tap that stops "mc" stops the flame); the child taps while the flame is over the
  pizza mark "bowl".
- "pb2": the fire bar, shown for the catching.
- "Fire": the falling fire the code makes; it is drawn twice as large as it is shown (the code halves it).

The code adds the fires to the main clip at x 365 to 530 (its right lane; its left lane lies beyond the stage's
left edge) from y -480 and takes them away at y 470, so the oven's dark mouth is drawn around that line: a fire
that is not caught drops into the oven. The pizza stands to the right of the fires' lane, a drag away; it also
keeps clear of the stage's side strips (x below 174 and above 877), where the lanes fall if they are read from the
stage's middle.
"""

from shell.common import CHEESE, OK_GREEN, OUTLINE, TOMATO, WHITE, clip, key, layer, shape, still, stroke

from .base import seg, tw

OVEN = (448, 718, 1.2)          # the oven's foot and scale: its mouth spans y 401 to 538 around the fires' end
PIZZA = (724, 436, 0.6)
GAUGE = (512, 182)
TRAVEL = 220                    # the flame slides from -TRAVEL to +TRAVEL along the gauge
HALF_TRIP = 54                  # frames from one end to the other
TARGET = (40, 170)              # the pizza mark's span along the gauge
BAR = (352, 150)


def scenery():
    ox, oy, s = OVEN
    mouth_y = oy - 150 * s + 4
    return still("BakeScenery", [
        {"symbol": "KitchenRoom"}, {"symbol": "ShelfArt", "x": 856, "y": 240, "scale": 0.5},
        {"symbol": "FloorShadow", "x": ox, "y": 676, "scaleX": 2.6},
        {"symbol": "OvenArt", "x": ox, "y": oy, "scale": s},
        {"symbol": "OvenGlow", "x": ox, "y": mouth_y - 40, "scale": s},
        {"symbol": "OvenFire", "x": ox, "y": mouth_y, "scale": s},
        {"symbol": "BakeStand", "x": PIZZA[0], "y": PIZZA[1]},
        {"symbol": "CookNormal", "x": 118, "y": 652, "scale": 0.74},
    ])


def pieces():
    return [
        shape("OvenGlow", [{"fill": "#FF8A3D", "fillAlpha": 0.35, "ellipse": [0, 0, 84, 50]},
                           {"fill": CHEESE, "fillAlpha": 0.3, "ellipse": [0, 18, 56, 28]}]),
        shape("BakeStand", [
            {"fill": OUTLINE, "fillAlpha": 0.16, "ellipse": [0, 214, 100, 12]},
            {"fill": "#8E5A2B", "stroke": stroke(), "roundRect": [-12, 60, 24, 150, 8]},
            {"fill": "#8E5A2B", "stroke": stroke(), "roundRect": [-60, 196, 120, 18, 8]},
            {"fill": "#C98B4B", "stroke": stroke(), "ellipse": [0, 8, 128, 122]},
            {"fill": "#DDA76B", "ellipse": [0, 6, 116, 110]},
        ]),
    ]


def fire():
    """The falling fire: a flame that flickers, with a warm glow ring that says "touch me"."""
    flame = shape("FireFlameArt", [
        {"fill": TOMATO, "stroke": stroke(6), "path": "M 0 -96 Q 36 -64 52 -20 Q 70 30 40 62 Q 20 80 0 80 "
                                                      "Q -20 80 -40 62 Q -70 30 -52 -20 Q -44 -44 -26 -56 Q -24 -30 -8 -20 Q -14 -60 0 -96 Z"},
        {"fill": "#FF8A3D", "path": "M 0 -50 Q 28 -20 34 14 Q 40 50 0 62 Q -40 50 -34 14 Q -30 -6 -14 -14 Q -6 6 4 4 Q -8 -26 0 -50 Z"},
        {"fill": CHEESE, "path": "M 0 -6 Q 18 14 18 34 Q 16 52 0 54 Q -16 52 -18 34 Q -18 14 0 -6 Z"},
        {"fill": WHITE, "fillAlpha": 0.4, "ellipse": [-22, -10, 8, 16]},
    ])
    ring = shape("FireGlowRing", [{"fill": CHEESE, "fillAlpha": 0.22, "circle": [0, 0, 104]},
                                  {"stroke": {"w": 6, "c": WHITE, "a": 0.8}, "circle": [0, 0, 104]}])
    pad = shape("FirePad", [{"fill": WHITE, "fillAlpha": 0, "circle": [0, 0, 100]}])
    return [flame, ring, pad, clip("Fire", [
        layer("pad", [key(1, symbol="FirePad")]),
        layer("glow", [tw(key(1, symbol="FireGlowRing", scale=0.86, alpha=0.9)), tw(key(12, scale=1.02, alpha=0.4)),
                       key(24, scale=0.86, alpha=0.9)]),
        layer("flame", [tw(key(1, symbol="FireFlameArt", y=6, scaleX=1, scaleY=1, rotation=0)),
                        tw(key(5, scaleX=0.92, scaleY=1.1, rotation=4)), tw(key(9, scaleX=1.04, scaleY=0.95, rotation=-2)),
                        tw(key(13, scaleX=0.94, scaleY=1.08, rotation=-4)), tw(key(18, scaleX=1.03, scaleY=0.96, rotation=2)),
                        key(24, scaleX=1, scaleY=1, rotation=0)]),
    ], frames=24)]


def gauge():
    """The heat gauge "mc": a panel with a track from cool to hot, the pizza mark "bowl" and the sliding flame."""
    t0, t1 = TARGET
    panel = shape("HeatGaugePanel", [
        {"fill": OUTLINE, "fillAlpha": 0.18, "roundRect": [-284, -56, 576, 132, 36]},
        {"fill": "#FFF4E0", "stroke": stroke(), "roundRect": [-290, -64, 580, 128, 36]},
        {"fill": "#5FB4E6", "stroke": stroke(3), "roundRect": [-250, -16, 160, 32, 16]},
        {"fill": CHEESE, "stroke": stroke(3), "roundRect": [-100, -16, 160, 32, 0]},
        {"fill": TOMATO, "stroke": stroke(3), "roundRect": [50, -16, 200, 32, 16]},
        {"stroke": stroke(), "roundRect": [-250, -16, 500, 32, 16]},
        {"fill": WHITE, "fillAlpha": 0.35, "roundRect": [-236, -12, 472, 8, 4]},
    ])
    mark = shape("HeatTargetArt", [
        {"fill": OK_GREEN, "fillAlpha": 0.35, "stroke": stroke(5, OK_GREEN), "roundRect": [t0, -34, t1 - t0, 68, 16]},
        {"stroke": stroke(3, WHITE), "roundRect": [t0 + 4, -30, t1 - t0 - 8, 60, 13]},
    ])
    icon = shape("HeatTargetPizza", [
        {"fill": "#C98B4B", "stroke": stroke(3), "circle": [0, 0, 20]},
        {"fill": TOMATO, "circle": [0, 0, 14]},
        {"fill": CHEESE, "circle": [-4, -3, 6]}, {"fill": CHEESE, "circle": [6, 5, 5]},
    ])
    flame = shape("HeatFlameArt", [
        {"fill": OUTLINE, "fillAlpha": 0.2, "ellipse": [3, 40, 20, 6]},
        {"fill": WHITE, "stroke": stroke(), "path": "M -12 -40 L 12 -40 L 0 -22 Z"},
        {"fill": "#FF8A3D", "stroke": stroke(3.5), "path": "M 0 -30 Q 26 -6 22 16 Q 18 34 0 34 Q -18 34 -22 16 Q -26 -6 0 -30 Z"},
        {"fill": CHEESE, "path": "M 0 -6 Q 12 8 10 18 Q 6 28 0 28 Q -6 28 -10 18 Q -12 8 0 -6 Z"},
        {"fill": WHITE, "fillAlpha": 0, "circle": [0, 0, 30]},
    ])
    move = clip("HeatFlame", [layer("flame", [key(1, symbol="HeatFlameArt")])], frames=1)
    target = clip("HeatTarget", [layer("mark", [key(1, symbol="HeatTargetArt")]),
                                 layer("pizza", [key(1, symbol="HeatTargetPizza", x=(t0 + t1) / 2, y=-60)])], frames=1)
    f = 2 * HALF_TRIP
    tap = (int((t0 + t1) / 2), 40)
    gauge_clip = clip("HeatGauge", [
        layer("panel", [key(1, symbol="HeatGaugePanel")]),
        layer("bowl", [key(1, symbol="HeatTarget", name="bowl")]),
        layer("moveMC", [tw(key(1, symbol="HeatFlame", name="moveMC", x=-TRAVEL), None),
                         tw(key(HALF_TRIP + 1, x=TRAVEL), None), key(f, x=-TRAVEL + 2 * TRAVEL / HALF_TRIP)]),
        layer("hint", [key(1, symbol="HintHand", x=tap[0] + 40, y=tap[1], rotation=-24)]),
    ], frames=f)
    return [panel, mark, icon, flame, move, target, gauge_clip]


def main_layers(frames):
    """The main clip's children on frame 19: the pizza, the gauge and the bar."""
    frame = 19
    px, py, ps = PIZZA

    def only(name, symbol, **fields):
        return layer(name, [key(1, empty=True), seg(frame, symbol, name=name, **fields), key(frame + 1, empty=True)])

    return [only("bowl", "PizzaPan", x=px, y=py, scale=ps),
            only("mc", "HeatGauge", x=GAUGE[0], y=GAUGE[1]),
            only("pb2", "FireChildProgressBar", x=BAR[0], y=BAR[1])]


def symbols():
    return [scenery()] + pieces() + fire() + gauge()
