"""The art of the cooking scenes of the main clip: frames 11 (the dough and the sauce), 13 (the choice of the
toppings), 15 (the cutting boards), 17 (cheese and toppings on the pizza) and 19 (baking).

Each module returns symbol dictionaries (docs/art-format.md); `outputs()` gathers them into the files that
tools/art/make-art writes and checks. The main clip's generator (tools/art/shell/mainclip.py) asks `scene_of`,
`step_of` and `main_layers` for what stands on these frames.
"""

from . import base, baking, cutting, kinds, sauce, topping, toppings
from .base import generated_file

# The main clip's frames drawn here: the backdrop and the step clip ("stepMC") of each.
SCENES = {11: "SauceScenery", 13: "KindScenery", 15: "CutScenery", 17: "ToppingScenery", 19: "BakeScenery"}
STEPS = {11: "SauceStep", 13: "KindStep", 15: "CutStep", 17: "ToppingStep"}


def scene_of(frame):
    """The backdrop of a main clip frame drawn here, or None."""
    return SCENES.get(frame)


def step_of(frame):
    """The step clip of a main clip frame drawn here, or None."""
    return STEPS.get(frame)


def main_layers(frames):
    """Layers of the main clip's own children on these frames: the next button of the toppings, and the baking
    scene's pizza ("bowl"), timing game ("mc") and fire bar ("pb2")."""
    return topping.main_layers(frames) + baking.main_layers(frames)


def outputs():
    return {
        "symbols/generated/cooking-base.json": generated_file(base.symbols()),
        "symbols/generated/cooking-sauce.json": generated_file(sauce.symbols()),
        "symbols/generated/cooking-kinds.json": generated_file(kinds.symbols()),
        "symbols/generated/cooking-cut.json": generated_file(cutting.symbols()),
        "symbols/generated/cooking-toppings.json": generated_file(toppings.symbols()),
        "symbols/generated/cooking-topping.json": generated_file(topping.symbols()),
        "symbols/generated/cooking-bake.json": generated_file(baking.symbols()),
    }
