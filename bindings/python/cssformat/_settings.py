"""The formatting settings under the command's long option names (indent_width
here is --indent-width there), with the values each takes, read and checked as the
command reads them, and the options field each one fills."""

import json
import os
import re
from difflib import get_close_matches
from typing import Dict, List, NamedTuple, Tuple, Union

FLAG = "flag"            # on/off, True/False, or a number within the row's range
NUMBER = "number"        # a whole number within the row's range
LENGTH = "length"        # "unlimited" or a whole number within the row's range
CHOICE = "choice"        # one of the row's value names, or a number within its range
CHARACTER = "character"  # "tab", "space", or (in compatibility mode) one character or a code

Value = Union[bool, int, str]


class Setting(NamedTuple):
    name: str                                 # the command's long option name
    kind: str
    minimum: int
    maximum: int
    names: Tuple[Tuple[str, int], ...] = ()   # value names and what they stand for
    alias: str = ""                           # a second accepted name
    accepts: str = ""                         # what it takes, as messages say it
    help: str = ""

    @property
    def keyword(self) -> str:
        """The name as a Python keyword argument: indent_width."""
        return self.name.replace("-", "_")

    @property
    def field(self) -> str:
        """The options field the setting fills: indentWidth."""
        head, *rest = self.name.split("-")
        return head + "".join(word.capitalize() for word in rest)


def _table():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "options.json")
    with open(path, encoding="utf-8") as file:
        return json.load(file)


_TABLE = _table()

# The settings of settings/Options.def (written into options.json by cssformat_docs), in
# the order of the options fields.
SETTINGS: Tuple[Setting, ...] = tuple(
    Setting(row["name"], row["kind"], row["minimum"], row["maximum"], tuple(row["names"].items()),
            row["alias"], row["accepts"], row["help"])
    for row in _TABLE["settings"]
)
PRESETS: Tuple[str, ...] = tuple(_TABLE["presets"])
# The fields of cssformat_options after size, in its order, with their C types.
FIELDS: Tuple[Tuple[str, str], ...] = tuple((name, kind) for name, kind in _TABLE["fields"])
# The dialect and writer choices the command makes unless compat asks for the classic
# ones (which are all 0).
COMMAND_CHOICES: Dict[str, int] = dict(_TABLE["commandChoices"])

_BY_KEYWORD: Dict[str, Setting] = {}
for _setting in SETTINGS:
    _BY_KEYWORD[_setting.keyword] = _setting
    if _setting.alias:
        _BY_KEYWORD[_setting.alias.replace("-", "_")] = _setting

_SWITCH_WORDS = {"on": 1, "true": 1, "yes": 1, "off": 0, "false": 0, "no": 0}
_DECIMAL = re.compile(r"-?[0-9]+")


def find(keyword: str) -> Setting:
    """The setting of that keyword (or its alias); ValueError naming the closest
    keywords when there is none."""
    setting = _BY_KEYWORD.get(keyword)
    if setting is not None:
        return setting
    close = get_close_matches(keyword.replace("-", "_"), _BY_KEYWORD, n=1)
    hint = f" (did you mean {close[0]}?)" if close else ""
    raise ValueError(f"unknown setting {keyword!r}{hint}")


def accepted_values(setting: Setting) -> str:
    """What the setting takes, for messages: "block, line or auto"."""
    return setting.accepts


def _read_text(setting: Setting, text: str):
    """The value the text stands for, or None when it is none of the setting's."""
    lowered = text.lower()
    if setting.kind == FLAG and lowered in _SWITCH_WORDS:
        return _SWITCH_WORDS[lowered]
    for name, value in setting.names:
        if lowered == name:
            return value
    # One character other than a digit stands for itself; digits are a code.
    if setting.kind == CHARACTER and len(text) == 1 and text.isascii() and not text.isdigit():
        return ord(text)
    if _DECIMAL.fullmatch(text):
        return int(text)
    return None


def read_value(setting: Setting, value: Value, keyword: str = "") -> int:
    """The field value for a setting's value given as bool, int or the command's text;
    a message names the setting as keyword (as the caller wrote it) when given."""
    number = None
    if isinstance(value, bool):
        number = int(value) if setting.kind == FLAG else None
    elif isinstance(value, int):
        number = value
    elif isinstance(value, str):
        number = _read_text(setting, value)
    if number is None or not setting.minimum <= number <= setting.maximum:
        raise ValueError(f"bad value {value!r} for {keyword or setting.keyword}: expected {accepted_values(setting)}")
    return number


def read_settings(settings: Dict[str, Value]) -> List[Tuple[str, int]]:
    """Each given setting as (field, value), checked."""
    fields = []
    for keyword, value in settings.items():
        setting = find(keyword)
        fields.append((setting.field, read_value(setting, value, keyword)))
    return fields
