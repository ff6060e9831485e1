#!/usr/bin/env python3
"""tools/events' funnel on a made-up events file: level starts and completions per level, with
the race and golden-path starts (which log "Level Started" too) counted apart.

    events_funnel.py PATH/TO/tools/events
"""

import json
import os
import subprocess
import sys
import tempfile


def event(name, level, second):
    return json.dumps({"time": f"01.01.2026 12:00:{second:02d}", "service": "social", "name": name,
                       "params": {"level": level}})


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    lines = [
        event("Level Started", "1", 0), event("Level Complete", "1", 1),
        event("Level Started", "tournament_started", 2), event("Level Started", "tournament_started", 3),
        event("Level Started", "goldenpath", 4),
        event("Level Started", "2", 5), event("Level Failed", "2", 6), event("Level Started", "2", 7),
        "not a json line",
    ]
    with tempfile.TemporaryDirectory(prefix="zumbrel-events-") as tmp:
        with open(os.path.join(tmp, "events.jsonl"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        out = subprocess.run([sys.executable, sys.argv[1], "--json", tmp], capture_output=True, text=True, check=True)
        text = subprocess.run([sys.executable, sys.argv[1], tmp], capture_output=True, text=True, check=True).stdout
    report = json.loads(out.stdout)
    wanted = {
        "levels": {"1": {"started": 1, "failed": 0, "completed": 1}, "2": {"started": 2, "failed": 1, "completed": 0}},
        "otherStarts": {"races": 2, "golden path": 1},
        "unreadable": 1,
    }
    problems = [f"{key}: {report.get(key)!r}, wanted {value!r}" for key, value in wanted.items() if report.get(key) != value]
    if "races" not in text:
        problems.append("the printed report does not name the races")
    if problems:
        print("FAIL events_funnel\n  " + "\n  ".join(problems))
        return 1
    print("PASS events_funnel")
    return 0


if __name__ == "__main__":
    sys.exit(main())
