#!/usr/bin/env python3
"""Makes the benchmark positions by seeded self-play through gemora-engine and
writes them as move lists into bench/positions/. Run once; the positions are
kept in the repository so that every build is measured on the same ones.

    python3 bench/make_positions.py build/bin/gemora-engine
"""
import os
import sys

from gemora_engine import Engine

HERE = os.path.dirname(os.path.abspath(__file__))


def self_play(engine, seed, depth, max_moves):
    """Plays a game for both sides; returns the moves and, per move, its
    (line, captures) result, stopping before the game is won."""
    engine.send("clear_board")
    engine.send(f"seed {seed}")
    engine.send(f"depth {depth}")
    moves, results = [], []
    for i in range(max_moves):
        side = i % 2
        row, col, line, caps = map(int, engine.send(f"genmove {side}").split())
        caps_total = int(engine.send("state").split()[9 + side])
        if line >= 5 or caps_total >= 5:
            engine.send("undo")
            break
        moves.append((side, row, col))
        results.append((line, caps))
    return moves, results


def capture_pending(engine, moves, side):
    """True when some candidate of the side to move captures."""
    engine.load(moves)
    cands = list(map(int, engine.send("candidates").split()))
    for r, c in zip(cands[::2], cands[1::2]):
        if engine.send(f"play {side} {r} {c}").split()[1] != "0":
            engine.send("undo")
            return True
        engine.send("undo")
    return False


def write(name, moves, note):
    with open(os.path.join(HERE, "positions", name + ".txt"), "w", encoding="utf-8") as f:
        f.write(f"# {note}\n# to move: {len(moves) % 2}\n")
        for m in moves:
            f.write("%d %d %d\n" % m)


def main():
    engine = Engine(sys.argv[1])
    chosen = {}
    for seed in range(1, 40):
        moves, results = self_play(engine, seed, 2 if seed % 3 else 1, 90)
        n = len(moves)
        for cut, name in ((6, "opening"), (16, "early"), (30, "middle"), (50, "late")):
            if n >= cut + 2 and name not in chosen:
                chosen[name] = (moves[:cut], f"seed {seed}, {cut} moves of self-play")
        for k in range(8, n):
            prefix = moves[:k]
            if "four" not in chosen and results[k - 1][0] == 4:
                chosen["four"] = (prefix, f"seed {seed}: a four just made")
            elif "four2" not in chosen and "four" in chosen and results[k - 1][0] == 4 and k > 20:
                chosen["four2"] = (prefix, f"seed {seed}: a four on a busy board")
            if "capture" not in chosen and k >= 12 and capture_pending(engine, prefix, k % 2):
                chosen["capture"] = (prefix, f"seed {seed}: a capture is open to the side to move")
            if "capture2" not in chosen and "capture" in chosen and k >= 30 and capture_pending(engine, prefix, k % 2):
                chosen["capture2"] = (prefix, f"seed {seed}: a capture open in the late middle game")
            if "captured" not in chosen and results[k - 1][1] > 0 and k >= 10:
                chosen["captured"] = (prefix, f"seed {seed}: right after a capture")
        for cut, name in ((10, "opening2"), (24, "middle2"), (40, "late2")):
            if seed > 5 and n >= cut + 2 and name not in chosen:
                chosen[name] = (moves[:cut], f"seed {seed}, {cut} moves of self-play")
        if len(chosen) >= 12:
            break
    for name, (moves, note) in sorted(chosen.items()):
        write(name, moves, note)
        print(name, len(moves), note)
    engine.close()


if __name__ == "__main__":
    main()
