"""The app's texts for the generators: the catalogues assets/texts/*.po, one per language.

Each msgid is a text's key and its msgstr the text; {name} marks a place a value fills. The
generators draw the pictures with words from these (one picture per catalogue: NAME_<code>.png)
and write the scene files' keys, so a text is mended in its catalogue and nowhere else; the app
reads the same files at run time (frame/Texts.h).

    import texts
    texts.text("id", "screen.huruf")            # "Huruf Hijaiyah"
    texts.text("en", "result.right", count=3)   # "Correct Answer: 3"
    texts.codes()                               # ["en", "id"]: the languages there are catalogues for
"""
import functools
import glob
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(os.path.dirname(HERE), "assets", "texts")
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}


def _unquote(s, where):
    s = s.strip()
    if len(s) < 2 or s[0] != '"' or s[-1] != '"':
        raise ValueError("%s: a string that is not quoted whole" % where)
    return re.sub(r'\\(.)', lambda m: ESCAPES[m.group(1)], s[1:-1])


def read(path):
    """{key: [forms]} and the header's fields of one catalogue."""
    entries, current, last = [], None, None
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            where = "%s:%d" % (os.path.relpath(path), n)
            if not line or line.startswith("#"):
                if not line and current:
                    entries.append(current)
                    current = None
                continue
            if line.startswith('"'):
                current[last] += _unquote(line, where)
                continue
            word, _, rest = line.partition(" ")
            if word == "msgid":
                if current:
                    entries.append(current)
                current, last = {"msgid": _unquote(rest, where)}, "msgid"
            else:
                current[word] = _unquote(rest, where)
                last = word
    if current:
        entries.append(current)
    header = dict(line.split(": ", 1) for e in entries if e["msgid"] == "" for line in e["msgstr"].splitlines())
    texts = {}
    for e in entries:
        if e["msgid"]:
            forms = [e[k] for k in sorted(k for k in e if k.startswith("msgstr"))]
            texts[e["msgid"]] = forms
    return texts, header


@functools.lru_cache(maxsize=None)
def catalogues():
    """{code: (texts, header)} for every catalogue, by its language code."""
    out = {}
    for path in sorted(glob.glob(os.path.join(FOLDER, "*.po"))):
        texts, header = read(path)
        out[header["Language"]] = (texts, header)
    return out


def codes():
    return sorted(catalogues())


def text(code, key, **places):
    """The text `key` in the language `code`, its places filled from `places`."""
    forms = catalogues()[code][0][key]
    return re.sub(r"\{(\w+)\}", lambda m: str(places[m.group(1)]) if m.group(1) in places else m.group(0), forms[0])


def numbered(code, prefix):
    """The texts prefix.1, prefix.2, ... in the language `code`, as far as they go."""
    out = []
    while "%s.%d" % (prefix, len(out) + 1) in catalogues()[code][0]:
        out.append(text(code, "%s.%d" % (prefix, len(out) + 1)))
    return out


def pair(key):
    """The Indonesian and the English text: where the app pairs them (a sprite for each)."""
    return text("id", key), text("en", key)
