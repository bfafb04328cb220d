"""The five named bitmaps of the consent popups' picture library, as PNG bytes.

White-ish faces so that a description's tint ("color") takes well; the outline and highlight follow the shell's
buttons and panels (shared/ART.md).
"""

from .png import Canvas

OUTLINE = "#4A2C1D"


def bg_dark():
    """A dark see-through panel, for overlays and dimmed boxes."""
    c = Canvas(240, 160)
    c.round_rect((0, 0, 240, 160), 24, OUTLINE, 0.82)
    return c.png()


def bg_honey():
    """The popups' cream panel with a crust edge and a soft top highlight."""
    c = Canvas(480, 320)
    c.round_rect((4, 8, 472, 308), 34, OUTLINE, 0.22)
    c.round_rect((2, 2, 472, 306), 34, OUTLINE)
    c.round_rect((7, 7, 462, 296), 30, "#FFF4E0")
    c.round_rect((26, 20, 300, 10), 5, "#FFFFFF", 0.7)
    return c.png()


def btn_honey():
    """The popups' button: a cheese-yellow pill with the dark outline; black labels read well on it."""
    c = Canvas(300, 96)
    c.round_rect((2, 8, 296, 86), 40, OUTLINE, 0.25)
    c.round_rect((2, 2, 296, 86), 40, OUTLINE)
    c.round_rect((6, 6, 288, 78), 36, "#E9A92A")
    c.round_rect((6, 6, 288, 70), 36, "#FFC93C")
    c.round_rect((28, 14, 150, 12), 6, "#FFFFFF", 0.55)
    return c.png()


def flag(ticked):
    """A tick box: empty when up, a green tick when down."""
    c = Canvas(72, 72)
    c.round_rect((2, 4, 68, 66), 14, OUTLINE, 0.25)
    c.round_rect((2, 2, 66, 66), 14, OUTLINE)
    c.round_rect((6, 6, 58, 58), 11, "#FFFFFF")
    if ticked:
        c.polyline([(17, 37), (30, 50), (55, 20)], 10, "#4CC35A")
    return c.png()


def outputs():
    return {
        "bitmaps/generated/privacy-bg-dark.png": bg_dark(),
        "bitmaps/generated/privacy-bg-honey.png": bg_honey(),
        "bitmaps/generated/privacy-btn-honey.png": btn_honey(),
        "bitmaps/generated/privacy-flag-up.png": flag(False),
        "bitmaps/generated/privacy-flag-down.png": flag(True),
    }
