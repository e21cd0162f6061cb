"""Watches the whole screen as fast as the X server answers, to see what each moment showed.

A thread grabs the root window over and over (Xlib through ctypes) and keeps, for every grab that
differs from the one before, when it came and how many of its pixels have each colour asked for:

    with ScreenRecorder(display, counted={"face": (239, 239, 239)}, area=(0, 0, 640, 480)) as screen:
        ... drive the program ...
    for frame in screen.frames:
        frame.time, frame.counts["face"], frame.lit

`lit` counts the pixels that are not black (the bare Xvfb screen is black).
"""

import ctypes
import threading
import time


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


_COLOUR_PLANES = 0x00FFFFFF
_Z_PIXMAP = 2


def _xlib():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(_XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    return xlib


class Frame:
    def __init__(self, when, counts, lit):
        self.time, self.counts, self.lit = when, counts, lit

    def __repr__(self):
        return f"Frame({self.time:.3f}, {self.counts}, lit={self.lit})"


class ScreenRecorder:
    def __init__(self, display, counted, area=None):
        """area: (x, y, width, height) of the screen to watch, the whole screen by default."""
        self._name = f":{display.number}".encode()
        self._area = area or (0, 0, *display.size)
        # A 32-bit Z pixmap of depth 24 holds blue, green, red and a byte outside the planes asked
        # for, which comes back 0.
        self._patterns = {name: bytes((b, g, r, 0)) for name, (r, g, b) in counted.items()}
        self.frames = []
        self._stop = threading.Event()
        self._thread = None

    def __enter__(self):
        ready = threading.Event()
        self._thread = threading.Thread(target=self._record, args=(ready,), daemon=True)
        self._thread.start()
        ready.wait(10)
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join(30)
        return False

    def _record(self, ready):
        xlib = _xlib()
        display = xlib.XOpenDisplay(self._name)
        if not display:
            ready.set()
            raise RuntimeError("cannot open the display")
        try:
            root = xlib.XDefaultRootWindow(display)
            last = None
            while True:
                image = xlib.XGetImage(display, root, *self._area, _COLOUR_PLANES, _Z_PIXMAP)
                when = time.monotonic()
                shot = image.contents
                data = ctypes.string_at(shot.data, shot.bytes_per_line * shot.height)
                xlib.XDestroyImage(image)
                if data != last:
                    last = data
                    counts = {name: data.count(p) for name, p in self._patterns.items()}
                    lit = len(data) // 4 - data.count(b"\0\0\0\0")
                    self.frames.append(Frame(when, counts, lit))
                ready.set()
                if self._stop.is_set():
                    break
        finally:
            xlib.XCloseDisplay(display)
