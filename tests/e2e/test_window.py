"""The main window as a real window manager shows it: centred, not resizable by a drag, yet
maximisable, and started maximised or minimised on request."""

from kivrel import Program, Screenshot, check, wait_until, xdotool
from layout import APPLICATION, CAPTION, CLIENT, WM_CLASS


def test_opens_centred_with_its_name_and_icon(program):
    check(program.client_geometry()[2:] == CLIENT, f"client area {program.client_geometry()}")
    wait_until(program.is_centred,
               f"the frame {program.frame_geometry()} centred in {program.work_area()}", 3)
    check(program.title() == CAPTION, f"caption {program.title()!r}")
    check(program.wm_class() == WM_CLASS, f"class {program.wm_class()}")
    check((32, 32) in program.icon_sizes(), f"icon sizes {program.icon_sizes()}")


def test_the_taskbar_names_the_application_and_the_title_bar_the_caption(program):
    def names():
        return (program.text_property("_NET_WM_ICON_NAME"),
                program.text_property("WM_ICON_NAME"), program.title(),
                program.text_property("WM_NAME"))

    expected = (APPLICATION, APPLICATION, CAPTION, CAPTION)
    check(names() == expected, f"at start {names()}")
    xdotool("windowminimize", program.window.id)
    wait_until(program.is_iconic, "the window to be minimised")
    check(names() == expected, f"minimised {names()}")
    program.activate()
    wait_until(lambda: not program.is_iconic(), "the window to be restored")
    check(names() == expected, f"restored {names()}")


def test_a_drag_on_the_border_does_not_resize(program):
    program.drag_corner()
    wait_until(lambda: program.client_geometry()[2:] == CLIENT,
               f"the size to stay {CLIENT}, not {program.client_geometry()[2:]}", 2)
    hints = program.normal_hints()
    check((hints.min_width, hints.min_height) == CLIENT, "minimum size")


def test_maximise_keeps_the_controls_at_the_top_left_and_restores(program):
    program.activate()
    x, y, width, height = program.client_geometry()
    before = Screenshot().region(x, y, width, height)
    program.set_maximized(True)
    wait_until(lambda: program.frame_geometry() == program.work_area(),
               "the maximised window to fill the work area")
    check({"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"} <= program.states(),
          f"maximised state {program.states()}")
    mx, my, _, _ = program.client_geometry()
    wait_until(lambda: Screenshot().region(mx, my, width, height) == before,
               "the controls to stand where they were, at the top left", 3)
    program.set_maximized(False)
    wait_until(lambda: program.client_geometry()[2:] == CLIENT, "the restored size")
    wait_until(program.is_centred,
               "the restored window to be centred again", 3)


# The Motif hints' bits: which fields are set; in a field, "all but those named", and the maximise
# function and box.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1, 2
MWM_ALL, MWM_FUNC_MAXIMIZE, MWM_DECOR_MAXIMIZE = 1, 16, 64


def test_the_window_manager_is_told_the_window_may_maximise(program):
    """A window that keeps its size can still be maximised, by its maximise box among others: the
    window manager offers it, and the Motif hints, which older managers read, leave it on."""
    if program.supports("_NET_WM_ALLOWED_ACTIONS"):
        allowed = {program.x.get_atom_name(atom) for atom
                   in program._property(program.window, "_NET_WM_ALLOWED_ACTIONS") or []}
        check({"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"} <= allowed,
              f"allowed actions {sorted(allowed)}")
    motif = program._property(program.window, "_MOTIF_WM_HINTS")
    if motif:
        flags, functions, decorations = motif[:3]

        def offered(mask, field, bit):
            if not flags & mask:
                return True
            return not field & bit if field & MWM_ALL else bool(field & bit)

        check(offered(MWM_HINTS_FUNCTIONS, functions, MWM_FUNC_MAXIMIZE),
              f"Motif functions {functions:#x}")
        check(offered(MWM_HINTS_DECORATIONS, decorations, MWM_DECOR_MAXIMIZE),
              f"Motif decorations {decorations:#x}")


def test_show_request_maximized():
    with Program("-showcmd", "maximized") as program:
        wait_until(lambda: program.frame_geometry() == program.work_area(),
                   "a maximised first window")
        program.set_maximized(False)
        wait_until(lambda: program.client_geometry()[2:] == CLIENT, "the restored size")
        wait_until(program.is_centred,
                   f"the restored window centred, at {program.frame_geometry()}", 3)


def test_show_request_maximized_takes_the_focus():
    """Only the minimised start leaves the focus where it was."""
    with Program("-showcmd", "maximized") as program:
        wait_until(lambda: program.active_window() == program.window.id,
                   "the maximised first window to be active")


def test_show_request_minnoactive():
    with Program("-showcmd", "minnoactive") as program:
        wait_until(program.is_iconic, "an iconified first window")
        check(program.active_window() != program.window.id, "the minimised window is not active")
        check(program.client_geometry()[2:] == CLIENT, "its size")
