"""The ways to end kivrel.exe under Wine, each with exit status 0: the close box, Alt+F4,
Schließen, a close request from outside, and the end of the Windows session; an end of the session
that another program refused leaves it running."""

import time

from wine import Prefix
from windowsscreen import click
from kivrel import cases, check, run, wait_until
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


def session_end(_, prefix):
    prefix.end_session()


@cases([("close_box", close_box), ("alt_f4", alt_f4), ("schliessen", schliessen),
        ("wm_close_from_outside", wm_close_from_outside),
        ("session_end", session_end)],
       lambda way, _: f"test_{way}_ends_with_status_0")
def test_ends_with_status_0(_, end):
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


if __name__ == "__main__":
    run()
