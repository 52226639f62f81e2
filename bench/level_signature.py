#!/usr/bin/env python3
"""The levels' signature: for every benchmark position and every level, on one
thread with a node budget and a fixed seed, the point the level chooses and the
positions its search visits (`nodes`). A level's search then repeats exactly,
so any change to it (move order, pruning, evaluation, the table, the threat
search, the budgets) shows here. A change meant to alter the search re-records
the file on purpose, and its commit says what a match showed.

    python3 bench/level_signature.py build/bin/gemora-engine --check    # compare with bench/level_golden.txt
    python3 bench/level_signature.py build/bin/gemora-engine --write    # record it anew
"""
import argparse
import glob
import os
import sys

from gemora_engine import Engine, read_position

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "level_golden.txt")
LEVELS = range(1, 6)
NODES = 20000  # per choice: a few seconds for the whole table
SEED = 1


def signature(engine):
    engine.send("threads 1")
    engine.send("movetime 0")
    engine.send(f"nodelimit {NODES}")
    for path in sorted(glob.glob(os.path.join(HERE, "positions", "*.txt"))):
        name = os.path.basename(path)[:-4]
        moves, side = read_position(path)
        for level in LEVELS:
            engine.load(moves)
            engine.send(f"player level {level}")
            engine.send(f"seed {SEED}")
            row, col = engine.send(f"choose {side} 0 0").split()
            yield f"{name} {level} {row} {col} {engine.send('nodes')}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("engine")
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--write", action="store_true")
    mode.add_argument("--check", action="store_true")
    args = ap.parse_args()
    engine = Engine(args.engine)
    lines = list(signature(engine))
    engine.close()
    if args.write:
        with open(GOLDEN, "w") as f:
            f.write(f"# position level row column nodes (threads 1, nodelimit {NODES}, seed {SEED})\n")
            f.write("".join(l + "\n" for l in lines))
        print(f"{len(lines)} choices recorded in {GOLDEN}")
        return 0
    golden = {tuple(l.split()[:2]): l.strip() for l in open(GOLDEN) if l.strip() and not l.startswith("#")}
    bad = 0
    for line in lines:
        want = golden.get(tuple(line.split()[:2]))
        if line != want:
            bad += 1
            print(f"DIFF {line}   (recorded: {want})")
    missing = len(golden) - (len(lines) - sum(1 for l in lines if tuple(l.split()[:2]) not in golden))
    print(f"{bad} differences in {len(lines)} choices" + (f", {missing} recorded choices not made" if missing else ""))
    if not lines:
        print("nothing checked: no positions in " + os.path.join(HERE, "positions"))
        return 1
    return 1 if bad or missing else 0


if __name__ == "__main__":
    sys.exit(main())
