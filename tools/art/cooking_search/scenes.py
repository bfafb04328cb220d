"""The cupboard-search frames of the main clip: the three ingredient fetches (frames 3, 6 and 10) and the second
search for the goods of the chosen kind (frame 14).

What the search code looks up, by instance name:
- on the main clip: the goods "g_<n>" (on the shelves), the doors "door_1".."door_3", the cook "personMC" and, on
  the fetch frames, "deskContainer" (the found goods "d_<n>") and "showContainer" (the shopping list, one page
  per frame, entries "s_<n>" with an inner "mc");
- on frame 14 the desk and the list live in "stepMC", one frame per kind.
A good, its list entry and its desk item share the number after the prefix.

Every position here is in stage units (the main clip and "stepMC" stand at the stage's origin).
"""

from shell.common import (BASIL, OK_GREEN, OUTLINE, TOMATO, WHITE, WOOD, WOOD_DARK, clip, key, layer, n, shape, still,
                          stroke, text)

from . import goods
from .cupboard import CAB_TOP, bay_x, slot

# The goods of each search: number -> (good, compartment, row, pos). Numbers on no page are the wrong goods.
FETCHES = {
    3: {"goods": {1: ("Flour", 0, 1, 0), 2: ("Sugar", 2, 0, 1), 3: ("Salt", 1, 1, 1), 4: ("Yeast", 2, 1, 0),
                  5: ("Water", 1, 0, -1), 6: ("Boot", 1, 1, -1), 13: ("Duck", 0, 0, 0)},
        "pages": [[1, 2, 3], [4, 5]]},
    6: {"goods": {31: ("Milk", 1, 0, 1), 32: ("Eggs", 0, 1, 0), 33: ("Oil", 2, 0, -1), 34: ("Butter", 2, 1, 0),
                  35: ("Honey", 0, 0, 0), 36: ("Herbs", 1, 1, 1), 37: ("Teapot", 1, 1, -1)},
        "pages": [[31, 32, 33], [34, 35, 36]]},
    10: {"goods": {41: ("Tomatoes", 2, 1, 0), 42: ("Cheese", 0, 0, 0), 43: ("Ball", 1, 1, 0)},
         "pages": [[41, 42]]},
}
# The second search: every kind's goods stand in the cabinet; the list of the chosen kind wants its three.
KIND_GOODS = {51: ("Pepperoni", 0, 0, -1), 52: ("Basil", 1, 1, 1), 53: ("Onion", 2, 0, 1),
              54: ("Mushroom", 1, 0, -1), 55: ("Pepper", 2, 1, -1), 56: ("Olives", 0, 1, 1),
              57: ("Ham", 2, 0, -1), 58: ("Pineapple", 0, 1, -1), 59: ("Corn", 1, 0, 1)}
KIND_PAGES = [[51, 52, 53], [54, 55, 56], [57, 58, 59]]
SEARCH_FRAME = 14
FETCH_FRAMES = [3, 6, 10]

DESK_Y = 486            # where found goods stand on the counter top
DESK_X, DESK_STEP = 515, 104
LIST_X, LIST_Y = 108, 286  # the middle of the shopping list
ROW_H = 78
COOK = {"x": 918, "y": 658, "scale": 0.62}
DESK_FRAMES = 14        # a found good pops onto the desk (more than 5 frames: it plays, then stops)


def good_symbol(good):
    return "ShelfGood" + good


def shelf_good(good):
    """A good on a shelf: its contact shadow, the clear touch pad and the drawing."""
    art = goods.art_of(good)
    return still(good_symbol(good), [{"symbol": "PantryShadow", "y": 2}, {"symbol": "PantryPad"}, dict(art, name="art")])


def desk_item(good):
    """A found good landing on the desk: it drops in, squashes, springs back and settles, with a twinkle."""
    art = goods.art_of(good)
    s = art.get("scale", 1)
    a = dict(art)
    a.pop("scale", None)

    def k(frame, **f):
        return key(frame, **{kk: (v * s if kk in ("scale", "scaleX", "scaleY") else v) for kk, v in f.items()})
    keys = [dict(k(1, y=-90, scale=0.6, alpha=0, tween={"ease": "quadIn"}), **a),
            k(6, y=0, scaleX=1.2, scaleY=0.78, alpha=1, tween={"ease": "sineOut"}),
            k(9, scaleX=0.92, scaleY=1.1, tween={"ease": "sineInOut"}),
            k(12, scale=1)]
    return clip("DeskItem" + good, [
        layer("shadow", [key(1, symbol="PantryShadow", y=2, scale=0.4, alpha=0, tween={"ease": "quadIn"}),
                         key(6, scale=1.15, alpha=1, tween=True), key(12, scale=1)]),
        layer("art", keys),
        layer("twinkle", [key(1, empty=True), key(6, symbol="TwinklesSmall", y=-50, scale=0.2, alpha=0,
                                                    tween={"ease": "backOut"}),
                          key(DESK_FRAMES, scale=0.55, alpha=1)]),
    ], frames=DESK_FRAMES)


def desk_slots(count):
    return [DESK_X + (i - (count - 1) / 2) * DESK_STEP for i in range(count)]


def desk_children(numbers, names):
    """The desk items of a search, in the order of its pages, spread along the counter."""
    out = []
    for number, x in zip(numbers, desk_slots(len(numbers))):
        out.append({"symbol": "DeskItem" + names[number], "name": f"d_{number}", "x": n(x), "y": DESK_Y})
    return out


# ------------------------------------------------------------------------------------------------ the list

def list_paper():
    """The shopping list: a sheet pinned to the wall, with a header and faint lines."""
    w, h = 164, 330
    d = [{"fill": OUTLINE, "fillAlpha": 0.15, "roundRect": [-w / 2 + 6, -h / 2 + 8, w, h, 12]},
         {"fill": WHITE, "stroke": stroke(), "roundRect": [-w / 2, -h / 2, w, h, 12]},
         {"fill": "#FFF4E0", "roundRect": [-w / 2 + 8, -h / 2 + 48, w - 16, h - 56, 8]}]
    for i in range(4):
        y = -h / 2 + 64 + ROW_H * i + ROW_H - 8
        d.append({"stroke": stroke(2, "#F0CFA6"), "path": f"M {-w / 2 + 14} {y} L {w / 2 - 14} {y}"})
    d += [{"fill": TOMATO, "stroke": stroke(3), "circle": [0, -h / 2 + 4, 11]},
          {"fill": WHITE, "fillAlpha": 0.5, "circle": [-3, -h / 2 + 1, 3.5]}]
    return shape("ListPaper", d)


def entry_looks():
    box = [-18, -18, 36, 36, 8]
    return [
        shape("ListBoxEmpty", [{"fill": WHITE, "stroke": stroke(3.5), "roundRect": box}]),
        shape("ListBoxTicked", [{"fill": OK_GREEN, "stroke": stroke(3.5), "roundRect": box},
                                {"stroke": stroke(6, WHITE), "path": "M -9 0 L -2 8 L 11 -8"}]),
        # The cover of an entry still wanted: a patch of the list's paper under its picture and empty box.
        shape("ListEntryPatch", [{"fill": "#FFF4E0", "roundRect": [-78, -36, 156, 68, 8]}]),
    ]


def list_entry(good):
    """"s_<n>": the entry ticked off (the good faded, a green tick) under "mc", the entry still wanted (the good
    bright, an empty box); the search hides "mc" when the good is found."""
    art = goods.art_of(good)
    s = art.get("scale", 1) * 0.52
    icon = dict(art, x=-34, y=26, scale=s)
    wanted = still("ListWanted" + good, [{"symbol": "ListEntryPatch"}, dict(icon), {"symbol": "ListBoxEmpty", "x": 44}])
    found = [dict(icon, alpha=0.45), {"symbol": "ListBoxTicked", "x": 44}]
    entry = clip("ListEntry" + good, [
        layer("found", [key(1, **found[0])]),
        layer("tick", [key(1, **found[1])]),
        layer("mc", [key(1, symbol="ListWanted" + good, name="mc")]),
    ], frames=1)
    return [wanted, entry]


def list_clip(name, pages, names):
    """"showContainer": one frame per page; its entries "s_<n>" stand in rows, the page number at the foot."""
    layers = [layer("paper", [key(1, symbol="ListPaper")]),
              layer("header", [key(1, symbol="ListHeader", y=-136)])]
    rows = max(len(p) for p in pages)
    for row in range(rows):
        keys = []
        for i, page in enumerate(pages):
            if row < len(page):
                number = page[row]
                keys.append(key(i + 1, symbol="ListEntry" + names[number], name=f"s_{number}", x=0,
                                y=-78 + ROW_H * row))
            else:
                keys.append(key(i + 1, empty=True))
        layers.append(layer(f"row {row}", keys))
    if len(pages) > 1:
        layers.append(layer("page", [key(i + 1, symbol=f"ListPage{i + 1}of{len(pages)}", y=134) for i in range(len(pages))]))
    return clip(name, layers, frames=len(pages))


def list_texts(page_counts):
    out = [text("ListHeader", [-80, -18, 160, 36], 26, "Find!", color=TOMATO)]
    for total in sorted(set(page_counts)):
        if total > 1:
            for i in range(total):
                out.append(text(f"ListPage{i + 1}of{total}", [-60, -15, 120, 30], 22, f"{i + 1} / {total}"))
    return out


# ------------------------------------------------------------------------------------------------ the scenes

def counter():
    """The counter under the cabinet, where found goods are set down: a worktop over a row of drawers."""
    left, right, top = 196, 834, 462
    w = right - left
    d = [{"fill": WOOD_DARK, "stroke": stroke(), "roundRect": [left + 14, top + 30, w - 28, 700 - top, 10]}]
    for i in range(3):
        x = left + 26 + i * (w - 52) / 3
        dw = (w - 52) / 3 - 12
        d += [{"fill": "#5FB4E6", "stroke": stroke(3), "roundRect": [n(x + 6), top + 48, n(dw), 68, 10]},
              {"fill": "#5FB4E6", "stroke": stroke(3), "roundRect": [n(x + 6), top + 128, n(dw), 80, 10]},
              {"fill": "#FFC93C", "stroke": stroke(3), "roundRect": [n(x + dw / 2 - 16), top + 74, 44, 12, 6]},
              {"fill": "#FFC93C", "stroke": stroke(3), "roundRect": [n(x + dw / 2 - 16), top + 160, 44, 12, 6]}]
    d += [{"fill": WOOD, "stroke": stroke(), "roundRect": [left, top, w, 34, 10]},
          {"fill": WHITE, "fillAlpha": 0.3, "roundRect": [left + 14, top + 6, w * 0.55, 6, 3]}]
    return shape("SearchCounter", d)


def scene_still(name, decor):
    return still(name, [{"symbol": "KitchenRoom"}] + decor + [{"symbol": "CabinetBody"}, {"symbol": "SearchCounter"}])


def scenes():
    """The rooms of the searches; what hangs right of the cupboard keeps clear of the sound panel (x 924 and on)."""
    plant = {"symbol": "PottedPlant", "x": 872, "y": 372}
    return [
        scene_still("SearchScene1", [{"symbol": "WallClock", "x": 872, "y": 120}, plant]),
        scene_still("SearchScene2", [{"symbol": "WallClock", "x": 872, "y": 140, "scale": 0.8}]),
        scene_still("SearchScene3", [{"symbol": "WallClock", "x": 872, "y": 120}, plant]),
        scene_still("SearchScene4", [{"symbol": "HangingPans", "x": 872, "y": 30, "scale": 0.4}, plant]),
    ]


def potted_plant():
    return shape("PottedPlant", [
        {"fill": BASIL, "stroke": stroke(3), "path": "M 0 -40 Q -40 -60 -34 -96 Q -6 -80 0 -40 Z"},
        {"fill": BASIL, "stroke": stroke(3), "path": "M 0 -40 Q 36 -66 30 -104 Q 4 -84 0 -40 Z"},
        {"fill": "#3F8F41", "stroke": stroke(3), "path": "M 0 -40 Q -8 -86 4 -118 Q 18 -84 0 -40 Z"},
        {"fill": TOMATO, "stroke": stroke(), "path": "M -30 -44 L 30 -44 L 22 0 L -22 0 Z"},
        {"fill": "#C7321D", "stroke": stroke(3), "roundRect": [-34, -50, 68, 12, 5]},
        {"fill": OUTLINE, "fillAlpha": 0.15, "ellipse": [0, 2, 30, 5]},
    ])


def fetch_names(number_goods):
    return {number: g for number, (g, *_rest) in number_goods.items()}


def desk_symbol(frame):
    return f"SearchDesk{FETCH_FRAMES.index(frame) + 1}"


def list_symbol(frame):
    return f"SearchList{FETCH_FRAMES.index(frame) + 1}"


def fetch_parts():
    """The desk and the list of each fetch frame."""
    out = []
    for frame in FETCH_FRAMES:
        f = FETCHES[frame]
        names = fetch_names(f["goods"])
        found = [number for page in f["pages"] for number in page]
        out.append(still(desk_symbol(frame), desk_children(found, names)))
        out.append(list_clip(list_symbol(frame), f["pages"], names))
    return out


def search_step():
    """"stepMC" of frame 14: one frame per kind, each with the kind's desk items and its list."""
    names = fetch_names(KIND_GOODS)
    # One layer per desk slot, its item changing with the kind; the list's symbol changes with the kind too.
    layers = []
    for row in range(3):
        keys = []
        for i in range(3):
            c = desk_children(KIND_PAGES[i], names)[row]
            keys.append(dict(key(i + 1), **c))
        layers.append(layer(f"desk {row}", keys))
    layers.append(layer("showContainer", [key(i + 1, symbol=f"KindList{i + 1}", name="showContainer", x=LIST_X, y=LIST_Y)
                                          for i in range(3)]))
    lists = [list_clip(f"KindList{i + 1}", [KIND_PAGES[i]], names) for i in range(3)]
    return lists + [clip("SearchStep", layers, frames=3)]


def main_layers(total_frames):
    """The search frames' own layers of the main clip: goods, doors, desk, list and cook, each only on the frames
    that have them (blank keys elsewhere, so every frame's objects are new)."""
    frames = FETCH_FRAMES + [SEARCH_FRAME]

    def per_frame(placement_of):
        keys = []
        for frame in range(1, total_frames + 1):
            p = placement_of(frame) if frame in frames else None
            if p is None:
                if keys and "empty" not in keys[-1]:
                    keys.append(key(frame, empty=True))
                elif not keys:
                    keys.append(key(frame, empty=True))
                continue
            keys.append(dict(key(frame), **p))
        return keys

    def goods_of(frame):
        return KIND_GOODS if frame == SEARCH_FRAME else FETCHES[frame]["goods"]

    def good_at(rank):
        def placement(frame):
            items = sorted(goods_of(frame).items())
            if rank >= len(items):
                return None
            number, (good, bay, row, pos) = items[rank]
            x, y = slot(bay, row, pos)
            return {"symbol": good_symbol(good), "name": f"g_{number}", "x": n(x), "y": n(y)}
        return placement

    layers = [layer(f"good {rank}", per_frame(good_at(rank))) for rank in range(9)]
    for d in range(3):
        layers.append(layer(f"door_{d + 1}", per_frame(
            lambda f, d=d: {"symbol": "CabinetDoor", "name": f"door_{d + 1}", "x": n(bay_x(d)), "y": CAB_TOP})))
    layers.append(layer("deskContainer", per_frame(
        lambda f: None if f == SEARCH_FRAME else {"symbol": desk_symbol(f), "name": "deskContainer"})))
    layers.append(layer("showContainer", per_frame(
        lambda f: None if f == SEARCH_FRAME else {"symbol": list_symbol(f), "name": "showContainer",
                                                  "x": LIST_X, "y": LIST_Y})))
    layers.append(layer("personMC", per_frame(lambda f: dict({"symbol": "BoyBody", "name": "personMC"}, **COOK))))
    return layers


SCENES = {3: "SearchScene1", 6: "SearchScene2", 10: "SearchScene3", SEARCH_FRAME: "SearchScene4"}
STEPS = {SEARCH_FRAME: "SearchStep"}


def symbols():
    all_goods = sorted({g for f in FETCHES.values() for (g, *_r) in f["goods"].values()} |
                       {g for (g, *_r) in KIND_GOODS.values()})
    listed = sorted({fetch_names(f["goods"])[number] for f in FETCHES.values() for p in f["pages"] for number in p} |
                    {g for (g, *_r) in KIND_GOODS.values()})
    out = [shelf_good(g) for g in all_goods]
    out += [desk_item(g) for g in listed]
    out += [list_paper()] + entry_looks()
    for g in listed:
        out += list_entry(g)
    out += list_texts([len(f["pages"]) for f in FETCHES.values()])
    out += [counter(), potted_plant()] + scenes() + fetch_parts() + search_step()
    return out
