#!/usr/bin/python3
"""Writes a page that plays every clip the browser build re-encoded (web/sounds.py) beside its
original, for a person to listen to both: build-web/listen/. Started by web/listen.

    listen.py ASSETS STAGED-COPY OUT-FOLDER
"""
import html
import os
import shutil
import sys


def main():
    original, staged, out = sys.argv[1:4]
    shutil.rmtree(out, ignore_errors=True)
    rows = []
    for d, dirs, names in sorted(os.walk(staged)):
        dirs.sort()
        for n in sorted(names):
            if not n.endswith(".ogg"):
                continue
            rel = os.path.relpath(os.path.join(d, n), staged)
            mine, theirs = os.path.join(staged, rel), os.path.join(original, rel)
            if not os.path.isfile(theirs) or open(mine, "rb").read() == open(theirs, "rb").read():
                continue
            for kind, source in (("original", theirs), ("page", mine)):
                os.makedirs(os.path.dirname(os.path.join(out, kind, rel)), exist_ok=True)
                shutil.copy(source, os.path.join(out, kind, rel))
            rows.append((rel, os.path.getsize(theirs), os.path.getsize(mine)))
    body = "\n".join(
        f'<tr><td>{html.escape(rel)}</td><td><audio controls preload="none" src="original/{html.escape(rel)}"></audio><br>{a} bytes</td>'
        f'<td><audio controls preload="none" src="page/{html.escape(rel)}"></audio><br>{b} bytes</td>'
        f'<td><button onclick="both(this)">both</button></td></tr>'
        for rel, a, b in rows)
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write(f"""<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Qalamora: the page's clips beside their originals</title>
<style>body {{ font-family: sans-serif; margin: 2em; }} td {{ padding: .3em 1em; border-bottom: 1px solid #ccc; }}</style></head>
<body><h1>The page's clips beside their originals</h1>
<p>{len(rows)} clips are re-encoded for the browser (smaller Vorbis files, most of them at 16 kHz). Play each
original, then the page's copy ("both" plays them one after the other), and listen for dull hissing letters
(sin, syin, shad, tsa), clipped endings and noise.</p>
<table><tr><th>clip</th><th>original</th><th>page</th><th></th></tr>
{body}
</table>
<script>
function both(button) {{
  const [a, b] = button.closest('tr').querySelectorAll('audio');
  a.currentTime = 0; b.pause();
  a.onended = () => {{ a.onended = null; b.currentTime = 0; b.play(); }};
  a.play();
}}
</script></body></html>
""")
    print(f"web/listen: {len(rows)} re-encoded clips in {out}/index.html")


if __name__ == "__main__":
    main()
