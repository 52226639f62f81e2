#!/usr/bin/env python3
"""Counts the sounds in a recording: raw signed 16-bit mono samples at
44100 Hz, as parec writes them. A sound is a stretch of 10 ms windows whose
peak rises above a threshold, ending after 150 ms of quiet (the game's
sounds have no inner pause that long). Each sound is told by its length,
matched to the nearest of the lengths of the wave files given, measured the
same way. FILE.wav+MS stands for the file played twice, the second time MS
milliseconds after the first, over it: one sound MS longer.

Usage: count_sounds.py RECORDING FILE.wav[+MS] ...
Prints one line per file: NAME COUNT; and the lengths of the sounds that
match none (more than 40% off every file's length) as "unknown"."""
import array
import os
import sys
import wave

RATE = 44100
WINDOW = RATE // 100          # 10 ms
THRESHOLD = 800               # about -32 dB below full scale
GAP_WINDOWS = 15              # 150 ms of quiet ends a sound


def raw(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def wav(path):
    """A 16-bit wave file mixed down to mono, as the recording hears it."""
    with wave.open(path) as w:
        assert w.getsampwidth() == 2 and w.getframerate() == RATE, path
        channels = w.getnchannels()
        samples = array.array("h")
        samples.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        samples.byteswap()
    return array.array("h", (sum(samples[i:i + channels]) // channels
                             for i in range(0, len(samples), channels)))


def sounds(samples):
    peaks = [max(map(abs, samples[i:i + WINDOW]), default=0)
             for i in range(0, len(samples), WINDOW)]
    start = last = None
    for i, p in enumerate(peaks):
        if p > THRESHOLD:
            if start is None:
                start = i
            last = i
        elif start is not None and i - last >= GAP_WINDOWS:
            yield (last - start + 1) * 10
            start = None
    if start is not None:
        yield (last - start + 1) * 10


def main():
    kinds = {}
    for arg in sys.argv[2:]:
        path, _, later = arg.partition("+")
        lengths = list(sounds(wav(path)))
        assert len(lengths) == 1, f"{path} is heard as {len(lengths)} sounds"
        kinds[os.path.basename(arg)] = lengths[0] + int(later or 0)
    counts = {name: 0 for name in kinds}
    unknown = []
    for length in sounds(raw(sys.argv[1])):
        name = min(kinds, key=lambda k: abs(kinds[k] - length))
        if abs(kinds[name] - length) <= 0.4 * kinds[name] + 30:
            counts[name] += 1
        else:
            unknown.append(length)
    for name in kinds:
        print(name, counts[name])
    if unknown:
        print("unknown", " ".join(map(str, unknown)))


if __name__ == "__main__":
    main()
