"""The cupboard-search scenes of the main clip (the ingredient fetches and the search for the chosen kind) and the
pantry goods that every cooking scene shares.

`outputs()` gives the files that tools/art/make-art writes and checks; `SCENES`, `STEPS` and `main_layers` are what
the main clip's generator (tools/art/shell/mainclip.py) puts on the search frames.
"""

from shell.common import symbol_file

from . import cupboard, goods, scenes
from .scenes import SCENES, STEPS, main_layers  # noqa: F401


def outputs():
    return {
        "symbols/generated/cooking-goods.json": symbol_file(goods.symbols()),
        "symbols/generated/cooking-search.json": symbol_file(cupboard.symbols() + scenes.symbols()),
    }
