#!/usr/bin/python3
"""The browser build in a real browser: headless Chromium with a phone's viewport and touch,
driven over the DevTools protocol.

    browser_test.py --web build/web --game PATH/zumbrel --server PATH/zumbrel-server [--shots DIR]

It serves build/web and the score server on one loopback origin with `zumbrel-server --web DIR`
(a server binary without that flag gets a small server of this script's own in front, which
serves the files and hands /api on to it). Then it checks, printing one line each:

  start     the game's menu or tutorial is up within 5 s of navigation, no uncaught error
  frames    frames advance
  touch     a tap on the start ad's X closes it, when one is up (the finger reaches the game)
  sound     the sound device opens on the first touch (as browsers require), not before
  hold      a finger held in the tutorial slows time (the aim), a drag and let-go flicks
  server    the page reaches the score server it came from (start data with the server clock)
  scripts   driver scripts that need no window answer in the page (window.zumbrel.run) exactly
            as the desktop's headless game does (player ids, clocks and paths masked)
  reload    a reload keeps the save: the same player id, the launch counter one up
  size      html + js + wasm + packed assets at most 3.5 MB gzipped
  no wasm / no storage   a plain message (the game still plays without storage)

Exit 0 when all pass, 1 when one fails, 77 (CTest's skip) when Chromium cannot start here.
"""

import argparse
import gzip
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
E2E = os.path.join(ROOT, "tests", "e2e")
SKIP = 77
START_SECONDS = 5.0
BUDGET_BYTES = 3.5 * 1000 * 1000

# Driver scripts that need no window and no server of their own, run in the page and on the
# desktop (a "# restart" splits a script into launches on the same data).
SCRIPTS = [
    "game_start.zs",
    "startup_launches.zs",
    "tutorial_autoplay.zs",
    "economy_upgrade.zs",
    "reminder_notice.zs",
    "level_lose_retry.zs",
    "menu_spin_wheel.zs",
]
# Left out: scripts where the built-in player plays a while (session_events, treasure_chest,
# fuel_game, level_win_loop, ...). The two builds' floating-point results differ in the last
# bits (another compiler and C library: sin, cos, atan2), and a flight of the ball drifts apart
# over seconds of play: the same player dodged 40 bullets on the desktop and 30 in the page.

FAILURES = []


def check(name, ok, detail=""):
    print(f"{'ok  ' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)
    if not ok:
        FAILURES.append(name)
    return ok


# --- serving ---------------------------------------------------------------------------------

def wait_health(port, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/api/health", timeout=1) as r:
                if json.load(r).get("status") == "ok":
                    return True
        except (OSError, ValueError):
            time.sleep(0.1)
    return False


def server_has_web(server):
    try:
        out = subprocess.run([server, "--help"], capture_output=True, text=True, timeout=10)
        return "--web" in out.stdout + out.stderr
    except (OSError, subprocess.TimeoutExpired):
        return False


class FilesAndApi(http.server.SimpleHTTPRequestHandler):
    """The build's files, and /api handed on to the score server (one origin, as the studio's
    own server gives it)."""
    api_port = 0
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass

    def _forward(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else None
        req = urllib.request.Request(f"http://127.0.0.1:{self.api_port}{self.path}", data=body,
                                     method=self.command)
        if self.headers.get("Content-Type"):
            req.add_header("Content-Type", self.headers["Content-Type"])
        try:
            with urllib.request.urlopen(req, timeout=10) as r:
                status, data, ctype = r.status, r.read(), r.headers.get("Content-Type", "application/json")
        except urllib.error.HTTPError as e:
            status, data, ctype = e.code, e.read(), e.headers.get("Content-Type", "application/json")
        try:
            self.send_response(status)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the page went away (a reload) before its reply

    def do_GET(self):
        if self.path.startswith("/api/"):
            return self._forward()
        return super().do_GET()

    def do_POST(self):
        if self.path.startswith("/api/"):
            return self._forward()
        self.send_error(405)


class Origin:
    """The page's origin: the build at / and the score server's API under /api."""

    def __init__(self, web_dir, server, work):
        self.procs = []
        self.httpd = None
        self.access_log = os.path.join(work, "server-access.log")
        api_port = cdp.free_port()
        args = [server, "--bind", "127.0.0.1", "--port", str(api_port), "--db", os.path.join(work, "scores.db"),
                "--access-log", self.access_log]
        self.native = server_has_web(server)
        if self.native:
            args += ["--web", web_dir]
        self.procs.append(subprocess.Popen(args, stdout=subprocess.DEVNULL,
                                           stderr=open(os.path.join(work, "server.err"), "w")))
        if not wait_health(api_port):
            raise RuntimeError("zumbrel-server did not answer its health check")
        if self.native:
            self.port = api_port
        else:
            handler = type("Handler", (FilesAndApi,), {"api_port": api_port})
            self.httpd = http.server.ThreadingHTTPServer(
                ("127.0.0.1", 0), lambda *a, **k: handler(*a, directory=web_dir, **k))
            self.port = self.httpd.server_address[1]
            threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.port}/"

    def api_requests(self):
        try:
            with open(self.access_log) as f:
                return [line for line in f if "/api/" in line]
        except OSError:
            return []

    def close(self):
        if self.httpd:
            self.httpd.shutdown()
        for p in self.procs:
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()


# --- driver scripts, desktop and page ----------------------------------------------------------

TIME_RE = re.compile(r"\d\d\.\d\d\.\d{4} \d\d:\d\d(:\d\d)?")
UID_RE = re.compile(r"(Uid: ?)\d+")
MASKED_KEYS = {"uid", "deviceTime", "time", "fireTime", "serverTime", "clock", "sessionStartTime"}


def directives(text):
    seed, max_seconds, args = 1, 120, []
    for line in text.splitlines():
        m = re.match(r"#\s*(seed|max-seconds|args)\s+(.*)", line.strip())
        if m:
            if m.group(1) == "seed":
                seed = int(m.group(2))
            elif m.group(1) == "max-seconds":
                max_seconds = float(m.group(2))
            else:
                args = m.group(2).split()
    return seed, max_seconds, args


def launches(text):
    parts, current = [], []
    for line in text.splitlines():
        if re.match(r"#\s*restart\b", line.strip()):
            parts.append("\n".join(current))
            current = []
        else:
            current.append(line)
    parts.append("\n".join(current))
    return parts


# A refused request says why in the transport's own words (libcurl's on the desktop, the
# browser's in the page) and reaches the log when the failure arrives, which is real time: such
# lines are left out of both sides' logs.
TRANSPORT_RE = re.compile(r"Couldn't connect|Failed to connect|the request failed or timed out|"
                          r"Connection refused|failed: ")
# The remote-configuration fetch reports from a worker thread on the desktop (in real time,
# racing the frame's own lines) and from the main loop in the page: its lines are left out too.
WORKER_RE = re.compile(r"^(Fetch (encountered an error|completed successfully|throttled)|"
                       r"Fetch failed for unknown reason|Latest Fetch call still pending| Last Fetch Date|"
                       r"Remote data loaded and ready)")
# The lines the game logs as a reply comes in name the address it asked (the closed port set
# below): when they come depends on the network, not on the script, so they are left out too.
CLOSED_ADDRESS = ["127.0.0.1:0"]


def mask(value, paths, key=None):
    if key == "log" and isinstance(value, list):
        value = [line for line in value if not (isinstance(line, str) and (
            TRANSPORT_RE.search(line) or WORKER_RE.search(line) or CLOSED_ADDRESS[0] in line))]
    if key in MASKED_KEYS and value is not None:
        return "<masked>"
    if key == "value" and isinstance(value, str) and re.fullmatch(r"\d{9,}", value):
        return "<masked>"  # `store uid`
    if isinstance(value, dict):
        if value.get("cmd") == "store" and value.get("key") == "uid":
            return dict(value, value="<masked>")
        return {k: mask(v, paths, k) for k, v in value.items()}
    if isinstance(value, list):
        return [mask(v, paths) for v in value]
    if isinstance(value, str):
        for p in paths:
            value = value.replace(p, "$TMP")
        return UID_RE.sub(r"\1<masked>", TIME_RE.sub("<time>", value))
    return value


def desktop_replies(game, text, work, settings):
    seed, max_seconds, _ = directives(text)
    data = os.path.join(work, "data")
    replies = []
    for part in launches(text):
        script = os.path.join(work, "script.zs")
        with open(script, "w") as f:
            f.write(part.replace("$TMP", work) + "\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        out = subprocess.run([game, "--headless", "--data-dir", data, "--seed", str(seed), "--max-seconds",
                              str(max_seconds), "--settings", settings, "--script", script],
                             capture_output=True, text=True, timeout=600, env=env)
        replies += [json.loads(line) for line in out.stdout.splitlines() if line.strip()]
    return [mask(r, [work]) for r in replies]


def page_replies(page, text, name, settings_obj):
    seed, max_seconds, _ = directives(text)
    data_dir = "e2e-" + re.sub(r"\W", "_", name)
    tmp = "/tmp/" + data_dir
    replies = []
    for part in launches(text):
        out = page.eval(f"window.zumbrel.run({json.dumps(part.replace('$TMP', tmp))}, "
                        f"{json.dumps({'dataDir': data_dir, 'seed': seed, 'maxSeconds': max_seconds, 'settings': settings_obj})})",
                        await_promise=True, timeout=600)
        replies += [json.loads(line) for line in out.splitlines() if line.strip()]
    return [mask(r, [tmp]) for r in replies]


def where_differs(x, y, path=""):
    if isinstance(x, dict) and isinstance(y, dict):
        for k in list(x) + [k for k in y if k not in x]:
            if x.get(k) != y.get(k):
                return where_differs(x.get(k), y.get(k), f"{path}.{k}")
    if isinstance(x, list) and isinstance(y, list):
        for i, (a, b) in enumerate(zip(x, y)):
            if a != b:
                return where_differs(a, b, f"{path}.{i}")
        if len(x) != len(y):
            return f"{path}: {len(x)} items on the desktop, {len(y)} in the page"
    return f"{path}: desktop {json.dumps(x)[:300]} / page {json.dumps(y)[:300]}"


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f"reply {i + 1} ({x.get('cmd')}) at {where_differs(x, y)}"
    if len(a) != len(b):
        return f"{len(a)} replies on the desktop, {len(b)} in the page"
    return ""


# --- the checks ----------------------------------------------------------------------------------

def download_size(web_dir):
    total = 0
    for name in ("index.html", "zumbrel.js", "zumbrel.wasm", "zumbrel.data"):
        with open(os.path.join(web_dir, name), "rb") as f:
            total += len(gzip.compress(f.read(), 9))
    return total


def run(args):
    work = tempfile.mkdtemp(prefix="zumbrel-browser-")
    size = download_size(args.web)
    check("size", size <= BUDGET_BYTES, f"{size / 1e6:.2f} MB gzipped (budget 3.5 MB)")
    try:
        browser = cdp.Browser()
    except cdp.ChromiumUnavailable as e:
        print(f"SKIP: chromium cannot start here: {e}")
        return SKIP
    origin = Origin(args.web, args.server, work)
    print(f"serving {args.web} at {origin.url} ({'zumbrel-server --web' if origin.native else 'own static server + zumbrel-server'})")
    page = None
    try:
        page = browser.new_page()
        page.phone(540, 960, 2)
        page.navigate(origin.url)
        started = page.wait_for("window.zumbrel && window.zumbrel.started()", 30)
        at = page.eval("window.zumbrel.info().startedAt") if started else None
        check("start", started and at is not None and at <= START_SECONDS * 1000 and not page.exceptions,
              f"game up {at / 1000:.2f} s after navigation" if at else f"not started; {page.exceptions[:3]} {page.console[-5:]}")
        if not started:
            return 1
        storage = page.eval("window.zumbrel.info().storage")
        check("storage", storage == "ok", f"IndexedDB save folder: {storage}")

        f1 = page.eval("window.zumbrel.state().frame")
        page.pump(1.0)
        f2 = page.eval("window.zumbrel.state().frame")
        check("frames", f2 > f1, f"{f2 - f1} frames in 1 s")

        # The start ad's X sits at the top right (the ad set-up places it 100 reference pixels
        # from the corner of the 1080 x 1920 canvas).
        silent_before_touch = not any("SDL2_mixer device" in line for line in page.console)
        if page.wait_for("window.zumbrel.state().adShown !== null", 4):
            before = page.eval("window.zumbrel.state().adShown")
            # An ad's X answers only after its first seconds; a finger tries again now and then.
            x, y = 540 * (1 - 100 / 1080), 960 * (100 / 1920)
            closed, taps = False, 0
            while not closed and taps < 8:
                page.touch("touchStart", x, y)
                page.pump(0.15)
                page.touch("touchEnd", x, y)
                taps += 1
                closed = page.wait_for("window.zumbrel.state().adShown === null", 1)
            check("touch", closed, f"ad {before} closed after {taps} tap(s) at ({x:.0f}, {y:.0f})")
        else:
            print("     touch: no ad at the start; the held finger below is the touch check")
        # A finger held on the play field is the tutorial's aim: time slows while it holds, and
        # a drag up and a let-go is a flick.
        tutorial = page.wait_for("window.zumbrel.state().screen === 'tutorial'", 10)
        page.pump(0.3)
        page.touch("touchStart", 270, 800)
        page.pump(0.6)
        held = page.eval("window.zumbrel.state().timeScale")
        if args.shots:
            page.screenshot(os.path.join(args.shots, "page-tutorial-aim.png"))
        page.touch("touchMove", 270, 860)
        page.pump(0.2)
        page.touch("touchEnd", 270, 860)
        page.pump(0.5)
        check("hold", tutorial and held is not None and held < 0.5, f"time scale {held} while the finger holds")
        sound = any("SDL2_mixer device" in line for line in page.console)
        check("sound", silent_before_touch and sound, "the sound device opens on the first touch, not before")

        reached = page.wait_for("window.zumbrel.state().dateOk === true", 15)
        check("server", reached and len(origin.api_requests()) > 0,
              f"server clock {page.eval('window.zumbrel.state().serverTime')}, {len(origin.api_requests())} API requests")

        # The same scripts, the same answers: the desktop's headless game against the page's.
        closed_port = cdp.free_port()
        CLOSED_ADDRESS[0] = f"127.0.0.1:{closed_port}"
        settings_obj = {"scoreServerHost": "127.0.0.1", "scoreServerPort": closed_port}
        settings = os.path.join(work, "settings.json")
        with open(settings, "w") as f:
            json.dump(settings_obj, f)
        for name in SCRIPTS:
            with open(os.path.join(E2E, name)) as f:
                text = f.read()
            if directives(text)[2]:
                continue
            swork = tempfile.mkdtemp(prefix="script-", dir=work)
            t0 = time.time()
            desktop = desktop_replies(args.game, text, swork, settings)
            t1 = time.time()
            in_page = page_replies(page, text, name, settings_obj)
            t2 = time.time()
            diff = first_difference(desktop, in_page)
            check(f"script {name}", not diff and len(desktop) > 0,
                  diff or f"{len(desktop)} replies alike (desktop {t1 - t0:.1f} s, page {t2 - t1:.1f} s)")
        # The game in play came back from its save after the runs.
        page.wait_for("window.zumbrel.state() && window.zumbrel.state().uid", 15)

        # Reload: the save is the one the IndexedDB copy kept.
        before = page.eval("window.zumbrel.state()")
        # Every write the game made is in IndexedDB (a killed tab loses what is not yet).
        synced = page.wait_for("window.zumbrel.info().writes > 0 && "
                               "window.zumbrel.info().savedWrites === window.zumbrel.info().writes", 5)
        check("saved", synced, f"{page.eval('window.zumbrel.info().writes')} writes copied to IndexedDB")
        page.reload()
        page.pump(0.5)
        again = page.wait_for("window.zumbrel && window.zumbrel.started() && window.zumbrel.state().uid", 30)
        after = page.eval("window.zumbrel.state()") if again else {}
        check("reload", again and after.get("uid") == before.get("uid")
              and after.get("sessionStart") == before.get("sessionStart", 0) + 1,
              f"uid {before.get('uid')} -> {after.get('uid')}, launches {before.get('sessionStart')} -> {after.get('sessionStart')}")
        if args.shots:
            page.pump(2.0)
            page.screenshot(os.path.join(args.shots, "page-after-reload.png"))
        check("no errors", not page.exceptions, "; ".join(map(str, page.exceptions[:3])))

        # A browser without WebAssembly, and one without storage, get a plain message.
        bare = browser.new_page()
        bare.phone(390, 844, 2)
        bare.call("Page.addScriptToEvaluateOnNewDocument", source="delete window.WebAssembly;")
        bare.navigate(origin.url)
        said = bare.wait_for("document.getElementById('message').textContent.indexOf('WebAssembly') >= 0", 10)
        check("no wasm", said, "the page says it needs WebAssembly")
        bare.close()
        forgetful = browser.new_page()
        forgetful.phone(390, 844, 2)
        forgetful.call("Page.addScriptToEvaluateOnNewDocument",
                       source="Object.defineProperty(window, 'indexedDB', {get: function () { return undefined; }});")
        forgetful.navigate(origin.url)
        runs = forgetful.wait_for("window.zumbrel && window.zumbrel.started()", 30)
        note = forgetful.eval("document.getElementById('message').textContent") or ""
        check("no storage", runs and "no saved data" in note, f"plays on and says: {note[:60]}...")
        forgetful.close()
    finally:
        if page:
            page.close()
        browser.close()
        origin.close()
        if not FAILURES:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"kept {work} for a look")
    return 1 if FAILURES else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--web", required=True)
    ap.add_argument("--game", required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--shots", default="")
    args = ap.parse_args()
    if not os.path.exists(os.path.join(args.web, "zumbrel.wasm")):
        print(f"{'FAIL' if os.environ.get('CI') else 'SKIP'}: no browser build in {args.web} (tools/web builds it)")
        sys.exit(1 if os.environ.get("CI") else SKIP)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    status = run(args)
    if status != SKIP:
        print(f"browser: {'all checks passed' if status == 0 else 'failed: ' + ', '.join(FAILURES)}")
    sys.exit(status)


if __name__ == "__main__":
    main()
