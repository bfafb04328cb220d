"""bgAudio: the background tune, a light marimba and music-box piece in C major that loops without a seam.

120 beats a minute, 16 bars of 4/4 (32 s): an eighth note is exactly 11025 samples, so every note starts on a
whole sample and the loop has a whole number of bars. The piece is mixed into a circular buffer: whatever rings past
the last bar continues at the start, so the end flows into the beginning exactly as bar 16 flows into bar 1 when it
repeats.
"""

import random

from dsp import RATE, add, filtered, noise, normalize, envelope, ar
from instruments import marimba, music_box

EIGHTH = 0.25  # seconds
BAR = 8 * EIGHTH

CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm", "G",
          "F", "G", "Em", "Am", "F", "G", "C", "G7"]

TRIADS = {
    "C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"), "G": ("G", "B", "D"),
    "Dm": ("D", "F", "A"), "Em": ("E", "G", "B"), "G7": ("G", "B", "F"),
}

# The melody, bar by bar: note/length in eighths ("r" rests). Every bar adds up to 8.
MELODY = [
    "E5/2 G5/2 C6/3 B5/1", "A5/2 E5/2 C5/4", "F5/2 A5/2 C6/2 A5/2", "G5/3 F5/1 E5/2 D5/2",
    "E5/2 G5/2 C6/2 E6/2", "D6/2 C6/2 A5/4", "F5/2 A5/2 D6/2 C6/2", "B5/3 A5/1 G5/4",
    "A5/1 C6/1 A5/2 F5/2 A5/2", "B5/1 D6/1 B5/2 G5/2 B5/2", "G5/1 B5/1 G5/2 E5/2 G5/2", "C6/2 B5/2 A5/4",
    "F5/2 G5/2 A5/2 C6/2", "D6/2 C6/2 B5/2 G5/2", "C6/2 E5/2 G5/2 E5/2", "D5/2 F5/2 B5/2 G5/2",
]


def lay_melody(buf):
    for bar, line in enumerate(MELODY):
        pos = 0
        for token in line.split():
            note, length = token.split("/")
            if note != "r":
                add(buf, music_box(note), bar * BAR + pos * EIGHTH, 0.30, wrap=True)
            pos += int(length)
        assert pos == 8, f"bar {bar + 1} has {pos} eighths"


def lay_bass(buf):
    # A bouncing bass: root on beat 1 and its "and", the fifth on beat 3, the root an octave up on beat 4.
    for bar, chord in enumerate(CHORDS):
        root, _, fifth = TRIADS[chord]
        if chord == "G7":
            fifth = "D"
        t = bar * BAR
        for eighth, note, gain in ((0, root + "3", 0.42), (3, root + "3", 0.22), (4, fifth + "3", 0.30),
                                   (6, root + "4", 0.20)):
            add(buf, marimba(note), t + eighth * EIGHTH, gain, wrap=True)


# Close voicings in the middle register that move as little as possible from chord to chord.
VOICINGS = {
    "C": ("E4", "G4", "C5"), "Am": ("E4", "A4", "C5"), "F": ("F4", "A4", "C5"), "G": ("D4", "G4", "B4"),
    "Dm": ("D4", "F4", "A4"), "Em": ("E4", "G4", "B4"), "G7": ("D4", "F4", "B4"),
}


def lay_chords(buf):
    # Soft chord strokes on beats 2 and 4, the three bars struck a hair apart like a roll.
    for bar, chord in enumerate(CHORDS):
        for beat in (2, 6):
            for k, note in enumerate(VOICINGS[chord]):
                add(buf, marimba(note, 0.9), bar * BAR + beat * EIGHTH + k * 0.008, 0.09, wrap=True)


def lay_shaker(buf, rng):
    # A barely-there shaker on the off-beats keeps the tune moving.
    grain = filtered(noise(rng, 0.06), "highpass", 6000, 0.7)
    grain = envelope(grain, ar(0.004, 0.015))
    for bar in range(len(CHORDS)):
        for eighth in (1, 3, 5, 7):
            add(buf, grain, bar * BAR + eighth * EIGHTH, 0.035 if eighth in (3, 7) else 0.02, wrap=True)


def bg_audio():
    rng = random.Random(20240601)
    buf = [0.0] * int(round(len(CHORDS) * BAR * RATE))
    lay_bass(buf)
    lay_chords(buf)
    lay_melody(buf)
    lay_shaker(buf, rng)
    # No fades at the ends: the circular mix makes the last sample flow into the first.
    return normalize(buf, -6.0)
