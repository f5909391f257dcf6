"""The 32 formatting settings under the command's long option names (indent_width
here is --indent-width there), with the values each takes, read and checked as the
command reads them, and the options field each one fills."""

import re
from difflib import get_close_matches
from typing import Dict, List, NamedTuple, Tuple, Union

INT32_MIN = -(2**31)
INT32_MAX = 2**31 - 1
UINT32_MAX = 2**32 - 1
# A flag carries its value in the low byte of its field.
BYTE_MAX = 255

FLAG = "flag"            # on/off, True/False, or a number within the row's range
NUMBER = "number"        # a whole number within the row's range
LENGTH = "length"        # "unlimited" or a whole number within the row's range
CHOICE = "choice"        # one of the row's value names, or a number within its range
CHARACTER = "character"  # "tab", "space", one ASCII character, or a character code

Value = Union[bool, int, str]


class Setting(NamedTuple):
    name: str                                 # the command's long option name
    kind: str
    minimum: int
    maximum: int
    names: Tuple[Tuple[str, int], ...] = ()   # value names and what they stand for
    alias: str = ""                           # a second accepted name

    @property
    def keyword(self) -> str:
        """The name as a Python keyword argument: indent_width."""
        return self.name.replace("-", "_")

    @property
    def field(self) -> str:
        """The options field the setting fills: indentWidth."""
        head, *rest = self.name.split("-")
        return head + "".join(word.capitalize() for word in rest)


def _flag(name: str) -> Setting:
    return Setting(name, FLAG, 0, BYTE_MAX)


_LETTER_CASE = (("keep", 0), ("upper", 1), ("lower", 2))

# In the order of the options fields.
SETTINGS: Tuple[Setting, ...] = (
    _flag("keep-source-whitespace"),
    _flag("remove-blank-lines"),
    _flag("drop-repeated-properties"),
    _flag("group-identical-rules"),
    Setting("blank-lines-between-items", NUMBER, INT32_MIN, INT32_MAX),
    _flag("omit-last-semicolon"),
    _flag("omit-optional-spaces"),
    _flag("keep-comments"),
    _flag("four-side-collapse"),
    _flag("merge-font"),
    _flag("merge-background"),
    _flag("merge-margin"),
    _flag("merge-padding"),
    _flag("merge-border"),
    _flag("merge-border-top"),
    _flag("merge-border-right"),
    _flag("merge-border-bottom"),
    _flag("merge-border-left"),
    _flag("merge-border-color"),
    _flag("merge-border-width"),
    _flag("merge-border-style"),
    _flag("merge-list-style"),
    _flag("merge-outline"),
    Setting("indent-width", NUMBER, 0, INT32_MAX),
    Setting("indent-char", CHARACTER, 0, BYTE_MAX, (("tab", 9), ("space", 32))),
    Setting("max-single-line-length", LENGTH, 0, UINT32_MAX, (("unlimited", UINT32_MAX),)),
    Setting("rule-layout", CHOICE, INT32_MIN, INT32_MAX, (("block", 0), ("line", 1), ("auto", 2))),
    Setting("colour-notation", CHOICE, 0, 5,
            (("none", 0), ("hex", 1), ("rgb", 2), ("rgb-percent", 3), ("name", 4), ("short-hex", 5))),
    Setting("rule-sort-order", CHOICE, INT32_MIN, INT32_MAX,
            (("none", 0), ("kind", 1), ("selector", 3)), alias="rule-sort"),
    Setting("selector-case", CHOICE, INT32_MIN, INT32_MAX, _LETTER_CASE),
    Setting("sort-declarations", FLAG, INT32_MIN, INT32_MAX),
    Setting("property-case", CHOICE, INT32_MIN, INT32_MAX, _LETTER_CASE),
)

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
    """What the setting takes, for messages: "block, line, auto or a number from ..."."""
    span = f"from {setting.minimum} to {setting.maximum}"
    if setting.kind == FLAG:
        return f"True or False (on/off, yes/no) or a number {span}"
    if setting.kind == NUMBER:
        return f"a number {span}"
    if setting.kind == LENGTH:
        return f"unlimited or a number {span}"
    if setting.kind == CHARACTER:
        return f"tab, space, a single ASCII character or a character code {span}"
    return ", ".join(name for name, _ in setting.names) + f" or a number {span}"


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


def read_value(setting: Setting, value: Value) -> int:
    """The field value for a setting's value given as bool, int or the command's text."""
    number = None
    if isinstance(value, bool):
        number = int(value) if setting.kind == FLAG else None
    elif isinstance(value, int):
        number = value
    elif isinstance(value, str):
        number = _read_text(setting, value)
    if number is None or not setting.minimum <= number <= setting.maximum:
        raise ValueError(f"bad value {value!r} for {setting.keyword}: expected {accepted_values(setting)}")
    return number


def read_settings(settings: Dict[str, Value]) -> List[Tuple[str, int]]:
    """Each given setting as (field, value), checked."""
    fields = []
    for keyword, value in settings.items():
        setting = find(keyword)
        fields.append((setting.field, read_value(setting, value)))
    return fields
