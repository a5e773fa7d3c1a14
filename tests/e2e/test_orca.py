"""A real screen reader, Orca, over the program, as a blind user meets it: what it says while the
keys go through the window, when asked where the focus is, for the message, and at 144 dpi for the
controls under the mouse pointer."""

from kivrel import Accessible, Program, check, set_density, wait_until
from layout import CAPTION, MESSAGE_TEXT, MESSAGE_TITLE
from screenreader import Orca


def words(text):
    return " ".join(text.split())


def said_in_order(spoken, expected):
    """Whether each expected utterance was said, in this order, others between them allowed; an
    expected text ending in "…" needs only to begin the utterance."""
    remaining = iter(words(utterance) for utterance in spoken)
    for text in map(words, expected):
        if text.endswith("…"):
            if not any(said.startswith(text[:-1]) for said in remaining):
                return False
        elif text not in remaining:
            return False
    return True


def press(program, orca, key, *texts):
    """Presses a key and waits until Orca has said the texts."""
    mark = orca.mark()
    program.keys(key)
    orca.wait_since(mark, *texts)


def test_keys_where_am_i_and_the_message_are_spoken():
    with Orca() as orca, Program(accessible=True) as program:
        reader = Accessible(program)
        program.activate()
        orca.wait_for("Erzeugen push button")
        press(program, orca, "Tab", "Information push button")
        # "Where am I" on the focused button: its name, role, mnemonic and Enter.
        press(program, orca, "KP_Enter", "Alt+I", "Enter")
        program.keys("alt+e")
        lines = wait_until(lambda: reader.lines("Unsortiert"), "Alt+E to draw")
        # The arrows go on over Schließen and the heading into the list, then over its lines.
        press(program, orca, "Down", "Schließen push button")
        press(program, orca, "Down", f"{CAPTION} label")
        press(program, orca, "Down", "Unsortiert", "List with 10 items")
        press(program, orca, "Down", f"{lines[1]}.")
        press(program, orca, "Up", f"{lines[0]}.")
        press(program, orca, "alt+i", "Kontakt: kivrel@example.org")
        press(program, orca, "Escape", f"{CAPTION} frame")
        orca.stop()
    expected = [f"{CAPTION} frame.", "Erzeugen push button…", "Information push button…",
                "Information push button.", "Alt+I", "Enter.",
                "Schließen push button.", f"{CAPTION} label.", "Unsortiert.", "List with 10 items.",
                f"{lines[1]}.", f"{lines[0]}.",
                f"{MESSAGE_TITLE} dialog {MESSAGE_TEXT}.", f"{CAPTION} frame."]
    check(said_in_order(orca.speech, expected), f"Orca said {orca.speech}, not {expected} in order")


def test_mouse_review_reads_the_controls_under_the_pointer_at_144_dpi():
    set_density(144)
    with Orca(mouse_review=True) as orca, Program(accessible=True) as program:
        reader = Accessible(program)
        program.activate()
        orca.wait_for("Erzeugen push button")
        program.keys("alt+e")
        lines = wait_until(lambda: reader.lines("Unsortiert"), "Alt+E to draw")
        targets = [(name, f"{name} push button")
                   for name in ("Erzeugen", "Sortieren", "Information", "Schließen")]
        for name, text in targets:
            x, y, width, height = reader.extents(reader.control(name))
            mark = orca.mark()
            program.move_pointer(x + width // 2, y + height // 2)
            orca.wait_since(mark, text)
        listed = reader.control("Unsortiert")
        x, y, width, height = reader.extents(listed.get_child_at_index(3))
        mark = orca.mark()
        program.move_pointer(x + width // 2, y + height // 2)
        orca.wait_since(mark, f"{lines[3]}.")
        orca.stop()
    expected = [f"{text}…" for _, text in targets] + [f"{lines[3]}."]
    check(said_in_order(orca.speech, expected), f"Orca said {orca.speech}, not {expected} in order")
