#!/usr/bin/env python3
"""Makes a file of balanced openings for bench/match.py: seeded random
openings of a few gems (the third outside the central square as the rules
want), each kept only when the expert's own analysis gives the side to move
a chance of winning near one half. With four gems the side to move (side 0)
wins about three games in four between equal players, so most pairs of a
match are decided by colour and tell nothing about strength; balanced
openings leave more of the games to the players.

  python3 bench/make_balanced_openings.py [--count 100] [--seed 1] [--ms 1500]
      [--low 380] [--high 620] [--engine build/bin/gemora-engine] [--jobs 4]
      [--out bench/openings-balanced.txt]

The judge's engine and its time are written in the file's header: keep the
file fixed once made, so that every match reads the same openings.
"""
import argparse
import concurrent.futures
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gemora_engine  # noqa: E402
import match  # noqa: E402


def random_opening(rng):
    """Five to seven gems, each within three points of one already placed."""
    n = rng.choice((5, 6, 6, 7))
    moves = [(0, 0)]
    taken = {(0, 0)}
    while len(moves) < n:
        r0, c0 = rng.choice(moves)
        r, c = r0 + rng.randint(-3, 3), c0 + rng.randint(-3, 3)
        if (r, c) in taken:
            continue
        if len(moves) == 2 and max(abs(r), abs(c)) < 3:
            continue  # the third gem: outside the central square
        moves.append((r, c))
        taken.add((r, c))
    return moves


def judge(engine, opening, ms):
    """The chance (in thousandths) the expert gives the side to move, or None
    when the engine refuses the opening or the game is already over."""
    e = gemora_engine.Engine(engine)
    try:
        e.send("clear_board")
        e.send("threads 1")
        side = 0
        for r, c in opening:
            ok, text = e.ask(f"play {side} {r} {c}")
            if not ok:
                return None
            line, took = (int(x) for x in text.split())
            if line >= 5 or took:
                return None  # a capture in the opening: not a quiet start
            side = 1 - side
        return int(e.send(f"analyze {side} {ms}").split()[0])
    finally:
        e.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--count", type=int, default=100)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--ms", type=int, default=1500)
    p.add_argument("--low", type=int, default=380)
    p.add_argument("--high", type=int, default=620)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--engine", default=match.DEFAULT_ENGINE)
    p.add_argument("--out", default=os.path.join(HERE, "openings-balanced.txt"))
    args = p.parse_args()
    rng = random.Random(args.seed)
    kept, tried = [], 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        while len(kept) < args.count:
            batch = [random_opening(rng) for _ in range(args.jobs * 4)]
            for o, chance in zip(batch, pool.map(lambda o: judge(args.engine, o, args.ms), batch)):
                tried += 1
                if chance is not None and args.low <= chance <= args.high and len(kept) < args.count:
                    kept.append((o, chance))
                    print(f"kept {len(kept)}/{args.count} (of {tried}): {o} chance {chance}", flush=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("# Balanced openings for bench/match.py: ROW COLUMN pairs, side 0 first, alternating.\n")
        f.write(f"# Made by make_balanced_openings.py --count {args.count} --seed {args.seed} --ms {args.ms} "
                f"--low {args.low} --high {args.high}\n")
        f.write(f"# ({len(kept)} kept of {tried} tried; the chance is the side to move's, by the expert).\n")
        for o, chance in kept:
            f.write("  ".join(f"{r} {c}" for r, c in o) + f"  # {chance}\n")


if __name__ == "__main__":
    main()
