"""What the package refuses and how: style sheets that do not parse, bad presets,
settings and arguments, and hostile input, none of which may crash or hang."""

import os
import random
import unittest

import cssformat


class SyntaxErrors(unittest.TestCase):
    # (source, line, column, offset, length of the offending text)
    CASES = (
        ("a{color:red;}}", 1, 14, 13, 1),
        ("a{color:red}\n\nb{color:blue}}", 3, 14, 27, 1),
        ("a{b:c}\n\t}", 2, 9, 8, 1),          # a tab moves to the next multiple of eight
        ("é{b:c}}", 1, 8, 7, 1),               # columns count bytes
        ("a{color:red}\r\n\"abc", 2, 1, 14, 1),   # an unclosed string, where it opens
        ("a{b:\"x\\\ny\"}\n}", 3, 1, 12, 1),     # an escaped line break in a string is a line break
    )

    def test_errors_carry_line_column_offset_and_length(self):
        for source, line, column, offset, length in self.CASES:
            with self.subTest(source=source):
                with self.assertRaises(cssformat.CssSyntaxError) as raised:
                    cssformat.format(source)
                error = raised.exception
                self.assertEqual((error.line, error.column, error.offset, error.length), (line, column, offset, length))
                self.assertTrue(error.message)
                self.assertEqual(str(error), f"{line}:{column}: {error.message}")

    def test_a_syntax_error_is_a_value_error_and_a_cssformat_error(self):
        with self.assertRaises(ValueError):
            cssformat.format("}")
        with self.assertRaises(cssformat.Error):
            cssformat.format_bytes(b"}")


class BadArguments(unittest.TestCase):
    # Settings the package refuses with ValueError, as the command refuses them.
    BAD_SETTINGS = (
        {"indent_widht": 2},
        {"indent-width": 2},
        {"dialect": 1},
        {"indent_width": -1},
        {"indent_width": 2**31},
        {"indent_width": "2.0"},
        {"indent_width": " 2"},
        {"indent_width": True},
        {"indent_width": 2.0},
        {"indent_width": None},
        {"blank_lines_between_items": -(2**31) - 1},
        {"merge_margin": "maybe"},
        {"merge_margin": 256},
        {"merge_margin": [True]},
        {"indent_char": "ab"},
        {"indent_char": "é"},
        {"indent_char": ""},
        {"indent_char": 256},
        {"max_single_line_length": -1},
        {"max_single_line_length": 2**32},
        {"max_single_line_length": "forever"},
        {"rule_layout": "diagonal"},
        {"colour_notation": 6},
        {"colour_notation": "rgba"},
        {"rule_sort_order": "random"},
        {"selector_case": "title"},
        {"property_case": 2**31},
    )

    def test_bad_settings_are_refused(self):
        for settings in self.BAD_SETTINGS:
            with self.subTest(settings=settings):
                with self.assertRaises(ValueError) as raised:
                    cssformat.format("a{b:c}", **settings)
                self.assertNotIsInstance(raised.exception, cssformat.CssSyntaxError)
                self.assertIn(next(iter(settings)).replace("-", "_"), str(raised.exception))

    def test_settings_the_command_refuses_are_refused_as_it_refuses_them(self):
        # The messages are the command's, from the one list of settings.
        cases = (
            ({"indent_width": 2**31}, "bad value 2147483648 for indent_width: expected a whole number from 0 to 1048576"),
            ({"blank_lines_between_items": 2**31 - 1},
             "bad value 2147483647 for blank_lines_between_items: expected a whole number up to 1048576"),
            ({"rule_layout": "diagonal"}, "bad value 'diagonal' for rule_layout: expected block, line or auto"),
            ({"rule_sort": "up"}, "bad value 'up' for rule_sort: expected none, kind or selector"),
            ({"indent_char": "x"}, "indent_char='x' indents with a character that is not a blank; "
                                   "use \"space\" or \"tab\", or compat=True"),
            ({"keep_source_whitespace": True, "omit_optional_spaces": True}, "fuses tokens"),
            ({"compat": "yes"}, "bad value 'yes' for compat: expected True or False"),
        )
        for settings, message in cases:
            with self.subTest(settings=settings):
                with self.assertRaises(ValueError) as raised:
                    cssformat.format("a{b:c}", **settings)
                self.assertIn(message, str(raised.exception))
        self.assertIn("\nxxxxb: c;", cssformat.format("a{b:c}", indent_char="x", compat=True))

    def test_a_tab_is_one_tab_a_level_whatever_the_width(self):
        self.assertEqual(cssformat.format("@media print{a{b:c}}", indent_char="tab", indent_width=2),
                         cssformat.format("@media print{a{b:c}}", indent_char="tab"))
        self.assertIn("\n\t\tb: c;", cssformat.format("a{b:c}", indent_char="tab", indent_width=2, compat=True))

    def test_a_misspelt_setting_is_named_with_the_closest_one(self):
        with self.assertRaisesRegex(ValueError, "did you mean merge_margin"):
            cssformat.format("a{}", merge_margins=True)

    def test_bad_presets_line_endings_and_error_handlers(self):
        for call in (lambda: cssformat.format("a{}", "expanded\0"), lambda: cssformat.format("a{}", "Compact"),
                     lambda: cssformat.format("a{}", None), lambda: cssformat.format("a{}", line_endings="cr")):
            with self.assertRaises(ValueError):
                call()
        with self.assertRaises(LookupError):
            cssformat.format("a{}", errors="nonsense")

    def test_what_the_library_refuses_is_a_value_error_with_its_message(self):
        # Each blank-line run would be over the library's limit of generated whitespace.
        with self.assertRaisesRegex(ValueError, "."):
            cssformat.format("a{}b{}", blank_lines_between_items=2**31 - 1)

    def test_text_of_other_types(self):
        for text in (None, 12, ["a{}"]):
            with self.subTest(text=text), self.assertRaises(TypeError):
                cssformat.format(text)
        with self.assertRaises(TypeError):
            cssformat.format_bytes("a{}")

    def test_text_that_cannot_be_encoded(self):
        with self.assertRaises(UnicodeEncodeError):
            cssformat.format("a{content:'\ud800'}")


class HostileInput(unittest.TestCase):
    def test_binary_garbage_gives_a_result_or_an_error(self):
        generator = random.Random(18)
        for length in (1, 7, 100, 4096, 65536):
            for _ in range(20):
                data = bytes(generator.randrange(256) for _ in range(length))
                try:
                    cssformat.format_bytes(data)
                except cssformat.CssSyntaxError as error:
                    self.assertGreaterEqual(error.line, 1)

    def test_nul_bytes_and_the_end_of_text_byte_are_text_like_any_other(self):
        for source in (b"a{b:c}\0", b"\0", b"a{b:c}\x1ad{e:f}", b"/*\0*/a{}"):
            with self.subTest(source=source):
                try:
                    cssformat.format_bytes(source)
                except cssformat.CssSyntaxError:
                    pass

    def test_huge_texts(self):
        rule = "a.b > c:hover{color:#FF0000;margin:0 auto;background:url(x.png)}\n"
        source = rule * (32 * 1024 * 1024 // len(rule))
        result = cssformat.format(source, "compressed")
        self.assertEqual(result.count("\n"), source.count("\n"))
        with self.assertRaises(cssformat.CssSyntaxError) as raised:
            cssformat.format(source + "}")
        self.assertEqual(raised.exception.line, source.count("\n") + 1)

    def test_deep_nesting(self):
        depth = 100000
        try:
            cssformat.format("@media print{" * depth + "a{}" + "}" * depth)
        except cssformat.CssSyntaxError:
            pass
        try:
            cssformat.format("a{b:" + "(" * depth + ")" * depth + "}")
        except cssformat.CssSyntaxError:
            pass


if __name__ == "__main__":
    unittest.main()
