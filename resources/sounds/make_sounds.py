#!/usr/bin/env python3
"""Synthesise the four sound effects of Gemora as 16-bit PCM WAV files.

    python3 make_sounds.py [OUTPUT_DIR]

Without an argument the files are written next to this script:

    Aviso.wav  two short alert tones, played for a warning during a game
    Gema.Wav   a gem set down on the wooden board, played after a move
    logo.wav   a short mallet jingle for the about box
    fin.wav    a short brass fanfare for the end of a game

Only the standard library is used (wave, struct, math).  The noise source is
a fixed linear congruential generator, so every run writes the same bytes.
Every sound is built from harmonic or inharmonic partials under smooth
envelopes, begins and ends with a short fade so that it never clicks, and is
normalised to a peak safely below full scale.
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------------------
# Small helpers on buffers of floats in -1..1 (one list per channel).
# ---------------------------------------------------------------------------

def seconds_to_samples(seconds):
    return int(round(seconds * RATE))


def note_frequency(name):
    """Frequency of a note written as e.g. "C5", "F#4", "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


def mix_into(target, source, start, gain=1.0):
    """Add source into target from sample index start, growing target if needed."""
    end = start + len(source)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    for i, value in enumerate(source):
        target[start + i] += gain * value


def fade_edges(samples, fade_in=0.002, fade_out=0.02):
    """Raised-cosine fade at both ends, so that the file starts and ends at zero."""
    n_in = min(seconds_to_samples(fade_in), len(samples) // 2)
    n_out = min(seconds_to_samples(fade_out), len(samples) // 2)
    for i in range(n_in):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        samples[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return samples


def adsr(n, attack, decay, sustain, release, total_hold=None):
    """Envelope of n samples: attack to 1, decay to sustain, hold, release to 0.

    Attack and release follow a half cosine, which keeps the slope at the ends
    at zero.  total_hold is the time (s) at which the release starts; by
    default the release ends at the last sample.
    """
    a = seconds_to_samples(attack)
    d = seconds_to_samples(decay)
    r = seconds_to_samples(release)
    release_start = n - r if total_hold is None else seconds_to_samples(total_hold)
    env = [0.0] * n
    for i in range(n):
        if i < a:
            level = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif i < a + d:
            x = (i - a) / d
            level = 1.0 - (1.0 - sustain) * x
        else:
            level = sustain
        if i >= release_start:
            x = min(1.0, (i - release_start) / max(1, r))
            level *= 0.5 + 0.5 * math.cos(math.pi * x)
        env[i] = level
    return env


def normalise(channels, peak):
    """Scale all channels together so that the largest magnitude equals peak."""
    largest = max(max(abs(v) for v in ch) for ch in channels)
    if largest > 0.0:
        scale = peak / largest
        for ch in channels:
            for i in range(len(ch)):
                ch[i] *= scale
    return channels


def pad_to_same_length(channels):
    length = max(len(ch) for ch in channels)
    for ch in channels:
        ch.extend([0.0] * (length - len(ch)))
    return channels


class Noise:
    """Deterministic white noise in -1..1 (32-bit linear congruential generator)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def bandpass(samples, centre, q):
    """Biquad band-pass (constant peak gain), as in the usual audio cookbook."""
    w0 = TWO_PI * centre / RATE
    alpha = math.sin(w0) / (2.0 * q)
    cos_w0 = math.cos(w0)
    b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * cos_w0, 1.0 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def reverb(samples, delays_ms, wet, feedback=0.78, damping=0.3):
    """Small Schroeder reverb: damped feedback combs in parallel, two all-passes.

    Gives the jingle and the fanfare a little room around them.  A tail of
    silence long enough for the reverb must already be in samples.
    """
    combs = []
    for ms in delays_ms:
        size = seconds_to_samples(ms / 1000.0)
        combs.append([[0.0] * size, 0, 0.0])  # buffer, index, low-pass state
    acc = [0.0] * len(samples)
    for comb in combs:
        buf, idx, lp = comb
        size = len(buf)
        for i, x in enumerate(samples):
            y = buf[idx]
            lp = y * (1.0 - damping) + lp * damping
            buf[idx] = x + lp * feedback
            idx += 1
            if idx == size:
                idx = 0
            acc[i] += y
    scale = 1.0 / len(combs)
    acc = [v * scale for v in acc]
    for ms, g in ((5.0, 0.5), (1.7, 0.5)):
        size = seconds_to_samples(ms / 1000.0)
        buf = [0.0] * size
        idx = 0
        for i, x in enumerate(acc):
            delayed = buf[idx]
            y = -g * x + delayed
            buf[idx] = x + g * y
            idx += 1
            if idx == size:
                idx = 0
            acc[i] = y
    return [dry + wet * w for dry, w in zip(samples, acc)]


def write_wav(path, channels):
    """Write one or two channels of floats as 16-bit PCM at RATE Hz."""
    pad_to_same_length(channels)
    frames = bytearray()
    for frame in zip(*channels):
        for value in frame:
            value = max(-1.0, min(1.0, value))
            frames += struct.pack("<h", int(round(value * 32767.0)))
    with wave.open(path, "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


# ---------------------------------------------------------------------------
# Instruments.
# ---------------------------------------------------------------------------

def alert_tone(freq, duration):
    """A reedy electronic-chime tone: odd-heavy harmonics with a slight chorus.

    The odd partials give the hollow, insistent colour of an alarm; a weak
    second partial and a copy detuned by a few cents keep it from sounding
    like a bare test beep.
    """
    n = seconds_to_samples(duration)
    env = adsr(n, attack=0.006, decay=0.05, sustain=0.6, release=0.05)
    partials = ((1, 1.0), (2, 0.12), (3, 0.35), (5, 0.14), (7, 0.06), (9, 0.025))
    detune = 2.0 ** (4.0 / 1200.0)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        # The upper partials fade faster than the fundamental, like a struck bar.
        value = 0.0
        for k, amp in partials:
            fade = math.exp(-t * 6.0 * (k - 1) / 4.0)
            value += amp * fade * (math.sin(TWO_PI * freq * k * t)
                                   + 0.35 * math.sin(TWO_PI * freq * detune * k * t + 0.7))
        out[i] = value * env[i]
    return out


def make_aviso():
    """Two short, identical alert tones: "di-dit"."""
    freq = note_frequency("A5")
    tone = alert_tone(freq, 0.15)
    out = [0.0] * seconds_to_samples(0.47)
    mix_into(out, tone, 0)
    mix_into(out, alert_tone(freq, 0.15), seconds_to_samples(0.22))
    fade_edges(out, fade_in=0.001, fade_out=0.03)
    return normalise([out], 0.70)


def make_gema():
    """A gem set down on wood: a bright stone tick over a short woody knock.

    Three parts, summed: a very short band-passed noise burst (the contact of
    stone on wood), a few inharmonic damped modes of the board, and a low
    damped thump of the board's body.  About 0.15 s in all.
    """
    n = seconds_to_samples(0.15)
    noise = Noise(20260101)
    burst = [noise.next() * math.exp(-(i / RATE) / 0.0035) for i in range(n)]
    tick = bandpass(burst, 3400.0, 1.3)
    knock = bandpass(burst, 900.0, 2.0)

    # Board modes: frequency (Hz), amplitude, decay time constant (s).
    modes = ((212.0, 0.55, 0.030), (587.0, 0.45, 0.022), (1130.0, 0.35, 0.016),
             (1790.0, 0.22, 0.011), (2630.0, 0.25, 0.007), (4150.0, 0.15, 0.004))
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        value = 2.6 * tick[i] + 1.6 * knock[i]
        for f, amp, tau in modes:
            value += amp * math.exp(-t / tau) * math.sin(TWO_PI * f * t)
        out[i] = value
    fade_edges(out, fade_in=0.0006, fade_out=0.04)
    return normalise([out], 0.60)


def mallet_note(freq, duration, brightness=1.0):
    """A vibraphone-like mallet note with a soft tremolo.

    Partials near 1, 4 and 10 times the fundamental (the tuning of a struck
    bar), the higher ones dying away faster, plus a faint octave for warmth.
    """
    n = seconds_to_samples(duration)
    partials = ((1.0, 1.0, 1.1), (2.0, 0.10, 0.5), (3.98, 0.32 * brightness, 0.22),
                (9.9, 0.10 * brightness, 0.07))
    out = [0.0] * n
    attack = seconds_to_samples(0.003)
    for i in range(n):
        t = i / RATE
        value = 0.0
        for ratio, amp, tau in partials:
            if freq * ratio < RATE / 2.2:
                value += amp * math.exp(-t / tau) * math.sin(TWO_PI * freq * ratio * t)
        tremolo = 1.0 - 0.12 * (0.5 - 0.5 * math.cos(TWO_PI * 5.2 * t))
        ramp = 1.0 if i >= attack else 0.5 - 0.5 * math.cos(math.pi * i / attack)
        out[i] = value * tremolo * ramp
    fade_edges(out, fade_in=0.0, fade_out=0.08)
    return out


def soft_pad(freq, duration):
    """A quiet, slowly swelling organ-like tone that underlines the jingle."""
    n = seconds_to_samples(duration)
    env = adsr(n, attack=0.35, decay=0.4, sustain=0.7, release=0.7)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        value = (math.sin(TWO_PI * freq * t) + 0.4 * math.sin(TWO_PI * 2 * freq * t)
                 + 0.15 * math.sin(TWO_PI * 3 * freq * t)
                 + 0.5 * math.sin(TWO_PI * freq * 1.003 * t + 1.1))
        out[i] = value * env[i]
    return out


def pan(mono, position):
    """Equal-power pan: position -1 (left) to 1 (right)."""
    angle = (position + 1.0) * math.pi / 4.0
    return [v * math.cos(angle) for v in mono], [v * math.sin(angle) for v in mono]


def make_logo():
    """A rising C major arpeggio on a mallet instrument that settles on a chord."""
    total = seconds_to_samples(2.45)
    left = [0.0] * total
    right = [0.0] * total
    # (start in seconds, note, length in seconds, gain, pan position)
    notes = (
        (0.00, "C5", 1.2, 0.80, -0.55),
        (0.12, "E5", 1.2, 0.75, -0.30),
        (0.24, "G5", 1.2, 0.72, -0.05),
        (0.36, "C6", 1.0, 0.70, 0.25),
        (0.54, "G5", 0.9, 0.55, 0.00),
        (0.70, "E5", 1.70, 0.55, -0.35),
        (0.70, "G5", 1.70, 0.50, 0.05),
        (0.70, "C6", 1.70, 0.55, 0.35),
        (0.70, "E6", 1.70, 0.40, 0.60),
    )
    for start, name, length, gain, where in notes:
        l, r = pan(mallet_note(note_frequency(name), length), where)
        mix_into(left, l, seconds_to_samples(start), gain)
        mix_into(right, r, seconds_to_samples(start), gain)
    pad = soft_pad(note_frequency("C4"), 2.3)
    l, r = pan(pad, -0.1)
    mix_into(left, l, seconds_to_samples(0.05), 0.22)
    mix_into(right, r, seconds_to_samples(0.05), 0.22)
    left = reverb(left[:total], (29.7, 37.1, 41.1, 43.7), wet=0.35)
    right = reverb(right[:total], (30.5, 36.3, 40.3, 44.9), wet=0.35)
    fade_edges(left, fade_in=0.001, fade_out=0.25)
    fade_edges(right, fade_in=0.001, fade_out=0.25)
    return normalise([left, right], 0.85)


def brass_note(freq, duration, vibrato=True):
    """A trumpet-like note: a sawtooth-rich tone whose brightness follows
    the loudness, with a short "blat" at the attack and a gentle vibrato on
    held notes."""
    n = seconds_to_samples(duration)
    env = adsr(n, attack=0.025, decay=0.08, sustain=0.78, release=0.07)
    max_harmonic = max(1, min(16, int(RATE / 2.2 / freq)))
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        level = env[i]
        depth = 0.0
        if vibrato and t > 0.18:
            depth = 0.005 * min(1.0, (t - 0.18) / 0.2)
        phase += TWO_PI * freq * (1.0 + depth * math.sin(TWO_PI * 5.6 * t)) / RATE
        # Louder means brighter: the harmonic roll-off opens with the envelope,
        # and a little extra edge during the first 40 ms makes the attack bite.
        bite = 0.12 * math.exp(-t / 0.04)
        rolloff = 0.35 + 0.38 * level + bite
        value = 0.0
        amp = 1.0
        for k in range(1, max_harmonic + 1):
            value += amp * math.sin(k * phase)
            amp *= rolloff
        out[i] = value * level
    return out


def make_fin():
    """A short victory fanfare: three quick pick-up notes and a held major chord."""
    total = seconds_to_samples(1.5)
    left = [0.0] * total
    right = [0.0] * total
    # (start, note, length, gain, pan, vibrato)
    notes = (
        (0.00, "G4", 0.11, 0.70, -0.2, False),
        (0.12, "C5", 0.11, 0.72, -0.1, False),
        (0.24, "E5", 0.11, 0.74, 0.0, False),
        (0.36, "G5", 0.20, 0.80, 0.1, False),
        (0.58, "E5", 0.10, 0.66, 0.0, False),
        (0.70, "G5", 0.62, 0.82, 0.15, True),
        (0.70, "E5", 0.62, 0.50, -0.35, True),
        (0.70, "C5", 0.62, 0.45, 0.40, True),
        (0.70, "C4", 0.62, 0.40, -0.05, True),
    )
    for start, name, length, gain, where, vib in notes:
        l, r = pan(brass_note(note_frequency(name), length, vib), where)
        mix_into(left, l, seconds_to_samples(start), gain)
        mix_into(right, r, seconds_to_samples(start), gain)
    left = reverb(left[:total], (27.1, 33.7, 39.3, 42.1), wet=0.28)
    right = reverb(right[:total], (28.3, 34.9, 38.1, 43.3), wet=0.28)
    fade_edges(left, fade_in=0.001, fade_out=0.15)
    fade_edges(right, fade_in=0.001, fade_out=0.15)
    return normalise([left, right], 0.85)


SOUNDS = (
    ("Aviso.wav", make_aviso),
    ("Gema.Wav", make_gema),
    ("logo.wav", make_logo),
    ("fin.wav", make_fin),
)


def main(argv):
    out_dir = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    for name, build in SOUNDS:
        channels = build()
        path = os.path.join(out_dir, name)
        write_wav(path, channels)
        print("%-10s %d ch  %.2f s" % (name, len(channels), len(channels[0]) / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
