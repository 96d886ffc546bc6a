"""The page on the screens families own, and against what a link or a host may do to a visit:
every pixel density and a zoomed page, an upright tablet and phone, a link that tries to act in
the app, a new build deployed during a first visit, the page's language and its storage. Run by
web/driver.py (web/test) with its Page.
"""
import json
import os
import shutil
import subprocess
import time
import urllib.parse

from PIL import Image, ImageChops, ImageFilter, ImageStat

import driver

# The main menu's tiles and the screens they open.
TILES = [("button_huruf", "huruf"), ("button_harakat", "menu harakat"), ("button_tajwid", "tajwid"),
         ("button_kenal", "menu kenal"), ("button_menulis", "tulis huruf"), ("button_surat", "menu surat"),
         ("button_kosakata", "kosakata"), ("button_doa", "doa"), ("button_kuis", "menu kuis"),
         ("button_permainan", "menu permainan")]

# name, CSS size, device pixel ratio, a phone or tablet, drawn at a scale that takes the
# pictures' double-size copies (at least 1.5 times 1280x800 pixels both ways).
SCREENS = [("tablet", 1024, 768, 2, True, True),
           ("phone", 915, 412, 3, True, True),
           ("phone", 915, 412, 2.625, True, False),  # 2402x1082 pixels: the pictures themselves, scaled
           ("desktop", 1280, 800, 1.5, False, True),
           # a desktop window of 1280x800 pixels zoomed to 125 %
           ("zoomed", 1024, 640, 1.25, False, False)]

# How far a picture drawn at a ratio and shrunk to CSS pixels may be from the one drawn at 1:
# the edges of pictures and letters fall between pixels differently, nothing more.
MEAN_APART, FAR, FAR_SHARE = 5.0, 48, 0.04
SHARPER = 1.2  # at least this much more edge than the ratio-1 picture blown up


def main_menu_settled(page, sharp):
    """Waits for the main menu, and for the double-size pictures where the page draws them."""
    page.wait_for("\tscene\tmain menu", 30)
    wanted = 4 if sharp else 3
    end = time.time() + 30
    while page.evaluate("Module.qalamoraPacksMounted | 0") < wanted:
        assert time.time() < end, f"the page mounted {page.evaluate('Module.qalamoraPacksMounted | 0')} packs, not {wanted}"
        page.pump(0.2)
    mounted = page.evaluate("Module.qalamoraPacksMounted | 0")
    assert mounted == wanted, f"{mounted} packs mounted where {wanted} are wanted (the double-size pack {'missing' if sharp else 'fetched'})"
    page.pump(1.5)


def apart(big, reference):
    """The mean difference of `big` shrunk to the reference's size, and the share of its pixels
    far from it."""
    small = big.resize(reference.size, Image.BOX)
    hist = ImageChops.difference(small, reference).convert("L").histogram()
    total = sum(hist)
    return sum(i * n for i, n in enumerate(hist)) / total, sum(hist[FAR:]) / total


def edges(img):
    return ImageStat.Stat(img.convert("L").filter(ImageFilter.FIND_EDGES)).mean[0]


def canvas_pixels(page):
    return page.evaluate("[Module.canvas.width, Module.canvas.height]")


def back_to_main_menu(page):
    page.console.clear()
    page.tap("button_corner_back")
    page.wait_for("\tscene\tmain menu", 10)
    page.pump(0.6)


def touch_every_tile(page, where):
    """A finger on each tile where it is drawn opens its screen; its back button comes back."""
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    for tile, screen in TILES:
        page.console.clear()
        x, y = page.locate(tile)
        page.touch([(x, y)])
        try:
            page.wait_for(f"\tscene\t{screen}", 10)
        except AssertionError:
            raise AssertionError(f"{where}: a finger on {tile}, drawn at {x:.0f},{y:.0f}, did not open {screen!r}")
        page.pump(0.8)
        back_to_main_menu(page)
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": False})


def densities(page, url, out, figures):
    """At device pixel ratios 1.5, 2, 2.625 and 3 and on a zoomed page the app fills the page as
    at ratio 1: its picture, with as many pixels as the screen has, shrunk to CSS pixels is the
    ratio-1 picture; a finger on each main-menu tile where it is drawn opens its screen; where the
    double-size copies are drawn the pictures are sharper than the ratio-1 picture blown up. A
    change of ratio on a running page (a zoom, a window moved to another screen) is followed the
    same way."""
    for name, w, h, ratio, mobile, sharp in SCREENS:
        page.screen(w, h, 1, mobile)
        page.navigate(url + "?args=--trace")
        main_menu_settled(page, False)
        reference = page.screenshot(f"{out}/{name}-ratio-1.png")
        # The ratio changes under the running page.
        page.screen(w, h, ratio, mobile)
        page.pump(1.5)
        wanted = [int(w * ratio + 0.5), int(h * ratio + 0.5)]  # rounded, as the browser shows it
        assert canvas_pixels(page) == wanted, f"{name}: the canvas has {canvas_pixels(page)} pixels after a change to ratio {ratio}, not {wanted}"
        changed = page.screenshot(f"{out}/{name}-ratio-{ratio}-changed.png")
        mean, far = apart(changed, reference)
        figures[f"{name} at {ratio} after a change: mean difference to ratio 1, far pixels"] = f"{mean:.2f}, {far:.4f}"
        assert mean <= MEAN_APART and far <= FAR_SHARE, f"{name}: changed to ratio {ratio}, the page is unlike ratio 1 ({mean:.1f}, {far:.3f})"
        # A visit at that ratio from the start.
        page.navigate(url + "?args=--trace")
        main_menu_settled(page, sharp)
        assert canvas_pixels(page) == wanted, f"{name}: the canvas has {canvas_pixels(page)} pixels at ratio {ratio}, not {wanted}"
        big = page.screenshot(f"{out}/{name}-ratio-{ratio}.png")
        assert big.size == tuple(wanted), f"{name}: the screenshot is {big.size}"
        mean, far = apart(big, reference)
        gain = edges(big) / edges(reference.resize(big.size, Image.BICUBIC))
        figures[f"{name} at {ratio}: mean difference to ratio 1, far pixels, edges against ratio 1 blown up"] = f"{mean:.2f}, {far:.4f}, {gain:.2f}"
        assert mean <= MEAN_APART and far <= FAR_SHARE, f"{name} at ratio {ratio}: the page shrunk to CSS pixels is unlike ratio 1 ({mean:.1f}, {far:.3f})"
        if sharp:
            assert gain >= SHARPER, f"{name} at ratio {ratio}: no sharper than ratio 1 blown up ({gain:.2f})"
        touch_every_tile(page, f"{name} at ratio {ratio}")
    page.screen()


def turned(page, url, out):
    """The picture asking to turn the device only on a phone held upright: an upright tablet
    and a narrow desktop window show the app, and a finger on the tablet opens a tile."""
    page.navigate(url + "?args=--trace")
    page.wait_for("\tscene\tmain menu", 30)
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    cases = [("an upright phone", 412, 915, 2.625, True, True, True),
             ("a phone held sideways", 915, 412, 2.625, True, False, False),
             ("an upright tablet", 768, 1024, 2, True, True, False),
             ("a 600-pixel upright tablet", 600, 960, 2, True, True, False)]
    for what, w, h, ratio, mobile, upright, asks in cases:
        page.screen(w, h, ratio, mobile, upright)
        page.pump(0.8)
        assert page.shown("turn") == asks, f"{what}: the picture asking to turn it is {'missing' if asks else 'shown'}"
        page.screenshot(f"{out}/{what.replace(' ', '-')}.png")
    page.console.clear()
    x, y = page.locate("button_huruf")
    page.touch([(x, y)])
    page.wait_for("\tscene\thuruf", 10)
    page.pump(0.8)
    back_to_main_menu(page)
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": False})
    page.screen(480, 800, 1)
    page.pump(0.8)
    assert not page.shown("turn"), "a narrow desktop window shows the picture asking to turn it"
    page.screenshot(f"{out}/narrow-desktop-window.png")
    page.screen()
    page.pump(0.5)


def hear_a_letter(page, letter):
    """From the main menu into the letter page, a tap on a letter (a note in the record), and back:
    the record is saved as the screen ends."""
    page.tap("button_huruf")
    page.wait_for("\tscene\thuruf", 30)
    page.pump(0.8)
    page.tap(letter)
    page.wait_for("\trecord\theard\t", 5)
    page.pump(1.0)
    back_to_main_menu(page)


def record_text(page):
    return page.evaluate("(() => { try { return FS.readFile('/libsdl/Qalamora/qalamora/record.json', {encoding: 'utf8'}); }"
                         " catch (e) { return ''; } })()")


def first_scene(page):
    return next((t.split("\t")[2] for _, t in page.console if "\tscene\t" in t), None)


def gate_question(page, url, query):
    page.navigate(url + query)
    page.wait_for("\tscene\tmain menu", 30)
    page.pump(0.5)
    page.tap("button_parents")
    page.wait_for("\ttext\tgate_question\t", 10)
    return next(t.rsplit("\t", 1)[1] for _, t in page.console if "\ttext\tgate_question\t" in t)


def links_cannot_act(page, url, out, figures):
    """The published page takes nothing from its address but --trace: a link with a script
    that passes the parents' gate and clears the child's record, one that opens the parents'
    corner, one that fixes the gate's questions with a seed: none of it runs, the splash opens
    first and the record stays."""
    page.navigate(url + "?args=--trace")
    page.wait_for("\tscene\tmain menu", 30)
    page.pump(0.5)
    hear_a_letter(page, "2_ba")
    page.pump(1.0)
    before = record_text(page)
    assert '"2_ba"' in before, f"the record does not hold the letter heard: {before!r}"
    script = "wait 4;tap button_parents;gate pass;wait 1;tap button_parents_clear;gate pass;wait 2"
    hostile = [("--trace|--script|/input.txt", script), ("--trace|--scene|orang tua", None),
               ("--trace|--seed|3", None)]
    for args, lines in hostile:
        query = "?args=" + urllib.parse.quote(args) + ("&script=" + urllib.parse.quote(lines) if lines else "")
        page.navigate(url + query)
        page.wait_for("\tscene\tmain menu", 30)
        page.pump(8 if lines else 2)
        seen = [t for _, t in page.console if "\t" in t]
        assert first_scene(page) == "splash", f"{query}: the first screen is {first_scene(page)!r}, not the splash"
        assert not any("\tgate\t" in t or "\tscene\torang tua" in t or "\trecord\tcleared" in t for t in seen), \
            f"{query}: the link acted in the app: {[t for t in seen if 'gate' in t or 'orang tua' in t or 'cleared' in t]}"
        assert page.evaluate("Module.arguments") == ["--trace"], f"{query}: the app was given {page.evaluate('Module.arguments')}"
        assert record_text(page) == before, f"{query}: the record changed: {record_text(page)!r}"
    questions = [gate_question(page, url, "?args=" + urllib.parse.quote("--trace|--seed|3")) for _ in range(4)]
    figures["gate questions of four visits with --seed 3 in the address"] = " / ".join(questions)
    assert len(set(questions)) > 1, f"a seed in the address gives the gate's question every time: {questions}"


def deploys(page, out, figures):
    """A new build deployed while a first visit on a home connection still downloads: on a host
    that keeps the last build's files (web/publish.py does) the visit goes on with its own build;
    on one that keeps nothing the page reloads into the new build before the child has touched
    it, and after that says so in the app's language with a button that reloads. Each ends on
    the main menu or shows its text within 30 s, and asks for a file that is gone at most twice."""
    host, first, nxt = (os.environ[k] for k in ("QALAMORA_DEPLOY_HOST", "QALAMORA_DEPLOY_FIRST", "QALAMORA_DEPLOY_NEXT"))
    url = os.environ["QALAMORA_DEPLOY_URL"]
    next_version = json.load(open(os.path.join(nxt, "builds.json")))["builds"][0]["version"]

    def reset():
        shutil.rmtree(host)
        shutil.copytree(first, host)
        driver.forget_everything(page, url)
        page.responses.clear()
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", {"cacheDisabled": True})
        page.network(latency=40, mbits=20)

    def keeping_deploy():
        subprocess.run(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "publish.py"), "--deploy", nxt, host], check=True)

    def bare_deploy():  # what a plain copy of the new folder over the old one leaves
        for name in os.listdir(host):
            path = os.path.join(host, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
        shutil.copytree(nxt, host, dirs_exist_ok=True)

    def deployed_during_visit(pack, deploy, touched=False):
        """A first visit that asks for `pack` (held back until then); the deploy once it has asked
        (after a tap on the letter page's tile, when `touched`); then the pack's request goes on.
        The time of the deploy."""
        reset()
        page.paused.clear()
        page.call("Fetch.enable", {"patterns": [{"urlPattern": f"*/packs/{pack}-*", "requestStage": "Request"}]})
        page.navigate(url + "?args=--trace")
        if touched:
            page.wait_for("\tscene\tmain menu", 30)
            page.pump(0.5)
        end = time.time() + 30
        while not page.paused:
            assert time.time() < end, f"the page did not ask for the {pack} pack"
            page.pump(0.05)
        if touched:
            page.tap("button_huruf")
            page.pump(0.5)
        deploy()
        start = time.time()
        for request in page.paused:
            page.call("Fetch.continueRequest", {"requestId": request})
        page.paused.clear()
        page.call("Fetch.disable")
        return start

    def asked_for_gone():
        gone = [a for a, status in page.responses if status == 404]
        return max([gone.count(a) for a in gone] or [0])

    # 1. A host that keeps the last build: the visit finishes on its own build.
    start = deployed_during_visit("main-menu", keeping_deploy)
    page.wait_for("\tscene\tmain menu", 30)
    page.pump(0.5)
    page.tap("button_huruf")
    page.wait_for("\tscene\thuruf", 30)
    figures["deploy on a host that keeps the last build: letter page (s after the deploy)"] = round(time.time() - start, 1)
    assert page.evaluate("APP.version") != next_version, "the page left its build though the host kept it"
    # 2. A host that keeps nothing, before the child touched the page: a reload into the new build.
    start = deployed_during_visit("main-menu", bare_deploy)
    end = start + 30
    while not (page.evaluate("typeof APP === 'object' && APP.version") == next_version and
               any("\tscene\tmain menu" in t for _, t in page.console)):
        assert time.time() < end, "a deploy that removed the build of an untouched first visit did not end on the new build's main menu within 30 s"
        page.pump(0.2)
    figures["deploy on a bare host, untouched page: new build's main menu (s after the deploy)"] = round(time.time() - start, 1)
    figures["deploy on a bare host, untouched page: most requests for one gone file"] = asked_for_gone()
    # 3. The same after the child touched it: the page says so, in the app's language, and its
    #    button reloads into the new build.
    start = deployed_during_visit("rest", bare_deploy, touched=True)
    end = start + 30
    while not page.shown("notice"):
        assert time.time() < end, "a deploy that removed the build of a visit in use left the page waiting without a word for 30 s"
        page.pump(0.2)
    figures["deploy on a bare host, page in use: its text shown (s after the deploy)"] = round(time.time() - start, 1)
    said = page.evaluate("document.getElementById('notice').textContent")
    language = page.evaluate("document.documentElement.lang")
    assert ("diperbarui" in said) if language == "id" else ("updated" in said), f"the page said {said!r} with lang {language!r}"
    page.screenshot(f"{out}/deploy-notice.png")
    page.pump(3)
    gone = asked_for_gone()
    figures["deploy on a bare host, page in use: most requests for one gone file"] = gone
    assert gone <= 2, f"the page asked {gone} times for a file that is gone"
    box = page.evaluate("(() => { const r = document.getElementById('notice-again').getBoundingClientRect();"
                        " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    page.console.clear()
    page.click(*box)
    page.wait_for("\tscene\tmain menu", 30)
    assert page.evaluate("APP.version") == next_version, "the reload did not bring the new build"
    page.network()
    page.call("Network.setCacheDisabled", {"cacheDisabled": False})


def words(page, url, out, figures):
    """The page's lang and its own words follow the app language: Indonesian on an Indonesian
    browser, English once the child chose it (also before the app runs on the next visit);
    a pack that does not come is said in that language, with a button that tries again."""
    driver.forget_everything(page, url)
    page.call("Emulation.setUserAgentOverride", {"userAgent": page.evaluate("navigator.userAgent"), "acceptLanguage": "id-ID"})
    for language, lang, loading, cannot, again in (("Indonesia", "id", "Memuat", "belum bisa dimuat", "Coba lagi"),
                                                   ("English", "en", "Loading", "could not be loaded", "Try again")):
        # A first visit again, but for what the browser keeps of the page's own (its language).
        page.navigate("about:blank")
        page.call("Storage.clearDataForOrigin", {"origin": driver.origin(url), "storageTypes": "service_workers,cache_storage"})
        page.call("Network.clearBrowserCache")
        page.paused.clear()
        page.call("Fetch.enable", {"patterns": [{"urlPattern": "*/packs/splash-*", "requestStage": "Request"}]})
        page.navigate(url + "?args=--trace")
        end = time.time() + 20
        while not page.paused:
            assert time.time() < end, "the splash's pack was not asked for"
            page.pump(0.05)
        said = page.evaluate("[document.documentElement.lang, document.getElementById('message').textContent]")
        assert said[0] == lang and loading in said[1], f"{language}: the page loads with lang {said[0]!r} saying {said[1]!r}"
        for request in page.paused:
            page.call("Fetch.failRequest", {"requestId": request, "errorReason": "ConnectionFailed"})
        page.paused.clear()
        page.call("Fetch.disable")
        page.pump(0.5)
        said = page.evaluate("[document.getElementById('message').textContent, document.getElementById('cover-again').textContent,"
                             " document.getElementById('cover-again').hidden]")
        assert cannot in said[0] and said[1] == again and not said[2], f"{language}: a pack that did not come is said as {said}"
        page.screenshot(f"{out}/cannot-load-{lang}.png")
        box = page.evaluate("(() => { const r = document.getElementById('cover-again').getBoundingClientRect();"
                            " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        page.click(*box)
        page.wait_for("\tscene\tmain menu", 30)
        assert page.evaluate("document.documentElement.lang") == lang
        if language == "Indonesia":  # the child chooses English for the next round
            page.pump(0.5)
            page.tap("button_setting")
            page.pump(1.5)
            page.tap("lang_eng")
            page.wait_for("\tpref\tlanguage=English")
            page.pump(0.5)
            assert page.evaluate("document.documentElement.lang") == "en", "the page's lang did not follow the app's English"
            page.tap("close")
            page.pump(1.0)
    page.call("Emulation.setUserAgentOverride", {"userAgent": page.evaluate("navigator.userAgent"), "acceptLanguage": "en-US"})


def storage_kept(page, url, figures):
    """The browser is asked to keep the site's storage once, when the child's record first holds
    something, and not before."""
    driver.forget_everything(page, url)
    counter = page.call("Page.addScriptToEvaluateOnNewDocument", {"source":
        "if (navigator.storage) { self.qalamoraPersistAsked = 0;"
        " navigator.storage.persisted = () => Promise.resolve(false);"
        " navigator.storage.persist = () => { self.qalamoraPersistAsked += 1; return Promise.resolve(true); }; }"})["identifier"]
    try:
        page.navigate(url + "?args=--trace")
        page.wait_for("\tscene\tmain menu", 30)
        page.pump(1.0)
        asked = [page.evaluate("self.qalamoraPersistAsked")]
        hear_a_letter(page, "3_ta")
        page.pump(1.5)
        asked.append(page.evaluate("self.qalamoraPersistAsked"))
        hear_a_letter(page, "4_tsa")
        page.pump(1.5)
        asked.append(page.evaluate("self.qalamoraPersistAsked"))
        figures["storage kept asked: before a note, after one, after two"] = asked
        assert asked == [0, 1, 1], f"persistent storage asked {asked} times (before a note, after the first, after the second)"
    finally:
        page.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": counter})
