"""Every way to close the program ends it at once with exit status 0, in every state: the
window's own, and the requests to end that come from outside (kill, the end of the session, a
closed terminal, Ctrl+C in one)."""

import os
import signal
import time

import pytest

from kivrel import Program, check


def reach(program, state):
    """Brings a fresh program into a state of the cycle, or with the message shown (and
    dismissed)."""
    if state in ("drawn", "sorted"):
        program.click_on("BitBtnErzeugen")
    if state == "sorted":
        program.click_on("BitBtnKivrel")
    if state.startswith("information"):
        program.open_message()
    if state == "information dismissed":
        program.dismiss_message()


WAYS = {
    "the close button": lambda p: p.click_on("BitBtnSchliessen"),
    "Enter on the focused close button": lambda p: p.keys("shift+Tab", "Return"),
    "Space on the focused close button": lambda p: p.keys("shift+Tab", "space"),
    "its mnemonic with Alt": lambda p: p.keys("alt+s"),
    "its mnemonic alone": lambda p: p.keys("s"),
    "the title bar's close box": lambda p: p.click_close_box(),
    "Alt+F4": lambda p: p.keys("alt+F4"),
    "the window menu's close item": lambda p: p.keys("alt+space", "c"),
    "SIGTERM": lambda p: os.kill(p.process.pid, signal.SIGTERM),
    "SIGHUP": lambda p: os.kill(p.process.pid, signal.SIGHUP),
    "SIGINT": lambda p: os.kill(p.process.pid, signal.SIGINT),
}

CASES = [(way, "start") for way in WAYS] + [
    (way, state)
    for state in ("drawn", "sorted", "information dismissed")
    for way in ("the close button", "the title bar's close box", "Alt+F4")
] + [("its mnemonic alone", "sorted"), ("its mnemonic with Alt", "information dismissed")] + [
    (way, state)
    for state in ("drawn", "sorted", "information open")
    for way in ("SIGTERM", "SIGHUP", "SIGINT")
]


@pytest.mark.parametrize(("way", "state"), CASES, ids=[f"{way}, {state}" for way, state in CASES])
def test_closing_ends_the_program(way, state, program):
    program.activate()
    reach(program, state)
    if state != "information open":
        program.activate()
    WAYS[way](program)
    status = program.wait_exit(5)
    check(status == 0, f"exit status {status}")


def test_a_hang_up_ignored_from_the_start_stays_ignored():
    """As nohup starts a program: the closed terminal is not a request to end."""
    with Program(wrapper=["sh", "-c", 'trap "" HUP; exec "$0"']) as program:
        os.kill(program.process.pid, signal.SIGHUP)
        # A request that is taken ends the program within milliseconds.
        time.sleep(0.5)
        check(program.process.poll() is None, f"ended with status {program.process.poll()}")
        os.kill(program.process.pid, signal.SIGTERM)
        check(program.wait_exit(5) == 0, "exit status 0 at the next request")
