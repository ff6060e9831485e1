#!/usr/bin/env python3
"""Runs one driver script end to end against the real game and checks what it says.

    run_script.py PATH/TO/zumbrel SCRIPT.zs

The game runs headless in a fresh temporary data directory:
    zumbrel --headless --data-dir TMP/data --seed SEED --max-seconds MAX --script TMP/script.zs
Every "$TMP" in the script is replaced by that temporary directory first (screenshots go there).

Every line that is not blank and not a comment is a command, and the game prints exactly one
JSON reply line per command, in order. Directives are comments:

    # expect {"cmd":"shown","shown":true}   the reply of the command above must contain these
                                            keys with these values (objects compare as subsets,
                                            numbers within 1e-6, everything else exactly)
    # expect-error [TEXT]                   the reply of the command above is an error
                                            (containing TEXT, when given)
    # expect-near KEY.PATH VALUE TOLERANCE  a number in the reply ("pos.y", "state.ball.y";
                                            list items by index: "events.0.name")
    # expect-lacks KEY.PATH TEXT            the text there does not contain TEXT
    # expect-has KEY.PATH TEXT              the text there contains TEXT (a list or object
                                            there: its compact JSON does)
    # png $TMP/shot.png W H                 after the run: that file is a valid PNG of W x H
                                            pixels whose pixels are not all alike
    # events-in-order SERVICE:NAME, ...     after the run: every line of the data directory's
                                            events.jsonl is a JSON object with a "time"
                                            ("dd.MM.yyyy HH:mm:ss", never going back), and
                                            these events (comma-separated, as names may hold
                                            spaces) are among them in this order (others may
                                            come between)
    # exit N                                the expected exit status (default 0)
    # seed N / # max-seconds N              passed to the game (defaults 1 and 120)
    # args ARG...                           more arguments for the game (e.g. --demo), for the
                                            run the directive stands in
    # remember NAME KEY.PATH                keep the value there under NAME
    # expect-same NAME KEY.PATH             the value there equals the one kept under NAME
    # restart                               the commands so far form one run; the following
                                            ones run in a new game process on the same data
                                            directory (a second launch); every run but the
                                            last must exit 0

Every reply that is not an error must carry its result under the command's name (`store`
answers under "value"). A command without a reply (the run ended before it) fails its expectations. Anything else in
a comment is ignored. Exit status 0 when every check passes, 1 otherwise; the failures, the
replies, the game's stderr tail and the tail of its log file are printed.
"""

import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

TIMEOUT_SECONDS = 300


def subset(expected, actual):
    if isinstance(expected, dict):
        return isinstance(actual, dict) and all(
            k in actual and subset(v, actual[k]) for k, v in expected.items())
    if isinstance(expected, bool) or isinstance(actual, bool):
        return expected is actual
    if isinstance(expected, (int, float)) and isinstance(actual, (int, float)):
        return abs(expected - actual) <= 1e-6
    return expected == actual


def lookup(reply, path):
    """The value at a dotted path, or a KeyError."""
    value = reply
    for part in path.split("."):
        if isinstance(value, list):
            value = value[int(part)]
        elif isinstance(value, dict):
            value = value[part]
        else:
            raise KeyError(path)
    return value


def check(kind, want, reply, memory):
    """None when the reply satisfies the expectation, else what is wrong."""
    if kind in ("remember", "same"):
        name, path = want.split()
        try:
            value = lookup(reply, path)
        except (KeyError, IndexError, ValueError):
            return f"nothing at {path}"
        if kind == "remember":
            memory[name] = value
            return None
        if name not in memory:
            return f"nothing remembered as {name}"
        return None if memory[name] == value else f"expected {path} to be {memory[name]!r}, got {value!r}"
    if kind == "json":
        return None if subset(want, reply) else f"expected {json.dumps(want)}"
    if kind == "error":
        ok = isinstance(reply.get("error"), str) and want in reply["error"]
        return None if ok else f"expected an error {want!r}"
    path, rest = want.split(None, 1)
    try:
        value = lookup(reply, path)
    except (KeyError, IndexError, ValueError):
        return f"nothing at {path}"
    if kind == "near":
        target, tolerance = (float(x) for x in rest.split())
        ok = isinstance(value, (int, float)) and abs(value - target) <= tolerance
        return None if ok else f"expected {path} within {tolerance} of {target}, got {value}"
    text = value if isinstance(value, str) else json.dumps(value, separators=(",", ":"))
    if kind == "lacks":
        return None if rest not in text else f"expected {path} not to contain {rest!r}, got {text}"
    return None if rest in text else f"expected {path} to contain {rest!r}"


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def check_png(path, width, height):
    """Returns an error text, or None when the PNG is valid, of that size and not uniform."""
    try:
        data = open(path, "rb").read()
    except OSError as e:
        return f"{path}: {e}"
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return f"{path}: not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        if pos + 8 > len(data):
            return f"{path}: truncated chunk"
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(kind + body) & 0xffffffff != crc:
            return f"{path}: bad CRC in {kind!r}"
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    if not header:
        return f"{path}: no IHDR"
    w, h, depth, colour, _, _, interlace = header
    if (w, h) != (width, height):
        return f"{path}: {w}x{h}, expected {width}x{height}"
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or not channels or interlace:
        return f"{path}: unexpected format (depth {depth}, colour type {colour})"
    raw = zlib.decompress(idat)
    stride = w * channels
    if len(raw) != h * (stride + 1):
        return f"{path}: image data of the wrong size"
    prev = bytearray(stride)
    colours = set()
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[f]) & 0xff
        if y % 8 == 0:  # sampling every 8th row is plenty to see variety
            for x in range(0, stride, channels * 4):
                colours.add(bytes(line[x:x + channels]))
        prev = line
    if len(colours) < 8:
        return f"{path}: only {len(colours)} distinct colours; the frame looks blank"
    return None


def check_event_order(path, wanted):
    """None when events.jsonl holds the wanted "service:name" entries in order, else why not."""
    if not os.path.exists(path):
        return f"{path} was not written"
    seen, last = [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            try:
                event = json.loads(line)
            except json.JSONDecodeError:
                return f"{path}:{number}: not JSON: {line.strip()}"
            stamp = event.get("time", "") if isinstance(event, dict) else ""
            try:
                day, clock = stamp.split(" ")
                d, m, y = (int(x) for x in day.split("."))
                hh, mm, ss = (int(x) for x in clock.split(":"))
            except ValueError:
                return f"{path}:{number}: no time stamp: {line.strip()}"
            key = (y, m, d, hh, mm, ss)
            if last and key < last:
                return f"{path}:{number}: the time goes back: {stamp}"
            last = key
            seen.append(f"{event.get('service')}:{event.get('name')}")
    at = 0
    for entry in wanted:
        try:
            at = seen.index(entry, at) + 1
        except ValueError:
            return f"{entry} missing from events.jsonl after the ones before it; the file has: {seen}"
    return None


def parse(script_text):
    commands, settings, pngs = [], {"exit": 0, "seed": 1, "max-seconds": 120, "args": {}}, []
    settings["events-in-order"] = []
    run = 0
    for number, raw in enumerate(script_text.splitlines(), 1):
        line = raw.strip()
        if not line:
            continue
        if not line.startswith("#"):
            commands.append({"line": number, "text": line, "checks": [], "run": run})
            continue
        words = line[1:].strip().split(None, 1)
        if not words:
            continue
        key, rest = words[0], (words[1] if len(words) > 1 else "")
        kinds = {"expect": "json", "expect-error": "error", "expect-near": "near", "expect-has": "has",
                 "expect-lacks": "lacks",
                 "remember": "remember", "expect-same": "same"}
        if key in kinds:
            if not commands:
                sys.exit(f"line {number}: '{key}' before any command")
            want = json.loads(rest) if key == "expect" else rest
            commands[-1]["checks"].append((number, (kinds[key], want)))
        elif key in ("exit", "seed", "max-seconds"):
            settings[key] = int(rest) if key != "max-seconds" else float(rest)
        elif key == "restart":
            run += 1
        elif key == "args":
            settings["args"].setdefault(run, []).extend(rest.split())
        elif key == "png":
            path, w, h = rest.split()
            pngs.append((number, path, int(w), int(h)))
        elif key == "events-in-order":
            settings["events-in-order"].append((number, [e.strip() for e in rest.split(",") if e.strip()]))
    return commands, settings, pngs


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    game, script_path = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="zumbrel-e2e-") as tmp:
        text = open(script_path, encoding="utf-8").read().replace("$TMP", tmp)
        commands, settings, pngs = parse(text)
        runs = 1 + max([c["run"] for c in commands] + list(settings["args"].keys()) + [0])
        replies, failures, stderr = [], [], ""
        for run_index in range(runs):
            mine = [c["text"] for c in commands if c["run"] == run_index]
            script = os.path.join(tmp, f"script{run_index}.zs")
            with open(script, "w", encoding="utf-8") as f:
                f.write("\n".join(mine) + "\n")
            args = [game, "--headless", "--data-dir", os.path.join(tmp, "data"),
                    "--seed", str(settings["seed"]), "--max-seconds", str(settings["max-seconds"]),
                    "--script", script] + settings["args"].get(run_index, [])
            try:
                run = subprocess.run(args, capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
            except subprocess.TimeoutExpired:
                print(f"FAIL: the game did not finish within {TIMEOUT_SECONDS} s")
                return 1
            # A run without commands (--reset-data, say) prints for a person, not replies.
            got = [l for l in run.stdout.splitlines() if l.strip()] if mine else []
            # A run that ended early leaves its later commands without replies.
            replies += got + [""] * max(0, len(mine) - len(got))
            stderr = run.stderr
            expected_exit = settings["exit"] if run_index == runs - 1 else 0
            if run.returncode != expected_exit:
                failures.append(f"run {run_index + 1}: exit status {run.returncode}, expected {expected_exit}")
        memory = {}
        if len(replies) > len(commands):
            failures.append(f"{len(replies)} replies for {len(commands)} commands")
        for i, cmd in enumerate(commands):
            where = f"line {cmd['line']} ({cmd['text']})"
            if i >= len(replies) or not replies[i]:
                if cmd["checks"]:
                    failures.append(f"{where}: no reply")
                continue
            try:
                reply = json.loads(replies[i])
            except json.JSONDecodeError:
                failures.append(f"{where}: not JSON: {replies[i]}")
                continue
            name = cmd["text"].split()[0]
            if not isinstance(reply, dict) or reply.get("cmd") != name:
                failures.append(f"{where}: reply names another command: {replies[i]}")
                continue
            result_key = "value" if name == "store" else name
            if "error" not in reply and result_key not in reply:
                failures.append(f"{where}: no result under {result_key!r}: {replies[i]}")
            for number, (kind, want) in cmd["checks"]:
                problem = check(kind, want, reply, memory)
                if problem:
                    failures.append(f"{where}: {problem} (line {number}), got {replies[i]}")
        for number, path, w, h in pngs:
            problem = check_png(path, w, h)
            if problem:
                failures.append(f"line {number}: {problem}")
        for number, wanted in settings["events-in-order"]:
            problem = check_event_order(os.path.join(tmp, "data", "events.jsonl"), wanted)
            if problem:
                failures.append(f"line {number}: {problem}")
        name = os.path.basename(script_path)
        if failures:
            print(f"FAIL {name}")
            for f in failures:
                print("  " + f)
            print("replies:\n  " + "\n  ".join(replies))
            print("stderr (last lines):\n  " + "\n  ".join(stderr.splitlines()[-20:]))
            # The terminal gets only a summary; the debug lines themselves are in the log file.
            log_path = os.path.join(tmp, "data", "zumbrel.log")
            if os.path.exists(log_path):
                with open(log_path, encoding="utf-8", errors="replace") as f:
                    print("log (last lines):\n  " + "\n  ".join(f.read().splitlines()[-20:]))
            return 1
        checks = sum(len(c["checks"]) for c in commands) + len(pngs) + len(settings["events-in-order"]) + 1
        print(f"PASS {name}: {len(replies)} replies, {checks} checks")
        return 0


if __name__ == "__main__":
    sys.exit(main())
