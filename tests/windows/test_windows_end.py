"""The ways to end kivrel.exe under Wine, each with exit status 0: the close box, Alt+F4,
Schließen, a close request from outside, the taskbar button's close, and the end of the Windows
session; an end of the session that another program refused leaves it running."""

import time

import pytest

from wine import Prefix
from windowsscreen import click
from kivrel import check, wait_until
from layout import CAPTION


def close_box(program, _):
    program.click_close_box()


def alt_f4(program, _):
    program.activate()
    program.keys("alt+F4")


def schliessen(program, _):
    program.activate()
    click(program, "BitBtnSchliessen")


def wm_close_from_outside(_, prefix):
    prefix.probe(CAPTION, "wm_close")


def taskbar_close(_, prefix):
    """The taskbar button's "Close window", which Windows sends to the button's own window."""
    prefix.probe("Kivrel", "close")


def session_end(_, prefix):
    prefix.end_session()


@pytest.mark.parametrize("end", (close_box, alt_f4, schliessen, wm_close_from_outside,
                                 taskbar_close, session_end), ids=lambda end: end.__name__)
def test_ends_with_status_0(end):
    with Prefix() as prefix, prefix.run() as program:
        wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        end(program, prefix)
        check(program.wait_exit() == 0, f"exit status {program.process.returncode}")


def test_an_end_of_the_session_that_another_program_refused_leaves_it_running():
    with Prefix() as prefix, prefix.run() as program:
        wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        prefix.probe(CAPTION, "end_cancelled")
        time.sleep(1)
        check(program.process.poll() is None, f"ended with status {program.process.returncode}")
        check(prefix.probe(CAPTION) is not None, "the window is gone")
        prefix.probe(CAPTION, "wm_close")
        check(program.wait_exit() == 0, f"exit status {program.process.returncode}")
