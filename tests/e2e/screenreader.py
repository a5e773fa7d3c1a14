"""A real screen reader over the program: Orca in a home of its own, speaking through speech
dispatcher's dummy module into libao's null driver, so that no sound device is needed. What it
said is read from its debug log once it has ended (it buffers the log); while it runs, speech
dispatcher's protocol log shows what has reached the speech server, so that a test can wait for it
before its next key."""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from kivrel import wait_until, xdotool


class Orca:
    """One run of Orca, as a with-block. Orca refuses to start while another Orca of the same user
    runs anywhere on the machine, and finds them by their process names: it runs in a process
    namespace of its own, where it is the first process and sees no other. Its speech dispatcher
    runs there too, and ends with it."""

    def __init__(self, mouse_review=False):
        self.home = tempfile.mkdtemp(prefix="kivrel-orca-")
        config = os.path.join(self.home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        self.protocol = os.path.join(self.home, "speech-dispatcher-protocol.log")
        # Without a sound device the dummy module aborts ("Can't initialize audio") unless libao
        # plays into its null driver.
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write('DefaultModule dummy\nAudioOutputMethod "libao"\n'
                       f'CustomLogFile "protocol" "{self.protocol}"\n')
        with open(os.path.join(self.home, ".libao"), "w") as conf:
            conf.write("default_driver=null\n")
        self.prefs = os.path.join(self.home, "orca")
        os.makedirs(self.prefs)
        with open(os.path.join(self.prefs, "user-settings.conf"), "w") as conf:
            json.dump({"general": {"enableMouseReview": mouse_review},
                       "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, conf)
        self.log = os.path.join(self.home, "orca-debug.log")
        # Orca starts its own speech dispatcher, whose socket lies in the runtime folder: a folder
        # of its own keeps it from one left by an earlier run.
        self.runtime = os.path.join(self.home, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.env = dict(os.environ, HOME=self.home, GSETTINGS_BACKEND="memory",
                        XDG_RUNTIME_DIR=self.runtime, XDG_CONFIG_HOME=config,
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.process = None
        self.speech = []

    def __enter__(self):
        self.output = open(os.path.join(self.home, "orca-output.log"), "w+", encoding="utf-8")
        self.process = subprocess.Popen(
            ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--mount-proc",
             "--kill-child", "orca", "--user-prefs", self.prefs, f"--debug-file={self.log}"],
            env=self.env, stdout=self.output, stderr=subprocess.STDOUT)
        try:
            wait_until(lambda: self.process.poll() is not None
                       or "Screen reader on" in self.heard(),
                       "Orca to start and say 'Screen reader on'", 30)
            if self.process.poll() is not None:
                self.output.seek(0)
                raise AssertionError(f"Orca ended at its start with status "
                                     f"{self.process.returncode}: {self.output.read().strip()!r}")
        except BaseException:
            self.stop()
            shutil.rmtree(self.home, ignore_errors=True)
            raise
        return self

    def __exit__(self, *_):
        self.stop()
        shutil.rmtree(self.home, ignore_errors=True)

    def heard(self):
        """The texts that have reached the speech server so far, in order."""
        try:
            with open(self.protocol, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return ""
        # The log shows each piece that a client sends; a text follows SPEAK and ends with a lone
        # dot. Its SSML marks are dropped.
        texts, current = [], None
        for piece in re.findall(r"DATA:\|(.*?)\|", text, re.S):
            piece = piece.strip()
            if current is None:
                if piece == "SPEAK":
                    current = []
            elif piece == ".":
                texts.append(re.sub(r"<[^>]*>", "", "".join(current)))
                current = None
            else:
                current.append(piece)
        return "\n".join(texts)

    def wait_for(self, *texts, timeout=15):
        """Waits until every text has reached the speech server."""
        self.wait_since(0, *texts, timeout=timeout)

    def mark(self):
        """A mark in what has been heard, for wait_since."""
        return len(self.heard())

    def wait_since(self, mark, *texts, timeout=15):
        """Waits until every text has reached the speech server since the mark."""
        wait_until(lambda: all(text in self.heard()[mark:] for text in texts),
                   f"Orca to say {texts} (it said {self.heard()[mark:]!r})", timeout)

    def stop(self):
        """Ends Orca and reads what it said from its debug log."""
        if self.process is None:
            return
        orca = self._orca_pid()
        if orca is not None:
            os.kill(orca, signal.SIGTERM)
            # Orca's handler runs only once an event reaches its main loop.
            time.sleep(0.3)
            xdotool("key", "shift")
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            # Killing unshare kills Orca, and the end of Orca its whole namespace.
            self.process.kill()
            self.process.wait()
        self.process = None
        self.output.close()
        self.speech = self._spoken()

    def _orca_pid(self):
        """Orca's process id as seen from here: the one child of unshare, while it runs."""
        try:
            with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as children:
                pids = children.read().split()
        except FileNotFoundError:
            return None
        return int(pids[0]) if pids else None

    def _spoken(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        # An utterance runs from its quote to the closing quote before the voice's settings, and
        # may span lines, which the log indents.
        return [re.sub(r"\n\s*", "\n", found) for found in
                re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", text, re.S)]
