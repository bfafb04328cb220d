"""Small sound-synthesis kit for the game's sounds: oscillators, noise, filters, envelopes, mixing, WAV output.

Everything works on plain lists of floats at one sample rate, with the standard library only, so the sounds can be
remade anywhere Python 3 runs. Randomness always comes from a random.Random made with a fixed seed by the caller.
"""

import math
import struct
import wave

RATE = 44100
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def samples(seconds):
    return int(round(seconds * RATE))


def add(into, sound, at_seconds=0.0, gain=1.0, wrap=False):
    """Mixes `sound` into `into` starting at `at_seconds`. With wrap, what runs past the end continues at the start
    (a loop whose tails ring on into its beginning, so the loop point is seamless)."""
    start = samples(at_seconds)
    n = len(into)
    for i, s in enumerate(sound):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        into[j] += s * gain
    return into


def partials(freq, seconds, parts, attack=0.002, phase_seed=0.0):
    """A struck tone: a sum of decaying sines. `parts` lists (ratio, amplitude, decay time constant in seconds).
    Each partial is computed by rotating a phasor, which is exact and much faster than calling sin per sample."""
    n = samples(seconds)
    out = [0.0] * n
    attack_n = max(1, samples(attack))
    for ratio, amp, tau in parts:
        f = freq * ratio
        if f >= RATE / 2:
            continue
        step = complex(math.cos(TAU * f / RATE), math.sin(TAU * f / RATE)) * math.exp(-1.0 / (tau * RATE))
        z = complex(math.cos(phase_seed * ratio), math.sin(phase_seed * ratio)) * amp
        # Stop once the partial is below -90 dB of its start.
        stop = min(n, int(tau * RATE * 10.4))
        for i in range(stop):
            out[i] += z.imag
            z *= step
    for i in range(min(attack_n, n)):
        out[i] *= i / attack_n
    return out


def glide(f_of_t, seconds, harmonics=((1, 1.0),), phase=0.0):
    """A tone whose frequency follows f_of_t(t) (t in seconds); harmonics are (multiple, amplitude)."""
    n = samples(seconds)
    out = [0.0] * n
    for i in range(n):
        phase += TAU * f_of_t(i / RATE) / RATE
        out[i] = sum(a * math.sin(k * phase) for k, a in harmonics)
    return out


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def envelope(sound, shape):
    """Multiplies each sample by shape(t)."""
    return [s * shape(i / RATE) for i, s in enumerate(sound)]


def ar(attack, decay_tau):
    """Attack-release shape: a linear rise then an exponential fall."""
    def shape(t):
        if t < attack:
            return t / attack
        return math.exp(-(t - attack) / decay_tau)
    return shape


def swell(length, peak_at=0.5):
    """A smooth hump from 0 to 1 and back to 0 over `length` seconds, highest at the fraction peak_at."""
    def shape(t):
        if t <= 0 or t >= length:
            return 0.0
        x = t / length
        y = x / peak_at if x < peak_at else (1 - x) / (1 - peak_at)
        return math.sin(y * math.pi / 2) ** 2
    return shape


class Biquad:
    """A second-order filter (the cookbook designs); coefficients may change per sample for sweeps."""

    def __init__(self):
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set_lowpass(1000, 0.707)

    def _set(self, b0, b1, b2, a0, a1, a2):
        self.b0, self.b1, self.b2 = b0 / a0, b1 / a0, b2 / a0
        self.a1, self.a2 = a1 / a0, a2 / a0

    def set_lowpass(self, f, q):
        w = TAU * f / RATE
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        self._set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha)

    def set_highpass(self, f, q):
        w = TAU * f / RATE
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        self._set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha)

    def set_bandpass(self, f, q):
        w = TAU * f / RATE
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        self._set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha)

    def step(self, x):
        y = self.b0 * x + self.b1 * self.x1 + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def filtered(sound, kind, f_of_t, q=0.707, every=32):
    """Runs the sound through a lowpass, highpass or bandpass whose centre follows f_of_t(t) (a number is fixed);
    the coefficients are refreshed every `every` samples."""
    fn = f_of_t if callable(f_of_t) else (lambda t, f=f_of_t: f)
    bq = Biquad()
    setter = {"lowpass": bq.set_lowpass, "highpass": bq.set_highpass, "bandpass": bq.set_bandpass}[kind]
    out = []
    for i, x in enumerate(sound):
        if i % every == 0:
            setter(min(fn(i / RATE), RATE * 0.45), q)
        out.append(bq.step(x))
    return out


def soften(sound, cutoff):
    """A steep (four-pole) lowpass that takes the hiss and edge off noisy sounds."""
    return filtered(filtered(sound, "lowpass", cutoff), "lowpass", cutoff)


def fade_edges(sound, fade_in=0.002, fade_out=0.01):
    """Ramps the first and last few milliseconds so that no sound starts or stops with a click."""
    n = len(sound)
    a, b = min(n, samples(fade_in)), min(n, samples(fade_out))
    for i in range(a):
        sound[i] *= i / a
    for i in range(b):
        sound[n - 1 - i] *= i / b
    return sound


def normalize(sound, peak_db):
    """Scales the sound so its highest sample sits at peak_db dBFS, after removing any DC offset."""
    mean = sum(sound) / len(sound)
    sound = [s - mean for s in sound]
    peak = max(abs(s) for s in sound) or 1.0
    gain = 10 ** (peak_db / 20) / peak
    return [s * gain for s in sound]


def write_wav(path, sound):
    """16-bit mono PCM at RATE."""
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in sound)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def note_freq(name):
    """Frequency of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)
