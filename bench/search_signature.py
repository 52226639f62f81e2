#!/usr/bin/env python3
"""The search signature: for every benchmark position and depth, the point the
computer chooses and the number of gems its search places (`nodes`). These
numbers are fixed by the rules of the look-ahead; a faster search must give
exactly the same ones.

    python3 bench/search_signature.py build/bin/gemora-engine --write 1-5   # record bench/golden.txt
    python3 bench/search_signature.py build/bin/gemora-engine --check 4-5   # compare with it
    python3 bench/search_signature.py build/bin/gemora-engine@2 --check 5-5 --positions opening,captured

An engine given as PATH@N searches on N threads (`threads N` is sent to it
first): the signature is the same for any number. --positions keeps the
check to the positions named (all of them by default).
"""
import argparse
import glob
import os
import sys

from gemora_engine import Engine, read_position

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden.txt")


def positions(names=None):
    for path in sorted(glob.glob(os.path.join(HERE, "positions", "*.txt"))):
        name = os.path.basename(path)[:-4]
        if names is None or name in names:
            yield name, *read_position(path)


def signature(engine, depths, names=None):
    for name, moves, side in positions(names):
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
    ap.add_argument("--positions", metavar="NAME,...", help="only these positions (with --check)")
    args = ap.parse_args()
    lo, hi = map(int, (args.write or args.check).split("-"))
    names = None
    if args.positions:
        if args.write:
            ap.error("--positions goes with --check: --write records every position")
        names = set(args.positions.split(","))
        unknown = names - {name for name, _, _ in positions()}
        if unknown:
            ap.error("no such position: " + ", ".join(sorted(unknown)))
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
    bad = checked = 0
    for line in signature(engine, range(lo, hi + 1), names):
        want = golden.get(tuple(line.split()[:2]))
        ok = line == want
        bad += not ok
        checked += 1
        print(("ok   " if ok else "DIFF ") + line + ("" if ok else f"   (golden: {want})"), flush=True)
    engine.close()
    print(f"{bad} differences in {checked} searches")
    if checked == 0:
        print("nothing checked: no positions in " + os.path.join(HERE, "positions"))
        return 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
