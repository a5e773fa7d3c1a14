"""The window's picture: the pixels that matter, checked in a real screenshot. The screenshots are
kept (in KIVREL_SHOTS, or the working folder) to be looked at."""

import os

from kivrel import Screenshot, check, wait_until
from layout import CONTROLS

SHOTS = os.environ.get("KIVREL_SHOTS", ".")
NAVY, GREEN, BRIGHT_GREEN, MAROON = (0, 0, 128), (0, 128, 0), (0, 255, 0), (128, 0, 0)
BLACK = (0, 0, 0)
PANEL = CONTROLS["PnlUeberschrift"]
UNSORTED_LABEL, SORTED_LABEL = CONTROLS["LblUnsortiert"], CONTROLS["LblSortiert"]
UNSORTED, SORTED = CONTROLS["LstBoxUnsortiert"], CONTROLS["LstBoxSortiert"]
GENERATE, SORT = CONTROLS["BitBtnErzeugen"], CONTROLS["BitBtnKivrel"]
INFORMATION, CLOSE = CONTROLS["BitBtnInformation"], CONTROLS["BitBtnSchliessen"]


class Window:
    """A screenshot seen from the client area's origin."""

    def __init__(self, program, name):
        self.shot = Screenshot(save_as=f"{SHOTS}/{name}.png")
        self.left, self.top, _, _ = program.client_geometry()

    def pixel(self, x, y):
        return self.shot.pixel(self.left + x, self.top + y)

    def where(self, rect, predicate):
        x0, y0, width, height = rect
        return [(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)
                if predicate(self.pixel(x, y))]

    def count(self, rect, colours):
        return len(self.where(rect, lambda p: p in colours))


def dark(pixel):
    return max(pixel) < 64


def inner(rect):
    x, y, width, height = rect
    return (x + 3, y + 3, width - 6, height - 6)


def test_the_window_at_start_after_a_draw_and_after_a_sort(program):
    program.activate()
    start = Window(program, "start")

    # The navy heading, centred both ways in its panel.
    heading = start.where(PANEL, lambda p: p == NAVY)
    check(len(heading) > 150, f"{len(heading)} navy pixels in the heading")
    xs, ys = [x for x, _ in heading], [y for _, y in heading]
    centre_x, centre_y = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    check(abs(centre_x - (PANEL[0] + PANEL[2] / 2)) <= 1.5, f"heading centre x {centre_x}")
    check(abs(centre_y - (PANEL[1] + PANEL[3] / 2)) <= 2, f"heading centre y {centre_y}")
    # A raised bevel: light on the top and left edges, dark on the bottom and right ones.
    x, y, width, height = PANEL
    light, shade = start.pixel(x + width // 2, y), start.pixel(x + width // 2, y + height - 1)
    check(sum(light) > sum(start.pixel(x + width // 2, y + 5)) >= sum(shade),
          f"raised: top {light}, face, bottom {shade}")
    check(sum(start.pixel(x, y + height // 2)) > sum(start.pixel(x + width - 1, y + height // 2)),
          "raised: left edge lighter than right edge")

    # The labels above the lists.
    for label in (UNSORTED_LABEL, SORTED_LABEL):
        check(len(start.where(label, dark)) > 40, f"text in the label at {label}")
    # Empty lists.
    for rect in (UNSORTED, SORTED):
        check(not start.where(inner(rect), dark), f"the list at {rect} is empty")

    # The glyphs: a green check mark, green arrows greyed while sorting is unavailable, a
    # question mark, a door.
    check(start.count(GENERATE, {GREEN, BRIGHT_GREEN}) > 20, "the green check mark")
    check(start.count(SORT, {GREEN, BRIGHT_GREEN}) == 0, "the greyed arrows")
    check(start.count(INFORMATION, {NAVY, (0, 0, 255)}) > 20, "the question mark")
    check(start.count(CLOSE, {MAROON}) > 10, "the door")
    # A greyed caption has neither dark letters nor a black underline; an enabled one has both.
    check(caption(start, SORT) == (0, False),
          f"the greyed caption of Sortieren: (rows, underlined) {caption(start, SORT)}")
    check_caption(start, GENERATE, "Erzeugen")

    program.click_on("BitBtnErzeugen")
    drawn = wait_for(program, "drawn", lambda w: w.where(inner(UNSORTED), dark))
    check(drawn.count(SORT, {GREEN, BRIGHT_GREEN}) > 20, "the arrows are green when enabled")
    check_caption(drawn, SORT, "Sortieren once enabled")
    check(drawn.count(GENERATE, {GREEN, BRIGHT_GREEN}) == 0, "the greyed check mark")
    check(not drawn.where(inner(SORTED), dark), "the sorted list stays empty")

    program.click_on("BitBtnKivrel")
    sorted_ = wait_for(program, "sorted", lambda w: w.where(inner(SORTED), dark))
    check(sorted_.count(SORT, {GREEN, BRIGHT_GREEN}) == 0, "the arrows greyed again")
    # All ten lines show at once in each list: text reaches the tenth row.
    for rect in (UNSORTED, SORTED):
        rows = {y for _, y in sorted_.where(inner(rect), dark)}
        check(max(rows) - rect[1] > 9 * 13, f"ten lines visible in the list at {rect}")


def test_the_default_frame_follows_the_focus(program):
    program.activate()
    buttons = {"Erzeugen": GENERATE, "Sortieren": SORT, "Information": INFORMATION,
               "Schliessen": CLOSE}

    def framed(name):
        # The default frame shades the outer edge all round; a plain button's top and left
        # edges are white.
        window = Window(program, name)
        shaded = lambda p: max(p) < 0x90
        return sorted(button for button, (x, y, width, height) in buttons.items()
                      if shaded(window.pixel(x + width // 2, y))
                      and shaded(window.pixel(x, y + height // 2)))

    check(framed("frame-start") == ["Erzeugen"], f"at start {framed('frame-start')}")
    program.keys("Tab", "Tab")
    wait_until(lambda: framed("frame-close") == ["Schliessen"], "the frame on Schließen", 3)
    program.keys("shift+Tab", "shift+Tab", "Return", "Tab")
    wait_until(lambda: framed("frame-sort") == ["Sortieren"], "the frame on Sortieren", 3)


def caption(window, rect):
    """The caption right of a button's glyph and inside its focus frame, as (rows, underlined): how
    many rows hold dark pixels of its letters, above the mnemonic underline where there is one; and
    whether that underline shows, a run of black pixels in one row that starts under the first
    letter. The letters are smoothed, so only the underline is black throughout."""
    x, y, width, height = rect
    area = (x + 30, y + 5, width - 35, height - 10)
    black = set(window.where(area, lambda p: p == BLACK))
    runs = [(row, column) for column, row in black if (column + 1, row) in black]
    underline_row, underline_start = max(runs, key=lambda run: (run[0], -run[1]),
                                         default=(area[1] + area[3], None))
    letters = [(column, row) for column, row in window.where(area, dark) if row < underline_row]
    underlined = (bool(letters) and underline_start is not None
                  and abs(underline_start - min(column for column, _ in letters)) <= 1)
    return len({row for _, row in letters}), underlined


def check_caption(window, rect, what):
    rows, underlined = caption(window, rect)
    check(rows >= 5, f"the letters of {what}: dark pixels in {rows} rows")
    check(underlined, f"the underline under the first letter of {what}")


def wait_for(program, name, predicate):
    return wait_until(lambda: (lambda w: w if predicate(w) else None)(Window(program, name)),
                      f"the window {name}")
