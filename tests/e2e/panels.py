"""The panels that a test puts on the screen before it starts the program, as a desktop's panel
reserves its strip: a plain dock of a given height, or a desktop's own panel."""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, Xatom, display

from kivrel import Panel, monitors, wait_until


def dock(value):
    """The dock that a value such as "30" (along the top) or "60@bottom" asks for."""
    height, _, edge = value.partition("@")
    return Panel(int(height), edge == "bottom")


def map_dock(panel):
    """Maps the dock along the top (or the bottom) of the primary screen and waits until the
    manager has taken it up; returns its connection, which keeps it mapped."""
    x = display.Display()
    root = x.screen().root
    left, top, width, height = monitors(x)[0]
    size = panel.height
    y = top + height - size if panel.at_bottom else top
    window = root.create_window(left, y, width, size, 0, X.CopyFromParent, X.InputOutput,
                                X.CopyFromParent, background_pixel=x.screen().black_pixel)
    atom = x.intern_atom
    window.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                           [atom("_NET_WM_WINDOW_TYPE_DOCK")])
    # Struts count from the edges of the whole screen, which is this monitor's height here.
    strut, partial = ([0, 0, 0, size], [0, 0, 0, size, 0, 0, 0, 0, 0, 0, left, left + width - 1]
                      ) if panel.at_bottom else (
                      [0, 0, top + size, 0], [0, 0, top + size, 0, 0, 0, 0, 0, left,
                                              left + width - 1, 0, 0])
    window.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, strut)
    window.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32, partial)
    window.set_wm_name("panel")
    window.map()
    x.sync()

    def reserved():
        area = root.get_full_property(atom("_NET_WORKAREA"), Xatom.CARDINAL)
        if area is None:  # KWin keeps no work area
            return window.get_attributes().map_state == X.IsViewable
        return area.value[3] <= height - size

    wait_until(reserved, "the work area to leave out the panel")
    return x


def start_desktop_panel(name):
    """Starts the desktop's own panel in a home of its own, and waits until the work area has left
    out its strip and stayed the same for a while (mate-panel changes it twice as it starts).
    Returns the running panel."""
    home = tempfile.mkdtemp()
    config = os.path.join(home, ".config")
    if name == "xfce4-panel":
        # A configuration of its own, so that the panel asks nothing at its first start.
        channel = os.path.join(config, "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(channel)
        shutil.copy("/etc/xdg/xfce4/panel/default.xml",
                    os.path.join(channel, "xfce4-panel.xml"))
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config,
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    panel = subprocess.Popen([name], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    x = display.Display()
    root = x.screen().root
    full = list(monitors(x)[0])

    def area():
        value = root.get_full_property(x.intern_atom("_NET_WORKAREA"), Xatom.CARDINAL)
        return list(value.value[:4]) if value else full

    wait_until(lambda: area() != full, f"{name} to reserve its strip", 20)
    last, since = area(), time.monotonic()
    while time.monotonic() - since < 4:
        time.sleep(0.2)
        if area() != last:
            last, since = area(), time.monotonic()
    return panel
