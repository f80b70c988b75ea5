#!/usr/bin/env python3
"""Builds the program's help from the topic files of this folder (*.txt, in
name order; the first is the contents).

A topic file starts with the lines "Title: ..." and "Context: N" (or
"Context: none"), then a blank line and the text: paragraphs separated by
blank lines, list items starting with "- ", lines starting with two blanks
kept as they are. A kept line may hold one tab, between the two cells of a
table: the help window lines the second cells up at a tab stop, the text to
read pads the first cells with blanks.

Writes two files into OUTPUT_DIR: tallory-help.txt, which the program
carries as a resource and shows in its help window ("@N Title" starts a
topic, one line per paragraph), and "Tallory 95 Help.txt", the same topics
to read in any text editor.

Usage: buildhelp.py OUTPUT_DIR"""
import glob
import os
import sys
import textwrap


def fail(path, message):
    sys.exit(f"{path}: {message}")


def read_topic(path):
    with open(path, encoding="ascii") as stream:
        lines = stream.read().split("\n")
    header = {}
    while lines and lines[0].strip():
        key, _, value = lines.pop(0).partition(":")
        header[key.strip().lower()] = value.strip()
    if "title" not in header or "context" not in header:
        fail(path, "needs a Title and a Context line")
    context = header["context"]
    if context != "none" and not context.isdigit():
        fail(path, f"context {context!r} is not a number or none")
    blocks = []  # (kind, text): kind "para", "item" or "kept"
    for line in lines:
        if "\t" in line and (not line.startswith("  ") or line.count("\t") > 1):
            fail(path, f"a tab outside a table line: {line!r}")
        if not line.strip():
            blocks.append(("gap", ""))
        elif line.startswith("- "):
            blocks.append(("item", line.strip()))
        elif line.startswith("  ") and blocks and blocks[-1][0] == "item":
            blocks[-1] = ("item", blocks[-1][1] + " " + line.strip())
        elif line.startswith("  "):
            blocks.append(("kept", line.rstrip()))
        elif blocks and blocks[-1][0] == "para":
            blocks[-1] = ("para", blocks[-1][1] + " " + line.strip())
        else:
            blocks.append(("para", line.strip()))
    return header["title"], context, blocks


def program_text(title, context, blocks):
    out = ["@" + (context if context != "none" else "-") + " " + title]
    for kind, text in blocks:
        if kind == "gap":
            if out[-1] != "":
                out.append("")
        else:
            out.append(text)
    return "\n".join(out).rstrip("\n") + "\n"


def reading_text(title, blocks):
    out = [title, "=" * len(title), ""]
    cells = [text.split("\t")[0] for kind, text in blocks if kind == "kept" and "\t" in text]
    column = max(map(len, cells), default=0) + 2
    for kind, text in blocks:
        if kind == "gap":
            if out[-1] != "":
                out.append("")
        elif kind == "para":
            out += textwrap.wrap(text, 76)
        elif kind == "item":
            out += textwrap.wrap(text, 76, subsequent_indent="  ")
        else:
            first, tab, second = text.partition("\t")
            out.append(first.ljust(column) + second if tab else text)
    return "\r\n".join(out).rstrip() + "\r\n\r\n\r\n"


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1]
    paths = sorted(glob.glob(os.path.join(folder, "*.txt")))
    if not paths:
        sys.exit("no help topics")
    built, reading, contexts = [], [], {}
    for path in paths:
        title, context, blocks = read_topic(path)
        if context != "none":
            if context in contexts:
                fail(path, f"context {context} is also {contexts[context]}'s")
            contexts[context] = os.path.basename(path)
        built.append(program_text(title, context, blocks))
        reading.append(reading_text(title, blocks))
    with open(os.path.join(output, "tallory-help.txt"), "w", encoding="ascii", newline="\n") as stream:
        stream.write("".join(built))
    with open(os.path.join(output, "Tallory 95 Help.txt"), "w", encoding="ascii", newline="") as stream:
        stream.write("".join(reading))


if __name__ == "__main__":
    main()
