"""What the program writes on its own: without a display, or with a platform plugin that cannot
show a window, one German sentence and exit status 1, in place of Qt's page of detail and its
abort; with a display, Qt's log where the user asks for it, from the start on, and where its
streams are closed or read by no one, no harm to the program."""

import os
import re
import subprocess
import tempfile
import threading

import pytest
from Xlib import display, error

from kivrel import KIVREL, Program, check, wait_until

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


# With each, the program says so and fails.
@pytest.mark.parametrize("case", NO_DISPLAY)
def test_without_a_display(case):
    with tempfile.TemporaryDirectory() as runtime:
        env = {key: value for key, value in os.environ.items() if key not in DISPLAY_VARIABLES}
        env.update({key: value() if callable(value) else value
                    for key, value in NO_DISPLAY[case].items()}, XDG_RUNTIME_DIR=runtime)
        ended = subprocess.run([KIVREL], env=env, capture_output=True, timeout=30)
    check(ended.returncode == 1, f"exit status {ended.returncode}")
    check(ended.stderr == SENTENCE.encode(), f"wrote {ended.stderr!r}")
    check(ended.stdout == b"", f"printed {ended.stdout!r}")


# Platform plugins that load on this machine and can show no window: the framebuffer without a
# framebuffer device fails as its first window is made, EGL without a display as Qt starts.
UNUSABLE_PLUGINS = ("linuxfb", "eglfs")


# With each, the program says so and fails.
@pytest.mark.parametrize("plugin", UNUSABLE_PLUGINS)
def test_an_unusable_platform_plugin(plugin):
    with tempfile.TemporaryDirectory() as runtime:
        env = dict(os.environ, QT_QPA_PLATFORM=plugin, XDG_RUNTIME_DIR=runtime)
        ended = subprocess.run([KIVREL], env=env, capture_output=True, timeout=30)
    check(ended.returncode == 1, f"exit status {ended.returncode}")
    check(ended.stderr == SENTENCE.encode(), f"wrote {ended.stderr!r}")


def warning_runtime_folder():
    """A runtime folder open to all, of which Qt warns as it starts: a message held for later."""
    folder = tempfile.mkdtemp()
    os.chmod(folder, 0o777)
    return folder


# The standard streams that the starting program closed, as a shell's redirections close them.
CLOSED_STREAMS = {
    "standard input": (0,),
    "standard output": (1,),
    "standard error": (2,),
    "all three streams": (0, 1, 2),
}


# With each closed, the window opens and closes.
@pytest.mark.parametrize("case", CLOSED_STREAMS)
def test_closed_standard_streams(case):
    closed = CLOSED_STREAMS[case]
    runtime = warning_runtime_folder()
    try:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        redirections = " ".join(f"{stream}>&-" for stream in closed)
        with Program(env=env, wrapper=["sh", "-c", f'exec "$@" {redirections}', "sh"]) as program:
            # A closed stream is opened on /dev/null, not on the next file the program opens.
            for stream in closed:
                target = os.readlink(f"/proc/{program.pid}/fd/{stream}")
                check(target == "/dev/null", f"stream {stream} is {target}")
            program.activate()
            program.keys("alt+F4")
            check(program.wait_exit(10) == 0, "exit status 0")
    finally:
        os.rmdir(runtime)


def test_output_that_no_one_reads_does_not_end_the_program():
    runtime = warning_runtime_folder()
    reader, writer = os.pipe()
    os.close(reader)
    try:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_LOGGING_RULES="qt.qpa.*.debug=true")
        with Program(env=env, stdout=writer, stderr=writer) as program:
            program.activate()
            program.keys("Tab", "alt+F4")
            status = program.wait_exit(10)
        check(status == 0, f"exit status {status}")
    finally:
        os.close(writer)
        os.rmdir(runtime)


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
