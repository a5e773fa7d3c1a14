"""The rewrite of Qt's install folder that scripts/qt-for-windows makes in the cache's QtCore, on a
scratch library of its own: the shared cache's is rewritten once and for good, so a build never
meets the rewrite again.

Usage: test_qt_installed_folder.py SCRIPT (scripts/qt-for-windows)"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/qt-for-windows"
INSTALLED = b"qt_prfxpath=C:/Program Files/Kivrel"


def name_installed_folder(prefix):
    """Runs the script's function alone, for a cache at prefix; its exit status."""
    with open(SCRIPT) as script:
        function = re.search(r"^name_installed_folder\(\) \{\n.*?^\}\n", script.read(),
                             re.MULTILINE | re.DOTALL)
    assert function, f"no name_installed_folder in {SCRIPT}"
    return subprocess.run(["bash", "-c", "set -euo pipefail\n" + function.group(0)
                           + 'name_installed_folder', "bash"],
                          env={**os.environ, "prefix": prefix},
                          stderr=subprocess.DEVNULL).returncode


class InstalledFolder(unittest.TestCase):
    def library(self, prefix, around=(b"!<arch>\nqt_epfxpath=x\0", b"qt_hpfxpath=y\0tail")):
        """A QtCore library for a cache at prefix, its buffer among other strings; its path."""
        os.makedirs(os.path.join(prefix, "lib"))
        path = os.path.join(prefix, "lib", "libQt6Core.a")
        with open(path, "wb") as out:
            out.write(around[0] + b"qt_prfxpath=" + prefix.encode() + b"\0" + around[1])
        return path

    def test_the_cache_is_named_as_the_setup_programs_folder_padded_to_the_same_length(self):
        with tempfile.TemporaryDirectory(prefix="qt-6.4.2-mingw-0123456789ab-") as cache:
            library = self.library(cache)
            before = open(library, "rb").read()
            self.assertEqual(name_installed_folder(cache), 0)
            after = open(library, "rb").read()
            built = b"qt_prfxpath=" + cache.encode()
            self.assertEqual(len(after), len(before))
            self.assertNotIn(cache.encode(), after)
            start = before.index(built)
            self.assertEqual(after[:start], before[:start])
            self.assertEqual(after[start:start + len(built) + 1],
                             INSTALLED.ljust(len(built), b"/") + b"\0")
            self.assertEqual(after[start + len(built):], before[start + len(built):])
            # Every later call finds the buffer rewritten and leaves the library alone.
            self.assertEqual(name_installed_folder(cache), 0)
            self.assertEqual(open(library, "rb").read(), after)

    def test_a_cache_whose_name_is_shorter_than_the_folder_is_left_alone(self):
        with tempfile.TemporaryDirectory(prefix="q", dir="/tmp") as scratch:
            cache = os.path.join(scratch, "c")
            library = self.library(cache)
            before = open(library, "rb").read()
            self.assertNotEqual(name_installed_folder(cache), 0)
            self.assertEqual(open(library, "rb").read(), before)


if __name__ == "__main__":
    unittest.main()
