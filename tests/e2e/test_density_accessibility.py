"""Where a screen reader finds the window, its controls and the list lines, at the densities that
desktops set: the places it reads are the screen's pixels, so that a click at a reported centre
hits what was reported."""

import subprocess

from kivrel import Accessible, Program, cases, check, run, wait_until, xdotool


def set_density(dpi):
    """Sets the density as a desktop does, in the server's resource database."""
    subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, check=True)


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
@cases((96, 120, 144, 192), lambda dpi: f"test_reported_places_hit_the_controls_at_{dpi}_dpi")
def test_reported_places_hit_the_controls(dpi):
    set_density(dpi)
    with Program(accessible=True) as program:
        reader = Accessible(program)
        window = reader.extents(reader.window())
        client = program.client_geometry()
        check(all(abs(a - b) <= 1 for a, b in zip(window, client)),
              f"the window is reported at {window}, shown at {client}")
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


if __name__ == "__main__":
    run()
