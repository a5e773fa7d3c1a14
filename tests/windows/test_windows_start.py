"""How kivrel.exe starts under Wine: with the show state that start /max and start /min hand
over, at the densities that Windows offers, and without a window to open."""

import os
import subprocess

import pytest

from wine import PROBE, PROGRAM, YARDSTICK, Prefix
from windowsscreen import centred, ink
from kivrel import Screenshot, check, wait_until, xdotool
from layout import CAPTION, CLIENT, MESSAGE_TITLE

SHOTS = os.environ.get("KIVREL_SHOTS", ".")


def test_start_max_starts_maximised_and_restores_to_its_size_centred():
    with Prefix() as prefix, prefix.run(start="/max"):
        wait_until(lambda: (w := prefix.probe(CAPTION)) and w["maximized"] and w,
                   lambda: f"a maximised window, not {prefix.probe(CAPTION)}")
        # Wine maps a window without a thick frame at its own size, maximised or not: that it fills
        # the work area is seen with the maximise box (test_windows_window).
        prefix.probe(CAPTION, "restore")
        restored = wait_until(lambda: (w := prefix.probe(CAPTION)) and not w["maximized"] and w,
                              "the window to restore")
        check(tuple(restored["client"][2:]) == CLIENT, f"restored to {restored['client']}")
        expected = centred(restored["frame"], restored["monitor"], restored["work_area"])
        check(tuple(restored["frame"][:2]) == expected,
              f"restored to {restored['frame']}, centred at {expected}")


def test_wine_shows_a_plain_qt_window_started_with_start_max_normal():
    """Windows applies the show state of the start-up information to a program's first
    ShowWindow, whatever the program asks; Wine does not, so a plain Qt window built the same way
    opens normal there. Kivrel reads the show state itself (the test above)."""
    with Prefix() as prefix, prefix.run(program=YARDSTICK, start="/max"):
        window = wait_until(lambda: prefix.probe(CAPTION), "the yardstick as Windows has it")
        check(not window["maximized"], f"Wine maximised the yardstick: {window}")


def test_start_min_starts_minimised_without_the_focus():
    with Prefix() as prefix, prefix.run(start="/min") as program:
        window = wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        check(window["minimized"], f"not minimised: {window}")
        check(not window["foreground"], "the minimised window took the focus")
        check(program.is_iconic(), "the X window is not iconic")
        check(prefix.taskbar(CAPTION) == [{"text": "Kivrel", "minimized": True}],
              f"taskbar buttons {prefix.taskbar(CAPTION)}")


# The show states that a starting program can hand over (a shortcut's "Run" field among them), and
# how the window first shows with each: maximised, minimised without the focus, or normal.
SHOW_STATES = [("SW_SHOWNORMAL", 1, "normal"), ("SW_SHOWMAXIMIZED", 3, "maximized"),
               ("SW_SHOWMINIMIZED", 2, "minimized"), ("SW_MINIMIZE", 6, "minimized"),
               ("SW_SHOWMINNOACTIVE", 7, "minimized")]


@pytest.mark.parametrize("show, state", [(show, state) for _, show, state in SHOW_STATES],
                         ids=[name for name, *_ in SHOW_STATES])
def test_the_show_state_in_the_start_up_information(show, state):
    with Prefix() as prefix:
        prefix.wine(PROBE, "-start", str(show), "Z:" + os.path.abspath(PROGRAM).replace("/", "\\"))
        window = wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        shown = ("maximized" if window["maximized"]
                 else "minimized" if window["minimized"] else "normal")
        check(shown == state, f"shows {shown}, not {state}: {window}")
        check(window["foreground"] == (state != "minimized"), f"the focus: {window}")
        prefix.probe(CAPTION, "wm_close")
        wait_until(lambda: prefix.probe(CAPTION) is None, "the window to close")


# The densities that Windows offers beside 96: Qt scales the form by 1.25, 1.5 and 2.
@pytest.mark.parametrize("dpi", (120, 144, 192), ids=lambda dpi: f"{dpi}dpi")
def test_the_density_scales_the_form(dpi):
    with Prefix(dpi=dpi) as prefix, prefix.run() as program:
        window = wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        check(window["dpi"] == dpi, f"the screen's density {window['dpi']}")
        scale = dpi / 96
        expected = (round(CLIENT[0] * scale), round(CLIENT[1] * scale))
        size = tuple(window["client"][2:])
        check(all(abs(a - b) <= 1 for a, b in zip(size, expected)),
              f"client area {size} at {dpi} dpi, not {expected}")
        Screenshot(os.path.join(SHOTS, f"windows_{dpi}dpi.png"))
        program.activate()
        program.keys("alt+e")
        wait_until(lambda: ink(program, "LstBoxUnsortiert", scale=scale) > 0,
                   f"a draw at {dpi} dpi")


@pytest.mark.parametrize("dpi", (120, 192), ids=lambda dpi: f"{dpi}dpi")
def test_the_density_keeps_the_form_and_its_message_centred(dpi):
    """The frames are centred in the screen's pixels, the client area scaled by the density."""
    with Prefix(dpi=dpi) as prefix, prefix.run() as program:
        window = wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        program.open_message()
        box = prefix.probe(MESSAGE_TITLE)
        for name, shown in (("form", window), ("message", box)):
            expected = centred(shown["frame"], shown["monitor"], shown["work_area"])
            check(tuple(shown["frame"][:2]) == expected,
                  f"the {name}'s frame {shown['frame']} at {dpi} dpi, centred at {expected}")


def activate_box(title):
    """Activates the message box with this caption (exactly); its X window, or None while there
    is no such box."""
    found = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], capture_output=True,
                           text=True).stdout.split()
    if not found:
        return None
    xdotool("windowactivate", "--sync", found[0])
    return found[0]


def geometry(window):
    """An X window's place and size, as (x, y, width, height)."""
    found = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                           capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=") for line in found.split())
    return tuple(int(values[name]) for name in ("X", "Y", "WIDTH", "HEIGHT"))


def test_a_start_without_its_window_shows_one_german_sentence_and_ends_with_status_1():
    with Prefix() as prefix:
        # No platform plugin of that name: Qt cannot make a window. Qt 6.4 shows a box of its own
        # first, with the executable's name as caption, then hands the failure over.
        prefix.set_variable("QT_QPA_PLATFORM", "none")
        process = subprocess.Popen(["wine", PROGRAM], env=prefix.environment)
        try:
            wait_until(lambda: activate_box("kivrel"), "Qt's box", 20)
            xdotool("key", "Return")
            box = wait_until(lambda: activate_box("Kivrel"), "the application's error box", 20)
            shot = Screenshot(os.path.join(SHOTS, "windows_start_failure.png"))
            # The error's icon, red, stands left of the text, where a warning's would be yellow.
            x, y, _, height = geometry(box)
            red = sum(r > 150 and g < 100 and b < 100
                      for row in shot.region(x, y, 60, height) for r, g, b in row)
            check(red > 100, f"{red} red pixels where the box's icon stands")
            texts = prefix.texts("Kivrel")
            check("Das Programm kann sein Fenster nicht \u00f6ffnen." in texts,
                  f"the box says {texts!r}")
            xdotool("key", "Return")
            check(process.wait(20) == 1, f"exit status {process.returncode}")
        finally:
            process.kill()
