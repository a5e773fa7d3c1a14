"""The program in a Wayland session, as tests/e2e/westonsession makes it: with an X display at
hand it runs through XWayland and keeps its X11 window; on Wayland itself it names its desktop
entry, and says nothing on the way.

Weston's XWayland window manager is not openbox: it keeps no client list, work area or frame
extents, places a window where the window asked to be when it was mapped and ignores later moves,
and ignores the size hints (it maximises a window whatever they say). Where the compositor put a
window only weston's scene graph tells (weston-debug)."""

import glob
import os
import re
import shutil
import subprocess
import tempfile

import pytest
from Xlib import X

from kivrel import KIVREL, Program, check, wait_until
from layout import CAPTION, CLIENT, WM_CLASS
HERE = os.path.dirname(os.path.abspath(__file__))
# The desktop entry that the package installs, by its file name.
ENTRIES = glob.glob(os.path.join(HERE, "..", "..", "packaging", "*.desktop"))
DESKTOP_ENTRY = os.path.basename(ENTRIES[0])[:-len(".desktop")] if len(ENTRIES) == 1 else None
US_POSITION = 1


def view_origin(title=CAPTION):
    """The top-left corner of the window's view in the compositor: its frame with the shadow."""
    graph = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                           timeout=10, check=True).stdout
    view = r"top-level window '" + re.escape(title) + r"'.*\n\s*position: \((-?\d+), (-?\d+)\)"
    match = re.search(view, graph)
    return (int(match.group(1)), int(match.group(2))) if match else None


def screenshot(name):
    """Weston's own picture of the screen, beside the other tests' screenshots."""
    shots = os.environ.get("KIVREL_SHOTS")
    if not shots:
        return
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=30)
        shutil.move(glob.glob(os.path.join(folder, "*.png"))[0], os.path.join(shots, name))


def test_a_wayland_session_with_xwayland_gets_the_x11_window():
    check(os.environ.get("XDG_SESSION_TYPE") == "wayland" and os.environ.get("WAYLAND_DISPLAY")
          and os.environ.get("DISPLAY") and not os.environ.get("QT_QPA_PLATFORM"),
          "a Wayland session with XWayland and no platform of the user's")
    with Program() as program:  # found among the X display's windows
        check(program.wm_class() == WM_CLASS, f"class {program.wm_class()}")
        check(program.client_geometry()[2:] == CLIENT, f"client area {program.client_geometry()}")
        # Not resizable by a drag, as X11 says it: a minimum of its size and a size step beyond any
        # screen. Weston ignores both, and a headless weston has no pointer to drag with.
        hints = program.normal_hints()
        screen = program.root.get_geometry()
        check((hints.min_width, hints.min_height) == CLIENT, f"minimum size {hints}")
        check((hints.base_width, hints.base_height) == CLIENT, f"base size {hints}")
        check(hints.width_inc > screen.width and hints.height_inc > screen.height, f"steps {hints}")
        # The window asks before it is mapped to stand with its client area in the middle, the
        # frame being unknown then; weston hangs its frame there, so the client area lies right of
        # and below that point by no more than the frame's top-left part.
        flags, x, y = program.window.get_full_property(
            program.atom("WM_NORMAL_HINTS"), X.AnyPropertyType).value[:3]
        check(flags & US_POSITION, "a position of its own")
        check(abs(2 * x + CLIENT[0] - screen.width) <= 1
              and abs(2 * y + CLIENT[1] - screen.height) <= 1,
              f"asked for {x}, {y} on a screen of {screen.width} by {screen.height}")
        origin = wait_until(view_origin, "the window in weston's scene graph")
        inset = program.window.get_geometry()  # the client area within weston's frame
        client = (origin[0] + inset.x, origin[1] + inset.y)
        check(0 <= client[0] - x <= inset.x and 0 <= client[1] - y <= inset.y,
              f"client area at {client}, asked for {x}, {y}, frame inset {inset.x}, {inset.y}")
        screenshot("test_wayland_xwayland.png")


def wayland_view(pid, title=CAPTION):
    """The app id of the process's top-level window on Wayland, once the compositor shows it
    (weston gives a window a view when it has a picture); None before."""
    graph = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                           timeout=10, check=True).stdout
    view = (r"role xdg_toplevel, PID " + str(pid) + r", .*top-level window '" + re.escape(title)
            + r"'(?: of (\S+))?, ")
    match = re.search(view, graph)
    return (match.group(1) or "") if match else None


# The ways to Wayland itself: the variables changed (None: taken out).
ON_WAYLAND = {
    "the user's own platform wins": {"QT_QPA_PLATFORM": "wayland"},
    "no X display": {"DISPLAY": None},
}


@pytest.mark.parametrize("case", ON_WAYLAND)
def test_on_wayland_the_window_names_its_desktop_entry(case):
    check(DESKTOP_ENTRY, f"one desktop entry in packaging/, not {ENTRIES}")
    check(os.environ.get("WAYLAND_DISPLAY") and os.environ.get("DISPLAY"), "Wayland and XWayland")
    env = {key: value for key, value in {**os.environ, **ON_WAYLAND[case]}.items()
           if value is not None}
    with tempfile.TemporaryFile(mode="w+") as errors:
        process = subprocess.Popen([KIVREL], env=env, stderr=errors)
        try:
            app_id = wait_until(lambda: wayland_view(process.pid),
                                f"{case}: the window on Wayland")
        finally:
            process.kill()
            process.wait()
        errors.seek(0)
        said = errors.read()
    check(app_id == DESKTOP_ENTRY, f"{case}: app id '{app_id}'")
    check(not said, f"{case}: the program said {said!r}")
