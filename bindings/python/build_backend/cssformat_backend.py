"""The package's build backend: makes the wheel (and the source archive) from the files
of cssformat/ with the standard library alone, so that pip installs the package with
no build requirement to fetch.

The library itself is built and installed with CMake. To carry a copy of it inside the
package, name it while installing, with CSSFORMAT_LIBRARY=path/to/libcssformat.so in the
environment or with pip's --config-settings library=path/to/libcssformat.so; the wheel is
then tagged for this platform."""

import base64
import hashlib
import io
import os
import re
import sys
import sysconfig
import tarfile
import zipfile

NAME = "cssformat"
SUMMARY = "Formats CSS style sheets with the cssformat library"
REQUIRES_PYTHON = ">=3.8"
PACKAGE = "cssformat"

# The file name the package looks for next to itself.
if sys.platform == "win32":
    LIBRARY_FILE = "cssformat.dll"
elif sys.platform == "darwin":
    LIBRARY_FILE = "libcssformat.dylib"
else:
    LIBRARY_FILE = "libcssformat.so"


def _version() -> str:
    with open(os.path.join(PACKAGE, "__init__.py"), encoding="utf-8") as source:
        found = re.search(r'^__version__ = "([^"]+)"', source.read(), re.MULTILINE)
    if found is None:
        raise RuntimeError(f"{PACKAGE}/__init__.py gives no __version__")
    return found.group(1)


def _package_files():
    """The package's own files, as (path in the archive, path on disk)."""
    for folder, subfolders, files in os.walk(PACKAGE):
        subfolders[:] = sorted(name for name in subfolders if name != "__pycache__")
        for name in sorted(files):
            if not name.endswith((".pyc", ".so", ".dylib", ".dll")):
                path = os.path.join(folder, name)
                yield path.replace(os.sep, "/"), path


def _library(config_settings) -> str:
    named = (config_settings or {}).get("library") or os.environ.get("CSSFORMAT_LIBRARY", "")
    found = named
    if named and not os.path.isabs(named):
        # pip runs the backend in the package's folder (or a copy of it), not where it was
        # started: a relative path is taken from the folder the shell's PWD names, where the
        # user typed it, before this one.
        started = os.environ.get("PWD", "")
        if started and os.path.isfile(os.path.join(started, named)):
            found = os.path.join(started, named)
    if found and not os.path.isfile(found):
        raise FileNotFoundError(f"the cssformat library to bundle, {named}, is not a file")
    return found


def _metadata(version: str) -> bytes:
    return (f"Metadata-Version: 2.1\nName: {NAME}\nVersion: {version}\nSummary: {SUMMARY}\n"
            f"Requires-Python: {REQUIRES_PYTHON}\n").encode("utf-8")


def _record_line(path: str, data: bytes) -> str:
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode("ascii")
    return f"{path},sha256={digest},{len(data)}\n"


def _platform_tag() -> str:
    return re.sub(r"[^A-Za-z0-9]", "_", sysconfig.get_platform())


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    version = _version()
    library = _library(config_settings)
    tag = f"py3-none-{_platform_tag()}" if library else "py3-none-any"
    wheel_name = f"{NAME}-{version}-{tag}.whl"
    info = f"{NAME}-{version}.dist-info"
    entries = []
    for archived, path in _package_files():
        with open(path, "rb") as file:
            entries.append((archived, file.read()))
    if library:
        with open(library, "rb") as file:
            entries.append((f"{PACKAGE}/{LIBRARY_FILE}", file.read()))
    entries.append((f"{info}/METADATA", _metadata(version)))
    wheel = f"Wheel-Version: 1.0\nGenerator: cssformat_backend\nRoot-Is-Purelib: {str(not library).lower()}\nTag: {tag}\n"
    entries.append((f"{info}/WHEEL", wheel.encode("ascii")))
    record = "".join(_record_line(path, data) for path, data in entries) + f"{info}/RECORD,,\n"
    entries.append((f"{info}/RECORD", record.encode("utf-8")))
    with zipfile.ZipFile(os.path.join(wheel_directory, wheel_name), "w", zipfile.ZIP_DEFLATED) as archive:
        for path, data in entries:
            member = zipfile.ZipInfo(path, date_time=(2020, 1, 1, 0, 0, 0))
            # The library must stay executable; every other file is plain.
            member.external_attr = (0o755 if path.endswith(LIBRARY_FILE) else 0o644) << 16
            member.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(member, data)
    return wheel_name


def build_sdist(sdist_directory, config_settings=None):
    version = _version()
    root = f"{NAME}-{version}"
    name = f"{root}.tar.gz"
    files = [("pyproject.toml", "pyproject.toml"), ("build_backend/cssformat_backend.py",
             os.path.join("build_backend", "cssformat_backend.py"))] + list(_package_files())
    with tarfile.open(os.path.join(sdist_directory, name), "w:gz", format=tarfile.PAX_FORMAT) as archive:
        for archived, path in files:
            archive.add(path, arcname=f"{root}/{archived}")
        information = _metadata(version)
        member = tarfile.TarInfo(f"{root}/PKG-INFO")
        member.size = len(information)
        archive.addfile(member, io.BytesIO(information))
    return name
