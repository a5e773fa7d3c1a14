"""kivrel.exe on the taskbar under Wine: one button, named after the program ("Kivrel") with its
icon, while the window keeps its caption; the button and the window minimise and restore
together, and what the taskbar and the task switcher ask of the button reaches the window."""

from wine import YARDSTICK, Prefix
from kivrel import check, wait_until
from layout import CAPTION, MESSAGE_TITLE

TASKBAR_TEXT = "Kivrel"


def buttons(prefix):
    return prefix.taskbar(CAPTION)


def button_window(program):
    """The X window that stands for the taskbar button."""
    return next(window for window, title in program.windows_of_process()
                if title == TASKBAR_TEXT)


def test_one_button_named_after_the_program_with_its_icon():
    with Prefix() as prefix, prefix.run() as program:
        wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        check(buttons(prefix) == [{"text": TASKBAR_TEXT, "minimized": False}],
              f"taskbar buttons {buttons(prefix)}")
        check(program.title() == CAPTION, f"the caption became {program.title()!r}")
        # Wine answers no other process's WM_GETICON; it hands the icon on to the X window.
        icon = program._property(button_window(program), "_NET_WM_ICON")
        check(icon and list(icon) == list(program._property(program.window, "_NET_WM_ICON")),
              "the button's window lacks the program's icon")


def test_a_plain_qt_window_stands_on_the_taskbar_under_its_caption():
    """The yardstick: Windows names a window's button after its caption, and so does Wine."""
    with Prefix() as prefix, prefix.run(program=YARDSTICK):
        wait_until(lambda: prefix.probe(CAPTION), "the yardstick as Windows has it")
        check(buttons(prefix) == [{"text": CAPTION, "minimized": False}],
              f"taskbar buttons {buttons(prefix)}")


def test_the_minimise_box_minimises_the_button_and_the_button_restores_the_window():
    with Prefix() as prefix, prefix.run():
        wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        prefix.probe(CAPTION, "minimize")
        wait_until(lambda: buttons(prefix) == [{"text": TASKBAR_TEXT, "minimized": True}],
                   lambda: f"the button minimised, not {buttons(prefix)}")
        # A click on a minimised button restores it.
        prefix.probe(TASKBAR_TEXT, "restore")
        window = wait_until(lambda: (w := prefix.probe(CAPTION)) and not w["minimized"] and w,
                            "the window to restore")
        wait_until(lambda: prefix.probe(CAPTION)["foreground"], "the window to take the focus")
        check(buttons(prefix) == [{"text": TASKBAR_TEXT, "minimized": False}],
              f"taskbar buttons {buttons(prefix)} after the restore of {window}")


def test_a_click_on_the_active_button_minimises_the_window_and_a_second_restores_it():
    with Prefix() as prefix, prefix.run():
        wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        prefix.probe(TASKBAR_TEXT, "minimize")
        # Windows hides the windows that a minimised window owns.
        wait_until(lambda: (w := prefix.probe(CAPTION)) is None or w["minimized"],
                   lambda: f"the window minimised, not {prefix.probe(CAPTION)}")
        prefix.probe(TASKBAR_TEXT, "restore")
        wait_until(lambda: (w := prefix.probe(CAPTION)) and not w["minimized"]
                   and w["foreground"], "the window restored with the focus")


def test_the_task_switcher_choosing_the_button_activates_the_window():
    with Prefix() as prefix, prefix.run():
        wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        prefix.probe(TASKBAR_TEXT, "activate")
        wait_until(lambda: prefix.probe(CAPTION)["foreground"],
                   lambda: f"the window is not the foreground one: {prefix.probe(CAPTION)}")


def test_while_the_message_is_open_the_button_activates_the_message():
    with Prefix() as prefix, prefix.run() as program:
        wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        program.activate()
        program.keys("alt+i")
        wait_until(lambda: prefix.probe(MESSAGE_TITLE), "the message")
        prefix.probe(CAPTION, "activate")
        prefix.probe(TASKBAR_TEXT, "activate")
        wait_until(lambda: prefix.probe(MESSAGE_TITLE)["foreground"],
                   lambda: f"the message is not the foreground window: {prefix.probe(CAPTION)}")
