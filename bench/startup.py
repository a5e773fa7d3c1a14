#!/usr/bin/python3
"""Start-up benchmark: Kivrel against the same window on plain Qt Widgets (kivrel-bare).

Runs the two programs alternately, many times, on the X display in DISPLAY (bench/run makes a
private one), and measures for each run:
  map    - from just before the program is spawned to the MapNotify of its window;
  frame  - from the same moment to the first complete frame: the DAMAGE extension reports every
           drawing into the window, and the frame is complete once the reported rectangles cover
           the whole client area;
  hwm    - peak resident memory (VmHWM in /proc/PID/status), read once the window is complete
           and the program has settled, just before the harness ends it.
The window is told apart from the others by its title and its _NET_WM_PID.

Nothing here judges the figures: it reports medians and the ratio kivrel/bare. --check (for the
smoke test) only insists that every run was measured and that the measurements are consistent.
"""

import argparse
import json
import os
import random
import select
import signal
import statistics
import subprocess
import shutil
import sys
import tempfile
import time

try:
    from Xlib import X, Xatom, display as xdisplay
    from Xlib.error import BadDrawable, BadMatch, BadWindow, XError
    from Xlib.ext import damage
except ImportError:
    sys.exit("startup.py: python3-xlib is missing (scripts/setup installs it)")

TITLE = "Kivrel (V1.0)"


class RunFailed(Exception):
    def __init__(self, message, retry=False):
        super().__init__(message)
        self.retry = retry  # the harness, not the program, missed something: run it again


class Coverage:
    """Which pixels of a window some drawing has reached."""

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
        self.ours = None  # unknown until it is mapped
        self.mapped = None
        self.first_damage = None
        self.coverage = None
        self.damage_events = 0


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
        self.damages = []

    def on_error(self, error, request):
        if not isinstance(error, (BadDrawable, BadMatch, BadWindow, damage.BadDamageError)) \
                and error.code != self.bad_damage:
            print(f"startup.py: X error {error}", file=sys.stderr)

    def fileno(self):
        return self.display.fileno()

    def reset(self):
        for d in self.damages:
            try:
                self.display.damage_destroy(d)
            except XError:
                pass
        self.damages.clear()
        self.windows.clear()
        self.display.sync()
        self.drain()

    def drain(self):
        while self.display.pending_events():
            self.display.next_event()

    def identify(self, tracked, pid):
        try:
            owner = tracked.window.get_full_property(self.net_wm_pid, Xatom.CARDINAL)
            name = tracked.window.get_full_property(self.net_wm_name, self.utf8)
        except XError:
            return False
        if not owner or not owner.value or owner.value[0] != pid or not name:
            return False
        title = name.value.decode("utf-8", "replace") if isinstance(name.value, bytes) else str(name.value)
        return title == TITLE

    def wait_for_frame(self, pid, t0, deadline, process):
        """Handles events until the program's window is complete; returns (map, first, frame)."""
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                now = time.perf_counter_ns()
                done = self.handle(event, now, pid, t0)
                if done:
                    return done
            if process.poll() is not None:
                raise RunFailed(f"the program ended early with status {process.returncode}")
            left = deadline - time.monotonic()
            if left <= 0:
                seen = "; ".join(f"0x{w:x} ours={t.ours} mapped={t.mapped is not None} "
                                 f"drawn={t.coverage.covered if t.coverage else 0}"
                                 for w, t in self.windows.items())
                raise RunFailed(f"no complete frame before the time-out (windows: {seen or 'none'})")
            select.select([self.display], [], [], min(left, 0.05))

    def follow(self, pid, t0, seconds):
        """Goes on handling events for a while, for what the window draws after its frame."""
        deadline = time.monotonic() + seconds
        while True:
            while self.display.pending_events():
                try:
                    self.handle(self.display.next_event(), time.perf_counter_ns(), pid, t0)
                except RunFailed:
                    pass  # a later window of no concern to the measurement
            left = deadline - time.monotonic()
            if left <= 0:
                return
            select.select([self.display], [], [], left)

    def handle(self, event, now, pid, t0):
        if event.type == X.CreateNotify and event.parent == self.root and not event.override:
            window = event.window
            try:
                window.change_attributes(event_mask=X.StructureNotifyMask)
                self.damages.append(window.damage_create(damage.DamageReportRawRectangles))
            except XError:
                return None
            # Only a window that was still unmapped once both requests had been handled cannot have
            # been drawn into unseen.
            try:
                state = window.get_attributes().map_state
            except XError:
                return None
            tracked = Tracked(window)
            if state != X.IsUnmapped:
                # Usually the window manager's frame; the program's own window sets its title and
                # process id before it asks to be mapped, so it is known by now.
                if self.identify(tracked, pid):
                    raise RunFailed("the window was mapped before the harness watched it", retry=True)
                return None
            self.windows[window.id] = tracked
            return None
        if event.type == X.MapNotify:
            tracked = self.windows.get(event.window.id)
            if tracked and tracked.mapped is None:
                tracked.mapped = now
                tracked.ours = self.identify(tracked, pid)
                self.log(t0, now, f"map 0x{event.window.id:x} ours={tracked.ours}")
            return None
        if event.type == self.damage_notify:
            tracked = self.windows.get(event.drawable.id)
            if not tracked:
                return None
            area, geometry = event.area, event.drawable_geometry
            tracked.damage_events += 1
            if tracked.first_damage is None:
                tracked.first_damage = now
            cov = tracked.coverage
            if cov is None or (cov.width, cov.height) != (geometry.width, geometry.height):
                cov = tracked.coverage = Coverage(geometry.width, geometry.height)
            cov.add(area.x, area.y, area.width, area.height)
            self.log(t0, now, f"damage 0x{event.drawable.id:x} {area.width}x{area.height}+{area.x}+{area.y}"
                              f" of {geometry.width}x{geometry.height} covered={cov.covered}")
            if tracked.ours and tracked.mapped is not None and cov.complete():
                return (tracked.mapped, tracked.first_damage, now, tracked)
        return None

    def log(self, t0, now, text):
        if self.trace:
            print(f"    {(now - t0) / 1e6:9.3f} ms  {text}", file=sys.stderr)

    # Colours that only the window's own drawing puts there: the headline's navy, the lists'
    # white and the green of the first button's glyph.
    PAINTED_COLOURS = {(0x00, 0x00, 0x80), (0xFF, 0xFF, 0xFF), (0x00, 0xFF, 0x00)}

    def painted(self, tracked):
        """Whether the window, read back at once, shows its controls drawn (not the screen below)."""
        geometry = tracked.window.get_geometry()
        data = tracked.window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF).data
        if len(data) != geometry.width * geometry.height * 4:
            return None  # not a 32-bit visual: cannot tell
        colours = set(zip(data[2::4], data[1::4], data[0::4]))
        return self.PAINTED_COLOURS <= colours


def memory_of(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem"):
                fields[key] = int(value.split()[0])  # kB
    return fields


def end(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def run_once(watcher, command, env, args):
    watcher.reset()
    t0 = time.perf_counter_ns()
    try:
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except OSError as error:
        raise RunFailed(f"cannot start {command[0]}: {error}") from error
    try:
        mapped, first, frame, tracked = watcher.wait_for_frame(
            process.pid, t0, time.monotonic() + args.timeout, process)
        painted = watcher.painted(tracked) if args.verify else None
        drawn_before = tracked.damage_events
        watcher.follow(pid=process.pid, t0=t0, seconds=args.settle)
        memory = memory_of(process.pid)
        result = {
            "map_ms": (mapped - t0) / 1e6,
            "first_damage_ms": (first - t0) / 1e6,
            "frame_ms": (frame - t0) / 1e6,
            "damage_events": drawn_before,
            "later_damage_events": tracked.damage_events - drawn_before,
            "hwm_kb": memory["VmHWM"],
            "rss_kb": memory["VmRSS"],
            "rss_anon_kb": memory.get("RssAnon"),
            "rss_file_kb": memory.get("RssFile"),
        }
        if args.verify:
            result["frame_painted"] = painted
        return result
    finally:
        end(process)
        errors = process.stderr.read().decode("utf-8", "replace").strip()
        process.stderr.close()
        if errors and args.trace:
            print("    stderr: " + errors.replace("\n", "\n            "), file=sys.stderr)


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


def environment(runtime_dir):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "QML_"))}
    env["QT_QPA_PLATFORM"] = "xcb"
    # As in a desktop session, so that neither program spends its start on a fallback.
    env["XDG_RUNTIME_DIR"] = runtime_dir
    return env


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    build = os.path.join(os.path.dirname(here), "build", "bin")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=30, help="measured runs of each program (default 30)")
    parser.add_argument("--warmup", type=int, default=3, help="unmeasured runs of each first (default 3)")
    parser.add_argument("--kivrel", default=os.path.join(build, "kivrel"))
    parser.add_argument("--bare", default=os.path.join(build, "kivrel-bare"))
    parser.add_argument("--bare-arg", action="append", default=[], metavar="ARG",
                        help="an option for kivrel-bare, e.g. --bare-arg=--style=Fusion (repeatable)")
    parser.add_argument("--settle", type=float, default=0.2,
                        help="seconds between the complete frame and reading the memory (default 0.2)")
    parser.add_argument("--gap", type=float, default=0.1, help="seconds between runs (default 0.1)")
    parser.add_argument("--timeout", type=float, default=10, help="seconds a run may take (default 10)")
    parser.add_argument("--verify", action="store_true",
                        help="also read the window back at its complete frame and check that it shows its controls")
    parser.add_argument("--check", action="store_true",
                        help="fail unless every run was measured and consistent (implies --verify)")
    parser.add_argument("--json", metavar="FILE", help="write every measurement to FILE")
    parser.add_argument("--trace", action="store_true", help="print the events of every run")
    args = parser.parse_args()
    if args.check:
        args.verify = True
    if "DISPLAY" not in os.environ:
        sys.exit("startup.py: no DISPLAY; run it as bench/run, or under tests/e2e/xsession")
    for path in (args.kivrel, args.bare):
        if not os.access(path, os.X_OK):
            sys.exit(f"startup.py: {path} is not built")

    runtime_dir = tempfile.mkdtemp(prefix="kivrel-bench-")
    # Copies, under their own names, so that a rebuild while it runs changes nothing measured.
    copies = os.path.join(runtime_dir, "bin")
    os.mkdir(copies)
    programs = {}
    for name, path, extra in (("kivrel", args.kivrel, []), ("bare", args.bare, args.bare_arg)):
        copy = os.path.join(copies, os.path.basename(path))
        shutil.copy2(path, copy)
        programs[name] = [copy] + extra
    env = environment(runtime_dir)
    watcher = Watcher(trace=args.trace)
    results = {name: [] for name in programs}
    failures = []
    total = args.warmup + args.runs
    for i in range(total):
        # Alternate which one goes first, so neither always runs right after the other.
        order = ["kivrel", "bare"] if i % 2 == 0 else ["bare", "kivrel"]
        for name in order:
            if args.trace:
                print(f"  run {i + 1} {name}", file=sys.stderr)
            for attempt in range(3):
                try:
                    result = run_once(watcher, programs[name], env, args)
                    break
                except RunFailed as failure:
                    print(f"startup.py: run {i + 1} {name}: {failure}", file=sys.stderr)
                    if not failure.retry or attempt == 2:
                        failures.append(f"run {i + 1} {name}: {failure}")
                        result = None
                        break
                    time.sleep(args.gap)
            if result is None:
                continue
            if i >= args.warmup:
                results[name].append(result)
            time.sleep(args.gap)

    shutil.rmtree(runtime_dir, ignore_errors=True)
    report(results, args, failures)
    if args.json:
        with open(args.json, "w") as out:
            json.dump({"runs": results, "failures": failures, "nproc": os.cpu_count(),
                       "bare_args": args.bare_arg}, out, indent=1)
    problems = list(failures)
    if args.check:
        problems += consistency_problems(results, args.runs)
    for problem in problems[len(failures):]:
        print(f"startup.py: {problem}", file=sys.stderr)
    return 1 if problems else 0


def consistency_problems(results, runs):
    problems = []
    for name, samples in results.items():
        if len(samples) != runs:
            problems.append(f"{name}: {len(samples)} of {runs} runs measured")
        for k, s in enumerate(samples):
            if not 0 < s["map_ms"] <= s["first_damage_ms"] <= s["frame_ms"]:
                problems.append(f"{name} run {k + 1}: out of order: map {s['map_ms']:.3f}, "
                                f"first drawing {s['first_damage_ms']:.3f}, frame {s['frame_ms']:.3f} ms")
            if not s["hwm_kb"] >= s["rss_kb"] > 0:
                problems.append(f"{name} run {k + 1}: peak {s['hwm_kb']} kB below resident {s['rss_kb']} kB")
            if not s.get("frame_painted"):
                problems.append(f"{name} run {k + 1}: the window did not show its controls at its complete frame")
    return problems


def report(results, args, failures):
    rows = [("map_ms", "exec -> window mapped", "ms"),
            ("first_damage_ms", "exec -> first drawing", "ms"),
            ("frame_ms", "exec -> complete frame", "ms"),
            ("hwm_kb", "peak RSS (VmHWM)", "kB"),
            ("rss_anon_kb", "  of which anonymous", "kB"),
            ("rss_file_kb", "  of which file-backed", "kB")]
    kivrel, bare = results["kivrel"], results["bare"]
    print(f"Start-up, {len(kivrel)} runs of kivrel and {len(bare)} of kivrel-bare "
          f"(alternating, {args.warmup} warm-up each), nproc {os.cpu_count()}"
          + (f", kivrel-bare {' '.join(args.bare_arg)}" if args.bare_arg else ""))
    if not kivrel or not bare:
        print("  not enough runs measured")
        return
    print(f"  {'':26} {'kivrel median [q1..q3]':>28} {'bare median [q1..q3]':>28} {'ratio':>6}  95% interval")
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
    if args.verify:
        for name, samples in results.items():
            kept = sum(1 for s in samples if s.get("frame_painted"))
            print(f"  {name}: the controls were on screen at the complete frame in {kept} of {len(samples)} runs")
    if failures:
        print(f"  {len(failures)} runs failed")


if __name__ == "__main__":
    sys.exit(main())
