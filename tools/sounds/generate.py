"""Writes every sound of the game as a 16-bit mono WAV into the given folder (make-sounds encodes them).

usage: generate.py OUTPUT_DIR
"""

import os
import sys

import effects
import tune
from dsp import fade_edges, normalize, write_wav

# Asset name -> (maker, peak level in dBFS). The names are the ones the game plays by.
SOUNDS = {
    "bgAudio": (tune.bg_audio, None),  # levelled by the tune itself; a loop keeps its edges as they are
    "pop": (effects.pop, -6),
    "camera": (effects.camera, -7),
    "broom": (effects.broom, -8),
    "horseShoe": (effects.horse_shoe, -6),
    "glass": (effects.glass, -8),
    "petSound": (effects.pet_sound, -8),
    "loveSound": (effects.love_sound, -6),
    "flyerSound": (effects.flyer_sound, -8),
    "addGoldSound": (effects.add_gold_sound, -6),
    "fetchFail": (effects.fetch_fail, -6),
    "fetchSucess": (effects.fetch_sucess, -6),
    "mixMusic": (effects.mix_music, -9),
    "failMusic": (effects.fail_music, -6),
    "sucessMusic": (effects.sucess_music, -5),
    "doorMusic": (effects.door_music, -7),
    "flourSound": (effects.flour_sound, -7),
    "waterSound1": (effects.water_sound1, -6),
    "waterSound2": (effects.water_sound2, -8),
    "cutMusic": (effects.cut_music, -6),
    "fireCrackle": (effects.fire_crackle, -7),
}

LOOPS = {"bgAudio", "mixMusic"}


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, (maker, peak_db) in SOUNDS.items():
        sound = maker()
        if peak_db is not None:
            sound = normalize(sound, peak_db)
            if name not in LOOPS:
                sound = fade_edges(sound)
        write_wav(os.path.join(out_dir, name + ".wav"), sound)


if __name__ == "__main__":
    main()
