"""pip installs the package from its folder with no other registry, with or without a
copy of the library next to it, and the package finds the library it should."""

import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

import cssformat

from support import ROOT

PACKAGE_FOLDER = os.path.join(ROOT, "bindings", "python")
BUILT_LIBRARY = os.path.realpath(cssformat.LIBRARY_PATH)

SHOW = "import cssformat; print(cssformat.LIBRARY_PATH); print(cssformat.format('a{b:c}', 'compressed'), end='')"


def install(target: str, library: str = "", folder: str = ROOT) -> None:
    """pip started in folder (the shell's PWD there too), the library named as given."""
    environment = dict(os.environ, CSSFORMAT_LIBRARY=library, PWD=folder)
    subprocess.run([sys.executable, "-m", "pip", "install", "--no-build-isolation", "--no-deps", "--no-index",
                    "--quiet", "--disable-pip-version-check", "--target", target, PACKAGE_FOLDER],
                   env=environment, cwd=folder, check=True, capture_output=True, timeout=300)


def run_installed(target: str, **variables) -> subprocess.CompletedProcess:
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("CSSFORMAT_LIBRARY", "LD_LIBRARY_PATH", "PYTHONPATH")}
    environment.update(PYTHONPATH=target, PYTHONDONTWRITEBYTECODE="1", **variables)
    return subprocess.run([sys.executable, "-c", SHOW], env=environment, cwd=target, capture_output=True,
                          text=True, timeout=60)


@unittest.skipUnless(importlib.util.find_spec("pip"), "this Python has no pip")
@unittest.skipUnless(os.path.isfile(BUILT_LIBRARY), "the library was found by name, not by path")
class Installed(unittest.TestCase):
    def test_a_copy_of_the_library_next_to_the_package(self):
        with tempfile.TemporaryDirectory() as target:
            install(target, BUILT_LIBRARY)
            shown = run_installed(target)
            self.assertEqual(shown.returncode, 0, shown.stderr)
            library, output = shown.stdout.split("\n", 1)
            self.assertEqual(os.path.dirname(library), os.path.join(target, "cssformat"))
            self.assertEqual(output, "a{b:c}\n")

    def test_a_library_named_by_a_path_relative_to_where_pip_starts(self):
        # As the README has it: CSSFORMAT_LIBRARY=build/libcssformat.so pip install ./bindings/python
        with tempfile.TemporaryDirectory() as target:
            install(target, os.path.relpath(BUILT_LIBRARY, ROOT))
            shown = run_installed(target)
            self.assertEqual(shown.returncode, 0, shown.stderr)
            self.assertEqual(os.path.dirname(shown.stdout.split("\n", 1)[0]), os.path.join(target, "cssformat"))

    def test_the_library_from_the_standard_search_or_the_variable(self):
        with tempfile.TemporaryDirectory() as target:
            install(target)
            self.assertFalse(os.path.exists(os.path.join(target, "cssformat", "libcssformat.so")))
            searched = run_installed(target, LD_LIBRARY_PATH=os.path.dirname(BUILT_LIBRARY))
            self.assertEqual(searched.returncode, 0, searched.stderr)
            self.assertTrue(searched.stdout.endswith("a{b:c}\n"))
            named = run_installed(target, CSSFORMAT_LIBRARY=BUILT_LIBRARY)
            self.assertEqual(named.stdout, f"{BUILT_LIBRARY}\na{{b:c}}\n")
            missing = run_installed(target, CSSFORMAT_LIBRARY=os.path.join(target, "none", "libcssformat.so"))
            self.assertNotEqual(missing.returncode, 0)
            self.assertIn("ImportError: cannot load the cssformat library", missing.stderr)
            self.assertIn("CSSFORMAT_LIBRARY", missing.stderr)


if __name__ == "__main__":
    unittest.main()
