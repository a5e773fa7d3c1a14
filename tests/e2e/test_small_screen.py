"""On a screen smaller than the window: the window and the message stay centred each way they fit,
and otherwise keep their top-left corner on the screen, so that their title bars can be grabbed."""

from kivrel import Program, check, run, wait_until, xdotool


def test_the_window_and_its_message_keep_their_title_bars_on_the_screen():
    with Program() as program:
        ax, ay, aw, ah = program.work_area()
        check(program.frame_geometry()[3] > ah, "the screen is lower than the window")
        wait_until(program.is_centred, f"the frame {program.frame_geometry()} placed in "
                   f"{program.work_area()}", 3)
        window = program.open_message()
        wait_until(lambda: program.is_centred(window),
                   f"the message {program.frame_geometry(window)} placed", 3)
        program.dismiss_message()

        # The title bar can be grabbed and the window dragged by it.
        x, y, width, _ = program.frame_geometry()
        top = program.frame_extents()[2]
        xdotool("mousemove", "--sync", x + width // 3, y + top // 2, "mousedown", "1")
        xdotool("mousemove", "--sync", x + width // 3 + 5, y + top // 2 + 5)
        xdotool("mousemove", "--sync", x + width // 3 + 20, y + top // 2 + 15, "mouseup", "1")
        wait_until(lambda: program.frame_geometry()[:2] == (x + 20, y + 15),
                   f"a drag on the title bar to move the window, now at {program.frame_geometry()}")


if __name__ == "__main__":
    run(test_the_window_and_its_message_keep_their_title_bars_on_the_screen)
