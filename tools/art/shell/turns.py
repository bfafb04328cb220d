"""The six turn scenes: short vignettes between the cooking steps, each pausing once for a tap.

Each scene is a step clip ("stepMC") holding its vignette ("movieMC"). The vignette plays from its first frame,
stops at its frame labelled "step" where the tap spot "s0" waits over the thing to touch (a hint hand points at
it), and after the tap plays on to its last frame. Everything timed lives on the vignette's own timeline, so it
waits with the vignette at the pause; nested clips only loop (blinks, steps, steam, the fire).

Positions of held things are worked out from the cook's rig (cook.prop_at), so the jug on the table is exactly
where the cook's hand will pick it up, and the bowl stands under the jug's spout.
"""

from . import cook
from .common import WHITE, clip, key, layer, n, shape, still
from .scenery import cupboard_layers

S = 0.9            # the cook's scale in the turn scenes
FEET = 640         # the cook's feet when standing on the floor


def cook_world(rig, frame, prop, at, scale=S):
    f = cook.prop_at(rig, frame, prop)
    x, y = cook.to_stage((f["x"], f["y"]), at, scale)
    out = {"x": x, "y": y}
    for k in ("rotation",):
        if k in f:
            out[k] = f[k]
    for k in ("scale", "scaleX", "scaleY"):
        if k in f:
            out[k] = f[k] * scale
    return out


def point_world(rig, frame, prop, local, at, scale=S):
    f = cook.prop_at(rig, frame, prop)
    return cook.to_stage(cook.point_of(f, *local), at, scale)


# The tap spots of the scenes that reach over the whole thing to touch, made by tap_layers.
SPOTS = []


def tap_layers(pause, spot, hand, spot_scale, thing, reach):
    """The tap spot "s0" and the hint hand, shown on the pause frame only. The spot takes taps on the whole thing
    it rings (reach: its stage rectangle x0, y0, x1, y1), not only within the ring: a child taps the door, the
    bowl or the oven, wherever on it."""
    sx, sy = spot
    hx, hy = hand
    x0, y0, x1, y1 = reach
    pad = [(x0 - sx) / spot_scale, (y0 - sy) / spot_scale, (x1 - x0) / spot_scale, (y1 - y0) / spot_scale]
    name = f"TurnTapSpot{thing}"
    SPOTS.append(shape(f"TapPad{thing}", [{"fill": WHITE, "fillAlpha": 0, "rect": [n(v) for v in pad]}]))
    SPOTS.append(clip(name, [layer("reach", [key(1, symbol=f"TapPad{thing}")]),
                             layer("spot", [key(1, symbol="TurnTapSpot")])], frames=1))
    return [
        layer("s0", [key(1, empty=True), key(pause, symbol=name, name="s0", x=sx, y=sy, scale=spot_scale),
                     key(pause + 1, empty=True)]),
        layer("hint", [key(1, empty=True), key(pause, symbol="HintHand", x=hx, y=hy, rotation=-24),
                       key(pause + 1, empty=True)]),
    ]


def movie(name, frames, pause, layers):
    return clip(name, layers, frames=frames, labels={"step": pause})


def room_layers(*decor):
    sym = {"window": "WindowArt", "shelf": "ShelfArt", "clock": "WallClock", "pans": "HangingPans"}
    out = [layer("room", [key(1, symbol="KitchenRoom")])]
    for i, (kind, x, y) in enumerate(decor):
        out.append(layer(f"{kind} {i}", [key(1, symbol=sym[kind], x=x, y=y)]))
    return out


def seg(frame, symbol, **fields):
    """A keyframe that puts a (new) symbol on a layer."""
    return key(frame, symbol=symbol, **fields)


# ------------------------------------------------------------------------------------------- 1: to the cupboard

def turn_cupboard():
    """The cook walks to the pantry cupboard; a tap opens its doors, the goods twinkle, the cook cheers."""
    frames, pause = 96, 48
    cx, cy = 770, 610
    doors = pause + 2
    layers = room_layers(("window", 240, 200), ("clock", 540, 100))
    for nm, keys in cupboard_layers(doors):
        for k in keys:
            k["x"] = n(cx + k.get("x", 0))
            k["y"] = n(cy + k.get("y", 0))
            break
        for k in keys[1:]:
            if "x" in k:
                k["x"] = n(cx + k["x"])
        layers.append(layer(nm, keys))
    walk_end = 38
    layers.append(layer("cook", [
        seg(1, "CookWalk", x=-120, y=FEET, scale=S, tween=True),
        key(walk_end, x=520),
        seg(walk_end + 1, "CookNormal", x=520, y=FEET, scaleX=S * 1.06, scaleY=S * 0.93, tween={"ease": "sineOut"}),
        key(walk_end + 6, scale=S),
        seg(doors + 8, "CookCheer", x=520, y=FEET, scale=S),
    ]))
    layers.append(layer("twinkles", [key(1, empty=True),
                                     seg(doors + 6, "TwinklesSmall", x=cx, y=cy - 230, scale=0.4, alpha=0,
                                         tween={"ease": "backOut"}),
                                     key(doors + 16, scale=1.1, alpha=1)]))
    layers += tap_layers(pause, (cx, cy - 200), (cx + 40, cy - 170), 1.5, "Cupboard", (cx - 150, cy - 395, cx + 150, cy))
    return movie("TurnMovieCupboard", frames, pause, layers)


# ------------------------------------------------------------------------------------------- 2: pouring

def turn_pour():
    """The cook brings a jug of water to the table; a tap on the bowl, and the cook steps up and pours."""
    frames, pause = 120, 34
    at = (300, FEET)
    mid_pour = (cook.POUR_TIP[0] + cook.POUR_TIP[1]) // 2
    spout = point_world("CookPour", mid_pour, "jug", cook.JUG_SPOUT, at)
    top = 552
    bowl_x, bowl_scale = spout[0] + 22, 0.7
    rim = top - 50 * bowl_scale
    table_x = bowl_x + 34
    layers = room_layers(("shelf", 760, 250), ("pans", 250, 150), ("clock", 520, 110))
    layers.append(layer("table", [key(1, symbol="TableArt", x=table_x, y=top, scale=(672 - top) / 208)]))
    layers.append(layer("bowl", [key(1, symbol="MixingBowlArt", x=bowl_x, y=top, scale=bowl_scale)]))
    start = pause + 1
    tip0, tip1 = start + cook.POUR_TIP[0] - 1, start + cook.POUR_TIP[1] - 1
    layers.append(layer("stream", [key(1, empty=True),
                                   seg(tip0, "WaterStream", x=spout[0] + 4, y=spout[1] + 6,
                                       scaleY=(rim - spout[1]) / 90),
                                   key(tip1, empty=True)]))
    layers.append(layer("ripple", [key(1, empty=True),
                                   seg(tip0 + 6, "TwinklesSmall", x=bowl_x, y=rim, scale=0.3, alpha=0,
                                       tween={"ease": "sineOut"}),
                                   key(tip1 + 10, scale=0.55, alpha=1, tween=True),
                                   key(frames, scale=0.6, alpha=0)]))
    layers.append(layer("cook", [
        seg(1, "CookWalkJug", x=-110, y=FEET, scale=S, tween=True),
        key(24, x=at[0]),
        seg(25, "CookHoldJug", x=at[0], y=FEET, scaleX=S * 1.06, scaleY=S * 0.93, tween={"ease": "sineOut"}),
        key(30, scale=S),
        seg(start, "CookPour", x=at[0], y=FEET, scale=S),
        seg(start + 71, "CookCheer", x=at[0], y=FEET, scale=S),
    ]))
    layers += tap_layers(pause, (bowl_x, rim - 6), (bowl_x + 40, rim + 24), 0.9, "Bowl",
                         (bowl_x - 92 * bowl_scale - 10, rim - 70, bowl_x + 92 * bowl_scale + 10, top + 10))
    return movie("TurnMoviePour", frames, pause, layers)


# ------------------------------------------------------------------------------------------- 3: carrying the bowl

def turn_carry():
    """The cook carries the mixing bowl across the kitchen; a tap on the table, and the bowl hops onto it."""
    frames, pause = 100, 44
    at = (380, FEET)
    held = cook_world("CookHoldBowl", 1, "bowl", at)
    table_scale = 0.72
    top = 672 - 208 * table_scale
    table_x = 660
    layers = room_layers(("window", 520, 190), ("shelf", 150, 240))
    layers.append(layer("table", [key(1, symbol="TableArt", x=table_x, y=top, scale=table_scale)]))
    layers.append(layer("steam", [key(1, empty=True), seg(pause + 20, "Steam", x=table_x, y=top - 60, alpha=0, tween=True),
                                  key(pause + 30, alpha=1)]))
    start = pause + 1
    s = held.get("scale", 0.85 * S)
    layers.append(layer("bowl", [
        key(1, empty=True),
        seg(start, "MixingBowlArt", x=held["x"], y=held["y"], scale=s, tween={"ease": "sineOut"}),
        key(start + 10, x=(held["x"] + table_x) / 2 + 20, y=top - 110, scale=0.9, tween={"ease": "quadIn"}),
        key(start + 18, x=table_x, y=top, scaleX=1.05, scaleY=0.72, tween={"ease": "sineOut"}),
        key(start + 22, scaleX=0.86, scaleY=0.98, tween={"ease": "sineInOut"}),
        key(start + 27, scale=0.9),
    ]))
    layers.append(layer("cook", [
        seg(1, "CookCarry", x=-130, y=FEET, scale=S, tween=True),
        key(36, x=at[0]),
        seg(37, "CookHoldBowl", x=at[0], y=FEET, scaleX=S * 1.05, scaleY=S * 0.94, tween={"ease": "sineOut"}),
        key(42, scale=S),
        seg(start, "CookNormal", x=at[0], y=FEET, scale=S),
        seg(start + 18, "CookCheer", x=at[0], y=FEET, scale=S),
    ]))
    layers += tap_layers(pause, (table_x, top - 40), (table_x + 40, top - 10), 1.0, "Table",
                         (table_x - 200 * table_scale, top - 100, table_x + 200 * table_scale, 650))
    return movie("TurnMovieCarry", frames, pause, layers)


# ------------------------------------------------------------------------------------------- behind the counter

COUNTER_X, COUNTER_TOP, COUNTER_SCALE = 512, 476, 1.15


def behind_counter_feet():
    """Where the cook stands behind the counter so that the rolling pin in its hands lies on the top."""
    pin = cook.prop_at("CookRoll", 1, "pin")
    pin_r = 18 * pin["scale"]
    return COUNTER_TOP - (pin["y"] + pin_r) * S


def counter_layers():
    return [layer("counter", [key(1, symbol="TableArt", x=COUNTER_X, y=COUNTER_TOP, scale=COUNTER_SCALE)])]


def turn_roll():
    """Behind the counter: a ball of dough drops onto it with a squash; a tap, and the cook rolls it flat."""
    frames, pause = 112, 30
    feet = behind_counter_feet()
    at = (COUNTER_X, feet)
    pin0 = cook_world("CookRoll", 1, "pin", at)
    layers = room_layers(("window", 200, 200), ("clock", 520, 100), ("shelf", 780, 290))
    start = pause + 1
    layers.append(layer("cook", [
        seg(1, "CookNormal", x=at[0], y=feet, scale=S),
        seg(start, "CookRoll", x=at[0], y=feet, scale=S),
        seg(start + 60, "CookCheer", x=at[0], y=feet, scale=S),
    ]))
    layers += counter_layers()
    top = COUNTER_TOP
    layers.append(layer("dough", [
        seg(1, "DoughBall", x=COUNTER_X, y=-80, scale=0.9, tween={"ease": "quadIn"}),
        key(14, y=top, scaleX=1.15, scaleY=0.7, tween={"ease": "quadOut"}),
        key(18, y=top - 30, scaleX=0.85, scaleY=1.1, tween={"ease": "quadIn"}),
        key(23, y=top, scaleX=1.05, scaleY=0.85, tween={"ease": "sineOut"}),
        key(27, scale=0.9),
        key(start + 6, scale=0.9, tween={"ease": "sineInOut"}),
        key(start + 30, scaleX=1.3, scaleY=0.55, tween={"ease": "sineInOut"}),
        seg(start + 50, "DoughDisc", x=COUNTER_X, y=top - 8, scaleX=0.9, scaleY=1.2, tween={"ease": "backOut"}),
        key(start + 58, scale=1),
    ]))
    pin_keys = [seg(1, "RollingPinArt", **pin0)]
    for f in range(start, start + 60, 2):
        k = key(f, **cook_world("CookRoll", (f - start) % 24 + 1, "pin", at))
        k["tween"] = True
        pin_keys.append(k)
    pin_keys.append(seg(start + 60, "RollingPinArt", **dict(pin0, x=pin0["x"] + 150, rotation=-8)))
    layers.append(layer("pin", pin_keys))
    layers.append(layer("flour", [key(1, empty=True), seg(14, "FlourCloud", x=COUNTER_X, y=top - 20, scale=0.5, alpha=0.9,
                                                           tween={"ease": "sineOut"}),
                                  key(30, scale=1.4, alpha=0, y=top - 50), key(31, empty=True)]))
    layers.append(layer("twinkles", [key(1, empty=True), seg(start + 52, "TwinklesSmall", x=COUNTER_X, y=top - 30, scale=0.3,
                                                              alpha=0, tween={"ease": "backOut"}),
                                     key(start + 62, scale=0.8, alpha=1)]))
    layers += tap_layers(pause, (pin0["x"], pin0["y"]), (pin0["x"] + 50, pin0["y"] + 30), 1.0, "Roll",
                         (COUNTER_X - 200 * COUNTER_SCALE, pin0["y"] - 70, COUNTER_X + 200 * COUNTER_SCALE, COUNTER_TOP + 40))
    return movie("TurnMovieRoll", frames, pause, layers)


def turn_toss():
    """Behind the counter: a poof of flour shows the flat dough; a tap, and the cook tosses it high, spinning."""
    frames, pause = 112, 30
    feet = behind_counter_feet()
    at = (COUNTER_X, feet)
    top = COUNTER_TOP
    layers = room_layers(("pans", 190, 150), ("window", 740, 236))
    start = pause + 1
    fly, peak, land = start + 6, start + 26, start + 44
    layers.append(layer("cook", [
        seg(1, "CookNormal", x=at[0], y=feet, scale=S),
        seg(start, "CookToss", x=at[0], y=feet, scale=S),
        seg(land + 2, "CookCheer", x=at[0], y=feet, scale=S),
    ]))
    layers += counter_layers()
    spin = []
    # The disc spins about its upright axis while it flies: its width swings between full and edge-on.
    for i, f in enumerate(range(fly, land, 4)):
        t = (f - fly) / (land - fly)
        y = top - 20 - (top - 130) * (1 - (2 * t - 1) ** 2)
        k = key(f, x=COUNTER_X + 30 * (1 - abs(2 * t - 1)), y=y, scaleX=0.9 if i % 2 == 0 else 0.2, scaleY=0.3 + 0.6 * (1 - abs(2 * t - 1)),
                rotation=i * 24, tween=True)
        if i == 0:
            k["symbol"] = "DoughSpin"
        spin.append(k)
    layers.append(layer("dough", [
        seg(1, "DoughDisc", x=COUNTER_X, y=top - 8, scale=1),
        key(fly, empty=True),
        seg(land, "DoughDisc", x=COUNTER_X, y=top - 8, scaleX=1.25, scaleY=0.6, tween={"ease": "sineOut"}),
        key(land + 4, scaleX=0.9, scaleY=1.25, tween={"ease": "sineInOut"}),
        key(land + 9, scale=1),
    ]))
    layers.append(layer("flying dough", [key(1, empty=True)] + spin + [key(land, empty=True)]))
    layers.append(layer("flour", [
        seg(1, "FlourCloud", x=COUNTER_X, y=top - 20, scale=1.6, alpha=1, tween={"ease": "sineOut"}),
        key(24, scale=2.4, y=top - 70, alpha=0), key(25, empty=True)]))
    layers.append(layer("twinkles", [key(1, empty=True), seg(land + 2, "TwinklesSmall", x=COUNTER_X, y=top - 30, scale=0.3,
                                                              alpha=0, tween={"ease": "backOut"}),
                                     key(land + 12, scale=0.8, alpha=1)]))
    layers += tap_layers(pause, (COUNTER_X, top - 12), (COUNTER_X + 50, top + 20), 1.0, "Toss",
                         (COUNTER_X - 200 * COUNTER_SCALE, top - 90, COUNTER_X + 200 * COUNTER_SCALE, top + 40))
    return movie("TurnMovieToss", frames, pause, layers)


# ------------------------------------------------------------------------------------------- 6: into the oven

def turn_oven():
    """The cook brings the pizza on the peel; a tap on the oven, and the pizza slides in and the fire flares."""
    frames, pause = 124, 40
    ox, oy, osc = 790, 648, 0.95
    mouth = (ox, oy - 160 * osc)
    pizza_local = cook.prop_at("CookPeelPizza", 1, "pizza")
    # Where the cook stands: first with the pizza a little way off, then near enough to slide it in.
    stand = mouth[0] - 270 - pizza_local["x"] * S
    reach = mouth[0] - 110 - pizza_local["x"] * S
    layers = room_layers(("shelf", 200, 230), ("clock", 480, 110))
    layers.append(layer("oven", [key(1, symbol="OvenArt", x=ox, y=oy, scale=osc)]))
    start = pause + 1
    push_end, slid = start + 18, start + 30
    layers.append(layer("fire", [
        seg(1, "OvenFire", x=mouth[0], y=mouth[1] + 6, scale=0.9, tween={"ease": "sineInOut"}),
        key(slid - 4, scale=0.9, tween={"ease": "backOut"}),
        key(slid + 6, scale=1.35, tween={"ease": "sineInOut"}),
        key(slid + 26, scale=1.05),
    ]))
    pz = cook_world("CookPeelPush", 1, "pizza", (reach, FEET))
    layers.append(layer("pizza", [
        key(1, empty=True),
        seg(push_end, "PizzaOnPeel", x=pz["x"], y=pz["y"], scale=pz.get("scale", 0.56), tween={"ease": "sineOut"}),
        key(slid, x=mouth[0], y=mouth[1] + 8, scale=0.62),
    ]))
    layers.append(layer("cook", [
        seg(1, "CookPeelPush", x=-160, y=FEET, scale=S, tween=True),
        key(32, x=stand),
        seg(33, "CookPeelPizza", x=stand, y=FEET, scaleX=S * 1.05, scaleY=S * 0.94, tween={"ease": "sineOut"}),
        key(38, scale=S),
        seg(start, "CookPeelPush", x=stand, y=FEET, scale=S, tween={"ease": "sineInOut"}),
        key(push_end - 1, x=reach),
        seg(push_end, "CookPeelEmpty", x=reach, y=FEET, scale=S),
        seg(slid + 2, "CookPeelBack", x=reach, y=FEET, scale=S, tween={"ease": "sineInOut"}),
        key(slid + 22, x=stand - 40),
        seg(slid + 23, "CookCheer", x=stand - 40, y=FEET, scale=S),
    ]))
    layers.append(layer("twinkles", [key(1, empty=True), seg(slid + 4, "TwinklesSmall", x=mouth[0], y=mouth[1] - 40,
                                                              scale=0.3, alpha=0, tween={"ease": "backOut"}),
                                     key(slid + 14, scale=1, alpha=1)]))
    layers.append(layer("steam", [key(1, empty=True), seg(slid + 10, "Steam", x=ox - 10, y=oy - 380 * osc, scale=1.4)]))
    layers += tap_layers(pause, (mouth[0], mouth[1] - 40), (mouth[0] + 40, mouth[1] - 10), 1.2, "Oven",
                         (ox - 175, oy - 380 * osc, min(ox + 175, 920), oy))
    return movie("TurnMovieOven", frames, pause, layers)


TURNS = [("TurnStepCupboard", turn_cupboard), ("TurnStepPour", turn_pour), ("TurnStepCarry", turn_carry),
         ("TurnStepRoll", turn_roll), ("TurnStepToss", turn_toss), ("TurnStepOven", turn_oven)]


def symbols():
    out = []
    SPOTS.clear()
    for step, make in TURNS:
        m = make()
        out.append(m)
        out.append(still(step, [{"symbol": m["name"], "name": "movieMC"}]))
    return SPOTS + out


def step_names():
    """The step clips of the six turn frames of the main clip, in order."""
    return [step for step, _ in TURNS]
