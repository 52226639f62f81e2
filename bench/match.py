#!/usr/bin/env python3
"""Plays two engine settings against each other through gemora-engine.

  match.py play --a "player level 5" --b "player classic" --b "depth 2" [options]
  match.py report FILE...

Each side runs in its own engine process, set up by its list of protocol
commands. Every opening of the list is played twice, once with each colour
assignment. The referee reads the answers of `genmove` and `play`: a line of
five or more, or a fifth capture, wins; a move the other engine refuses loses;
a game longer than the move cap is a draw. Each finished game is appended to
the results file as one JSON line, so that runs (and shards played elsewhere)
add up; `report` sums any number of such files.
"""
import argparse
import concurrent.futures
import json
import math
import os
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gemora_engine  # noqa: E402
from gemora_engine import EngineError  # noqa: E402

DEFAULT_ENGINE = os.path.join(HERE, "..", "build", "bin", "gemora-engine")
DEFAULT_OPENINGS = os.path.join(HERE, "openings.txt")


class Engine(gemora_engine.Engine):
    """An engine process set up for one side by its protocol commands."""

    def __init__(self, path, commands):
        super().__init__(path)
        for c in commands:
            ok, text = self.ask(c)
            if not ok:
                raise EngineError(f"setting {c!r} failed: {text}")


def read_openings(path):
    """One opening a line: 'ROW COLUMN' pairs, side 0 first and alternating."""
    openings = []
    for line in open(path, encoding="utf-8"):
        line = line.split("#")[0].strip()
        if not line:
            continue
        v = [int(x) for x in line.replace(",", " ").split()]
        if len(v) % 2:
            raise SystemExit(f"{path}: odd number of coordinates: {line}")
        openings.append([(v[i], v[i + 1]) for i in range(0, len(v), 2)])
    return openings


def play_game(engine, a_cmds, b_cmds, opening, a_side, max_moves, engine_b=None):
    """One game; returns its record. a_side: the colour A plays."""
    cmds = {a_side: a_cmds, 1 - a_side: b_cmds}
    program = {a_side: engine, 1 - a_side: engine_b or engine}
    eng = {}
    record = {"a_side": a_side, "moves": [], "think": [0.0, 0.0], "ms": [[], []]}
    captures = [0, 0]

    def finish(winner_side, reason):
        if winner_side is None:
            record["result"] = "draw"
        else:
            record["result"] = "a" if winner_side == a_side else "b"
        record["reason"] = reason
        return record

    try:
        for s in (0, 1):
            eng[s] = Engine(program[s], cmds[s])
            eng[s].ask("clear_board")
        side = 0
        for (r, c) in opening:
            for s in (0, 1):
                ok, text = eng[s].ask(f"play {side} {r} {c}")
                if not ok:
                    raise EngineError(f"opening move {r} {c} refused: {text}")
            line, took = (int(x) for x in text.split())
            captures[side] += took
            record["moves"].append([r, c])
            side = 1 - side
        while len(record["moves"]) < max_moves:
            t0 = time.monotonic()
            ok, text = eng[side].ask(f"genmove {side}")
            spent = time.monotonic() - t0
            record["think"][0 if side == a_side else 1] += spent
            record["ms"][0 if side == a_side else 1].append(round(1000 * spent))
            if not ok:
                return finish(1 - side, "genmove failed: " + text)
            r, c, line, took = (int(x) for x in text.split())
            ok, other = eng[1 - side].ask(f"play {side} {r} {c}")
            if not ok:
                return finish(1 - side, f"illegal move {r} {c}: {other}")
            if other != f"{line} {took}":
                raise EngineError(f"engines disagree on {r} {c}: {text} / {other}")
            record["moves"].append([r, c])
            captures[side] += took
            if line >= 5:
                return finish(side, "five")
            if captures[side] >= 5:
                return finish(side, "captures")
            side = 1 - side
        return finish(None, "move cap")
    finally:
        for e in eng.values():
            e.close()


def score_of(results):
    w = sum(1 for r in results if r == "a")
    d = sum(1 for r in results if r == "draw")
    l = sum(1 for r in results if r == "b")
    return w, d, l


def elo(score):
    score = min(max(score, 1e-9), 1 - 1e-9)
    return -400.0 * math.log10(1.0 / score - 1.0)


def summary(w, d, l):
    """Score, Elo and its 95 % interval (normal approximation of the per-game score)."""
    n = w + d + l
    if n == 0:
        return "no games"
    s = (w + 0.5 * d) / n
    var = (w * (1 - s) ** 2 + d * (0.5 - s) ** 2 + l * (0 - s) ** 2) / n
    se = math.sqrt(var / n) if n > 1 else 0.5
    lo, hi = s - 1.96 * se, s + 1.96 * se
    fmt = lambda x: ("+inf" if x >= 1 else "-inf" if x <= 0 else f"{elo(x):+.0f}")
    return (f"{n} games, +{w} ={d} -{l}, score {100 * s:.1f} %, Elo {fmt(s)} "
            f"(95 %: {fmt(lo)} to {fmt(hi)})")


def sprt_llr(w, d, l, elo0, elo1):
    """Log-likelihood ratio of elo1 against elo0 (normal approximation)."""
    n = w + d + l
    if n == 0:
        return 0.0
    s = (w + 0.5 * d) / n
    var = (w * (1 - s) ** 2 + d * (0.5 - s) ** 2 + l * s ** 2) / n
    if var <= 0:
        var = 1e-3
    s0 = 1 / (1 + 10 ** (-elo0 / 400))
    s1 = 1 / (1 + 10 ** (-elo1 / 400))
    return n * (s1 - s0) * (2 * s - s0 - s1) / (2 * var)


def cmd_play(args):
    openings = read_openings(args.openings)
    total = args.games if args.games else 2 * len(openings)
    k, n = (int(x) for x in args.shard.split("/"))
    if not 1 <= k <= n:
        raise SystemExit("--shard K/N needs 1 <= K <= N")
    indices = [g for g in range(args.first, total) if g % n == k - 1]
    label = args.label or (" ; ".join(args.a) + " vs " + " ; ".join(args.b))
    lock = threading.Lock()
    results = []
    bad = []  # games lost by a move the rules refuse, or a failed genmove
    stop = threading.Event()
    out = open(args.out, "a", encoding="utf-8") if args.out else None
    if args.sprt:
        elo0, elo1 = (float(x) for x in args.sprt.split(","))
        lower, upper = math.log(args.beta / (1 - args.alpha)), math.log((1 - args.beta) / args.alpha)

    def one(g):
        if stop.is_set():
            return
        opening = openings[(g // 2) % len(openings)]
        rec = play_game(args.engine, args.a, args.b, opening, g % 2, args.max_moves, args.engine_b)
        rec.update({"match": label, "game": g, "opening": (g // 2) % len(openings), "a": args.a, "b": args.b})
        with lock:
            results.append(rec["result"])
            if rec["reason"].startswith(("illegal", "genmove failed")):
                bad.append(g)
            if out:
                out.write(json.dumps(rec) + "\n")
                out.flush()
            w, d, l = score_of(results)
            msg = f"game {g}: {rec['result']} ({rec['reason']}, {len(rec['moves'])} moves)  {summary(w, d, l)}"
            if args.sprt:
                llr = sprt_llr(w, d, l, elo0, elo1)
                msg += f"  LLR {llr:+.2f} [{lower:.2f}, {upper:.2f}]"
                if llr <= lower or llr >= upper:
                    stop.set()
                    msg += "  SPRT: " + ("H1 accepted" if llr >= upper else "H0 accepted")
            if not args.quiet:
                print(msg, flush=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.concurrency) as pool:
        for f in [pool.submit(one, g) for g in indices]:
            f.result()
    if out:
        out.close()
    w, d, l = score_of(results)
    print(f"{label}: {summary(w, d, l)}")
    if args.strict and bad:
        print(f"{len(bad)} games ended by a refused or failed move: {bad}")
        return 1
    return 0


def cmd_report(args):
    """Sums the games of every file, per match name."""
    by = {}
    for path in args.files:
        for line in open(path, encoding="utf-8"):
            if line.strip():
                rec = json.loads(line)
                by.setdefault(rec["match"], []).append(rec)
    for label, recs in by.items():
        w, d, l = score_of([r["result"] for r in recs])
        print(f"{label}: {summary(w, d, l)}")
        moves = sorted(len(r["moves"]) for r in recs)
        think_a = sum(r["think"][0] for r in recs)
        think_b = sum(r["think"][1] for r in recs)
        n_a = sum((len(r["moves"]) + (r["a_side"] == 0)) // 2 for r in recs)
        n_b = sum((len(r["moves"]) + (r["a_side"] == 1)) // 2 for r in recs)
        line = (f"    median game length {moves[len(moves) // 2]} moves; mean time per move: "
                f"A {1000 * think_a / max(n_a, 1):.0f} ms, B {1000 * think_b / max(n_b, 1):.0f} ms")
        ms = [sorted(t for r in recs for t in r.get("ms", [[], []])[k]) for k in (0, 1)]
        if ms[0] and ms[1]:
            line += f"; median: A {ms[0][len(ms[0]) // 2]} ms, B {ms[1][len(ms[1]) // 2]} ms"
        print(line)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="cmd", required=True)
    q = sub.add_parser("play", help="play a match")
    q.add_argument("--engine", default=DEFAULT_ENGINE)
    q.add_argument("--engine-b", help="a second engine program for side B (a build before a change)")
    q.add_argument("--a", action="append", default=[], help="a protocol command setting up side A (repeat)")
    q.add_argument("--b", action="append", default=[], help="a protocol command setting up side B (repeat)")
    q.add_argument("--openings", default=DEFAULT_OPENINGS)
    q.add_argument("--games", type=int, default=0, help="games in all (default: each opening twice)")
    q.add_argument("--first", type=int, default=0, help="first game to play (to add games to a match)")
    q.add_argument("--concurrency", type=int, default=1, help="games at once")
    q.add_argument("--max-moves", type=int, default=200, help="moves after which a game is a draw")
    q.add_argument("--shard", default="1/1", help="K/N: play only games K, K+N, ... of the match")
    q.add_argument("--out", help="results file: one JSON line per game, appended")
    q.add_argument("--label", help="name of the match in the results (default: the settings)")
    q.add_argument("--sprt", help="ELO0,ELO1: stop when the sequential test decides")
    q.add_argument("--alpha", type=float, default=0.05)
    q.add_argument("--beta", type=float, default=0.05)
    q.add_argument("--quiet", action="store_true")
    q.add_argument("--strict", action="store_true", help="exit with status 1 if any move was refused")
    r = sub.add_parser("report", help="sum results files (merge shards)")
    r.add_argument("files", nargs="+")
    args = p.parse_args()
    if args.cmd == "play":
        return cmd_play(args)
    return cmd_report(args)


if __name__ == "__main__":
    sys.exit(main())
