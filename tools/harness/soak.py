#!/usr/bin/env python3
"""The soak: hours of simulated play by the built-in player in one headless game process, with
the process's resident memory sampled throughout and a report at the end.

    tools/harness/soak.py [--hours H] [--chunk SECONDS] [--game PATH] [--report FILE]

The game runs `autoplay CHUNK` over and over (the player goes on from level to level,
pressing what a level end and the start bar show), closes ads, and starts a level from the
menu when it lands there. After every chunk the harness samples VmRSS, the level, gold and the
save's health. The report (printed, and written as CSV samples next to --report) gives the
simulated and real time, levels played, memory at warm-up and at the end, the peak and the
growth, and the data directory's size. Exit status 1 when the game crashed, stopped answering,
saving stopped working, or memory grew by more than --max-growth-mib after the warm-up.
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

from zumbrel_game import GameProcess, find_game


def folder_bytes(path):
    total = 0
    for root, _, files in os.walk(path):
        for name in files:
            try:
                total += os.path.getsize(os.path.join(root, name))
            except OSError:
                pass
    return total


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2] if ordered else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--hours", type=float, default=2.0, help="simulated hours of play")
    parser.add_argument("--chunk", type=float, default=60.0, help="simulated seconds between samples")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--game", help="the zumbrel executable (default: a Release build made here)")
    parser.add_argument("--report", help="write the samples as CSV here (default: only print)")
    parser.add_argument("--max-growth-mib", type=float, default=16.0,
                        help="fail when RSS at the end is this much above the warm-up median")
    args = parser.parse_args()

    binary = find_game(args.game)
    data_dir = tempfile.mkdtemp(prefix="zumbrel-soak-")
    total = args.hours * 3600
    game = GameProcess(binary, data_dir, seed=args.seed, max_seconds=total + 3600)
    start = time.monotonic()
    samples = []  # (simulated s, real s, rss KiB, level, gold)
    problems = []
    levels_seen = set()
    print(f"soak: {args.hours:g} simulated hours in chunks of {args.chunk:g} s, data in {data_dir}", flush=True)

    for line in ["wait 4.5", "ads close", "autoplay 15 --stay", "ads close", "press normalStartButton"]:
        if game.send(line) is None:
            problems.append(f"start-up: '{line}': {game.problem}")
            break
    simulated = 0.0
    last_print = start
    while not problems and simulated < total:
        reply = game.send(f"autoplay {args.chunk:g}", timeout=600)
        if reply is None:
            problems.append(f"autoplay at {simulated:.0f} s: {game.problem}")
            break
        game.send("ads close")
        state = game.send("state")
        if state is None:
            problems.append(f"state at {simulated:.0f} s: {game.problem}")
            break
        st = state.get("state", {})
        simulated = float(st.get("simulatedSeconds", simulated + args.chunk))
        if st.get("saveHealth") not in (None, "ok"):
            problems.append(f"saving stopped working at {simulated:.0f} s: {st.get('saveHealth')}")
        if st.get("screen") == "menu":
            game.send("press normalStartButton")
        level = st.get("level")
        levels_seen.add(level)
        rss = game.rss_kib()
        samples.append((simulated, time.monotonic() - start, rss or 0, level, st.get("gold")))
        if time.monotonic() - last_print > 30:
            last_print = time.monotonic()
            print(f"soak: {simulated / 3600:.2f} h simulated, level {level}, gold {st.get('gold')}, "
                  f"RSS {(rss or 0) / 1024:.1f} MiB", flush=True)

    quit_reply = game.send("quit") if not problems else None
    status = game.wait(60)
    if not problems and (quit_reply is None or status != 0):
        problems.append(f"quit: status {status} ({game.problem})")
    if status not in (0, None) and status < 0:
        problems.append(f"the game died with signal {-status}")

    real = time.monotonic() - start
    rss = [s[2] for s in samples if s[2]]
    warm = rss[len(rss) // 10: len(rss) // 10 + max(1, len(rss) // 10)] if rss else []
    tail = rss[-max(1, len(rss) // 10):] if rss else []
    growth_mib = (median(tail) - median(warm)) / 1024 if rss else 0.0
    if rss and growth_mib > args.max_growth_mib:
        problems.append(f"RSS grew by {growth_mib:.1f} MiB after the warm-up")

    if args.report:
        with open(args.report, "w") as f:
            f.write("simulated_seconds,real_seconds,rss_kib,level,gold\n")
            for s in samples:
                f.write(",".join("" if v is None else str(v) for v in s) + "\n")

    print("soak report")
    print(f"  simulated  {simulated / 3600:.2f} h in {real / 60:.1f} min real "
          f"({simulated / max(real, 1e-9):.0f}x), {len(samples)} samples")
    levels = sorted(l for l in levels_seen if isinstance(l, int))
    print(f"  levels     {levels[0] if levels else '-'} to {levels[-1] if levels else '-'} "
          f"({len(levels)} different), gold at the end {samples[-1][4] if samples else None}")
    if rss:
        print(f"  RSS        warm-up {median(warm) / 1024:.1f} MiB, end {median(tail) / 1024:.1f} MiB, "
              f"peak {max(rss) / 1024:.1f} MiB, growth {growth_mib:+.1f} MiB")
    print(f"  data dir   {folder_bytes(data_dir) / 1024:.0f} KiB")
    if args.report:
        print(f"  samples    {args.report}")
    for p in problems:
        print(f"soak: FAIL {p}")
    print(f"soak: {'FAILED' if problems else 'passed'} ({len(problems)} problems)")
    shutil.rmtree(data_dir, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
