#!/usr/bin/env python3
"""The fault-injection harness: runs operations that change several saved values at once (the
armor purchase, a fuel purchase, a rewarded ad's fuel, a level's end) and kills the game at each write of the
operation in turn, then checks that the save holds all of the operation or none of it.

    tools/harness/faults.py [--ops armor,fuel,reward,levelend] [--game PATH] [--max-writes N]

How: the headless game's `savefault kill N` arms the fault layer under the save's files, which
ends the process with SIGKILL at the N-th write from then on. A reference run learns each saved
value before and after the operation and how many writes it makes; then for N = 1, 2, ... a
fresh copy of the same save is started, the operation is armed to die at its N-th write, and
after the kill a copy of the save (with its journal, as the next start sees it) must pass
SQLite's integrity check and hold either every value from before or every value from after.
N goes on until the operation gets through without being killed. A last start on a killed save
must report `saveHealth` ok. Exit status 0 when every check passed, 1 otherwise.

The game talks to no score server here: its settings point it at a closed loopback port.
"""

import argparse
import json
import os
import shutil
import sqlite3
import sys
import tempfile

from zumbrel_game import GameProcess, find_game

DB_NAME = "zumbrel.db"
# A player a few levels in, with gold to spend and the first armor level.
SAVE = {"sessionStart": 3, "savedLevel": 3, "gold": 50000, "currentCharLevel": 1, "currentFuel": 100.0,
        "consent": 1, "uid": "4242", "hiscore": 1000, "hiscore2": 1000}

# Each operation: the commands that lead up to it, the commands that are it (the kill is
# armed right before them), and the saved keys it changes together.
OPERATIONS = {
    "armor": {
        "before": [],
        "run": ["invoke UpgradeManager upgradeNormal"],
        "keys": ["gold", "currentCharLevel", "currentFuel"],
    },
    "fuel": {
        "before": ["invoke UpgradeManager upgradeNormal"],
        "run": ["invoke UpgradeManager purchaseFuel"],
        "keys": ["gold", "currentFuel", "bidon"],
    },
    "reward": {
        # The fuel a rewarded ad pays: the tank and a spare can.
        "before": ["ads close", "invoke UpgradeManager upgradeNormal", "invoke UpgradeManager fuelByAd"],
        "run": ["ads reward", "wait 1"],
        "keys": ["currentFuel", "bidon"],
    },
    "levelend": {
        "before": ["invoke GameButtonManager startButton", "wait 2"],
        "run": ["invoke GlobalVariables showLevelEndPanel", "wait 3"],
        "keys": ["hiscore", "hiscore2"],
    },
}
START = ["wait 6"]


def make_save(data_dir, settings):
    os.makedirs(data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(data_dir, DB_NAME))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    for key, value in SAVE.items():
        db.execute("INSERT OR REPLACE INTO kv VALUES (?, ?)", (key, value))
    db.commit()
    db.close()
    with open(settings, "w") as f:
        json.dump({"scoreServerHost": "127.0.0.1", "scoreServerPort": 1}, f)


def saved_values(data_dir):
    """Integrity and the kept values of a copy of the save, as the next start would open it."""
    with tempfile.TemporaryDirectory() as copy:
        for suffix in ("", "-wal", "-shm"):
            src = os.path.join(data_dir, DB_NAME + suffix)
            if os.path.exists(src):
                shutil.copy(src, os.path.join(copy, DB_NAME + suffix))
        db = sqlite3.connect(os.path.join(copy, DB_NAME))
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
            return check, dict(db.execute("SELECT key, value FROM kv"))
        except sqlite3.DatabaseError as e:
            return f"unreadable: {e}", {}
        finally:
            db.close()


def same(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return abs(a - b) < 1e-6
    return a == b


def start(binary, data_dir, settings):
    return GameProcess(binary, data_dir, seed=1, extra_args=("--settings", settings))


def send_all(game, lines):
    for line in lines:
        reply = game.send(line)
        if reply is None:
            return None, line
        if "error" in reply:
            return reply, line
    return {}, None


def reference(binary, prepared, settings, op):
    """Values before and after the operation, and its writes, from one run without a kill."""
    with tempfile.TemporaryDirectory(prefix="zumbrel-faults-ref-") as work:
        data = os.path.join(work, "data")
        shutil.copytree(prepared, data)
        game = start(binary, data, settings)
        try:
            reply, line = send_all(game, START + op["before"])
            if reply is None or line:
                return None, f"reference run: '{line}' failed: {reply or game.problem}"
            before = {k: game.send(f"store {k}").get("value") for k in op["keys"]}
            game.send("savefault off")  # counts the writes from here
            reply, line = send_all(game, op["run"])
            if reply is None or line:
                return None, f"reference run: '{line}' failed: {reply or game.problem}"
            writes = game.send("savefault writes").get("writes")
            after = {k: game.send(f"store {k}").get("value") for k in op["keys"]}
            game.send("quit")
            game.wait()
        finally:
            game.kill()
    changed = [k for k in op["keys"] if not same(before[k], after[k])]
    if len(changed) < 2:
        return None, f"reference run: the operation changed {changed}, not several values ({before} -> {after})"
    return {"before": before, "after": after, "writes": writes}, ""


def run_op(binary, prepared, settings, name, op, max_writes, failures):
    ref, problem = reference(binary, prepared, settings, op)
    if problem:
        failures.append(f"{name}: {problem}")
        return 0, 0
    print(f"faults: {name}: {ref['writes']} writes; {ref['before']} -> {ref['after']}", flush=True)
    kills = 0
    for n in range(1, max_writes + 1):
        with tempfile.TemporaryDirectory(prefix="zumbrel-faults-") as work:
            data = os.path.join(work, "data")
            shutil.copytree(prepared, data)
            game = start(binary, data, settings)
            reply, line = send_all(game, START + op["before"] + [f"savefault kill {n}"])
            if reply is None or line:
                failures.append(f"{name}: before the kill at write {n}: '{line}' failed: {reply or game.problem}")
                game.kill()
                return kills, n
            reply, line = send_all(game, op["run"] + ["savefault writes"])
            completed = reply is not None and line is None
            if completed:
                game.send("quit")
            status = game.wait()
            if not completed and status != -9:
                failures.append(f"{name}: write {n}: the game ended with status {status}, not the kill "
                                f"({game.problem}); stderr: {' | '.join(game.stderr_tail[-5:])}")
                return kills, n
            integrity, saved = saved_values(data)
            moved = [f for f in os.listdir(data) if ".corrupt" in f]
            now = {k: saved.get(k) for k in op["keys"]}
            none = all(same(now[k], ref["before"][k]) for k in op["keys"])
            whole = all(same(now[k], ref["after"][k]) for k in op["keys"])
            outcome = "complete" if completed else ("all" if whole else ("none" if none else "TORN"))
            if integrity != "ok":
                failures.append(f"{name}: killed at write {n}: integrity check: {integrity}")
            if moved:
                failures.append(f"{name}: killed at write {n}: the save was moved aside: {moved}")
            if not (none or whole) or (completed and not whole):
                failures.append(f"{name}: killed at write {n}: saved {now}, neither all of {ref['after']} "
                                f"nor none (still {ref['before']})")
            if not completed:
                kills += 1
                # The next start on the killed save opens it as a healthy one.
                after = start(binary, data, settings)
                state = after.send("state")
                health = state.get("state", {}).get("saveHealth") if state else None
                after.send("quit")
                after.wait()
                if health != "ok":
                    failures.append(f"{name}: restart after the kill at write {n}: saveHealth {health!r}")
            print(f"faults: {name}: kill at write {n}: {outcome}; save {integrity}", flush=True)
            if completed:
                return kills, n
    failures.append(f"{name}: still killed after {max_writes} writes")
    return kills, max_writes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ops", default=",".join(OPERATIONS), help="comma-separated: " + ", ".join(OPERATIONS))
    parser.add_argument("--game", help="the zumbrel executable (default: a Release build made here)")
    parser.add_argument("--max-writes", type=int, default=40)
    args = parser.parse_args()
    names = [n for n in args.ops.split(",") if n]
    unknown = [n for n in names if n not in OPERATIONS]
    if unknown:
        sys.exit(f"faults: unknown operations {unknown}; known: {', '.join(OPERATIONS)}")
    binary = find_game(args.game)
    work = tempfile.mkdtemp(prefix="zumbrel-faults-save-")
    prepared = os.path.join(work, "data")
    settings = os.path.join(work, "settings.json")
    make_save(prepared, settings)
    failures = []
    total_kills = 0
    for name in names:
        kills, runs = run_op(binary, prepared, settings, name, OPERATIONS[name], args.max_writes, failures)
        total_kills += kills
        print(f"faults: {name}: {kills} kills, one at each write, then the whole operation", flush=True)
    shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print(f"faults: FAIL {f}", flush=True)
    print(f"faults: {len(names)} operations, {total_kills} kills, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
