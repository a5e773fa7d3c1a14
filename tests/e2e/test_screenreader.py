"""What a screen reader reads of the window, over the accessibility bus."""

import os

from kivrel import Accessible, Program, check, wait_until
from layout import CAPTION


def test_controls_and_lines_are_read_in_german_and_in_order():
    with Program(accessible=True) as program:
        reader = Accessible(program)
        check(reader.window().get_role_name() == "frame", reader.window().get_role_name())
        check(reader.controls() == [
            ("label", "Unsortiert:"), ("label", "Sortiert:"), ("label", CAPTION),
            ("list", "Unsortiert"), ("list", "Sortiert"),
            ("push button", "Erzeugen"), ("push button", "Sortieren"),
            ("push button", "Information"), ("push button", "Schließen")],
            f"controls {reader.controls()}")
        check(not reader.sensitive("Sortieren") and reader.sensitive("Erzeugen"), "start state")
        program.activate()
        program.click_on("BitBtnErzeugen")
        unsorted = wait_until(lambda: reader.lines("Unsortiert"), "the drawn lines")
        check(len(unsorted) == 10 and all(1 <= int(line) <= 100 for line in unsorted),
              f"drawn lines {unsorted}")
        program.click_on("BitBtnKivrel")
        sorted_lines = wait_until(lambda: reader.lines("Sortiert"), "the sorted lines")
        check(sorted_lines == sorted(unsorted, key=int), f"{sorted_lines} sorts {unsorted}")
        check(reader.lines("Unsortiert") == unsorted, "the drawn order stays")



def test_texts_are_reported_german_whatever_the_process_locale():
    env = dict(os.environ, LANG="C", LC_ALL="C", LANGUAGE="")
    with Program(accessible=True, env=env) as program:
        locale = Accessible(program).locale()
        check(locale == "de_DE", f"the program reports the locale {locale!r}")


BUTTONS = ("Erzeugen", "Sortieren", "Information", "Schließen")


def test_buttons_say_their_keys_and_shown_lines_are_showing():
    """Enter clicks the focused button, which is also the one reported as the default."""
    with Program(accessible=True) as program:
        reader = Accessible(program)

        def defaults():
            return {name for name in BUTTONS if "is-default" in reader.states(reader.control(name))}

        program.activate()
        wait_until(lambda: reader.focused() == "Erzeugen", "the focus on Erzeugen")
        check(defaults() == {"Erzeugen"}, f"the default buttons at start {defaults()}")
        keys = {name: reader.key_binding(name) for name in BUTTONS}
        # The greyed Sortieren offers no press; Enter clicks the focused button.
        check(keys == {"Erzeugen": "Alt+E;Enter", "Sortieren": None, "Information": "Alt+I",
                       "Schließen": "Alt+S"}, f"keys {keys}")
        program.keys("Tab")
        wait_until(lambda: reader.focused() == "Information", "Tab to move to Information")
        keys = reader.key_binding("Erzeugen"), reader.key_binding("Information")
        check(keys == ("Alt+E", "Alt+I;Enter"), f"keys of Erzeugen and Information {keys}")
        check(defaults() == {"Information"}, f"the default buttons after Tab {defaults()}")

        program.keys("alt+e")
        listed = reader.control("Unsortiert")
        wait_until(lambda: listed.get_child_count() == 10, "Alt+E to draw")
        for i in range(listed.get_child_count()):
            states = reader.states(listed.get_child_at_index(i))
            check({"showing", "visible"} <= states, f"line {i} has the states {sorted(states)}")
