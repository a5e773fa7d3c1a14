#!/usr/bin/python3
"""Interaction benchmark: how long Kivrel takes to answer a user, against the same window on plain
Qt Widgets doing the same work (kivrel-bare --work).

Both programs run side by side on the X display in DISPLAY (bench/interact makes a private one),
with a session bus of the harness's own, in three modes one after the other:
  off   - no accessibility: the bus is there, nobody asked for the accessibility bridge;
  on    - Qt's accessibility bridge on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON) and one AT-SPI event
          listener registered, so that the registry forwards events but no reader holds the keys;
  orca  - Orca running (tests/e2e/screenreader.py: speech into a null audio driver), which takes
          every key from the registry before the program may handle it.
In each mode the harness activates the two windows in turn (A B, B A, ...) and on each performs
one round of steps through XTEST, timing each from just before the request that makes the step
to the moment the X server reports its effect:
  click Erzeugen, click Sortieren  - the button's release, until the list it fills is drawn into;
  Alt+E, Alt+S                     - the letter's press (Alt already down), the same;
  Alt+I created, mapped, drawn     - the letter's press, until the message's own window is
                                     created (the program's part), until the last top-level window
                                     made by then (the manager's frame around it) is mapped, and
                                     until that one's whole area has been drawn (a move's copy of
                                     the window excluded, as in startup.py);
  Esc                              - the press, until the message's window is unmapped;
  Tab                              - the press, until the main window is first drawn into;
  type-ahead                       - a digit's press in the focused list, until the list is drawn
                                     into (digits that no line begins with are tried and left out).
Changes are seen through the DAMAGE extension, maps and unmaps through StructureNotify.

It reports the median of each step for each program, the ratio of the medians kivrel/bare and a
bootstrap 95% interval of that ratio (startup.py's, fixed seed). Nothing here judges the figures;
--check (for the smoke test) only insists that every step was measured.
"""

import argparse
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from startup import describe, end, environment, ratio_interval, start_session_bus  # noqa: E402
from layout import CAPTION as TITLE  # noqa: E402

try:
    from Xlib import X, XK, Xatom, display as xdisplay
    from Xlib.error import XError
    from Xlib.ext import damage, xtest
except ImportError:
    sys.exit("interaction.py: python3-xlib is missing (scripts/setup installs it)")

# Where the form puts its controls, in the client area at 96 ppi (src/form/uKivrel.ui); the bare
# window copies the same figures.
UNSORTED = (13, 104, 59, 144)
SORTED = (91, 104, 59, 144)
GENERATE = (218, 116)
SORT = (218, 149)

STEPS = ["click Erzeugen", "click Sortieren", "Alt+E", "Alt+S", "Alt+I created", "Alt+I mapped",
         "Alt+I drawn", "Esc", "Tab", "type-ahead"]

# Shown while the accessibility bridge is on; an event listener keeps the registry forwarding.
LISTENER = """
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
listener = Atspi.EventListener.new(lambda event: None)
listener.register("object:state-changed:focused")
print("ready", flush=True)
Atspi.event_main()
"""


def intersects(area, rect):
    x, y, w, h = rect
    return area.x < x + w and x < area.x + area.width and area.y < y + h and y < area.y + area.height


class Coverage:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [bytearray(width) for _ in range(height)]
        self.left = width * height

    def add(self, x, y, w, h):
        for row in self.rows[max(y, 0):min(y + h, self.height)]:
            x0, x1 = max(x, 0), min(x + w, self.width)
            if x0 < x1:
                self.left -= x1 - x0 - row[x0:x1].count(1)
                row[x0:x1] = b"\x01" * (x1 - x0)

    def complete(self):
        return self.left == 0


class Session:
    """The harness's X connection: windows, their changes, and XTEST input."""

    def __init__(self):
        self.display = xdisplay.Display()
        self.display.set_error_handler(lambda *_: None)
        self.display.damage_query_version()
        self.damage_notify = self.display.extension_event.DamageNotify
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.atom = self.display.intern_atom
        self.damages = {}
        self.display.sync()

    def keycode(self, name):
        return self.display.keysym_to_keycode(XK.string_to_keysym(name))

    def key(self, name, press):
        xtest.fake_input(self.display, X.KeyPress if press else X.KeyRelease, self.keycode(name))
        self.display.flush()

    def button(self, press):
        xtest.fake_input(self.display, X.ButtonPress if press else X.ButtonRelease, 1)
        self.display.flush()

    def move_pointer(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()

    def watch(self, window):
        window.change_attributes(event_mask=X.StructureNotifyMask)
        # The server gives a gone window's id to later ones: each new window needs its own.
        if window.id in self.damages:
            self.display.damage_destroy(self.damages.pop(window.id))
        self.damages[window.id] = window.damage_create(damage.DamageReportRawRectangles)

    def property(self, window, name, kind=X.AnyPropertyType):
        try:
            reply = window.get_full_property(self.atom(name), kind)
        except XError:
            return None
        return reply.value if reply else None

    def client_of(self, pid, title):
        for wid in self.property(self.root, "_NET_CLIENT_LIST") or []:
            window = self.display.create_resource_object("window", wid)
            owner = self.property(window, "_NET_WM_PID")
            name = self.property(window, "_NET_WM_NAME")
            if isinstance(name, bytes):
                name = name.decode("utf-8", "replace")
            if owner and owner[0] == pid and name == title:
                return window
        return None

    def origin(self, window):
        at = window.translate_coords(self.root, 0, 0)
        return -at.x, -at.y

    def events(self, seconds):
        """Yields (event, time read) for a while."""
        deadline = time.monotonic() + seconds
        while True:
            while self.display.pending_events():
                yield self.display.next_event(), time.perf_counter_ns()
            left = deadline - time.monotonic()
            if left <= 0:
                return
            select.select([self.display], [], [], min(left, 0.05))

    def drain(self, seconds=0.0):
        self.display.sync()
        for _ in self.events(seconds):
            pass


class Program:
    def __init__(self, name, command, env, session, timeout):
        self.name = name
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + timeout
        self.window = None
        while self.window is None:
            if time.monotonic() > deadline or self.process.poll() is not None:
                end(self.process)
                raise SystemExit(f"interaction.py: no window from {command[0]}")
            time.sleep(0.05)
            self.window = session.client_of(self.process.pid, TITLE)
        session.watch(self.window)


class Round:
    """One round of steps on one program's window."""

    def __init__(self, session, program, settle, timeout):
        self.s, self.program, self.settle, self.timeout = session, program, settle, timeout
        self.times = {}

    def wait(self, t0, done, timeout=None):
        """Handles events until done(event) holds; returns milliseconds since t0, or None."""
        for event, now in self.s.events(timeout or self.timeout):
            self.follow(event)
            if done(event):
                return (now - t0) / 1e6
        return None

    def follow(self, event):
        """Keeps watch on new top-level windows (the message)."""
        if event.type == X.CreateNotify and event.parent == self.s.root and not event.override:
            try:
                self.s.watch(event.window)
            except XError:
                pass

    def damaged(self, window, rect=None):
        def done(event):
            return (event.type == self.s.damage_notify and event.drawable.id == window.id
                    and (rect is None or intersects(event.area, rect)))
        return done

    def press(self, key, done, modifier=None):
        if modifier:
            self.s.key(modifier, True)
            self.s.drain(self.settle)
        t0 = time.perf_counter_ns()
        self.s.key(key, True)
        elapsed = self.wait(t0, done)
        self.s.key(key, False)
        if modifier:
            self.s.key(modifier, False)
        self.s.drain(self.settle)
        return elapsed

    def click(self, x, y, done):
        left, top = self.s.origin(self.program.window)
        self.s.move_pointer(left + x, top + y)
        self.s.button(True)
        self.s.drain(self.settle)
        t0 = time.perf_counter_ns()
        self.s.button(False)
        elapsed = self.wait(t0, done)
        self.s.drain(self.settle)
        return elapsed

    def run(self):
        window = self.program.window
        self.times["click Erzeugen"] = self.click(*GENERATE, self.damaged(window, UNSORTED))
        self.times["click Sortieren"] = self.click(*SORT, self.damaged(window, SORTED))
        self.times["Alt+E"] = self.press("e", self.damaged(window, UNSORTED), "Alt_L")
        self.times["Alt+S"] = self.press("s", self.damaged(window, SORTED), "Alt_L")
        self.message()
        # The first Tab leaves wherever the round put the focus; the next two move it between two
        # buttons in both programs.
        self.press("Tab", self.damaged(window))
        tabs = [self.press("Tab", self.damaged(window)) for _ in range(2)]
        self.times["Tab"] = None if None in tabs else sum(tabs) / 2
        self.times["type-ahead"] = self.type_ahead()

    def message(self):
        state = {"window": None, "frame": None, "moved": False, "created": None, "mapped": None,
                 "cover": None}

        def on_event(event):
            if event.type == X.CreateNotify and event.parent == self.s.root and not event.override:
                # The program's window comes first, then the manager's frame around it.
                if state["created"] is None:
                    state["created"] = time.perf_counter_ns()
                state["window"] = event.window
            elif event.type == X.ReparentNotify and state["window"] and event.window.id == state["window"].id:
                state["frame"] = event.parent.id
            elif event.type == X.ConfigureNotify and state["frame"] == event.window.id and state["mapped"]:
                state["moved"] = True
            elif event.type == X.MapNotify and state["window"] and event.window.id == state["window"].id:
                state["mapped"] = time.perf_counter_ns()
            elif (event.type == self.s.damage_notify and state["window"]
                  and event.drawable.id == state["window"].id and state["mapped"]):
                area, geometry = event.area, event.drawable_geometry
                moved, state["moved"] = state["moved"], False
                if moved and (area.x, area.y, area.width, area.height) == (0, 0, geometry.width, geometry.height):
                    return False  # the server's copy of the moved window, not drawing
                if state["cover"] is None:
                    state["cover"] = Coverage(geometry.width, geometry.height)
                state["cover"].add(area.x, area.y, area.width, area.height)
                return state["cover"].complete()
            return False

        self.s.key("Alt_L", True)
        self.s.drain(self.settle)
        t0 = time.perf_counter_ns()
        self.s.key("i", True)
        drawn = self.wait(t0, on_event)
        self.s.key("i", False)
        self.s.key("Alt_L", False)
        self.times["Alt+I created"] = (state["created"] - t0) / 1e6 if state["mapped"] else None
        self.times["Alt+I mapped"] = (state["mapped"] - t0) / 1e6 if state["mapped"] else None
        self.times["Alt+I drawn"] = drawn if state["mapped"] else None
        self.s.drain(self.settle)
        message = state["window"]
        if message is None:
            self.times["Esc"] = None
            return
        # The message is a window of its own now: its unmap, not a new top-level, ends the step.
        self.times["Esc"] = self.press("Escape", lambda event: event.type == X.UnmapNotify
                                       and event.window.id == message.id)
        # Back in the main window before the next step.
        self.s.drain(self.settle)

    def type_ahead(self):
        """A digit that some line of the unsorted list begins with, typed into that list."""
        window = self.program.window
        left, top = self.s.origin(window)
        x, y, w, _ = UNSORTED
        # On the last of the ten lines, 12 pixels each.
        self.s.move_pointer(left + x + w // 2, top + y + 2 + 9 * 12 + 6)
        self.s.button(True)
        self.s.button(False)
        self.s.drain(self.settle)
        for digit in "123456789":
            t0 = time.perf_counter_ns()
            self.s.key(digit, True)
            elapsed = self.wait(t0, self.damaged(window, UNSORTED), min(self.timeout, 0.25))
            self.s.key(digit, False)
            # Past both programs' type-ahead pause, so that the next digit is a search of its own.
            self.s.drain(0.6)
            if elapsed is not None:
                return elapsed
        return None


def activate(session, window, settle):
    subprocess.run(["xdotool", "windowactivate", "--sync", str(window.id)], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        active = session.property(session.root, "_NET_ACTIVE_WINDOW")
        if active and active[0] == window.id:
            break
        time.sleep(0.02)
    session.drain(settle)


def measure_mode(mode, args, base_env, session):
    env = dict(base_env)
    helpers = []
    if mode in ("on", "orca"):
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    orca = None
    if mode == "on":
        listener = subprocess.Popen([sys.executable, "-c", LISTENER], env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, text=True)
        listener.stdout.readline()
        helpers.append(listener)
    elif mode == "orca":
        from screenreader import Orca
        orca = Orca()
        orca.__enter__()
    programs = []
    try:
        programs = [Program("kivrel", [args.kivrel], env, session, args.timeout),
                    Program("bare", [args.bare] + [a for a in args.bare_args if a], env, session,
                            args.timeout)]
        # Side by side, so that neither covers the other's pixels, once Kivrel has centred itself.
        session.drain(0.5)
        for program, x in zip(programs, (40, 560)):
            subprocess.run(["xdotool", "windowmove", "--sync", str(program.window.id), str(x), "100"],
                           check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        session.drain(0.3)
        results = {p.name: {step: [] for step in STEPS} for p in programs}
        for i in range(args.warmup + args.rounds):
            for program in (programs if i % 2 == 0 else programs[::-1]):
                activate(session, program.window, args.activate_settle)
                round_ = Round(session, program, args.settle, args.timeout)
                try:
                    round_.run()
                except XError as error:
                    status = program.process.poll()
                    raise SystemExit(f"interaction.py: {mode}: {program.name}'s window went away "
                                     f"in round {i + 1} (status {status}): {error}") from error
                if i >= args.warmup:
                    for step, value in round_.times.items():
                        results[program.name][step].append(value)
                if args.trace:
                    print(f"  {mode} round {i + 1} {program.name}: "
                          + ", ".join(f"{k} {v:.2f}" if v is not None else f"{k} -"
                                      for k, v in round_.times.items()), file=sys.stderr)
        return results
    finally:
        for program in programs:
            end(program.process)
        for helper in helpers:
            end(helper)
        if orca:
            orca.__exit__(None, None, None)


def report(mode, results, args):
    kivrel, bare = results["kivrel"], results["bare"]
    print(f"Interaction, mode {mode}: {args.rounds} rounds of each, alternating, "
          f"{args.warmup} warm-up; nproc {os.cpu_count()}")
    print(f"  {'':16} {'kivrel: median [q1..q3]':>26} {'bare: median [q1..q3]':>26} {'ratio':>6}  95% interval  missed")
    for step in STEPS:
        a = [v for v in kivrel[step] if v is not None]
        b = [v for v in bare[step] if v is not None]
        missed = f"{len(kivrel[step]) - len(a)}/{len(bare[step]) - len(b)}"
        if not a or not b:
            print(f"  {step:16} {'-':>26} {'-':>26} {'-':>6}  -             {missed}")
            continue
        da, db = describe(a), describe(b)
        cell = lambda d: f"{d['median']:.2f} [{d['q1']:.2f}..{d['q3']:.2f}] ms"
        interval = ratio_interval(a, b)
        span = f"{interval[0]:.3f}..{interval[1]:.3f}" if interval else "-"
        print(f"  {step:16} {cell(da):>26} {cell(db):>26} {da['median'] / db['median']:6.3f}  {span:12}  {missed}")


def main():
    build = os.path.join(os.path.dirname(HERE), "build", "bin")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=30, help="measured rounds of each program (default 30)")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured rounds of each first (default 2)")
    parser.add_argument("--modes", default="off,on,orca", help="which modes, in order (default off,on,orca)")
    parser.add_argument("--kivrel", default=os.path.join(build, "kivrel"))
    parser.add_argument("--bare", default=os.path.join(build, "kivrel-bare"))
    parser.add_argument("--bare-arg", action="append", metavar="ARG",
                        help="the second program's options in place of --work (repeatable); with "
                             "--bare pointing at another Kivrel and --bare-arg= it compares two builds")
    parser.add_argument("--settle", type=float, default=0.05, help="seconds between steps (default 0.05)")
    parser.add_argument("--activate-settle", type=float, default=0.3,
                        help="seconds after a window is activated (default 0.3)")
    parser.add_argument("--timeout", type=float, default=3, help="seconds a step may take (default 3)")
    parser.add_argument("--check", action="store_true", help="fail unless every step was measured")
    parser.add_argument("--json", metavar="FILE", help="write every measurement to FILE")
    parser.add_argument("--trace", action="store_true", help="print each round's figures")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("interaction.py: no DISPLAY; run it as bench/interact, or under tests/e2e/xsession")
    args.bare_args = ["--work"] if args.bare_arg is None else args.bare_arg
    modes = args.modes.split(",")
    if not set(modes) <= {"off", "on", "orca"}:
        sys.exit("interaction.py: the modes are off, on and orca")

    runtime_dir = tempfile.mkdtemp(prefix="kivrel-interaction-")
    bus, bus_pid = start_session_bus()
    # Orca and the listener find the bus where the programs do.
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus
    try:
        # A folder for each, so that two builds of one program, of one name, stay two programs.
        for name in ("kivrel", "bare"):
            copies = os.path.join(runtime_dir, name)
            os.mkdir(copies)
            copy = os.path.join(copies, os.path.basename(getattr(args, name)))
            shutil.copy2(getattr(args, name), copy)
            setattr(args, name, copy)
        env = environment(runtime_dir, bus)
        session = Session()
        everything, problems = {}, []
        for mode in modes:
            results = measure_mode(mode, args, env, session)
            report(mode, results, args)
            everything[mode] = results
            for name, steps in results.items():
                for step, values in steps.items():
                    if None in values or len(values) != args.rounds:
                        problems.append(f"{mode}: {name}: {step} measured in "
                                        f"{len([v for v in values if v is not None])} of {args.rounds} rounds")
        if args.json:
            with open(args.json, "w") as out:
                json.dump(everything, out, indent=1)
        if args.check:
            for problem in problems:
                print(f"interaction.py: {problem}", file=sys.stderr)
            return 1 if problems else 0
        return 0
    finally:
        os.kill(bus_pid, 15)
        shutil.rmtree(runtime_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
