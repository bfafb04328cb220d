"""Small looping motions and effect clips: steam, twinkles, confetti, the tap hint, the bursts of a right and a
wrong pick. Each repeats with shifted phases or radial copies, which is why they are generated."""

import math

from .common import (BASIL, CHEESE, NO_RED, OK_GREEN, TOMATO, WHITE, clip, key, layer, n, shape, stroke)

CONFETTI_COLORS = [TOMATO, CHEESE, BASIL, "#5FB4E6", "#FF8A3D", "#F78FB3"]


def star_path(r, inner):
    pts = []
    for i in range(10):
        a = math.pi * i / 5 - math.pi / 2
        rr = r if i % 2 == 0 else inner
        pts.append(f"{n(rr * math.cos(a))} {n(rr * math.sin(a))}")
    return "M " + " L ".join(pts) + " Z"


def pieces():
    return [
        shape("SteamPuff", [{"fill": WHITE, "fillAlpha": 0.85, "path":
                             "M -14 6 Q -22 -6 -10 -12 Q -8 -24 4 -22 Q 16 -26 18 -12 Q 28 -4 18 6 Z"}]),
        shape("TwinkleStar", [{"fill": CHEESE, "stroke": stroke(2.5, "#FF8A3D"),
                               "path": "M 0 -20 Q 3.5 -3.5 20 0 Q 3.5 3.5 0 20 Q -3.5 3.5 -20 0 Q -3.5 -3.5 0 -20 Z"}]),
        shape("BigStar", [{"fill": CHEESE, "stroke": stroke(4), "path": star_path(34, 15)},
                          {"fill": WHITE, "fillAlpha": 0.45, "ellipse": [-8, -10, 6, 4]}]),
        shape("BigStarEmpty", [{"fill": "#F3D9A8", "stroke": stroke(4), "path": star_path(34, 15)}]),
        shape("ConfettiBit", [{"fill": WHITE, "roundRect": [-7, -4, 14, 8, 2]}]),
        shape("DotBall", [{"fill": CHEESE, "stroke": stroke(3), "circle": [0, 0, 12]},
                          {"fill": WHITE, "fillAlpha": 0.5, "circle": [-4, -4, 3.5]}]),
        shape("WaterDrop", [{"fill": "#8FD3F5", "stroke": stroke(3),
                             "path": "M 0 -14 Q 10 2 7 7 Q 0 14 -7 7 Q -10 2 0 -14 Z"}]),
        shape("FlourCloud", [{"fill": WHITE, "fillAlpha": 0.9, "path":
                              "M -30 10 Q -44 -4 -26 -14 Q -22 -34 -2 -28 Q 16 -40 28 -22 Q 46 -14 34 4 Q 40 18 20 18 L -20 18 Q -38 20 -30 10 Z"}]),
        shape("TapRing", [{"stroke": stroke(6, CHEESE), "circle": [0, 0, 54]},
                          {"stroke": stroke(3, WHITE), "circle": [0, 0, 54]}]),
        # The tap spot's touch area: an invisible disc, bigger than the ring, so a small finger finds it.
        shape("TapPad", [{"fill": WHITE, "fillAlpha": 0, "circle": [0, 0, 64]}]),
        shape("FlameShape", [
            {"fill": "#FF8A3D", "stroke": stroke(3.5), "path": "M 0 -46 Q 30 -16 24 8 Q 18 26 0 26 Q -18 26 -24 8 Q -30 -16 0 -46 Z"},
            {"fill": CHEESE, "path": "M 0 -18 Q 14 0 10 12 Q 6 20 0 20 Q -6 20 -10 12 Q -14 0 0 -18 Z"},
        ]),
        shape("CheckMark", [
            {"fill": OK_GREEN, "stroke": stroke(5), "circle": [0, 0, 56]},
            {"fill": WHITE, "fillAlpha": 0.3, "ellipse": [-18, -26, 18, 10]},
            {"stroke": stroke(14, WHITE), "path": "M -26 2 L -6 22 L 28 -18"},
        ]),
        shape("CrossMark", [
            {"fill": NO_RED, "stroke": stroke(5), "circle": [0, 0, 52]},
            {"fill": WHITE, "fillAlpha": 0.3, "ellipse": [-16, -24, 16, 9]},
            {"stroke": stroke(13, WHITE), "path": "M -20 -20 L 20 20 M 20 -20 L -20 20"},
        ]),
        shape("PuffGrey", [{"fill": "#E8DCCB", "stroke": stroke(3), "circle": [0, 0, 14]}]),
    ]


def steam(phase, period=60):
    """A puff that rises, grows and fades; three phases side by side make a steady plume."""
    life = period // 2 - 1
    start = phase * period // 4 + 1
    k = [key(1, empty=True)] if start > 1 else []
    k += [key(start, symbol="SteamPuff", y=0, x=0, scale=0.5, alpha=0, tween={"ease": "sineOut"}),
          key(start + 9, y=-20, x=4, scale=0.8, alpha=0.9, tween={"ease": "sineInOut"}),
          key(start + life, y=-62, x=-6, scale=1.25, alpha=0)]
    if start + life + 1 <= period:
        k.append(key(start + life + 1, empty=True))
    return clip(f"SteamPhase{phase}", [layer("puff", k)], frames=period)


def steam_plume():
    return clip("Steam", [layer(f"puff {i}", [key(1, symbol=f"SteamPhase{i}", x=(i - 1) * 16, y=(i % 2) * 6)])
                          for i in range(3)], frames=1)


def twinkle(phase, period=60):
    start = phase * period // 3 + 1
    k = [key(1, empty=True)] if start > 1 else []
    k += [key(start, symbol="TwinkleStar", scale=0.2, alpha=0, rotation=0, tween={"ease": "sineInOut"}),
          key(start + 9, scale=1.2, alpha=1, rotation=45, tween={"ease": "sineInOut"}),
          key(start + 18, scale=0.2, alpha=0, rotation=90)]
    if start + 19 <= period:
        k.append(key(start + 19, empty=True))
    return clip(f"Twinkle{phase}", [layer("star", k)], frames=period)


def twinkle_ring(name, rx, ry, count):
    layers = []
    for i in range(count):
        a = 2 * math.pi * (i + 0.5) / count
        layers.append(layer(f"star {i}", [key(1, symbol=f"Twinkle{i % 3}", x=rx * math.cos(a), y=ry * math.sin(a),
                                             scale=0.7 if i % 2 else 1)]))
    return clip(name, layers, frames=1)


def wrapped(symbol, period, offset, start, end, extra=None):
    """Keys of a straight motion from `start` to `end` fields over a looping period, begun `offset` frames into
    its run: the run is cut at the loop point, so that copies with different offsets are spread over the cycle."""
    def at(u):
        return {f: start[f] + (end[f] - start[f]) * u for f in start}

    def k(frame, u, first=False):
        fields = at(u)
        kk = key(frame, **fields)
        if first:
            kk = key(frame, symbol=symbol, **fields, **(extra or {}))
        return kk

    first_end = period - offset
    keys = [k(1, offset / period, first=True)]
    if first_end > 1:
        keys[0]["tween"] = True
        keys.append(k(first_end, (period - 1) / period))
    if offset > 0:
        restart = k(first_end + 1, 0, first=True)
        restart["new"] = True
        keys.append(restart)
        if first_end + 1 < period:
            restart["tween"] = True
            keys.append(k(period, (offset - 1) / period))
    return keys


def confetti_fall(name, width, height, count, period=90):
    """Confetti drifting down over an area from its top, looping; each bit has its own colour, speed and spin."""
    layers = []
    for i in range(count):
        x = (i * 97) % width - width / 2
        offset = (i * 37) % period
        color = CONFETTI_COLORS[i % len(CONFETTI_COLORS)]
        spin = 360 if i % 2 else -360
        sway = 24 if i % 3 else -24
        tint = {"multiply": [0, 0, 0, 1], "offset": [int(color[1:3], 16), int(color[3:5], 16), int(color[5:7], 16), 0]}
        keys = wrapped("ConfettiBit", period, offset, {"x": x, "y": -20, "rotation": 0},
                       {"x": x + sway, "y": height, "rotation": spin}, {"color": tint, "scale": 0.8 + (i % 3) * 0.2})
        layers.append(layer(f"bit {i}", keys))
    return clip(name, layers, frames=period)


def bouncing_dots():
    """Three dots hopping in turn, squashing as they land: the preloader's "please wait"."""
    layers = []
    for i in range(3):
        s = 1 + i * 6
        keys = [key(1, symbol="DotBall", x=(i - 1) * 40, y=0, scale=1)]
        if s > 1:
            keys.append(key(s, y=0, scale=1, tween={"ease": "quadOut"}))
        else:
            keys[0]["tween"] = {"ease": "quadOut"}
        keys += [key(s + 8, y=-30, scaleX=0.9, scaleY=1.12, tween={"ease": "quadIn"}),
                 key(s + 15, y=0, scaleX=1.2, scaleY=0.8, tween={"ease": "sineOut"}),
                 key(s + 19, scale=1)]
        layers.append(layer(f"dot {i}", keys))
    return clip("WaitingDots", layers, frames=36)


def tap_spot():
    """What the player taps in a turn scene: a pulsing ring over the thing to touch, with a generous touch area."""
    return clip("TurnTapSpot", [
        layer("pad", [key(1, symbol="TapPad")]),
        layer("ring", [key(1, symbol="TapRing", scale=0.85, alpha=1, tween={"ease": "sineInOut"}),
                       key(15, scale=1.08, alpha=0.55, tween={"ease": "sineInOut"}),
                       key(30, scale=0.85, alpha=1)]),
        layer("sparkle", [key(1, symbol="Twinkle0", x=44, y=-44)]),
    ], frames=30)


def hint_hand():
    """The hint hand, tapping at its origin: it lifts, presses down with a little squash, lifts again."""
    return clip("HintHand", [layer("hand", [
        key(1, symbol="HintHandArt", y=26, scale=1, tween={"ease": "sineInOut"}),
        key(12, y=4, scaleX=1.06, scaleY=0.94, tween={"ease": "sineOut"}),
        key(16, y=8, scale=1, tween={"ease": "sineInOut"}),
        key(30, y=26)])], frames=30)


def burst(symbol, count, radius, frames, tint=None):
    """Copies of a symbol flying out from the middle and fading: the sparkle of a right pick."""
    layers = []
    for i in range(count):
        a = 2 * math.pi * i / count - math.pi / 2
        r = radius * (1 if i % 2 == 0 else 0.75)
        k0 = key(1, symbol=symbol, scale=0.2, alpha=1, rotation=0, tween={"ease": "cubicOut"})
        if tint:
            k0["color"] = tint
        layers.append(layer(f"bit {i}", [k0, key(frames - 4, x=r * math.cos(a), y=r * math.sin(a), scale=0.9 if i % 2 else 1.2,
                                                 rotation=90 if i % 2 else -90, alpha=0)]))
    return layers


def success_effect():
    """"sucessEffect": a big green tick pops up with a squash, stars fly out, all fades by the last frame."""
    layers = burst("TwinkleStar", 10, 180, 30)
    layers.append(layer("tick", [
        key(1, symbol="CheckMark", scale=0.2, alpha=0, tween={"ease": "backOut"}),
        key(9, scaleX=1.15, scaleY=0.9, alpha=1, tween={"ease": "sineInOut"}),
        key(14, scale=1, tween={"ease": "sineIn"}),
        key(24, scale=1, alpha=1, tween={"ease": "sineIn"}),
        key(30, scale=1.3, alpha=0)]))
    return clip("sucessEffect", layers, frames=30)


def fail_effect():
    """"selectFailEffect": a red cross drops in, shakes its head no, grey puffs, and fades."""
    puffs = burst("PuffGrey", 6, 100, 24)
    cross = layer("cross", [
        key(1, symbol="CrossMark", y=-30, scale=0.4, alpha=0, tween={"ease": "backOut"}),
        key(6, y=0, scaleX=1.12, scaleY=0.9, alpha=1, rotation=0, tween={"ease": "sineInOut"}),
        key(9, scale=1, rotation=-14, tween={"ease": "sineInOut"}),
        key(12, rotation=12, tween={"ease": "sineInOut"}),
        key(15, rotation=-8, tween={"ease": "sineInOut"}),
        key(18, rotation=0, alpha=1, tween={"ease": "sineIn"}),
        key(24, scale=0.7, alpha=0)])
    return clip("selectFailEffect", puffs + [cross], frames=24)


def water_stream():
    """Drops falling from a spout, four at a time, spread over the loop."""
    layers = []
    for i in range(4):
        keys = wrapped("WaterDrop", 12, i * 3, {"x": (i % 2) * 4 - 2, "y": 0, "scale": 0.7},
                       {"x": (i % 2) * 4 - 2, "y": 90, "scale": 1})
        layers.append(layer(f"drop {i}", keys))
    return clip("WaterStream", layers, frames=12)


def fire():
    """The oven's fire: three flames flickering out of step."""
    layers = []
    for i, (x, s) in enumerate(((-34, 0.8), (0, 1.15), (34, 0.85))):
        p = 8 + i * 2
        layers.append(layer(f"flame {i}", [
            key(1, symbol="FlameShape", x=x, scaleX=s, scaleY=s * 0.95, tween={"ease": "sineInOut"}),
            key(1 + p // 2, scaleX=s * 0.9, scaleY=s * 1.12, rotation=(-1) ** i * 4, tween={"ease": "sineInOut"}),
            key(1 + p, scaleX=s, scaleY=s * 0.95, rotation=0, tween={"ease": "sineInOut"}),
            key(1 + p + p // 2, scaleX=s * 0.92, scaleY=s * 1.08, rotation=(-1) ** (i + 1) * 3, tween={"ease": "sineInOut"}),
            key(24, scaleX=s, scaleY=s * 0.95, rotation=0)]))
    return clip("OvenFire", layers, frames=24)


def symbols():
    return pieces() + [steam(p) for p in range(3)] + [steam_plume()] + [twinkle(p) for p in range(3)] + [
        twinkle_ring("TwinklesWide", 250, 170, 8), twinkle_ring("TwinklesSmall", 120, 80, 6),
        confetti_fall("ConfettiFall", 1024, 700, 36), bouncing_dots(), tap_spot(), hint_hand(),
        success_effect(), fail_effect(), water_stream(), fire(),
    ]
