"""The main window and its message under the window manager that the X session started (named in
KIVREL_WINDOW_MANAGER), as a user of that desktop meets them: centred on the screen with their
frames, left where the user drags them, maximised to the work area and restored, minimised until
restored, and never resized by a drag on the border; on the desktop that the fixtures set up
(conftest.py): a panel (KIVREL_PANEL) and a density (KIVREL_DPI)."""

import os
import time

import pytest
from Xlib import X, display, protocol

from kivrel import Program, check, wait_until, xdotool
from layout import CLIENT

MANAGER = os.environ.get("KIVREL_WINDOW_MANAGER", "openbox")
DPI = int(os.environ.get("KIVREL_DPI", "96"))
# The client area in the screen's pixels, as Qt rounds it at the density.
SIZE = tuple(int(length * DPI / 96 + 0.5) for length in CLIENT)


@pytest.fixture
def program(program):
    """The program, framed, once the manager is done with placing it."""
    time.sleep(0.3)
    return program


def where(program, window=None):
    x, y, width, height = program.frame_geometry(window)
    return (f"frame {(x, y, width, height)} on {program.screens()[0]} with the work area "
            f"{program.work_area()}, not at {program.centred_top_left((width, height))}")


def holds(predicate, what, seconds=1.5):
    """Checks that predicate() stays true for a while, which a late move or map would break."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        check(predicate(), what())
        time.sleep(0.05)


def fills(program):
    """Whether the frame covers the work area and reaches past it by no more than its borders, as
    managers that hide a maximised window's borders beyond the edge have it."""
    x, y, width, height = program.frame_geometry()
    ax, ay, aw, ah = program.work_area()
    left, right, top, bottom = program.frame_extents()
    return (ax - left <= x <= ax and ay - top <= y <= ay
            and ax + aw <= x + width <= ax + aw + right and ay + ah <= y + height <= ay + ah + bottom)


def drag_by_the_title_bar(program, dx, dy, window=None):
    """Drags the window by its title bar by about (dx, dy) and returns the frame's top-left corner
    once it has moved. Some managers take up a drag from its first motion on, and so move the
    window a few pixels less. A drag that the manager took up not at all is made once more."""
    for attempt in range(2):
        left, top, width, _ = program.frame_geometry(window)
        grab_x, grab_y = left + width // 3, top + program.frame_extents(window)[2] // 2
        xdotool("mousemove", "--sync", grab_x, grab_y, "mousedown", "1")
        for step in (5, 15):
            xdotool("mousemove", "--sync", grab_x + step, grab_y + step)
        xdotool("mousemove", "--sync", grab_x + dx, grab_y + dy, "mouseup", "1")

        def moved():
            x, y = program.frame_geometry(window)[:2]
            return abs(x - left - dx) <= 10 and abs(y - top - dy) <= 10

        try:
            wait_until(moved, "the drag", 3)
            return program.frame_geometry(window)[:2]
        except AssertionError:
            if attempt or program.frame_geometry(window)[:2] != (left, top):
                raise AssertionError(f"a drag on the title bar by {(dx, dy)} from {(left, top)}, "
                                     f"now at {program.frame_geometry(window)}") from None
    return None


def move_as_a_pager(program, x, y):
    """Asks the manager to move the frame's top-left corner to (x, y), as a pager or a taskbar
    does: outside any drag, so that the window hears of it as of any move."""
    north_west, with_x, with_y, from_a_pager = 1, 1 << 8, 1 << 9, 2 << 12
    event = protocol.event.ClientMessage(
        window=program.window, client_type=program.atom("_NET_MOVERESIZE_WINDOW"),
        data=(32, [north_west | with_x | with_y | from_a_pager, x, y, 0, 0]))
    program.root.send_event(event,
                            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    program.x.flush()


def corner_drag_keeps_the_size(program):
    x, y, width, height = program.frame_geometry()
    xdotool("mousemove", "--sync", x + width - 2, y + height - 2, "mousedown", "1")
    for step in (10, 60, 120):
        xdotool("mousemove", "--sync", x + width + step, y + height + step)
    xdotool("mouseup", "1")
    holds(lambda: program.client_geometry()[2:] == SIZE,
          lambda: f"a corner drag resized the client area to {program.client_geometry()[2:]}", 1)


def focus_is_in(program):
    """Whether the keyboard focus is on the window or one of its children."""
    focus = program.x.get_input_focus().focus
    while focus and focus not in (X.NONE, X.PointerRoot):
        if focus.id == program.window.id:
            return True
        parent = focus.query_tree().parent
        if not parent or parent.id == program.root.id:
            return False
        focus = parent
    return False


def test_the_frame_starts_centred_on_the_screen(program):
    wait_until(program.is_centred, lambda: where(program), 3)
    holds(program.is_centred, lambda: f"moved away: {where(program)}")


def test_the_window_stays_where_the_user_drags_it(program):
    """Also once minimised and restored, maximised and restored, and where a pager moves it, as a
    window that is centred again on its way would not be."""
    program.activate()
    target = drag_by_the_title_bar(program, 60, 40)

    def stays(when):
        holds(lambda: program.frame_geometry()[:2] == target,
              lambda: f"dragged to {target}, {when} at {program.frame_geometry()[:2]}", 1)

    stays("then")
    xdotool("windowminimize", program.window.id)
    wait_until(program.is_iconic, "the window to be minimised")
    program.activate()
    wait_until(lambda: program.frame_geometry()[:2] == target,
               lambda: f"restored at {program.frame_geometry()[:2]}, dragged to {target}", 3)
    stays("once restored")
    program.set_maximized(True)
    wait_until(lambda: fills(program), "the window to be maximised")
    program.set_maximized(False)
    wait_until(lambda: program.frame_geometry()[:2] == target,
               lambda: f"restored at {program.frame_geometry()[:2]}, dragged to {target}", 3)
    stays("once maximised and restored")
    # Last: openbox restores a window that a pager moved a title bar's height too high.
    target = (target[0] + 30, target[1] + 20)
    move_as_a_pager(program, *target)
    wait_until(lambda: program.frame_geometry()[:2] == target,
               lambda: f"moved by a pager to {target}, at {program.frame_geometry()[:2]}", 3)
    stays("once moved by a pager")


def test_maximise_fills_the_work_area_and_restore_gives_the_size_back(program):
    program.activate()
    before = program.frame_geometry()
    program.set_maximized(True)
    wait_until(lambda: fills(program),
               lambda: f"maximised frame {program.frame_geometry()} in {program.work_area()}")
    program.set_maximized(False)
    wait_until(lambda: program.client_geometry()[2:] == SIZE,
               lambda: f"restored client area {program.client_geometry()[2:]}")
    wait_until(lambda: program.frame_geometry() == before,
               lambda: f"restored frame {program.frame_geometry()}, was {before}", 3)
    corner_drag_keeps_the_size(program)


def test_the_message_is_centred_on_the_screen_and_stays_where_dragged(program):
    window = program.open_message()
    wait_until(lambda: program.is_centred(window),
               lambda: f"message {where(program, window)}", 3)
    target = drag_by_the_title_bar(program, 50, 30, window)
    holds(lambda: program.frame_geometry(window)[:2] == target,
          lambda: f"message dragged to {target}, now at {program.frame_geometry(window)[:2]}")
    program.dismiss_message()


def test_the_message_after_a_move_is_centred_on_the_screen_not_on_the_form(program):
    ax, ay, _, _ = program.work_area()
    target = (ax + 10, ay + 10)
    move_as_a_pager(program, *target)
    wait_until(lambda: program.frame_geometry()[:2] == target,
               lambda: f"moved to {target}, at {program.frame_geometry()[:2]}", 3)
    window = program.open_message()
    wait_until(lambda: program.is_centred(window),
               lambda: f"message {where(program, window)}", 3)
    program.dismiss_message()


def test_minimised_stays_minimised_and_restored_has_the_focus(program):
    program.activate()
    xdotool("windowminimize", program.window.id)
    wait_until(program.is_iconic, "the window to be minimised")
    holds(program.is_iconic, lambda: "the minimised window came back by itself", 2)
    xdotool("windowactivate", program.window.id)
    wait_until(lambda: not program.is_iconic(), "the window to be restored")
    wait_until(lambda: program.active_window() == program.window.id,
               "the restored window to be active")
    wait_until(lambda: focus_is_in(program), "the keyboard focus in the restored window")


def test_a_maximised_start_is_restored_to_its_size_and_centred_once(panel):
    """Some managers restore a window first shown maximised to its maximised size: the window
    takes its own size back and is centred at that size, and from then on it is the user's."""
    with Program("-showcmd", "maximized", panel=panel) as program:
        maximised = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
        wait_until(lambda: maximised <= program.states(), lambda: f"states {program.states()}")
        program.set_maximized(False)
        wait_until(lambda: program.client_geometry()[2:] == SIZE,
                   lambda: f"restored client area {program.client_geometry()[2:]}")
        wait_until(program.is_centred, lambda: f"restored {where(program)}", 3)
        holds(program.is_centred, lambda: f"moved away once restored: {where(program)}")
        program.activate()
        target = drag_by_the_title_bar(program, 60, 40)
        program.set_maximized(True)
        wait_until(lambda: fills(program), "the window to be maximised once more")
        program.set_maximized(False)
        wait_until(lambda: program.frame_geometry()[:2] == target,
                   lambda: f"restored at {program.frame_geometry()[:2]}, dragged to {target}", 3)
        holds(lambda: program.frame_geometry()[:2] == target,
              lambda: f"dragged to {target}, then at {program.frame_geometry()[:2]}", 1)


def map_other_program():
    """Maps a plain window of another program and makes it the active one; returns its connection,
    which keeps it mapped, and the window."""
    x = display.Display()
    window = x.screen().root.create_window(
        20, 20, 200, 100, 0, X.CopyFromParent, X.InputOutput, X.CopyFromParent,
        background_pixel=x.screen().white_pixel)
    window.set_wm_name("other program")
    window.set_wm_class("other", "Other")
    window.map()
    x.sync()
    wait_until(lambda: window.get_attributes().map_state == X.IsViewable, "the other window")
    xdotool("windowactivate", "--sync", window.id)
    return x, window


def test_a_minimised_start_leaves_the_focus_where_it_was(panel):
    """Started minimised and without taking the focus while another program has it: that one keeps
    the focus, and the window comes up only when the user restores it."""
    if MANAGER == "mutter":
        # mutter hides a window mapped minimised (_NET_WM_STATE_HIDDEN) but leaves it in the normal
        # ICCCM state, not the iconic one checked here: a plain Qt window with the same hints too.
        pytest.skip("mutter leaves a window mapped minimised in the normal ICCCM state")
    connection, other = map_other_program()
    with Program("-showcmd", "minnoactive", panel=panel) as program:
        wait_until(lambda: program.active_window() == other.id, "the other window to be active")
        holds(lambda: program.is_iconic() and program.active_window() == other.id,
              lambda: f"iconic {program.is_iconic()}, active window {program.active_window()}, "
              f"the other window {other.id}", 2)
        check(program.client_geometry()[2:] == SIZE, "its size")
        xdotool("windowactivate", program.window.id)
        wait_until(lambda: not program.is_iconic(), "the window to be restored")
        wait_until(lambda: program.active_window() == program.window.id,
                   "the restored window to be active")
        wait_until(program.is_centred, lambda: f"restored {where(program)}", 3)
    connection.close()


def test_a_drag_on_the_corner_does_not_resize(program):
    program.activate()
    corner_drag_keeps_the_size(program)


def test_on_the_second_monitor_the_message_is_centred_there(program):
    """With two monitors the message opens centred on the monitor that the main window was moved
    to, not on the primary one nor across both."""
    screens = program.screens()
    if len(screens) < 2:
        pytest.skip("one monitor: the other tests cover it")
    second = screens[1]
    x, y, width, height = program.frame_geometry()
    target = program.centred_top_left((width, height), second)
    move_as_a_pager(program, *target)
    wait_until(lambda: program.frame_geometry()[:2] == target,
               lambda: f"moved to {target}, at {program.frame_geometry()[:2]}", 3)
    window = program.open_message()
    wait_until(lambda: program.is_centred(window, second),
               lambda: f"message frame {program.frame_geometry(window)} on {second}, not at "
               f"{program.centred_top_left(program.frame_geometry(window)[2:], second)}", 3)
    program.dismiss_message()

