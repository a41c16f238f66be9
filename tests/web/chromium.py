"""Debian's Chromium, headless, driven over the DevTools protocol on a pipe (no driver, no npm package).

One page at a time, shaped as a phone (portrait, touch, a device pixel ratio), with its console collected.
WebGL runs on SwiftShader, Chromium's software GL.
"""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time


def find_chromium():
    """The browser on PATH, or the one INKGUARD_CHROMIUM names."""
    return os.environ.get("INKGUARD_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")


class PageError(Exception):
    pass


class Chromium:
    def __init__(self, width=360, height=640, scale=2, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="inkguard-chromium-")
        commands_read, self._commands = os.pipe()
        self._replies, replies_write = os.pipe()
        flags = [
            find_chromium(), "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={self.profile}",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
            "--mute-audio", "--autoplay-policy=no-user-gesture-required", *extra_flags, "about:blank",
        ]
        # Chromium refuses to start as root inside its sandbox; a player's browser keeps it.
        if os.geteuid() == 0:
            flags.insert(1, "--no-sandbox")

        def pipes():
            os.dup2(commands_read, 3)
            os.dup2(replies_write, 4)

        self.process = subprocess.Popen(flags, pass_fds=(3, 4), preexec_fn=pipes, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(commands_read)
        os.close(replies_write)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        self.console = []  # every console line of the page, in order
        self.session = None
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime"):
            self.call(f"{domain}.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._commands, self._replies):
            os.close(fd)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.close()

    # The protocol: one JSON message per NUL-terminated chunk each way.
    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise PageError("Chromium did not answer in time")
            if self.process.poll() is not None:
                raise PageError(f"Chromium ended with status {self.process.returncode}")
            import select
            ready, _, _ = select.select([self._replies], [], [], 0.5)
            if ready:
                chunk = os.read(self._replies, 1 << 20)
                if not chunk:
                    raise PageError("Chromium closed its pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        message = json.loads(message)
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("Uncaught " + details.get("exception", {}).get("description", details["text"]))
        return message

    def call(self, method, params=None, session=True, timeout=60):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._commands, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise PageError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})

    def pump(self, seconds):
        """Lets the page run, collecting its console."""
        deadline = time.monotonic() + seconds
        try:
            while True:
                self._read_message(deadline)
        except PageError:
            if self.process.poll() is not None:
                raise

    # Pages.
    def before_each_page(self, script):
        self.call("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def open(self, url):
        self.console.clear()
        self.call("Page.navigate", {"url": url})

    def reload(self):
        """Reloads, and returns once the new document is there."""
        self.evaluate("window.leftByReload = true")
        self.console.clear()
        self.call("Page.reload", {"ignoreCache": False})
        self.wait_for("document.readyState !== 'loading' && !window.leftByReload", 30, "the reloaded page")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise PageError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what=None):
        """Waits until the page's `expression` is true; returns its value."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except PageError:
                value = None
            if value:
                return value
            self.pump(0.1)
        raise PageError(f"timed out after {timeout} s waiting for {what or expression}")

    def wait_for_line(self, text, timeout):
        """Waits for a console line containing `text`; returns it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in self.console:
                if text in line:
                    return line
            self.pump(0.2)
        raise PageError(f"timed out after {timeout} s waiting for the console line \"{text}\"")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    # A finger, in CSS pixels from the page's top left.
    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def tap(self, x, y, hold=0.12):
        self.touch("touchStart", [(0, (x, y))])
        self.pump(hold)
        self.touch("touchEnd", [])
        self.pump(0.15)

    def drag(self, path, step_seconds=1 / 30):
        self.touch("touchStart", [(0, path[0])])
        self.pump(step_seconds)
        for point in path[1:]:
            self.touch("touchMove", [(0, point)])
            self.pump(step_seconds)
        self.touch("touchEnd", [])
        self.pump(0.1)
