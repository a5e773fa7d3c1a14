"""One whole session (draw, sort, the message, close) under strace and under valgrind: the program
writes no file, starts no process, talks to nothing but the X server, and has no memory error and
no leak."""

import os
import re
import tempfile

from kivrel import KIVREL, Program, check

HERE = os.path.dirname(os.path.abspath(__file__))


def play_session(program):
    program.activate()
    program.keys("Return", "Tab", "Return")
    program.open_message()
    program.dismiss_message()
    program.activate()
    program.keys("alt+F4")
    return program.wait_exit(60)


def test_writes_nothing_and_talks_only_to_the_x_server():
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "strace.log")
        # Without a session bus, as outside a desktop session.
        env = {k: v for k, v in os.environ.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        with Program(env=env, wrapper=[
            "strace", "-f", "-qq", "-o", log, "-e",
            "trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,"
            "socket,connect,bind,execve,fork,vfork,clone,clone3"]) as program:
            check(play_session(program) == 0, "exit status 0")
        calls = open(log).read().splitlines()
    display = os.environ["DISPLAY"].lstrip(":").split(".")[0]
    problems = []
    for call in calls:
        if " = -1 " in call or "resumed>" in call:
            continue  # failed calls change nothing
        if re.search(r"open(at)?\(.*O_(WRONLY|RDWR|CREAT)", call) and "/dev/null" not in call:
            problems.append(call)
        elif re.search(r"\b(creat|mkdir|mkdirat|rename\w*|unlink\w*)\(", call):
            problems.append(call)
        elif re.search(r"\bconnect\(", call) and f'X11-unix/X{display}"' not in call:
            problems.append(call)
        elif re.search(r"\bbind\(|\bvfork\(|\bfork\(", call):
            problems.append(call)
        elif re.search(r"\bclone3?\(", call) and "CLONE_THREAD" not in call:
            problems.append(call)
        elif re.search(r"\bexecve\(", call) and KIVREL not in call:
            problems.append(call)
    check(not problems, "calls that reach outside: " + "; ".join(problems[:5]))
    check(any("X11-unix" in call and "connect(" in call for call in calls),
          "the trace saw the connection to the X server")


def test_memcheck_finds_no_error_and_no_leak():
    with Program(wrapper=[
        "valgrind", "--error-exitcode=99", "--leak-check=full", "--errors-for-leak-kinds=definite",
        "--show-leak-kinds=definite", "--num-callers=30", "-q",
        f"--suppressions={HERE}/valgrind.supp"]) as program:
        status = play_session(program)
        check(status == 0, f"valgrind's exit status {status}: errors or definite leaks")
