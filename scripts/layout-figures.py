#!/usr/bin/env python3
"""How much of the author's layout the command keeps over the real-world sheets.

For each main sheet of the cache (scripts/fetch-corpus.sh), formatted by the command with
its defaults (or the settings given after --), it counts:
  - trailing comments: comments that the source writes on the line of the item before
    them (after a ";", "}", "{" or ","), and how many of them the output writes so too;
  - blank lines: the runs of blank lines inside blocks after a declaration or a comment,
    in the source and in the output;
  - long lists: output lines longer than the print width (--width, default 80) that hold
    a declaration whose value is a comma-separated list at its top level, apart from
    custom properties (whose values are written as the source has them), counted apart.

    python3 scripts/layout-figures.py [--command build/cssformat] [--width 80] [-- SETTINGS...]
"""
import argparse
import os
import re
import subprocess
import sys


def scan(text):
    """The comments of text, each with whether it ends the line of an item before it, and
    the number of blank-line runs inside blocks."""
    comments = []
    blank_runs = 0
    depth = 0
    i = 0
    n = len(text)
    line_start = 0
    last_text = ""   # the last byte of text other than whitespace on this line
    newlines = 0      # line breaks since the last text
    last_run_text = ""  # the last byte of text before the line breaks
    while i < n:
        c = text[i]
        if c == "\n":
            newlines += 1
            # A blank line after a declaration or a comment, inside a block.
            if newlines == 2 and depth > 0 and last_run_text in (";", "*"):
                blank_runs += 1
            line_start = i + 1
            if last_text:
                last_run_text = last_text
            last_text = ""
            i += 1
            continue
        if c in " \t\r\f":
            i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            comments.append((text[i:end], last_text in (";", "}", "{", ",")))
            last_text = "*"
            newlines = 0
            i = end
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            last_text = c
            newlines = 0
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth = max(0, depth - 1)
        last_text = c
        newlines = 0
        i += 1
    return comments, blank_runs


def breakable_list(line):
    """Whether the line is a declaration whose value has a comma outside brackets and strings."""
    match = re.match(r"\s*-*[A-Za-z][-A-Za-z0-9]*\s*:", line)
    if match is None or not line.rstrip().endswith((";", "}")):
        return False
    colon = match.end() - 1
    depth = 0
    quote = None
    for c in line[colon + 1:]:
        if quote:
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        elif c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif c == "{":
            return False
        elif c == "," and depth == 0:
            return True
    return False


def sheets():
    out = subprocess.run(["bash", "scripts/fetch-corpus.sh"], capture_output=True, text=True, check=False).stdout
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) >= 2 and os.path.isfile(fields[1]):
            yield fields[0], fields[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--command", default="build/cssformat")
    parser.add_argument("--width", type=int, default=80)
    parser.add_argument("settings", nargs="*")
    args = parser.parse_args()
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    totals = [0, 0, 0, 0, 0, 0]
    print("%-18s %9s %9s %9s %9s %9s %9s" % ("sheet", "trailing", "kept", "blank", "kept", "long", "long --x"))
    for name, path in sheets():
        source = open(path, encoding="utf-8", errors="replace").read()
        run = subprocess.run([args.command, "--no-config", *args.settings, path], capture_output=True, check=False)
        output = run.stdout.decode("utf-8", errors="replace")
        source_comments, source_blanks = scan(source)
        output_comments, output_blanks = scan(output)
        # The comments of both in order, paired by their text.
        trailing = sum(1 for _, trails in source_comments if trails)
        kept = 0
        j = 0
        for text, trails in source_comments:
            k = j
            while k < len(output_comments) and output_comments[k][0] != text:
                k += 1
            if k == len(output_comments):
                continue
            if trails and output_comments[k][1]:
                kept += 1
            j = k + 1
        long_lines = [line for line in output.splitlines() if len(line) > args.width and breakable_list(line)]
        # A custom property's value is written as the source has it: never broken.
        custom = sum(1 for line in long_lines if line.lstrip().startswith("--"))
        row = [trailing, kept, source_blanks, output_blanks, len(long_lines) - custom, custom]
        print("%-18s %9d %9d %9d %9d %9d %9d" % (name, *row))
        for i, value in enumerate(row):
            totals[i] += value
    print("%-18s %9d %9d %9d %9d %9d %9d" % ("total", *totals))
    return 0


if __name__ == "__main__":
    sys.exit(main())
