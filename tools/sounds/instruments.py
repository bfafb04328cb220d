"""The game's two tuned timbres, shared by the tune and the effects.

marimba: a wooden bar struck with a soft mallet: a strong fundamental, the bar's inharmonic fourth partial (about
3.9 times the fundamental) and a faint tenth, the upper ones dying fast; low notes ring longer than high ones.
music_box: a plucked steel tine: almost a pure sine with a bright, quickly fading upper ring.
"""

import functools

from dsp import fade_edges, note_freq, partials


@functools.lru_cache(maxsize=None)
def marimba(note, seconds=1.2):
    f = note_freq(note) if isinstance(note, str) else note
    ring = 0.55 * (220.0 / f) ** 0.5  # bigger bars ring longer
    tone = partials(f, seconds, [(1.0, 1.0, ring), (3.93, 0.22, ring * 0.12), (9.2, 0.05, ring * 0.05)],
                    attack=0.0015)
    return tuple(fade_edges(tone, 0.0, 0.05))


@functools.lru_cache(maxsize=None)
def music_box(note, seconds=1.8):
    f = note_freq(note) if isinstance(note, str) else note
    tone = partials(f, seconds, [(1.0, 1.0, 0.5), (2.0, 0.08, 0.25), (5.4, 0.12, 0.05), (8.1, 0.04, 0.025)],
                    attack=0.001)
    return tuple(fade_edges(tone, 0.0, 0.08))
