#!/usr/bin/python3
"""The page's microphone, checked in headless Chromium through the DevTools protocol: the browser
hears a WAV file as its microphone (Chromium's fake capture device, its prompt answered yes), a
parent records alif on "rekam suara", listens and keeps it, and after a reload the letter page
plays the kept recording, kept in the browser's storage; the recording goes out as a voice pack (a
download) and comes in again (as the file picker gives it); with the microphone refused (as the
browser answers a page that is refused), the screen says so.
Started by web/voice-test.

    voice_check.py DEVTOOLS_PORT PAGE_URL OUT_DIR
"""
import base64
import os
import sys
import zipfile

from driver import Page


def trace_has(page, text):
    return any(text in line for _, line in page.console)


def main():
    port, url, out = sys.argv[1], sys.argv[2], sys.argv[3]
    page = Page(port)

    # Record alif, as a parent does: record, record again, keep.
    page.navigate(url, ["--trace", "--locale", "in", "--scene", "rekam suara"])
    page.wait_for("\tscene\trekam suara", 30)
    page.pump(1.0)
    page.tap("voice_record")
    page.wait_for("\ttext\tvoice_status\tMerekam...", 10)
    page.pump(3.5)
    page.tap("voice_record")
    page.wait_for("\ttext\tvoice_status\tDengarkan, lalu ketuk Simpan.", 10)
    page.tap("voice_play")
    page.wait_for("\tclip\tvoice/take.wav\tvoice")
    page.pump(0.5)
    page.tap("voice_keep")
    page.wait_for("\ttext\tvoice_status\tDisimpan", 10)
    page.screenshot(f"{out}/voice-kept.png")
    page.pump(1.5)  # the browser's storage takes the folder

    # The kept recording handed over as a voice pack (a download), cleared, and taken in again from
    # that file, as the page's file picker would give it.
    page.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": out})
    page.tap("voice_export")
    page.wait_for("\ttext\tvoice_status\tPaket suara disimpan: 1 rekaman.", 10)
    pack = os.path.join(out, "qalamora-voice.zip")
    for _ in range(50):
        if os.path.exists(pack):
            break
        page.pump(0.1)
    assert zipfile.is_zipfile(pack), "the page handed over no voice pack"
    assert "1_alif.ogg" in zipfile.ZipFile(pack).namelist()
    page.tap("voice_clear")
    page.wait_for("\ttext\tvoice_status\tSuara aplikasi dipakai lagi.", 10)
    page.tap("voice_import")
    data = base64.b64encode(open(pack, "rb").read()).decode()
    page.evaluate(f"FS.writeFile('/tmp/qalamora-picked.zip', Uint8Array.from(atob('{data}'), c => c.charCodeAt(0)));"
                  " Module.qalamoraPackPicked = 1")
    page.wait_for("\ttext\tvoice_status\tDiimpor 1 rekaman.", 10)
    os.remove(pack)
    page.pump(1.5)

    # After a reload the letter page speaks alif in that voice.
    page.navigate(url, ["--trace", "--locale", "in", "--scene", "huruf"])
    page.wait_for("\tscene\thuruf", 30)
    page.pump(1.0)
    page.tap("1_alif")
    page.wait_for("\tclip\tvoice/1_alif.ogg\t", 10)

    # Refused: the page says so, in the app's language. (The browser here answers its prompt yes,
    # so the refusal is the browser's answer as a page gets it.)
    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": (
        "navigator.mediaDevices.getUserMedia = () => Promise.reject(new DOMException('denied', 'NotAllowedError'));")})
    page.navigate(url, ["--trace", "--locale", "en", "--scene", "rekam suara"])
    page.wait_for("\tscene\trekam suara", 30)
    page.pump(1.0)
    page.tap("voice_record")
    page.wait_for("\ttext\tvoice_status\tThe microphone was not allowed.", 10)
    page.screenshot(f"{out}/voice-refused.png")
    errors = [text for _, text in page.console if text.startswith("EXCEPTION")]
    assert not errors, f"the page failed: {errors}"
    print("web: alif recorded from the page's microphone, kept, handed over as a voice pack and taken in again, played after a"
          " reload; a refused microphone said so")


if __name__ == "__main__":
    main()
