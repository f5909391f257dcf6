"""The package's settings are the command's: the same names in the same order, the
same presets, and every value form read to the same value or refused by both."""

import ctypes
import os
import re
import unittest

import cssformat
from cssformat import _native, _settings

from support import ROOT, command_settings, requires_command, run_command

# Values as the command's options take them, each given to both.
VALUE_TEXTS = (
    ("merge_margin", ("on", "OFF", "true", "no", "Yes", "0", "1", "255", "256", "-1", "maybe", "")),
    ("sort_declarations", ("on", "off", "3", "-7", "2147483648")),
    ("blank_lines_between_items", ("0", "3", "-2", "-2147483648", "2147483648", "+1", "1e3", "x")),
    ("indent_width", ("0", "8", "-1", "2147483647", "2147483648", "0x10")),
    ("indent_char", ("tab", "TAB", "space", "-", ".", "0", "9", "45", "255", "256", "ab", "é")),
    ("max_single_line_length", ("0", "120", "unlimited", "Unlimited", "4294967295", "4294967296", "-1")),
    ("rule_layout", ("block", "line", "auto", "AUTO", "0", "2", "3", "-5", "grid")),
    ("colour_notation", ("none", "hex", "rgb", "rgb-percent", "name", "short-hex", "5", "6", "rgba")),
    ("rule_sort_order", ("none", "kind", "selector", "2", "3", "sorted")),
    ("rule_sort", ("kind", "selector")),
    ("selector_case", ("keep", "upper", "lower", "LOWER", "3", "title")),
    ("property_case", ("keep", "upper", "lower", "-1", "mixed")),
)


@requires_command
class SameSettingsAsTheCommand(unittest.TestCase):
    def test_names_and_order(self):
        printed = [name for name in command_settings([]) if name not in ("line-endings", "property-groups",
                                                                           "colour-names")]
        self.assertEqual([setting.name for setting in _settings.SETTINGS], printed)

    def test_presets(self):
        for preset in cssformat.PRESETS:
            with self.subTest(preset=preset):
                printed = command_settings([f"--preset={preset}"])
                options = _native.preset_options(preset)
                for setting in _settings.SETTINGS:
                    self.assertEqual(getattr(options, setting.field), _settings.read_value(setting, printed[setting.name]),
                                     setting.name)

    def test_value_texts(self):
        for keyword, texts in VALUE_TEXTS:
            setting = _settings.find(keyword)
            for text in texts:
                with self.subTest(setting=keyword, value=text):
                    option = f"--{keyword.replace('_', '-')}={text}"
                    accepted = run_command(["--no-config", "--print-settings", option]).returncode == 0
                    if not accepted:
                        self.assertRaises(ValueError, _settings.read_value, setting, text)
                        continue
                    # The command shows the value back by its name where it has one.
                    shown = command_settings([option])[setting.name]
                    self.assertEqual(_settings.read_value(setting, text), _settings.read_value(setting, shown))


class OptionsStruct(unittest.TestCase):
    def test_the_struct_is_the_size_the_library_fills(self):
        options = _native.preset_options("expanded")
        self.assertEqual(options.size, ctypes.sizeof(_native.Options))

    def test_the_fields_are_the_headers(self):
        with open(os.path.join(ROOT, "include", "cssformat.h"), encoding="utf-8") as file:
            header = file.read()
        struct = header[header.index("typedef struct cssformat_options {"):header.index("} cssformat_options;")]
        declared = re.findall(r"^\s+(u?int32_t) (\w+);", struct, re.MULTILINE)
        kinds = {ctypes.c_int32: "int32_t", ctypes.c_uint32: "uint32_t"}
        self.assertEqual([(kinds[kind], name) for name, kind in _native.Options._fields_],
                         [(kind, name) for kind, name in declared])


if __name__ == "__main__":
    unittest.main()
