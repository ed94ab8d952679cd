#!/usr/bin/env python3
"""Runs each program's page in headless Chromium and checks it against the
desktop program.

Each windowed program gets the input that scripts/gallery gives the desktop
program before its screenshot (docs/gallery/NAME.png) -- real key and mouse
events through the DevTools protocol -- and its canvas is then compared with
that screenshot, pixel for pixel: text, pictures and drawings are the
desktop's exactly. Parts that change with the time (a clock, an animation's
step, which the page and the desktop reach at slightly different moments)
are left out of the comparison but must show something. Console programs are run on
the desktop too and their standard output must be the same bytes. A sound
program must send sound that is not silence to the page's audio output.

usage: browser_test.py SITE [NAME...]
Then the pages that check themselves (SELF_CHECKS: the vector paths against
their rules), unless names are given that leave them out.
Prints "web NAME: passed" or "web NAME: failed (why)" for each program, and
"web NAME: not checked (why)" for the programs that the browser build does
not run yet; the exit status is 0 when none failed.
"""
import functools
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(TOP, "web"))

import chromium  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

TOLERANCE = 0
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
    "map_regions": [("click_map",), ("pause", 0.3)],
    "sprite_walk": [("pause", 1.5)],
    "sprite_catalogue": [("pause", 1.0)],
}

CONSOLE = ["chance_draws", "tune_player", "queue_notice", "settings_dump", "location_probe"]

# Programs whose sound is listened to: the loudest sample the page sent to
# its audio output must not be silence.
SOUND = {"clip_trigger", "tune_player"}

# Listens to everything a page sends to its loudspeakers: every connection to
# an audio context's output also goes to an analyser, and every media element
# is routed through its context; window.piqLoudest is the largest sample seen.
LISTENER = """
(function () {
  window.piqLoudest = 0;
  var analysers = [];
  var connect = AudioNode.prototype.connect;
  function listen(context) {
    if (context.piqAnalyser) return context.piqAnalyser;
    var a = context.createAnalyser();
    a.fftSize = 2048;
    context.piqAnalyser = a;
    analysers.push(a);
    return a;
  }
  AudioNode.prototype.connect = function (target) {
    if (target instanceof AudioDestinationNode) connect.call(this, listen(this.context));
    return connect.apply(this, arguments);
  };
  var play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    if (!this.piqRouted) {
      this.piqRouted = true;
      var context = new AudioContext();
      var source = context.createMediaElementSource(this);
      source.connect(context.destination);
    }
    return play.apply(this, arguments);
  };
  var samples = new Float32Array(2048);
  setInterval(function () {
    analysers.forEach(function (a) {
      a.getFloatTimeDomainData(samples);
      for (var i = 0; i < samples.length; ++i)
        window.piqLoudest = Math.max(window.piqLoudest, Math.abs(samples[i]));
    });
  }, 10);
})();
"""

# Programs the browser build does not run yet, and why.
NOT_YET = {}

# Programs that end after their scenario (the window close): their status.
ENDS = {"farewell_hook": 0}

# The largest difference from the desktop's pixels each program showed.
WORST = {}

# Parts of a picture that change with the time (the time of day, the time
# waited, the step an animation is at, which the page and the desktop reach
# at slightly different moments): left out of the comparison, but something
# must be drawn there. (x, y, width, height)
MOVING = {
    "clock_panel": [(0, 118, 640, 20), (0, 238, 640, 40)],      # elapsed time, date, time of day
    "farewell_hook": [(0, 395, 640, 20)],                        # the seconds waited
    "sprite_walk": [(200, 0, 120, 110)],                         # the walking creature
    "sprite_catalogue": [(0, 0, 200, 90)],                       # the animations
    # The desktop's count includes a motion that X made up when the window
    # got the focus, before the gallery's first move.
    "pointer_tracker": [(240, 38, 20, 18)],
    "activity_dashboard": [(240, 58, 20, 18)],
}

# Programs whose pictures may differ by more than TOLERANCE, and by how much.
TOLERANCES = {}


def programs():
    rows = []
    with open(os.path.join(TOP, "tour", "programs.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.strip():
                rows.append(line.rstrip("\n").split("\t")[2])
    return rows


def play(page, scenario):
    # As scripts/gallery does first: the pointer to the window's corner.
    page.move(5, 5)
    time.sleep(0.1)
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
        elif action == "click_map":
            page.click(*france())
            time.sleep(0.1)


def france():
    """The middle of the map's zone 2 (France), from the alpha channel of the
    map the desktop build made: the country's name appears there."""
    width, height, pixels = png.read(os.path.join(DESKTOP_RUN, "data", "images", "map.png"))
    xs, ys = [], []
    for i in range(3, len(pixels), 4):
        if pixels[i] == 2:
            xs.append((i // 4) % width)
            ys.append((i // 4) // width)
    # As scripts/gallery computes it: the box's corner plus half its size.
    return min(xs) + (max(xs) - min(xs) + 1) // 2, min(ys) + (max(ys) - min(ys) + 1) // 2


def inside(x, y, rects):
    return any(rx <= x < rx + rw and ry <= y < ry + rh for rx, ry, rw, rh in rects)


def compare_pictures(name, width, height, pixels, moving=()):
    """None when the canvas shows the desktop's picture, else why not."""
    reference = os.path.join(GALLERY, name + ".png")
    rw, rh, expected = png.read(reference)
    if (rw, rh) != (width, height):
        return f"canvas {width}x{height}, desktop window {rw}x{rh}"
    worst, count, first = 0, 0, None
    for y in range(height):
        row = y * width * 4
        for x in range(width):
            if inside(x, y, moving):
                continue
            i = row + x * 4
            d = max(abs(pixels[i] - expected[i]), abs(pixels[i + 1] - expected[i + 1]),
                    abs(pixels[i + 2] - expected[i + 2]))
            if d > TOLERANCES.get(name, TOLERANCE):
                count += 1
                if first is None:
                    first = (x, y, tuple(pixels[i:i + 3]), tuple(expected[i:i + 3]))
            worst = max(worst, d)
    WORST[name] = worst
    out = os.path.join(os.environ.get("PIQ_WEB_FAILURES", "/tmp"), f"piq-web-{name}.png")
    if count:
        png.write(out, width, height, pixels)
        return (f"{count} pixels differ from the desktop's by more than {TOLERANCES.get(name, TOLERANCE)} (worst {worst}; "
                f"first at {first[0]},{first[1]}: {first[2]} instead of {first[3]}; canvas in {out})")
    # What changes with the time must still be drawn: not one colour.
    for rx, ry, rw_, rh_ in moving:
        colours = {bytes(pixels[(y * width + x) * 4:(y * width + x) * 4 + 3])
                   for y in range(ry, min(ry + rh_, height)) for x in range(rx, min(rx + rw_, width))}
        if len(colours) < 2:
            png.write(out, width, height, pixels)
            return f"nothing drawn in {rx},{ry} {rw_}x{rh_}, where the desktop shows something (canvas in {out})"
    return None


def desktop_output(name):
    """The desktop program's standard output, run from build/run."""
    # Its sound goes to a regular file: SDL 2's disk driver (under
    # sdl12-compat) refuses a character device such as /dev/null.
    with tempfile.TemporaryDirectory(prefix="piq-web-audio-") as scratch:
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.path.join(scratch, "audio.raw"),
                   SDL_VIDEODRIVER="dummy", HOME="/home/web_user")
        env.pop("TMPDIR", None)
        result = subprocess.run([os.path.join(DESKTOP_BIN, name)], cwd=DESKTOP_RUN, env=env,
                                capture_output=True, timeout=60)
    return result.stdout, result.returncode


def check(browser, base, name):
    page = browser.open(f"{base}/{name}.html", before=LISTENER if name in SOUND else None)
    try:
        why = check_page(page, name)
        if not why and name in SOUND:
            # A sound lasts: listen a little longer than the scenario.
            try:
                page.wait_for("window.piqLoudest > 0.01", 5)
            except chromium.ChromiumError:
                why = f"silent: the loudest sample sent out was {page.evaluate('window.piqLoudest')}"
        return why
    finally:
        browser.call("Target.closeTarget", {"targetId": page.target})


def check_page(page, name):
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
    why = compare_pictures(name, width, height, pixels, MOVING.get(name, ()))
    if not why and name in ENDS:
        # The exit callback ran and the program ended by itself; the page
        # offers to run it again.
        try:
            page.wait_for("window.piqRun.status !== null || window.piqRun.aborted !== null", 10)
        except chromium.ChromiumError:
            return "still running after the window close"
        run = page.evaluate("window.piqRun")
        if run["status"] != ENDS[name]:
            return f"ended with status {run['status']} (aborted: {run['aborted']}), not {ENDS[name]}"
        if page.evaluate("document.getElementById('again').hidden"):
            return "no offer to run it again after its end"
    return why


def compare_console(name, web, desktop):
    if name == "chance_draws":
        # Random draws: the same lines with other numbers, each in its range.
        shape = re.sub(rb"-?[0-9]+(\.[0-9]+)?", b"#", desktop)
        if re.sub(rb"-?[0-9]+(\.[0-9]+)?", b"#", web) != shape:
            return f"output {web!r}, not shaped like the desktop's {desktop!r}"
        return None
    if name == "location_probe":
        # The page runs its programs in /piq/run, the desktop in build/run.
        desktop = desktop.replace(DESKTOP_RUN.encode(), b"/piq/run")
    if web != desktop:
        return f"output {web!r} instead of the desktop's {desktop!r}"
    return None


# Keys as Chromium sends them, and what symbol_inspector must report for each
# press: the classic SDL 1.2's values under X (for a printable Latin-1 key,
# the character it types). Chromium gives - = ; codes that emscripten's key
# table does not have, and the accented keys of a French keyboard no code
# at all; such keys must still be seen, and type their character.
KEYS = [
    ("-", "PIQ_KEYBOARD_MINUS", 45),
    ("=", "PIQ_KEYBOARD_EQUALS", 61),
    (";", "PIQ_KEYBOARD_SEMICOLON", 59),
    (",", "PIQ_KEYBOARD_COMMA", 44),
    ("é", "PIQ_KEYBOARD_WORLD_73", 233),
    ("ù", "PIQ_KEYBOARD_WORLD_89", 249),
    ("²", "PIQ_KEYBOARD_WORLD_18", 178),
    ("q", "PIQ_KEYBOARD_q", 113),
    ("F1", "PIQ_KEYBOARD_F1", 0),
]
REPORT = re.compile(r"Sym : (\S+) \nMod : (.*?) \nUnicode : (-?[0-9]+) \n")


def check_keys(browser, base):
    page = browser.open(f"{base}/symbol_inspector.html")
    why = None
    try:
        page.wait_for("window.piqRun && document.getElementById('status').textContent != 'starting\u2026'", 30)
        time.sleep(0.5)
        for key, _, _ in KEYS:
            page.key(key)
            time.sleep(0.1)
        expected = [(sym, "PIQ_KEYBOARD_KMOD_NONE", str(unicode)) for _, sym, unicode in KEYS]
        try:
            page.wait_for(f"(function(){{var t=new TextDecoder().decode(new Uint8Array(window.piqRun.stdout));"
                          f"return (t.match(/Sym : /g) || []).length >= {len(KEYS)};}})()", 10)
        except chromium.ChromiumError:
            pass
        text = bytes(page.evaluate("window.piqRun")["stdout"]).decode("utf-8", "replace")
        reports = REPORT.findall(text)
        if len(reports) != len(expected):
            why = (f"{len(reports)} reports for {len(KEYS)} keys ({' '.join(k for k, _, _ in KEYS)}): "
                   + ", ".join(f"{sym} {unicode}" for sym, _, unicode in reports))
        elif reports != expected:
            why = "; ".join(f"{k!r}: {' '.join(got)} instead of {' '.join(want)}"
                            for (k, _, _), got, want in zip(KEYS, reports, expected) if got != want)
    except (chromium.ChromiumError, OSError, ValueError) as e:
        why = f"{type(e).__name__}: {e}"
    finally:
        browser.call("Target.closeTarget", {"targetId": page.target})
    print(f"web keys: {'failed (' + why + ')' if why else 'passed'}", flush=True)
    return 1 if why else 0


def main():
    site = sys.argv[1]
    wanted = [n for n in sys.argv[2:] if n not in SELF_CHECKS] if sys.argv[2:] else programs()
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
            elif name in WORST:
                how = "exactly" if WORST[name] == 0 else f"within {WORST[name]}"
                print(f"web {name}: passed (the desktop's pixels {how})", flush=True)
            else:
                print(f"web {name}: passed", flush=True)
        for name in SELF_CHECKS if not sys.argv[2:] else [n for n in sys.argv[2:] if n in SELF_CHECKS]:
            try:
                why = self_check(browser, site, base, name)
            except (chromium.ChromiumError, OSError, ValueError) as e:
                why = f"{type(e).__name__}: {e}"
            failed += 1 if why else 0
            print(f"web {name}: {'failed (' + why + ')' if why else 'passed'}", flush=True)
        if not sys.argv[2:] or "symbol_inspector" in wanted:
            failed += check_keys(browser, base)
        failed += check_copied_site(browser, site)
    httpd.shutdown()
    return 1 if failed else 0


# Pages of tests/web that check the browser build against rules of their
# own (no desktop picture to compare): each must end with status 0; what it
# printed is shown when it does not.
SELF_CHECKS = ["vector_check"]
SELF_CHECK_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>{name}</title></head><body>
<canvas id="canvas" width="640" height="480"></canvas>
<div><button id="close">close</button><button id="again" hidden>again</button><span id="status"></span></div>
<pre id="console"></pre>
<script src="page.js"></script><script src="data.js"></script><script src="{name}.js"></script>
</body></html>
"""


def self_check(browser, site, base, name):
    with open(os.path.join(site, f"check_{name}.html"), "w") as f:
        f.write(SELF_CHECK_PAGE.format(name=name))
    page = browser.open(f"{base}/check_{name}.html")
    try:
        page.wait_for("window.piqRun && (window.piqRun.status !== null || window.piqRun.aborted !== null)", 120)
        run = page.evaluate("window.piqRun")
    finally:
        browser.call("Target.closeTarget", {"targetId": page.target})
    if run["aborted"]:
        return f"stopped: {run['aborted']}"
    if run["status"] != 0:
        return f"ended with status {run['status']}: {bytes(run['stdout']).decode(errors='replace').strip()}"
    return None


# The site is static: a copy of it, in another folder, served at another
# address and under a sub-path as a school's server would, runs as it is.
COPIED = ["first_window", "settings_dump"]


def check_copied_site(browser, site):
    root = tempfile.mkdtemp(prefix="piq-copied-site-")
    failed = 0
    try:
        shutil.copytree(site, os.path.join(root, "classe", "piq"))
        handler = functools.partial(serve.Handler, directory=root)
        httpd = http.server.ThreadingHTTPServer(("127.0.0.2", 0), handler)
        threading.Thread(target=httpd.serve_forever, daemon=True).start()
        base = f"http://127.0.0.2:{httpd.server_address[1]}/classe/piq"
        for name in COPIED:
            try:
                why = check(browser, base, name)
            except (chromium.ChromiumError, OSError, ValueError, subprocess.TimeoutExpired) as e:
                why = f"{type(e).__name__}: {e}"
            if why:
                failed += 1
            print(f"web copied site {name}: {'failed (' + why + ')' if why else 'passed'}", flush=True)
        httpd.shutdown()
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return failed


if __name__ == "__main__":
    sys.exit(main())
