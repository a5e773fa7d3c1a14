"""Runs Windows programs under Wine for the tests, each run in a Wine prefix of its own.

A 64-bit prefix is booted once into a template (`python3 wine.py boot DIR`, the ctest fixture
windows_prefix), with Arial mapped to Liberation Sans, which has its metrics; each test copies
it (Prefix), so that no run sees what another left in the registry. `python3 wine.py run DIR
PROGRAM ARGS...` runs one program so, to its end, and passes its exit status on: the Windows
build's emulator, which runs its test suites. Wine's windows are X
windows under the X session's window manager (tests/e2e/xsession): kivrel.Program reads and
drives them as on Linux, and winprobe.exe reads a window as Windows itself has it.

The environment that the ctest targets set:
  KIVREL_WINE_TEMPLATE      the booted template prefix
  KIVREL_WINDOWS_PROGRAM    kivrel.exe
  KIVREL_WINDOWS_YARDSTICK  kivrel-bare.exe, the same window on plain Qt, built the same way
  KIVREL_WINPROBE           winprobe.exe (winprobe.c)
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from kivrel import Program  # noqa: E402

TEMPLATE = os.environ.get("KIVREL_WINE_TEMPLATE", "")
PROGRAM = os.environ.get("KIVREL_WINDOWS_PROGRAM", "build-windows/bin/kivrel.exe")
YARDSTICK = os.environ.get("KIVREL_WINDOWS_YARDSTICK", "build-windows/bin/kivrel-bare.exe")
PROBE = os.environ.get("KIVREL_WINPROBE", "")

# 64-bit Windows; Mono and Gecko are not offered; Wine's own messages stay out of the tests'.
WINE_ENVIRONMENT = {"WINEARCH": "win64", "WINEDLLOVERRIDES": "mscoree,mshtml=", "WINEDEBUG": "-all"}

# Marks a template that has booted to the end, with the Wine that booted it.
COMPLETE = "kivrel-template"


def wine_version():
    return subprocess.run(["wine", "--version"], capture_output=True, text=True,
                          check=True).stdout.strip()


def boot(template):
    """Boots a prefix into the template folder unless one of this Wine's is there already."""
    marker = os.path.join(template, COMPLETE)
    if os.path.exists(marker) and open(marker).read() == wine_version():
        return
    shutil.rmtree(template, ignore_errors=True)
    environment = {**os.environ, **WINE_ENVIRONMENT, "WINEPREFIX": template}
    environment.pop("DISPLAY", None)
    subprocess.run(["wineboot", "-i"], env=environment, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    # Before the first program measures a font: Wine keeps what it found.
    subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", "Arial",
                    "/d", "Liberation Sans", "/f"], env=environment, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=environment, check=True)
    with open(marker, "w") as out:
        out.write(wine_version())


class Prefix:
    """A copy of the template for one test, removed with its Wine server at the end of the
    with-block. The system's files are shared with the template (hard links), the registry is the
    copy's own: Wine writes the registry anew, never the system's files."""

    def __init__(self, dpi=96, template=TEMPLATE):
        if not os.path.exists(os.path.join(template, COMPLETE)):
            raise AssertionError(f"no booted Wine prefix in {template!r} (see wine.py boot)")
        self.path = tempfile.mkdtemp(prefix="kivrel-wine-")
        os.rmdir(self.path)
        subprocess.run(["cp", "-al", template, self.path], check=True)
        for name in os.listdir(self.path):
            if name.endswith(".reg"):
                copy = os.path.join(self.path, name)
                os.unlink(copy)
                shutil.copy2(os.path.join(template, name), copy)
        self.environment = {**os.environ, **WINE_ENVIRONMENT, "WINEPREFIX": self.path}
        if dpi != 96:
            self.set_dpi(dpi)

    def set_dpi(self, dpi):
        """The screen's density as Windows users set it, which Wine takes from the registry."""
        self.wine("reg", "add", r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software"
                  r"\Fonts", "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")

    def set_variable(self, name, value):
        """Sets an environment variable for the programs that start after, as a Windows user
        does; Wine hands not every Unix variable over."""
        self.wine("reg", "add", r"HKCU\Environment", "/v", name, "/d", value, "/f")

    def wine(self, *args, check=True, text=True):
        """Runs a Windows command (a Wine program, or a .exe by its Unix path) to its end. Its
        output goes through files: Wine's services, which a command may start, keep what they
        inherit open for as long as the prefix runs."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            status = subprocess.run(["wine", *args], env=self.environment, stdout=out,
                                    stderr=err).returncode
            out.seek(0)
            err.seek(0)
            result = subprocess.CompletedProcess(args, status, out.read(), err.read())
        if text:
            result.stdout = result.stdout.decode("utf-8", "replace")
            result.stderr = result.stderr.decode("utf-8", "replace")
        if check:
            result.check_returncode()
        return result

    def probe(self, title, command=None):
        """The window with this title as Windows has it (see winprobe.c), or None while there is
        none; with a command, posts that system command to it instead."""
        result = self.wine(PROBE, title, *([command] if command else []), check=False)
        if result.returncode == 2:
            return None
        if result.returncode != 0:
            raise AssertionError(f"winprobe {title!r} {command or ''}: {result.stderr.strip()}")
        return json.loads(result.stdout) if command is None else None

    def texts(self, title):
        """The texts of a window's controls (a message box's text and buttons, for one)."""
        return self.wine(PROBE, title, "texts").stdout.splitlines()

    def taskbar(self, title):
        """The taskbar buttons of the process that shows this window: each one's text and whether
        it shows minimised."""
        return json.loads(self.wine(PROBE, title, "taskbar").stdout)

    def program_file(self, path=PROGRAM):
        """A program file's version strings and whether it carries the icon MAINICON."""
        windows_path = "Z:" + os.path.abspath(path).replace("/", "\\")
        return json.loads(self.wine(PROBE, "-file", windows_path).stdout)

    def clipboard(self):
        """The Windows clipboard's text, as UTF-8 bytes; None while it holds none."""
        result = self.wine(PROBE, "-clipboard", check=False, text=False)
        return result.stdout if result.returncode == 0 else None

    def run(self, *args, program=PROGRAM, start=None, environment=None):
        """Starts a Windows program, as kivrel.Program does on Linux: directly, or with a show
        state as `start /max` or `start /min` hands it over ("/max", "/min")."""
        wrapper = ["wine"]
        if start:
            # start waits for the program and passes its exit status on.
            wrapper += ["start", "/wait", start, "/unix"]
        return Program(*args, program=program, wrapper=wrapper,
                       env={**self.environment, **(environment or {})})

    def end_session(self):
        """Ends the Windows session as Windows does when the user logs off."""
        return self.wine("wineboot", "--end-session", check=False)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.environment, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.environment, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.path, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


def run_to_the_end(template, program, *args):
    """Runs a Windows console program in a copy of the template and returns its exit status."""
    with Prefix(template=template) as prefix:
        # The plugins folder of the install folder that Qt for Windows names: a suite that looks
        # for plugins there finds the folder.
        os.makedirs(os.path.join(prefix.path, "drive_c", "Program Files", "Kivrel", "plugins"))
        # Wine gives a console program no console window, and without one Qt sends its messages,
        # and QtTest its results, to the debugger instead of to stderr and stdout.
        environment = {**prefix.environment, "WINEQT_FORCE_STDERR_LOGGING": "1"}
        return subprocess.run(["wine", program, *args], env=environment).returncode


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "boot":
        boot(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == "run":
        sys.exit(run_to_the_end(*sys.argv[2:]))
    else:
        sys.exit("usage: wine.py boot TEMPLATE | wine.py run TEMPLATE PROGRAM [ARGS...]")
