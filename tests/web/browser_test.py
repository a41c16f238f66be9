"""The browser build played in headless Chromium on a phone-shaped page, by touch only.

    python3 tests/web/browser_test.py PART SITE_DIR [DESKTOP_GAME]

PART is one of: touch (a level played by touch, then a reload), refusals (no WebGL 2, a bad query, no
storage), autoplay (three levels by the bot; with DESKTOP_GAME, build/app/inkguard, its lines are compared
with a headless run of the same seed). SITE_DIR is build-web/site. Prints the page's timings and frame
rates as "measured:" lines. Exits 77 (skipped) when Chromium or the browser build is missing.
"""

import functools
import gzip
import http.server
import math
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402

# The draw screen of a 360x640 page (CSS pixels): the body guide's parts and the buttons.
TORSO = [(191, 312 + 6 * i) for i in range(14)]
HEAD = [(191 + 22 * math.cos(a / 8 * math.tau), 285 + 22 * math.sin(a / 8 * math.tau)) for a in range(9)]
LEFT_ARM = [(191 - 9 * i, 330 + 7 * i) for i in range(7)]
RIGHT_ARM = [(191 + 9 * i, 330 + 7 * i) for i in range(7)]
LEFT_LEG = [(191 - 5 * i, 390 + 15 * i) for i in range(7)]
RIGHT_LEG = [(191 + 5 * i, 390 + 15 * i) for i in range(7)]
DONE = (303, 180)

results = {"passed": 0, "failed": 0}


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what, flush=True)
    results["passed" if condition else "failed"] += 1
    return condition


def measured(what, value):
    print(f"measured: {what}: {value}", flush=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def frame_rate(page, seconds):
    start = page.evaluate("inkguardPage.frames")
    page.pump(seconds)
    return (page.evaluate("inkguardPage.frames") - start) / seconds


def prefs(page):
    return page.evaluate("JSON.parse(FS.readFile('/data/prefs.json', {encoding: 'utf8'}))")


def wait_for_saves(page):
    """Until every save so far has reached IndexedDB."""
    page.pump(0.5)
    page.wait_for("!inkguardPage.writing", 30, "the write-through to finish")


def play_a_level_by_touch(url):
    with chromium.Chromium() as page:
        page.open(url + "?seed=1")
        page.wait_for("window.inkguardPage && inkguardPage.frames > 0", 60, "the first frame")
        measured("first frame after load (ms, from navigation)", round(page.evaluate("inkguardPage.firstFrameMs")))
        shape = page.evaluate("[innerWidth, innerHeight, devicePixelRatio, Module.canvas.width, Module.canvas.height,"
                              " document.scrollingElement.scrollHeight]")
        check(shape[3] == shape[0] * shape[2] and shape[4] == shape[1] * shape[2],
              f"the canvas fills the page at its pixel ratio ({shape})")
        check(shape[5] <= shape[1], "the page does not scroll")
        check(page.evaluate("inkguardPage.storage") == "kept", "the data folder is kept in IndexedDB")

        # The first screen takes a tap once the level has loaded.
        deadline = time.monotonic() + 30
        while not any("Phase: DRAW_CHARACTER" in line for line in page.console) and time.monotonic() < deadline:
            page.tap(180, 500)
            page.pump(0.5)
        check(any("Phase: DRAW_CHARACTER" in line for line in page.console), "a tap opens the draw screen")
        page.pump(1.5)
        measured("idle draw screen (frames per second)", round(frame_rate(page, 4), 1))
        for stroke in (TORSO, HEAD, LEFT_ARM, RIGHT_ARM, LEFT_LEG, RIGHT_LEG):
            page.drag(stroke)
        page.pump(0.5)
        page.screenshot("/tmp/inkguard-browser-drawn.png")
        page.tap(*DONE)
        page.wait_for_line("Phase: PLAYING", 30)
        coins_before = prefs(page).get("ints", {}).get("Coins")
        # The finger steers: held below the middle and pushed up, the creature walks on.
        page.touch("touchStart", [(0, (180, 520))])
        won = None
        deadline = time.monotonic() + 150
        step = 0
        while time.monotonic() < deadline and won is None:
            step += 1
            page.touch("touchMove", [(0, (180 + (step % 2), 440))])
            page.pump(0.25)
            won = next((line for line in page.console if line.startswith("Spent time on phase playing")), None)
        page.touch("touchEnd", [])
        check(won is not None, "a touch drag steers the creature to the level's end")
        page.pump(4)
        page.screenshot("/tmp/inkguard-browser-level-end.png")
        wait_for_saves(page)
        before = prefs(page)
        print("prefs before the reload:", {k: before.get("ints", {}).get(k) for k in ("Coins", "Current Fake Level")})

        page.reload()
        page.wait_for("window.inkguardPage && inkguardPage.frames > 0", 60, "the first frame after the reload")
        after = prefs(page)
        check(after.get("ints") == before.get("ints"), "a reload keeps the level and the coins")
        check(coins_before is not None, "coins were counted before the fight")

        # The phone turns: the game takes the landscape screen.
        page.call("Emulation.setDeviceMetricsOverride", {"width": 640, "height": 360, "deviceScaleFactor": 2,
                                                         "mobile": True})
        page.pump(1.5)
        turned = page.evaluate("[Module.canvas.width, Module.canvas.height]")
        check(turned == [1280, 720], f"a turned screen resizes the game ({turned})")
        page.screenshot("/tmp/inkguard-browser-landscape.png")


def autoplay_lines(text):
    return [line for line in text.splitlines() if re.match(r"level \d+ \|", line)]


def outcome(line):
    return [field for field in line.split(" | ") if not re.search(r"kills|hits? taken|dodges?|^keys ", field)]


def autoplay(url, desktop):
    query = "?autoplay&levels=3&seed=2&ads=watch"
    # A small page: software GL draws every frame, and the run is long.
    with chromium.Chromium(width=216, height=384, scale=1) as page:
        page.open(url + query)
        started = time.monotonic()
        # The frame rate of each fight: from the level's start of play to its end.
        fight, seen = None, 0
        deadline = started + 900
        page.wait_for("window.inkguardPage", 30, "the page")
        while page.evaluate("inkguardPage.ended") is None and time.monotonic() < deadline:
            page.pump(0.25)
            for line in page.console[seen:]:
                if line.startswith("Phase: PLAYING"):
                    fight = (time.monotonic(), page.evaluate("inkguardPage.frames"))
                elif line.startswith("Spent time on phase playing") and fight:
                    frames = page.evaluate("inkguardPage.frames") - fight[1]
                    measured("autoplay fight (frames per second)", round(frames / (time.monotonic() - fight[0]), 1))
                    fight = None
            seen = len(page.console)
        seconds = time.monotonic() - started
        frames = page.evaluate("inkguardPage.frames")
        measured("autoplay, three levels (wall seconds; frames per second)", f"{seconds:.0f}; {frames / seconds:.1f}")
        browser = autoplay_lines("\n".join(page.console))
        check(page.evaluate("inkguardPage.ended") == 0 and len(browser) == 3, "an autoplay run plays three levels")
    if desktop:
        with tempfile.TemporaryDirectory() as data:
            run = subprocess.run([desktop, "--headless", "--levels", "3", "--seed", "2", "--ads", "watch",
                                  "--data-dir", data], capture_output=True, text=True, timeout=300)
        ours = autoplay_lines(run.stdout)
        for a, b in zip(browser, ours):
            print(f"  browser: {a}\n  desktop: {b}")
        # The fights' details (kills, hits, dodges, keys on the way) differ between builds: the outcome of each
        # level (result, how it ended, coins, rewards, unlocks) must not.
        check([outcome(line) for line in browser] == [outcome(line) for line in ours],
              "each level ends as it does in the desktop build with the same seed")


def refusals(url):
    with chromium.Chromium() as page:
        page.before_each_page("HTMLCanvasElement.prototype.getContext = function () { return null; };")
        page.open(url)
        text = page.wait_for("document.querySelector('#message').style.display === 'flex' &&"
                             " document.querySelector('#message').textContent", 30, "the no-WebGL page")
        check("WebGL 2" in text, "a browser without WebGL 2 gets a page saying so")
    with chromium.Chromium() as page:
        page.open(url + "?levels=0")
        text = page.wait_for("inkguardPage.ended !== null && document.querySelector('#message').textContent",
                             60, "the bad query's message")
        check("--levels" in text and any("--levels" in line for line in page.console),
              f"a bad query value is named on the page and in the console ({text!r})")
    with chromium.Chromium() as page:
        # A browser that keeps nothing for the page, as a private window may.
        page.before_each_page("Object.defineProperty(window, 'indexedDB', {value: undefined});")
        page.open(url + "?seed=1")
        page.wait_for("inkguardPage.frames > 10", 60, "the game without storage")
        banner = page.evaluate("document.querySelector('#banner').textContent")
        check(page.evaluate("inkguardPage.storage") == "refused" and "not be kept" in banner,
              f"without storage the game plays with a banner ({banner!r})")


def main():
    parts = {"touch": play_a_level_by_touch, "refusals": refusals, "autoplay": autoplay}
    if len(sys.argv) < 3 or sys.argv[1] not in parts:
        print(__doc__)
        return 2
    if not chromium.find_chromium():
        print("Skipped: Chromium is not installed (Debian: chromium)")
        return 77
    part, site = sys.argv[1], sys.argv[2]
    if not os.path.exists(os.path.join(site, "inkguard.wasm")):
        print(f"Skipped: no browser build in {site} (./web --build makes it)")
        return 77
    if part == "touch":
        sizes = {}
        for name in sorted(os.listdir(site)):
            with open(os.path.join(site, name), "rb") as file:
                raw = file.read()
            sizes[name] = (len(raw), len(gzip.compress(raw, 9)))
        measured("download, gzip -9 (bytes)", f"{sum(c for r, c in sizes.values())} of "
                 f"{sum(r for r, c in sizes.values())} raw: " + ", ".join(f"{n} {c}" for n, (r, c) in sizes.items()))
    server, url = serve(site)
    try:
        if part == "autoplay":
            autoplay(url, sys.argv[3] if len(sys.argv) > 3 else None)
        else:
            parts[part](url)
    finally:
        server.shutdown()
    print(f"{results['passed']} passed, {results['failed']} failed")
    return 1 if results["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
