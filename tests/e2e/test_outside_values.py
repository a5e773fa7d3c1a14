"""Values from outside the program, bounded: scale factors that give no usable window are
ignored; frame extents that any client sets never move the window, with or without a window
manager; a work area too small for the window leaves it on the screen; a screen that shrinks
brings the window back onto it; a drag announced by another client leaves the window usable.
On a 1280x1024 screen, under openbox where the case asks for a window manager."""

import contextlib
import os
import subprocess
import time

import pytest
from Xlib import X, Xatom, display, protocol

from kivrel import Program, check, end, wait_until

WIDTH, HEIGHT = 1280, 1024
UNUSABLE = "{}={} ist kein brauchbarer Skalierungsfaktor: Das Programm nimmt den des Bildschirms."


@contextlib.contextmanager
def window_manager(wanted=True):
    """openbox for the block, once it has claimed the screen; nothing where none is wanted."""
    if not wanted:
        yield
        return
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        x = display.Display()
        check_atom = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_until(lambda: x.screen().root.get_full_property(check_atom, X.AnyPropertyType),
                   "openbox to claim the screen")
        x.close()
        yield
    finally:
        end(manager)
        # What a manager leaves on the root window would make the next run take it for running.
        for name in ("_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_CLIENT_LIST",
                     "_NET_CLIENT_LIST_STACKING", "_NET_WORKAREA", "_NET_ACTIVE_WINDOW"):
            subprocess.run(["xprop", "-root", "-remove", name], check=True)


def settle():
    """Time for the program to take up what a client has just done, where nothing it does shows
    that it has."""
    time.sleep(1)


# Each case: the variable, its value, and the client area that the window then has.
SCALE_FACTORS = [
    ("QT_SCALE_FACTOR", "0", (274, 261)),
    ("QT_SCALE_FACTOR", "nan", (274, 261)),
    ("QT_SCALE_FACTOR", "inf", (274, 261)),
    ("QT_SCALE_FACTOR", "-2", (274, 261)),
    ("QT_SCALE_FACTOR", "0.01", (274, 261)),
    ("QT_SCALE_FACTOR", "1e6", (274, 261)),
    ("QT_SCREEN_SCALE_FACTORS", "0.01", (274, 261)),
    ("QT_SCREEN_SCALE_FACTORS", "1e6", (274, 261)),
    ("QT_SCALE_FACTOR", "2", (548, 522)),
    ("QT_SCREEN_SCALE_FACTORS", "2", (548, 522)),
]


# Each gives a window of its size, and one of the program's own size is said to be ignored.
@pytest.mark.parametrize(("variable", "value", "size"), SCALE_FACTORS,
                         ids=[f"{variable}={value}" for variable, value, _ in SCALE_FACTORS])
def test_scale_factors_that_give_no_usable_window_are_ignored(variable, value, size):
    env = dict(os.environ, **{variable: value})
    with window_manager(), Program(env=env, stderr=subprocess.PIPE) as program:
        found = program.client_geometry()[2:]
        program.process.terminate()
        program.wait_exit(10)
        lines = program.process.stderr.read().decode().splitlines()
    check(found == size, f"a client area of {found}")
    said = [UNUSABLE.format(variable, value)] if size == (274, 261) else []
    check(lines == said, f"wrote {lines}")


EXTENTS = ("100000,0,0,0", "0,0,300,0", "2147483647,2147483647,2147483647,2147483647")


# Frame extents set by a client move nothing, under openbox or without a window manager.
@pytest.mark.parametrize("extents", EXTENTS)
@pytest.mark.parametrize("managed", (False, True), ids=("unmanaged", "openbox"))
def test_frame_extents_of_any_client_never_move_the_window(managed, extents):
    with window_manager(managed), (Program() if managed else Unmanaged()) as program:
        settle()
        before = program.client_geometry()
        subprocess.run(["xprop", "-id", str(program.window.id), "-f", "_NET_FRAME_EXTENTS", "32c",
                        "-set", "_NET_FRAME_EXTENTS", extents], check=True)
        settle()
        check(program.client_geometry() == before,
              f"the window moved from {before} to {program.client_geometry()}")
        program.process.terminate()
        status = program.wait_exit(10)
    check(status == 0, f"exit status {status}")


@contextlib.contextmanager
def work_area(area):
    """The work area that a window manager would publish for a dock over most of the screen; set
    here without one, as managers clamp such docks (openbox to half the screen)."""
    subprocess.run(["xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                    ",".join(map(str, area))], check=True)
    try:
        yield
    finally:
        subprocess.run(["xprop", "-root", "-remove", "_NET_WORKAREA"], check=True)


class Unmanaged(Program):
    """A run without a window manager, whose windows are the root window's own children."""

    def _clients(self):
        return self.root.query_tree().children


def within(frame, screen):
    x, y, width, height = frame
    left, top, screen_width, screen_height = screen
    return (x >= left and y >= top and x + width <= left + screen_width
            and y + height <= top + screen_height)


def test_a_work_area_too_small_for_the_window_leaves_it_on_the_screen():
    with work_area((0, 900, WIDTH, HEIGHT - 900)), Unmanaged() as program:
        settle()
        check(within(program.client_geometry(), (0, 0, WIDTH, HEIGHT)),
              f"the window {program.client_geometry()} on the screen")


@contextlib.contextmanager
def monitor(geometry):
    """The screen's one monitor replaced by a smaller one for the block, as a change of
    resolution shrinks it; (x, y, width, height) at 96 ppi."""
    x, y, width, height = geometry
    subprocess.run(["xrandr", "--setmonitor", "kivrel-small",
                    f"{width}/{width * 254 // 960}x{height}/{height * 254 // 960}+{x}+{y}",
                    "screen"], check=True, stdout=subprocess.DEVNULL)
    try:
        yield
    finally:
        subprocess.run(["xrandr", "--delmonitor", "kivrel-small"], check=True,
                       stdout=subprocess.DEVNULL)


SMALL = (0, 0, 640, 480)


def test_a_screen_that_shrinks_brings_the_window_back():
    with window_manager(), Program() as program:
        wait_until(program.is_centred, "the window centred", 3)
        check(not within(program.frame_geometry(), SMALL), "the window outside the small screen")
        with monitor(SMALL):
            wait_until(lambda: within(program.frame_geometry(), SMALL),
                       lambda: f"the frame {program.frame_geometry()} on the screen {SMALL}", 5)


# Without a window manager, which would move the window itself (openbox puts it back in part).
def test_a_window_put_partly_off_the_screen_by_the_user_stays_there():
    with Unmanaged() as program:
        settle()
        subprocess.run(["xdotool", "windowmove", str(program.window.id), "1100", "600"],
                       check=True)
        wait_until(lambda: program.client_geometry()[0] > 1000, "the move")
        settle()
        moved = program.client_geometry()
        with monitor(SMALL):
            settle()
            check(program.client_geometry() == moved,
                  f"the window moved from {moved} to {program.client_geometry()}")


def test_a_drag_announced_from_its_own_window_leaves_the_window_usable():
    with window_manager(), Program() as program:
        x = program.x
        window = program.window
        source = window.id
        for name, data in (("XdndEnter", [source, 5 << 24, Xatom.STRING, 0, 0]),
                           ("XdndPosition", [source, 0, (600 << 16) | 500, X.CurrentTime,
                                             x.intern_atom("XdndActionCopy")])):
            event = protocol.event.ClientMessage(window=window, client_type=x.intern_atom(name),
                                                 data=(32, data))
            window.send_event(event, event_mask=0)
        x.flush()
        settle()
        program.activate()
        program.keys("alt+F4")
        check(program.wait_exit(10) == 0, "exit status 0")
