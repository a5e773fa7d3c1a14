"""Where a screen reader finds the window, its controls and the list lines, at the densities that
desktops set: the places it reads are the screen's pixels, so that a click at a reported centre
hits what was reported."""

import time

import pytest

from kivrel import Accessible, Program, Screenshot, check, set_density, wait_until, xdotool


def centre(box):
    x, y, width, height = box
    return x + width // 2, y + height // 2


def inside(inner, outer):
    return (outer[0] <= inner[0] and outer[1] <= inner[1]
            and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def click_at(box):
    xdotool("mousemove", "--sync", *centre(box), "click", "1")


# 96 is the unscaled density; Qt scales the others by 1.25, 1.5 and 2.
@pytest.mark.parametrize("dpi", (96, 120, 144, 192), ids=lambda dpi: f"{dpi}dpi")
def test_reported_places_hit_the_controls(dpi):
    set_density(dpi)
    with Program(accessible=True) as program:
        reader = Accessible(program)
        window = reader.extents(reader.window())
        client = program.client_geometry()
        check(window == client, f"the window is reported at {window}, shown at {client}")
        names = [name for _, name in reader.controls()]
        for name in names:
            place = reader.extents(reader.control(name))
            check(inside(place, window), f"{name!r} at {place} lies outside the window {window}")
        point = centre(reader.extents(reader.control("Erzeugen")))
        found = reader.window().get_accessible_at_point(*point, reader.Atspi.CoordType.SCREEN)
        check(found is not None and found.get_name() == "Erzeugen",
              f"at the centre of Erzeugen, {point}, the reader finds {found and found.get_name()!r}")

        program.activate()
        click_at(reader.extents(reader.control("Erzeugen")))
        wait_until(lambda: len(reader.lines("Unsortiert")) == 10,
                   "a click at Erzeugen's reported centre to draw")

        listed = reader.control("Unsortiert")
        lines = [listed.get_child_at_index(i) for i in range(listed.get_child_count())]
        places = [reader.extents(line) for line in lines]
        check(all(inside(place, reader.extents(listed)) for place in places),
              f"lines at {places} lie outside their list at {reader.extents(listed)}")
        check(all(below[1] >= above[1] + above[3] for above, below in zip(places, places[1:])),
              f"lines at {places} overlap")
        chosen = 6
        click_at(places[chosen])
        wait_until(lambda: reader.is_selected(listed.get_child_at_index(chosen)),
                   f"a click at line {chosen}'s reported centre {centre(places[chosen])} to select it")
        selected = [i for i in range(len(lines)) if reader.is_selected(listed.get_child_at_index(i))]
        check(selected == [chosen], f"lines {selected} are selected after a click at line {chosen}")

        click_at(reader.extents(reader.control("Sortieren")))
        wait_until(lambda: len(reader.lines("Sortiert")) == 10,
                   "a click at Sortieren's reported centre to sort")



def painted_box(shot, reported, colour_at=None, margin=4):
    """Where a control is painted near its reported box: the box of the pixels that differ from
    the form's face just outside it, or with colour_at, of the pixels of the colour there."""
    x, y, width, height = reported
    left, top = x - margin, y - margin
    region = shot.region(left, top, width + 2 * margin, height + 2 * margin)
    if colour_at is None:
        face = region[0][0]
        hits = [(i, j) for j, row in enumerate(region) for i, pixel in enumerate(row)
                if pixel != face]
    else:
        colour = shot.pixel(*colour_at)
        hits = [(i, j) for j, row in enumerate(region) for i, pixel in enumerate(row)
                if pixel == colour]
    xs, ys = [i for i, _ in hits], [j for _, j in hits]
    return (left + min(xs), top + min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


# Two places of the window a pixel apart, where Qt's rounded copy of the place is exact and rounds
# up at 120 dpi, and rounds up and down at 144 dpi; the window fits the screen even at 192 dpi.
PLACES = ((100, 100), (101, 101))


@pytest.mark.parametrize("place", PLACES, ids=lambda place: f"at{place[0]},{place[1]}")
@pytest.mark.parametrize("dpi", (96, 120, 144, 192), ids=lambda dpi: f"{dpi}dpi")
def test_buttons_and_a_line_are_reported_where_painted(dpi, place):
    set_density(dpi)
    with Program(accessible=True) as program:
        reader = Accessible(program)
        xdotool("windowmove", "--sync", program.window.id, *place)
        # The reader's window follows the window system's, exactly.
        wait_until(lambda: reader.extents(reader.window()) == program.client_geometry(),
                   f"the window reported where it is shown, {program.client_geometry()}")
        program.activate()
        program.keys("alt+e")
        listed = reader.control("Unsortiert")
        wait_until(lambda: listed.get_child_count() == 10, "Alt+E to draw")
        line = listed.get_child_at_index(3)
        click_at(reader.extents(line))
        wait_until(lambda: reader.is_selected(line), "a click to select line 3")
        # The pointer stays clear of what is measured.
        program.move_pointer(0, 0)
        time.sleep(0.3)
        shot = Screenshot()
        misplaced = []
        for name in ("Erzeugen", "Sortieren", "Information", "Schließen"):
            reported = reader.extents(reader.control(name))
            painted = painted_box(shot, reported)
            if painted != reported:
                misplaced.append(f"{name} reported at {reported}, painted at {painted}")
        reported = reader.extents(line)
        painted = painted_box(shot, reported, colour_at=(reported[0] + 1, reported[1] + 1))
        if painted != reported:
            misplaced.append(f"the selected line reported at {reported}, painted at {painted}")
        check(not misplaced, f"window at {program.client_geometry()}: " + "; ".join(misplaced))
