"""The game's short effect sounds, each under one second, soft at the attack and never shrill.

Every function returns a list of samples at dsp.RATE; random parts use their own fixed seed so the output is the
same on every run.
"""

import math
import random

from dsp import (RATE, add, ar, envelope, fade_edges, filtered, glide, noise, note_freq, partials, silence,
                 soften, swell)
from instruments import marimba, music_box


def pop():
    """A round, bubbly button pop: a short sine that drops in pitch."""
    tone = glide(lambda t: 320 + 700 * math.exp(-t / 0.018), 0.12, ((1, 1.0), (2, 0.15)))
    return envelope(tone, ar(0.003, 0.03))


def camera():
    """A soft shutter: two muffled clicks with a little mechanical thump."""
    rng = random.Random(101)
    out = silence(0.3)
    for at, gain in ((0.0, 1.0), (0.11, 0.6)):
        click = envelope(filtered(noise(rng, 0.04), "bandpass", 2200, 1.2), ar(0.001, 0.006))
        thump = envelope(glide(lambda t: 170, 0.05), ar(0.002, 0.012))
        add(out, click, at, gain)
        add(out, thump, at, 0.35 * gain)
    return soften(out, 4500)


def broom():
    """Two brisk sweeps of a broom: breathy noise whose colour rises through each stroke."""
    rng = random.Random(102)
    out = silence(0.62)
    for at in (0.0, 0.3):
        stroke = filtered(noise(rng, 0.3), "bandpass", lambda t: 1500 + 7000 * t, 1.1)
        add(out, envelope(stroke, swell(0.3, 0.35)), at)
    return soften(out, 5000)


def horse_shoe():
    """A lucky horseshoe: a warm metal ding with a second, higher one for the sparkle."""
    bell = [(1.0, 1.0, 0.35), (2.76, 0.35, 0.16), (5.40, 0.15, 0.07), (8.93, 0.05, 0.04)]
    out = silence(0.8)
    add(out, partials(note_freq("E5"), 0.8, bell, attack=0.002))
    add(out, partials(note_freq("B5"), 0.68, bell, attack=0.002), 0.12, 0.55)
    return out


def glass():
    """A gentle clink of two glasses."""
    out = silence(0.5)
    clink = [(1.0, 1.0, 0.18), (2.32, 0.4, 0.07), (4.25, 0.15, 0.03)]
    add(out, partials(2093.0, 0.5, clink, attack=0.0008))
    add(out, partials(2217.0, 0.44, clink, attack=0.0008), 0.06, 0.6)
    return out


def pet_sound():
    """A happy little pet "mew": a voiced chirp that rises and falls with a touch of vibrato."""
    def pitch(t):
        contour = 620 + 380 * math.sin(math.pi * min(t / 0.32, 1.0)) ** 1.5
        return contour * (1 + 0.02 * math.sin(2 * math.pi * 7 * t))
    voice = glide(pitch, 0.42, ((1, 1.0), (2, 0.35), (3, 0.12)))
    voice = filtered(voice, "lowpass", 2500, 0.8)
    return envelope(voice, swell(0.42, 0.25))


def love_sound():
    """Warm hearts: a rising music-box arpeggio over a soft sine pad."""
    out = silence(0.75)
    for k, note in enumerate(("C6", "E6", "G6", "C7")):
        add(out, music_box(note)[: int(0.75 * RATE) - int(k * 0.07 * RATE)], k * 0.07, 0.5 - 0.06 * k)
    pad = glide(lambda t: note_freq("C5"), 0.75, ((1, 1.0), (2, 0.2)))
    add(out, envelope(pad, swell(0.75, 0.3)), 0, 0.25)
    return out


def flyer_sound():
    """Something flying past: a whoosh that rises to the middle and falls away."""
    rng = random.Random(103)
    air = filtered(noise(rng, 0.6), "bandpass", lambda t: 400 + 1700 * math.sin(math.pi * t / 0.6), 1.4)
    return soften(envelope(air, swell(0.6, 0.45)), 5000)


def add_gold_sound():
    """A coin: two bright quick notes, a fourth apart."""
    out = silence(0.45)
    coin = [(1.0, 1.0, 0.16), (3.0, 0.12, 0.05)]
    add(out, partials(note_freq("B5"), 0.08, coin, attack=0.001))
    add(out, partials(note_freq("E6"), 0.38, coin, attack=0.001), 0.07)
    return out


def fetch_fail():
    """A gentle "boop-boop" for a wrong pick: two round low notes going down."""
    out = silence(0.36)
    for at, note in ((0.0, "G4"), (0.15, "D4")):
        f = note_freq(note)
        tone = glide(lambda t, f=f: f * (1 - 0.06 * min(t / 0.15, 1.0)), 0.2, ((1, 1.0), (2, 0.18)))
        add(out, envelope(tone, ar(0.012, 0.06)), at)
    return out


def fetch_sucess():
    """A bright chime for a right pick: a quick major arpeggio on bell-like music-box tines."""
    out = silence(0.7)
    for k, note in enumerate(("C6", "E6", "G6")):
        add(out, music_box(note)[: int(0.7 * RATE) - int(k * 0.045 * RATE)], k * 0.045, 0.45)
    return out


def mix_music(length=0.96):
    """The whisk in the bowl, made to loop: four swirling strokes of wiry noise with small ticks of the wires on the
    bowl. Everything is mixed circularly, so repeats join without a seam."""
    rng = random.Random(104)
    out = [0.0] * int(round(length * RATE))
    stroke_len = length / 4
    for k in range(4):
        swirl = filtered(noise(rng, stroke_len), "bandpass",
                         lambda t: 1800 + 1500 * math.sin(math.pi * t / stroke_len), 2.0)
        add(out, envelope(swirl, swell(stroke_len, 0.55)), k * stroke_len, 0.8, wrap=True)
        for _ in range(3):
            tick = partials(rng.uniform(3000, 4200), 0.03, [(1.0, 1.0, 0.004)], attack=0.0005)
            add(out, tick, k * stroke_len + rng.uniform(0.05, stroke_len - 0.02), 0.25, wrap=True)
    return filtered_loop(out)


def filtered_loop(loop):
    """Softens a loop's top end without breaking the seam: the filter runs over two turns and the second is kept."""
    twice = filtered(loop + loop, "lowpass", 5000)
    return twice[len(loop):]


def fail_music():
    """The "uh-oh" under a wrong pick: two soft marimba notes falling a third, with a low bar beneath."""
    out = silence(0.85)
    add(out, marimba("E5"), 0.0, 0.7)
    add(out, marimba("C5"), 0.2, 0.7)
    add(out, marimba("C4"), 0.2, 0.4)
    return out


def sucess_music():
    """A short fanfare for a right pick and the good-job panel: da-da-da-DAA on marimba and music box."""
    out = silence(0.95)
    for at, note in ((0.0, "G5"), (0.1, "G5"), (0.2, "G5"), (0.32, "C6")):
        add(out, music_box(note), at, 0.5)
        add(out, marimba(note.replace("5", "4").replace("6", "5")), at, 0.3)
    for note in ("C4", "E4", "G4"):
        add(out, marimba(note), 0.32, 0.25)
    return out


def door_music():
    """A wooden door creaking open: slow stick-slip pulses ringing a few wooden resonances."""
    rng = random.Random(105)
    length = 0.8
    pulses = [0.0] * int(round(length * RATE))
    t = 0.02
    while t < length - 0.05:
        rate = 38 + 55 * math.sin(math.pi * t / length) + rng.uniform(-6, 6)
        pulses[int(t * RATE)] = rng.uniform(0.6, 1.0)
        t += 1.0 / rate
    body = [0.0] * len(pulses)
    for f, q, g in ((420, 9, 1.0), (980, 8, 0.6), (1650, 7, 0.3)):
        add(body, filtered(pulses, "bandpass", f, q), 0, g)
    body = soften(body, 2600)
    return envelope(body, swell(length, 0.4))


def flour_sound():
    """A puff of flour: a soft, dark burst of air that closes up as it settles."""
    rng = random.Random(106)
    puff = filtered(noise(rng, 0.5), "lowpass", lambda t: 300 + 1400 * math.exp(-t / 0.08), 0.9)
    puff = envelope(puff, ar(0.015, 0.11))
    thump = envelope(glide(lambda t: 95, 0.12), ar(0.005, 0.03))
    add(puff, thump, 0, 0.3)
    return puff


def bubble(f0, seconds=0.09, rise=1.8):
    """One bubble: a damped sine whose pitch rises as it closes."""
    tone = glide(lambda t: f0 * (1 + rise * t / seconds), seconds)
    return fade_edges(envelope(tone, ar(0.004, seconds / 3)), 0.0, seconds / 3)


def water_sound1():
    """Thick liquid glugging from a bottle: four round, low bubbles."""
    rng = random.Random(107)
    out = silence(0.9)
    at = 0.02
    for _ in range(4):
        add(out, bubble(rng.uniform(230, 330), 0.11, 1.4), at, rng.uniform(0.7, 1.0))
        at += rng.uniform(0.17, 0.22)
    return out


def water_sound2():
    """Water poured into the bowl: a light stream of small bubbles over a soft trickle."""
    rng = random.Random(108)
    out = silence(0.9)
    bed = filtered(noise(rng, 0.9), "bandpass", 2500, 0.8)
    add(out, envelope(bed, swell(0.9, 0.2)), 0, 0.12)
    at = 0.01
    while at < 0.8:
        add(out, bubble(rng.uniform(600, 1400), rng.uniform(0.03, 0.06), 1.2), at, rng.uniform(0.25, 0.6))
        at += rng.uniform(0.02, 0.06)
    return soften(out, 7000)


def cut_music():
    """A knife chop on the board: a woody knock with a short crisp edge."""
    rng = random.Random(109)
    out = silence(0.2)
    add(out, envelope(glide(lambda t: 150 - 40 * t / 0.2, 0.2), ar(0.002, 0.03)), 0, 0.9)
    add(out, partials(720, 0.1, [(1.0, 1.0, 0.018), (1.9, 0.4, 0.01)], attack=0.001), 0, 0.45)
    add(out, envelope(filtered(noise(rng, 0.02), "bandpass", 3200, 1.5), ar(0.0008, 0.004)), 0, 0.35)
    return soften(out, 6000)


def fire_crackle():
    """A friendly fire: a soft rumble of flames with scattered small crackles."""
    rng = random.Random(110)
    length = 0.85
    out = envelope(filtered(noise(rng, length), "lowpass", 500, 0.7), swell(length, 0.3))
    out = [s * 0.5 for s in out]
    at = 0.03
    while at < length - 0.05:
        crack = envelope(filtered(noise(rng, 0.012), "bandpass", rng.uniform(1500, 3500), 1.2),
                         ar(0.0005, rng.uniform(0.002, 0.005)))
        add(out, crack, at, rng.uniform(0.4, 1.0))
        at += rng.expovariate(22)
    return soften(out, 6000)
