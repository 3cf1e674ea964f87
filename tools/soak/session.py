"""One run of the real game under a private X display, for the soak and quit scripts.

The game runs in a scratch directory with its own copy of data/, so that the files it opens can
be watched with inotify without other processes' reads getting in the way: opening a level's
scene file or resource list tells which level is being entered.
"""
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import time

TITLE = "Tovi's Gloomveil"

# Lines that only a sanitizer writes.
SANITIZER_MARKS = (
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "runtime error:",
    "SUMMARY: UndefinedBehaviorSanitizer",
    "WARNING: ThreadSanitizer",
)

IN_OPEN = 0x00000020


def sanitizer_lines(text):
    return [line for line in text.splitlines() if any(mark in line for mark in SANITIZER_MARKS)]


class Display:
    """An Xvfb server of our own on the first free display number in a range."""

    def __init__(self, first=200, last=260, screen="1920x1080"):
        self.proc = None
        for n in range(first, last):
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            self.name = f":{n}"
            self.proc = subprocess.Popen(
                ["Xvfb", self.name, "-screen", "0", screen + "x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if self._started():
                return
            # Someone else took the number meanwhile: our server gave up, theirs answers.
            self.close()
        raise RuntimeError("no free display number for Xvfb")

    def _started(self):
        deadline = time.time() + 20
        while time.time() < deadline and self.proc.poll() is None:
            if os.path.exists(f"/tmp/.X11-unix/X{self.name[1:]}") and subprocess.run(
                    ["xdotool", "getmouselocation"], env=self.env(), stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL).returncode == 0:
                time.sleep(0.2)
                return self.proc.poll() is None
            time.sleep(0.05)
        return False

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        return env

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class LevelWatch:
    """Reports the level files the game opens, through inotify on its data copy."""

    def __init__(self, data_dir):
        self.libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        self.dirs = {}
        for root, _dirs, _files in os.walk(data_dir):
            wd = self.libc.inotify_add_watch(self.fd, root.encode(), IN_OPEN)
            if wd >= 0:
                self.dirs[wd] = root
        self.last_open = time.time()

    def poll(self, timeout=0.0):
        """The names of the files opened since the last call (waits up to timeout for the first)."""
        names = []
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return names
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                break
            offset = 0
            while offset < len(data):
                _wd, _mask, _cookie, length = struct.unpack_from("iIII", data, offset)
                raw = data[offset + 16:offset + 16 + length]
                offset += 16 + length
                name = raw.split(b"\0", 1)[0].decode(errors="replace")
                if name:
                    names.append(name)
        if names:
            self.last_open = time.time()
        return names

    def close(self):
        os.close(self.fd)


class X11:
    """The one X call xdotool lacks: asking a window to close, as a window manager would."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        pass

    Event._fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    @staticmethod
    def request_close(display_name, window):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        dpy = x.XOpenDisplay(display_name.encode())
        if not dpy:
            return False
        event = X11.Event()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        ok = x.XSendEvent(dpy, window, 0, 0, ctypes.byref(event)) != 0
        x.XFlush(dpy)
        x.XCloseDisplay(dpy)
        return ok


class Game:
    """The game binary started in a scratch copy of the repository's data/."""

    def __init__(self, binary, repo, display, env_extra, log_path):
        self.display = display
        self.scratch = tempfile.mkdtemp(prefix="gloom-soak-")
        data = os.path.join(self.scratch, "data")
        shutil.copytree(os.path.join(repo, "data"), data, symlinks=True)
        self.levels = LevelWatch(data)
        env = display.env()
        env.update(env_extra)
        self.log_path = log_path
        self.log = open(log_path, "wb")
        self.proc = subprocess.Popen([os.path.abspath(binary)], cwd=self.scratch, env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)
        self.window = None
        self.opened = []  # (time, file name) in order

    def wait_for_window(self, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline and self.alive():
            out = subprocess.run(["xdotool", "search", "--name", TITLE], env=self.display.env(),
                                 capture_output=True, text=True).stdout.split()
            if out:
                self.window = out[0]
                subprocess.run(["xdotool", "windowfocus", self.window], env=self.display.env(),
                               stderr=subprocess.DEVNULL)
                return True
            self.watch(0.2)
        return False

    def alive(self):
        return self.proc.poll() is None

    def watch(self, timeout=0.0):
        """Files opened since the last call, also kept in self.opened."""
        names = self.levels.poll(timeout)
        now = time.time()
        self.opened.extend((now, name) for name in names)
        return names

    def xdotool(self, *args):
        if self.window:
            subprocess.run(["xdotool", *args], env=self.display.env(), stderr=subprocess.DEVNULL)

    def key(self, keys, hold=0.05):
        """A press of the keys together (xdotool names, "ctrl+f"), held for hold seconds."""
        names = keys.split("+")
        for name in names:
            self.xdotool("keydown", "--window", self.window, name)
        time.sleep(hold)
        for name in reversed(names):
            self.xdotool("keyup", "--window", self.window, name)

    def keydown(self, name):
        self.xdotool("keydown", "--window", self.window, name)

    def keyup(self, name):
        self.xdotool("keyup", "--window", self.window, name)

    def rss_kb(self):
        try:
            with open(f"/proc/{self.proc.pid}/status") as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return None

    def quit(self, how):
        """Ends the game the way a player would: "alt-f4", "close" (the window's close) or "sigterm"."""
        if how == "alt-f4":
            self.key("alt+F4", hold=0.2)
        elif how == "close":
            X11.request_close(self.display.name, int(self.window))
        elif how == "sigterm":
            self.proc.send_signal(signal.SIGTERM)
        else:
            raise ValueError(how)

    def wait(self, seconds):
        """The exit status, or None when the game is still running after the given time."""
        try:
            return self.proc.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.alive():
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()

    def output(self):
        self.log.flush()
        with open(self.log_path, "rb") as log:
            return log.read().decode(errors="replace")

    def close(self):
        self.kill()
        self.log.close()
        self.levels.close()
        shutil.rmtree(self.scratch, ignore_errors=True)


def sanitizer_env(repo):
    """What the test command sets for sanitizer runs, plus a small quarantine so that resident
    memory shows the game's own use rather than freed blocks held back."""
    return {
        "SDL_AUDIODRIVER": "dummy",
        "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0:quarantine_size_mb=16",
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
        "LSAN_OPTIONS": "suppressions=" + os.path.join(repo, "tests", "lsan.supp"),
        "LP_NUM_THREADS": "0",
    }
