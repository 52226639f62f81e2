#!/usr/bin/env python3
"""The computer's choice and `nodes` are the same on any number of threads.

Plays seeded random games through three gemora-engine processes searching on
1, 2 and 8 threads, with profiles of tiny values (0 to 2), where many
candidates and replies tie: the threads' bounds then meet the running best
exactly, and a bound one off cuts a thread's work short or lets it run past
the cut. Each position is searched by all three at the given depth; any
difference fails.

    python3 tests/threads_check.py build/bin/gemora-engine [--games 24] [--depth 4] [--seed 1]

Below depth 4 the player searches on one thread, so the depth must be 4 or
more for the threads to take part.
"""
import argparse
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
from gemora_engine import Engine  # noqa: E402

THREADS = (1, 2, 8)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("engine")
    ap.add_argument("--games", type=int, default=24)
    ap.add_argument("--depth", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    engines = {n: Engine(args.engine) for n in THREADS}
    for n, e in engines.items():
        e.send(f"threads {n}")
        e.send(f"depth {args.depth}")
    rnd = random.Random(args.seed)
    bad = 0
    for game in range(args.games):
        profile = []
        for n in range(1, 5):
            profile += [f"profile_line {n} {k} {rnd.randrange(3)}" for k in range(3)]
            profile.append(f"profile_capture {n} {rnd.randrange(3)}")
        for e in engines.values():
            e.send("clear_board")
            for line in profile:
                e.send(line)
        # Gems dropped in a small window round the centre, so that runs and
        # captures come often; a move the rules refuse is drawn again.
        played, side = [], 0
        for _ in range(rnd.randrange(6, 16)):
            while True:
                move = f"play {side} {rnd.randrange(-4, 5)} {rnd.randrange(-4, 5)}"
                try:
                    engines[1].send(move)
                    break
                except RuntimeError:
                    pass
            for n in THREADS[1:]:
                engines[n].send(move)
            played.append(move)
            side ^= 1
        answers = {}
        for n, e in engines.items():
            answers[n] = (e.send(f"choose {side} 40000 40000"), e.send("nodes"))
        if len(set(answers.values())) > 1:
            bad += 1
            print(f"game {game}: " + ", ".join(f"{n} threads: {a[0]} nodes {a[1]}" for n, a in answers.items()))
            print("  " + "; ".join(profile + played))
    for e in engines.values():
        e.close()
    print(f"{bad} of {args.games} searches differ between {', '.join(map(str, THREADS))} threads")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
