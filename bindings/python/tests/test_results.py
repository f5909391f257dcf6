"""The package formats as the command does: the repository's style sheets under the
presets and many settings, the line ends, text and bytes in and out, and the classic
choices with compat=True."""

import contextlib
import io
import os
import re
import unittest

import cssformat

from support import GOLDEN_SHEETS, ROOT, command_format, read_sheet, requires_command

# Setting sets compared with the command on every golden sheet: (preset, settings).
SETTING_SETS = (
    ("expanded", {}),
    ("compact", {}),
    ("compressed", {}),
    ("expanded", {"indent_width": 2, "indent_char": "tab", "blank_lines_between_items": 2}),
    ("expanded", {"merge_margin": True, "merge_padding": True, "merge_border": True, "merge_font": True,
                  "merge_background": True, "merge_list_style": True, "merge_outline": True,
                  "four_side_collapse": True}),
    ("expanded", {"merge_border_color": True, "merge_border_width": True, "merge_border_style": True,
                  "merge_border_top": True, "merge_border_left": True}),
    ("expanded", {"indent_char": "tab"}),
    ("compact", {"colour_notation": "hex", "drop_repeated_properties": True}),
    ("compact", {"colour_notation": "rgb-percent", "group_identical_rules": True}),
    ("compact", {"colour_notation": "short-hex", "property_case": "upper"}),
    ("expanded", {"colour_notation": "name", "selector_case": "lower", "sort_declarations": True}),
    ("expanded", {"rule_sort_order": "kind", "omit_last_semicolon": True}),
    ("expanded", {"rule_sort_order": "selector", "keep_comments": False}),
    ("expanded", {"rule_layout": "auto", "max_single_line_length": 40, "omit_optional_spaces": True}),
    ("expanded", {"keep_source_whitespace": True, "remove_blank_lines": True}),
)


def to_crlf(data: bytes) -> bytes:
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


@requires_command
class SameAsTheCommand(unittest.TestCase):
    def assert_same(self, source: bytes, preset: str, settings: dict, line_endings: str = "auto"):
        expected = command_format(source, preset, line_endings, **settings)
        if expected.error is None:
            self.assertEqual(cssformat.format_bytes(source, preset, line_endings=line_endings, **settings),
                             expected.output)
        else:
            with self.assertRaises(cssformat.CssSyntaxError) as raised:
                cssformat.format_bytes(source, preset, line_endings=line_endings, **settings)
            self.assertEqual((raised.exception.line, raised.exception.column, raised.exception.message),
                             expected.error)

    def test_golden_sheets_under_every_setting_set(self):
        for sheet in GOLDEN_SHEETS:
            for preset, settings in SETTING_SETS:
                with self.subTest(sheet=sheet, preset=preset, settings=settings):
                    self.assert_same(read_sheet(sheet), preset, settings)

    def test_line_ends_follow_the_source_or_the_choice(self):
        page = read_sheet("tests/layout/golden/page.css")
        for source, line_endings in ((to_crlf(page), "auto"), (page, "crlf"), (to_crlf(page), "lf"),
                                     (b"a{b:c}\rd{e:f}\r\n", "auto")):
            with self.subTest(line_endings=line_endings, source=source[:20]):
                self.assert_same(source, "expanded", {}, line_endings)

    def test_sheets_that_do_not_parse_fail_where_the_command_fails(self):
        for source in (b"a{color:red;}}", b"a{color:red}\n\n  \"abc", b"a{b:c}\n@media{", b"a{\tb:\t;}"):
            with self.subTest(source=source):
                self.assert_same(source, "expanded", {})


class TextAndBytes(unittest.TestCase):
    def test_text_in_gives_text_out_and_bytes_in_gives_bytes_out(self):
        source = "a::after{content:\"→ é\";color:red}"
        self.assertEqual(cssformat.format(source), cssformat.format_bytes(source.encode("utf-8")).decode("utf-8"))
        self.assertEqual(cssformat.format(source.encode("utf-8")), cssformat.format(source))
        self.assertEqual(cssformat.format_bytes(bytearray(b"a{b:c}")), cssformat.format_bytes(memoryview(b"a{b:c}")))

    def test_bytes_that_are_not_utf8(self):
        source = b"a{content:\"\xff\xfe\"}"
        with self.assertRaises(UnicodeDecodeError):
            cssformat.format(source)
        # surrogateescape carries every byte through and back.
        text = cssformat.format(source, errors="surrogateescape")
        self.assertEqual(text.encode("utf-8", "surrogateescape"), cssformat.format_bytes(source))
        self.assertEqual(cssformat.format(text, errors="surrogateescape"), text)
        self.assertIn("\ufffd", cssformat.format(source, errors="replace"))


class ScssDialect(unittest.TestCase):
    """dialect="scss" reads a sheet as the command reads *.scss files."""

    def test_scss_sheet_under_the_presets(self):
        source = read_sheet("tests/layout/golden/scss-sheet.scss")
        for preset in ("expanded", "compressed"):
            with self.subTest(preset=preset):
                self.assertEqual(cssformat.format_bytes(source, preset, dialect="scss"),
                                 read_sheet(f"tests/layout/golden/scss-sheet.{preset}.scss"))
        with self.assertRaises(cssformat.CssSyntaxError):
            cssformat.format("$a: 1px;")
        for settings in ({"dialect": "sass"}, {"dialect": "scss", "compat": True}):
            with self.subTest(settings=settings), self.assertRaises(ValueError):
                cssformat.format("a{}", **settings)


class LessDialect(unittest.TestCase):
    """dialect="less" reads a sheet as the command reads *.less files."""

    def test_less_sheet_under_the_presets(self):
        source = read_sheet("tests/layout/golden/less-project.less")
        for preset in ("expanded", "compact", "compressed"):
            with self.subTest(preset=preset):
                self.assertEqual(cssformat.format_bytes(source, preset, dialect="less"),
                                 read_sheet(f"tests/layout/golden/less-project.{preset}.less"))
        with self.assertRaises(cssformat.CssSyntaxError):
            cssformat.format(".m();")
        with self.assertRaises(ValueError):
            cssformat.format("a{}", dialect="less", compat=True)


class ClassicChoices(unittest.TestCase):
    """compat=True writes what GetFormatedCssText writes: groups before rules, the
    selector list on one line."""

    SOURCE = "a,b{color:red;margin:0}\n@media print{a{color:#FF0000}}"
    CASES = (
        ("expanded", {}, "@media print{\n    a{\n        color: #FF0000;\n    }\n}\n\na, b{\n    color: red;\n"
                         "    margin: 0;\n}\n"),
        ("compact", {}, "@media print{\n    a{color: #FF0000;}\n}\na, b{color: red; margin: 0;}\n"),
        ("compressed", {}, "@media print{\na{color:#FF0000}\n}\na,b{color:red;margin:0}\n"),
        ("expanded", {"indent_char": "tab", "indent_width": 1, "colour_notation": "short-hex",
                      "line_endings": "crlf"},
         "@media print{\r\n\ta{\r\n\t\tcolor: #F00;\r\n\t}\r\n}\r\n\r\na, b{\r\n\tcolor: #F00;\r\n"
         "\tmargin: 0;\r\n}\r\n"),
    )

    def test_pinned_results(self):
        for preset, settings, expected in self.CASES:
            with self.subTest(preset=preset, settings=settings):
                self.assertEqual(cssformat.format(self.SOURCE, preset, compat=True, **settings), expected)


class ReadmeExample(unittest.TestCase):
    def test_the_readme_example_prints_what_the_readme_shows(self):
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as file:
            readme = file.read()
        section = readme[readme.index("\n### Python package"):]
        code, shown = re.findall(r"```(?:python|text)\n(.*?)```", section, re.DOTALL)[:2]
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            exec(compile(code, "README.md", "exec"), {})
        self.assertEqual(printed.getvalue(), shown)


if __name__ == "__main__":
    unittest.main()


@requires_command
class Warnings(unittest.TestCase):
    """The likely mistakes are the command's warnings, at the same places."""

    SHEET = "a..b{color:red;\n margin:0\n padding:0}\nc{colr:red!importnt}\n"

    def test_the_commands_warnings(self):
        from support import run_command
        import json
        found = cssformat.warnings(self.SHEET)
        self.assertEqual([warning.code for warning in found],
                         ["empty-selector", "missed-semicolon", "unknown-property", "unknown-bang"])
        self.assertEqual(found[2], cssformat.Warning(4, 3, 40, 4, "unknown-property",
                                                     "unknown property 'colr': did you mean 'color'?"))
        reported = run_command(["--no-config", "--check", "--reporter=json", "-"], self.SHEET.encode())
        expected = json.loads(reported.stdout)["files"][0]["warnings"]
        self.assertEqual([(w.line, w.column, w.length, w.message) for w in found],
                         [(w["line"], w["column"], w["length"], w["message"]) for w in expected])

    def test_none_for_what_is_right_or_classic_and_an_error_for_what_does_not_parse(self):
        self.assertEqual(cssformat.warnings("a{color:red!important;--x:a\n b:c}"), [])
        self.assertEqual(cssformat.warnings("a{colr:red}", compat=True), [])
        self.assertEqual(len(cssformat.warnings("a{colr:red}")), 1)
        with self.assertRaises(cssformat.CssSyntaxError):
            cssformat.warnings("a{")
        with self.assertRaises(TypeError):
            cssformat.warnings(3)
