"""A window that the window manager frames only after its first exposure, as the first client of
a fresh session can be: its frame is centred once the frame is known, not its client area before;
and the message, opened once the manager runs, maps in its place, as the manager tells its frame
before mapping it."""

import contextlib
import re
import subprocess
import time

from kivrel import FrameEvents, Program, check, end, wait_until
from layout import CAPTION


@contextlib.contextmanager
def window_manager_once_shown():
    """Starts the window manager as soon as the program's window is on the screen, unframed."""
    manager = subprocess.Popen(
        ["sh", "-c", 'until xdotool search --onlyvisible --name "$0" >/dev/null; do sleep 0.02; '
         'done; exec openbox --sm-disable', f"^{re.escape(CAPTION)}$"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield
    finally:
        end(manager)


# First, while no client of the server has made the manager's atoms yet.
def test_the_message_opened_under_the_late_manager_maps_in_its_place():
    with window_manager_once_shown(), Program() as program:
        wait_until(program.is_centred,
                   f"the frame {program.frame_geometry()} centred in {program.work_area()}", 3)
        with FrameEvents() as events:
            window = program.open_message()
            time.sleep(1)
            mapped, moves = events.places(window)
        check(not moves, f"the message mapped at {mapped}, then moved to {moves}")
        wait_until(lambda: program.is_centred(window),
                   lambda: f"the message {program.frame_geometry(window)} centred", 3)
        program.dismiss_message()


def test_framed_after_its_first_exposure_the_window_is_centred_with_its_frame():
    with window_manager_once_shown(), Program() as program:
        wait_until(program.is_centred,
                   f"the frame {program.frame_geometry()} centred in {program.work_area()}", 3)
