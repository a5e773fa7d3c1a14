"""The setup program under Wine, as a Windows user meets it: installed into a fresh prefix silently
and by its pages, the program started as its Start-menu entry starts it, uninstalled silently and
by its pages, and installed over itself. What it installs is read back as Windows keeps it: the
folder, the shortcut file, the 64-bit registry. The uninstaller must leave the prefix as it found
it, but for what is not its own."""

import email.utils
import os
import re
import shlex
import subprocess
import time

import pytest

import wine
from kivrel import Program, check, xdotool
from windowsprogram import time_stamp, version_info

SETUP = os.environ["KIVREL_SETUP"]
PROGRAM = wine.PROGRAM
CHANGELOG = os.environ["KIVREL_CHANGELOG"]
SHOTS = os.environ.get("KIVREL_SHOTS", ".")

KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kivrel"
FOLDER = r"C:\Program Files\Kivrel"
SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Kivrel.lnk"
INSTALLED = {"kivrel.exe", "uninstall.exe"}
# Wine's and NSIS's scratch space, which a run of any program changes.
SCRATCH = re.compile(r"^(users/[^/]+/(AppData/Local/)?Temp|windows/temp)(/|$)", re.IGNORECASE)
# A key that Wine writes empty as the prefix boots and leaves out once it saves the registry again.
WINE_OWN_KEYS = {r"system.reg:Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards"}


class Prefix(wine.Prefix):
    """A fresh prefix, in which the Start menu stays Windows': Wine's menu builder would copy each
    shortcut into the desktop's menus, outside the prefix."""

    def __init__(self):
        super().__init__()
        self.environment["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"

    def start(self, *args):
        return subprocess.Popen(["wine", *args], env=self.environment)

    def wait(self):
        """Waits until Wine has no process left, and has written the registry out."""
        subprocess.run(["wineserver", "-w"], env=self.environment, check=True)

    def unix_path(self, path):
        drive, rest = path.split(":", 1)
        check(drive.upper() == "C", f"{path} is not on drive C:")
        return os.path.join(self.path, "drive_c", *filter(None, rest.split("\\")))


def changelog_version():
    with open(CHANGELOG, encoding="utf-8") as changelog:
        return re.match(r"\S+ \(([^)]+)\)", changelog.readline()).group(1)


def changelog_date():
    """The time of the changelog's last entry, in seconds, as Debian's tools take it."""
    with open(CHANGELOG, encoding="utf-8") as changelog:
        trailer = next(line for line in changelog if line.startswith(" -- "))
    return int(email.utils.parsedate_to_datetime(trailer.split(">", 1)[1].strip()).timestamp())


def check_dated(path, name):
    stamp, date = time_stamp(path), changelog_date()
    check(stamp == date, f"{name} is dated {stamp}, the changelog {date}")


def registry_key(prefix, key, view=64):
    """A key's values as {name: (type, data)}, read in the 64-bit or 32-bit view; None if the key
    is not there."""
    result = prefix.wine("reg", "query", key, f"/reg:{view}", check=False)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.splitlines():
        found = re.match(r"^    (\S.*?)    (REG_\w+)    ?(.*)$", line)
        if found:
            values[found.group(1)] = (found.group(2), found.group(3))
    return values


def shortcut(prefix, path):
    """What a shortcut file says, as lnkinfo reads it: {field: value}."""
    result = subprocess.run(["lnkinfo", prefix.unix_path(path)], capture_output=True, text=True,
                            check=True)
    return {name.strip(): value.strip() for name, value in
            re.findall(r"^\t([A-Z][a-z ]+?)\s*: (.*)$", result.stdout, re.MULTILINE)}


def snapshot(prefix):
    """The prefix as an uninstaller may change it: its files and folders on drive C:, and the
    registry's keys, after Wine has written its registry out."""
    prefix.wait()
    drive = prefix.unix_path("C:\\")
    files = set()
    for folder, subfolders, names in os.walk(drive):
        for name in subfolders + names:
            relative = os.path.relpath(os.path.join(folder, name), drive)
            if not SCRATCH.match(relative):
                files.add(relative)
    keys = set()
    for hive in ("system.reg", "user.reg"):
        with open(os.path.join(prefix.path, hive), encoding="utf-8", errors="replace") as file:
            keys |= {f"{hive}:{line.split(']')[0][1:]}" for line in file if line.startswith("[")}
    return files, keys - WINE_OWN_KEYS


def differences(before, after):
    """What an install and uninstall left changed, in words; empty if nothing."""
    said = []
    for what, old, new in (("file", before[0], after[0]), ("registry key", before[1], after[1])):
        said += [f"{what} left behind: {name}" for name in sorted(new - old)]
        said += [f"{what} removed: {name}" for name in sorted(old - new)]
    return said


def install_silently(prefix, folder=None):
    """Installs without a question, into the folder given or else where the setup program
    chooses."""
    into = [f"/D={folder}"] if folder else []
    status = prefix.wine("start", "/wait", "/unix", SETUP, "/S", *into, check=False).returncode
    prefix.wait()
    check(status == 0, f"the silent setup ended with status {status}")


def answer_pages(prefix, title, start, name):
    """Goes through a setup program's pages as a user who agrees to each: Enter on the default
    button, page by page, until its window is gone; a screenshot of each page it answers."""
    process = start()
    page = 0
    deadline = time.monotonic() + 120
    while True:
        found = subprocess.run(["xdotool", "search", "--name", title], capture_output=True,
                               text=True)
        if not found.stdout.split():
            if page > 0:
                break
        elif time.monotonic() < deadline:
            page += 1
            window = found.stdout.split()[0]
            subprocess.run(["import", "-window", "root",
                            os.path.join(SHOTS, f"{name}-{page}.png")], check=False)
            xdotool("windowactivate", "--sync", window, "key", "Return")
        check(time.monotonic() < deadline, f"{title} still open after {page} pages")
        time.sleep(1)
    process.wait(30)
    prefix.wait()


def install_by_pages(prefix):
    answer_pages(prefix, "^Kivrel .* installieren",
                 lambda: prefix.start("start", "/wait", "/unix", SETUP), "setup-page")


def uninstall_command(prefix, name):
    """The command line that Windows runs from one of the uninstall key's values, as arguments."""
    values = registry_key(prefix, KEY)
    check(values is not None and name in values, f"no {name} in {KEY}")
    # A quoted path and its options: shell quoting reads it alike, and leaves the backslashes.
    return shlex.split(values[name][1])


def uninstall_silently(prefix):
    # The uninstaller copies itself away and ends at once; the copy runs on until Wine has no
    # process left.
    status = prefix.wine(*uninstall_command(prefix, "QuietUninstallString"), check=False).returncode
    prefix.wait()
    check(status == 0, f"the silent uninstaller ended with status {status}")


def uninstall_by_pages(prefix):
    command = uninstall_command(prefix, "UninstallString")
    answer_pages(prefix, "^Kivrel entfernen", lambda: prefix.start(*command), "uninstall-page")


def check_installed(prefix, where=FOLDER):
    """Everything the setup program installs, where and as Windows keeps it."""
    folder = prefix.unix_path(where)
    check(os.path.isdir(folder), f"no folder {where}")
    found = set(os.listdir(folder))
    check(found == INSTALLED, f"{where} holds {sorted(found)}")
    with open(PROGRAM, "rb") as built, open(os.path.join(folder, "kivrel.exe"), "rb") as installed:
        check(built.read() == installed.read(), "the installed kivrel.exe is not the one built")
    check_dated(os.path.join(folder, "uninstall.exe"), "the uninstaller")

    program = where + r"\kivrel.exe"
    link = shortcut(prefix, SHORTCUT)
    for name, value in (("Local path", program), ("Command line arguments", ""),
                        ("Working directory", where), ("Icon location", program),
                        ("Icon index", "0")):
        check(link.get(name) == value, f"the shortcut's {name}: {link.get(name)!r}, not {value!r}")

    # Apps & Features shows what the program says of itself.
    version = version_info(PROGRAM)
    check(version["ProductVersion"] == changelog_version(),
          f"kivrel.exe is version {version['ProductVersion']}, "
          f"the changelog's {changelog_version()}")
    uninstaller = f'"{where}\\uninstall.exe"'
    expected = {
        "DisplayName": ("REG_SZ", "Kivrel"),
        "DisplayVersion": ("REG_SZ", version["ProductVersion"]),
        "Publisher": ("REG_SZ", version["CompanyName"]),
        "DisplayIcon": ("REG_SZ", program + ",0"),
        "InstallLocation": ("REG_SZ", where),
        "UninstallString": ("REG_SZ", uninstaller),
        "QuietUninstallString": ("REG_SZ", uninstaller + " /S"),
        "NoModify": ("REG_DWORD", "0x1"),
        "NoRepair": ("REG_DWORD", "0x1"),
    }
    values = registry_key(prefix, KEY)
    check(values is not None, f"no key {KEY} in the 64-bit registry")
    for name, value in expected.items():
        check(values.get(name) == value, f"{name}: {values.get(name)}, not {value}")
    kind, size = values.get("EstimatedSize", (None, "0"))
    on_disk = sum(os.path.getsize(os.path.join(folder, name)) for name in INSTALLED)
    check(kind == "REG_DWORD" and on_disk // 1024 <= int(size, 16) <= -(-on_disk // 1024),
          f"EstimatedSize {kind} {size} for {on_disk} bytes")
    unexpected = set(values) - set(expected) - {"EstimatedSize"}
    check(not unexpected, f"values beyond the uninstall key's: {sorted(unexpected)}")
    check(registry_key(prefix, KEY, view=32) is None, "the key is in the 32-bit registry too")


def test_setup_program_carries_the_programs_version():
    setup, program = version_info(SETUP), version_info(PROGRAM)
    for name in ("ProductName", "ProductVersion", "FileVersion", "CompanyName", "fixed version"):
        check(setup.get(name) == program.get(name),
              f"{name}: the setup program's {setup.get(name)!r}, "
              f"kivrel.exe's {program.get(name)!r}")


def test_setup_program_and_program_are_dated_by_the_changelog():
    check_dated(SETUP, "the setup program")
    check_dated(PROGRAM, "kivrel.exe")


INSTALLS = {"silently": install_silently, "by its pages": install_by_pages}
UNINSTALLS = {"silently": uninstall_silently, "by its pages": uninstall_by_pages}


@pytest.mark.parametrize("uninstall", UNINSTALLS, ids=lambda way: f"uninstalled {way}")
@pytest.mark.parametrize("install", INSTALLS, ids=lambda way: f"installed {way}")
def test_uninstall_leaves_the_prefix_as_it_was(install, uninstall):
    with Prefix() as prefix:
        before = snapshot(prefix)
        INSTALLS[install](prefix)
        check_installed(prefix)
        UNINSTALLS[uninstall](prefix)
        said = differences(before, snapshot(prefix))
        check(not said, "\n".join(said))


def test_program_starts_from_its_start_menu_entry():
    with Prefix() as prefix:
        install_silently(prefix)
        link = shortcut(prefix, SHORTCUT)
        arguments = link["Command line arguments"].split()
        start = ("wine", "start", "/wait", "/d", link["Working directory"])
        with Program(*arguments, program=link["Local path"], env=prefix.environment,
                     wrapper=start) as program:
            program.activate()
            program.keys("alt+F4")
            status = program.wait_exit(10)
        check(status == 0, f"exit status {status}")


def test_uninstall_keeps_a_file_that_is_not_its_own():
    with Prefix() as prefix:
        install_silently(prefix)
        notes = os.path.join(prefix.unix_path(FOLDER), "Notizen.txt")
        with open(notes, "w", encoding="utf-8") as file:
            file.write("Meine Zahlen\n")
        uninstall_silently(prefix)
        check(os.path.exists(notes), "the uninstaller removed a file it did not install")
        left = set(os.listdir(prefix.unix_path(FOLDER)))
        check(left == {"Notizen.txt"}, f"{FOLDER} holds {sorted(left)}")
        check(not os.path.exists(prefix.unix_path(SHORTCUT)), "the shortcut is left")
        check(registry_key(prefix, KEY) is None, "the uninstall key is left")


# Another folder than Program Files, as a user may choose: Kivrel in a folder of the user's.
USERS_FOLDER = r"C:\Lernen"
ELSEWHERE = USERS_FOLDER + r"\Kivrel"
# (folder of the first install, folder asked for by the second, where the second must install)
AGAIN = {
    "over itself": (None, None, FOLDER),
    "where the first one is": (ELSEWHERE, None, ELSEWHERE),
    "into another folder, the first one removed": (None, ELSEWHERE, ELSEWHERE),
}


@pytest.mark.parametrize("case", AGAIN)
def test_installing_again_replaces_the_installed_program(case):
    first, second, where = AGAIN[case]
    with Prefix() as prefix:
        os.mkdir(prefix.unix_path(USERS_FOLDER))
        before = snapshot(prefix)
        install_silently(prefix, first)
        # An installed program that differs from the one in the setup program, as an older one.
        with open(os.path.join(prefix.unix_path(first or FOLDER), "kivrel.exe"), "r+b") as old:
            old.truncate(1024)
        install_silently(prefix, second)
        check_installed(prefix, where)
        uninstall_silently(prefix)
        said = differences(before, snapshot(prefix))
        check(not said, "\n".join(said))
