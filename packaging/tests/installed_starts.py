"""The installed program starts from its install tree, shows its window with the window class
that the desktop entry expects, and ends with status 0 when the window manager closes it.

Runs inside tests/e2e/xsession. KIVREL_ROOT is the install tree (a DESTDIR with usr/ in it),
KIVREL_APP_ID the desktop entry's id."""

import os
import re
import subprocess
import sys

# The caption, as the end-to-end tests read it from the form's layout file.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "e2e"))
from layout import CAPTION  # noqa: E402

ROOT = os.environ["KIVREL_ROOT"]
APP_ID = os.environ["KIVREL_APP_ID"]
PROGRAM = os.path.join(ROOT, "usr", "bin", "kivrel")
DESKTOP = os.path.join(ROOT, "usr", "share", "applications", APP_ID + ".desktop")
# For xdotool's extended regular expressions, where Python's escapes would not all hold.
CAPTION_PATTERN = "^" + re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", CAPTION) + "$"
# Upper bounds so that a hang fails the test instead of stalling the run; nothing is timed.
LIMIT = 30


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def desktop_entry_key(key):
    group = None
    with open(DESKTOP, encoding="utf-8") as entry:
        for line in entry:
            line = line.rstrip("\n")
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and line.startswith(key + "="):
                return line[len(key) + 1:]
    fail(f"{DESKTOP} has no {key}")


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True, timeout=LIMIT)
    if result.returncode != 0:
        fail(f"{' '.join(command)} exited with {result.returncode}: {result.stderr.strip()}")
    return result.stdout


def window_pid(window):
    match = re.fullmatch(r"_NET_WM_PID\(CARDINAL\) = (\d+)",
                         run("xprop", "-id", window, "_NET_WM_PID").strip())
    return int(match.group(1)) if match else None


def main():
    wm_class = desktop_entry_key("StartupWMClass")
    if not os.access(PROGRAM, os.X_OK):
        fail(f"{PROGRAM} is not installed")
    program = subprocess.Popen([PROGRAM], cwd=ROOT, stdin=subprocess.DEVNULL)
    try:
        try:
            found = run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                        CAPTION_PATTERN)
        except subprocess.TimeoutExpired:
            fail(f"no visible window named '{CAPTION}'")
        windows = found.split()
        # The window must be this program's, not one left from elsewhere.
        ours = [w for w in windows if window_pid(w) == program.pid]
        if len(ours) != 1:
            fail(f"expected one window of process {program.pid}, found {ours} among {windows}")
        window = ours[0]
        print(f"window {window}: {run('xprop', '-id', window, 'WM_NAME').strip()}")

        line = run("xprop", "-id", window, "WM_CLASS").strip()
        print(f"window {window}: {line}")
        match = re.fullmatch(r'WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"', line)
        if not match:
            fail(f"unexpected WM_CLASS: {line}")
        instance, klass = match.groups()
        if klass != wm_class:
            fail(f"window class is '{klass}', the desktop entry expects StartupWMClass={wm_class}")
        if instance != "kivrel":
            fail(f"window instance is '{instance}', expected 'kivrel'")

        # Close it as a user would: the window manager's Alt+F4 on the active window.
        run("xdotool", "windowactivate", "--sync", window, "key", "alt+F4")
        try:
            status = program.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            fail("the program did not end after Alt+F4")
        if status != 0:
            fail(f"the program ended with status {status}")
        print(f"closed with Alt+F4, exit status {status}")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


if __name__ == "__main__":
    main()
