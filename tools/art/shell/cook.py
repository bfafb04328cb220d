"""The cook: a rig of drawn parts (legs, body, head, arms) posed by keyframes.

A pose names the rotation of each joint and a few offsets; a cook clip is a list of poses at frames, tweened with
sineInOut. Props held in a hand (a jug, a rolling pin, the peel) are placed by forward kinematics from the same
interpolated pose, sampled every other frame, so they stay in the hand while the arm swings.

Cook-local units: the origin is the floor between the feet; the cook stands about 400 units tall with the hat.
"""

import math

from .common import (BLUSH, OUTLINE, TOMATO, clip, ease_sine, key, layer, shape, still, stroke)

HIP_Y = -85            # hip joints above the floor
HIP_X = 19             # hip joints either side of the middle
SHOULDER = (42, -80)   # shoulder joints in the body's frame (the body's origin is between the hips)
NECK = (0, -92)        # the neck in the body's frame
HAND = 60              # shoulder to the middle of the hand
PROP_STEP = 2          # frames between sampled keys of a held prop

# The neutral pose; a pose lists only what differs.
REST = {
    "x": 0, "y": 0,          # the whole cook (a hop moves everything)
    "bob": 0,                # the upper body only (breathing, steps)
    "lean": 0,               # the body's tilt about the hips
    "squash": 1,             # the body's vertical scale (landing squash, stretch)
    "headRot": 0, "headY": 0,
    "armL": 10, "armR": -10,  # 0 hangs straight down; positive turns towards the cook's right-hand side of the page
    "armLs": 1, "armRs": 1,
    "legL": 0, "legR": 0, "legLy": 0, "legRy": 0, "legs": 1,
    "head": "CookHeadSmile",
}

LAYERS = ["shadow", "legL", "legR", "back", "torso", "head", "mid", "armL", "armR", "front"]


def rot(px, py, deg):
    a = math.radians(deg)
    return px * math.cos(a) - py * math.sin(a), px * math.sin(a) + py * math.cos(a)


def full(pose):
    p = dict(REST)
    p.update(pose)
    return p


def joints(p):
    """Where each part goes for a pose: placement fields per part, and the two hand positions."""
    hip = (p["x"], p["y"] + HIP_Y)
    body = (hip[0], hip[1] + p["bob"])

    def on_body(lx, ly):
        dx, dy = rot(lx, ly * p["squash"], p["lean"])
        return body[0] + dx, body[1] + dy

    parts = {
        "legL": {"x": hip[0] - HIP_X, "y": hip[1] + p["legLy"], "rotation": p["legL"], "scaleX": -1,
                 "scaleY": p["legs"]},
        "legR": {"x": hip[0] + HIP_X, "y": hip[1] + p["legRy"], "rotation": p["legR"], "scaleY": p["legs"]},
        "torso": {"x": body[0], "y": body[1], "rotation": p["lean"], "scaleY": p["squash"]},
    }
    nx, ny = on_body(*NECK)
    parts["head"] = {"x": nx, "y": ny + p["headY"], "rotation": p["lean"] + p["headRot"]}
    hands = {}
    for side, sign in (("L", -1), ("R", 1)):
        sx, sy = on_body(sign * SHOULDER[0], SHOULDER[1])
        angle = p["lean"] + p["arm" + side]
        scale = p["arm" + side + "s"]
        parts["arm" + side] = {"x": sx, "y": sy, "rotation": angle, "scaleY": scale}
        hx, hy = rot(0, HAND * scale, angle)
        hands[side] = (sx + hx, sy + hy)
    hands["both"] = ((hands["L"][0] + hands["R"][0]) / 2, (hands["L"][1] + hands["R"][1]) / 2)
    return parts, hands


def sample(poses, frame):
    """The pose at a frame: numbers eased between the surrounding keys, other fields held from the earlier key."""
    before = poses[0]
    after = None
    for f, pose in poses:
        if f <= frame:
            before = (f, pose)
        elif after is None:
            after = (f, pose)
    f0, p0 = before
    if after is None or frame == f0:
        return dict(p0)
    f1, p1 = after
    t = ease_sine((frame - f0) / (f1 - f0))
    out = dict(p0)
    for k, v in p0.items():
        if isinstance(v, (int, float)) and isinstance(p1.get(k), (int, float)):
            out[k] = v + (p1[k] - v) * t
    for k, v in p0.items():
        if isinstance(v, dict) and isinstance(p1.get(k), dict) and v.get("symbol") == p1[k].get("symbol"):
            blended = dict(v)
            for f, a in v.items():
                b = p1[k].get(f)
                if isinstance(a, (int, float)) and isinstance(b, (int, float)):
                    blended[f] = a + (b - a) * t
            out[k] = blended
    return out


def prop_place(prop, hands):
    """Placement fields of a held prop: its grip point (in its own units) sits in the hand, plus an offset."""
    at = prop.get("at", "R")
    base = hands[at] if isinstance(at, str) else at
    sx = prop.get("scaleX", prop.get("scale", 1))
    sy = prop.get("scaleY", prop.get("scale", 1))
    r = prop.get("rotation", 0)
    gx, gy = prop.get("grip", (0, 0))
    ox, oy = rot(gx * sx, gy * sy, r)
    fields = {"x": base[0] - ox + prop.get("dx", 0), "y": base[1] - oy + prop.get("dy", 0)}
    for f in ("rotation", "scale", "scaleX", "scaleY", "alpha"):
        if f in prop:
            fields[f] = prop[f]
    return fields


def point_of(fields, lx, ly):
    """Where a point of a held prop (in its own units) is, in cook units."""
    sx = fields.get("scaleX", fields.get("scale", 1))
    sy = fields.get("scaleY", fields.get("scale", 1))
    ox, oy = rot(lx * sx, ly * sy, fields.get("rotation", 0))
    return fields["x"] + ox, fields["y"] + oy


# Every rig made, by name: (frames, poses), so that scenes can ask where a hand or a prop is at a frame.
RIGS = {}


def rig_poses(rig_name):
    if not RIGS:
        symbols()
    return RIGS[rig_name]


def prop_at(rig_name, frame, prop):
    """The placement fields of a prop of a rig at a frame, in cook units."""
    _, poses = rig_poses(rig_name)
    p = sample(poses, frame)
    _, hands = joints(p)
    return prop_place(p[prop], hands)


def to_stage(point, at, scale):
    """A point in cook units to the scene's units, for a cook placed at `at` with a scale."""
    return at[0] + point[0] * scale, at[1] + point[1] * scale


def rig(name, frames, poses, props=(), loop=True):
    """A cook clip from poses [(frame, pose)], with props: names of pose fields that hold a prop
    ({"symbol", "at": "L" | "R" | "both", "dx", "dy", "rotation", "scale", "layer"}) or None."""
    poses = [(f, full(p)) for f, p in poses]
    if loop and poses[-1][0] < frames:
        poses.append((frames, poses[0][1]))
    RIGS[name] = (frames, poses)
    layers = {name_: [] for name_ in LAYERS}
    for i, (f, p) in enumerate(poses):
        parts, _ = joints(p)
        last = i == len(poses) - 1
        lift = 1 + p["y"] / 200
        shadow = key(f, x=p["x"], scaleX=0.8 * lift, scaleY=0.8 * lift)
        if i == 0:
            shadow["symbol"] = "FloorShadow"
        if not last:
            shadow["tween"] = {"ease": "sineInOut"}
        layers["shadow"].append(shadow)
        for part, fields in parts.items():
            k = key(f, **{fk: fv for fk, fv in fields.items()})
            if part == "head":
                k["symbol"] = p["head"]
            elif i == 0:
                k["symbol"] = {"legL": "CookLegArt", "legR": "CookLegArt", "torso": "CookTorsoArt",
                               "armL": "CookArmArt", "armR": "CookArmArt"}[part]
            if not last:
                k["tween"] = {"ease": "sineInOut"}
            layers[part].append(k)
    for prop in props:
        layer_name = next((p[prop].get("layer", "front") for _, p in poses if isinstance(p.get(prop), dict)), "front")
        layers[layer_name] += rig_prop(poses, prop, frames)
    out = [layer(nm, ks) for nm, ks in layers.items() if ks]
    return clip(name, out, frames=frames)


def rig_prop(poses, prop, frames):
    keys = []
    shown = None
    for f in range(1, frames + 1):
        p = sample(poses, f)
        held = p.get(prop)
        on_key = any(pf == f for pf, _ in poses)
        if not held:
            if shown is not None:
                keys.append(key(f, empty=True))
                shown = None
            continue
        if shown is not None and not on_key and (f - 1) % PROP_STEP and f != frames:
            continue
        _, hands = joints(p)
        k = key(f, **prop_place(held, hands))
        if shown != held["symbol"]:
            k["symbol"] = held["symbol"]
            shown = held["symbol"]
        k["tween"] = True
        keys.append(k)
    if keys and "tween" in keys[-1]:
        del keys[-1]["tween"]
    return keys


# ---------------------------------------------------------------------------------------------- face and head

def face_symbols():
    eye_x, eye_y = 24, -64
    eyes_open = []
    for s in (-1, 1):
        eyes_open += [
            {"fill": OUTLINE, "ellipse": [s * eye_x, eye_y, 8.5, 11.5]},
            {"fill": "#FFFFFF", "circle": [s * eye_x - 2.5, eye_y - 4.5, 3.2]},
        ]
    closed = [{"stroke": stroke(4.5), "path": f"M {s * eye_x - 10} {eye_y} Q {s * eye_x} {eye_y + 7} {s * eye_x + 10} {eye_y}"}
              for s in (-1, 1)]
    happy = [{"stroke": stroke(5), "path": f"M {s * eye_x - 10} {eye_y + 3} Q {s * eye_x} {eye_y - 12} {s * eye_x + 10} {eye_y + 3}"}
             for s in (-1, 1)]
    worried = []
    for s in (-1, 1):
        worried += [
            {"fill": "#FFFFFF", "stroke": stroke(3.5), "ellipse": [s * eye_x, eye_y, 11, 13]},
            {"fill": OUTLINE, "circle": [s * eye_x + s * 1.5, eye_y + 2, 5.5]},
            {"stroke": stroke(4.5), "path": f"M {s * (eye_x + 13)} {eye_y - 18} L {s * (eye_x - 9)} {eye_y - 26}"},
        ]
    up = []
    for s in (-1, 1):
        up += [
            {"fill": OUTLINE, "ellipse": [s * eye_x, eye_y - 3, 8.5, 11.5]},
            {"fill": "#FFFFFF", "circle": [s * eye_x - 2, eye_y - 9, 3.2]},
        ]
    cheeks = [{"fill": BLUSH, "fillAlpha": 0.7, "ellipse": [s * 42, -38, 11, 7]} for s in (-1, 1)]
    return [
        shape("CookEyesOpen", eyes_open),
        shape("CookEyesClosed", closed),
        shape("CookEyesHappy", happy),
        shape("CookEyesWorried", worried),
        shape("CookEyesUp", up),
        shape("CookCheeks", cheeks),
        shape("CookMouthSmile", [
            {"fill": OUTLINE, "stroke": stroke(3.5), "path": "M -17 -34 Q 0 -30 17 -34 Q 12 -16 0 -16 Q -12 -16 -17 -34 Z"},
            {"fill": TOMATO, "path": "M -8 -21 Q 0 -27 8 -21 Q 4 -17 0 -17 Q -4 -17 -8 -21 Z"},
        ]),
        shape("CookMouthCheer", [
            {"fill": OUTLINE, "stroke": stroke(3.5), "path": "M -25 -38 Q 0 -33 25 -38 Q 22 -6 0 -5 Q -22 -6 -25 -38 Z"},
            {"fill": TOMATO, "path": "M -13 -13 Q 0 -24 13 -13 Q 7 -6 0 -6 Q -7 -6 -13 -13 Z"},
            {"fill": "#FFFFFF", "path": "M -19 -36 L 19 -36 L 17 -30 L -17 -30 Z"},
        ]),
        shape("CookMouthOops", [
            {"fill": OUTLINE, "stroke": stroke(3.5), "ellipse": [4, -26, 8, 10]},
        ]),
        shape("CookMouthFocus", [
            {"stroke": stroke(4.5), "path": "M -14 -30 Q 0 -22 14 -30"},
            {"fill": TOMATO, "stroke": stroke(3), "path": "M 6 -27 Q 14 -14 20 -24 Q 16 -30 10 -28 Z"},
        ]),
        shape("CookSweatDrop", [
            {"fill": "#8FD3F5", "stroke": stroke(3), "path": "M 0 -12 Q 9 2 6 6 Q 0 12 -6 6 Q -9 2 0 -12 Z"},
        ]),
    ]


def blink_clip(name, open_eyes, period, closed_at):
    """Eyes that stay open and blink once per period (a double blink now and then keeps it lively)."""
    keys = [key(1, symbol=open_eyes), key(closed_at, symbol="CookEyesClosed"), key(closed_at + 3, symbol=open_eyes)]
    return clip(name, [layer("eyes", keys)], frames=period)


def sweat_clip():
    keys = [key(1, symbol="CookSweatDrop", x=60, y=-112, alpha=0, scale=0.6, tween={"ease": "sineOut"}),
            key(8, y=-104, alpha=1, scale=1, tween={"ease": "quadIn"}),
            key(26, y=-82, alpha=0, scale=0.9)]
    return clip("CookSweat", [layer("drop", keys)], frames=30)


def head_symbols():
    base = {"symbol": "CookHeadArt"}
    return [
        blink_clip("CookBlink", "CookEyesOpen", 75, 68),
        blink_clip("CookBlinkUp", "CookEyesUp", 60, 40),
        blink_clip("CookBlinkWorried", "CookEyesWorried", 45, 30),
        sweat_clip(),
        still("CookHeadSmile", [dict(base, name="art"), {"symbol": "CookCheeks"}, {"symbol": "CookBlink", "name": "eyes"},
                                {"symbol": "CookMouthSmile", "name": "mouth"}]),
        still("CookHeadCheer", [dict(base, name="art"), {"symbol": "CookCheeks"}, {"symbol": "CookEyesHappy", "name": "eyes"},
                                {"symbol": "CookMouthCheer", "name": "mouth"}]),
        still("CookHeadOops", [dict(base, name="art"), {"symbol": "CookCheeks"},
                               {"symbol": "CookBlinkWorried", "name": "eyes"},
                               {"symbol": "CookMouthOops", "name": "mouth"}, {"symbol": "CookSweat", "name": "sweat"}]),
        still("CookHeadFocus", [dict(base, name="art"), {"symbol": "CookCheeks"}, {"symbol": "CookBlink", "name": "eyes"},
                                {"symbol": "CookMouthFocus", "name": "mouth"}]),
        still("CookHeadLookUp", [dict(base, name="art"), {"symbol": "CookCheeks"}, {"symbol": "CookBlinkUp", "name": "eyes"},
                                 {"symbol": "CookMouthCheer", "name": "mouth"}]),
    ]


# ---------------------------------------------------------------------------------------------- poses

def normal():
    """Standing, smiling, breathing: a slow two-second loop."""
    return rig("CookNormal", 60, [
        (1, {}),
        (30, {"bob": -3, "squash": 1.02, "armL": 13, "armR": -13, "headRot": 2}),
    ])


def wave():
    """The title's greeting: the right arm up, waving."""
    return rig("CookWave", 40, [
        (1, {"armR": -150, "headRot": -3}),
        (10, {"armR": -120, "bob": -3, "squash": 1.02, "headRot": 2}),
        (20, {"armR": -150, "headRot": -3}),
        (30, {"armR": -120, "bob": -3, "squash": 1.02, "headRot": 2}),
    ])


def cheer():
    """Both arms up and a happy hop, landing with a squash: one hop a second."""
    up = {"armL": 140, "armR": -140, "armLs": 1.2, "armRs": 1.2, "head": "CookHeadCheer"}
    return rig("CookCheer", 30, [
        (1, dict(up, squash=0.9, headY=6, legs=0.94, armL=128, armR=-128)),
        (6, dict(up, y=-4, squash=1.06, headY=-4)),
        (13, dict(up, y=-46, squash=1.03, armL=152, armR=-152, legL=8, legR=-8, legLy=-4, legRy=-4)),
        (20, dict(up, y=-4, squash=1.04)),
        (24, dict(up, squash=0.88, headY=8, legs=0.92, armL=126, armR=-126)),
    ])


def oops():
    """A hand on the cheek, the head tilting from side to side, a drop of sweat."""
    base = {"armL": 166, "armLs": 0.86, "armR": -14, "head": "CookHeadOops"}
    return rig("CookOops", 30, [
        (1, dict(base, headRot=-6, lean=-2)),
        (15, dict(base, headRot=4, lean=1, bob=2)),
    ])


def walk(name="CookWalk", extra=None, props=()):
    """A step cycle of 16 frames; the scene moves the cook along. Extra pose fields hold props or arm poses."""
    extra = extra or {}
    swing = "armR" not in extra

    def step(s):
        p = {"legL": 22 * s, "legR": -22 * s, "armL": 10 - 18 * s, "armR": -10 - 18 * s, "headRot": 3 * s}
        if not swing:
            p.pop("armR")
        return dict(p, **extra)

    def mid(s):
        p = {"legLy": -8 if s > 0 else 0, "legRy": -8 if s < 0 else 0, "armL": 10, "armR": -10, "bob": -6,
             "squash": 1.02}
        if not swing:
            p.pop("armR")
        return dict(p, **extra)

    return rig(name, 16, [(1, step(1)), (5, mid(1)), (9, step(-1)), (13, mid(-1))], props=props)


# Props and where the hand holds them (grip points are in the prop's own drawing units).
BOWL = {"symbol": "MixingBowlArt", "at": "both", "grip": (0, -22), "scale": 0.85, "layer": "mid"}
PIN = {"symbol": "RollingPinArt", "at": "both", "grip": (0, 0), "scale": 0.75, "layer": "front"}
PEEL = {"symbol": "PeelArt", "at": "R", "grip": (250, 0), "scaleX": -0.62, "scaleY": 0.62, "layer": "mid"}
PEEL_PIZZA = {"symbol": "PizzaOnPeel", "at": "R", "grip": (-250, 16), "scale": 0.62, "layer": "front"}
JUG_SPOUT = (-50, -121)


def jug(rotation):
    """The jug in the right hand by its handle, spout to the right (the drawing mirrored)."""
    return {"symbol": "JugArt", "at": "R", "grip": (50, -62), "scaleX": -0.7, "scaleY": 0.7, "rotation": rotation,
            "layer": "front"}


def carry():
    """Walking with the mixing bowl held in front with both hands."""
    hands = {"armL": 22, "armR": -22, "head": "CookHeadFocus", "bowl": BOWL}
    return rig("CookCarry", 16, [
        (1, dict(hands, legL=20, legR=-20, headRot=2)),
        (5, dict(hands, legLy=-8, bob=-5, squash=1.02)),
        (9, dict(hands, legL=-20, legR=20, headRot=-2)),
        (13, dict(hands, legRy=-8, bob=-5, squash=1.02)),
    ], props=["bowl"])


def hold_bowl():
    """Standing still with the bowl held in front, as the carrying walk ends."""
    return rig("CookHoldBowl", 40, [
        (1, {"armL": 22, "armR": -22, "bowl": BOWL}),
        (20, {"armL": 22, "armR": -22, "bob": -3, "squash": 1.02, "bowl": BOWL, "headRot": 2}),
    ], props=["bowl"])


POUR_REST = -25       # the right arm holding the jug down by the side
POUR_STEP = 36        # how far the cook steps towards the table to pour
POUR_TIP = (24, 48)   # the frames of CookPour between which the water runs


def pour():
    """Stepping up to the table, lifting the jug and tipping it over the bowl, then stepping back (72 frames)."""
    focus = {"head": "CookHeadFocus"}
    return rig("CookPour", 72, [
        (1, {"armR": POUR_REST, "jug": jug(0)}),
        (10, dict(focus, armR=-110, x=POUR_STEP * 0.7, legL=10, legR=-14, jug=jug(6))),
        (POUR_TIP[0] - 2, dict(focus, armR=-140, x=POUR_STEP, lean=6, jug=jug(75))),
        (POUR_TIP[1], dict(focus, armR=-142, x=POUR_STEP, lean=6, bob=-2, jug=jug(80))),
        (60, {"armR": -110, "x": POUR_STEP * 0.6, "legL": -10, "legR": 12, "jug": jug(6)}),
        (72, {"armR": POUR_REST, "jug": jug(0)}),
    ], props=["jug"], loop=False)


def roll():
    """Behind the table, rolling the pin back and forth (a 24-frame stroke). The pin itself is drawn by the scene
    over the dough, placed from this rig's hands (prop_at)."""
    return rig("CookRoll", 24, [
        (1, {"armL": 24, "armR": -4, "x": -26, "lean": -3, "head": "CookHeadFocus", "pin": PIN}),
        (12, {"armL": 4, "armR": -24, "x": 26, "lean": 3, "bob": 3, "head": "CookHeadFocus", "pin": PIN}),
    ])


def toss():
    """Behind the table: the right arm flings up as the dough flies (the scene flies the dough), then waits."""
    return rig("CookToss", 40, [
        (1, {"armR": -20, "armL": 20}),
        (6, {"armR": -60, "armL": 40, "squash": 0.94, "headY": 4}),
        (12, {"armR": -165, "armL": 150, "squash": 1.05, "head": "CookHeadLookUp", "headRot": -4}),
        (30, {"armR": -160, "armL": 145, "head": "CookHeadLookUp", "bob": -2}),
        (40, {"armR": -160, "armL": 145, "head": "CookHeadLookUp"}),
    ], loop=False)


PEEL_ARMS = {"armL": -62, "armR": -84}


def peel_hold(name, with_pizza, walking=False):
    """Holding the long peel out to the right, the pizza on its blade or not; standing or stepping."""
    arms = dict(PEEL_ARMS, peel=PEEL)
    if with_pizza:
        arms["pizza"] = PEEL_PIZZA
    props = ["peel", "pizza"] if with_pizza else ["peel"]
    if not walking:
        return rig(name, 40, [(1, dict(arms)), (20, dict(arms, bob=-3, squash=1.02, headRot=2))], props=props)
    return rig(name, 16, [
        (1, dict(arms, legL=18, legR=-18)),
        (5, dict(arms, legLy=-8, bob=-5)),
        (9, dict(arms, legL=-18, legR=18)),
        (13, dict(arms, legRy=-8, bob=-5)),
    ], props=props)


def parts():
    return [
        {"name": "CookHeadArt", "kind": "svg", "file": "drawings/shell/cook-head.svg"},
        {"name": "CookTorsoArt", "kind": "svg", "file": "drawings/shell/cook-torso.svg"},
        {"name": "CookArmArt", "kind": "svg", "file": "drawings/shell/cook-arm.svg"},
        {"name": "CookLegArt", "kind": "svg", "file": "drawings/shell/cook-leg.svg"},
    ]


def symbols():
    return parts() + face_symbols() + head_symbols() + [
        normal(), wave(), cheer(), oops(), walk(),
        walk("CookWalkJug", {"armR": POUR_REST, "jug": jug(0)}, props=["jug"]),
        rig("CookHoldJug", 40, [(1, {"armR": POUR_REST, "jug": jug(0)}),
                                (20, {"armR": POUR_REST - 3, "bob": -3, "squash": 1.02, "headRot": 2, "jug": jug(2)})],
            props=["jug"]),
        carry(), hold_bowl(), pour(), roll(), toss(),
        peel_hold("CookPeelPizza", True), peel_hold("CookPeelPush", True, walking=True),
        peel_hold("CookPeelEmpty", False), peel_hold("CookPeelBack", False, walking=True),
    ]
