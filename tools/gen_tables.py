#!/usr/bin/python3
"""Writes the app's content tables as C++ from the data in tools/data.

    /usr/bin/python3 tools/gen_tables.py [--check]

The letters, their names, syllables and look-alikes, and the two quizzes' rows that the app
judges by live once, in tools/data; the C++ tables the screens read are written from them here,
so a fact is mended in the data and nowhere else. With --check it writes nothing and fails,
naming each file, when a committed table is not what it would write (a ctest runs it).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
WIDTH = 100  # the longest line written


def data(name):
    with open(os.path.join(HERE, "data", name), encoding="utf-8") as f:
        return json.load(f)


def c_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def wrapped(cells, indent="    "):
    """Cells joined by ", " and a trailing comma, wrapped within WIDTH."""
    lines, line = [], indent[:-1]
    for cell in cells:
        if len(line) + len(cell) + 2 > WIDTH:
            lines.append(line.rstrip())
            line = indent[:-1]
        line += " " + cell + ","
    lines.append(line)
    return "\n".join(lines)


def header(sources, *includes):
    return ("// Written by tools/gen_tables.py from %s: edit %s and run it.\n%s\n"
            "namespace qa {\n\n") % (" and ".join("tools/data/" + s for s in sources),
                                     "them" if len(sources) > 1 else "that",
                                     "".join('#include "%s"\n' % i for i in includes))


FOOTER = "\n}  // namespace qa\n"


def letters():
    return data("hijaiyah.json")["letters"]


def alphabet():
    """The 28 letters of the alphabet: the letter pages' 30 without lam-alif and hamzah."""
    return [r for r in letters() if r.get("alphabet", True)]


def letter_ids():
    return {r["id"] for r in letters()}


def known(id_, where):
    if id_ not in letter_ids():
        sys.exit("%s: '%s' is no letter of tools/data/hijaiyah.json" % (where, id_))
    return id_


# ---------------------------------------------------------------- the tables


def letter_names():
    rows = letters()
    cells = ["{%s, %s, %s}" % (c_string(r["id"]), c_string(r["name_id"]), c_string(r["name_en"])) for r in rows]
    return (header(["hijaiyah.json"], "frame/LetterNames.h")
            + "const std::array<LetterName, %d> kLetterNames = {{\n%s\n}};\n" % (len(rows), wrapped(cells))
            + FOOTER)


def hijaiyah():
    rows = alphabet()
    cells = ["{%s, %s}" % (c_string(r["id"]), c_string(r["isolated"])) for r in rows]
    return (header(["hijaiyah.json"], "learn/Hijaiyah.h")
            + "static_assert(kHijaiyahLetters == %d, \"the letters' data and the table have as many letters\");\n\n"
            % len(rows)
            + "const std::array<HijaiyahLetter, kHijaiyahLetters> kHijaiyah = {{\n%s\n}};\n" % wrapped(cells)
            + FOOTER)


# The letter pages' syllable tables: the field each is read by and its rows in the data.
SYLLABLES = [("fatkhaString", "fatkha"), ("kasrohString", "kasroh"), ("dummaString", "dumma"),
             ("fatkhatainString", "fatkhatain"), ("kasrohtainString", "kasrohtain"),
             ("dummatainString", "dummatain"), ("sukunTasydidString", "sukunTasydid")]


def syllables():
    d = data("hijaiyah.json")
    body = "".join("    t.%s = {\n%s\n    };\n" % (field, wrapped([c_string(r["latin"]) for r in d[key]], " " * 8))
                   for field, key in SYLLABLES)
    return (header(["hijaiyah.json"], "learning/LetterTables.h")
            + "void fillSyllables(LetterTexts& t)\n{\n%s}\n" % body
            + FOOTER)


def look_alikes():
    d = data("look_alikes.json")
    at = lambda id_: "at(%s)" % c_string(known(id_, "look_alikes.json"))  # noqa: E731
    groups = ["{%s}" % ", ".join(at(x) for x in group) for group in d["dot_groups"]]
    heard = ["{%s, %s}" % (at(hard), at(other)) for hard, others in d["heard_as"].items() for other in others]
    hard = [c_string(known(x, "look_alikes.json")) for x in d["heard_as"]]
    return (header(["look_alikes.json"], "learn/LookAlikes.h", "learn/Hijaiyah.h")
            + "namespace {\nint at(std::string_view id) { return hijaiyahIndex(id); }\n}  // namespace\n\n"
            + "const std::vector<std::vector<int>> kDotGroups = {\n%s\n};\n\n" % wrapped(groups)
            + "const std::vector<std::pair<int, int>> kSoundAlikes = {\n%s\n};\n\n" % wrapped(heard)
            + "const std::vector<std::string_view> kHardSounds = {\n%s\n};\n" % wrapped(hard)
            + FOOTER)


def letter_quiz():
    rows = data("letter_quiz.json")["rows"]
    ids = [c_string(known(r["letter"], "letter_quiz.json")) for r in rows]
    keys = [c_string(r["key"]) for r in rows]
    name_id = {r["id"]: r["name_id"] for r in letters()}
    read = [c_string(r.get("read", name_id[r["letter"]])) for r in rows]
    return (header(["letter_quiz.json", "hijaiyah.json"], "quiz/TebakHijaiyah.h")
            + "static_assert(TableQuiz::kRows == %d, \"the quiz's data and its table have as many rows\");\n\n"
            % len(rows)
            + "const std::array<const char*, TebakHijaiyah::kRows> TebakHijaiyah::kLetterOfRow = {\n%s\n};\n\n"
            % wrapped(ids)
            + "const std::array<const char*, TebakHijaiyah::kRows> TebakHijaiyah::kKeyOfRow = {\n%s\n};\n"
            % wrapped(keys)
            + "\nconst std::array<const char*, TebakHijaiyah::kRows> TebakHijaiyah::kReadOfRow = {\n%s\n};\n"
            % wrapped(read)
            + FOOTER)


def harakat_quiz():
    rows = data("harakat_quiz.json")["rows"]

    def table(reading):
        return wrapped(["{%s, %s}" % (c_string(r[reading]), c_string(r["key"])) for r in rows])

    return (header(["harakat_quiz.json"], "quiz/TebakHarokat.h")
            + "static_assert(TableQuiz::kRows == %d, \"the quiz's data and its table have as many rows\");\n\n"
            % len(rows)
            + "const TebakHarokat::Table TebakHarokat::kListSoal = {{\n%s\n}};\n\n" % table("read")
            + "const TebakHarokat::Table TebakHarokat::kListSoalEnglish = {{\n%s\n}};\n" % table("en")
            + FOOTER)


# Each table the app reads, the file it is written to and what writes it.
TABLES = [
    ("frame/LetterNamesTable.cpp", letter_names),
    ("learn/HijaiyahTable.cpp", hijaiyah),
    ("learn/LookAlikesTable.cpp", look_alikes),
    ("learning/LetterSyllablesTable.cpp", syllables),
    ("quiz/TebakHijaiyahTable.cpp", letter_quiz),
    ("quiz/TebakHarokatTable.cpp", harakat_quiz),
]


def main():
    args = sys.argv[1:]
    if args not in ([], ["--check"]):
        sys.exit("usage: gen_tables.py [--check]")
    differ = []
    for rel, write in TABLES:
        text = write()
        path = os.path.join(ROOT, rel)
        if args:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except FileNotFoundError:
                same = False
            if not same:
                differ.append(rel)
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if args:
        for rel in differ:
            print("%s differs from the data it is written from: run tools/gen_tables.py" % rel)
        print("%d table(s) differ" % len(differ) if differ else "%d tables: as committed" % len(TABLES))
        sys.exit(1 if differ else 0)
    print("wrote %d tables" % len(TABLES))


if __name__ == "__main__":
    main()
