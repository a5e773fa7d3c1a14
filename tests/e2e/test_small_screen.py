"""On a screen smaller than the window: the window and the message stay centred each way they fit,
and otherwise keep their top-left corner on the screen, so that their title bars can be grabbed."""

from kivrel import check, wait_until, xdotool


def drag_by_the_title_bar(program, x, y):
    """Drags the window by its title bar until its frame's top-left is at (x, y). Under load,
    openbox now and then takes up no drag at all from synthetic presses that follow the message's
    closing, holding the button or not; a second drag was always taken. So a drag that moved
    nothing is made once more: a title bar off the screen fails both."""
    for attempt in range(2):
        left, top, width, _ = program.frame_geometry()
        grab_x, grab_y = left + width // 3, top + program.frame_extents()[2] // 2
        xdotool("mousemove", "--sync", grab_x, grab_y, "mousedown", "1")
        xdotool("mousemove", "--sync", grab_x + 5, grab_y + 5)
        xdotool("mousemove", "--sync", grab_x + x - left, grab_y + y - top, "mouseup", "1")
        try:
            wait_until(lambda: program.frame_geometry()[:2] == (x, y), "the drag", 3)
            return
        except AssertionError:
            if attempt or program.frame_geometry()[:2] != (left, top):
                raise AssertionError("a drag on the title bar to move the window to "
                                     f"{(x, y)}, now at {program.frame_geometry()}") from None


def test_the_window_and_its_message_keep_their_title_bars_on_the_screen(program):
    ax, ay, aw, ah = program.work_area()
    check(program.frame_geometry()[3] > ah, "the screen is lower than the window")
    wait_until(program.is_centred, f"the frame {program.frame_geometry()} placed in "
               f"{program.work_area()}", 3)
    window = program.open_message()
    wait_until(lambda: program.is_centred(window),
               f"the message {program.frame_geometry(window)} placed", 3)
    program.dismiss_message()

    # The title bar can be grabbed and the window dragged by it.
    x, y, _, _ = program.frame_geometry()
    drag_by_the_title_bar(program, x + 20, y + 15)
