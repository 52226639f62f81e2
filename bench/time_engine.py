#!/usr/bin/env python3
"""Times the computer's choice of any engine that speaks the gemora-engine
protocol, on the benchmark positions, depth by depth: the median time of a
`choose` over several runs, its node count and nodes per second. Give two or
more engines to measure them side by side in one run (their runs alternate,
so that the machine's load falls on both alike).

    python3 bench/time_engine.py --depths 2-5 --repeat 5 build/bin/gemora-engine [OTHER_ENGINE ...]

An engine given as PATH@N searches on N threads (`threads N` is sent to it
first); the same program may be given several times with different counts.
"""
import argparse
import statistics
import time

from gemora_engine import Engine
from search_signature import positions


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("engines", nargs="+")
    ap.add_argument("--depths", default="2-5")
    ap.add_argument("--repeat", type=int, default=5)
    ap.add_argument("--only", help="comma-separated position names")
    args = ap.parse_args()
    lo, hi = map(int, args.depths.split("-"))
    engines = []
    for entry in args.engines:
        path, _, threads = entry.partition("@")
        engines.append(Engine(path))
        if threads:
            engines[-1].send(f"threads {int(threads)}")
    chosen = [p for p in positions() if not args.only or p[0] in args.only.split(",")]

    print(f"{'depth':>5} {'engine':<40} {'median ms':>10} {'max ms':>10} {'total ms':>10} {'nodes':>12} {'Mnodes/s':>9}")
    for depth in range(lo, hi + 1):
        times = {i: {} for i in range(len(engines))}
        nodes = {i: {} for i in range(len(engines))}
        for name, moves, side in chosen:
            for _ in range(args.repeat):
                for i, e in enumerate(engines):
                    e.load(moves)
                    e.send(f"depth {depth}")
                    t0 = time.perf_counter()
                    e.send(f"choose {side} 40000 40000")
                    times[i].setdefault(name, []).append(time.perf_counter() - t0)
                    nodes[i][name] = int(e.send("nodes"))
        for i, path in enumerate(args.engines):
            med = {n: statistics.median(v) for n, v in times[i].items()}
            total_t = sum(med.values())
            total_n = sum(nodes[i].values())
            print(f"{depth:>5} {path[-40:]:<40} {statistics.median(med.values()) * 1e3:>10.2f} "
                  f"{max(med.values()) * 1e3:>10.2f} "
                  f"{total_t * 1e3:>10.1f} {total_n:>12} {total_n / total_t / 1e6:>9.2f}", flush=True)
    for e in engines:
        e.close()


if __name__ == "__main__":
    main()
