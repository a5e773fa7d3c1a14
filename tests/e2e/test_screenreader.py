"""What a screen reader reads of the window, over the accessibility bus."""

from kivrel import Accessible, Program, check, run, wait_until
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


if __name__ == "__main__":
    run()
