"""What the Windows tests read from the screen: the lines of the lists and the buttons' state, in
the main window's client area at a scale, and where a window's frame belongs."""

from kivrel import Screenshot
from layout import CONTROLS


def ink(program, name, part=(0.0, 1.0), scale=1.0):
    """How many black pixels a control of the main window shows: a list's lines, an enabled
    button's caption (a greyed one is drawn grey). part: the horizontal share of the control to
    look at, to leave a glyph out; scale: the form's, at another density."""
    left, top, _, _ = program.client_geometry()
    x, y, width, height = (int(value * scale) for value in CONTROLS[name])
    start, end = int(x + part[0] * width), int(x + part[1] * width)
    pixels = Screenshot().region(left + start + 3, top + y + 3, end - start - 6, height - 6)
    return sum(pixel == (0, 0, 0) for row in pixels for pixel in row)


def cycle_state(program):
    """(lines listed unsorted, lines listed sorted, Erzeugen enabled, Sortieren enabled)."""
    caption = (0.35, 0.95)
    return (ink(program, "LstBoxUnsortiert") > 0, ink(program, "LstBoxSortiert") > 0,
            ink(program, "BitBtnErzeugen", caption) > 0, ink(program, "BitBtnKivrel", caption) > 0)


def click(program, name):
    """Clicks the middle of a control of the main window."""
    x, y, width, height = CONTROLS[name]
    program.click(x + width // 2, y + height // 2)


def centred(frame, monitor, work_area):
    """Where the frame's top-left corner belongs: centred on the monitor's whole screen, moved
    into the work area as far as it fits there."""
    def one_way(axis):
        start = monitor[axis] + (monitor[axis + 2] - frame[axis + 2]) // 2
        start = min(start, work_area[axis] + work_area[axis + 2] - frame[axis + 2])
        return max(start, work_area[axis])
    return one_way(0), one_way(1)
