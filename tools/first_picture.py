#!/usr/bin/env python3
"""Launches the game on an X display again and again, each time with an empty data folder, and reports how long after
the launch its window's first picture reached the screen: the first moment that the middle of the screen changes.

    Xvfb :77 -screen 0 1280x720x24 &
    DISPLAY=:77 tools/first_picture.py build/release/bin/morvane [--runs 10] [--ready]

The screen is read every 2 ms, so a reading is late by at most that. The display must show nothing else, and its
middle must start black, as a fresh Xvfb does.

With --ready it reports instead when the first screen that takes a tap, the start-up prompt, did so: the moment the
game logged "The start-up prompt takes taps", which it does at the first update after the frame that showed the
prompt, once input is enabled. It is a debug line, so the game is started with --debug-log. The time is this tool's
own clock when the line arrived, not the game's stamp. The last line printed is the median in seconds.
"""
import argparse
import ctypes
import ctypes.util
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)
Z_PIXMAP = 2


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the pixels.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint32))]


class Screen:
    def __init__(self):
        name = ctypes.util.find_library("X11")
        if not name:
            raise SystemExit("first_picture: libX11 is not installed")
        self.x11 = ctypes.CDLL(name)
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("first_picture: cannot open the display; set DISPLAY")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.middle = (self.x11.XDisplayWidth(self.display, 0) // 2, self.x11.XDisplayHeight(self.display, 0) // 2)

    def middle_pixel(self) -> int:
        image = self.x11.XGetImage(self.display, self.root, *self.middle, 1, 1, ALL_PLANES, Z_PIXMAP)
        pixel = image.contents.data[0] & 0xFFFFFF
        self.x11.XDestroyImage(image)
        return pixel


def first_picture(screen: Screen, game: str, size: str, limit: float) -> float:
    """Seconds from the launch to the first change in the middle of the screen."""
    before = screen.middle_pixel()
    with tempfile.TemporaryDirectory(prefix="morvane-first-picture-") as data:
        start = time.monotonic()
        process = subprocess.Popen([game, "--size", size, "--data-dir", data], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            while time.monotonic() - start < limit:
                if screen.middle_pixel() != before:
                    return time.monotonic() - start
                if process.poll() is not None:
                    raise SystemExit(f"first_picture: the game ended with {process.returncode} before it drew")
                time.sleep(0.002)
            raise SystemExit(f"first_picture: nothing was drawn within {limit} s")
        finally:
            process.terminate()
            process.wait()
            # Let the screen go back to black before the next launch.
            time.sleep(0.5)


READY_LINE = b"The start-up prompt takes taps"


def ready(game: str, size: str, limit: float) -> float:
    """Seconds from the launch to the game's word that its start-up prompt takes taps."""
    with tempfile.TemporaryDirectory(prefix="morvane-first-ready-") as data:
        start = time.monotonic()
        # The line is a debug trace, which the game writes only when asked to.
        process = subprocess.Popen([game, "--size", size, "--data-dir", data, "--debug-log"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            os.set_blocking(process.stderr.fileno(), False)
            pending = b""
            while time.monotonic() - start < limit:
                chunk = process.stderr.read()
                if chunk:
                    pending += chunk
                    if READY_LINE in pending:
                        return time.monotonic() - start
                    pending = pending[-len(READY_LINE):]
                elif process.poll() is not None:
                    raise SystemExit(f"first_picture: the game ended with {process.returncode} before its prompt")
                time.sleep(0.002)
            raise SystemExit(f"first_picture: the start-up prompt did not take taps within {limit} s")
        finally:
            process.terminate()
            process.wait()
            time.sleep(0.5)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game", type=pathlib.Path, help="the game's program, such as build/release/bin/morvane")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--size", default="1280x720", help="the window's size")
    parser.add_argument("--limit", type=float, default=20, help="seconds to wait for a picture")
    parser.add_argument("--ready", action="store_true", help="time the first screen that takes a tap instead")
    arguments = parser.parse_args()

    game = str(arguments.game.resolve())
    screen = None if arguments.ready else Screen()
    times = []
    for run in range(arguments.runs):
        if arguments.ready:
            times.append(ready(game, arguments.size, arguments.limit))
        else:
            times.append(first_picture(screen, game, arguments.size, arguments.limit))
        print(f"launch {run + 1}: {times[-1]:.3f} s", flush=True)
    load = os.getloadavg()[0]
    median = statistics.median(times)
    print(f"median {median:.3f} s, fastest {min(times):.3f} s, slowest {max(times):.3f} s, at a load of {load:.0f}")
    if arguments.ready:
        print(f"{median:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
