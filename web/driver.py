#!/usr/bin/python3
"""Drives the browser build in headless Chromium through the DevTools protocol and checks what a
child would see: the main menu draws, a tap opens the letter quiz, a tap answers a question, and
the chosen language is still there after a reload. Started by web/test.

    driver.py DEVTOOLS_PORT PAGE_URL OUT_DIR [SCRIPT EXPECTED_TRACE [PICTURE_SCRIPT EXPECTED_PICTURE]]
"""
import base64
import io
import json
import sys
import time
import urllib.parse
import urllib.request

import websocket
from PIL import Image

SCREEN_W, SCREEN_H = 1280, 800


class Page:
    def __init__(self, port):
        deadline = time.time() + 20
        while True:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
                    targets = json.load(r)
                page = next(t for t in targets if t["type"] == "page")
                break
            except Exception:
                if time.time() > deadline:
                    raise
                time.sleep(0.2)
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30)
        self.next_id = 0
        self.console = []  # (seconds since navigation, text)
        self.t0 = time.time()
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": SCREEN_W, "height": SCREEN_H, "deviceScaleFactor": 1, "mobile": False})

    def _event(self, m):
        if m.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in m["params"]["args"])
            self.console.append((time.time() - self.t0, text))
        elif m.get("method") == "Runtime.exceptionThrown":
            self.console.append((time.time() - self.t0, "EXCEPTION " + json.dumps(m["params"]["exceptionDetails"].get("exception", {}).get("description", m["params"]["exceptionDetails"]))[:1500]))

    def call(self, method, params=None):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params or {}}))
        while True:
            m = json.loads(self.ws.recv())
            if m.get("id") == mine:
                if "error" in m:
                    raise RuntimeError(f"{method}: {m['error']}")
                return m.get("result", {})
            self._event(m)

    def pump(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.ws.settimeout(max(0.01, end - time.time()))
            try:
                self._event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(30)

    def navigate(self, url):
        self.console.clear()
        self.t0 = time.time()
        self.call("Page.navigate", {"url": url})

    def wait_for(self, needle, timeout=15):
        end = time.time() + timeout
        while time.time() < end:
            for t, text in self.console:
                if needle in text:
                    return t
            self.pump(0.05)
        raise AssertionError(f"no console line with {needle!r} within {timeout} s; saw:\n" +
                             "\n".join(text for _, text in self.console[-30:]))

    def evaluate(self, expr):
        r = self.call("Runtime.evaluate", {"expression": expr, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expr}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def screenshot(self, path):
        data = base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])
        with open(path, "wb") as f:
            f.write(data)
        return Image.open(io.BytesIO(data)).convert("RGB")

    def locate(self, name):
        """The screen centre of the shown object NAME, as the app itself computes it for a tap."""
        where = self.evaluate(f"Module.ccall('qalamora_locate', 'string', ['string'], [{json.dumps(name)}])")
        if not where:
            raise AssertionError(f"{name} is not shown")
        x, y = (float(v) for v in where.split())
        return x, y

    def tap(self, name):
        x, y = self.locate(name)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "buttons": 1 if kind == "mousePressed" else 0, "clickCount": 1})
            self.pump(0.05)


def colours(img):
    return len(img.getcolors(maxcolors=1 << 24) or [])


def main():
    port, url, out = sys.argv[1], sys.argv[2], sys.argv[3]
    page = Page(port)
    figures = {}

    # 1. The app starts on the splash and opens the main menu, drawn in full colour.
    page.navigate(url + "?args=--trace")
    figures["first screen (s after navigation)"] = round(page.wait_for("\tscene\t"), 3)
    page.wait_for("\tscene\tmain menu", 20)
    page.pump(1.0)
    shot = page.screenshot(f"{out}/main-menu.png")
    figures["main menu colours"] = colours(shot)
    assert figures["main menu colours"] > 2000, f"the main menu looks blank: {figures['main menu colours']} colours"
    fps = page.evaluate("new Promise(r => { let n = 0; const t0 = performance.now();"
                        " function f() { if (++n == 60) r(60000 / (performance.now() - t0)); else requestAnimationFrame(f); }"
                        " requestAnimationFrame(f); })")
    figures["page frames per second"] = round(fps, 1)

    # 2. English from the settings panel, then into the letter quiz through the quiz menu, and one answer.
    page.tap("button_setting")
    page.pump(1.5)  # the settings panel slides in
    page.tap("lang_eng")
    page.wait_for("\tpref\tlanguage=English")
    page.tap("close")
    page.pump(1.0)
    # The share panel takes its picture of the screen (no threads in a page).
    page.tap("button_share")
    page.pump(1.5)
    page.screenshot(f"{out}/share-panel.png")
    page.tap("close-share-panel")
    page.pump(1.0)
    errors = [text for _, text in page.console if text.startswith("EXCEPTION")]
    assert not errors, f"the page failed: {errors}"
    page.tap("button_kuis")
    page.wait_for("\tscene\tmenu kuis")
    page.pump(0.5)
    page.tap("button_kuis_huruf")
    page.wait_for("\tscene\tkuis huruf")
    page.pump(1.0)
    page.screenshot(f"{out}/letter-quiz.png")
    before = len(page.console)
    page.tap("a")
    page.pump(1.0)
    answered = [text for _, text in page.console[before:] if "\tclip\t" in text]
    assert answered, "tapping an answer played nothing"

    # 3. After a reload the stored language is still English.
    page.navigate(url + "?args=--trace")
    page.wait_for("\tscene\tmain menu", 20)
    stored = page.evaluate("FS.readFile('/libsdl/Qalamora/qalamora/prefs.json', {encoding: 'utf8'})")
    assert '"English"' in stored, f"the language was not kept across the reload: {stored!r}"
    page.pump(1.0)
    page.screenshot(f"{out}/main-menu-after-reload.png")

    # 4. A letter page, then the page at a tablet's 4:3: the canvas follows the browser window.
    page.tap("button_huruf")
    page.wait_for("\tscene\thuruf")
    page.pump(1.0)
    page.screenshot(f"{out}/letters.png")
    page.call("Emulation.setDeviceMetricsOverride", {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False})
    page.pump(1.0)
    size = page.evaluate("[Module.canvas.width, Module.canvas.height]")
    assert size == [1024, 768], f"the canvas did not follow the window: {size}"
    shot = page.screenshot(f"{out}/letters-4x3.png")
    corners = [shot.getpixel((x, y)) for x in (2, 1021) for y in (2, 765)]
    assert all(sum(c) > 60 for c in corners), f"the 4:3 page has empty corners: {corners}"
    page.call("Emulation.setDeviceMetricsOverride", {"width": SCREEN_W, "height": SCREEN_H, "deviceScaleFactor": 1, "mobile": False})

    # 5. A scripted run in the page gives the trace of the desktop's headless run, line for line.
    if len(sys.argv) > 4:
        script, expected = open(sys.argv[4]).read(), open(sys.argv[5]).read().splitlines()
        args = "--trace|--seed|3|--locale|in|--prefs|/tmp/scripted-run.json|--script|/input.txt"
        page.navigate(url + "?args=" + urllib.parse.quote(args) + "&script=" + urllib.parse.quote(script.replace("\n", ";")))
        page.wait_for(expected[-1], 60)
        page.pump(0.5)
        # The share panel logs the app's data folder: the page has one, the headless run none.
        data_folder = "\tlog\t/libsdl/Qalamora/qalamora"
        got = [text.replace(data_folder, "\tlog\t") for _, text in page.console if "\t" in text]
        assert got == expected, "the page's trace differs from the desktop's:\n" + "\n".join(
            f"{a!r} | {b!r}" for a, b in zip(got, expected) if a != b)[:2000]
        figures["scripted trace lines, same as the desktop's"] = len(got)

    # 6. The pictures the page decodes (its copy holds them as WebP) are the desktop's: the letter
    #    page at the end of the same script, next to the desktop's screenshot.
    if len(sys.argv) > 6:
        script, expected = open(sys.argv[6]).read(), Image.open(sys.argv[7]).convert("RGB")
        args = "--trace|--seed|3|--locale|in|--prefs|/tmp/picture-run.json|--script|/input.txt|--screenshot|/end.png"
        page.navigate(url + "?args=" + urllib.parse.quote(args) + "&script=" + urllib.parse.quote(script.replace("\n", ";")))
        page.wait_for("\tscene\thuruf", 30)
        end = time.time() + 30
        while not page.evaluate("FS.analyzePath('/end.png').exists"):
            assert time.time() < end, "the page wrote no screenshot at the end of its run"
            page.pump(0.2)
        page.pump(0.5)
        # The app's new files stay readable by their owner even though the page's C library
        # reports a full umask.
        assert page.evaluate("(FS.stat('/end.png').mode & 0o600) === 0o600"), "the page's screenshot is not readable by its owner"
        data = page.evaluate("(() => { const b = FS.readFile('/end.png'); let s = '';"
                             " for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));"
                             " return btoa(s); })()")
        got = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
        got.save(f"{out}/letters-scripted.png")
        assert got.size == expected.size, f"the page's screenshot is {got.size}, the desktop's {expected.size}"
        # SDL blends see-through edges with other rounding in the page (no SIMD there): a few
        # levels apart at edges. A picture decoded wrongly (missing, channels swapped, the
        # colour under clear pixels lost) is far more apart than that.
        worst = max(max(abs(x - y) for x, y in zip(a, b)) for a, b in zip(got.getdata(), expected.getdata()))
        differ = sum(1 for a, b in zip(got.getdata(), expected.getdata()) if max(abs(x - y) for x, y in zip(a, b)) > 16)
        figures["letter page: largest difference to the desktop's pixels"] = worst
        assert differ == 0, f"{differ} pixels of the page's letter page are unlike the desktop's (largest difference {worst})"

    for k, v in figures.items():
        print(f"web: {k}: {v}")
    print("web: main menu drawn, quiz opened and answered, language kept across a reload")


if __name__ == "__main__":
    main()
