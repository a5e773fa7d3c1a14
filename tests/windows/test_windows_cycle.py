"""kivrel.exe under Wine as a Windows user meets it: the cycle by keys and by mouse, read from
screenshots, and the message, centred, its text read from the Windows clipboard."""

import os

import pytest

from wine import Prefix
from windowsscreen import centred, click, cycle_state
from kivrel import Screenshot, check, wait_until, xdotool
from layout import CAPTION, MESSAGE_TEXT, MESSAGE_TITLE

SHOTS = os.environ.get("KIVREL_SHOTS", ".")


def keys(program, *pressed):
    program.keys(*pressed)


def mouse(program, *names):
    for name in names:
        click(program, name)


@pytest.mark.parametrize(("act", "draw", "sort"), [(keys, ("alt+e",), ("alt+s",)),
                                                   (mouse, ("BitBtnErzeugen",), ("BitBtnKivrel",))],
                         ids=("keys", "mouse"))
def test_the_cycle(act, draw, sort):
    with Prefix() as prefix, prefix.run() as program:
        program.activate()
        wait_until(lambda: cycle_state(program) == (False, False, True, False), "the start")
        for step, inputs, expected in (("draw", draw, (True, False, False, True)),
                                       ("sort", sort, (True, True, True, False)),
                                       ("draw again", draw, (True, False, False, True))):
            act(program, *inputs)
            wait_until(lambda: cycle_state(program) == expected,
                       lambda: f"after the {step}: {cycle_state(program)}, not {expected}", 5)


COPIED = ("-" * 27 + "\r\n" + MESSAGE_TITLE + "\r\n" + "-" * 27 + "\r\n" + MESSAGE_TEXT + "\r\n"
          + "-" * 27 + "\r\nOK   \r\n" + "-" * 27 + "\r\n").encode()


def test_the_message_copies_its_text_is_modal_and_esc_closes_it():
    with Prefix() as prefix, prefix.run() as program:
        message = program.open_message()
        box = prefix.probe(MESSAGE_TITLE)
        expected = centred(box["frame"], box["monitor"], box["work_area"])
        check(tuple(box["frame"][:2]) == expected,
              f"the message's frame {box['frame']}, centred at {expected}")
        program.keys("ctrl+c")
        copied = wait_until(prefix.clipboard, "text on the Windows clipboard")
        check(copied == COPIED, f"the clipboard holds {copied!r}")
        Screenshot(os.path.join(SHOTS, "windows_message.png"))
        # While the message is open, Windows keeps its form disabled, and a click on the form's
        # title bar leaves the message active.
        check(not prefix.probe(CAPTION)["enabled"], "the form is enabled behind its message")
        x, y, width, _ = program.frame_geometry()
        program.move_pointer(x + width // 3, y + program.frame_extents()[2] // 2)
        xdotool("click", "1")
        check(program.active_window() == message.id, "a click on the form activated it")
        program.dismiss_message("Escape")
        check(prefix.probe(CAPTION) is not None, "Esc closed more than the message")


def test_the_message_has_a_thin_border_and_the_close_box_alone():
    """As message windows have it: no sizing edge, and no minimise or maximise box."""
    with Prefix() as prefix, prefix.run() as program:
        program.open_message()
        box = prefix.probe(MESSAGE_TITLE)
        check(not box["thick_frame"], f"the message's border {box}")
        check(box["close_box"] and not box["maximize_box"] and not box["minimize_box"],
              f"the message's boxes {box}")
