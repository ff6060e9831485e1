#!/usr/bin/env python3
"""The kill -9 harness: kills the headless game N times at random moments during start-up and
play, and checks after every kill that the save holds what the run reported as saved and is
not corrupt; a last restart must open it as a healthy save.

    tools/harness/kill9.py [--kills N] [--seed S] [--max-delay SECONDS] [--game PATH]

What counts as reported: every `store KEY` reply the harness received. After a kill, a copy of
the database (with its -wal and -shm, as the next start would see them) must pass SQLite's
integrity check, and each reported value must be there: exactly, when no command that could
change the game was sent after the report; at least as high, for the values that only grow
(level, high score, sessions), when the game went on playing. Nothing may be moved aside as
corrupt, and the game must never exit on its own with a crash. Exit status 0 when every check
passed, 1 otherwise.
"""

import argparse
import os
import random
import shutil
import sqlite3
import sys
import tempfile
import threading

from zumbrel_game import GameProcess, find_game

KEYS = ["savedLevel", "hiscore", "sessionStart", "gold", "uid"]
GROWING = {"savedLevel", "hiscore", "sessionStart"}
READ_ONLY_COMMANDS = {"store", "state", "log", "events", "shown", "text", "pos", "level"}
# Each start: through the loading screen, the tutorial on a first launch, into a level; then
# the built-in player goes on from level to level with a report after every stretch.
START = ["wait 4.5", "state", "state?tutorial:ads close", "state?tutorial:autoplay 15 --stay", "ads close",
         "press normalStartButton"]
PLAY = ["autoplay 5", "report", "ads close", "autoplay 3", "report", "state"]
DB_NAME = "zumbrel.db"


class Expectations:
    """The last reported value of each key, and whether the game may have changed it since."""

    def __init__(self):
        self.values = {}
        self.changed_since = {}

    def reported(self, key, value):
        self.values[key] = value
        self.changed_since[key] = False

    def game_may_change(self):
        for key in self.changed_since:
            self.changed_since[key] = True

    def exact_count(self):
        return sum(1 for k, v in self.values.items() if v is not None and not self.changed_since[k])

    def problems(self, saved):
        out = []
        for key, value in self.values.items():
            if value is None:
                continue
            now = saved.get(key)
            if not self.changed_since[key] or key == "uid":
                if now != value:
                    out.append(f"{key}: reported {value!r}, saved {now!r}")
            elif key in GROWING and (now is None or now < value):
                out.append(f"{key}: reported {value!r}, saved {now!r} (it only grows)")
        return out


def saved_values(data_dir):
    """Integrity and the kept values of a copy of the save, as the next start would open it."""
    with tempfile.TemporaryDirectory() as copy:
        present = False
        for suffix in ("", "-wal", "-shm"):
            src = os.path.join(data_dir, DB_NAME + suffix)
            if os.path.exists(src):
                shutil.copy(src, os.path.join(copy, DB_NAME + suffix))
                present = present or suffix == ""
        if not present:
            return "absent", {}
        db = sqlite3.connect(os.path.join(copy, DB_NAME))
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
            tables = {r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table'")}
            values = {}
            if "kv" in tables:
                for key, value in db.execute("SELECT key, value FROM kv"):
                    values[key] = value
            return check, values
        except sqlite3.DatabaseError as e:
            return f"unreadable: {e}", {}
        finally:
            db.close()


def normalised(value):
    # Integers come back as integers either way; texts stay texts.
    return int(value) if isinstance(value, float) and value.is_integer() else value


def play_until_killed(game, expect, rng, kill_after_reports=None):
    """Runs the play list over and over until the kill timer ends the process, or kills it
    itself at rest right after the given number of reports. Returns a problem text when the
    game misbehaved on its own, else ''."""
    game.replies = 0
    screen = None
    steps = list(START)
    while True:
        for step in steps:
            if step.startswith("state?"):
                wanted, step = step[len("state?"):].split(":", 1)
                if screen != wanted:
                    continue
            lines = [f"store {k}" for k in KEYS] if step == "report" else [step]
            for line in lines:
                if line.split()[0] not in READ_ONLY_COMMANDS:
                    expect.game_may_change()
                reply = game.send(line)
                if reply is None:
                    return ""  # the kill came; the caller tells a kill from a crash
                game.replies += 1
                if line.startswith("store ") and "error" not in reply:
                    expect.reported(line.split()[1], normalised(reply.get("value")))
                if line == f"store {KEYS[-1]}" and kill_after_reports is not None:
                    kill_after_reports -= 1
                    if kill_after_reports == 0:
                        game.proc.kill()
                        return ""
                if line == "state":
                    screen = reply.get("state", {}).get("screen")
                if line == "state" and reply.get("state", {}).get("saveHealth") not in (None, "ok"):
                    return f"saving is not healthy: {reply['state'].get('saveHealth')}"
                if reply.get("error") and game.proc.poll() is not None:
                    return f"'{line}' failed and the game ended: {reply['error']}"
        steps = PLAY
        if rng.random() < 0.3:
            expect.game_may_change()
            game.send(f"clock {rng.randint(60, 7200)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--max-delay", type=float, default=3.0,
                        help="kills come at a uniform random moment up to this long after a start")
    parser.add_argument("--game", help="the zumbrel executable (default: a Release build made here)")
    parser.add_argument("--data-dir", help="keep the data here instead of a temporary directory")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 30)
    rng = random.Random(seed)
    binary = find_game(args.game)
    work = args.data_dir or tempfile.mkdtemp(prefix="zumbrel-kill9-")
    os.makedirs(work, exist_ok=True)
    print(f"kill9: {args.kills} kills, seed {seed}, data in {work}", flush=True)

    expect = Expectations()
    failures = []
    checks = 0
    exact = 0
    for round_no in range(1, args.kills + 1):
        game = GameProcess(binary, work, seed=rng.randrange(1 << 20))
        expect.game_may_change()  # a start writes (the session count, first-launch values)
        # A quarter of the kills aim at start-up (opening the save, first-launch writes).
        delay = rng.uniform(0, min(0.3, args.max_delay)) if rng.random() < 0.25 else rng.uniform(0, args.max_delay)
        # Half the kills come at a random moment (start-up, play, a write); the others right
        # after a report, while the game waits for its next line, where every value must be kept.
        at_rest = rng.random() < 0.5
        timer = threading.Timer(delay * (4 if at_rest else 1), game.proc.kill)
        timer.start()
        problem = play_until_killed(game, expect, rng, rng.randint(1, 3) if at_rest else None)
        timer.cancel()
        timer.join()
        status = game.wait()
        if problem:
            failures.append(f"round {round_no}: {problem}")
        if status != -9:
            failures.append(f"round {round_no}: the game ended by itself with status {status} "
                            f"({game.problem}); stderr: {' | '.join(game.stderr_tail[-5:])}")
        integrity, saved = saved_values(work)
        if integrity not in ("ok", "absent"):
            failures.append(f"round {round_no} (killed after {delay:.2f} s): integrity check: {integrity}")
        for p in expect.problems(saved):
            failures.append(f"round {round_no} (killed after {delay:.2f} s): {p}")
        checks += sum(1 for v in expect.values.values() if v is not None)
        exact += expect.exact_count()
        moved = [f for f in os.listdir(work) if ".corrupt" in f]
        if moved:
            failures.append(f"round {round_no}: the save was moved aside: {moved}")
            break
        if failures:
            break
        moment = "at rest" if at_rest and game.replies and expect.exact_count() else f"after {delay:.2f} s"
        print(f"kill9: round {round_no}: killed {moment} and {game.replies} replies; "
              f"save {integrity}, {len(expect.values)} reported values kept "
              f"({expect.exact_count()} exactly)", flush=True)

    if not failures:
        game = GameProcess(binary, work, seed=1)
        expect.game_may_change()
        state = game.send("state")
        health = state.get("state", {}).get("saveHealth") if state else None
        if health != "ok":
            failures.append(f"restart: saveHealth is {health!r} ({game.problem})")
        saved = {}
        for key in KEYS:
            reply = game.send(f"store {key}")
            if reply is not None:
                saved[key] = normalised(reply.get("value"))
        failures += [f"restart: {p}" for p in expect.problems(saved)]
        quit_reply = game.send("quit")
        status = game.wait()
        if quit_reply is None or status != 0:
            failures.append(f"restart: quit gave status {status} ({game.problem})")

    for f in failures:
        print(f"kill9: FAIL {f}", flush=True)
    print(f"kill9: {args.kills} kills, {checks} value checks ({exact} exact), {len(failures)} failures "
          f"(seed {seed})")
    if not args.data_dir and not failures:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
