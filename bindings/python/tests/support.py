"""What the package's tests share: the repository's style sheets, and the cssformat
command, whose results the package's must equal."""

import os
import re
import subprocess
import unittest
from typing import NamedTuple, Optional, Tuple

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))

# The command built beside the library; CSSFORMAT_COMMAND names another one.
COMMAND = os.environ.get("CSSFORMAT_COMMAND") or os.path.join(ROOT, "build", "cssformat")

# Whole style sheets of the repository, as the command is compared on them.
GOLDEN_SHEETS = (
    "tests/layout/golden/page.css",
    "examples/sample.css",
    "fuzz/corpus/at-rules.css",
    "fuzz/corpus/comments.css",
    "fuzz/corpus/shorthands.css",
    "fuzz/corpus/selectors.css",
)

_ERROR_LINE = re.compile(r"<stdin>:(\d+):(\d+): error: (.*)")


def read_sheet(relative: str) -> bytes:
    with open(os.path.join(ROOT, relative), "rb") as file:
        return file.read()


def requires_command(case):
    """Skips a test without the command, unless CSSFORMAT_COMMAND asks for it."""
    missing = not os.path.isfile(COMMAND) and "CSSFORMAT_COMMAND" not in os.environ
    return unittest.skipIf(missing, f"no cssformat command at {COMMAND}")(case)


def command_arguments(preset: str, settings: dict) -> list:
    """The command's options for a preset and settings given as the package takes them."""
    arguments = ["--no-config", f"--preset={preset}"]
    for keyword, value in settings.items():
        text = ("on" if value else "off") if isinstance(value, bool) else str(value)
        arguments.append(f"--{keyword.replace('_', '-')}={text}")
    return arguments


class CommandOutcome(NamedTuple):
    output: bytes
    error: Optional[Tuple[int, int, str]]   # line, column, message


def run_command(arguments: list, source: bytes = b"") -> subprocess.CompletedProcess:
    return subprocess.run([COMMAND, *arguments], input=source, capture_output=True, timeout=120)


def command_format(source: bytes, preset: str = "expanded", line_endings: str = "auto", **settings) -> CommandOutcome:
    """What the command writes for the style sheet on its standard input."""
    completed = run_command(command_arguments(preset, settings) + [f"--line-endings={line_endings}", "-"], source)
    if completed.returncode == 0:
        return CommandOutcome(completed.stdout, None)
    first = completed.stderr.decode("utf-8", "replace").splitlines()[0]
    found = _ERROR_LINE.match(first)
    if found is None:
        raise AssertionError(f"the command failed: {first}")
    return CommandOutcome(b"", (int(found.group(1)), int(found.group(2)), found.group(3)))


def command_settings(arguments: list) -> dict:
    """The settings the command would apply, as --print-settings lists them."""
    completed = run_command(arguments + ["--no-config", "--print-settings"])
    if completed.returncode != 0:
        raise AssertionError(completed.stderr.decode("utf-8", "replace"))
    lines = completed.stdout.decode("utf-8").splitlines()
    return dict(line.split("=", 1) for line in lines if line and not line.startswith("#"))
