"""The cssformat library through ctypes: where it is found, the options and result
structs as cssformat.h declares them, and the formatting call, which frees its result
whatever happens.

The library is, in this order: the file named by CSSFORMAT_LIBRARY; the copy installed
next to this package; the one the standard library search finds (ldconfig's cache,
LD_LIBRARY_PATH and the usual folders)."""

import ctypes
import ctypes.util
import os
import sys
from typing import List, NamedTuple, Tuple

from ._settings import COMMAND_CHOICES, FIELDS

LIBRARY_VARIABLE = "CSSFORMAT_LIBRARY"

# The library's file name as a package carries it next to itself, and the name the
# platform's loader looks for.
if sys.platform == "win32":
    LIBRARY_FILE, LOADER_NAME = "cssformat.dll", "cssformat.dll"
elif sys.platform == "darwin":
    LIBRARY_FILE, LOADER_NAME = "libcssformat.dylib", "libcssformat.1.dylib"
else:
    LIBRARY_FILE, LOADER_NAME = "libcssformat.so", "libcssformat.so.1"

# Line ends of the result.
LF = 0
CRLF = 1

# Outcomes of a call.
OK = 0
SYNTAX_ERROR = 1
LEXICAL_ERROR = 2
DATA_ERROR = 3
OUT_OF_MEMORY = 4
INVALID_OPTION = 5

# The choices after the 32 settings, each 0 for what GetFormatedCssText does, and what
# the command does: the modern dialect, rules in source order, spacing settled by the
# settings, one selector per line.
CHOICES = tuple(COMMAND_CHOICES.items())


class Options(ctypes.Structure):
    _fields_ = (
        [("size", ctypes.c_uint32)]
        + [(name, ctypes.c_uint32 if kind == "uint32" else ctypes.c_int32) for name, kind in FIELDS]
    )


class Result(ctypes.Structure):
    _fields_ = [
        ("status", ctypes.c_int32),
        ("output", ctypes.c_void_p),
        ("outputLength", ctypes.c_size_t),
        ("errorLine", ctypes.c_int32),
        ("errorColumn", ctypes.c_int32),
        ("errorOffset", ctypes.c_int64),
        ("message", ctypes.c_char_p),
        ("errorLength", ctypes.c_int64),
    ]


class WarningStruct(ctypes.Structure):
    _fields_ = [
        ("line", ctypes.c_int32),
        ("column", ctypes.c_int32),
        ("offset", ctypes.c_int64),
        ("length", ctypes.c_int64),
        ("code", ctypes.c_char_p),
        ("message", ctypes.c_char_p),
    ]


class Warning(NamedTuple):
    """A likely mistake in a style sheet that formats: where (line and column from 1, in
    bytes, a tab moving to the next multiple of eight; the byte offset and length of the
    offending text), its code ("missed-semicolon", "unknown-bang", "empty-selector",
    "unknown-property") and what it is."""
    line: int
    column: int
    offset: int
    length: int
    code: str
    message: str


class Outcome(NamedTuple):
    status: int
    output: bytes
    line: int
    column: int
    offset: int
    length: int
    message: str
    warnings: List[Warning]


def _candidates() -> List[str]:
    named = os.environ.get(LIBRARY_VARIABLE)
    if named:
        return [named]
    found = []
    beside = os.path.join(os.path.dirname(os.path.abspath(__file__)), LIBRARY_FILE)
    if os.path.exists(beside):
        found.append(beside)
    searched = ctypes.util.find_library("cssformat")
    if searched:
        found.append(searched)
    found.append(LOADER_NAME)
    return found


def _load() -> Tuple[ctypes.CDLL, str]:
    tried = []
    for candidate in _candidates():
        try:
            library = ctypes.CDLL(candidate)
            library.cssformat_format  # the in-memory API, not only GetFormatedCssText
            return library, candidate
        except (OSError, AttributeError) as error:
            tried.append(f"{candidate} ({error})")
    raise ImportError(
        "cannot load the cssformat library: tried " + "; ".join(tried)
        + f". Install it (cmake --install build) or set {LIBRARY_VARIABLE} to its path."
    )


library, LIBRARY_PATH = _load()

library.cssformat_options_init.argtypes = [ctypes.POINTER(Options), ctypes.c_char_p]
library.cssformat_options_init.restype = ctypes.c_int32
library.cssformat_format.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.POINTER(Options), ctypes.c_void_p]
library.cssformat_format.restype = ctypes.POINTER(Result)
library.cssformat_result_free.argtypes = [ctypes.POINTER(Result)]
library.cssformat_result_free.restype = None
# A library from before the warnings has none to give.
HAS_WARNINGS = hasattr(library, "cssformat_result_warning_count")
if HAS_WARNINGS:
    library.cssformat_result_warning_count.argtypes = [ctypes.POINTER(Result)]
    library.cssformat_result_warning_count.restype = ctypes.c_size_t
    library.cssformat_result_warning.argtypes = [ctypes.POINTER(Result), ctypes.c_size_t]
    library.cssformat_result_warning.restype = ctypes.POINTER(WarningStruct)

# The calls, as names a test may wrap to count them.
options_init = library.cssformat_options_init
format_call = library.cssformat_format
result_free = library.cssformat_result_free


def preset_options(preset: str) -> Options:
    """The options of a preset the library knows; ValueError for another name."""
    options = Options()
    if options_init(ctypes.byref(options), preset.encode("ascii")) != OK:
        raise ValueError(f"unknown preset {preset!r}")
    return options


def format_source(source: bytes, options: Options) -> Outcome:
    """Formats the bytes; the ctypes call lets other threads run meanwhile."""
    pointer = format_call(source, len(source), ctypes.byref(options), None)
    if not pointer:
        raise MemoryError("cssformat: out of memory before a result existed")
    try:
        result = pointer.contents
        output = ctypes.string_at(result.output, result.outputLength) if result.outputLength else b""
        message = (result.message or b"").decode("utf-8", "replace")
        warnings = []
        for index in range(library.cssformat_result_warning_count(pointer) if HAS_WARNINGS else 0):
            found = library.cssformat_result_warning(pointer, index).contents
            warnings.append(Warning(found.line, found.column, found.offset, found.length,
                                    found.code.decode("ascii"), found.message.decode("utf-8", "replace")))
        return Outcome(result.status, output, result.errorLine, result.errorColumn,
                       result.errorOffset, result.errorLength, message, warnings)
    finally:
        result_free(pointer)
