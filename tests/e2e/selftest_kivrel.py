"""The e2e helper (kivrel.py) itself, apart from the program's tests: what is checked here is the
helper's own work, not the program's."""

import os
import subprocess
import sys
import tempfile
import textwrap

from Xlib import X, display

from kivrel import BELL, Program, Requests, cases, check, run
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


def test_the_requests_of_one_client_are_counted():
    """The recording counts the requests of the client that owns the window, each once, and none
    of another client's."""
    client, other = display.Display(), display.Display()
    try:
        window = client.screen().root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
        client.sync()
        with Requests(window, BELL) as bells:
            for _ in range(3):
                client.bell()
            other.bell()
            client.sync()
            other.sync()
        check(bells.count == 3, f"{bells.count} of 3 bells")
    finally:
        client.close()
        other.close()


def run_file(body):
    """Runs a test file with this body through the runner; its exit status and its report."""
    with tempfile.NamedTemporaryFile("w", suffix=".py") as file:
        file.write("from kivrel import Skip, cases, check, run\n" + textwrap.dedent(body)
                   + "\nrun()\n")
        file.flush()
        done = subprocess.run([sys.executable, file.name], capture_output=True, text=True,
                              env={**os.environ, "PYTHONPATH": os.path.dirname(__file__)})
    return done.returncode, done.stdout.splitlines()


RUNS = [
    ("one failure among passes and skips", """
        def test_passes(): pass
        def test_fails(): check(False, "planted")
        def test_skips(): raise Skip("not here")
        """, 1, ["PASS   : test_passes", "FAIL!  : test_fails", "SKIP   : test_skips: not here",
                 "1 passed, 1 failed, 1 skipped"]),
    ("an unexpected error", """
        def test_breaks(): {}["missing"]
        """, 1, ["FAIL!  : test_breaks", "0 passed, 1 failed, 0 skipped"]),
    ("passes skips and table rows", """
        @cases([(1, 2), 3], lambda *row: f"row{row}")
        def test_rows(*row): check(row in ((1, 2), (3,)), row)
        def test_skips(): raise Skip("not here")
        """, 0, ["PASS   : row(1, 2)", "PASS   : row(3,)", "SKIP   : test_skips: not here",
                 "2 passed, 0 failed, 1 skipped"]),
    ("no test at all", """
        def helper(): pass
        """, 1, ["FAIL!  : no test_* function to run"]),
]


@cases(RUNS, lambda case, *_: f"test_the_runner_reports_{case.replace(' ', '_')}")
def test_the_runner_reports(_, body, status, expected):
    """A file's exit status fails ctest for each failed test, and never for a skip."""
    got, report = run_file(body)
    check(got == status, f"exit status {got}, not {status}: {report}")
    check([line for line in report if not line.startswith(" ")] == expected, f"report {report}")


if __name__ == "__main__":
    run()
