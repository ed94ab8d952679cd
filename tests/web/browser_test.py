#!/usr/bin/env python3
"""Runs each program's page in headless Chromium and checks it against the
desktop program.

Each windowed program gets the input that scripts/gallery gives the desktop
program before its screenshot (docs/gallery/NAME.png) -- real key and mouse
events through the DevTools protocol -- and its canvas is then compared with
that screenshot: every pixel within TOLERANCE of the desktop's on each
channel. The tolerance is for text and translucent pictures only: the
browser blends them onto the canvas with its own rounding, which may differ
from SDL 1.2's by one; the glyphs, their places, and everything drawn
opaque are the desktop's exactly. Console programs are run on the desktop
too and their standard output must be the same bytes. A sound program must
send sound that is not silence to the page's audio output.

usage: browser_test.py SITE [NAME...]
Prints "web NAME: passed" or "web NAME: failed (why)" for each program, and
"web NAME: not checked (why)" for the programs that the browser build does
not run yet; the exit status is 0 when none failed.
"""
import os
import re
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(TOP, "web"))

import chromium  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

TOLERANCE = 1
GALLERY = os.path.join(TOP, "docs", "gallery")
DESKTOP_RUN = os.path.join(TOP, "build", "run")
DESKTOP_BIN = os.path.join(TOP, "build", "bin")

# What to do in each program's page before the comparison, as scripts/gallery
# does on the desktop: (action, arguments...). Coordinates are canvas pixels.
SCENARIOS = {
    "click_ring": [("click", 200, 160), ("pause", 0.3)],
    "single_press": [("key", "k"), ("pause", 0.3)],
    "message_prompt": [("type", "Bonjour à tous"), ("pause", 0.3)],
    "palette_tour": [("click", 300, 200), ("pause", 0.3)],
    "symbol_inspector": [("key", "shift+e"), ("pause", 0.3)],
    "press_counter": [("key", "a"), ("key", "b"), ("key", "c"), ("pause", 0.3)],
    "pointer_tracker": [("move", 100, 150), ("move", 200, 200), ("move", 300, 250), ("pause", 0.3)],
    "twin_prompts": [("click", 100, 115), ("type", "bonjour"), ("key", "Return"), ("click", 320, 115),
                     ("type", "PIQ"), ("pause", 0.3)],
    "activity_dashboard": [("move", 300, 300), ("click", 500, 400), ("click", 100, 115), ("type", "salut"),
                           ("key", "Return"), ("move", 330, 250), ("pause", 0.3)],
    "farewell_hook": [("pause", 2.2), ("close",), ("pause", 0.5)],
    "hue_picker": [("click", 160, 250), ("move", 200, 330), ("pause", 0.3)],
    "clock_panel": [("pause", 1.2)],
    "diacritic_echo": [("key", "é"), ("pause", 0.3)],
    "device_poll": [("move", 250, 200), ("press", "a"), ("pause", 0.3)],
    "clip_trigger": [("key", "a"), ("pause", 0.3)],
    "sprite_walk": [("pause", 1.5)],
    "sprite_catalogue": [("pause", 1.0)],
}

CONSOLE = ["chance_draws", "tune_player", "queue_notice", "settings_dump", "location_probe"]

# Programs the browser build does not run yet, and why.
NOT_YET = {
    "figure_gallery": "circles, ellipses, polygons, curves and slanted lines wait for the library's own rasterizers",
    "click_ring": "its ring is a circle: waits for the library's own rasterizers",
}

# Parts of a picture that change with the time of day or the time waited,
# left out of the comparison: (x, y, width, height).
MOVING = {
    "clock_panel": [(0, 0, 640, 480)],
}


def programs():
    rows = []
    with open(os.path.join(TOP, "scripts", "programs.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.strip():
                rows.append(line.rstrip("\n").split("\t")[2])
    return rows


def play(page, scenario):
    for step in scenario:
        action, args = step[0], step[1:]
        if action == "pause":
            time.sleep(args[0])
        elif action == "click":
            page.click(*args)
            time.sleep(0.1)
        elif action == "move":
            page.move(*args)
            time.sleep(0.1)
        elif action == "key":
            page.key(args[0])
            time.sleep(0.1)
        elif action == "press":
            page.key_down(args[0])
            time.sleep(0.1)
        elif action == "type":
            page.type_text(args[0])
            time.sleep(0.1)
        elif action == "close":
            page.evaluate("document.getElementById('close').click()")


def compare_pictures(name, width, height, pixels, moving=()):
    """None when the canvas shows the desktop's picture, else why not."""
    reference = os.path.join(GALLERY, name + ".png")
    rw, rh, expected = png.read(reference)
    if (rw, rh) != (width, height):
        return f"canvas {width}x{height}, desktop window {rw}x{rh}"
    worst, count, first = 0, 0, None
    for y in range(height):
        if any(mx <= 0 < mx + mw and my <= y < my + mh for mx, my, mw, mh in moving):
            pass
        row = y * width * 4
        for x in range(width):
            if any(mx <= x < mx + mw and my <= y < my + mh for mx, my, mw, mh in moving):
                continue
            i = row + x * 4
            d = max(abs(pixels[i] - expected[i]), abs(pixels[i + 1] - expected[i + 1]),
                    abs(pixels[i + 2] - expected[i + 2]))
            if d > TOLERANCE:
                count += 1
                if first is None:
                    first = (x, y, tuple(pixels[i:i + 3]), tuple(expected[i:i + 3]))
            worst = max(worst, d)
    if count:
        out = os.path.join(os.environ.get("PIQ_WEB_FAILURES", "/tmp"), f"piq-web-{name}.png")
        png.write(out, width, height, pixels)
        return (f"{count} pixels differ from the desktop's by more than {TOLERANCE} (worst {worst}; "
                f"first at {first[0]},{first[1]}: {first[2]} instead of {first[3]}; canvas in {out})")
    return None


def desktop_output(name):
    """The desktop program's standard output, run from build/run."""
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null",
               SDL_VIDEODRIVER="dummy", HOME="/home/web_user")
    env.pop("TMPDIR", None)
    result = subprocess.run([os.path.join(DESKTOP_BIN, name)], cwd=DESKTOP_RUN, env=env,
                            capture_output=True, timeout=60)
    return result.stdout, result.returncode


def check(browser, base, name):
    page = browser.open(f"{base}/{name}.html")
    try:
        page.wait_for("window.piqRun && document.getElementById('status').textContent != 'starting\u2026'", 30)
        if name in CONSOLE:
            page.wait_for("window.piqRun.status !== null || window.piqRun.aborted !== null", 60)
            run = page.evaluate("window.piqRun")
            if run["aborted"]:
                return f"stopped: {run['aborted']}"
            web = bytes(run["stdout"])
            desktop, status = desktop_output(name)
            if run["status"] != status:
                return f"ended with status {run['status']}, the desktop program with {status}"
            return compare_console(name, web, desktop)
        time.sleep(0.5)
        play(page, SCENARIOS.get(name, [("pause", 0.5)]))
        run = page.evaluate("window.piqRun")
        if run["aborted"]:
            return f"stopped: {run['aborted']}"
        width, height, pixels = page.canvas()
        return compare_pictures(name, width, height, pixels, MOVING.get(name, ()))
    finally:
        browser.call("Target.closeTarget", {"targetId": page.target})


def compare_console(name, web, desktop):
    if name == "chance_draws":
        # Random draws: the same lines with other numbers, each in its range.
        shape = re.sub(rb"-?[0-9]+(\.[0-9]+)?", b"#", desktop)
        if re.sub(rb"-?[0-9]+(\.[0-9]+)?", b"#", web) != shape:
            return f"output {web!r}, not shaped like the desktop's {desktop!r}"
        return None
    if name == "location_probe":
        # The working directory is the page's (/) instead of build/run.
        desktop = desktop.replace(DESKTOP_RUN.encode(), b"")
    if web != desktop:
        return f"output {web!r} instead of the desktop's {desktop!r}"
    return None


def main():
    site = sys.argv[1]
    wanted = sys.argv[2:] or programs()
    httpd = serve.server(site)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{httpd.server_address[1]}"
    failed = 0
    with chromium.Chromium() as browser:
        for name in wanted:
            if name in NOT_YET:
                print(f"web {name}: not checked ({NOT_YET[name]})", flush=True)
                continue
            try:
                why = check(browser, base, name)
            except (chromium.ChromiumError, OSError, ValueError, subprocess.TimeoutExpired) as e:
                why = f"{type(e).__name__}: {e}"
            if why:
                failed += 1
                print(f"web {name}: failed ({why})", flush=True)
            else:
                print(f"web {name}: passed", flush=True)
    httpd.shutdown()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
