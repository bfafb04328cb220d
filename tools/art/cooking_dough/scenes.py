"""The three dough scenes: the step clips "stepMC" of main clip frames 4, 7 and 8.

Each scene is the worktop with the big bowl ("bowl") in the middle and the goods waiting left and right of it, each
with its shadow ("<good>_shadow"). The clip stops at each label "step<k>" while the child drags the good into the
bowl; after the drop it plays the good going in (poured, sprinkled or dropped) and the bowl's contents growing, up
to the next label. A stir label brings the spoon ("hands"), the mixing clip ("bindMC") and the bar ("pb").

Hints: in the first and third scene the drag hint is "hands" on each drop label and the recipe card "IndexBox"
shows which good comes next; in the second scene the hints are "handsIndex1" (the drag hint, while a good waits)
and "handsIndex2" (an arrow into the bowl, while a good is carried).

The scenes are laid out in stage units; each step clip stands on the main clip at its OFFSET, chosen so that the
stirring rectangles that the steps use (in the step clip's units) lie in the bowl's opening, and every key here
is moved by that offset when the clip is written.
"""

import math

from shell import cook
from shell.common import BASIL, clip, key, layer, n, still
from shell.cook import rot
from cooking_search import goods as pantry

from . import pieces as p
from .pieces import BOWL_X, BOWL_Y, FLAT, TOP_Y

SPOON_START = (566, 262)   # where the spoon waits above the bowl, inside every stir's free area
CARD_AT = (512, 74)
BAR_AT = (356, 66)
MOUTH = (BOWL_X + 10, BOWL_Y - 128)
# How high each good's opening is above its foot (for pouring from it), in its drawing's units at scale 1.
MOUTH_H = {"Flour": 92, "Sugar": 94, "Salt": 100, "Yeast": 84, "Water": 104, "Milk": 100, "Oil": 106,
           "Honey": 80, "Herbs": 100, "Eggs": 60, "Butter": 56}
TINT = {"Flour": "#FFFDF7", "Sugar": "#FFFFFF", "Salt": "#D5DCE2", "Yeast": "#B07A45", "Water": "#8FD3F5",
        "Milk": "#FFFFFF", "Oil": "#C9D86A", "Honey": "#F4A52A", "Herbs": BASIL}
HOW = {"Flour": "pour", "Sugar": "pour", "Water": "pour", "Milk": "pour", "Oil": "pour", "Honey": "pour",
       "Salt": "sprinkle", "Yeast": "sprinkle", "Herbs": "sprinkle", "Eggs": "drop", "Butter": "drop"}
ADDS = {"Flour": p.add_flour, "Sugar": p.add_sugar, "Salt": p.add_salt, "Yeast": p.add_yeast, "Water": p.add_water,
        "Milk": p.add_milk, "Eggs": p.add_egg, "Oil": p.add_oil, "Butter": p.add_butter, "Honey": p.add_honey,
        "Herbs": p.add_herbs}
POWDER = {"Flour", "Sugar", "Salt", "Yeast", "Herbs"}
POUR_LEN = {"pour": 42, "sprinkle": 42, "drop": 30}


class Timeline:
    """Keys per layer, in stage units, with the labels of the clip being built."""

    def __init__(self, order):
        self.layers = {name: [] for name in order}
        self.labels = {}

    def put(self, layer_name, frame, **fields):
        self.layers[layer_name].append(key(frame, **fields))

    def blank(self, layer_name, frame):
        self.layers[layer_name].append(key(frame, empty=True))

    def clip(self, name, frames, offset):
        ox, oy = offset
        out = []
        for lname, keys in self.layers.items():
            if not keys:
                continue
            # A blank that would follow the clip's last frame (a label there) is not needed.
            keys = sorted((k for k in keys if k["frame"] <= frames), key=lambda k: k["frame"])
            if keys[0]["frame"] > 1:
                keys.insert(0, key(1, empty=True))
            for k in keys:
                if "x" in k:
                    k["x"] = n(k["x"] - ox)
                if "y" in k:
                    k["y"] = n(k["y"] - oy)
            out.append(layer(lname, keys))
        return clip(name, out, frames=frames, labels=self.labels)


ORDER = ["worktop", "jug", "bowl", "contents", "bindMC", "stream", "pour", "puff", "shadows", "goods",
         "IndexBox", "pb", "hands", "handsIndex1", "handsIndex2", "spoon", "twinkles"]


def pour_position(good, rotation):
    """Where a good stands so that its opening is at MOUTH when turned by rotation (degrees)."""
    h = MOUTH_H[good] * pantry.art_of(good).get("scale", 1) / (pantry.FLOUR_SCALE if good == "Flour" else 1)
    a = math.radians(rotation)
    mx, my = h * math.sin(a), -h * math.cos(a)
    return MOUTH[0] - mx, MOUTH[1] - my


def tinted(good):
    return {"tint": TINT[good], "amount": 1}


def going_in(t, good, start, contents, sound=None):
    """The keys of a good going into the bowl after its drop, from frame start; returns the next free frame.
    contents is the bowl's look once it is in; sound is a pair of labels around the stream."""
    how = HOW[good]
    art = pantry.art_of(good)
    s = art.get("scale", 1)
    sym = {"symbol": art["symbol"]}
    L = start - 1
    if good == "Eggs":
        # One egg goes in, not the basket.
        sym, s = {"symbol": "DropEgg"}, 1
    if how == "drop":
        top = (BOWL_X, BOWL_Y - 170)
        t.put("pour", L + 1, **sym, x=top[0], y=top[1], scale=0.5 * s, alpha=0, rotation=0, tween={"ease": "backOut"})
        t.put("pour", L + 7, scale=s, alpha=1, tween={"ease": "quadIn"})
        t.put("pour", L + 14, y=BOWL_Y + 14, scaleX=1.1 * s, scaleY=0.8 * s, tween={"ease": "sineOut"})
        t.put("pour", L + 17, alpha=0, y=BOWL_Y + 20)
        t.blank("pour", L + 18)
        t.put("puff", L + 14, symbol="TwinklesSmall", x=BOWL_X, y=BOWL_Y - 10, scale=0.3, alpha=0, tween={"ease": "backOut"})
        t.put("puff", L + 24, scale=0.7, alpha=1, tween=True)
        t.put("puff", L + 29, scale=0.8, alpha=0)
        t.blank("puff", L + 30)
        t.put("contents", L + 14, symbol=contents, x=BOWL_X, y=BOWL_Y, scaleX=0.94, scaleY=FLAT * 0.9,
              tween={"ease": "backOut"})
        t.put("contents", L + 22, scaleX=1, scaleY=FLAT)
        return L + POUR_LEN[how] + 1
    tilt = -150 if how == "sprinkle" else -110
    up = pour_position(good, 0)
    up = (up[0] + 40, up[1] + 20)
    at = pour_position(good, tilt)
    t.put("pour", L + 1, **sym, x=up[0], y=up[1], rotation=0, scale=0.5 * s, alpha=0, tween={"ease": "backOut"})
    t.put("pour", L + 7, scale=s, alpha=1, tween={"ease": "sineInOut"})
    t.put("pour", L + 15, x=at[0], y=at[1], rotation=tilt, tween={"ease": "sineInOut"})
    if how == "sprinkle":
        for i, f in enumerate(range(L + 18, L + 31, 3)):
            t.put("pour", f, y=at[1] - (12 if i % 2 == 0 else 0), tween={"ease": "sineInOut"})
    else:
        t.put("pour", L + 22, rotation=tilt + 6, tween={"ease": "sineInOut"})
        t.put("pour", L + 29, rotation=tilt, tween={"ease": "sineInOut"})
    t.put("pour", L + 34, x=up[0], y=up[1], rotation=0, tween={"ease": "sineIn"})
    t.put("pour", L + 40, y=up[1] - 30, scale=0.7 * s, alpha=0)
    t.blank("pour", L + 41)
    stream = "PourSprinkle" if how == "sprinkle" else "PourStream"
    t.put("stream", L + 15, symbol=stream, x=MOUTH[0], y=MOUTH[1], scaleY=(BOWL_Y - MOUTH[1]) / 110,
          color=tinted(good))
    t.blank("stream", L + 31)
    if sound:
        t.labels[sound[0]] = L + 15
        t.labels[sound[1]] = L + 31
    if good in POWDER:
        t.put("puff", L + 18, symbol="FlourCloud", x=BOWL_X, y=BOWL_Y - 6, scale=0.6, alpha=0.9, tween={"ease": "sineOut"})
        t.put("puff", L + 34, y=BOWL_Y - 46, scale=1.6, alpha=0)
    else:
        t.put("puff", L + 18, symbol="TwinklesSmall", x=BOWL_X, y=BOWL_Y - 10, scale=0.3, alpha=0, tween={"ease": "backOut"})
        t.put("puff", L + 28, scale=0.7, alpha=1, tween=True)
        t.put("puff", L + 34, scale=0.8, alpha=0)
    t.blank("puff", L + 35)
    t.put("contents", L + 20, symbol=contents, x=BOWL_X, y=BOWL_Y, scaleX=0.94, scaleY=FLAT * 0.92,
          tween={"ease": "backOut"})
    t.put("contents", L + 27, scaleX=1, scaleY=FLAT)
    return L + POUR_LEN[how] + 1


def hint_start(x):
    return x, TOP_Y - 52


BOWL_AIM = (BOWL_X, BOWL_Y - 8)


def base(t, goods_row, prefix, first_contents):
    """The worktop, the bowl and the waiting goods with their shadows (from frame 1 to their drops)."""
    t.put("worktop", 1, symbol="DoughWorktop", x=0, y=0)
    t.put("bowl", 1, symbol="DoughBowl", name="bowl", x=p.PAD[0], y=p.PAD[1])
    if first_contents:
        t.put("contents", 1, symbol=first_contents, x=BOWL_X, y=BOWL_Y, scaleY=FLAT)
    hints = []
    for name, good, x in goods_row:
        hints.append(p.drag_hint(f"{prefix}Hint_{name}", hint_start(x), BOWL_AIM))
    return hints


def drop_layers(t, name, good, x, shown_until):
    """A waiting good and its shadow: from frame 1 to the frame of its drop (then gone: it went into the bowl)."""
    t.layers.setdefault("shadow " + name, [])
    t.layers.setdefault("good " + name, [])
    t.put("shadow " + name, 1, symbol="PantryShadow", name=name + "_shadow", x=x, y=TOP_Y + 2, scale=1.1)
    t.blank("shadow " + name, shown_until + 1)
    t.put("good " + name, 1, symbol="DragGood" + good, name=name, x=x, y=TOP_Y)
    t.blank("good " + name, shown_until + 1)


def ordered(t):
    """Put the per-good layers where the goods go in the stack (above the bowl's pouring, below the hints)."""
    names = list(t.layers)
    shadows = [nm for nm in names if nm.startswith("shadow ")]
    goods_ = [nm for nm in names if nm.startswith("good ")]
    rest = [nm for nm in names if nm not in shadows and nm not in goods_]
    at = rest.index("goods")
    new = rest[:at] + shadows + goods_ + rest[at + 1:]
    t.layers = {nm: t.layers[nm] for nm in new if nm != "shadows"}


def stage_symbols(prefix, start, additions):
    """The bowl's looks after each addition: prefix0 holds `start` (a list of draw lists), prefix1 adds the
    first addition, and so on."""
    out = []
    acc = list(start)
    out.append(p.stage_shape(f"{prefix}0", acc) if acc else None)
    for i, add in enumerate(additions):
        acc = acc + [add]
        out.append(p.stage_shape(f"{prefix}{i + 1}", acc))
    return [s for s in out if s]


def stir(t, label_frame, mix, bar_from=None):
    """A stir label: the spoon waits above the bowl, the mixing clip replaces the bowl's still contents."""
    t.put("bindMC", label_frame, symbol=mix, name="bindMC", x=BOWL_X, y=BOWL_Y, scaleY=FLAT)
    t.blank("contents", label_frame)
    t.put("spoon", label_frame, symbol="StirSpoon", name="hands", x=SPOON_START[0], y=SPOON_START[1])
    t.blank("spoon", label_frame + 1)
    if bar_from is not None:
        t.put("pb", bar_from, symbol="StirBarLook", x=BAR_AT[0], y=BAR_AT[1], scale=0.3, alpha=0, tween={"ease": "backOut"})
        t.put("pb", label_frame - 1, scale=1, alpha=1)
        t.put("pb", label_frame, symbol="InnerProgressBar", name="pb", x=BAR_AT[0], y=BAR_AT[1], scale=1, alpha=1)


# ------------------------------------------------------------------------------------------- scene 1 (frame 4)

OFFSET_1 = (194, 331)
GOODS_1 = [("aa", "Flour", 100), ("b", "Sugar", 214), ("c", "Salt", 318), ("d", "Yeast", 712), ("e", "Water", 830)]
SOUNDS_1 = {"aa": ("mix1", "mix2"), "b": ("mix3", "mix4"), "e": ("mix5", "mix6")}


def scene_one():
    t = Timeline(ORDER)
    extra = base(t, GOODS_1, "Dough1", None)
    f = 1
    names = [g for _, g, _ in GOODS_1]
    looks = stage_symbols("Dough1Bowl", [], [ADDS[g]() for g in names])
    for i, (name, good, x) in enumerate(GOODS_1):
        t.labels[f"step{i + 1}"] = f
        drop_layers(t, name, good, x, f)
        t.put("hands", f, symbol=f"Dough1Hint_{name}", name="hands", x=0, y=0)
        t.blank("hands", f + 1)
        f = going_in(t, good, f + 1, f"Dough1Bowl{i + 1}", SOUNDS_1.get(name))
    t.put("IndexBox", 1, symbol="Dough1Card", name="IndexBox", x=CARD_AT[0], y=CARD_AT[1])
    t.blank("IndexBox", f - 10)
    # The first stir mixes what went in into a shaggy dough, then a knead of flour, then the second stir.
    t.labels["step6"] = f
    stir(t, f, "Dough1MixA", bar_from=f - 9)
    t.put("contents", f + 1, symbol="Dough1Shaggy", x=BOWL_X, y=BOWL_Y, scaleY=FLAT)
    t.put("puff", f + 4, symbol="FlourCloud", x=BOWL_X, y=BOWL_Y - 10, scale=0.6, alpha=1, tween={"ease": "sineOut"})
    t.put("puff", f + 22, y=BOWL_Y - 50, scale=1.8, alpha=0)
    t.blank("puff", f + 23)
    t.blank("bindMC", f + 1)
    f += 26
    t.labels["step7"] = f
    stir(t, f, "Dough1MixB")
    ordered(t)
    mixes = [p.stage_shape("Dough1Shaggy", [p.dough_shaggy()]), p.stage_shape("Dough1Smooth", [p.dough_smooth()]),
             p.mix_clip("Dough1MixA", f"Dough1Bowl{len(GOODS_1)}", "Dough1Shaggy"),
             p.mix_clip("Dough1MixB", "Dough1Shaggy", "Dough1Smooth")]
    card = [p.recipe_steps("Dough1Steps", names), p.recipe_card("Dough1Card", "Dough1Steps", len(names))]
    return [s for pair in extra for s in pair] + looks + mixes + card + [t.clip("DoughStep1", f, OFFSET_1)]


# ------------------------------------------------------------------------------------------- scene 2 (frame 7)

OFFSET_2 = (0, 0)
GOODS_2 = [("b", "Milk", 150), ("c", "Eggs", 270), ("d", "Oil", 800)]
JUG_HOME = (904, TOP_Y)
JUG_SCALE = 0.85


def scene_two():
    """Water from the jug goes onto the dough by itself; then milk, eggs and oil; then all of it is mixed in."""
    t = Timeline(ORDER)
    start = [p.dough_smooth()]
    names = [g for _, g, _ in GOODS_2]
    looks = stage_symbols("Dough2Bowl", start, [p.add_water(r=36, dx=-20, dy=20)] + [ADDS[g]() for g in names])
    extra = base(t, GOODS_2, "Dough2", "Dough2Bowl0")
    # The jug lifts from the worktop, pours over the bowl from its spout and goes back.
    jug = {"symbol": "JugArt", "scale": JUG_SCALE}
    tilt = -72
    spout = rot(cook.JUG_SPOUT[0] * JUG_SCALE, cook.JUG_SPOUT[1] * JUG_SCALE, tilt)
    jug_at = (MOUTH[0] - spout[0], MOUTH[1] - spout[1])
    t.put("jug", 1, **jug, x=JUG_HOME[0], y=JUG_HOME[1], rotation=0, tween={"ease": "sineInOut"})
    t.put("jug", 12, x=jug_at[0] + 30, y=jug_at[1] - 40, rotation=0, tween={"ease": "sineInOut"})
    t.put("jug", 20, x=jug_at[0], y=jug_at[1], rotation=tilt, tween={"ease": "sineInOut"})
    t.put("jug", 30, rotation=tilt - 6, tween={"ease": "sineInOut"})
    t.put("jug", 40, rotation=tilt, tween={"ease": "sineInOut"})
    t.put("jug", 48, x=JUG_HOME[0], y=JUG_HOME[1], rotation=0, scale=JUG_SCALE, tween={"ease": "sineOut"})
    t.put("jug", 52, scaleX=JUG_SCALE * 1.06, scaleY=JUG_SCALE * 0.9, tween={"ease": "sineInOut"})
    t.put("jug", 56, scale=JUG_SCALE)
    t.put("stream", 20, symbol="WaterStream", x=MOUTH[0], y=MOUTH[1] + 6, scaleY=(BOWL_Y - MOUTH[1]) / 90)
    t.blank("stream", 41)
    t.labels["mix1"], t.labels["mix2"] = 20, 41
    t.put("puff", 24, symbol="TwinklesSmall", x=BOWL_X, y=BOWL_Y - 10, scale=0.3, alpha=0, tween={"ease": "backOut"})
    t.put("puff", 36, scale=0.7, alpha=1, tween=True)
    t.put("puff", 44, scale=0.8, alpha=0)
    t.blank("puff", 45)
    t.put("contents", 28, symbol="Dough2Bowl1", x=BOWL_X, y=BOWL_Y, scaleX=0.94, scaleY=FLAT * 0.92, tween={"ease": "backOut"})
    t.put("contents", 34, scaleX=1, scaleY=FLAT)
    f = 60
    for i, (name, good, x) in enumerate(GOODS_2):
        t.labels[f"step{i + 2}"] = f
        drop_layers(t, name, good, x, f)
        t.put("handsIndex1", f, symbol=f"Dough2Hint_{name}", name="handsIndex1", x=0, y=0)
        t.blank("handsIndex1", f + 1)
        t.put("handsIndex2", f, symbol="DropHint", name="handsIndex2", x=BOWL_X, y=BOWL_Y - 150, visible=False)
        t.blank("handsIndex2", f + 1)
        f = going_in(t, good, f + 1, f"Dough2Bowl{i + 2}", ("mix3", "mix4") if name == "b" else None)
    # Everything is mixed in by itself: a swirl turns while the bowl's look becomes a glossy dough.
    t.put("bindMC", f, symbol="AutoMix", x=BOWL_X, y=BOWL_Y, scaleY=FLAT, alpha=0, tween=True)
    t.put("bindMC", f + 6, alpha=1, tween=True)
    t.put("bindMC", f + 34, alpha=1, tween=True)
    t.put("bindMC", f + 40, alpha=0)
    t.blank("bindMC", f + 41)
    t.put("contents", f + 20, symbol="Dough2Glossy", x=BOWL_X, y=BOWL_Y, scaleX=0.9, scaleY=FLAT * 0.9,
          tween={"ease": "backOut"})
    t.put("contents", f + 30, scaleX=1, scaleY=FLAT)
    t.put("twinkles", f + 36, symbol="TwinklesSmall", x=BOWL_X, y=BOWL_Y - 30, scale=0.3, alpha=0, tween={"ease": "backOut"})
    t.put("twinkles", f + 48, scale=1, alpha=1)
    f += 50
    ordered(t)
    mixes = [p.stage_shape("Dough2Glossy", [p.dough_smooth(gloss=True)])]
    return [s for pair in extra for s in pair] + looks + mixes + [t.clip("DoughStep2", f, OFFSET_2)]


# ------------------------------------------------------------------------------------------- scene 3 (frame 8)

OFFSET_3 = (234, 334)
GOODS_3 = [("a", "Flour", 130), ("b", "Butter", 262), ("c", "Honey", 766), ("d", "Herbs", 888)]


def scene_three():
    """Flour, butter, honey and herbs into the glossy dough, a stir, and the finished dough ball pops up."""
    t = Timeline(ORDER)
    names = [g for _, g, _ in GOODS_3]
    looks = stage_symbols("Dough3Bowl", [p.dough_smooth(gloss=True)], [ADDS[g]() for g in names])
    extra = base(t, GOODS_3, "Dough3", "Dough3Bowl0")
    f = 1
    for i, (name, good, x) in enumerate(GOODS_3):
        t.labels[f"step{i + 1}"] = f
        drop_layers(t, name, good, x, f)
        t.put("hands", f, symbol=f"Dough3Hint_{name}", name="hands", x=0, y=0)
        t.blank("hands", f + 1)
        f = going_in(t, good, f + 1, f"Dough3Bowl{i + 1}")
    t.put("IndexBox", 1, symbol="Dough3Card", name="IndexBox", x=CARD_AT[0], y=CARD_AT[1])
    t.blank("IndexBox", f - 10)
    t.labels["step5"] = f
    stir(t, f, "Dough3Mix", bar_from=f - 9)
    # The dough ball rises out of the bowl with a squash and a twinkle.
    t.blank("bindMC", f + 1)
    t.put("contents", f + 1, symbol="Dough3Herb", x=BOWL_X, y=BOWL_Y, scaleY=FLAT)
    t.put("puff", f + 2, symbol="DoughBall", x=BOWL_X, y=BOWL_Y + 20, scale=0.8, alpha=1, tween={"ease": "quadOut"})
    t.put("puff", f + 12, y=BOWL_Y - 40, scaleX=0.9, scaleY=1.15, tween={"ease": "quadIn"})
    t.put("puff", f + 20, y=BOWL_Y + 6, scaleX=1.25, scaleY=0.8, tween={"ease": "sineOut"})
    t.put("puff", f + 26, y=BOWL_Y + 6, scaleX=1, scaleY=1.02, tween={"ease": "sineInOut"})
    t.put("puff", f + 32, scale=1.05)
    t.put("twinkles", f + 20, symbol="TwinklesSmall", x=BOWL_X, y=BOWL_Y - 40, scale=0.3, alpha=0, tween={"ease": "backOut"})
    t.put("twinkles", f + 32, scale=1, alpha=1)
    f += 36
    ordered(t)
    mixes = [p.stage_shape("Dough3Herb", [p.dough_smooth(flecks=True)]),
             p.mix_clip("Dough3Mix", f"Dough3Bowl{len(GOODS_3)}", "Dough3Herb")]
    card = [p.recipe_steps("Dough3Steps", names), p.recipe_card("Dough3Card", "Dough3Steps", len(names))]
    return [s for pair in extra for s in pair] + looks + mixes + card + [t.clip("DoughStep3", f, OFFSET_3)]


def auto_mix():
    return clip("AutoMix", [layer("swirl", [key(1, symbol="MixSwirl", rotation=0, tween=True), key(40, rotation=702)])],
                frames=40)


# The step clips of the dough frames of the main clip, and where each stands on it.
STEPS = {4: ("DoughStep1", OFFSET_1), 7: ("DoughStep2", OFFSET_2), 8: ("DoughStep3", OFFSET_3)}
SCENE = "DoughRoom"


def room():
    return still(SCENE, [{"symbol": "KitchenRoom"}, {"symbol": "WindowArt", "x": 170, "y": 210, "scale": 0.8},
                         {"symbol": "ShelfArt", "x": 770, "y": 250}, {"symbol": "WallClock", "x": 770, "y": 130}])


def symbols():
    used = sorted({g for row in (GOODS_1, GOODS_2, GOODS_3) for _, g, _ in row})
    out = p.symbols() + [p.drag_good(g) for g in used] + [auto_mix(), room()]
    cards = {len(GOODS_1), len(GOODS_3)}
    out += [p.card_back(c) for c in sorted(cards)]
    out += scene_one() + scene_two() + scene_three()
    return out
