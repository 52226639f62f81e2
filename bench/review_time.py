#!/usr/bin/env python3
"""Times the review of a game as the window makes it: the expert's view of
every position before a move and of the last one, at the review's budget
per position (800 ms, as ui/review/gemora_revisor.h), through the engine
program's `analyze SIDE MS`.

  review_time.py [--engine PATH] [--threads 2] [--ms 800] [--moves 30,60] [--runs 3]

The game is the longest of the games in bench/results/ (the self-play and
match records), cut to the number of moves asked for. Prints each run's seconds and their median.
"""
import argparse
import glob
import json
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gemora_engine  # noqa: E402

DEFAULT_ENGINE = os.path.join(HERE, "..", "build", "bin", "gemora-engine")
GAMES = os.path.join(HERE, "results", "*.jsonl")


def review(eng, moves):
    eng.send("clear_board")
    side = 0
    t0 = time.monotonic()
    for r, c in moves:
        eng.send(f"analyze {side} {ARGS.ms}")
        eng.send(f"play {side} {r} {c}")
        side = 1 - side
    eng.send(f"analyze {side} {ARGS.ms}")
    return time.monotonic() - t0


def main():
    games = [json.loads(l) for f in sorted(glob.glob(GAMES)) for l in open(f, encoding="utf-8") if l.strip()]
    longest = max((g["moves"] for g in games if "moves" in g), key=len)
    eng = gemora_engine.Engine(ARGS.engine)
    try:
        eng.send(f"threads {ARGS.threads}")
        for n in (int(x) for x in ARGS.moves.split(",")):
            if n > len(longest):
                raise SystemExit(f"no game of {n} moves")
            times = [review(eng, longest[:n]) for _ in range(ARGS.runs)]
            print(f"{n} moves ({n + 1} positions), {ARGS.threads} threads, {ARGS.ms} ms: "
                  f"{' '.join(f'{t:.1f}' for t in times)} s, median {statistics.median(times):.1f} s")
    finally:
        eng.close()


if __name__ == "__main__":
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--engine", default=DEFAULT_ENGINE)
    ap.add_argument("--threads", type=int, default=2)
    ap.add_argument("--ms", type=int, default=800)
    ap.add_argument("--moves", default="30,60")
    ap.add_argument("--runs", type=int, default=3)
    ARGS = ap.parse_args()
    main()
