#!/usr/bin/env python3
"""Fails when a file in game/ includes a header from a game folder on a higher floor.

The game layer is built in floors: a file may include its own folder and any folder below it,
never one above (docs/game-code.md draws them and says how to turn an upward call around).
The compiler would accept an upward include without a word, and the floors would quietly grow
back into one cycle, so this check reads every #include of every .h/.cpp under game/.

    python3 game_floors.py <source root>            # the check (CTest runs it)
    python3 game_floors.py <source root> --report   # every edge, allowed ones too; never fails
"""
import os
import re
import sys

# Bottom to top. A folder under game/ that is not here fails the check: give it its floor.
FLOORS = [
    "config",    # data only: the shipped remote values
    "core",      # game state, saved records, the hub's declaration, remote values, helpers
    "services",  # sound, level events, event controller, notifications, share, rate-us
    "ads",       # the ad policy, consent, app-open, the ad overlay
    "level",     # generator, areas, buildings, colours, curve
    "gameplay",  # ball, enemies, gold, score, time, combo, camera
    "rewards",   # boosters, booster missions, reward buttons, the wheel
    "meta",      # missions, gifts, skins, treasure, countdown, collectables
    "online",    # network, rank, tournaments, internet
    "menu",      # buttons, panels, upgrade, fuel screens
    "flow",      # start-up, the hub's wiring, remote values handed out, the state report
    "content",   # the scene set-up
]

# Upward edges still being turned around by work in progress elsewhere, as (from, to) folder
# pairs. Each one listed here is tolerated; any other upward include fails. Remove a pair as
# soon as its last include is gone (the check names pairs that no longer occur). Empty: every
# floor points only down.
ALLOWED = set()


INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def included_folder(path, target):
    """The game folder a header included from `path` lives in, or None for other parts."""
    if target.startswith("game/"):
        parts = target.split("/")
        return parts[1] if len(parts) > 2 else None
    if target.startswith("../"):
        resolved = os.path.normpath(os.path.join(os.path.dirname(path), target))
        parts = resolved.split(os.sep)
        if len(parts) > 2 and parts[0] == "game":
            return parts[1]
    return None


def scan(root):
    """(file, line number, from folder, to folder, include line) for every cross-folder include."""
    edges, unknown = [], set()
    game = os.path.join(root, "game")
    for folder in sorted(os.listdir(game)):
        if not os.path.isdir(os.path.join(game, folder)):
            continue
        if folder not in FLOORS:
            unknown.add(folder)
        for dirpath, _, files in os.walk(os.path.join(game, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".hpp", ".cpp", ".inl", ".in")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root)
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        to = included_folder(rel, m.group(1))
                        if to and to != folder:
                            if to not in FLOORS:
                                unknown.add(to)
                            edges.append((rel, number, folder, to, line.strip()))
    return edges, unknown


def self_test():
    """The check refuses what it must on a small made-up tree (run before the real one)."""
    import tempfile
    cases = [  # (file, its text, refused)
        ("game/core/A.cpp", '#include "game/menu/B.h"\n', True),
        ("game/core/A.cpp", '#include "../menu/B.h"\n', True),
        ("game/core/A.cpp", '  #  include <game/services/B.h>\n', True),
        ("game/menu/A.cpp", '#include "game/core/B.h"\n#include "engine/Log.h"\n', False),
        ("game/flow/A.cpp", '#include "game/menu/B.h"\n', False),
        ("game/core/A.cpp", '// #include "game/menu/B.h"\n', False),
    ]
    ok = True
    for rel, text, refused in cases:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, os.path.dirname(rel)))
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
            edges, _ = scan(root)
            rank = {f: i for i, f in enumerate(FLOORS)}
            got = any(rank[e[3]] > rank[e[2]] for e in edges)
            if got != refused:
                print(f"self-test: {rel} with {text.strip()!r}: refused={got}, expected {refused}")
                ok = False
    return ok


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root, report = sys.argv[1], "--report" in sys.argv[2:]
    if not self_test():
        return 1
    edges, unknown = scan(root)
    rank = {f: i for i, f in enumerate(FLOORS)}
    upward = [e for e in edges if e[2] in rank and e[3] in rank and rank[e[3]] > rank[e[2]]]
    bad = [e for e in upward if (e[2], e[3]) not in ALLOWED]
    seen = {(e[2], e[3]) for e in upward}

    if report:
        for e in upward:
            print(f"{e[0]}:{e[1]}: {e[2]} -> {e[3]}: {e[4]}" + ("" if e in bad else "  (allowed for now)"))
    for pair in sorted(ALLOWED - seen):
        print(f"note: the allowed edge {pair[0]} -> {pair[1]} no longer occurs; remove it from ALLOWED")
    failed = False
    if unknown:
        print("game folders with no floor (add them to FLOORS): " + ", ".join(sorted(unknown)))
        failed = True
    if bad:
        print("upward includes between game/ folders (a file may include its own floor and those below):")
        for e in bad:
            print(f"  {e[0]}:{e[1]}: {e[2]} is below {e[3]}: {e[4]}")
        failed = True
    print(f"{len(edges)} includes between game folders, {len(upward)} upward "
          f"({len(upward) - len(bad)} on the allowed list), {len(bad)} refused")
    return 1 if failed and not report else 0


if __name__ == "__main__":
    sys.exit(main())
