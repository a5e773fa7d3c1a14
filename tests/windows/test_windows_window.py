"""The main window of kivrel.exe as Windows has it, under Wine: its caption and client size, its
frame centred on the screen, a border without a sizing edge whose maximise box still works."""

import os
import time

from wine import YARDSTICK, Prefix
from windowsscreen import centred
from kivrel import Screenshot, check, wait_until
from layout import CAPTION, CLIENT

SHOTS = os.environ.get("KIVREL_SHOTS", ".")


def test_opens_with_its_caption_and_size_its_frame_centred():
    with Prefix() as prefix, prefix.run() as program:
        window = wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        check(tuple(window["client"][2:]) == CLIENT, f"client area {window['client']}")
        check(program.client_geometry()[2:] == CLIENT, f"X window {program.client_geometry()}")
        check(program.title() == CAPTION, f"caption {program.title()!r}")
        expected = centred(window["frame"], window["monitor"], window["work_area"])
        check(tuple(window["frame"][:2]) == expected,
              f"frame {window['frame']}, centred at {expected} on {window['monitor']}")
        # The title bar's and the taskbar's icon, as Wine hands the window's icons to X.
        check({(16, 16), (32, 32)} <= set(program.icon_sizes()), f"icons {program.icon_sizes()}")
        Screenshot(os.path.join(SHOTS, "windows_window.png"))


def test_the_program_file_carries_its_icon_and_version():
    with Prefix() as prefix:
        expected = {"ProductName": "Kivrel", "ProductVersion": "1.0", "FileVersion": "1.0",
                    "FileDescription": "Demonstrationsprogramm zum Kivrel-Sortieralgorithmus",
                    "MAINICON": True}
        check(prefix.program_file() == expected, f"the program file has {prefix.program_file()}")


def test_the_border_has_no_sizing_edge_and_a_drag_does_not_resize():
    with Prefix() as prefix, prefix.run() as program:
        window = wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        check(not window["thick_frame"], "a thick frame, which a drag resizes")
        program.drag_corner()
        time.sleep(0.5)
        check(tuple(prefix.probe(CAPTION)["client"][2:]) == CLIENT,
              f"a corner drag resized the window to {prefix.probe(CAPTION)['client']}")


def test_the_same_drag_resizes_a_plain_qt_window_with_a_thick_frame():
    """The yardstick, which keeps Qt's thick frame (a minimum size, no maximum): the drag above
    is one that resizes a window that has a sizing edge."""
    with Prefix() as prefix, prefix.run("--size-steps", program=YARDSTICK) as program:
        window = wait_until(lambda: prefix.probe(CAPTION), "the yardstick as Windows has it")
        check(window["thick_frame"], f"the yardstick's border {window}")
        program.drag_corner()
        time.sleep(0.5)
        wait_until(lambda: tuple(prefix.probe(CAPTION)["client"][2:]) != CLIENT,
                   "the drag to resize the yardstick", 3)


def test_the_maximise_box_fills_the_work_area_and_restore_gives_the_place_back():
    with Prefix() as prefix, prefix.run():
        before = wait_until(lambda: prefix.probe(CAPTION), "the window as Windows has it")
        check(before["maximize_box"] and before["minimize_box"], f"boxes {before}")
        prefix.probe(CAPTION, "maximize")
        maximised = wait_until(lambda: (w := prefix.probe(CAPTION)) and w["maximized"] and w,
                               "the window to maximise")
        # A maximised window's border lies beyond the work area; its client area fills the rest.
        client, area = maximised["client"], maximised["work_area"]
        check(client[0] == area[0] and client[2] == area[2]
              and client[1] + client[3] == area[1] + area[3],
              f"maximised client area {client} in the work area {area}")
        prefix.probe(CAPTION, "restore")
        restored = wait_until(lambda: (w := prefix.probe(CAPTION)) and not w["maximized"] and w,
                              "the window to restore")
        check(restored["frame"] == before["frame"],
              f"restored to {restored['frame']}, not {before['frame']}")
