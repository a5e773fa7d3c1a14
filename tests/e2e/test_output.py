"""What the program writes on its own: without a display, one German sentence and exit status 1,
in place of Qt's page of detail and its abort; with a display, Qt's log where the user asks for it,
from the start on."""

import os
import re
import subprocess
import tempfile
import threading

from Xlib import display, error

from kivrel import KIVREL, Program, cases, check, run, wait_until

SENTENCE = "Das Programm kann kein Fenster öffnen: Es ist keine grafische Anzeige erreichbar.\n"


def silent_display():
    """A display number on this machine that no X server answers."""
    for number in range(900, 1000):
        try:
            display.Display(f":{number}").close()
        except error.DisplayError:
            return number
    raise AssertionError("every display from :900 to :999 answers")


# How the display can be missing: the environment that each case sets, beside a runtime folder of
# its own; a callable is looked up when the case runs.
NO_DISPLAY = {
    "no display named": {},
    "an empty display name": {"DISPLAY": ""},
    "a display without a server": {"DISPLAY": lambda: f":{silent_display()}"},
    "a display over TCP without a server": {"DISPLAY": lambda: f"localhost:{silent_display()}"},
    "a Wayland session without its compositor": {"XDG_SESSION_TYPE": "wayland",
                                                  "WAYLAND_DISPLAY": "wayland-gone"},
    "a Wayland session without its compositor and X display": {
        "XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "wayland-gone",
        "DISPLAY": lambda: f":{silent_display()}"},
}
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")


@cases(NO_DISPLAY, lambda case: f"with {case} the program says so and fails")
def test_without_a_display(case):
    with tempfile.TemporaryDirectory() as runtime:
        env = {key: value for key, value in os.environ.items() if key not in DISPLAY_VARIABLES}
        env.update({key: value() if callable(value) else value
                    for key, value in NO_DISPLAY[case].items()}, XDG_RUNTIME_DIR=runtime)
        ended = subprocess.run([KIVREL], env=env, capture_output=True, timeout=30)
    check(ended.returncode == 1, f"exit status {ended.returncode}")
    check(ended.stderr == SENTENCE.encode(), f"wrote {ended.stderr!r}")
    check(ended.stdout == b"", f"printed {ended.stdout!r}")


def test_qt_logs_as_asked_from_the_start_and_while_keys_are_pressed():
    env = dict(os.environ, QT_LOGGING_RULES="qt.qpa.*.debug=true")
    with Program(env=env, stderr=subprocess.PIPE) as program:
        lines = []

        def read():
            for line in program.process.stderr:
                lines.append(line)

        threading.Thread(target=read, daemon=True).start()
        program.activate()
        # Held back until the display answered, then written.
        started = re.compile(rb'(qt\.qpa\.\w+: )?Successfully loaded Qt platform plugin "xcb"\n')
        wait_until(lambda: any(started.fullmatch(line) for line in list(lines)),
                   "the log of the platform's start")
        keys = ("Tab", "Tab", "Tab")
        program.keys(*keys)

        def logged(kind):
            pattern = re.compile(rb"qt\.qpa\.events: .*\bXCB_KEY_" + kind + rb"\b")
            return sum(1 for line in list(lines) if pattern.match(line))

        wait_until(lambda: logged(b"PRESS") == logged(b"RELEASE") == len(keys),
                   f"{len(keys)} key presses and releases in Qt's log, not "
                   f"{logged(b'PRESS')} and {logged(b'RELEASE')}", 5)


if __name__ == "__main__":
    run()
