#!/usr/bin/env python3
"""The script fuzzer: runs random driver scripts against the headless game. Every command line
must get exactly one JSON reply line, and the game must end with status 0 (done or quit),
2 (a bad command, whose error reply is the last) or 3 (the simulated-time bound, likewise),
never crash, never hang.

    tools/harness/script_fuzz.py [--runs N] [--seed S] [--lines N] [--game PATH] [--keep DIR]
                                 [--no-extreme-remote]

A failing script is saved under --keep (default build/harness/script-fuzz) with the reason, so
it can be replayed with `zumbrel --headless --script FILE`. With --no-extreme-remote the remote
values stay within sane bounds, to fuzz the driver alone. Exit status 0 when every run passed.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

from zumbrel_game import ROOT, find_game

PATHS = ["normalStartButton", "backToMenu", "continueButton", "closes", "countButton", "nowhere",
         "canvas/menuPanel/environmentPanel/mainsettingsButton", "canvas", "canvas/", "/", "//x",
         "a/../b", "levelCompPanel2Cark/card/content/continueButton"]
INVOKES = ["BoosterManager activateABooster", "BoosterManager select", "GameButtonManager retry",
           "GameButtonManager startButton", "GameButtonManager notEnoughGoldReward",
           "GlobalVariables prepareArea", "GlobalVariables prepareGoldenArea",
           "GlobalVariables showRetryPanel", "UpgradeManager upgrade", "Nobody nothing"]
REMOTE_KEYS = ["carklevelfreq", "easylevels", "freeboosteron", "fuelPriceVal", "immortallife",
               "intStart", "intfreq", "noEnterance", "offlineearningsminutes", "offlineearningson",
               "offlineearningval", "playerlife", "quicklevelpass", "rankRange", "rateus1",
               "tournamentlevel", "treasureAppearTime", "treasureCountdownTotalTime",
               "treasureearnval", "upgradereminderLvl", "coinValue", "unknownKey"]
STORE_KEYS = ["gold", "savedLevel", "hiscore", "uid", "nick", "remoteConfig.active", "nothing", ""]
SANE_REMOTE = ["0", "1", "2", "3", "5", "10", "30", "90", "0.5", "[1][2]", "true"]
EXTREME_REMOTE = ["-2147483648", "2147483647", "-1", "1e308", "-1e308", "9223372036854775807",
                  "nan", "inf", "text", "\"", "[", "0x10"]
NUMBERS = ["0", "1", "0.5", "-1", "-0", "1e308", "-1e308", "nan", "inf", "-inf", "1e-320", "abc",
           "", "0x1p3", "999999999999", "9999999999999", "1,5", "+3", "1e13", "-1e13", "1e10"]


def pick(rng, good, hostile, bad):
    return rng.choice(hostile) if hostile and rng.random() < bad else rng.choice(good)


def number(rng, small, bad):
    return rng.choice(NUMBERS) if rng.random() < bad else f"{rng.uniform(0, small):.3f}"


def garbage(rng):
    kind = rng.randrange(6)
    if kind == 0:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 60)))
    if kind == 1:
        return b"state\x00tail"
    if kind == 2:
        return rng.choice([b"\xff\xfe", b"\xc3", b"\xed\xa0\x80", b"\xf4\x90\x80\x80"]) + b" arg"
    if kind == 3:
        return b"type " + b"x" * rng.choice([1000, 100000])
    if kind == 4:
        return rng.choice([b"\v", b"\f", b" \v state", b"\t#not a comment", b"#comment", b"   ", b""])
    return rng.choice([b"frame 1", b"STATE", b"wait", b"tap 1", b"quit now", b"ads", b"net maybe"])


def command(rng, extreme_remote, bad):
    kind = rng.randrange(21) if rng.random() >= bad else rng.randrange(23)
    w, h = 540, 960
    if kind == 0:
        counts = ['0', '1', '30', '120'] + (['-1', 'x', '1.5', '9999999999999'] if rng.random() < bad else [])
        return f"frames {rng.choice(counts)}"
    if kind == 1:
        return f"wait {number(rng, 3, bad)}"
    if kind == 2:
        return f"clock {rng.choice(['+', '-', ''])}{number(rng, 90000, bad)}"
    if kind == 3:
        return f"tap {number(rng, w, bad)} {number(rng, h, bad)}"
    if kind == 4:
        return (f"drag {rng.uniform(0, w):.1f} {rng.uniform(0, h):.1f} {number(rng, w, bad)} "
                f"{number(rng, h, bad)} {number(rng, 1, bad)}")
    if kind == 5:
        return f"key {pick(rng, ['back'], ['home', ''], bad)}"
    if kind in (6, 7):
        return f"press {rng.choice(PATHS)}"
    if kind == 8:
        return f"{rng.choice(['shown', 'text', 'pos'])} {rng.choice(PATHS)}"
    if kind == 9:
        return f"store {rng.choice(STORE_KEYS)}"
    if kind == 10:
        values = SANE_REMOTE + (EXTREME_REMOTE if extreme_remote else [])
        return f"remote {rng.choice(REMOTE_KEYS)} {rng.choice(values)}"
    if kind == 11:
        return f"ads {pick(rng, ['fill', 'nofill', 'close', 'reward', 'close'], ['maybe'], bad)}"
    if kind == 12:
        return f"net {pick(rng, ['online', 'offline', 'online'], ['maybe'], bad)}"
    if kind == 13:
        return f"invoke {rng.choice(INVOKES)}"
    if kind == 14:
        return f"type {rng.choice(['Ada', 'x' * 40, 'ü∂😀', '<script>', '%s%n'])}"
    if kind == 15:
        return rng.choice(["level", "state", "log", "events", "state"])
    if kind == 16:
        return f"screenshot {pick(rng, ['$TMP/shot.png', '$TMP/none/shot.png', '/dev/full.png'], ['$TMP/shot.txt'], bad)}"
    if kind in (17, 18, 19):
        tail = pick(rng, ["", " --stay", " --human", f" --level {rng.randrange(0, 4)}"], [" --levels", " --level x"], bad)
        return f"autoplay {number(rng, 20, bad)}{tail}"
    if kind == 20:
        return "quit" if rng.random() < 0.2 else "state"
    return None  # garbage


def make_script(rng, lines, extreme_remote, tmp):
    # How often a line is hostile (a bad argument, garbage bytes): a bad command ends the run,
    # so most scripts are mostly well formed to get deep into the game.
    bad = rng.choice([0.0, 0.02, 0.05, 0.3])
    out = [b"wait 4.5"]
    for _ in range(lines):
        line = command(rng, extreme_remote, bad)
        data = garbage(rng) if line is None else line.replace("$TMP", tmp).encode()
        out.append(data)
    return out


def counts_as_command(line):
    stripped = line.strip(b" \t\r\n\v\f")
    return bool(stripped) and not stripped.startswith(b"#")


def check_run(binary, script_lines, seed, max_seconds, tmp):
    """(problem or '', exit status, replies) of one run of the script."""
    data_dir = os.path.join(tmp, "data")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    try:
        run = subprocess.run([binary, "--headless", "--data-dir", data_dir, "--seed", str(seed),
                              "--max-seconds", str(max_seconds), "--script", "-"],
                             input=b"\n".join(script_lines) + b"\n", capture_output=True, env=env,
                             timeout=300)
    except subprocess.TimeoutExpired:
        return "no end within 300 s (a hang)", None, 0
    if run.returncode not in (0, 2, 3):
        stderr = run.stderr.decode("utf-8", "replace")[-2000:]
        return f"exit status {run.returncode}; stderr: {stderr}", run.returncode, 0
    problem, replies = _check(run, script_lines)
    return problem, run.returncode, replies


def _check(run, script_lines):
    replies = []
    for raw in run.stdout.split(b"\n")[:-1]:
        try:
            reply = json.loads(raw.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            return f"a reply is not one JSON line of UTF-8: {raw[:300]!r}", len(replies)
        if not isinstance(reply, dict) or "cmd" not in reply:
            return f"a reply without its command: {raw[:300]!r}", len(replies)
        replies.append(reply)
    commands = [line for line in script_lines if counts_as_command(line)]
    if len(replies) > len(commands):
        return f"{len(replies)} replies to {len(commands)} commands", len(replies)
    ended_early = len(replies) < len(commands)
    last = replies[-1] if replies else {}
    if run.returncode in (2, 3) and "error" not in last:
        return f"exit status {run.returncode} but the last reply is no error: {last}", len(replies)
    if run.returncode == 0 and ended_early and last.get("cmd") != "quit":
        return f"exit status 0 after {len(replies)} of {len(commands)} commands without a quit", len(replies)
    if not run.stdout.endswith(b"\n") and run.stdout:
        return "the last reply line is cut", len(replies)
    return "", len(replies)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--lines", type=int, default=25, help="random lines per script")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--max-seconds", type=float, default=120)
    parser.add_argument("--game", help="the zumbrel executable (default: a Release build made here)")
    parser.add_argument("--keep", default=os.path.join(ROOT, "build", "harness", "script-fuzz"))
    parser.add_argument("--no-extreme-remote", action="store_true")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 30)
    binary = find_game(args.game)
    print(f"script_fuzz: {args.runs} scripts of {args.lines} lines, seed {seed}", flush=True)
    failures = 0
    statuses = {}
    answered = 0
    for run_no in range(args.runs):
        rng = random.Random(seed * 100003 + run_no)
        tmp = tempfile.mkdtemp(prefix="zumbrel-fuzz-")
        try:
            lines = make_script(rng, args.lines, not args.no_extreme_remote, tmp)
            problem, status, replies = check_run(binary, lines, run_no + 1, args.max_seconds, tmp)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)
        if problem:
            failures += 1
            os.makedirs(args.keep, exist_ok=True)
            path = os.path.join(args.keep, f"seed{seed}-run{run_no}.zs")
            with open(path, "wb") as f:
                f.write(b"\n".join(lines) + b"\n")
            print(f"script_fuzz: FAIL run {run_no} (game seed {run_no + 1}): {problem}\n"
                  f"  script kept in {path}", flush=True)
        statuses[status] = statuses.get(status, 0) + 1
        answered += replies
        if (run_no + 1) % 25 == 0:
            print(f"script_fuzz: {run_no + 1} scripts run, {failures} failed", flush=True)
    ends = ", ".join(f"{n} with status {s}" for s, n in sorted(statuses.items(), key=lambda i: str(i[0])))
    print(f"script_fuzz: {answered} commands answered; runs ended {ends}")
    print(f"script_fuzz: {args.runs} scripts, {args.runs - failures} passed, {failures} failed (seed {seed})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
