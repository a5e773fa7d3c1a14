"""The information message in a real X session: modal, centred, dismissed by Enter, Esc and its
close box, and Ctrl+C puts its text on the X clipboard with a beep."""

import os
import subprocess

from kivrel import BELL, Accessible, Program, Requests, Screenshot, check, wait_until
from layout import MESSAGE_TEXT, MESSAGE_TITLE

RULE = b"-" * 27
TEXT = MESSAGE_TEXT.encode()
COPIED = (RULE + b"\r\n" + MESSAGE_TITLE.encode() + b"\r\n" + RULE + b"\r\n" + TEXT + b"\r\n" + RULE
          + b"\r\nOK   \r\n" + RULE + b"\r\n")


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                          capture_output=True).stdout


def test_ctrl_c_copies_the_message_as_plain_text(program):
    program.open_message()
    program.keys("ctrl+c")
    copied = wait_until(clipboard, "text on the clipboard")
    check(copied == COPIED, f"clipboard holds {copied!r}")
    check(program.message() is not None, "copying leaves the message open")


def test_ctrl_c_in_the_message_beeps_once(program):
    program.open_message()
    with Requests(program.window, BELL) as bells:
        program.keys("ctrl+c")
        # The program beeps before it takes the clipboard, on the same connection.
        wait_until(clipboard, "text on the clipboard")
    check(bells.count == 1, f"{bells.count} beeps")


def test_message_is_modal_centred_and_dismissed_by_keys_and_close_box():
    with Program(accessible=True) as program:
        reader = Accessible(program)
        for dismiss in ("Escape", "Return", "close box"):
            window = program.open_message()
            wait_until(lambda: program.is_centred(window),
                       f"the message centred, not at {program.frame_geometry(window)}", 3)
            if dismiss == "Escape":
                Screenshot(save_as=os.environ.get("KIVREL_SHOTS", ".") + "/message.png")
                # The main window takes no input while the message is shown.
                program.click_on("BitBtnErzeugen")
                check(program.message() is not None, "the message stays")
            if dismiss == "close box":
                program.click_close_box(window)
            else:
                program.keys(dismiss)
            wait_until(lambda: program.message() is None, f"{dismiss} to dismiss the message")
        check(not reader.sensitive("Sortieren") and reader.lines("Unsortiert") == [],
              "the click on the main window while the message showed did nothing")
        program.activate()
        program.keys("alt+F4")
        check(program.wait_exit() == 0, "exit status 0")


# The Motif hints' fields and bits that a message window sets: the functions and the boxes.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1, 2
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 8, 16, 32
MWM_DECOR_TITLE, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 8, 32, 64


def test_the_message_is_the_forms_dialog_with_the_close_box_alone():
    """The manager keeps the message with its form, as a dialog of it, and gives it a title bar
    with a close box and neither minimise nor maximise."""
    with Program() as program:
        window = program.open_message()
        types = [program.x.get_atom_name(atom)
                 for atom in program._property(window, "_NET_WM_WINDOW_TYPE") or []]
        check(types[:1] == ["_NET_WM_WINDOW_TYPE_DIALOG"], f"window types {types}")
        owner = program._property(window, "WM_TRANSIENT_FOR")
        check(owner is not None and list(owner) == [program.window.id],
              f"transient for {owner}, not the form {program.window.id}")
        flags, functions, decorations = program._property(window, "_MOTIF_WM_HINTS")[:3]
        check(flags & MWM_HINTS_FUNCTIONS and functions & MWM_FUNC_CLOSE
              and not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
              f"Motif hints {flags:#x}, functions {functions:#x}")
        check(flags & MWM_HINTS_DECORATIONS and decorations & MWM_DECOR_TITLE
              and not decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
              f"Motif hints {flags:#x}, decorations {decorations:#x}")
