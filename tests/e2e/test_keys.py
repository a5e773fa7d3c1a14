"""The keyboard model with real key presses, read back as a screen reader sees the window."""

from kivrel import Accessible, Program, check, wait_until
from layout import CAPTION, CONTROLS


def expect(program, reader, focus, drawn, unsorted=None, sorted_=None, step=""):
    """Waits for the focus and the cycle's state that a step should leave. The window stays active
    with the keyboard focus throughout: a focus on no control is the window's own, not a focus
    lost to another window or to nowhere."""
    def state():
        return (reader.focused(), reader.sensitive("Sortieren"), reader.sensitive("Erzeugen"),
                len(reader.lines("Unsortiert")), len(reader.lines("Sortiert")),
                reader.active(), program.has_keyboard_focus(), reader.window_focused())
    wanted = (focus, drawn, not drawn, unsorted, sorted_, True, True, focus is None)

    def matches():
        now = state()
        return all(w is None or w == n for w, n in zip(wanted, now)) and now[0] == focus
    wait_until(matches, f"after {step}: focus {focus!r} (None: the window's own), sort enabled "
               f"{drawn}, the window active; seen {state()}", 5)


def session(*steps):
    """Runs the program and plays (keys, focus, drawn, unsorted lines, sorted lines) steps."""
    program = Program(accessible=True)
    try:
        reader = Accessible(program)
        program.activate()
        expect(program, reader, "Erzeugen", False, 0, 0, "start")
        for keys, focus, drawn, unsorted, sorted_ in steps:
            program.keys(*keys.split())
            expect(program, reader, focus, drawn, unsorted, sorted_, keys)
        return program, reader
    except BaseException:
        program.kill()
        raise


def test_enter_s_and_tab_after_a_draw():
    program, _ = session(("Return", None, True, 10, 0),    # draws; the greyed button loses the focus
                         ("Return", None, True, 10, 0),    # the default button is greyed
                         ("Tab", "Sortieren", True, 10, 0),
                         ("s", None, False, 10, 10),       # sorts; the focus goes to the window
                         ("Return", None, True, 10, 0))    # the default button draws again
    program.kill()


def test_arrows_walk_over_all_controls():
    program, reader = session(("Up", "Sortiert", False, 0, 0),
                              ("alt+e", "Sortiert", True, 10, 0),  # a mnemonic keeps the focus
                              ("Down", "Sortiert", True, 10, 0),   # inside the list
                              ("Tab", "Sortieren", True, 10, 0),
                              ("Tab Tab", "Schließen", True, 10, 0),
                              ("Down", CAPTION, True, 10, 0),  # the heading panel
                              ("Right", "Unsortiert", True, 10, 0))
    program.kill()


def test_typing_in_a_list_selects_a_line():
    program, reader = session(("alt+e", None, True, 10, 0))
    with program:
        x, y, width, height = CONTROLS["LstBoxUnsortiert"]
        program.click(x + width // 2, y + height - 8)  # the empty foot of the list
        wait_until(lambda: reader.focused() == "Unsortiert", "the clicked list to have the focus")
        lines = reader.lines("Unsortiert")
        typed = lines[3]
        program.keys(*list(typed))
        wait_until(lambda: reader.selected_line("Unsortiert") is not None, "a selected line")
        expected = next(line for line in lines if line.startswith(typed))
        line = reader.selected_line("Unsortiert")
        check(line == expected, f"typing {typed!r} in {lines} selected {line!r}")
        check(reader.sensitive("Sortieren"), "selecting a line changes nothing else")


def test_modified_enter_esc_and_f1_do_nothing_and_alt_s_sorts():
    program, _ = session(("shift+Return", "Erzeugen", False, 0, 0),
                         ("ctrl+Return", "Erzeugen", False, 0, 0),
                         ("Escape", "Erzeugen", False, 0, 0),
                         ("F1", "Erzeugen", False, 0, 0),
                         ("space", None, True, 10, 0),
                         ("alt+s", None, False, 10, 10))
    program.kill()


def test_s_alone_closes_at_start():
    program, _ = session()
    program.keys("s")
    check(program.wait_exit() == 0, "exit status 0")
