"""The art of the consent popups' input elements: the parental task, the age keypad, the age grid and the year
wheel. Code finds the named children (b0..., bb, txt, txt_age, txt_task, txt_X, txt_wrong, btnUp, btnDown) and
writes their texts; everything sits in the element's own units with the origin at the top-left."""

from shell.common import CHEESE, NO_RED, OUTLINE, WALL, WHITE, clip, layer, place, shape, stroke, text

KEY = 84      # key face size, above the 64-unit tap minimum
GAP = 14


def key_shape(name, w, h, face):
    return shape(name, [
        {"fill": OUTLINE, "fillAlpha": 0.22, "roundRect": [-w / 2, -h / 2 + 6, w, h, 18]},
        {"fill": face, "stroke": stroke(), "roundRect": [-w / 2, -h / 2, w, h, 18]},
        {"fill": WHITE, "fillAlpha": 0.45, "roundRect": [-w / 2 + 12, -h / 2 + 8, w - 40, 8, 4]},
    ])


def key_clip(name, face_symbol, w, size=34):
    """A key: its face and a label field txt, centred on the origin."""
    return clip(name, [layer("face", [{"frame": 1, "symbol": face_symbol}]),
                       layer("txt", [{"frame": 1, "symbol": name + "Label", "name": "txt"}])], frames=1), \
        text(name + "Label", [-w / 2, -size * 0.62, w, size * 1.3], size, "")


def still(name, parts):
    return clip(name, [layer(p.get("name") or f"part{i}", [dict({"frame": 1}, **p)]) for i, p in enumerate(parts)],
                frames=1)


def common_symbols():
    symbols = [key_shape("PrivacyKeyFace", KEY, KEY, CHEESE), key_shape("PrivacyBackFace", KEY, KEY, NO_RED),
               key_shape("PrivacyWideKeyFace", 96, 70, CHEESE)]
    for name, face, w in (("PrivacyKey", "PrivacyKeyFace", KEY), ("PrivacyBackKey", "PrivacyBackFace", KEY),
                          ("PrivacyWideKey", "PrivacyWideKeyFace", 96)):
        symbols.extend(key_clip(name, face, w))
    symbols.append(text("PrivacyAgeDisplay", [0, 0, 3 * KEY + 2 * GAP, 64], 44, ""))
    return symbols


def display_board(name, w, h):
    return shape(name, [{"fill": OUTLINE, "fillAlpha": 0.85, "roundRect": [0, 0, w, h, 16]}])


def age9():
    width = 3 * KEY + 2 * GAP
    parts = [place("PrivacyAgeBoard9"), place("PrivacyAgeDisplay", "txt_age")]
    # Phone order: 1 2 3 / 4 5 6 / 7 8 9 / back 0.
    cells = {d: ((d - 1) % 3, (d - 1) // 3) for d in range(1, 10)}
    cells[0] = (1, 3)
    for digit, (col, row) in sorted(cells.items()):
        parts.append(place("PrivacyKey", f"b{digit}", x=KEY / 2 + col * (KEY + GAP), y=78 + KEY / 2 + row * (KEY + GAP)))
    parts.append(place("PrivacyBackKey", "bb", x=KEY / 2, y=78 + KEY / 2 + 3 * (KEY + GAP)))
    return [display_board("PrivacyAgeBoard9", width, 64), still("McAge9", parts)]


def age20():
    cols, w, h = 5, 96, 70
    width = cols * w + (cols - 1) * GAP
    parts = [place("PrivacyAgeBoard20"), place("PrivacyAgeDisplay", "txt_age", x=(width - (3 * KEY + 2 * GAP)) / 2)]
    # Key n shows the age 19 - n; the grid reads 0...19 from the top-left.
    for n in range(20):
        age = 19 - n
        parts.append(place("PrivacyWideKey", f"b{n}", x=w / 2 + (age % cols) * (w + GAP),
                           y=78 + h / 2 + (age // cols) * (h + GAP)))
    parts.append(place("PrivacyBackKey", "bb", x=width / 2, y=78 + h / 2 + 4 * (h + GAP) + 8))
    return [display_board("PrivacyAgeBoard20", width, 64), still("McAge20", parts)]


def parents_task():
    width = 6 * KEY + 5 * GAP
    parts = [place("PrivacyTaskText", "txt_task", y=40), place("PrivacyTaskXText", "txt_X", y=110),
             place("PrivacyTaskWrongText", "txt_wrong", y=172)]
    for i in range(6):
        parts.append(place("PrivacyKey", f"b{i}", x=KEY / 2 + i * (KEY + GAP), y=262))
    return [text("PrivacyTaskText", [0, 0, width, 60], 48, ""),
            text("PrivacyTaskXText", [0, 0, width, 56], 40, ""),
            text("PrivacyTaskWrongText", [0, 0, width, 40], 28, "Wrong answer, try again!", color=NO_RED),
            still("McParentsTask", parts)]


def scroll():
    w = 220
    drum = shape("PrivacyWheelDrum", [
        {"fill": OUTLINE, "fillAlpha": 0.22, "roundRect": [0, 6, w, 150, 22]},
        {"fill": WALL, "stroke": stroke(), "roundRect": [0, 0, w, 150, 22]},
        {"fill": CHEESE, "fillAlpha": 0.55, "roundRect": [8, 52, w - 16, 46, 12]},
    ])
    arrow_up = shape("PrivacyArrowUp", [
        {"fill": CHEESE, "stroke": stroke(), "roundRect": [-42, -34, 84, 68, 18]},
        {"fill": OUTLINE, "path": "M -18 10 L 0 -12 L 18 10 Z"},
    ])
    arrow_down = shape("PrivacyArrowDown", [
        {"fill": CHEESE, "stroke": stroke(), "roundRect": [-42, -34, 84, 68, 18]},
        {"fill": OUTLINE, "path": "M -18 -10 L 0 12 L 18 -10 Z"},
    ])
    # Three lines of 32 with a leading of 4 fit the drum's 150 with the middle one on the band; 36 clipped the third.
    field = dict(text("PrivacyWheelText", [0, 2, w, 150], 32, ""), multiline=True)
    field["format"]["leading"] = 4
    parts = [place("PrivacyWheelDrum"), place("PrivacyWheelText", "txt"),
             place("PrivacyWheelUp", "btnUp", x=w / 2, y=-44), place("PrivacyWheelDown", "btnDown", x=w / 2, y=194)]
    return [drum, arrow_up, arrow_down, field, still("PrivacyWheelUp", [place("PrivacyArrowUp")]),
            still("PrivacyWheelDown", [place("PrivacyArrowDown")]), still("McScroll", parts)]


def symbols():
    return common_symbols() + age9() + age20() + parents_task() + scroll()
