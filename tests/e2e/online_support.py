"""What the end-to-end runs against a real zumbrel-server share: checks that are counted, a server
on a free loopback port with its own SQLite file, headless game launches on a data directory, and
the replies and saved values they leave. Nothing leaves the machine."""

import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile


class Online:
    def __init__(self, game, server, prefix):
        self.game, self.server = game, server
        self.tmp = tempfile.mkdtemp(prefix=prefix)
        self.settings = os.path.join(self.tmp, "settings.json")
        self.db = os.path.join(self.tmp, "scores.db")
        self.failures = []

    def check(self, what, ok, detail=""):
        print(("ok   " if ok else "FAIL ") + what + ("" if ok else "  " + str(detail)))
        if not ok:
            self.failures.append(what)

    def start_server(self, config=None, port=0):
        """Starts the server (with `config` as its JSON config file, on `port` or a free one); the
        game's settings point at it. Returns the process and its port."""
        args = [self.server, "--port", str(port), "--bind", "127.0.0.1", "--db", self.db]
        if config:
            path = os.path.join(self.tmp, "server.json")
            with open(path, "w") as f:
                json.dump(config, f)
            args += ["--config", path]
        proc = subprocess.Popen(args, stdout=subprocess.PIPE,
                                stderr=open(os.path.join(self.tmp, "server.err"), "a"), text=True)
        line = proc.stdout.readline()
        if not line.startswith("port "):
            proc.kill()
            sys.exit("the server did not say its port: " + line)
        port = int(line.split()[1])
        with open(self.settings, "w") as f:
            json.dump({"scoreServerHost": "127.0.0.1", "scoreServerPort": port}, f)
        return proc, port

    def run(self, data_dir, seed, commands, max_seconds=900, timeout=600):
        """One headless launch of the game on `data_dir`; its JSON replies, in order."""
        script = os.path.join(self.tmp, "script.zs")
        with open(script, "w") as f:
            f.write("\n".join(commands + ["quit"]) + "\n")
        out = subprocess.run([self.game, "--headless", "--data-dir", data_dir, "--seed", str(seed),
                              "--max-seconds", str(max_seconds), "--settings", self.settings, "--script", script],
                             capture_output=True, text=True, timeout=timeout)
        replies = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
        if out.returncode != 0:
            print(out.stdout[-3000:], out.stderr[-2000:])
            sys.exit(os.path.basename(data_dir) + " run ended with status %d" % out.returncode)
        errors = [r for r in replies if "error" in r]
        self.check(os.path.basename(data_dir) + " run has no refused command", not errors, errors)
        return replies

    def launch(self, data_dir, seed, max_seconds=900):
        """A headless launch of the game on `data_dir` that takes its commands one by one
        (Session.send), so that things can happen outside the game between two of them."""
        return Session(subprocess.Popen([self.game, "--headless", "--data-dir", data_dir, "--seed", str(seed),
                                         "--max-seconds", str(max_seconds), "--settings", self.settings,
                                         "--script", "-"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True), self)

    def finish(self):
        """Exits 1 listing the failures (the files stay), or removes the files."""
        if self.failures:
            print("%d failure(s); files in %s" % (len(self.failures), self.tmp))
            sys.exit(1)
        shutil.rmtree(self.tmp, ignore_errors=True)
        print("all checks passed")


class Session:
    def __init__(self, proc, online):
        self.proc, self.online, self.replies = proc, online, []

    def send(self, commands):
        """Sends commands and waits for their replies (one line each); returns them."""
        got = []
        for command in commands:
            self.proc.stdin.write(command + "\n")
            self.proc.stdin.flush()
            while True:
                line = self.proc.stdout.readline()
                if not line:
                    sys.exit("the game ended before answering: " + command)
                if line.startswith("{"):
                    got.append(json.loads(line))
                    break
        self.replies += got
        errors = [r for r in got if "error" in r]
        self.online.check("no refused command in " + str(commands[:2]), not errors, errors)
        return got

    def quit(self):
        self.send(["quit"])
        self.proc.stdin.close()
        self.online.check("the game ends cleanly", self.proc.wait(timeout=60) == 0)


def states(replies):
    return [r["state"] for r in replies if r.get("cmd") == "state"]


def shown(replies):
    return [r["shown"] for r in replies if r.get("cmd") == "shown"]


def own_score(board, uid):
    """The score of `uid`'s row on a server board reply (only the reader's own row names it)."""
    rows = [r for r in board.get("rest", []) + board.get("top10", []) if r.get("uid") == uid]
    return rows[0]["score"] if rows else None


def saved(data_dir, key):
    """One saved value of the game (its store is a key-value table)."""
    with sqlite3.connect(os.path.join(data_dir, "zumbrel.db")) as db:
        row = db.execute("SELECT value FROM kv WHERE key = ?", (key,)).fetchone()
    return row[0] if row else None


def set_saved(data_dir, key, value):
    """Changes one saved value of the game between launches."""
    with sqlite3.connect(os.path.join(data_dir, "zumbrel.db")) as db:
        db.execute("INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", (key, value))
