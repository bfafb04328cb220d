"""The dough scenes of the main clip (frames 4, 7 and 8): the bowl, the goods to drop into it, the pouring and the
stirring.

`outputs()` gives the file that tools/art/make-art writes and checks; `SCENES`, `STEPS` and `STEP_AT` are what the
main clip's generator (tools/art/shell/mainclip.py) puts on the dough frames.
"""

from shell.common import symbol_file

from . import scenes

SCENES = {frame: scenes.SCENE for frame in scenes.STEPS}
STEPS = {frame: step for frame, (step, _) in scenes.STEPS.items()}
STEP_AT = {frame: at for frame, (_, at) in scenes.STEPS.items()}


def outputs():
    return {"symbols/generated/cooking-dough.json": symbol_file(scenes.symbols())}
