"""The consent popups' generated art: the picture library's five bitmaps and the input elements' clips."""

from shell.common import symbol_file

from . import bitmaps, inputs


def outputs():
    files = dict(bitmaps.outputs())
    files["symbols/generated/privacy-inputs.json"] = symbol_file(inputs.symbols()).replace("tools/art/shell", "tools/art/privacy")
    return files
