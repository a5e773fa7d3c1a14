"""The window and its message in their places before they are seen, as the root window's events
show them: under a window manager that tells a window its frame before framing it, the frame maps
where it stays; under one that tells it only once the window is mapped, it is moved once at most.
A plain Qt window placed by its frame (kivrel-bare) is the yardstick for what the manager itself
does to a frame after mapping it."""

import os
import time

from kivrel import FrameEvents, Program, check, manager_tells_the_frame_before_mapping, wait_until

MANAGER = os.environ.get("KIVREL_WINDOW_MANAGER", "openbox")
BARE = os.environ.get("KIVREL_BARE", "build/bin/kivrel-bare")


def settled_places(events, program, window=None):
    """The frame's place at its mapping and its moves after, once the manager is done with it."""
    time.sleep(1)
    return events.places(window or program.window)


def allowed_moves():
    """How often a frame may be moved after its mapping under this manager: as often as the
    manager moves a plain Qt window's frame after mapping it, and once more where the manager
    tells the frame only then."""
    with FrameEvents() as events, Program(program=BARE) as bare:
        _, moves = settled_places(events, bare)
    return len(moves) + (0 if manager_tells_the_frame_before_mapping() else 1)


def check_placed(mapped, moves, allowed, what):
    check(mapped is not None, f"{what}: no MapNotify of its frame was seen")
    check(len(moves) <= allowed,
          f"{what} under {MANAGER}: mapped at {mapped}, then moved to {moves} "
          f"({allowed} move{'s' if allowed != 1 else ''} allowed)")


def test_the_window_and_its_message_map_in_their_places():
    allowed = allowed_moves()
    with FrameEvents() as events, Program() as program:
        mapped, moves = settled_places(events, program)
        check_placed(mapped, moves, allowed, "the main window")
        wait_until(program.is_centred, lambda: f"the frame {program.frame_geometry()} centred", 3)
        window = program.open_message()
        mapped, moves = settled_places(events, program, window)
        check_placed(mapped, moves, allowed, "the message")
        wait_until(lambda: program.is_centred(window),
                   lambda: f"the message {program.frame_geometry(window)} centred", 3)
        program.dismiss_message()
