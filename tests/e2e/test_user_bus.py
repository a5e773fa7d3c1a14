"""Outside a session that names its bus, the program joins the user's own session bus in the
runtime folder, where systemd sessions keep it, and a screen reader on that bus sees it."""

import os
import shutil
import string
import subprocess

from kivrel import Accessible, Program, check, end

# Bytes that a D-Bus address carries as they are; every other one is written as %xx.
PLAIN = frozenset((string.ascii_letters + string.digits + "-_/.*").encode())


def address(socket_path):
    return "unix:path=" + "".join(
        chr(byte) if byte in PLAIN else f"%{byte:02x}" for byte in os.fsencode(socket_path))


def test_a_screen_reader_on_the_users_bus_sees_the_program():
    # A runtime folder whose name needs escaping in an address.
    runtime = os.path.join(os.environ["XDG_RUNTIME_DIR"], "user 1000,;=~ä")
    os.mkdir(runtime, 0o700)
    bus = address(os.path.join(runtime, "bus"))
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address",
                               f"--address={bus}"], stdout=subprocess.PIPE)
    program = None
    try:
        check(daemon.stdout.readline().strip(), "the session bus is listening")
        # The reader knows the bus by name; the program is told nothing but the runtime folder.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus
        env = {k: v for k, v in os.environ.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        env["XDG_RUNTIME_DIR"] = runtime
        program = Program(accessible=True, env=env)
        reader = Accessible(program)
        check(reader.window() is not None and reader.window().get_role_name() == "frame",
              "the reader sees the main window")
    finally:
        if program:
            program.kill()
        end(daemon)
        shutil.rmtree(runtime)
