"""Drives the real program inside the X session that tests/e2e/xsession makes: the window as the
window manager sees it (Xlib), keys and clicks as a user makes them (xdotool, through XTEST),
screenshots, and the controls as a screen reader reads them (AT-SPI)."""

import os
import subprocess
import sys
import threading
import time
from typing import NamedTuple

from Xlib import X, Xatom, display, error, protocol
from Xlib.ext import record

from layout import CAPTION, MESSAGE_TITLE, centre

KIVREL = os.environ.get("KIVREL", "build/bin/kivrel")


def wait_until(predicate, what, timeout=10.0):
    """Polls until predicate() is true; fails the test with `what` when time runs out, a text or a
    function that says what it saw then."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what() if callable(what) else what}")
        time.sleep(0.05)


def monitors(x):
    """The monitors of a display connection as (x, y, width, height), the primary one first."""
    if x.has_extension("XINERAMA"):
        heads = x.xinerama_query_screens().screens
        if heads:
            return [(head.x, head.y, head.width, head.height) for head in heads]
    root = x.screen().root.get_geometry()
    return [(0, 0, root.width, root.height)]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def xdotool(*args, timeout=30.0):
    """Runs xdotool. One that waits (--sync) for what never comes fails the test, not hangs it."""
    try:
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"xdotool {' '.join(map(str, args))} still waiting after "
                             f"{timeout} s") from None


def end(process, patience=10.0):
    """Ends a helper of the session (a window manager, a panel, a bus) as its session would, with
    SIGTERM, and kills it where it has not ended within patience seconds: a helper that hangs on
    its way out must not hang the test."""
    process.terminate()
    try:
        process.wait(patience)
    except subprocess.TimeoutExpired:
        print(f"{process.args[0]} did not end on SIGTERM within {patience} s: killed",
              file=sys.stderr)
        process.kill()
        process.wait()


def set_density(dpi):
    """Sets the density as a desktop does, in the server's resource database."""
    subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, check=True)


class Panel(NamedTuple):
    """A panel that the test put at the top (or the bottom) of the primary screen, reserving its
    height there."""
    height: int = 0
    at_bottom: bool = False


NO_PANEL = Panel()


class Program:
    """One run of the program, found by its process id among the window manager's clients."""

    def __init__(self, *args, accessible=False, program=KIVREL, wrapper=(), env=None, stderr=None,
                 stdout=None, panel=NO_PANEL):
        """wrapper: a command that runs the program, such as a tracer; the window is then the one
        with the caption, whichever process shows it. stdout, stderr: as for subprocess.Popen.
        panel: the test's panel, where the window manager keeps no work area."""
        self.panel = panel
        env = dict(os.environ if env is None else env)
        if accessible:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.wrapped = bool(wrapper)
        self.process = subprocess.Popen([*wrapper, program, *args], env=env, stdout=stdout,
                                        stderr=stderr)
        try:
            self.x = display.Display()
            self.root = self.x.screen().root
            # A traced program starts slowly.
            self.patience = 60.0 if wrapper else 10.0
            self.window = wait_until(self._client_window, "the main window", self.patience)
            self.pid = self._property(self.window, "_NET_WM_PID")[0]
            if self.supports("_NET_FRAME_EXTENTS"):
                wait_until(lambda: self.frame_extents() is not None, "the window's frame",
                           self.patience)
        except BaseException:
            # A program without its window would outlive the test.
            self.kill()
            raise

    def atom(self, name):
        return self.x.intern_atom(name)

    def supports(self, name):
        """Whether the window manager says that it keeps this property or takes this request."""
        return self.atom(name) in (self._property(self.root, "_NET_SUPPORTED") or [])

    def _property(self, window, name, kind=X.AnyPropertyType):
        reply = window.get_full_property(self.atom(name), kind)
        return reply.value if reply else None

    def _clients(self):
        """The window manager's clients: its client list, or where it keeps none (as weston's
        XWayland window manager), the windows that it has put in its frames."""
        if self.supports("_NET_CLIENT_LIST"):
            listed = self._property(self.root, "_NET_CLIENT_LIST") or []
            return [self.x.create_resource_object("window", wid) for wid in listed]
        windows = []
        for frame in self.root.query_tree().children:
            try:
                windows += frame.query_tree().children
            except error.BadWindow:  # gone in the meantime
                pass
        return windows

    def _pids_and_titles(self):
        """(window, process id, title) of each client. A client can vanish between the list and
        the read, as a window of the previous run does while it closes: it is passed over."""
        for window in self._clients():
            try:
                pid = self._property(window, "_NET_WM_PID")
                title = self.title(window)
            except error.BadWindow:
                continue
            yield window, pid[0] if pid else None, title

    def _client_window(self):
        for window, pid, title in self._pids_and_titles():
            if (self.wrapped or pid == self.process.pid) and title == CAPTION:
                return window
        return None

    def text_property(self, name, window=None):
        """A text property of the window: UTF8_STRING as UTF-8, STRING as Latin-1."""
        value = self._property(window or self.window, name)
        if isinstance(value, bytes):
            return value.decode("utf-8" if name.startswith("_NET_") else "latin-1")
        return value

    def title(self, window=None):
        return self.text_property("_NET_WM_NAME", window)

    def windows_of_process(self):
        """The window manager's clients that belong to this run, as (window, title)."""
        return [(window, title) for window, pid, title in self._pids_and_titles()
                if pid == self.pid]

    def message(self):
        """The information message's window, or None while it is not shown."""
        return next((window for window, title in self.windows_of_process()
                     if title == MESSAGE_TITLE), None)

    def open_message(self):
        """Opens the information message by its mnemonic; returns its window once it is active."""
        self.activate()
        self.keys("i")
        window = wait_until(self.message, "the information message", self.patience)
        wait_until(lambda: self.active_window() == window.id, "the message to be active",
                   self.patience)
        return window

    def dismiss_message(self, key="Escape"):
        self.keys(key)
        wait_until(lambda: self.message() is None, f"{key} to dismiss the message", self.patience)

    def screens(self):
        return monitors(self.x)

    def centred_top_left(self, frame_size, screen=None):
        """Where a frame of this size belongs: centred on the screen (the primary one unless
        given) and moved into the work area; where it does not fit there, on the screen as far
        into the area as it goes; where it does not fit the screen, with its top-left corner at
        the work area's."""
        screen = screen or self.screens()[0]
        area = self.work_area(screen)

        def one_way(screen_start, screen_size, area_start, area_size, size):
            if size > screen_size:
                return area_start
            if size > area_size:
                return max(screen_start, min(area_start, screen_start + screen_size - size))
            start = min(screen_start + (screen_size - size) // 2, area_start + area_size - size)
            return max(start, area_start)

        return (one_way(screen[0], screen[2], area[0], area[2], frame_size[0]),
                one_way(screen[1], screen[3], area[1], area[3], frame_size[1]))

    def is_centred(self, window=None, screen=None):
        """Whether the window's frame stands where centred_top_left puts it, to a pixel."""
        x, y, width, height = self.frame_geometry(window)
        expected = self.centred_top_left((width, height), screen)
        return abs(x - expected[0]) <= 1 and abs(y - expected[1]) <= 1

    def click_close_box(self, window=None):
        """Clicks the close box at the right end of the window manager's title bar."""
        x, y, width, _ = self.frame_geometry(window)
        top = self.frame_extents(window)[2]
        self.move_pointer(x + width - 11, y + top // 2)
        xdotool("click", "1")

    def wm_class(self):
        return self.window.get_wm_class()

    def frame_extents(self, window=None):
        """(left, right, top, bottom) of the frame, once the window manager has set them."""
        value = self._property(window or self.window, "_NET_FRAME_EXTENTS")
        return tuple(value) if value is not None else None

    def client_geometry(self, window=None):
        window = window or self.window
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def frame_geometry(self, window=None):
        x, y, width, height = self.client_geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def work_area(self, screen=None):
        """The work area on a monitor (the primary one unless given): the manager's, which spans all
        monitors, within the monitor's bounds. KWin keeps none: there it is the monitor less the
        test's panel."""
        x, y, width, height = screen or self.screens()[0]
        area = self._property(self.root, "_NET_WORKAREA")
        if area is None:
            return (x, y + (0 if self.panel.at_bottom else self.panel.height), width,
                    height - self.panel.height)
        left, top = max(x, area[0]), max(y, area[1])
        right, bottom = min(x + width, area[0] + area[2]), min(y + height, area[1] + area[3])
        return (left, top, right - left, bottom - top)

    def states(self):
        atoms = self._property(self.window, "_NET_WM_STATE") or []
        return {self.x.get_atom_name(atom) for atom in atoms}

    def is_iconic(self):
        state = self._property(self.window, "WM_STATE")
        return state is not None and state[0] == 3

    def active_window(self):
        value = self._property(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    def has_keyboard_focus(self, window=None):
        """Whether the window is the active one and holds the X keyboard focus, so that keys reach
        it."""
        window = window or self.window
        focus = self.x.get_input_focus().focus
        return self.active_window() == window.id and getattr(focus, "id", focus) == window.id

    def normal_hints(self):
        return self.window.get_wm_normal_hints()

    def icon_sizes(self):
        data = self._property(self.window, "_NET_WM_ICON") or []
        sizes, index = [], 0
        while index + 1 < len(data):
            width, height = data[index], data[index + 1]
            sizes.append((width, height))
            index += 2 + width * height
        return sizes

    def set_maximized(self, on):
        """Asks the window manager to maximise or restore, as the maximise box does."""
        event = protocol.event.ClientMessage(
            window=self.window, client_type=self.atom("_NET_WM_STATE"),
            data=(32, [1 if on else 0, self.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                       self.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.flush()

    def activate(self):
        xdotool("windowactivate", "--sync", self.window.id)
        wait_until(lambda: self.active_window() == self.window.id, "the window to be active",
                   self.patience)

    def drag_corner(self):
        """Drags the frame's bottom-right corner outwards, where a drag resizes a window."""
        self.activate()
        x, y, width, height = self.frame_geometry()
        xdotool("mousemove", "--sync", x + width - 2, y + height - 2)
        xdotool("mousedown", "1")
        xdotool("mousemove", "--sync", x + width + 120, y + height + 90)
        xdotool("mousemove", "--sync", x + width + 150, y + height + 120)
        xdotool("mouseup", "1")

    def keys(self, *keys):
        """Types keys as a user does, into whatever window has the focus."""
        for key in keys:
            xdotool("key", "--delay", "40", key)
            time.sleep(0.1)

    def click(self, x, y, window=None):
        """Clicks at (x, y) of the client area."""
        left, top, _, _ = self.client_geometry(window)
        self.move_pointer(left + x, top + y)
        xdotool("click", "1")
        time.sleep(0.1)

    def move_pointer(self, x, y):
        """Moves the pointer to (x, y) of the screen and waits until it is there; xdotool's own
        wait lasts 15 seconds when the pointer is there already."""
        pointer = self.root.query_pointer()
        if (pointer.root_x, pointer.root_y) != (x, y):
            xdotool("mousemove", "--sync", x, y)

    def click_on(self, control):
        """Clicks the middle of a control of the main window, named as in the layout."""
        self.click(*centre(control))

    def wait_exit(self, timeout=30.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("the program did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    # A run ends with the with-block that it is made in, whatever happens there.
    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.kill()


# The X core protocol's request that rings the bell.
BELL = 104


class Requests:
    """The core requests of one opcode that a client sends while the with-block runs, as the X
    server receives them (the RECORD extension): `count` once the block has ended."""

    def __init__(self, window, opcode):
        """window: any window of the client."""
        self.window, self.opcode = window, opcode
        self.count = 0
        self.strays = []

    def __enter__(self):
        self.control = display.Display()
        self.data = display.Display()
        self.context = self.control.record_create_context(0, [self.window.id], [{
            "core_requests": (self.opcode, self.opcode), "core_replies": (0, 0),
            "ext_requests": (0, 0, 0, 0), "ext_replies": (0, 0, 0, 0),
            "delivered_events": (0, 0), "device_events": (0, 0), "errors": (0, 0),
            "client_started": False, "client_died": False}])
        # The data connection must find the context made.
        self.control.sync()
        started = threading.Event()

        def take(reply):
            if reply.category == record.StartOfData:
                started.set()
            elif reply.category == record.FromClient:
                self._take(reply.data)

        self.thread = threading.Thread(target=self.data.record_enable_context,
                                       args=(self.context, take), daemon=True)
        self.thread.start()
        if not started.wait(10):
            raise AssertionError("the X server records no requests")
        return self

    def _take(self, data):
        """Each recorded request in turn: its opcode, and its length in 4-byte units. Anything
        else is kept for the end of the block to report."""
        while len(data) >= 4:
            length = 4 * int.from_bytes(data[2:4], sys.byteorder)
            if data[0] != self.opcode or length < 4:
                self.strays.append(bytes(data))
                return
            self.count += 1
            data = data[length:]
        if data:
            self.strays.append(bytes(data))

    def __exit__(self, *_):
        # The server hands over what it still holds before it ends the recording.
        self.control.record_disable_context(self.context)
        self.control.sync()
        self.thread.join(10)
        self.control.record_free_context(self.context)
        self.control.close()
        self.data.close()
        if self.thread.is_alive():
            raise AssertionError("the recording did not end")
        if self.strays:
            raise AssertionError(f"recorded {self.strays!r}, not requests {self.opcode}")


class FrameEvents:
    """The root window's events about the frames of the windows that are made while the with-block
    runs, as the X server reports them to any client (SubstructureNotify): for a top-level window,
    its frame's CreateNotify, ConfigureNotify and MapNotify in order."""

    def __enter__(self):
        self.x = display.Display()
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.events = []
        return self

    def __exit__(self, *_):
        self.x.close()

    def _take(self):
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type == X.CreateNotify:
                self.events.append((event.window.id, "create", (event.x, event.y)))
            elif event.type == X.ConfigureNotify:
                self.events.append((event.window.id, "configure", (event.x, event.y)))
            elif event.type == X.MapNotify:
                self.events.append((event.window.id, "map", None))

    def frame_of(self, window):
        """The child of the root window that holds the window: its frame, or itself unframed."""
        while True:
            parent = window.query_tree().parent
            if parent.id == self.root.id:
                return window
            window = parent

    def places(self, window):
        """Where the window's frame stood when it was mapped, and each place it was moved to after,
        as (x, y) of the frame window; None for the first where it was mapped before it was seen
        here."""
        self._take()
        frame = self.frame_of(window).id
        place, mapped, moves = None, None, []
        for wid, kind, where in self.events:
            if wid != frame:
                continue
            if kind == "map" and mapped is None:
                mapped = place
            elif where is not None and where != place:
                place = where
                if mapped is not None:
                    moves.append(where)
        return mapped, moves


def manager_tells_the_frame_before_mapping():
    """Whether the window manager sets _NET_FRAME_EXTENTS on a window that it has not framed yet,
    when asked by _NET_REQUEST_FRAME_EXTENTS: tried on a window of a connection of its own."""
    x = display.Display()
    try:
        root = x.screen().root
        probe = root.create_window(0, 0, 100, 100, 0, X.CopyFromParent, X.InputOutput,
                                   X.CopyFromParent)
        request = protocol.event.ClientMessage(
            window=probe, client_type=x.intern_atom("_NET_REQUEST_FRAME_EXTENTS"),
            data=(32, [0] * 5))
        root.send_event(request,
                        event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        x.flush()
        extents = x.intern_atom("_NET_FRAME_EXTENTS")
        deadline = time.monotonic() + 1
        while time.monotonic() < deadline:
            if probe.get_full_property(extents, Xatom.CARDINAL) is not None:
                return True
            time.sleep(0.01)
        return False
    finally:
        x.close()


class Accessible:
    """The program as a screen reader reads it, over the accessibility bus (AT-SPI)."""

    def __init__(self, program):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        self.Atspi = Atspi
        self.pid = program.process.pid
        self.app = wait_until(self._application, "the program on the accessibility bus")

    def _application(self):
        desktop = self.Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def window(self, title=CAPTION):
        for i in range(self.app.get_child_count()):
            child = self.app.get_child_at_index(i)
            if child.get_name() == title:
                return child
        return None

    def controls(self):
        """(role, name) of each control of the main window, in the order the reader meets them."""
        window = self.window()
        return [(window.get_child_at_index(i).get_role_name(), window.get_child_at_index(i).get_name())
                for i in range(window.get_child_count())]

    def control(self, name):
        window = self.window()
        for i in range(window.get_child_count()):
            child = window.get_child_at_index(i)
            if child.get_name() == name:
                return child
        raise AssertionError(f"no control named {name!r}")

    def _has(self, node, state):
        return node.get_state_set().contains(state)

    def sensitive(self, name):
        return self._has(self.control(name), self.Atspi.StateType.SENSITIVE)

    def focused(self):
        """The name of the control with the keyboard focus, or None when the window itself has it."""
        window = self.window()
        for i in range(window.get_child_count()):
            child = window.get_child_at_index(i)
            if self._has(child, self.Atspi.StateType.FOCUSED):
                return child.get_name()
        return None

    def active(self, title=CAPTION):
        """Whether the window is active as the reader sees it."""
        return self._has(self.window(title), self.Atspi.StateType.ACTIVE)

    def window_focused(self, title=CAPTION):
        """Whether the window itself has the keyboard focus, rather than one of its controls."""
        return self._has(self.window(title), self.Atspi.StateType.FOCUSED)

    def lines(self, name):
        node = self.control(name)
        return [node.get_child_at_index(i).get_name() for i in range(node.get_child_count())]

    def selected_line(self, name):
        node = self.control(name)
        for i in range(node.get_child_count()):
            if self._has(node.get_child_at_index(i), self.Atspi.StateType.SELECTED):
                return node.get_child_at_index(i).get_name()
        return None

    def is_selected(self, node):
        return self._has(node, self.Atspi.StateType.SELECTED)

    def extents(self, node):
        """(x, y, width, height) of a node on the screen, as a reader highlights or clicks it."""
        box = node.get_extents(self.Atspi.CoordType.SCREEN)
        return (box.x, box.y, box.width, box.height)

    def states(self, node):
        """The names of a node's states, such as "showing"."""
        states = node.get_state_set().get_states()
        return {self.Atspi.StateType(state).value_nick for state in states}

    def key_binding(self, name):
        """The keys of a control's first action, as readers take them ("Alt+E;Enter"), or None
        where it offers no action."""
        actions = self.control(name).get_action_iface()
        if actions is None or actions.get_n_actions() == 0:
            return None
        return actions.get_key_binding(0)

    def locale(self):
        """The locale that the program reports for its messages, over its own connection to the
        accessibility bus (the bus name of the process)."""
        from gi.repository import Gio, GLib
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), 0, -1, None).unpack()[0]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        try:
            def ask(method, *args):
                return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus", method,
                                     GLib.Variant("(s)", args) if args else None, None, 0, -1,
                                     None).unpack()[0]
            name = next(name for name in ask("ListNames") if name.startswith(":")
                        and ask("GetConnectionUnixProcessID", name) == self.pid)
            messages = 5  # LC_MESSAGES
            return bus.call_sync(name, "/org/a11y/atspi/accessible/root",
                                 "org.a11y.atspi.Application", "GetLocale",
                                 GLib.Variant("(u)", (messages,)), None, 0, -1, None).unpack()[0]
        finally:
            bus.close_sync(None)


class Screenshot:
    """The whole screen as RGB pixels."""

    def __init__(self, save_as=None):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                             check=True, capture_output=True).stdout
        fields, index = [], 0
        while len(fields) < 4:
            while ppm[index:index + 1].isspace():
                index += 1
            start = index
            while not ppm[index:index + 1].isspace():
                index += 1
            fields.append(ppm[start:index])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[index + 1:]
        if save_as:
            subprocess.run(["convert", "ppm:-", save_as], input=ppm, check=True)

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def region(self, left, top, width, height):
        return [[self.pixel(x, y) for x in range(left, left + width)]
                for y in range(top, top + height)]

