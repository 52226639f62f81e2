#!/usr/bin/env python3
"""The search signature: for every benchmark position and depth, the point the
computer chooses and the number of gems its search places (`nodes`). These
numbers are fixed by the rules of the look-ahead; a faster search must give
exactly the same ones.

    python3 bench/search_signature.py build/bin/gemora-engine --write 1-5   # record bench/golden.txt
    python3 bench/search_signature.py build/bin/gemora-engine --check 4-5   # compare with it

An engine given as PATH@N searches on N threads (`threads N` is sent to it
first): the signature is the same for any number.
"""
import argparse
import glob
import os
import sys

from gemora_engine import Engine, read_position

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden.txt")


def positions():
    for path in sorted(glob.glob(os.path.join(HERE, "positions", "*.txt"))):
        yield os.path.basename(path)[:-4], *read_position(path)


def signature(engine, depths):
    for name, moves, side in positions():
        for depth in depths:
            engine.load(moves)
            engine.send(f"depth {depth}")
            row, col = engine.send(f"choose {side} 40000 40000").split()
            yield f"{name} {depth} {row} {col} {engine.send('nodes')}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("engine")
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument("--write", metavar="DEPTHS")
    mode.add_argument("--check", metavar="DEPTHS")
    args = ap.parse_args()
    lo, hi = map(int, (args.write or args.check).split("-"))
    path, _, threads = args.engine.partition("@")
    engine = Engine(path)
    if threads:
        engine.send(f"threads {int(threads)}")
    if args.write:
        with open(GOLDEN, "w") as f:
            f.write("# position depth row column nodes\n")
            for line in signature(engine, range(lo, hi + 1)):
                print(line, flush=True)
                f.write(line + "\n")
        return 0
    golden = {tuple(l.split()[:2]): l.strip() for l in open(GOLDEN) if not l.startswith("#")}
    bad = 0
    for line in signature(engine, range(lo, hi + 1)):
        want = golden.get(tuple(line.split()[:2]))
        ok = line == want
        bad += not ok
        print(("ok   " if ok else "DIFF ") + line + ("" if ok else f"   (golden: {want})"), flush=True)
    print(f"{bad} differences")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
