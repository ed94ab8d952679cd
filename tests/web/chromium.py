"""Headless Chromium driven through the DevTools protocol on a pipe
(--remote-debugging-pipe: JSON messages ended by NUL on file descriptors 3
and 4), with nothing but Python's standard library.

    with Chromium() as browser:
        page = browser.open("http://127.0.0.1:8000/first_window.html")
        page.evaluate("document.title")
        page.click(10, 20); page.key("a")
        width, height, rgba = page.canvas()
"""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time


class ChromiumError(Exception):
    pass


def chromium_path():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise ChromiumError("no chromium found (scripts/setup-web installs it)")


class Chromium:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="piq-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
                 # Sound plays without a click first, into no device.
                 "--autoplay-policy=no-user-gesture-required",
                 "--disable-renderer-backgrounding", "--disable-background-timer-throttling"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")

        def give_pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen([chromium_path(), *flags, "about:blank"], pass_fds=(3, 4),
                                        preexec_fn=give_pipes, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            try:
                self.call("Browser.close", timeout=5)
            except ChromiumError:
                pass
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise ChromiumError("no answer from chromium in time")
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if ready:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise ChromiumError("chromium went away")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise ChromiumError(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def open(self, url, width=1400, height=1000, before=None):
        """A new tab at url; before is a script run in it before the page's own."""
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        page.call("Page.enable")
        if before:
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": before})
        page.call("Page.navigate", {"url": url})
        return page


# Key descriptions for Input.dispatchKeyEvent: (key, code, key code, text).
SPECIAL_KEYS = {
    "Return": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, ""),
    "BackSpace": ("Backspace", "Backspace", 8, ""),
    "Tab": ("Tab", "Tab", 9, ""),
    "space": (" ", "Space", 32, " "),
    "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Down": ("ArrowDown", "ArrowDown", 40, ""),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "shift": ("Shift", "ShiftLeft", 16, ""),
    "F1": ("F1", "F1", 112, ""),
}


# The punctuation keys of a US keyboard, with the codes Chromium gives them.
PUNCTUATION = {"-": ("Minus", 189), "=": ("Equal", 187), ";": ("Semicolon", 186), ",": ("Comma", 188),
               ".": ("Period", 190), "/": ("Slash", 191), "`": ("Backquote", 192),
               "[": ("BracketLeft", 219), "\\": ("Backslash", 220), "]": ("BracketRight", 221),
               "'": ("Quote", 222)}


def key_description(name):
    if name in SPECIAL_KEYS:
        return SPECIAL_KEYS[name]
    if name in PUNCTUATION:
        code, key_code = PUNCTUATION[name]
        return (name, code, key_code, name)
    if len(name) == 1 and name.isascii():
        if name.isalpha():
            return (name, "Key" + name.upper(), ord(name.upper()), name)
        if name.isdigit():
            return (name, "Digit" + name, ord(name), name)
        return (name, "", 0, name)
    # A character with no key of its own in the browser's table (é): no
    # key code, only the text it types.
    return (name, "", 0, name)


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session

    def call(self, method, params=None, timeout=30):
        return self.browser.call(method, params, self.session, timeout)

    def evaluate(self, expression, timeout=30):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise ChromiumError(f"{expression}: {result['exceptionDetails'].get('text')} "
                                f"{result['exceptionDetails'].get('exception', {}).get('description', '')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20, interval=0.05):
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise ChromiumError(f"waited {timeout} s for: {expression}")
            time.sleep(interval)

    def canvas_origin(self):
        box = self.evaluate("(function(){var r=document.getElementById('canvas').getBoundingClientRect();"
                            "return [r.left, r.top];})()")
        return box[0], box[1]

    # ---- real input events, in canvas pixels --------------------------------------
    def mouse(self, kind, x, y, button="none", buttons=0, clicks=0):
        left, top = self.canvas_origin()
        self.call("Input.dispatchMouseEvent", {"type": kind, "x": left + x, "y": top + y, "button": button,
                                               "buttons": buttons, "clickCount": clicks})

    def move(self, x, y):
        self.mouse("mouseMoved", x, y)

    def click(self, x, y, button="left"):
        mask = {"left": 1, "right": 2, "middle": 4}[button]
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button, mask, 1)
        self.mouse("mouseReleased", x, y, button, 0, 1)

    def key_down(self, name, modifiers=0):
        key, code, key_code, text = key_description(name)
        params = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                  "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        if text:
            params["text"] = text
            params["unmodifiedText"] = text
        self.call("Input.dispatchKeyEvent", params)

    def key_up(self, name, modifiers=0):
        key, code, key_code, _ = key_description(name)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": key_code,
                                             "nativeVirtualKeyCode": key_code, "modifiers": modifiers})

    def key(self, name):
        """A press and release; "shift+e" holds shift around it."""
        if name.startswith("shift+"):
            self.key_down("shift", 8)
            letter = name[len("shift+"):]
            key, code, key_code, _ = key_description(letter)
            upper = letter.upper()
            self.call("Input.dispatchKeyEvent", {"type": "keyDown", "key": upper, "code": code,
                                                 "windowsVirtualKeyCode": key_code, "text": upper,
                                                 "unmodifiedText": letter, "modifiers": 8})
            self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": upper, "code": code,
                                                 "windowsVirtualKeyCode": key_code, "modifiers": 8})
            self.key_up("shift")
            return
        self.key_down(name)
        self.key_up(name)

    def type_text(self, text):
        for c in text:
            self.key("space" if c == " " else c)
            time.sleep(0.03)

    def canvas(self):
        """The canvas's pixels: (width, height, RGBA bytes)."""
        value = self.evaluate("""(function(){
            var c = document.getElementById('canvas');
            var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            var s = '';
            for (var i = 0; i < d.length; i += 32768)
                s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
            return [c.width, c.height, btoa(s)];
        })()""")
        return value[0], value[1], base64.b64decode(value[2])
