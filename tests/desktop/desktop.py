"""The real program on a real X display, for tests that the offscreen suite cannot make.

A test case derived from DesktopTestCase gets, for its whole class, a private display: Xvfb on a
free display number with the openbox window manager. Each test starts the program (the build's
Selka) from a fresh program folder with start_program(), drives it with keys sent through the X
server, and reads window geometry and screen pixels:

    class MainWindowTest(DesktopTestCase):
        def test_x_ends_the_program(self):
            program = self.start_program(settings={"bgm": 0})
            main = program.wait_window(MAIN_TITLE)
            program.wait_focused(main)
            program.key("x")
            self.assertEqual(program.wait_exit(), 0)
            self.assertTrue(program.settings_text().startswith("[Version 3.00]"))

The helpers: Program.wait_window (by title and size), wait_focused, wait_gone, wait_settled (the
window manager done placing), wait_button (a picture button showing its face), wait_pixels,
wait_still, key (xdotool key names), close_announcement, wait_exit, settings_text;
Window.geometry, frame_geometry, centre, to_screen; Display.screenshot() with Screenshot.pixel and
colours, Display.save_screen. Each tests/desktop/test_*.py file is one ctest test
(desktop_<name>); a failed test leaves the screen and the program's output in
SELKA_DESKTOP_ARTIFACTS (the build's desktop-artifacts folder).

Every wait polls for a state with a generous bound (scaled by SELKA_DESKTOP_SLOWDOWN, for
sanitizer builds) and fails with a TimeoutError naming what it waited for. Only the processes
started here are ended, by their own ids. No sound server is started: the program runs silent.

Environment: SELKA_PROGRAM, the path of the built executable; the song and the read-me lie beside it.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

MAIN_TITLE = "セルカの星占い"
# Qt titles a window without a caption with the application name.
UNTITLED = "Selka"
RANKING_TITLE = re.compile(r"^星座ランキング")
# The announcements (frmBest, frmWorst): 500 x 320 inside their own 3-pixel frame; OK in the client.
ANNOUNCEMENT_SIZE = (506, 326)
ANNOUNCEMENT_OK = (384, 276, 97, 29)
SONG = "セルカのテーマ.mid"
README = "ReadMe.txt"

SLOWDOWN = float(os.environ.get("SELKA_DESKTOP_SLOWDOWN", "1"))
DEFAULT_TIMEOUT = 60.0


def bound(seconds):
    return seconds * SLOWDOWN


def wait_until(condition, timeout=DEFAULT_TIMEOUT, interval=0.05, what="a state"):
    """Polls condition() until it gives a true value and returns that value; raises on timeout."""
    deadline = time.monotonic() + bound(timeout)
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(interval)


# ---- settings file --------------------------------------------------------------------------

# The 24 values of Selka.ini in file order, with their defaults; "featured" is the twelve flags.
SETTINGS_DEFAULTS = {
    "bgm": 1, "song": SONG, "effects": 1, "design": 0, "featured": [0] * 12,
    "animate_selka": 1, "animate_stars": 1, "announce_best": 1, "announce_worst": 1,
    "speed": 2, "tomorrow": 0, "auto_run": 0, "auto_exit": 0,
}
SETTINGS_HEADER = "[Version 3.00]"


def settings_bytes(**values):
    """The bytes of a Selka.ini holding the defaults with the given values replaced."""
    unknown = set(values) - set(SETTINGS_DEFAULTS)
    if unknown:
        raise KeyError(f"unknown settings {sorted(unknown)}")
    s = {**SETTINGS_DEFAULTS, **values}
    fields = [str(s["bgm"]), f'"{s["song"]}"', str(s["effects"]), str(s["design"])]
    fields += [str(flag) for flag in s["featured"]]
    fields += [str(s[name]) for name in ("animate_selka", "animate_stars", "announce_best",
                                          "announce_worst", "speed", "tomorrow", "auto_run",
                                          "auto_exit")]
    return (SETTINGS_HEADER + "\r\n" + ",".join(fields) + "\r\n").encode("cp932")


# ---- pixels ---------------------------------------------------------------------------------

class Screenshot:
    """The whole screen as RGB pixels, grabbed with ImageMagick's import."""

    def __init__(self, ppm):
        magic, width, height, maxval, data = self._parse(ppm)
        if magic != b"P6" or maxval != 255:
            raise ValueError("unexpected picture format from import")
        self.width, self.height, self._data = width, height, data

    @staticmethod
    def _parse(ppm):
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        pos += 1  # the single blank after maxval
        return fields[0], int(fields[1]), int(fields[2]), int(fields[3]), ppm[pos:]

    def pixel(self, x, y):
        """(r, g, b) at screen point x, y."""
        i = 3 * (y * self.width + x)
        return tuple(self._data[i:i + 3])

    def colours(self, rect):
        """The set of colours inside rect = (x, y, width, height)."""
        x0, y0, w, h = rect
        return {self.pixel(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)}

    def shows_button_face(self, rect):
        """Whether rect shows a picture button's face: a gradient whose top rows are each of one
        colour (a picture under it is not) above dark lettering in the middle."""
        x0, y0, w, h = rect
        rows_plain = all(len(self.colours((x0 + 4, y0 + j, w - 8, 1))) == 1 for j in range(2, 6))
        letters = sum(1 for y in range(y0 + h // 4, y0 + 3 * h // 4)
                      for x in range(x0 + w // 4, x0 + 3 * w // 4) if max(self.pixel(x, y)) < 80)
        return rows_plain and letters >= 10


# ---- the display ----------------------------------------------------------------------------

class Display:
    """A private Xvfb with openbox. Ends only the two processes it started."""

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        self.home = tempfile.mkdtemp(prefix="selka-desktop-")
        self._xvfb = self._openbox = None
        self.number = None

    def start(self):
        read_end, write_end = os.pipe()
        try:
            self._xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            number = b""
            while not number.endswith(b"\n"):
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise RuntimeError("Xvfb ended before it named its display")
                number += chunk
            self.number = int(number)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self._openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(self._window_manager_ready, what="openbox to manage the display")

    def _window_manager_ready(self):
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id #" in out

    def env(self, extra=None):
        """An environment for processes on this display, with HOME in a temporary folder."""
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "PULSE", "DBUS_"))}
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # No session bus: without one, libdbus would fork dbus-launch from a thread of the program,
        # and a sanitized program's child can hang in the allocator's lock, the program with it.
        env.update(DISPLAY=f":{self.number}", HOME=self.home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   DBUS_SESSION_BUS_ADDRESS="disabled:")
        env.update(extra or {})
        return env

    def run(self, args, check=True):
        """Runs an X client (xdotool, xprop, ...) on this display; returns its output as text."""
        result = subprocess.run(args, env=self.env(), capture_output=True, timeout=bound(30))
        if check and result.returncode != 0:
            raise RuntimeError(f"{args[0]} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def key(self, *keys):
        """Sends key presses (xdotool names: "t", "Return", "shift+t") to the focused window."""
        self.run(["xdotool", "key", "--delay", "40", *keys])

    def screenshot(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                             env=self.env(), capture_output=True, check=True,
                             timeout=bound(30)).stdout
        return Screenshot(ppm)

    def save_screen(self, path):
        """Saves the whole screen as a picture (its kind from the name: .png)."""
        self.run(["import", "-window", "root", path])

    def stop(self):
        for process in (self._openbox, self._xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


# ---- windows --------------------------------------------------------------------------------

class Window:
    """A top-level window of the program, by its X id."""

    def __init__(self, display, wid):
        self.display, self.id = display, wid

    def __repr__(self):
        return f"Window({self.id}, {self.title()!r}, {self.geometry()})"

    def title(self):
        return self.display.run(["xdotool", "getwindowname", str(self.id)], check=False).rstrip("\n")

    def _info(self):
        out = self.display.run(["xwininfo", "-id", str(self.id)], check=False)
        values = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(\S+)", out, re.M))
        return values

    def viewable(self):
        return self._info().get("Map State") == "IsViewable"

    def geometry(self):
        """The window's own area (client and menu bar, no frame): x, y, width, height on screen."""
        info = self._info()
        return tuple(int(info[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                            "Width", "Height"))

    def frame_extents(self):
        """The window manager's frame: left, right, top, bottom (0s for undecorated windows)."""
        out = self.display.run(["xprop", "-id", str(self.id), "_NET_FRAME_EXTENTS"], check=False)
        found = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(v) for v in found.groups()) if found else (0, 0, 0, 0)

    def frame_geometry(self):
        """The outer rectangle with the window manager's frame: x, y, width, height."""
        x, y, w, h = self.geometry()
        left, right, top, bottom = self.frame_extents()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def to_screen(self, rect):
        """A rectangle of the client area (x, y, width, height) on the screen; a window without
        title bar draws its own 3-pixel frame around the client area."""
        x, y, _, _ = self.geometry()
        inset = 3 if self.frame_extents() == (0, 0, 0, 0) else 0
        return (x + inset + rect[0], y + inset + rect[1], rect[2], rect[3])

    def centre(self, frame=True):
        x, y, w, h = self.frame_geometry() if frame else self.geometry()
        return (x + w / 2, y + h / 2)

    def activate(self):
        self.display.run(["xdotool", "windowactivate", "--sync", str(self.id)])


# ---- the program ----------------------------------------------------------------------------

class Program:
    """The built Selka, run from its own fresh program folder (Selka, the song, the read-me)."""

    def __init__(self, display, settings=None, env=None, name="program"):
        built = os.environ.get("SELKA_PROGRAM")
        if not built or not os.path.isfile(built):
            raise RuntimeError("SELKA_PROGRAM must name the built Selka")
        self.display = display
        self.folder = tempfile.mkdtemp(prefix=f"{name}-", dir=display.home)
        for file in (built, os.path.join(os.path.dirname(built), SONG),
                     os.path.join(os.path.dirname(built), README)):
            shutil.copy2(file, self.folder)
        self.ini_path = os.path.join(self.folder, "Selka.ini")
        if settings is not None:
            with open(self.ini_path, "wb") as ini:
                ini.write(settings if isinstance(settings, bytes) else settings_bytes(**settings))
        self._env = {"QT_QPA_PLATFORM": "xcb", **(env or {})}
        self._log = open(os.path.join(self.folder, "program.log"), "wb")
        self.process = None

    def start(self):
        self.process = subprocess.Popen([os.path.join(self.folder, "Selka")], cwd=self.folder,
                                        env=self.display.env(self._env),
                                        stdout=self._log, stderr=subprocess.STDOUT)
        return self

    def running(self):
        return self.process.poll() is None

    def log(self):
        with open(self._log.name, "rb") as log:
            return log.read().decode(errors="replace")

    # windows

    def windows(self):
        """The program's visible top-level windows."""
        out = self.display.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid)], check=False)
        return [Window(self.display, int(w)) for w in out.split()]

    def find_windows(self, title=None, size=None, other_than=()):
        """Visible windows whose title equals title (a str) or matches it (a compiled regex),
        whose own area has the given (width, height), and that are none of other_than."""
        found = []
        for window in self.windows():
            if window.id in {other.id for other in other_than}:
                continue
            if title is not None:
                name = window.title()
                if isinstance(title, str) and name != title:
                    continue
                if not isinstance(title, str) and not title.search(name):
                    continue
            if size is not None and tuple(window.geometry()[2:]) != tuple(size):
                continue
            found.append(window)
        return found

    def wait_window(self, title=None, size=None, other_than=(), timeout=DEFAULT_TIMEOUT):
        """Waits until exactly one visible window fits and returns it."""
        def one():
            self._check_running()
            found = self.find_windows(title, size, other_than)
            return found[0] if len(found) == 1 else None
        return wait_until(one, timeout, what=f"a window titled {title!r} of size {size}")

    def wait_gone(self, window, timeout=DEFAULT_TIMEOUT):
        """Waits until the window is hidden or destroyed (or the program has ended)."""
        wait_until(lambda: not self.running() or not window.viewable(), timeout,
                   what=f"{window} to go")

    def wait_button(self, window, client_rect, timeout=DEFAULT_TIMEOUT):
        """Waits until the picture button at client_rect of the window shows its face (for
        example an announcement's OK once its animation is over)."""
        screen_rect = window.to_screen(client_rect)
        wait_until(lambda: self.display.screenshot().shows_button_face(screen_rect), timeout,
                   interval=0.1, what=f"the button at {client_rect} of {window}")

    def close_announcement(self, key, other_than=()):
        """Waits for an announcement window (none of other_than) to show its result, closes it
        with the key ("Return" for OK, "Escape" for Cancel) and returns it once it is gone."""
        window = self.wait_window(UNTITLED, ANNOUNCEMENT_SIZE, other_than)
        self.wait_focused(window)
        self.wait_button(window, ANNOUNCEMENT_OK)
        self.key(key)
        self.wait_gone(window)
        return window

    def wait_pixels(self, grab, condition, timeout=DEFAULT_TIMEOUT, what="the screen"):
        """Waits until condition(grab()) holds for pixels that grab() reads off the screen and
        returns them."""
        def grabbed():
            pixels = grab()
            return (pixels,) if condition(pixels) else None
        return wait_until(grabbed, timeout, interval=0.1, what=what)[0]

    def wait_still(self, grab, timeout=DEFAULT_TIMEOUT, what="the screen to stay still"):
        """Waits until two grabs in a row read the same pixels and returns them."""
        last = [None]
        def same():
            pixels = grab()
            still, last[0] = pixels == last[0], pixels
            return (pixels,) if still else None
        return wait_until(same, timeout, interval=0.1, what=what)[0]

    def wait_focused(self, window, timeout=DEFAULT_TIMEOUT):
        """Waits until the window has the keyboard focus, so that keys sent now reach it."""
        wait_until(lambda: self.display.run(["xdotool", "getwindowfocus"], check=False).strip()
                   == str(window.id), timeout, what=f"{window} to have the focus")

    def wait_settled(self, window, timeout=DEFAULT_TIMEOUT):
        """Waits until the window stays at one place for a few polls (the window manager is done
        placing it) and returns its frame geometry."""
        last, same = None, 0
        def settled():
            nonlocal last, same
            now = window.frame_geometry()
            same = same + 1 if now == last else 0
            last = now
            return now if same >= 3 else None
        return wait_until(settled, timeout, interval=0.1, what=f"{window} to stay in place")

    def _check_running(self):
        if not self.running():
            raise AssertionError(f"the program ended (code {self.process.returncode}):\n{self.log()}")

    # input

    def key(self, *keys):
        """Sends keys through the X server to the focused window (the program's active one)."""
        self._check_running()
        self.display.key(*keys)

    # end

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=bound(timeout))
        except subprocess.TimeoutExpired:
            raise TimeoutError("the program did not end") from None

    def settings_text(self):
        with open(self.ini_path, "rb") as ini:
            return ini.read().decode("cp932")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        self._log.close()


class DesktopTestCase(unittest.TestCase):
    """One private display for the class; every program a test starts ends with the test."""

    screen_size = (1024, 768)

    @classmethod
    def setUpClass(cls):
        cls.display = Display(*cls.screen_size)
        try:
            cls.display.start()
        except BaseException:
            cls.display.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.display.stop()

    def start_program(self, settings=None, env=None):
        """Starts Selka from a fresh program folder; settings: None for no Selka.ini, a dict of
        values over the defaults (see SETTINGS_DEFAULTS), or the file's bytes."""
        program = Program(self.display, settings, env, name=self.id().rsplit(".", 1)[-1])
        self.addCleanup(program.stop)
        self.addCleanup(self._keep_evidence_if_failed, program)
        return program.start()

    def _keep_evidence_if_failed(self, program):
        """Saves the screen and the program's output into SELKA_DESKTOP_ARTIFACTS when the test
        has failed so far."""
        artifacts = os.environ.get("SELKA_DESKTOP_ARTIFACTS")
        result = getattr(getattr(self, "_outcome", None), "result", None)
        failed = result is not None and any(
            test is self or getattr(test, "test_case", None) is self  # a subtest's
            for test, _ in result.failures + result.errors)
        if not artifacts or not failed:
            return
        os.makedirs(artifacts, exist_ok=True)
        name = os.path.join(artifacts, f"{self.id()}-{os.path.basename(program.folder)}")
        self.display.save_screen(name + ".png")
        with open(name + ".log", "w") as log:
            log.write(program.log())
