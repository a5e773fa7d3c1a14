#!/usr/bin/python3
"""Start-up benchmark: Kivrel against the same window on plain Qt Widgets (kivrel-bare).

Runs the two programs alternately, many times, on the X display in DISPLAY (bench/run makes a
private one), and measures for each run:
  map    - from just before the program is spawned to the MapNotify of its window;
  frame  - from the same moment to the first complete frame: the DAMAGE extension reports every
           change to the window's pixels, and the frame is complete once the reported rectangles
           cover the whole client area and the window, read back at once, shows its controls
           (a window moved before it has drawn also reports its whole area, with nothing in it);
  cpu    - the processor time its threads had used by then (/proc/PID/task/*/sched);
  hwm    - peak resident memory (VmHWM in /proc/PID/status), read once the window is complete
           and the program has settled, just before the harness ends it;
  dirty  - the pages the process has written to and shares with none (Private_Dirty in
           /proc/PID/smaps_rollup), read at the same moment.
The window is told apart from the others by its title and its _NET_WM_PID.

With --wine the two are Windows programs (kivrel.exe and kivrel-bare.exe of the Windows build),
started by `wine` in a prefix booted for the session (tests/windows/wine.py) whose Wine server
runs throughout, as a Windows session's system does. Wine starts the program in a process of its
own, not the one spawned: the window is then told by its title alone, and its _NET_WM_PID names
the process measured and ended.

Nothing here judges the figures: it reports medians and the ratio kivrel/bare. --check (for the
smoke test) only insists that every run was measured and that the measurements are consistent.
"""

import argparse
import json
import os
import random
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

try:
    from Xlib import X, Xatom, display as xdisplay
    from Xlib.error import BadDrawable, BadMatch, BadWindow, XError
    from Xlib.ext import damage
except ImportError:
    sys.exit("startup.py: python3-xlib is missing (scripts/setup installs it)")

# The caption, as the end-to-end tests read it from the form's layout file.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from layout import CAPTION  # noqa: E402

# Colours that only the window's own drawing puts there: the headline's navy, the lists' white and
# the green of the first button's glyph.
PAINTED_COLOURS = {(0x00, 0x00, 0x80), (0xFF, 0xFF, 0xFF), (0x00, 0xFF, 0x00)}


class RunFailed(Exception):
    def __init__(self, message, retry=False):
        super().__init__(message)
        self.retry = retry  # the harness, not the program, missed something: run it again


class Coverage:
    """Which pixels of a window the reported changes have reached."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.bits = bytearray(width * height)
        self.covered = 0

    def add(self, x, y, w, h):
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.width), min(y + h, self.height)
        if x0 >= x1 or y0 >= y1:
            return
        for row in range(y0, y1):
            start = row * self.width
            segment = self.bits[start + x0:start + x1]
            self.covered += len(segment) - segment.count(1)
            self.bits[start + x0:start + x1] = b"\x01" * (x1 - x0)

    def complete(self):
        return self.covered == self.width * self.height


class Tracked:
    """A top-level window that appeared during a run."""

    def __init__(self, window):
        self.window = window
        self.ours = False
        self.pid = None  # the process that owns the window, once it is known to be ours
        self.mapped = None
        self.coverage = None
        self.damage_events = 0
        self.frame = None  # the window manager's frame, once the window is put into it
        self.moved = False  # the frame has moved since the last reported change
        self.copies = 0  # whole-area changes that were the server copying the window as it moved
        self.empty_frames = 0  # complete coverages that, read back, showed no controls


class Frame:
    def __init__(self, mapped, complete, tracked, cpu):
        self.mapped = mapped
        self.complete = complete
        self.tracked = tracked
        self.cpu = cpu  # milliseconds of processor time the program had used by then


class Watcher:
    """An X client that sees top-level windows appear, get mapped and get drawn into."""

    def __init__(self, trace=False):
        self.display = xdisplay.Display()
        # Windows come and go while requests about them are under way; such errors are expected.
        self.display.set_error_handler(self.on_error)
        if not self.display.has_extension("DAMAGE"):
            raise SystemExit("startup.py: the X server has no DAMAGE extension")
        self.display.damage_query_version()
        self.damage_notify = self.display.extension_event.DamageNotify
        self.bad_damage = self.display.query_extension("DAMAGE").first_error + damage.BadDamageCode
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.net_wm_pid = self.display.intern_atom("_NET_WM_PID")
        self.net_wm_name = self.display.intern_atom("_NET_WM_NAME")
        self.utf8 = self.display.intern_atom("UTF8_STRING")
        self.display.sync()
        self.trace = trace
        self.windows = {}
        self.positions = {}  # where each top-level window is, from the root's notifications
        self.damages = []

    def on_error(self, error, request):
        if not isinstance(error, (BadDrawable, BadMatch, BadWindow)) and error.code != self.bad_damage:
            print(f"startup.py: X error {error}", file=sys.stderr)

    def reset(self):
        for d in self.damages:
            self.display.damage_destroy(d)
        self.damages.clear()
        self.windows.clear()
        self.positions.clear()
        self.display.sync()
        while self.display.pending_events():
            self.display.next_event()

    def identify(self, window, pid):
        """The process id of the window's owner if it is the program's window, else None; a pid
        of None takes the window of any process."""
        try:
            owner = window.get_full_property(self.net_wm_pid, Xatom.CARDINAL)
            name = window.get_full_property(self.net_wm_name, self.utf8)
        except XError:
            return None
        if not owner or not owner.value or (pid is not None and owner.value[0] != pid) or not name:
            return None
        value = name.value
        title = value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        return owner.value[0] if title == CAPTION else None

    def read_back(self, window, width, height):
        """The window's pixels now, as 32-bit BGRX."""
        try:
            data = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF).data
        except XError:
            return b""
        if len(data) != width * height * 4:
            raise SystemExit("startup.py: the screen is not 24-bit colour in 32-bit pixels")
        return data

    def events(self, deadline, process=None):
        """Yields (event, time read) until the deadline; ends early if the process has ended."""
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                yield event, time.perf_counter_ns()
            if process is not None and process.poll() is not None:
                raise RunFailed(f"the program ended early with status {process.returncode}")
            left = deadline - time.monotonic()
            if left <= 0:
                return
            select.select([self.display], [], [], min(left, 0.05))

    def wait_for_frame(self, pid, t0, timeout, process):
        for event, now in self.events(time.monotonic() + timeout, process):
            frame = self.handle(event, now, pid, t0)
            if frame:
                return frame
        seen = "; ".join(f"0x{w:x} ours={t.ours} mapped={t.mapped is not None} "
                         f"covered={t.coverage.covered if t.coverage else 0} empty={t.empty_frames}"
                         for w, t in self.windows.items())
        raise RunFailed(f"no complete frame before the time-out (windows: {seen or 'none'})")

    def follow(self, pid, t0, seconds):
        """Goes on handling events for a while, for the log of what the window does next."""
        for event, now in self.events(time.monotonic() + seconds):
            try:
                self.handle(event, now, pid, t0, measuring=False)
            except RunFailed:
                pass  # a later window of no concern to the measurement

    def handle(self, event, now, pid, t0, measuring=True):
        if event.type == X.CreateNotify and event.parent == self.root:
            self.positions[event.window.id] = (event.x, event.y)
            return None if event.override else self.on_create(event.window, pid)
        if event.type == X.ConfigureNotify and event.event == self.root:
            self.on_configure(event.window.id, (event.x, event.y), now, t0)
            return None
        if event.type == X.ReparentNotify:
            tracked = self.windows.get(event.window.id)
            if tracked and event.parent != self.root:
                tracked.frame = event.parent.id
            return None
        if event.type == X.MapNotify:
            tracked = self.windows.get(event.window.id)
            if tracked and tracked.mapped is None:
                tracked.mapped = now
                tracked.pid = self.identify(tracked.window, pid)
                tracked.ours = tracked.pid is not None
                self.log(t0, now, f"map 0x{event.window.id:x} ours={tracked.ours}")
            return None
        if event.type == self.damage_notify:
            tracked = self.windows.get(event.drawable.id)
            if tracked:
                return self.on_damage(tracked, event, now, pid, t0, measuring)
        return None

    def on_create(self, window, pid):
        try:
            window.change_attributes(event_mask=X.StructureNotifyMask)
            self.damages.append(window.damage_create(damage.DamageReportRawRectangles))
            # Only a window still unmapped once both requests have been handled cannot have been
            # mapped or drawn into unseen.
            state = window.get_attributes().map_state
        except XError:
            return None
        if state != X.IsUnmapped:
            # Usually the window manager's frame; the program's own window has its title and
            # process id before it asks to be mapped, so it would be known by now.
            if self.identify(window, pid) is not None:
                raise RunFailed("the window was mapped before the harness watched it", retry=True)
            return None
        self.windows[window.id] = Tracked(window)
        return None

    def on_configure(self, window, position, now, t0):
        before = self.positions.get(window)
        self.positions[window] = position
        if before is None or before == position:
            return
        for tracked in self.windows.values():
            if tracked.frame == window and tracked.mapped is not None:
                # The server copies a shown window to where it moves, and reports that copy as a
                # change to the whole window right after this notification.
                tracked.moved = True
                self.log(t0, now, f"frame of 0x{tracked.window.id:x} moved to {position}")

    def on_damage(self, tracked, event, now, pid, t0, measuring):
        area, geometry = event.area, event.drawable_geometry
        tracked.damage_events += 1
        moved, tracked.moved = tracked.moved, False
        if moved and (area.x, area.y, area.width, area.height) == (0, 0, geometry.width, geometry.height):
            tracked.copies += 1
            self.log(t0, now, f"damage 0x{tracked.window.id:x}: the copy of the move, not drawing")
            return None
        cov = tracked.coverage
        if cov is None or (cov.width, cov.height) != (geometry.width, geometry.height):
            cov = tracked.coverage = Coverage(geometry.width, geometry.height)
        cov.add(area.x, area.y, area.width, area.height)
        self.log(t0, now, f"damage 0x{tracked.window.id:x} {area.width}x{area.height}+{area.x}+{area.y}"
                          f" of {geometry.width}x{geometry.height} covered={cov.covered}")
        if not (measuring and tracked.ours and tracked.mapped is not None and cov.complete()):
            return None
        cpu = cpu_ms(tracked.pid)
        # Read back, to be sure that the change was the program's drawing: a copy of a move that
        # was not recognised as one shows what was beneath the window instead.
        pixels = self.read_back(tracked.window, geometry.width, geometry.height)
        if not all(has_pixel(pixels, colour) for colour in PAINTED_COLOURS):
            tracked.empty_frames += 1
            tracked.coverage = None
            self.log(t0, time.perf_counter_ns(), "  read back: no controls yet")
            return None
        self.log(t0, time.perf_counter_ns(), "  read back: controls drawn")
        return Frame(tracked.mapped, now, tracked, cpu)

    def log(self, t0, now, text):
        if self.trace:
            print(f"    {(now - t0) / 1e6:9.3f} ms  {text}", file=sys.stderr)


def has_pixel(data, rgb):
    """Whether a BGRX picture has a pixel of that colour."""
    pattern = bytes((rgb[2], rgb[1], rgb[0]))
    at = data.find(pattern)
    while at != -1:
        if at % 4 == 0:
            return True
        at = data.find(pattern, at + 1)
    return False


def cpu_ms(pid):
    """Processor time of the process's threads so far (scheduler figures), or None where the
    kernel does not give them."""
    total = 0.0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/sched") as sched:
                for line in sched:
                    if line.startswith("se.sum_exec_runtime"):
                        total += float(line.split(":")[1])
                        break
    except OSError:
        return None
    return total or None


def memory_of(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "VmRSS", "RssAnon", "RssFile"):
                fields[key] = int(value.split()[0])  # kB
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            key, _, value = line.partition(":")
            if key == "Private_Dirty":
                fields[key] = int(value.split()[0])  # kB
    return fields


def end(process, owner=None):
    """Ends the program: the process that owns its window, where that is not the one spawned,
    and then the one spawned."""
    if owner is not None and owner != process.pid:
        try:
            os.kill(owner, signal.SIGTERM)
            process.wait(timeout=5)
        except (OSError, subprocess.TimeoutExpired):
            pass
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def run_once(watcher, command, env, args):
    watcher.reset()
    with tempfile.TemporaryFile() as errors:
        t0 = time.perf_counter_ns()
        try:
            process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=errors)
        except OSError as error:
            raise RunFailed(f"cannot start {command[0]}: {error}") from error
        owner = None
        try:
            spawned = None if args.wine else process.pid
            frame = watcher.wait_for_frame(spawned, t0, args.timeout, process)
            owner = frame.tracked.pid
            watcher.follow(spawned, t0, args.settle)
            try:
                memory = memory_of(owner)
            except OSError as error:
                raise RunFailed(f"no memory figures: {error}") from error
            if process.poll() is not None:
                raise RunFailed(f"the program ended before it was measured, status {process.returncode}")
            return {
                "map_ms": (frame.mapped - t0) / 1e6,
                "frame_ms": (frame.complete - t0) / 1e6,
                "cpu_ms": frame.cpu,
                "moves_before_frame": frame.tracked.copies,
                "empty_frames": frame.tracked.empty_frames,
                "hwm_kb": memory["VmHWM"],
                "rss_kb": memory["VmRSS"],
                "rss_anon_kb": memory.get("RssAnon"),
                "rss_file_kb": memory.get("RssFile"),
                "dirty_kb": memory.get("Private_Dirty"),
            }
        finally:
            end(process, owner)
            if args.trace:
                errors.seek(0)
                text = errors.read().decode("utf-8", "replace").strip()
                if text:
                    print("    stderr: " + text.replace("\n", "\n            "), file=sys.stderr)


def describe(values):
    ordered = sorted(values)
    quartiles = statistics.quantiles(ordered, n=4) if len(ordered) > 1 else [ordered[0]] * 3
    return {"median": statistics.median(ordered), "q1": quartiles[0], "q3": quartiles[2],
            "min": ordered[0], "max": ordered[-1], "n": len(ordered)}


def ratio_interval(a, b, rounds=2000):
    """A bootstrap 95% interval of median(a)/median(b), with a fixed seed."""
    if len(a) < 2 or len(b) < 2:
        return None
    rng = random.Random(7)
    ratios = sorted(statistics.median(rng.choices(a, k=len(a))) / statistics.median(rng.choices(b, k=len(b)))
                    for _ in range(rounds))
    return ratios[int(0.025 * rounds)], ratios[int(0.975 * rounds) - 1]


def environment(runtime_dir, bus):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "QML_"))}
    env["QT_QPA_PLATFORM"] = "xcb"
    # As in a desktop session, so that neither program spends its start on a fallback: without a
    # session bus, every start would launch a bus helper of its own.
    env["XDG_RUNTIME_DIR"] = runtime_dir
    if bus:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus
    return env


def start_session_bus():
    """A private session bus for the programs; returns (address, pid)."""
    daemon = subprocess.run(["dbus-daemon", "--session", "--fork", "--nopidfile", "--print-address=1",
                             "--print-pid=1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            stdin=subprocess.DEVNULL, text=True, timeout=10)
    lines = daemon.stdout.split()
    if daemon.returncode != 0 or len(lines) < 2:
        raise SystemExit("startup.py: could not start a session bus (dbus-daemon)")
    return lines[0], int(lines[1])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    build = os.path.join(os.path.dirname(here), "build", "bin")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=30, help="measured runs of each program (default 30)")
    parser.add_argument("--warmup", type=int, default=3, help="unmeasured runs of each first (default 3)")
    parser.add_argument("--kivrel", default=os.path.join(build, "kivrel"))
    parser.add_argument("--bare", default=os.path.join(build, "kivrel-bare"))
    parser.add_argument("--kivrel-arg", action="append", default=[], metavar="ARG",
                        help="an option for the first program (repeatable); with --kivrel pointing "
                             "at kivrel-bare, this compares one variant of the bare window with another")
    parser.add_argument("--bare-arg", action="append", default=[], metavar="ARG",
                        help="an option for kivrel-bare, e.g. --bare-arg=--style=Fusion (repeatable)")
    parser.add_argument("--settle", type=float, default=0.2,
                        help="seconds between the complete frame and reading the memory (default 0.2)")
    parser.add_argument("--gap", type=float, default=0.1, help="seconds between runs (default 0.1)")
    parser.add_argument("--timeout", type=float, default=10, help="seconds a run may take (default 10)")
    parser.add_argument("--check", action="store_true",
                        help="fail unless every run was measured and the measurements are consistent")
    parser.add_argument("--no-session-bus", dest="session_bus", action="store_false",
                        help="run the programs without a session bus of their own")
    parser.add_argument("--json", metavar="FILE", help="write every measurement to FILE")
    parser.add_argument("--trace", action="store_true", help="print the events of every run")
    parser.add_argument("--wine", action="store_true",
                        help="run Windows programs (--kivrel and --bare name .exe files) under Wine")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("startup.py: no DISPLAY; run it as bench/run, or under tests/e2e/xsession")
    for path in (args.kivrel, args.bare):
        if not os.access(path, os.X_OK):
            sys.exit(f"startup.py: {path} is not built")

    runtime_dir = tempfile.mkdtemp(prefix="kivrel-bench-")
    bus, bus_pid = start_session_bus() if args.session_bus else (None, None)
    wine = start_wine(runtime_dir) if args.wine else None
    try:
        return measure(args, runtime_dir, bus, wine)
    finally:
        if wine:
            subprocess.run(["wineserver", "-k"], env=wine, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=wine, stderr=subprocess.DEVNULL)
        if bus_pid:
            os.kill(bus_pid, signal.SIGTERM)
        shutil.rmtree(runtime_dir, ignore_errors=True)


def start_wine(runtime_dir):
    """Boots a prefix for the session and keeps its Wine server running until the session ends;
    returns the variables that run a program in it."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                    "windows"))
    import wine
    prefix = os.path.join(runtime_dir, "wine")
    wine.boot(prefix)
    variables = {**wine.WINE_ENVIRONMENT, "WINEPREFIX": prefix}
    server = {**os.environ, **variables}
    subprocess.run(["wineserver", "-p"], env=server, check=True)
    # The session's own processes (the desktop, the services) start with the first program;
    # started here, they are running before the first run as on a Windows desktop.
    subprocess.run(["wine", "cmd", "/c", "exit"], env=server, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return variables


def measure(args, runtime_dir, bus, wine=None):
    # Copies, under their own names, so that a rebuild while it runs changes nothing measured.
    copies = os.path.join(runtime_dir, "bin")
    os.mkdir(copies)
    programs = {}
    for name, path, extra in (("kivrel", args.kivrel, args.kivrel_arg), ("bare", args.bare, args.bare_arg)):
        copy = os.path.join(copies, os.path.basename(path))
        shutil.copy2(path, copy)
        # Pages of a file not yet written back count as the process's private dirty memory.
        with open(copy, "rb") as written:
            os.fsync(written.fileno())
        programs[name] = (["wine"] if wine else []) + [copy] + extra
    env = {**environment(runtime_dir, bus), **(wine or {})}
    watcher = Watcher(trace=args.trace)
    results = {name: [] for name in programs}
    failures = []
    for i in range(args.warmup + args.runs):
        # Alternate which one goes first, so neither always runs right after the other.
        for name in (["kivrel", "bare"] if i % 2 == 0 else ["bare", "kivrel"]):
            if args.trace:
                print(f"  run {i + 1} {name}", file=sys.stderr)
            result = None
            for attempt in range(3):
                try:
                    result = run_once(watcher, programs[name], env, args)
                    break
                except RunFailed as failure:
                    print(f"startup.py: run {i + 1} {name}: {failure}", file=sys.stderr)
                    if not failure.retry or attempt == 2:
                        failures.append(f"run {i + 1} {name}: {failure}")
                        break
                    time.sleep(args.gap)
            if result is not None and i >= args.warmup:
                results[name].append(result)
            time.sleep(args.gap)

    report(results, args, failures)
    if args.json:
        with open(args.json, "w") as out:
            json.dump({"runs": results, "failures": failures, "nproc": os.cpu_count(),
                       "kivrel": [args.kivrel] + args.kivrel_arg, "bare": [args.bare] + args.bare_arg},
                      out, indent=1)
    problems = consistency_problems(results, args.runs) if args.check else []
    for problem in problems:
        print(f"startup.py: {problem}", file=sys.stderr)
    return 1 if failures or problems else 0


def consistency_problems(results, runs):
    problems = []
    for name, samples in results.items():
        if len(samples) != runs:
            problems.append(f"{name}: {len(samples)} of {runs} runs measured")
        for k, s in enumerate(samples):
            if not 0 < s["map_ms"] <= s["frame_ms"]:
                problems.append(f"{name} run {k + 1}: complete at {s['frame_ms']:.3f} ms, "
                                f"before it was mapped at {s['map_ms']:.3f} ms")
            if s["empty_frames"]:
                problems.append(f"{name} run {k + 1}: a copy of a move was taken for drawing until read back")
            if not s["hwm_kb"] >= s["rss_kb"] > 0:
                problems.append(f"{name} run {k + 1}: peak {s['hwm_kb']} kB below resident {s['rss_kb']} kB")
    return problems


def report(results, args, failures):
    rows = [("map_ms", "exec -> window mapped", "ms"),
            ("frame_ms", "exec -> complete frame", "ms"),
            ("cpu_ms", "CPU time by that frame", "ms"),
            ("hwm_kb", "peak RSS (VmHWM)", "kB"),
            ("rss_anon_kb", "  of which anonymous", "kB"),
            ("rss_file_kb", "  of which file-backed", "kB"),
            ("dirty_kb", "private dirty", "kB")]
    kivrel, bare = results["kivrel"], results["bare"]
    first = " ".join([os.path.basename(args.kivrel)] + args.kivrel_arg)
    second = " ".join([os.path.basename(args.bare)] + args.bare_arg)
    print(f"Start-up, {len(kivrel)} runs of \"{first}\" and {len(bare)} of \"{second}\" "
          f"(alternating, {args.warmup} warm-up each), nproc {os.cpu_count()}")
    if not kivrel or not bare:
        print("  not enough runs measured")
        return
    print(f"  {'':26} {'first: median [q1..q3]':>28} {'second: median [q1..q3]':>28} {'ratio':>6}  95% interval")
    for key, label, unit in rows:
        a = [s[key] for s in kivrel if s.get(key) is not None]
        b = [s[key] for s in bare if s.get(key) is not None]
        if not a or not b:
            continue
        da, db = describe(a), describe(b)
        fmt = (lambda v: f"{v:.1f}") if unit == "ms" else (lambda v: f"{v:.0f}")
        cell = lambda d: f"{fmt(d['median'])} [{fmt(d['q1'])}..{fmt(d['q3'])}] {unit}"
        ratio = da["median"] / db["median"] if db["median"] else float("nan")
        interval = ratio_interval(a, b)
        span = f"{interval[0]:.3f}..{interval[1]:.3f}" if interval else "-"
        print(f"  {label:26} {cell(da):>28} {cell(db):>28} {ratio:6.3f}  {span}")
    for name, samples in (("first", kivrel), ("second", bare)):
        moved = sum(1 for s in samples if s["moves_before_frame"])
        empty = sum(1 for s in samples if s["empty_frames"])
        print(f"  {name}: moved on screen before its first frame in {moved} of {len(samples)} runs"
              + (f"; an unrecognised copy read back empty in {empty}" if empty else ""))
    if failures:
        print(f"  {len(failures)} runs failed")


if __name__ == "__main__":
    sys.exit(main())
