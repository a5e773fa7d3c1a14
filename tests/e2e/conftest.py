"""The fixtures of the end-to-end tests: the desktop that the CMake row asks for, set up once
before a file's first test (KIVREL_DPI, a density; KIVREL_PANEL, a dock's height in pixels such as
"30" or "60@bottom", or the name of a desktop's own panel), and the program started plainly on it.
A test may start its own Program instead, with other options or environment."""

import os

import pytest

from kivrel import NO_PANEL, Program, end, set_density
from panels import dock, map_dock, start_desktop_panel

DPI = os.environ.get("KIVREL_DPI")
PANEL = os.environ.get("KIVREL_PANEL", "")


def pytest_report_header():
    manager = os.environ.get("KIVREL_WINDOW_MANAGER", "no window manager")
    return (f"desktop: {manager}" + (f" at {DPI} dpi" if DPI else "")
            + (f" with the panel {PANEL}" if PANEL else ""))


@pytest.fixture(scope="session", autouse=True)
def density():
    """The desktop's density, set as a desktop does before any program starts."""
    if DPI:
        set_density(int(DPI))


@pytest.fixture(scope="session", autouse=True)
def panel(density):
    """The test's panel, there from before the first test to after the last one: a dock, whose
    height the program's work_area leaves out where the window manager keeps no work area, or a
    desktop's own panel, which the manager's work area leaves out itself (then NO_PANEL)."""
    if PANEL[:1].isdigit():
        wanted = dock(PANEL)
        connection = map_dock(wanted)
        yield wanted
        connection.close()
    elif PANEL:
        running = start_desktop_panel(PANEL)
        yield NO_PANEL
        end(running)
    else:
        yield NO_PANEL


@pytest.fixture
def program(panel):
    """The program started without options, ended after the test whatever happened in it."""
    with Program(panel=panel) as started:
        yield started
