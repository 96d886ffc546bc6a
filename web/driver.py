#!/usr/bin/python3
"""Drives the browser build in headless Chromium through the DevTools protocol and checks what a
child would see: the first screens come with their own pack while a later screen waits visibly
for the rest; a first visit on a home connection (its times, its bytes on the wire, compressed);
the app installable and working offline, also on a screen first opened offline; two fingers on
the memory game; the main menu, a tap into the letter quiz and an answer; the chosen language
after a reload; the page hidden; a card's turn frame by frame; and (web/tablets.py) every pixel
density, upright tablets and phones, links that try to act in the app, the page's words and
storage, and a new build deployed during a first visit. Started by web/test.

    driver.py DEVTOOLS_PORT PAGE_URL OUT_DIR [SCRIPT EXPECTED_TRACE [PICTURE_SCRIPT EXPECTED_PICTURE]]

$QALAMORA_SERVE_TALLY is the web server's list of what it sent (web/server.py). The deploy
checks run when $QALAMORA_DEPLOY_HOST names a folder that a second server serves at
$QALAMORA_DEPLOY_URL, with the build to start from in $QALAMORA_DEPLOY_FIRST and the next one in
$QALAMORA_DEPLOY_NEXT.
"""
import gzip
import os
import base64
import io
import json
import sys
import time
import urllib.parse
import urllib.request

import websocket
from PIL import Image

import tablets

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
        self.paused = []   # requests held back (Fetch.requestPaused): their ids
        self.paused_urls = {}  # id: address
        self.responses = []  # (address, status) of what the network answered, with Network enabled
        self.t0 = time.time()
        self.test_run = None  # the DevTools script that makes the next loads a test run
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.screen()

    def screen(self, width=SCREEN_W, height=SCREEN_H, ratio=1, mobile=False, upright=None):
        """The browser's screen: its size in CSS pixels, its device pixel ratio; a phone or tablet
        (mobile) held upright or sideways."""
        metrics = {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile}
        if upright is not None:
            metrics["screenOrientation"] = {"type": "portraitPrimary" if upright else "landscapePrimary",
                                            "angle": 0 if upright else 90}
        self.call("Emulation.setDeviceMetricsOverride", metrics)

    def _event(self, m):
        if m.get("method") == "Fetch.requestPaused":
            self.paused.append(m["params"]["requestId"])
            self.paused_urls[m["params"]["requestId"]] = m["params"]["request"]["url"]
        elif m.get("method") == "Network.responseReceived":
            self.responses.append((m["params"]["response"]["url"], m["params"]["response"]["status"]))
        elif m.get("method") == "Runtime.consoleAPICalled":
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

    def navigate(self, url, args=None, script=None):
        """Opens `url`; with `args`, as a test run with that command line (and input script),
        which web/test sets up through DevTools: the published page takes none from its address."""
        if self.test_run:
            self.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": self.test_run})
            self.test_run = None
        if args is not None:
            run = json.dumps({"args": args, "script": script})
            self.test_run = self.call("Page.addScriptToEvaluateOnNewDocument",
                                      {"source": f"self.qalamoraTestRun = {run};"})["identifier"]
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

    def wait_for_any(self, needles, timeout=15):
        end = time.time() + timeout
        while time.time() < end:
            if any(n in text for _, text in self.console for n in needles):
                return
            self.pump(0.05)
        raise AssertionError(f"none of {needles} within {timeout} s")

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
        """Where the shown object NAME is drawn on the page, in CSS pixels: the point the app
        itself taps it at, in the canvas's pixels, as the canvas is shown."""
        where = self.evaluate(f"Module.ccall('qalamora_locate', 'string', ['string'], [{json.dumps(name)}])")
        if not where:
            raise AssertionError(f"{name} is not shown")
        x, y = (float(v) for v in where.split())
        box = self.evaluate("(() => { const r = Module.canvas.getBoundingClientRect();"
                            " return [r.left, r.top, r.width / Module.canvas.width, r.height / Module.canvas.height]; })()")
        return box[0] + x * box[2], box[1] + y * box[3]

    def shown(self, element):
        """Whether the page's element of that id is there and shown."""
        return self.evaluate(f"(e => !!e && getComputedStyle(e).display !== 'none')(document.getElementById('{element}'))")

    def touch(self, points):
        """Fingers down at the screen points, then all lifted."""
        fingers = [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]
        for i in range(len(fingers)):
            self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": fingers[:i + 1]})
            self.pump(0.05)
        self.pump(0.1)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.pump(0.1)

    def network(self, latency=0, mbits=None, offline=False):
        rate = mbits * 1e6 / 8 if mbits else -1
        self.call("Network.emulateNetworkConditions", {"offline": offline, "latency": latency,
                                                       "downloadThroughput": rate, "uploadThroughput": rate})

    def tap(self, name):
        self.click(*self.locate(name))

    def click(self, x, y):
        """The mouse pressed and let go at a point of the page (CSS pixels)."""
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "buttons": 1 if kind == "mousePressed" else 0, "clickCount": 1})
            self.pump(0.05)


def colours(img):
    return len(img.getcolors(maxcolors=1 << 24) or [])


def tally(path=None):
    """What the web server sent since the last call: (address, bytes, encoding) lines."""
    path = path or os.environ["QALAMORA_SERVE_TALLY"]
    if not os.path.exists(path):
        return []
    with open(path) as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    open(path, "w").close()
    return [(a, int(n), e) for a, n, e in lines]


def origin(url):
    parts = urllib.parse.urlsplit(url)
    return f"{parts.scheme}://{parts.netloc}"


def forget_everything(page, url):
    """A browser that never saw the app: no service worker, no caches, no stored language."""
    page.navigate("about:blank")
    page.pump(0.3)
    page.call("Storage.clearDataForOrigin", {"origin": origin(url), "storageTypes": "all"})
    page.call("Network.clearBrowserCache")
    tally()


def offline_copy_ready(page):
    """Waits until the service worker holds the whole app and is in charge."""
    page.evaluate("navigator.serviceWorker.ready.then(r => new Promise(done => {"
                  " const w = r.active; if (w.state === 'activated') done();"
                  " else w.addEventListener('statechange', () => { if (w.state === 'activated') done(); }); }))")


def later_screen_waits(page, url, out, figures):
    """The splash and the main menu come with the first pack alone; a screen that needs the rest
    waits for it with the ring showing, and opens when it has come."""
    page.call("Fetch.enable", {"patterns": [{"urlPattern": "*/packs/rest-*", "requestStage": "Request"}]})
    page.paused.clear()
    page.navigate(url + "?args=--trace")
    page.wait_for("\tscene\tmain menu", 30)
    page.pump(1.0)
    assert page.paused, "the rest of the app was not asked for"
    shot = page.screenshot(f"{out}/main-menu-first-pack.png")
    assert colours(shot) > 2000, f"the main menu from the first pack looks blank: {colours(shot)} colours"
    assert not page.shown("ring"), "the ring shows on a screen that has its files"
    page.tap("button_huruf")
    page.pump(1.5)
    assert not any("\tscene\thuruf" in t for _, t in page.console), "the letter page opened without its files"
    assert page.shown("ring"), "the letter page waits for its files without showing it"
    page.screenshot(f"{out}/waiting-for-files.png")
    for request in page.paused:
        page.call("Fetch.continueRequest", {"requestId": request})
    page.call("Fetch.disable")
    page.wait_for("\tscene\thuruf", 30)
    page.pump(0.3)
    assert not page.shown("ring"), "the ring stays after the files came"
    problems = [t for _, t in page.console if "EXCEPTION" in t or "cannot" in t or "no picture" in t]
    assert not problems, f"the screens from the packs miss something: {problems}"


def first_visit(page, url, out, figures, ratio=1):
    """A first visit on a home connection (20 Mbit/s, 40 ms): the first screen's and the main
    menu's times, and every byte the server sends until the app is kept for offline use. At a
    ratio whose page draws the pictures' double-size copies, their pack comes after that: its
    bytes are counted apart."""
    at = "" if ratio == 1 else f" at ratio {ratio}"
    forget_everything(page, url)
    page.screen(ratio=ratio)
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", {"cacheDisabled": True})
    page.network(latency=40, mbits=20)
    page.navigate(url + "?args=--trace")
    figures[f"home connection{at}: first screen (s after navigation)"] = round(page.wait_for("\tscene\t", 60), 2)
    figures[f"home connection{at}: main menu (s after navigation)"] = round(page.wait_for("\tscene\tmain menu", 60), 2)
    offline_copy_ready(page)
    figures[f"home connection{at}: kept for offline use (s after navigation)"] = round(time.time() - page.t0, 2)
    if ratio >= 1.5:
        end = time.time() + 60
        while page.evaluate("Module.qalamoraPacksMounted | 0") < 4:
            assert time.time() < end, "the double-size pictures did not come"
            page.pump(0.2)
        figures[f"home connection{at}: double-size pictures in (s after navigation)"] = round(time.time() - page.t0, 2)
    everything = tally()
    sent = [line for line in everything if "/packs/sharp-" not in line[0]]
    sharp = sum(n for a, n, _ in everything if "/packs/sharp-" in a)
    assert bool(sharp) == (ratio >= 1.5), f"the double-size pictures' pack sent {sharp} bytes at ratio {ratio}"
    wire = sum(n for _, n, _ in sent)
    figures[f"first visit{at}: bytes on the wire"] = wire
    if sharp:
        figures[f"first visit{at}: then the double-size pictures' pack"] = sharp
    assert wire <= 8.5e6, f"the first visit sends {wire} bytes (at most 8.5 MB)"
    if sharp:  # kept for offline use too, once fetched
        page.network(offline=True)
        page.navigate(url + "?args=--trace")
        page.wait_for("\tscene\tmain menu", 30)
        end = time.time() + 10
        while page.evaluate("Module.qalamoraPacksMounted | 0") < 4:
            assert time.time() < end, "offline, the double-size pictures did not come from the offline copy"
            page.pump(0.2)
    twice = sorted({a for a, _, _ in sent if sum(1 for b, _, _ in sent if b == a) > 1 and "pack" in a})
    assert not twice, f"the first visit fetches these twice: {twice}"
    # The code and the packs went compressed; the server picks the encoding the browser accepts.
    plain = [a for a, _, e in sent if e == "identity" and a.endswith((".wasm", ".js", ".html", "/"))]
    assert not plain, f"sent uncompressed: {plain}"
    figures["first visit: encodings"] = " ".join(sorted({e for _, _, e in sent}))
    code = next(a for a, _, _ in sent if a.endswith(".wasm"))
    request = urllib.request.Request(origin(url) + code, headers={"Accept-Encoding": "gzip"})
    with urllib.request.urlopen(request) as r:
        assert r.headers["Content-Encoding"] == "gzip", r.headers
        zipped = gzip.decompress(r.read())
    with urllib.request.urlopen(origin(url) + code) as r:
        assert r.headers.get("Content-Encoding") is None and r.headers["Content-Type"] == "application/wasm", r.headers
        assert r.read() == zipped, "the gzipped code is not the code"
    page.network()
    page.call("Network.setCacheDisabled", {"cacheDisabled": False})
    page.screen()
    tally()


def card_flip(page, url, figures, ratio=1):
    """The frames the page draws while a memory card turns, from the tap to 0.4 s after it."""
    page.screen(ratio=ratio)
    page.navigate(url + "?args=--trace")
    page.wait_for("\tscene\tmain menu", 30)
    page.pump(1.0)
    for tile, screen in (("button_permainan", "menu permainan"), ("button_game_memori", "menu memori"), ("board_4", "puzzle memory")):
        page.tap(tile)
        page.wait_for(f"\tscene\t{screen}")
        page.pump(0.8)
    page.pump(0.5)
    page.evaluate("(() => { self.qalamoraFrames = []; const f = t => { self.qalamoraFrames.push(t);"
                  " if (self.qalamoraFrames.length < 600) requestAnimationFrame(f); }; requestAnimationFrame(f); })()")
    page.pump(0.2)
    tapped = page.evaluate("performance.now()")
    page.click(510, 314)
    page.pump(0.8)
    frames = [t for t in page.evaluate("self.qalamoraFrames") if tapped <= t <= tapped + 400]
    rate = (len(frames) - 1) * 1000 / (frames[-1] - frames[0])
    longest = max(b - a for a, b in zip(frames, frames[1:]))
    at = "" if ratio == 1 else f" at ratio {ratio}"
    figures[f"card flip{at}: frames a second, longest frame (ms)"] = f"{rate:.1f}, {longest:.0f}"
    page.screen()
    return rate


def panel_slide(page, url, figures, throttle=4, width=1920, height=1080):
    """The frames the page draws while the settings panel slides down and up again over the main
    menu, with the CPU slowed `throttle` times (DevTools), as on a family's older tablet."""
    page.screen(width=width, height=height)
    page.navigate(url + "?args=--trace")
    page.wait_for("\tscene\tmain menu", 30)
    page.pump(1.5)
    page.call("Emulation.setCPUThrottlingRate", {"rate": throttle})
    try:
        for opener in ("button_setting", "close"):
            page.pump(0.5)
            page.evaluate("(() => { self.qalamoraFrames = []; const f = t => { self.qalamoraFrames.push(t);"
                          " if (self.qalamoraFrames.length < 600) requestAnimationFrame(f); }; requestAnimationFrame(f); })()")
            page.pump(0.2)
            tapped = page.evaluate("performance.now()")
            page.tap(opener)
            page.pump(1.2)
            frames = [t for t in page.evaluate("self.qalamoraFrames") if tapped <= t <= tapped + 700]
            rate = (len(frames) - 1) * 1000 / (frames[-1] - frames[0])
            longest = max(b - a for a, b in zip(frames, frames[1:]))
            way = "down" if opener == "button_setting" else "up"
            figures[f"panel slide {way} at {width}x{height}, CPU {throttle}x slower: frames a second, longest frame (ms)"] = \
                f"{rate:.1f}, {longest:.0f}"
    finally:
        page.call("Emulation.setCPUThrottlingRate", {"rate": 1})
        page.screen()


def installable(page, figures):
    errors = page.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    assert not errors, f"the app cannot be installed: {errors}"
    manifest = page.call("Page.getAppManifest")
    assert not manifest.get("errors"), f"the manifest has errors: {manifest['errors']}"
    figures["installability errors"] = len(errors)


def offline_and_fingers(page, url, out, figures):
    """Without a network a reload reaches the main menu, and screens never opened before open:
    the games menu and the memory game, where two fingers at once turn only the first one's card,
    as on the desktop, and a second touch then turns the other."""
    page.network(offline=True)
    page.navigate(url + "?args=--trace")
    figures["offline: main menu (s after navigation)"] = round(page.wait_for("\tscene\tmain menu", 30), 2)
    page.pump(0.5)
    page.tap("button_permainan")
    page.wait_for("\tscene\tmenu permainan")
    page.pump(0.5)
    page.tap("button_game_memori")
    page.wait_for("\tscene\tmenu memori")
    page.pump(0.5)
    page.tap("board_4")
    page.wait_for("\tscene\tpuzzle memory")
    page.pump(1.0)
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    cards = [(510, 314), (770, 314)]
    before = page.screenshot(f"{out}/memory-before.png")
    page.touch(cards)
    page.pump(0.5)
    after = page.screenshot(f"{out}/memory-two-fingers.png")
    turned = [region_changed(before, after, c) for c in cards]
    assert turned == [True, False], f"two fingers turned the cards {turned} (only the first finger's should turn)"
    assert not any("\tclip\taudio/ui/match.ogg" in t or "\tclip\taudio/ui/wrong.ogg" in t for _, t in page.console)
    page.touch(cards[1:])
    page.wait_for_any(["\tclip\taudio/ui/match.ogg", "\tclip\taudio/ui/wrong.ogg"], 5)
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": False})
    page.network()


def countdown(page):
    values = [t.rsplit("\t", 1)[1] for _, t in page.console if "\ttext\ttextWrongScore\t" in t]
    return int(values[-1]) if values else None


def hidden_page_pauses(page, url, port, figures):
    """Hidden behind another tab, the memory game's clock stops; shown again, it goes on from
    where it was."""
    page.navigate(url, ["--trace", "--scene", "puzzle memory"])
    page.wait_for("\ttext\ttextWrongScore\t", 30)
    page.pump(1.5)
    before = countdown(page)
    other = page.call("Target.createTarget", {"url": "about:blank"})["targetId"]
    page.pump(0.5)
    assert page.evaluate("document.visibilityState") == "hidden", "the page is not hidden behind another tab"
    page.pump(5)
    mine = next(t["id"] for t in json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
                if t["type"] == "page" and t["id"] != other)
    page.call("Target.activateTarget", {"targetId": mine})
    page.call("Target.closeTarget", {"targetId": other})
    page.pump(1.0)
    assert page.evaluate("document.visibilityState") == "visible"
    after = countdown(page)
    figures["memory game clock across 5 s hidden (s counted)"] = before - after
    assert before - after <= 2, f"the memory game's clock went on while the page was hidden: {before} then {after}"


def region_changed(a, b, centre, half=40):
    box = (centre[0] - half, centre[1] - half, centre[0] + half, centre[1] + half)
    return list(a.crop(box).getdata()) != list(b.crop(box).getdata())


def visits(page, url, out, n):
    """Only the first visit on a home connection, n times at ratio 1 and n at 2, taken in turn:
    the median of each figure."""
    runs = []
    for _ in range(n):
        figures = {}
        for ratio in (1, 2):
            first_visit(page, url, out, figures, ratio)
        runs.append(figures)
    for k in runs[0]:
        values = sorted(r[k] for r in runs)
        if isinstance(values[0], str):
            continue
        print(f"web: {k}: median {values[n // 2]} (min {values[0]}, max {values[-1]}, {n} visits)")


def main():
    port, url, out = sys.argv[1], sys.argv[2], sys.argv[3]
    page = Page(port)
    figures = {}
    if os.environ.get("QALAMORA_WEB_VISITS"):
        visits(page, url, out, int(os.environ["QALAMORA_WEB_VISITS"]))
        return
    if os.environ.get("QALAMORA_WEB_MOTION"):
        for ratio in (1, 2):
            card_flip(page, url, figures, ratio)
        panel_slide(page, url, figures)
        for name, value in figures.items():
            print(f"web: {name}: {value}")
        return
    later_screen_waits(page, url, out, figures)
    first_visit(page, url, out, figures, ratio=2)
    first_visit(page, url, out, figures)
    installable(page, figures)
    offline_and_fingers(page, url, out, figures)
    tablets.turned(page, url, out)
    hidden_page_pauses(page, url, port, figures)
    tablets.densities(page, url, out, figures)
    tablets.links_cannot_act(page, url, out, figures)
    tablets.words(page, url, out, figures)
    tablets.storage_kept(page, url, figures)
    for ratio in (1, 2):
        card_flip(page, url, figures, ratio)
    panel_slide(page, url, figures)
    if os.environ.get("QALAMORA_DEPLOY_HOST"):
        tablets.deploys(page, out, figures)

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
    page.screen(1024, 768)
    page.pump(1.0)
    size = page.evaluate("[Module.canvas.width, Module.canvas.height]")
    assert size == [1024, 768], f"the canvas did not follow the window: {size}"
    shot = page.screenshot(f"{out}/letters-4x3.png")
    corners = [shot.getpixel((x, y)) for x in (2, 1021) for y in (2, 765)]
    assert all(sum(c) > 60 for c in corners), f"the 4:3 page has empty corners: {corners}"
    page.screen()

    # 5. A scripted run in the page gives the trace of the desktop's headless run, line for line.
    if len(sys.argv) > 4:
        script, expected = open(sys.argv[4]).read(), open(sys.argv[5]).read().splitlines()
        args = ["--trace", "--seed", "3", "--locale", "in", "--prefs", "/tmp/scripted-run.json", "--script", "/input.txt"]
        page.navigate(url, args, script)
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
        args = ["--trace", "--seed", "3", "--locale", "in", "--prefs", "/tmp/picture-run.json", "--script", "/input.txt",
                "--screenshot", "/end.png"]
        page.navigate(url, args, script)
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
