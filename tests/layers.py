#!/usr/bin/env python3
"""Checks the include lines of engine/, tools/ and ui/ against the layers.

Fails on an include that goes up a layer, on anything in the engine that
includes a window or engine-program header or Qt, and on every circle
between units (a unit is x.h with x.cpp), inside one folder too.

    python3 tests/layers.py <source root>
"""

import os
import re
import sys

# What each folder may include besides itself. The engine's folders, from
# the bottom: the top of engine/ holds what ties the players together (the
# game, the expert's analysis).
ENGINE = {
    "engine/core": set(),
    "engine/rules": {"engine/core"},
    "engine/players": {"engine/core", "engine/rules"},
    "engine/classic": {"engine/core", "engine/rules", "engine/players"},
    "engine/levels": {"engine/core", "engine/rules", "engine/players"},
    "engine/storage": {"engine/core", "engine/rules"},
}
ENGINE["engine"] = set(ENGINE)
# Single headers a folder may read from a folder it may not include: game
# files check the level they name against the table of levels.
HEADERS = {"engine/storage": {"engine/levels/gemora_niveles.h"}}
# The windows: platform/ at the bottom, board/, dialogs/ and game/ beside
# each other over it, then review/, then the main window at the top.
UI = {
    "ui/platform": set(),
    "ui/board": {"ui/platform"},
    "ui/dialogs": {"ui/platform"},
    "ui/game": {"ui/platform", "ui/dialogs"},
    "ui/review": {"ui/platform", "ui/board", "ui/dialogs", "ui/game"},
}
UI["ui"] = set(UI)
TREES = ("engine", "tools", "ui")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT = re.compile(r"^(Q[A-Za-z0-9]+|qt[A-Za-z0-9_]*)(/|$)")


def may_include(source_folder, target):
    target_folder = os.path.dirname(target)
    if source_folder == target_folder or target in HEADERS.get(source_folder, ()):
        return True
    if source_folder in ENGINE:
        return target_folder in ENGINE[source_folder]
    if source_folder == "tools":
        return target_folder in ENGINE
    if source_folder in UI:
        return target_folder in ENGINE or target_folder in UI[source_folder]
    return False


def sources(root):
    for tree in TREES:
        for folder, _, names in os.walk(os.path.join(root, tree)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def unit_of(path):
    return os.path.splitext(path)[0]


def circles(graph):
    """The strongly connected groups of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def check(root):
    files = list(sources(root))
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)
    failures, graph = [], {}
    for path in files:
        folder, tree = os.path.dirname(path), path.split(os.sep)[0]
        with open(os.path.join(root, path), encoding="utf-8") as text:
            lines = text.read().splitlines()
        for line in lines:
            m = INCLUDE.match(line)
            if not m:
                continue
            bracket, name = m.groups()
            if tree == "engine" and bracket == "<" and QT.match(name):
                failures.append(f"{path} includes Qt: {name}")
                continue
            if bracket == "<":
                continue
            candidates = by_name.get(os.path.basename(name), [])
            # A name found in several trees is the one of the including tree.
            own = [c for c in candidates if c.split(os.sep)[0] == tree]
            candidates = own or candidates
            if len(candidates) != 1:
                continue  # generated or outside the three trees
            target = candidates[0]
            target_folder = os.path.dirname(target)
            if not may_include(folder, target):
                failures.append(f"{path} includes {name} from {target_folder}/")
            if unit_of(target) != unit_of(path):
                graph.setdefault(unit_of(path), set()).add(unit_of(target))
    for group in circles(graph):
        inside = [f"{a} -> {b}" for a in group for b in sorted(graph[a]) if b in group]
        failures.append("circle: " + ", ".join(inside))
    return failures


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    failures = check(os.path.abspath(root))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
