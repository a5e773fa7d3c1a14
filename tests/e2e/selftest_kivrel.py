"""The e2e helper (kivrel.py) itself, apart from the program's tests: what is checked here is the
helper's own work, not the program's."""

from Xlib import X

from kivrel import Program, check, run
from layout import CAPTION


def test_a_client_gone_before_it_is_read_is_passed_over():
    """A window of the previous run can vanish between the window manager's client list and the
    read of its properties; the search for this run's windows passes over it."""
    with Program() as program:
        gone = program.root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
        gone.destroy()
        listed = program._clients
        program._clients = lambda: [gone, *listed()]
        check(program._client_window() == program.window, "the main window behind a gone one")
        check(program.windows_of_process() == [(program.window, CAPTION)],
              f"this run's windows {program.windows_of_process()}")


if __name__ == "__main__":
    run()
