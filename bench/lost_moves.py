#!/usr/bin/env python3
"""Finds where side A lost the games it lost in match results.

  lost_moves.py FILE.jsonl... [--engine PATH] [--ms 2000] [--jobs 14] [--games N] [--out FILE]

Every position of each game A lost, from the end of its opening on, is
looked at with `analyze` (one thread, MS milliseconds), which gives the side
to move's chance of winning. Seen from A, each of A's moves goes from the
chance before it to the chance after it; the move that lost the most is the
game's turning point. `--games N` takes the first N lost games only. The
summary says at which of A's moves (counted from the opening's end) the
turning points fall, how long A had thought there, and how many of them the
analysis already saw as proven. `--out` keeps every game's chances as one
JSON line, for `--summary` to read again.
"""
import argparse
import collections
import json
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gemora_engine import Engine  # noqa: E402


def opening_length(g):
    return len(g["moves"]) - len(g["ms"][0]) - len(g["ms"][1])


def analyse(job):
    path, ms, g = job
    e = Engine(path)
    try:
        e.send("threads 1")
        # `analyze` places nothing, so the game is played on one move at a
        # time between the looks.
        n0 = opening_length(g)
        e.load([(k % 2, r, c) for k, (r, c) in enumerate(g["moves"][:n0])])
        chances = []
        for j in range(n0, len(g["moves"])):
            chances.append(int(e.send(f"analyze {j % 2} {ms}").split()[0]))
            r, c = g["moves"][j]
            e.send(f"play {j % 2} {r} {c}")
    finally:
        e.close()
    return {"match": g["match"], "game": g["game"], "a_side": g["a_side"], "reason": g["reason"],
            "moves": g["moves"], "ms": g["ms"], "chances": chances}


def turning_point(r):
    """A's move that lost the most: (its index among A's moves after the
    opening, A's chance before, after, A's thinking time in ms)."""
    n0, a = opening_length(r), r["a_side"]
    seen = {n0 + k: (p if (n0 + k) % 2 == a else 1000 - p) for k, p in enumerate(r["chances"])}
    best = None
    for j in sorted(seen):
        if j % 2 != a or j + 1 not in seen:
            continue
        if best is None or seen[j] - seen[j + 1] > best[1] - best[2]:
            k = (j - n0) // 2
            best = (k, seen[j], seen[j + 1], r["ms"][0][k])
    return best


def summary(records):
    points = [t for t in map(turning_point, records) if t is not None]
    if not points:
        print("no turning points")
        return
    by_move = collections.Counter(k for k, _, _, _ in points)
    times = sorted(t for _, _, _, t in points)
    print(f"lost games: {len(records)}; turning point at A's move after the opening:")
    print("  " + ", ".join(f"{k + 1}: {n}" for k, n in sorted(by_move.items())))
    print(f"  A's time there: median {times[len(times) // 2]} ms, quartiles {times[len(times) // 4]} "
          f"and {times[3 * len(times) // 4]} ms")
    drops = sorted(b - a for _, b, a, _ in points)
    print(f"  chance lost there: median {drops[len(drops) // 2] / 10:.1f} points; "
          f"proven lost right after it: {sum(1 for _, _, a, _ in points if a == 0)}")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("files", nargs="+")
    p.add_argument("--engine", default=os.path.join(HERE, "..", "build", "bin", "gemora-engine"))
    p.add_argument("--ms", type=int, default=2000)
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    p.add_argument("--games", type=int, default=0, help="the first N lost games only")
    p.add_argument("--out")
    p.add_argument("--summary", action="store_true", help="the files hold --out records: summarise them")
    a = p.parse_args()
    if a.summary:
        summary([json.loads(line) for f in a.files for line in open(f, encoding="utf-8")])
        return
    games = [g for f in a.files for g in map(json.loads, open(f, encoding="utf-8")) if g["result"] == "b"]
    if a.games > 0:
        games = games[:a.games]
    records = []
    out = open(a.out, "w", encoding="utf-8") if a.out else None
    with multiprocessing.Pool(a.jobs) as pool:
        for r in pool.imap_unordered(analyse, [(a.engine, a.ms, g) for g in games]):
            records.append(r)
            if out:
                out.write(json.dumps(r) + "\n")
                out.flush()
    if out:
        out.close()
    summary(records)


if __name__ == "__main__":
    main()
