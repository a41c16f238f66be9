"""The browser build played in headless Chromium on a phone-shaped page, by touch only.

    python3 tests/web/browser_test.py PART SITE_DIR [DESKTOP_GAME]

PART is one of: touch (a level played by touch, then a reload), refusals (no WebGL 2, a bad query, no
storage), autoplay (three levels by the bot; with DESKTOP_GAME, build/app/inkguard, its lines are compared
with a headless run of the same seed), crowd (a fight against 30 enemies, timed in the browser and, with
DESKTOP_GAME, in the desktop window at the same size). SITE_DIR is build-web/site. Prints the page's timings and frame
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
    """Frames per second over `seconds`, and the milliseconds of each frame spent in the game's callback."""
    frames, busy = page.evaluate("[inkguardPage.frames, inkguardPage.busyMs]")
    page.pump(seconds)
    frames_after, busy_after = page.evaluate("[inkguardPage.frames, inkguardPage.busyMs]")
    count = max(1, frames_after - frames)
    return count / seconds, (busy_after - busy) / count


def frame_figures(rate):
    fps, busy = rate
    return f"{fps:.1f} fps, {busy:.1f} ms of each frame in the game's callback ({busy * fps / 10:.0f} % of the time)"


def prefs(page):
    return page.evaluate("JSON.parse(FS.readFile('/data/prefs.json', {encoding: 'utf8'}))")


def wait_for_saves(page):
    """Until every save so far has reached IndexedDB."""
    page.pump(0.5)
    page.wait_for("!inkguardPage.writing", 30, "the write-through to finish")


def play_a_level_by_touch(url, desktop):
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
        measured("idle draw screen at 720x1280, browser", frame_figures(frame_rate(page, 4)))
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
    if desktop:
        idle_draw_screen_on_the_desktop(desktop)


def idle_draw_screen_on_the_desktop(desktop):
    """The idle draw screen in the desktop window at the page's 720x1280 pixels, uncapped: a recorded tap
    opens it, and it shows for 1,200 frames."""
    tap_frame, frames = 60, 1260
    with tempfile.TemporaryDirectory() as data:
        recording = os.path.join(data, "tap.json")
        with open(recording, "w") as out:
            out.write('{"version": 1, "seed": 1, "screen": {"width": 720, "height": 1280}, "window": {"width": 720,'
                      f' "height": 1280}}, "frameSeconds": 0.016666668, "frameCount": {frames}, "frames": ['
                      f'{{"frame": {tap_frame}, "events": [{{"kind": "ButtonDown", "x": 360, "y": 280, "id": 0}}]}},'
                      f' {{"frame": {tap_frame + 2}, "events": [{{"kind": "ButtonUp", "x": 360, "y": 280, "id": 0}}]}}]}}')
        run = desktop_window(desktop, ["--replay", recording], None, data, "Phase: DRAW_CHARACTER")
    if run and check(run[0] is not None, "a recorded tap opens the draw screen in the desktop window"):
        measured("idle draw screen at 720x1280, desktop window (uncapped)",
                 f"{(frames - tap_frame) / run[0]:.1f} fps")


def autoplay_lines(text):
    return [line for line in text.splitlines() if re.match(r"level \d+ \|", line)]


def outcome(line):
    return [field for field in line.split(" | ") if not re.search(r"kills|hits? taken|dodges?", field)]


def browser_autoplay(url, report):
    """The lines of a three-level autoplay run in a page; with `report`, its frame rates are said."""
    # A small page (software GL draws every frame, and the run is long) of 270x480 pixels, a quarter of the
    # headless screen's sides, so that the bot's pixel arithmetic scales exactly; two pixels a point, as
    # phones have.
    with chromium.Chromium(width=135, height=240, scale=2) as page:
        page.open(url + "?autoplay&levels=3&seed=2&ads=watch")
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
                    if report:
                        measured("autoplay fight (frames per second)",
                                 round(frames / (time.monotonic() - fight[0]), 1))
                    fight = None
            seen = len(page.console)
        seconds = time.monotonic() - started
        frames = page.evaluate("inkguardPage.frames")
        if report:
            measured("autoplay, three levels (wall seconds; frames per second)",
                     f"{seconds:.0f}; {frames / seconds:.1f}")
        lines = autoplay_lines("\n".join(page.console))
        check(page.evaluate("inkguardPage.ended") == 0 and len(lines) == 3, "an autoplay run plays three levels")
        return lines


def autoplay(url, desktop):
    # Two pages at once: the browser plays a seed's run the same way twice, whatever the load and the pace
    # of its frames.
    runs = [None, None]

    def play(index):
        runs[index] = browser_autoplay(url, report=index == 0)

    second = threading.Thread(target=play, args=(1,))
    second.start()
    play(0)
    second.join()
    browser = runs[0]
    check(runs[0] == runs[1], "two browser runs of one seed play the same levels, fights and all")
    if runs[0] != runs[1]:
        for a, b in zip(*runs):
            print(f"  first:  {a}\n  second: {b}")
    if desktop:
        with tempfile.TemporaryDirectory() as data:
            run = subprocess.run([desktop, "--headless", "--levels", "3", "--seed", "2", "--ads", "watch",
                                  "--data-dir", data], capture_output=True, text=True, timeout=300)
        ours = autoplay_lines(run.stdout)
        for a, b in zip(browser, ours):
            print(f"  browser: {a}\n  desktop: {b}")
        # The fights' details (kills, hits, dodges, their length) differ between builds: the browser's C library
        # rounds some sines and cosines the other way, and a fight makes much of a last bit. The outcome of each
        # level (result, how it ended, coins picked up, keys, rewards, unlocks) must not differ.
        check([outcome(line) for line in browser] == [outcome(line) for line in ours],
              "each level ends as it does in the desktop build with the same seed")


# The same flags for both builds: the level file's path is relative to the repository, and to the root of
# the page's file system.
# A seed whose creature falls in seconds, before it kills more than a few.
CROWD_QUERY = "?autoplay&levels=1&seed=3&ads=none&level=content/trials/crowd-30.json"
CROWD_FLAGS = ["--autoplay", "--levels=1", "--seed=3", "--ads=none", "--level=content/trials/crowd-30.json"]


def crowd_fight(url, desktop):
    """A fight against 30 enemies at 270x480 pixels (two a point in the page): its frame rate in the browser and
    in the desktop window."""
    with chromium.Chromium(width=135, height=240, scale=2) as page:
        page.open(url + CROWD_QUERY)
        page.wait_for_line("Phase: PLAYING", 120)
        frames, busy = page.evaluate("[inkguardPage.frames, inkguardPage.busyMs]")
        started = time.monotonic()
        # The fight to its end, or its first 30 s on a slow machine.
        line = None
        while line is None and time.monotonic() - started < 30:
            page.pump(0.1)
            line = next((l for l in page.console if l.startswith("Spent time on phase playing")), None)
        seconds = time.monotonic() - started
        frames_after, busy_after = page.evaluate("[inkguardPage.frames, inkguardPage.busyMs]")
        count = max(1, frames_after - frames)
        check(not any(line.startswith("Level file") for line in page.console), "the 30-enemy trial loads in the browser")
        measured("30-enemy fight at 270x480, browser",
                 frame_figures((count / seconds, (busy_after - busy) / count)) +
                 f"; {line or 'its first 30 s'}")
    if not desktop:
        return
    with tempfile.TemporaryDirectory() as data:
        # At a fixed 1/60 s a frame: the frames are the fight's game seconds x 60.
        run = desktop_window(desktop, CROWD_FLAGS + ["--frames", "1000000"], "270x480", data, "Phase: PLAYING",
                             "Spent time on phase playing")
    if run and check(run[0] is not None and run[1] is not None, "the 30-enemy trial plays in the desktop window"):
        game_seconds = float(run[1].rsplit(":", 1)[1])
        measured("30-enemy fight at 270x480, desktop window (uncapped)",
                 f"{60 * game_seconds / run[0]:.1f} fps; {run[1]}")


def desktop_window(desktop, flags, size, data, start, end=None):
    """Runs the desktop game in a window (Mesa's software GL without a display) with `flags`, unpaced as a
    screenshot run is; returns the wall seconds from the console line `start` to the line `end` (or to the
    run's end) and that line, or None where no window can be made."""
    repository = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    game = subprocess.Popen([desktop, *flags, "--screenshot", os.path.join(data, "end.png"),
                             "--data-dir", data] + (["--size", size] if size else []),
                            cwd=repository, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    console, started, line = os.path.join(data, "console.log"), None, None
    deadline = time.monotonic() + 300
    while line is None and game.poll() is None and time.monotonic() < deadline:
        time.sleep(0.02)
        text = open(console, encoding="utf-8").read() if os.path.exists(console) else ""
        if started is None and start in text:
            started = time.monotonic()
        if end:
            line = next((l for l in text.splitlines() if l.startswith(end)), None)
    ended = time.monotonic()
    game.kill()
    _, errors = game.communicate()
    if "No window" in errors:
        print("desktop window: none here (" + errors.strip() + ")")
        return None
    return (ended - started if started else None), line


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
    parts = {"touch": play_a_level_by_touch, "refusals": refusals, "autoplay": autoplay, "crowd": crowd_fight}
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
        # What the page downloads (not the fonts' licences beside it).
        for name in sorted(n for n in os.listdir(site) if os.path.isfile(os.path.join(site, n))):
            with open(os.path.join(site, name), "rb") as file:
                raw = file.read()
            sizes[name] = (len(raw), len(gzip.compress(raw, 9)))
        measured("download, gzip -9 (bytes)", f"{sum(c for r, c in sizes.values())} of "
                 f"{sum(r for r, c in sizes.values())} raw: " + ", ".join(f"{n} {c}" for n, (r, c) in sizes.items()))
    server, url = serve(site)
    try:
        if part != "refusals":
            parts[part](url, sys.argv[3] if len(sys.argv) > 3 else None)
        else:
            parts[part](url)
    finally:
        server.shutdown()
    print(f"{results['passed']} passed, {results['failed']} failed")
    return 1 if results["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
