"""A small client of the DevTools protocol over a websocket (Debian's python3-websocket), enough
for the browser tests: start headless Chromium, open a page in a phone's viewport with touch,
evaluate JavaScript, send touches, reload, take screenshots."""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

import websocket


class ChromiumUnavailable(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    def __init__(self):
        exe = find_chromium()
        if not exe:
            raise ChromiumUnavailable("no chromium on PATH (apt-get install chromium)")
        self.profile = tempfile.mkdtemp(prefix="zumbrel-chromium-")
        self.port = free_port()
        args = [exe, "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update",
                "--disable-features=Translate,MediaRouter", "--autoplay-policy=user-gesture-required",
                f"--remote-debugging-port={self.port}", "--remote-debugging-address=127.0.0.1",
                f"--user-data-dir={self.profile}", "about:blank"]
        self.log = open(os.path.join(self.profile, "chromium.log"), "w")
        try:
            self.proc = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        except OSError as e:
            raise ChromiumUnavailable(f"chromium did not start: {e}")
        deadline = time.time() + 20
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise ChromiumUnavailable(f"chromium exited at start with {self.proc.returncode}: "
                                          + self.tail())
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/version", timeout=1) as r:
                    json.load(r)
                return
            except OSError:
                time.sleep(0.2)
        self.close()
        raise ChromiumUnavailable("chromium did not open its DevTools port within 20 s")

    def tail(self):
        try:
            with open(os.path.join(self.profile, "chromium.log")) as f:
                return f.read()[-2000:]
        except OSError:
            return ""

    def new_page(self):
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank", method="PUT")
        with urllib.request.urlopen(req, timeout=10) as r:
            info = json.load(r)
        return Page(info["webSocketDebuggerUrl"])

    def close(self):
        try:
            self.proc.terminate()
            self.proc.wait(timeout=10)
        except Exception:
            try:
                self.proc.kill()
            except Exception:
                pass
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.exceptions = []
        self.console = []
        for domain in ("Page", "Runtime"):
            self.call(f"{domain}.enable")

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self._event(msg)

    def _event(self, msg):
        method = msg.get("method")
        if method == "Runtime.exceptionThrown":
            d = msg["params"]["exceptionDetails"]
            self.exceptions.append(d.get("exception", {}).get("description") or d.get("text"))
        elif method == "Runtime.consoleAPICalled":
            args = msg["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        else:
            self.events.append(msg)

    def pump(self, seconds):
        """Reads events for a while (and lets the page run)."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    self._event(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(120)

    def phone(self, width=540, height=960, scale=2):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def eval(self, expression, await_promise=False, timeout=None):
        params = dict(expression=expression, returnByValue=True, awaitPromise=await_promise)
        if timeout is not None:
            params["timeout"] = timeout * 1000
        result = self.call("Runtime.evaluate", **params)
        if "exceptionDetails" in result:
            d = result["exceptionDetails"]
            raise RuntimeError("page: " + (d.get("exception", {}).get("description") or d.get("text", "?")))
        return result.get("result", {}).get("value")

    def wait_for(self, expression, seconds, step=0.05):
        end = time.time() + seconds
        while time.time() < end:
            try:
                if self.eval(expression):
                    return True
            except RuntimeError:
                pass
            self.pump(step)
        return False

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def drag(self, x1, y1, x2, y2, seconds=0.3, steps=10):
        self.touch("touchStart", x1, y1)
        for i in range(1, steps + 1):
            self.pump(seconds / steps)
            self.touch("touchMove", x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)
        self.touch("touchEnd", x2, y2)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
