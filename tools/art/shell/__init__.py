"""The game shell's generated art: cook poses, kitchen rooms, turn scenes, the main clip and small effects.

Each module returns symbol dictionaries (docs/art-format.md); `outputs()` gathers them into the files that
tools/art/make-art writes and checks.
"""

from . import cook, effects, mainclip, pizza, scenery, turns
from .common import symbol_file


def outputs():
    return {
        "drawings/generated/shell-room.svg": scenery.room_svg(),
        "symbols/generated/shell-cook.json": symbol_file(cook.symbols()),
        "symbols/generated/shell-scenery.json": symbol_file(scenery.symbols() + effects.symbols()),
        "symbols/generated/shell-pizza.json": symbol_file(pizza.symbols()),
        "symbols/generated/shell-turns.json": symbol_file(turns.symbols()),
        "symbols/generated/shell-main.json": symbol_file(mainclip.symbols()),
    }
