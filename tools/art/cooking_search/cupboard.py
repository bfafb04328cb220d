"""The wall cabinet of the search scenes: three compartments with shelves, each shut by a pair of doors.

Stage layout (the search scenes use stage units throughout): the cabinet hangs on the wall above the counter,
the doors are the clips "door_1" to "door_3" of the main clip, and the goods stand on the shelves behind them.
A door clip opens over its first half and shuts over its second half; the code stops it on its middle frame
(zero-based index frames // 2), so that frame and the frames around it show the doors wide open.
"""

from shell.common import CHEESE, OUTLINE, WHITE, WOOD, WOOD_DARK, clip, key, layer, shape, stroke

CAB_X = 514            # the cabinet's middle
CAB_TOP = 40
CAB_W = 612
CAB_H = 330
BAY_W = CAB_W / 3      # one compartment
INNER_PAD = 12
SHELF_Y = CAB_TOP + 168       # the middle shelf's top: the upper goods stand on it
FLOOR_Y = CAB_TOP + CAB_H - 18  # the bottom of a compartment: the lower goods stand on it
LEAF_W = BAY_W / 2 - 6
LEAF_TOP, LEAF_H = 8, CAB_H - 16
DOOR_FRAMES = 21       # opening 1..11 (held open on 11), shutting 12..21
INTERIOR = "#7A4A22"
SHELF = "#C98B4B"


def bay_x(bay):
    """The middle of compartment 0, 1 or 2."""
    return CAB_X - BAY_W + bay * BAY_W


def slot(bay, row, pos):
    """Where a good stands: compartment, row 0 (upper shelf) or 1 (bottom), pos -1 / 0 / 1 across the shelf."""
    return bay_x(bay) + pos * 46, SHELF_Y if row == 0 else FLOOR_Y


def cabinet_body():
    """The cabinet without its doors: the wooden case, dark insides, shelves, a cornice and a soft wall shadow."""
    left, top = CAB_X - CAB_W / 2, CAB_TOP
    d = [{"fill": OUTLINE, "fillAlpha": 0.12, "roundRect": [left + 8, top + 12, CAB_W, CAB_H, 18]},
         {"fill": WOOD, "stroke": stroke(), "roundRect": [left, top, CAB_W, CAB_H, 16]}]
    for bay in range(3):
        x0 = bay_x(bay) - BAY_W / 2 + INNER_PAD
        w = BAY_W - 2 * INNER_PAD
        d.append({"fill": INTERIOR, "stroke": stroke(3), "roundRect": [x0, top + INNER_PAD, w, CAB_H - 2 * INNER_PAD, 8]})
        # The back wall's soft light, and the two shelves (the middle one and the bottom board).
        d.append({"fill": "#8C5A2E", "roundRect": [x0 + 10, top + INNER_PAD + 10, w - 20, 60, 6]})
        d.append({"fill": SHELF, "stroke": stroke(3), "rect": [x0, SHELF_Y, w, 12]})
        d.append({"fill": OUTLINE, "fillAlpha": 0.25, "rect": [x0 + 2, SHELF_Y + 12, w - 4, 8]})
        d.append({"fill": SHELF, "stroke": stroke(3), "rect": [x0, FLOOR_Y, w, 8]})
    d += [{"fill": WOOD_DARK, "stroke": stroke(), "roundRect": [left - 14, top - 16, CAB_W + 28, 24, 10]},
          {"fill": WHITE, "fillAlpha": 0.3, "roundRect": [left - 4, top - 11, CAB_W * 0.6, 6, 3]}]
    return shape("CabinetBody", d)


def leaf(name, sign):
    """One door leaf drawn from its hinge (x = 0) towards the middle of the compartment, so that scaling it in x
    swings it open about the hinge."""
    x0 = 0 if sign > 0 else -LEAF_W
    inner = x0 + 12
    knob = x0 + (LEAF_W - 16 if sign > 0 else 16)
    ph = (LEAF_H - 52) / 2
    return shape(name, [
        {"fill": "#5FB4E6", "stroke": stroke(), "roundRect": [x0, LEAF_TOP, LEAF_W, LEAF_H, 10]},
        {"fill": "#3E8CC2", "stroke": stroke(3), "roundRect": [inner, LEAF_TOP + 18, LEAF_W - 24, ph, 8]},
        {"fill": "#3E8CC2", "stroke": stroke(3), "roundRect": [inner, LEAF_TOP + 34 + ph, LEAF_W - 24, ph, 8]},
        {"fill": WHITE, "fillAlpha": 0.35, "roundRect": [inner + 7, LEAF_TOP + 26, 10, 56, 5]},
        {"fill": CHEESE, "stroke": stroke(3), "circle": [knob, LEAF_TOP + LEAF_H / 2, 10]},
        {"fill": WHITE, "fillAlpha": 0.5, "circle": [knob - 3, LEAF_TOP + LEAF_H / 2 - 3, 3]},
    ])


def door_clip():
    """"door_n": both leaves of a compartment, placed at the compartment's middle, top. Frames 1-11 swing them
    open with a little overshoot, 11 holds them open, 12-21 swing them shut with a bump."""
    half = BAY_W / 2 - 6
    open_look = {"scaleX": -0.22, "color": {"brightness": -0.18}}
    shut_look = {"scaleX": 1, "color": {"brightness": 0}}

    def leaf_keys(symbol, x, lag):
        return [
            key(1, symbol=symbol, x=x, **shut_look),
            key(1 + lag, **shut_look, tween={"ease": "backOut"}),
            key(9 + lag, **open_look),
            key(12, **open_look, tween={"ease": "quadIn"}),
            key(19, scaleX=1.04, color={"brightness": 0}, tween={"ease": "sineOut"}),
            key(DOOR_FRAMES, **shut_look),
        ] if lag else [
            key(1, symbol=symbol, x=x, **shut_look, tween={"ease": "backOut"}),
            key(9, **open_look),
            key(12, **open_look, tween={"ease": "quadIn"}),
            key(19, scaleX=1.04, color={"brightness": 0}, tween={"ease": "sineOut"}),
            key(DOOR_FRAMES, **shut_look),
        ]
    return clip("CabinetDoor", [
        layer("left", leaf_keys("CabinetLeafLeft", -half, 0)),
        layer("right", leaf_keys("CabinetLeafRight", half, 1)),
    ], frames=DOOR_FRAMES)


def symbols():
    return [cabinet_body(), leaf("CabinetLeafLeft", 1), leaf("CabinetLeafRight", -1), door_clip()]
