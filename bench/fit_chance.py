#!/usr/bin/env python3
"""Fits the curve from the expert's search value to the chance of winning.

  fit_chance.py play --out FILE [--seeds 3] [--jobs 3] [--nodes 30000]
  fit_chance.py fit FILE... [--scale S0] [--turn B0]

`play` plays self-play games of the levels through gemora-engine from the
openings of bench/openings.txt: pairs of levels 3 to 5, on one thread, the
expert at a fixed node budget (or twice it), the others at their own, with a
seed per game, so that every run gives the same games. Before every move after the opening it asks `analyze SIDE 1` (the
expert, at the same fixed node budget) for the side to move, and records the
chance it answers with the game's winner, one JSON line per game.

`fit` reads those records and fits a logistic curve of the game's result on
the chance's logit, which is (value + B0) / S0 for the constants the engine
had (EscalaValor S0 and ValorTurno B0 in engine/gemora_analisis.h). It prints
the new constants, the log loss and Brier score before and after, and a
table of predicted against observed wins. Proven wins and losses (1000, 0)
are left out: they stay exact.
"""
import argparse
import concurrent.futures
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gemora_engine  # noqa: E402
from match import read_openings  # noqa: E402

DEFAULT_ENGINE = os.path.join(HERE, "..", "build", "bin", "gemora-engine")
DEFAULT_OPENINGS = os.path.join(HERE, "openings.txt")
MAX_MOVES = 200

# (level, node budget) of side 0 and of side 1; a budget of 0 is the
# level's own. The expert and "Difícil" never draw among moves: their games
# are played once per opening. "Normal" draws, so games with it are played
# once per opening and seed.
FIXED_PAIRS = [((5, 1), (5, 2)), ((5, 2), (5, 1)), ((5, 1), (4, 0)), ((4, 0), (5, 1))]
DRAWN_PAIRS = [((5, 1), (3, 0)), ((3, 0), (5, 1)), ((4, 0), (3, 0)), ((3, 0), (4, 0))]


def play_one(job):
    engine_path, opening, pair, nodes, seed = job
    eng = gemora_engine.Engine(engine_path)
    try:
        for c in ("threads 1", "movetime 0", f"seed {seed}"):
            eng.send(c)
        eng.send("clear_board")
        side, captures, moves, samples = 0, [0, 0], [], []
        for (r, c) in opening:
            eng.send(f"play {side} {r} {c}")
            moves.append([r, c])
            side = 1 - side
        winner = None
        while len(moves) < MAX_MOVES:
            eng.send(f"nodelimit {nodes}")
            prob = int(eng.send(f"analyze {side} 1").split()[0])
            samples.append([len(moves), side, prob])
            level, times = pair[side]
            eng.send(f"player level {level}")
            eng.send(f"nodelimit {nodes * times}")
            r, c, line, took = (int(x) for x in eng.send(f"genmove {side}").split())
            moves.append([r, c])
            captures[side] += took
            if line >= 5 or captures[side] >= 5:
                winner = side
                break
            side = 1 - side
        return {"pair": [list(p) for p in pair], "nodes": nodes, "seed": seed, "moves": moves, "winner": winner,
                "samples": samples}
    finally:
        eng.close()


def cmd_play(args):
    openings = read_openings(args.openings)
    jobs = []
    for i, opening in enumerate(openings):
        for pair in FIXED_PAIRS:
            jobs.append((args.engine, opening, pair, args.nodes, 1000 + i))
        for k in range(args.seeds):
            for pair in DRAWN_PAIRS:
                jobs.append((args.engine, opening, pair, args.nodes, 1000 + 100 * k + i))
    done = 0
    with open(args.out, "a", encoding="utf-8") as out, \
            concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for rec in pool.map(play_one, jobs):
            out.write(json.dumps(rec) + "\n")
            out.flush()
            done += 1
            if done % 10 == 0:
                print(f"{done}/{len(jobs)} games", file=sys.stderr)


def load(files):
    games = []
    for f in files:
        for line in open(f, encoding="utf-8"):
            if line.strip():
                games.append(json.loads(line))
    return games


def fit_logistic(xs, ys):
    """Newton's method for P(y = 1) = sigmoid(a x + c); returns (a, c)."""
    a, c = 1.0, 0.0
    for _ in range(50):
        ga = gc = haa = hac = hcc = 0.0
        for x, y in zip(xs, ys):
            p = 1 / (1 + math.exp(-(a * x + c)))
            w = p * (1 - p)
            ga += (y - p) * x
            gc += y - p
            haa += w * x * x
            hac += w * x
            hcc += w
        det = haa * hcc - hac * hac
        da = (hcc * ga - hac * gc) / det
        dc = (haa * gc - hac * ga) / det
        a, c = a + da, c + dc
        if abs(da) < 1e-10 and abs(dc) < 1e-10:
            break
    return a, c


def scores(ps, ys):
    eps = 1e-9
    ll = -sum(y * math.log(max(p, eps)) + (1 - y) * math.log(max(1 - p, eps)) for p, y in zip(ps, ys)) / len(ys)
    brier = sum((p - y) ** 2 for p, y in zip(ps, ys)) / len(ys)
    return ll, brier


def cmd_fit(args):
    games = load(args.files)
    decided = [g for g in games if g["winner"] is not None]
    xs, ys, proven = [], [], [0, 0]
    for g in decided:
        for _, side, prob in g["samples"]:
            y = 1 if side == g["winner"] else 0
            if prob in (0, 1000):
                proven[0] += 1
                proven[1] += 1 if (prob == 1000) == (y == 1) else 0
                continue
            xs.append(math.log(prob / (1000 - prob)))
            ys.append(y)
    a, c = fit_logistic(xs, ys)
    old = [1 / (1 + math.exp(-x)) for x in xs]
    new = [1 / (1 + math.exp(-(a * x + c))) for x in xs]
    s0, b0 = args.scale, args.turn
    print(f"games: {len(games)} ({len(decided)} decided), positions: {len(xs)} valued, "
          f"{proven[0]} proven ({proven[1]} of them right)")
    print(f"fit: logit' = {a:.4f} * logit + {c:+.4f}")
    print(f"constants: EscalaValor = {s0 / a:.1f}, ValorTurno = {b0 + c * s0 / a:.1f}")
    ll0, b_0 = scores(old, ys)
    ll1, b_1 = scores(new, ys)
    base = sum(ys) / len(ys)
    llb, bb = scores([base] * len(ys), ys)
    print(f"log loss: {ll0:.4f} before, {ll1:.4f} after (constant {base:.3f}: {llb:.4f})")
    print(f"Brier: {b_0:.4f} before, {b_1:.4f} after (constant: {bb:.4f})")
    print("predicted   positions  observed")
    bins = [[] for _ in range(10)]
    for p, y in zip(new, ys):
        bins[min(int(p * 10), 9)].append(y)
    for i, b in enumerate(bins):
        if b:
            print(f"{10 * i:3d}-{10 * i + 10:3d} %  {len(b):9d}  {100 * sum(b) / len(b):6.1f} %")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    p = sub.add_parser("play")
    p.add_argument("--engine", default=DEFAULT_ENGINE)
    p.add_argument("--openings", default=DEFAULT_OPENINGS)
    p.add_argument("--out", required=True)
    p.add_argument("--seeds", type=int, default=3)
    p.add_argument("--jobs", type=int, default=3)
    p.add_argument("--nodes", type=int, default=30000)
    p.set_defaults(run=cmd_play)
    f = sub.add_parser("fit")
    f.add_argument("files", nargs="+")
    f.add_argument("--scale", type=float, default=1610.0)
    f.add_argument("--turn", type=float, default=-45.0)
    f.set_defaults(run=cmd_fit)
    args = ap.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
