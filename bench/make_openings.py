#!/usr/bin/env python3
"""Makes bench/openings.txt: short seeded random openings (four gems, the
third outside the central square as the rules want), each kept only when a
quick self-play of a level against itself, from both sides, does not end
in a fast win for the same colour (a sign that the opening decides the game).

  python3 bench/make_openings.py [--count 20] [--seed 1] [--engine build/bin/gemora-engine]
"""
import argparse
import os
import random

import match

HERE = os.path.dirname(os.path.abspath(__file__))


def random_opening(rng):
    taken = {(0, 0)}
    moves = [(0, 0)]

    def near(points, lo, hi):
        while True:
            r0, c0 = rng.choice(points)
            r, c = r0 + rng.randint(-hi, hi), c0 + rng.randint(-hi, hi)
            if (r, c) not in taken and lo <= max(abs(r - r0), abs(c - c0)) <= hi:
                return r, c

    moves.append(near(moves, 1, 2))
    taken.add(moves[-1])
    while True:  # the third gem: outside the central square, near the centre
        r, c = rng.randint(-4, 4), rng.randint(-4, 4)
        if max(abs(r), abs(c)) >= 3 and (r, c) not in taken:
            break
    moves.append((r, c))
    taken.add((r, c))
    moves.append(near(moves, 1, 2))
    return moves


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--count", type=int, default=20)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--engine", default=match.DEFAULT_ENGINE)
    p.add_argument("--out", default=os.path.join(HERE, "openings.txt"))
    args = p.parse_args()
    rng = random.Random(args.seed)
    setting = ["player level 4", "movetime 60", "threads 1"]
    kept = []
    while len(kept) < args.count:
        o = random_opening(rng)
        games = [match.play_game(args.engine, setting, setting, o, side, 120) for side in (0, 1)]
        # Who won by colour: A plays side 0 in the first game, side 1 in the second.
        winners = []
        for g in games:
            if g["result"] == "draw":
                winners.append(None)
            else:
                winners.append(g["a_side"] if g["result"] == "a" else 1 - g["a_side"])
        fast = all(len(g["moves"]) < 25 for g in games)
        if winners[0] is not None and winners[0] == winners[1] and fast:
            print("dropped (decided fast):", o)
            continue
        kept.append(o)
        print("kept:", o, [len(g["moves"]) for g in games], winners)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("# Openings for bench/match.py: ROW COLUMN pairs, side 0 first, alternating.\n")
        f.write(f"# Made by make_openings.py --count {args.count} --seed {args.seed}.\n")
        for o in kept:
            f.write("  ".join(f"{r} {c}" for r, c in o) + "\n")


if __name__ == "__main__":
    main()
