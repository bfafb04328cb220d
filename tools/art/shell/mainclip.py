"""The main clip (one frame per step of the game) and the title and end screens on it.

Frame 1 is the title ("stepMC" holding "btnPlay"); frames 2, 5, 9, 12, 16 and 18 are the turn scenes ("stepMC"
holding "movieMC"); frame 20 is the end ("bowl" with the finished pizza, "btnReplay", "btnMoreGame"). The cooking
frames between show their kitchen with the pause button and the menu overlay.
"""

import math

import cooking_dough
import cooking_make
import cooking_search

from . import turns
from .common import (CHEESE, clip, key, layer, n, shape, still)

FRAMES = 20
TURN_FRAMES = [2, 5, 9, 12, 16, 18]
CUPBOARD_FRAMES = [3, 6, 10, 14]
OVEN_FRAMES = [19]
COOKING_FRAMES = [3, 4, 6, 7, 8, 10, 11, 13, 14, 15, 17, 19]


def sunburst():
    rays = []
    count = 16
    for i in range(count):
        a0 = 2 * math.pi * i / count
        a1 = a0 + math.pi / count
        r = 520
        rays.append({"fill": "#FFFFFF" if i % 2 else CHEESE, "fillAlpha": 0.32,
                     "path": f"M 0 0 L {n(r * math.cos(a0))} {n(r * math.sin(a0))} L {n(r * math.cos(a1))} {n(r * math.sin(a1))} Z"})
    return [shape("SunburstRays", rays),
            clip("Sunburst", [layer("rays", [key(1, symbol="SunburstRays", rotation=0, tween=True),
                                             key(240, rotation=360 * 239 / 240)])], frames=240)]


def scenes():
    """The stills behind the title, the cooking frames and the end. The windows stand clear of the title's logo
    slice, the end's "Yummy!" ribbon and the sound panel at the stage's right edge (x 924 and on)."""
    return [
        still("TitleScenery", [
            {"symbol": "KitchenRoom"}, {"symbol": "ShelfArt", "x": 170, "y": 250}, {"symbol": "WindowArt", "x": 780, "y": 330, "scale": 0.75},
            {"symbol": "TableArt", "x": 560, "y": 474, "scale": 1.3},
            {"symbol": "FlourBagArt", "x": 800, "y": 474}, {"symbol": "JugArt", "x": 330, "y": 474, "scale": 0.8},
        ]),
        still("KitchenCupboardScene", [
            {"symbol": "KitchenRoom"}, {"symbol": "WallClock", "x": 512, "y": 90},
            {"symbol": "CupboardShut", "x": 250, "y": 640, "scale": 0.85},
            {"symbol": "CupboardShut", "x": 512, "y": 640, "scale": 0.85},
            {"symbol": "CupboardShut", "x": 774, "y": 640, "scale": 0.85},
        ]),
        still("KitchenCounterScene", [
            {"symbol": "KitchenRoom"}, {"symbol": "WindowArt", "x": 300, "y": 200}, {"symbol": "ShelfArt", "x": 760, "y": 250},
            {"symbol": "WallClock", "x": 530, "y": 110},
            {"symbol": "TableArt", "x": 512, "y": 430, "scaleX": 2.6, "scaleY": 1.5},
        ]),
        still("KitchenOvenScene", [
            {"symbol": "KitchenRoom"}, {"symbol": "ShelfArt", "x": 180, "y": 240}, {"symbol": "HangingPans", "x": 400, "y": 0},
            {"symbol": "OvenArt", "x": 512, "y": 650, "scale": 1.05},
            {"symbol": "OvenFire", "x": 512, "y": 650 - 160 * 1.05 + 6},
        ]),
        still("EndScenery", [
            {"symbol": "KitchenRoom"}, {"symbol": "WindowArt", "x": 150, "y": 292, "scale": 0.7},
            {"symbol": "ShelfArt", "x": 770, "y": 260},
        ]),
    ]


def title_step():
    """"stepMC" of the title: the logo bobbing, twinkles, the waving cook, the pizza's steam and "btnPlay"."""
    return clip("TitleStep", [
        layer("cook", [key(1, symbol="CookWave", x=190, y=650, scale=0.92)]),
        layer("pizza", [key(1, symbol="PizzaReady", x=560, y=440, scaleX=0.62, scaleY=0.3)]),
        layer("steam", [key(1, symbol="Steam", x=560, y=400, scale=1.3)]),
        layer("twinkles", [key(1, symbol="TwinklesWide", x=490, y=176, scaleX=1.2, scaleY=0.55)]),
        layer("logo", [key(1, symbol="TitleLogo", name="logo", x=490, y=178, rotation=-2, tween={"ease": "sineInOut"}),
                       key(30, y=170, rotation=2, tween={"ease": "sineInOut"}),
                       key(60, y=178, rotation=-2)]),
        layer("play", [key(1, symbol="PlayButton", name="btnPlay", x=560, y=564, scale=1, tween={"ease": "sineInOut"}),
                       key(15, scaleX=1.08, scaleY=0.95, tween={"ease": "sineInOut"}),
                       key(30, scale=1, tween={"ease": "sineInOut"}),
                       key(60, scale=1)]),
    ], frames=60)


def end_layers():
    """The end frame's own layers: the sunburst, the pizza "bowl", the cheering cook, confetti and the buttons."""
    f = FRAMES
    return [
        layer("end sunburst", [key(1, empty=True), key(f, symbol="Sunburst", x=590, y=370)]),
        layer("end bunting", [key(1, empty=True), key(f, symbol="BuntingSway", y=-6)]),
        layer("bowl", [key(1, empty=True), key(f, symbol="PizzaPan", name="bowl", x=590, y=372, scale=0.86)]),
        layer("end twinkles", [key(1, empty=True), key(f, symbol="TwinklesWide", x=590, y=372, scale=0.9)]),
        layer("end cook", [key(1, empty=True), key(f, symbol="CookCheer", x=180, y=652, scale=0.9)]),
        layer("end banner", [key(1, empty=True), key(f, symbol="EndBanner", x=418, y=118, scale=0.75)]),
        layer("btnReplay", [key(1, empty=True), key(f, symbol="ReplayButton", name="btnReplay", x=784, y=590)]),
        layer("btnMoreGame", [key(1, empty=True), key(f, symbol="BtnMoreGame", name="btnMoreGame", x=918, y=590)]),
        layer("end confetti", [key(1, empty=True), key(f, symbol="ConfettiFall", x=512, y=0)]),
    ]


def frame_keys(symbol_of, name=None):
    """A layer's keys from a frame -> symbol map: a key where the symbol changes, blank keys where none."""
    keys = []
    shown = None
    for frame in range(1, FRAMES + 1):
        sym = symbol_of(frame)
        if sym == shown:
            continue
        if sym is None:
            keys.append(key(frame, empty=True))
        else:
            k = key(frame, symbol=sym)
            if name:
                k["name"] = name
            keys.append(k)
        shown = sym
    return keys


def scene_of(frame):
    if frame == 1:
        return "TitleScenery"
    if frame == FRAMES:
        return "EndScenery"
    if frame in cooking_search.SCENES:
        return cooking_search.SCENES[frame]
    if frame in cooking_dough.SCENES:
        return cooking_dough.SCENES[frame]
    if cooking_make.scene_of(frame):
        return cooking_make.scene_of(frame)
    if frame in CUPBOARD_FRAMES:
        return "KitchenCupboardScene"
    if frame in OVEN_FRAMES:
        return "KitchenOvenScene"
    if frame in COOKING_FRAMES:
        return "KitchenCounterScene"
    return None


def step_of(frame):
    if frame == 1:
        return "TitleStep"
    if frame in TURN_FRAMES:
        return turns.step_names()[TURN_FRAMES.index(frame)]
    if frame in cooking_search.STEPS:
        return cooking_search.STEPS[frame]
    if frame in cooking_dough.STEPS:
        return cooking_dough.STEPS[frame]
    if cooking_make.step_of(frame):
        return cooking_make.step_of(frame)
    return None


def main_clip():
    pause = frame_keys(lambda f: "PauseBtn" if f in COOKING_FRAMES else None, "pauseBtn")
    for k in pause:
        if "symbol" in k:
            k.update({"x": 72, "y": 72})
    menu = frame_keys(lambda f: "MenuShow" if f in COOKING_FRAMES else None, "menuShow")
    steps = frame_keys(step_of, "stepMC")
    # The dough steps' clips stand off the origin; every step key says where it stands, so none inherits that.
    for k in steps:
        if "symbol" in k:
            k["x"], k["y"] = cooking_dough.STEP_AT.get(k["frame"], (0, 0))
    layers = [layer("scene", frame_keys(scene_of)), layer("stepMC", steps)]
    layers += cooking_search.main_layers(FRAMES)
    layers += cooking_make.main_layers(FRAMES)
    layers += end_layers()
    # The consent settings button is put into this anchor on the title, in its lower left corner.
    layers.append(layer("privacyTxtMc", [key(1, symbol="privacyTxtMc", name="privacyTxtMc", x=64, y=616),
                                         key(2, empty=True)]))
    layers += [layer("pause", pause), layer("menu", menu)]
    return clip("MainClip", layers, frames=FRAMES)


def symbols():
    return sunburst() + scenes() + [title_step(), main_clip()]
