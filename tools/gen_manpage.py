#!/usr/bin/python3
"""The manual page, qalamora(1), from the README's "Command line" section: its table of options,
its exit status, its script commands and its trace lines are those very texts, so the page and
the README say the same. The rest of the page (name, description, environment, files) is
packaging/qalamora.1.in.

    tools/gen_manpage.py README.md packaging/qalamora.1.in VERSION DATE OUT.1
    tools/gen_manpage.py --options README.md     # the options the README's table names, one a line
"""
import re
import sys


def section(readme, title):
    text = readme.split("\n## " + title + "\n", 1)[1]
    return text.split("\n## ", 1)[0]


def paragraph(text, start):
    """The paragraph of `text` that begins with `start`, joined into one line."""
    for block in text.split("\n\n"):
        if block.startswith(start):
            return " ".join(block.split())
    raise SystemExit(f"gen_manpage: no paragraph starting '{start}'")


def table(text, header):
    """The rows of the table whose header row is `header`, as lists of cells."""
    rows, inside = [], False
    for line in text.split("\n"):
        if line.startswith(header):
            inside = True
            continue
        if inside and line.startswith("|---"):
            continue
        if inside and line.startswith("|"):
            rows.append([c.strip() for c in line.strip().strip("|").split(" | ")])
        elif inside:
            break
    if not rows:
        raise SystemExit(f"gen_manpage: no table '{header}'")
    return rows


def roff(text):
    """Markdown text as man page text: code in bold, links as their words, hyphens and
    backslashes escaped, no line starting with a control character."""
    text = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", text)
    text = text.replace("\\", "\\e")
    parts = re.split(r"(`[^`]*`)", text)
    out = []
    for part in parts:
        if part.startswith("`") and part.endswith("`") and len(part) > 1:
            out.append("\\fB" + part[1:-1].replace("-", "\\-") + "\\fR")
        else:
            out.append(part.replace("-", "\\-"))
    line = "".join(out)
    return ("\\&" + line) if line[:1] in ".'" else line


def options(readme):
    return table(section(readme, "Command line"), "| option | meaning |")


def option_names(readme):
    names = []
    for cell, _ in options(readme):
        names += re.findall(r"`(--[a-z-]+)", cell)
    return names


def exit_status(text):
    body = text[len("Exit status:"):].strip()
    items = re.split(r"(?:^|; )([0-9]) ", body)
    out = []
    for code, meaning in zip(items[1::2], items[2::2]):
        out += [".TP", ".B " + code, roff(meaning.strip().rstrip(".;"))]
    return "\n".join(out)


def page(readme, template, version, date):
    cl = section(readme, "Command line")
    opts = []
    for cell, meaning in options(readme):
        opts += [".TP", roff(cell), roff(meaning) if meaning else "as they say"]
    scripts = roff(paragraph(cl, "Script commands:")[len("Script commands: "):])
    trace = [roff(paragraph(cl, "Trace lines are"))]
    for kind, detail in table(cl, "| kind | detail |"):
        trace += [".TP", roff(kind), roff(detail)]
    fill = {
        "@VERSION@": version,
        "@DATE@": date,
        "@OPTIONS@": "\n".join(opts),
        "@SCRIPTS@": scripts,
        "@EXIT@": exit_status(paragraph(cl, "Exit status:")),
        "@TRACE@": "\n".join(trace),
    }
    for key, value in fill.items():
        template = template.replace(key, value)
    return template


def main(args):
    if args[:1] == ["--options"]:
        print("\n".join(option_names(open(args[1], encoding="utf-8").read())))
        return
    readme, template, version, date, out = args
    text = page(open(readme, encoding="utf-8").read(), open(template, encoding="utf-8").read(), version, date)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
