"""Shared by the reliability harnesses: finds (or builds) the game and talks to one headless
game process a line at a time, the way a script would, with a time-out on every reply."""

import json
import os
import queue
import subprocess
import sys
import threading
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HARNESS_BUILD = os.path.join(ROOT, "build", "harness")


def find_game(path=None):
    """The game executable: the one given, or a Release build in build/harness made on demand."""
    if path:
        if not os.access(path, os.X_OK):
            sys.exit(f"harness: {path} is not an executable")
        return os.path.abspath(path)
    binary = os.path.join(HARNESS_BUILD, "app", "zumbrel")
    jobs = os.environ.get("ZUMBREL_JOBS", "4")
    print(f"harness: building the game in {HARNESS_BUILD} (Release)", flush=True)
    subprocess.run(["cmake", "-S", ROOT, "-B", HARNESS_BUILD, "-DCMAKE_BUILD_TYPE=Release",
                    "-DZUMBREL_TESTS=OFF", "-DZUMBREL_BENCH=OFF", "-DZUMBREL_WERROR=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", HARNESS_BUILD, "--target", "zumbrel", "-j", jobs],
                   check=True, stdout=subprocess.DEVNULL)
    return binary


class GameProcess:
    """One `zumbrel --headless --script -` process. send() writes a line and returns the parsed
    reply, or None when the process ended or did not answer in time (see `problem`)."""

    def __init__(self, binary, data_dir, seed=1, max_seconds=100000, extra_args=()):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--data-dir", data_dir, "--seed", str(seed),
             "--max-seconds", str(max_seconds), "--script", "-", *extra_args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        self.lines = queue.Queue()
        self.stderr_tail = []
        self.problem = ""
        threading.Thread(target=self._read_stdout, daemon=True).start()
        threading.Thread(target=self._read_stderr, daemon=True).start()

    def _read_stdout(self):
        for raw in self.proc.stdout:
            self.lines.put(raw)
        self.lines.put(None)

    def _read_stderr(self):
        for raw in self.proc.stderr:
            self.stderr_tail = (self.stderr_tail + [raw.decode("utf-8", "replace").rstrip()])[-20:]

    def send(self, line, timeout=120.0):
        """Sends one script line (bytes or text) and waits for its one reply line."""
        data = line if isinstance(line, bytes) else line.encode()
        try:
            self.proc.stdin.write(data.rstrip(b"\n") + b"\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            self.problem = "the game had already ended"
            return None
        return self.read_reply(timeout)

    def read_reply(self, timeout=120.0):
        try:
            raw = self.lines.get(timeout=timeout)
        except queue.Empty:
            self.problem = f"no reply within {timeout:g} s"
            return None
        if raw is None:
            self.problem = "the game ended without a reply"
            return None
        try:
            reply = json.loads(raw)
        except ValueError:
            self.problem = f"the reply is not one JSON line: {raw[:200]!r}"
            return None
        if not isinstance(reply, dict) or "cmd" not in reply:
            self.problem = f"the reply is not a command reply: {raw[:200]!r}"
            return None
        return reply

    def close_input(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass

    def wait(self, timeout=60.0):
        """The exit status; None when it did not end in time (it is then killed)."""
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()

    def rss_kib(self):
        """Resident set size of the process from /proc, in KiB (None once it ended)."""
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                for row in f:
                    if row.startswith("VmRSS:"):
                        return int(row.split()[1])
        except OSError:
            return None
        return None


def elapsed_since(start):
    return time.monotonic() - start
