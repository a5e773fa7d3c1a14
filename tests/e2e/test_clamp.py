"""On a screen whose work area is lower than the centred frame leaves room for (a 640x400 screen
with a 60 px panel along its bottom, KIVREL_PANEL="60@bottom"): the frame and the message are
moved up until its bottom edge lies on the work area's edge, and its title bar stays inside it,
under the window manager that the X session started; the message, which fits, centred."""

from kivrel import check, wait_until
# The program framed as under the other window-manager tests.
from test_window_managers import program, where  # noqa: F401


def check_clamped(program):
    _, _, width, height = program.frame_geometry()
    ax, ay, aw, ah = program.work_area()
    _, screen_y, _, screen_height = program.screens()[0]
    check(screen_y + (screen_height - height) // 2 + height > ay + ah,
          f"the centred frame {(width, height)} fits above the panel")
    wait_until(lambda: program.frame_geometry()[1] + height == ay + ah,
               lambda: f"the frame {program.frame_geometry()} with its bottom edge on the "
               f"work area {program.work_area()}'s", 3)
    check(program.frame_geometry()[1] >= ay, "the title bar above the work area")
    check(program.is_centred(), f"the frame {program.frame_geometry()} centred across")


def test_the_frame_stands_on_the_work_area_edge_and_the_message_is_centred(program):
    check_clamped(program)
    window = program.open_message()
    wait_until(lambda: program.is_centred(window),
               lambda: f"the message {where(program, window)}", 3)
    program.dismiss_message()
