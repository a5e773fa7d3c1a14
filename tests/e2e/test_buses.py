"""Buses that never answer, and buses that are not the user's: the program waits a short while
for a bus, then runs without it and says so once; a request to end acts whatever a bus does; and
it joins no bus that another user could have put in its way. The sockets here are real, and so is
the other user, a user id of the test's own."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

import pytest

from kivrel import Program, check, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
SESSION_SILENT = ("Der Sitzungsbus antwortet nicht: Das Programm läuft ohne ihn, für "
                  "Bildschirmleser unsichtbar.")
ACCESSIBILITY_SILENT = ("Der Bus der Bildschirmleser antwortet nicht: Das Programm läuft ohne ihn, "
                        "für Bildschirmleser unsichtbar.")
# A user that no one on this machine is: the test's own.
OTHER_UID = 64123


class Stub:
    """busstub.py at a path, run as this user or as another: `connections` counts the clients that
    have connected so far."""

    def __init__(self, path, mode="silent", uid=None):
        command = [sys.executable, os.path.join(HERE, "busstub.py")]
        if uid is not None:
            command = ["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups", *command]
        self.process = subprocess.Popen([*command, path, mode], stdout=subprocess.PIPE, text=True)
        check(self.process.stdout.readline().strip() == "ready", "the stub bus listens")
        self.connections = 0
        threading.Thread(target=self._count, daemon=True).start()

    def _count(self):
        for line in self.process.stdout:
            if line.startswith("connected"):
                self.connections += 1

    def close(self):
        self.process.kill()
        self.process.wait()


def environment(**changes):
    """The test's environment with these variables set, or taken out where None."""
    env = dict(os.environ)
    for key, value in changes.items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = value
    return env


def stderr_lines(program):
    return program.process.stderr.read().decode().splitlines()


def end_by(program, request):
    program.process.send_signal(request)
    return program.wait_exit(10)


# How a bus fails to answer: the variable that names it, the stub's mode, the sentence said.
SILENT_BUSES = {
    "a session bus that accepts and never answers":
        ("DBUS_SESSION_BUS_ADDRESS", "silent", SESSION_SILENT),
    "a session bus that takes the handshake and then says nothing":
        ("DBUS_SESSION_BUS_ADDRESS", "authenticated", SESSION_SILENT),
    "an accessibility bus named by the user that accepts and never answers":
        ("AT_SPI_BUS_ADDRESS", "silent", ACCESSIBILITY_SILENT),
}


# With each, the window opens, says so once and ends on SIGTERM.
@pytest.mark.parametrize("case", SILENT_BUSES)
def test_a_bus_that_does_not_answer_is_left_out(case):
    variable, mode, sentence = SILENT_BUSES[case]
    with tempfile.TemporaryDirectory() as folder:
        stub = Stub(os.path.join(folder, "bus"), mode)
        try:
            env = environment(**{variable: f"unix:path={folder}/bus"})
            with Program(env=env, stderr=subprocess.PIPE) as program:
                check(stub.connections >= 1, "the program tried the bus")
                check(end_by(program, signal.SIGTERM) == 0, "exit status 0")
                lines = stderr_lines(program)
        finally:
            stub.close()
    check(lines.count(sentence) == 1 and len(lines) == 1, f"wrote {lines}")


# When a request to end comes: the stub's mode, the variable it stands for, and when to send it.
MOMENTS = {
    "while it waits for a session bus that never answers":
        ("silent", "DBUS_SESSION_BUS_ADDRESS", "connected"),
    "while Qt's own connection waits for an accessibility bus that answered a first look only":
        ("first-only", "AT_SPI_BUS_ADDRESS", "connected twice"),
    "once the window shows without the silent session bus":
        ("silent", "DBUS_SESSION_BUS_ADDRESS", "window"),
}
REQUESTS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


# Each request at each moment ends the program with status 0.
@pytest.mark.parametrize("moment", MOMENTS)
@pytest.mark.parametrize("request_to_end", REQUESTS, ids=lambda request: request.name)
def test_a_request_to_end_acts_whatever_the_buses_do(moment, request_to_end):
    mode, variable, when = MOMENTS[moment]
    with tempfile.TemporaryDirectory() as folder:
        stub = Stub(os.path.join(folder, "bus"), mode)
        try:
            env = environment(**{variable: f"unix:path={folder}/bus"},
                              QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            if when == "window":
                with Program(env=env, stderr=subprocess.DEVNULL) as program:
                    status = end_by(program, request_to_end)
            else:
                process = subprocess.Popen([os.environ.get("KIVREL", "build/bin/kivrel")],
                                           env=env, stderr=subprocess.DEVNULL)
                try:
                    wanted = 2 if when == "connected twice" else 1
                    wait_until(lambda: stub.connections >= wanted or process.poll() is not None,
                               f"{wanted} connection(s) to the bus")
                    check(process.poll() is None, "the program still waits for the bus")
                    process.send_signal(request_to_end)
                    status = process.wait(10)
                finally:
                    process.kill()
        finally:
            stub.close()
    check(status == 0, f"exit status {status}")


# A silent bus named on the root window is never joined, by an accessible program neither.
@pytest.mark.parametrize("accessible", (False, True), ids=("plain", "accessible"))
def test_the_root_windows_accessibility_bus_is_not_taken(accessible):
    with tempfile.TemporaryDirectory() as folder:
        stub = Stub(os.path.join(folder, "bus"))
        # As any client of the display can.
        subprocess.run(["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS",
                        f"unix:path={folder}/bus"], check=True)
        try:
            with Program(accessible=accessible) as program:
                program.activate()
                program.keys("alt+F4")
                status = program.wait_exit(10)
        finally:
            subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], check=True)
            stub.close()
    check(stub.connections == 0, f"{stub.connections} connection(s) to the root window's bus")
    check(status == 0, f"exit status {status}")


def own_socket(runtime):
    return Stub(os.path.join(runtime, "bus"))


def other_users_socket(runtime):
    """A listener of the other user's, in a folder of theirs, moved into the runtime folder as it
    is: the socket stays theirs."""
    theirs = tempfile.mkdtemp()
    os.chown(theirs, OTHER_UID, OTHER_UID)
    stub = Stub(os.path.join(theirs, "bus"), uid=OTHER_UID)
    os.rename(os.path.join(theirs, "bus"), os.path.join(runtime, "bus"))
    os.rmdir(theirs)
    return stub


def link_to_own_socket(runtime):
    elsewhere = tempfile.mkdtemp()
    stub = Stub(os.path.join(elsewhere, "bus"))
    os.symlink(os.path.join(elsewhere, "bus"), os.path.join(runtime, "bus"))
    return stub


def folder_open_to_others(runtime):
    os.chmod(runtime, 0o777)
    return own_socket(runtime)


def folder_of_another_user(runtime):
    stub = own_socket(runtime)
    os.chown(runtime, OTHER_UID, OTHER_UID)
    return stub


# What stands in the runtime folder, and whether the program may join it.
RUNTIME_FOLDERS = {
    "the user's own socket in the user's own closed folder": (own_socket, True),
    "a socket of another user": (other_users_socket, False),
    "a link to a socket of the user's own": (link_to_own_socket, False),
    "the user's socket in a folder open to others": (folder_open_to_others, False),
    "the user's socket in a folder of another user": (folder_of_another_user, False),
}


# With each in the runtime folder the bus is tried where the program may join it, never joined
# otherwise, and SIGTERM ends it.
@pytest.mark.parametrize("case", RUNTIME_FOLDERS)
def test_the_runtime_folders_bus_is_joined_only_where_no_one_else_can_put_it(case):
    check(os.geteuid() == 0, "the test needs root, to be another user")
    make, joined = RUNTIME_FOLDERS[case]
    runtime = tempfile.mkdtemp()
    os.chmod(runtime, 0o700)
    stub = make(runtime)
    try:
        env = environment(DBUS_SESSION_BUS_ADDRESS=None, XDG_RUNTIME_DIR=runtime)
        with Program(env=env, stderr=subprocess.DEVNULL) as program:
            check((stub.connections > 0) == joined,
                  f"{stub.connections} connection(s) to the runtime folder's bus")
            check(end_by(program, signal.SIGTERM) == 0, "exit status 0")
    finally:
        stub.close()
        shutil.rmtree(runtime, ignore_errors=True)
