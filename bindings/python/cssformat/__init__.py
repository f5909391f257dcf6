"""cssformat: formats CSS style sheets with the cssformat library.

    import cssformat
    cssformat.format("a{color:red}", indent_width=2)            # -> str
    cssformat.format_bytes(b"a{color:red}", preset="compact")   # -> bytes

A preset ("expanded", "compact" or "compressed") gives the starting settings; the 32
settings are keyword arguments named as the command's long options, with underscores
(indent_width=2 for --indent-width=2, merge_margin=True for --merge-margin), and take
the same values (True/False or "on"/"off" for flags, the value names such as
rule_layout="auto" or colour_notation="short-hex", or numbers). An unknown setting or a
bad value raises ValueError.

The results are the command's: the modern dialect, rules in source order, spacing
settled by the settings, one selector per line, and line ends that follow the source
(line_endings="auto"; "lf" or "crlf" choose). compat=True gives instead what the classic
entry point GetFormatedCssText writes. dialect="scss" or "less" reads the style sheet as
SCSS or Less (the command's choice for *.scss and *.less files); "css" is the default.

A style sheet that does not parse raises CssSyntaxError, with the line and column the
library counts (lines from 1; columns in bytes from 1, a tab moving to the next multiple
of eight), the byte offset and length of the offending text, and the message.
"""

import codecs
from typing import List, Union

from . import _native
from ._settings import PRESETS, Value, read_settings

__version__ = "1.0.0"
__all__ = ["format", "format_bytes", "warnings", "Warning", "Error", "CssSyntaxError", "PRESETS", "LIBRARY_PATH"]

Warning = _native.Warning

LINE_ENDINGS = ("auto", "lf", "crlf")

# The dialects a style sheet may be read in, by their names, as the command's --dialect.
DIALECTS = {"css": 1, "scss": 2, "less": 3}

# The library file this package formats with.
LIBRARY_PATH = _native.LIBRARY_PATH

Text = Union[str, bytes, bytearray, memoryview]


class Error(Exception):
    """A style sheet that could not be formatted."""


class CssSyntaxError(Error, ValueError):
    """The style sheet does not parse: where and why."""

    def __init__(self, message: str, line: int, column: int, offset: int = -1, length: int = -1):
        super().__init__(message, line, column, offset, length)
        self.message = message
        self.line = line
        self.column = column
        self.offset = offset   # in bytes of the UTF-8 source; -1 when unknown
        self.length = length   # of the offending text, in bytes; -1 when unknown

    def __str__(self) -> str:
        return f"{self.line}:{self.column}: {self.message}"


def _writes_crlf(line_endings: str, source: bytes) -> bool:
    if line_endings not in LINE_ENDINGS:
        raise ValueError(f"bad value {line_endings!r} for line_endings: expected auto, lf or crlf")
    if line_endings == "auto":
        first = source.find(b"\n")
        return first > 0 and source[first - 1] == 0x0D
    return line_endings == "crlf"


def _options(source: bytes, preset: str, line_endings: str, compat: bool, settings,
             dialect: str = "css") -> _native.Options:
    if dialect not in DIALECTS:
        raise ValueError(f"bad value {dialect!r} for dialect: expected css, scss or less")
    if compat and dialect != "css":
        raise ValueError("compat=True reads CSS alone (the classic dialect); dialect=\"scss\" or \"less\" needs compat=False")
    if preset not in PRESETS:
        names = ", ".join(PRESETS[:-1]) + " or " + PRESETS[-1]
        raise ValueError(f"unknown preset {preset!r}: expected {names}")
    if not isinstance(compat, bool):
        raise ValueError(f"bad value {compat!r} for compat: expected True or False")
    fields = read_settings(settings)
    options = _native.preset_options(preset)
    options.lineEnd = _native.CRLF if _writes_crlf(line_endings, source) else _native.LF
    if not compat:
        for choice, value in _native.CHOICES:
            setattr(options, choice, value)
        options.dialect = DIALECTS[dialect]
    for field, value in fields:
        setattr(options, field, value)
    # As in the command (LevelIndentWidth): a tab indents by one tab per level; only the
    # classic behaviour keeps a width given as a count of tabs.
    given = {field for field, _ in fields}
    if options.indentChar == 9 and options.indentWidth > 0 and not (compat and "indentWidth" in given):
        options.indentWidth = 1
    if not compat:
        _refuse_broken_css(options)
    return options


def _refuse_broken_css(options: _native.Options) -> None:
    """As the command: settings whose output would not read back as the same style
    sheet are refused unless compat=True asks for the classic choices."""
    if options.indentWidth > 0 and options.indentChar not in (9, 32):
        raise ValueError(f"indent_char={chr(options.indentChar)!r} indents with a character that is not a blank; "
                         "use \"space\" or \"tab\", or compat=True")
    if options.keepSourceWhitespace and options.omitOptionalSpaces:
        raise ValueError("keep_source_whitespace with omit_optional_spaces fuses tokens (\"@media screen and (...)\" "
                         "becomes \"@mediascreenand(...)\"); choose one of them, or compat=True")


def format_bytes(source: Union[bytes, bytearray, memoryview], preset: str = "expanded", *,
                 line_endings: str = "auto", compat: bool = False, dialect: str = "css",
                 **settings: Value) -> bytes:
    """Formats the style sheet's bytes exactly as they are and returns the result's bytes."""
    if not isinstance(source, (bytes, bytearray, memoryview)):
        raise TypeError(f"format_bytes() takes bytes, not {type(source).__name__}")
    source = bytes(source)
    return _checked(_native.format_source(source, _options(source, preset, line_endings, compat, settings,
                                                           dialect))).output


def _checked(outcome: _native.Outcome) -> _native.Outcome:
    """The outcome of a call that formatted; the exception for one that did not."""
    if outcome.status == _native.OK:
        return outcome
    if outcome.status in (_native.SYNTAX_ERROR, _native.LEXICAL_ERROR):
        raise CssSyntaxError(outcome.message, outcome.line, outcome.column, outcome.offset, outcome.length)
    if outcome.status == _native.INVALID_OPTION:
        raise ValueError(outcome.message)
    if outcome.status == _native.OUT_OF_MEMORY:
        raise MemoryError(outcome.message)
    raise Error(outcome.message)


def format(text: Text, preset: str = "expanded", *, line_endings: str = "auto", compat: bool = False,
           dialect: str = "css", errors: str = "strict", **settings: Value) -> str:
    """Formats a style sheet and returns the result as text.

    str is encoded as UTF-8 and bytes are taken as they are; the result is decoded as
    UTF-8. errors is the codec error handler of both steps: "strict" raises
    UnicodeError (a ValueError) for text that is not UTF-8, "surrogateescape" carries
    any byte through and back (format(data, errors="surrogateescape").encode("utf-8",
    "surrogateescape") gives the bytes format_bytes would), "replace" replaces them.
    """
    codecs.lookup_error(errors)
    if isinstance(text, str):
        source = text.encode("utf-8", errors)
    elif isinstance(text, (bytes, bytearray, memoryview)):
        source = bytes(text)
    else:
        raise TypeError(f"format() takes str or bytes, not {type(text).__name__}")
    output = format_bytes(source, preset, line_endings=line_endings, compat=compat, dialect=dialect, **settings)
    return output.decode("utf-8", errors)


def warnings(text: Text, preset: str = "expanded", *, compat: bool = False, dialect: str = "css",
             errors: str = "strict", **settings: Value) -> List[Warning]:
    """The likely mistakes of a style sheet that formats, in the order of their places:
    a declaration's value holding "name:" (a missed semicolon), an unknown "!word", an
    empty selector ("a..b"), a property name close to a known one (did you mean). The
    command prints them as warnings, and --strict fails on them. A style sheet that does
    not parse raises CssSyntaxError; compat=True (the classic dialect) looks for none."""
    codecs.lookup_error(errors)
    if isinstance(text, str):
        source = text.encode("utf-8", errors)
    elif isinstance(text, (bytes, bytearray, memoryview)):
        source = bytes(text)
    else:
        raise TypeError(f"warnings() takes str or bytes, not {type(text).__name__}")
    return _checked(_native.format_source(source, _options(source, preset, "auto", compat, settings,
                                                           dialect))).warnings
