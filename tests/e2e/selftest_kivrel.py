"""The e2e helper (kivrel.py) itself, apart from the program's tests: what is checked here is the
helper's own work, not the program's."""

import subprocess
import time

import pytest
from Xlib import X, display

from kivrel import BELL, Requests, check, end, xdotool
from layout import CAPTION


def test_a_client_gone_before_it_is_read_is_passed_over(program):
    """A window of the previous run can vanish between the window manager's client list and the
    read of its properties; the search for this run's windows passes over it."""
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


def test_a_helper_deaf_to_sigterm_is_killed_when_its_patience_runs_out():
    """A window manager or panel that hangs on its way out is killed, not waited for."""
    deaf = subprocess.Popen(["sh", "-c", "trap '' TERM; while :; do sleep 0.1; done"])
    time.sleep(0.2)  # the shell has set its trap
    started = time.monotonic()
    end(deaf, patience=0.5)
    check(deaf.poll() is not None, "the helper still runs")
    check(time.monotonic() - started < 5, f"ended after {time.monotonic() - started:.1f} s")


def test_an_xdotool_that_waits_too_long_fails_the_test():
    with pytest.raises(AssertionError, match="still waiting"):
        xdotool("sleep", 5, timeout=0.5)
