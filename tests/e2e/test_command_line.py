"""The toolkit's own command-line options change nothing of the window: caption, class, size,
place, look and direction are the program's. The show request still works among them."""

import os
import shutil
import subprocess
import tempfile

import pytest

from kivrel import Program, Screenshot, check, wait_until
from layout import CAPTION, CLIENT, WM_CLASS


def settled(program):
    """The window centred and active, and a picture of its client area, with the pointer away."""
    wait_until(program.is_centred, f"the frame {program.frame_geometry()} centred", 3)
    program.activate()
    program.move_pointer(0, 0)
    x, y, width, height = program.client_geometry()
    return Screenshot().region(x, y, width, height)


def end(program):
    """Closes the program by its close button and returns its exit status and what it wrote."""
    program.click_on("BitBtnSchliessen")
    status = program.wait_exit(10)
    return status, program.process.stderr.read()


FOLDER = tempfile.mkdtemp()
SHEET = os.path.join(FOLDER, "red.qss")
ICON = os.path.join(FOLDER, "icon.png")

# Each group in one run; a caption taken from the options leaves no window with the program's.
GROUPS = {
    "name and caption": ["-qwindowtitle", "Fremd", "-title", "Fremd", "-name", "fremd",
                         "-qwindowicon", ICON],
    "size and place": ["-geometry", "600x400+0+0", "-qwindowgeometry", "500x300+10+10"],
    "look and direction": ["-style", "fusion", "-stylesheet", SHEET, "-reverse", "-widgetcount"],
    "platform": ["-platform", "offscreen", "-display", "nowhere:99", "-platformpluginpath", FOLDER,
                 "-platformtheme", "gtk3", "-plugin", "evdevkeyboard", "-session", "fremd",
                 "-qmljsdebugger=port:1", "-nograb", "-dograb", "-visual", "33", "-ncols", "8",
                 "-cmap"],
}


@pytest.fixture(scope="module", autouse=True)
def options_folder():
    """The folder that the options name, removed after the file's tests."""
    yield FOLDER
    shutil.rmtree(FOLDER)


@pytest.fixture(scope="module")
def plain_run():
    """The picture and the output of a run without options, made once for all groups."""
    with open(SHEET, "w") as file:
        file.write("* { background: red; color: yellow; font: 20px serif; }\n")
    subprocess.run(["convert", "-size", "16x16", "xc:red", ICON], check=True)
    with Program(stderr=subprocess.PIPE) as program:
        picture = settled(program)
        return picture, end(program)[1]


# The toolkit's options of each group change nothing.
@pytest.mark.parametrize("group", GROUPS)
def test_toolkit_options_change_nothing(group, plain_run):
    picture, output = plain_run
    with Program(*GROUPS[group], stderr=subprocess.PIPE) as program:
        check(program.wm_class() == WM_CLASS, f"class {program.wm_class()}")
        check(program.client_geometry()[2:] == CLIENT,
              f"client area {program.client_geometry()}")
        check(settled(program) == picture, "the window looks different")
        status, written = end(program)
        check(status == 0, f"exit status {status}")
        check(written == output, f"wrote {written!r}, not {output!r}")


def test_show_request_among_toolkit_options():
    with Program("-reverse", "-showcmd", "maximized", "-qwindowtitle", "Fremd") as program:
        wait_until(lambda: program.frame_geometry() == program.work_area(),
                   "a maximised first window")
        check(program.title() == CAPTION, f"caption {program.title()!r}")
