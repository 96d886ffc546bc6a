#!/usr/bin/python3
"""Writes the harakat quiz's table for the app from the quiz's data.

    /usr/bin/python3 tools/gen_quiz_tables.py [--check]

tools/data/harakat_quiz.json lists the quiz's rows: the reading each question shows and the answer
under which the scene generator lays the right choice. This writes them as the C++ table the quiz
judges by, quiz/TebakHarokatTable.cpp, so the key of a row stands in one place. With --check it
writes nothing and fails when the committed file is not what it would write.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DATA = os.path.join(HERE, "data", "harakat_quiz.json")
TABLE = os.path.join(ROOT, "quiz", "TebakHarokatTable.cpp")


def table(rows, reading):
    cells = ['{"%s", "%s"}' % (row[reading], row["key"]) for row in rows]
    lines, line = [], "   "
    for cell in cells:
        if len(line) + len(cell) + 2 > 100:
            lines.append(line.rstrip())
            line = "   "
        line += " " + cell + ","
    lines.append(line)
    return "\n".join(lines)


def source():
    with open(DATA, encoding="utf-8") as f:
        rows = json.load(f)["rows"]
    return ("// Written by tools/gen_quiz_tables.py from tools/data/harakat_quiz.json: edit that and run it.\n"
            "#include \"quiz/TebakHarokat.h\"\n\n"
            "namespace qa {\n\n"
            "static_assert(TableQuiz::kRows == %d, \"the quiz's data and its table have as many rows\");\n\n"
            "const TebakHarokat::Table TebakHarokat::kListSoal = {{\n%s\n}};\n\n"
            "const TebakHarokat::Table TebakHarokat::kListSoalEnglish = {{\n%s\n}};\n\n"
            "}  // namespace qa\n") % (len(rows), table(rows, "read"), table(rows, "en"))


def main():
    args = sys.argv[1:]
    if args not in ([], ["--check"]):
        sys.exit("usage: gen_quiz_tables.py [--check]")
    text = source()
    if args:
        with open(TABLE, encoding="utf-8") as f:
            if f.read() != text:
                print("quiz/TebakHarokatTable.cpp differs from tools/data/harakat_quiz.json: run tools/gen_quiz_tables.py")
                sys.exit(1)
        print("quiz/TebakHarokatTable.cpp: as committed")
        return
    with open(TABLE, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
