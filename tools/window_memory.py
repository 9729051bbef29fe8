#!/usr/bin/env python3
"""Plays the game in a window on an X display and reads its resident memory as it goes, from /proc/PID/status.

A new player's road, with an empty data folder: through the start-up prompt and the terms, the prologue and into the
tutorial's battle, with a real pointer (xdotool):

    Xvfb :77 -screen 0 1280x720x24 &
    DISPLAY=:77 tools/window_memory.py build/release/bin/morvane prologue [--seconds 60]

Trips between the town and a battle, fought on auto-play by a drive script in a real window (morvane-drive --window,
drawing every fifth frame of its stepped clock unless told otherwise), with the memory read in the town and after each
trip. Each trip ends as a tally does, by starting the game again from the town's save in the same process, so the
window, its graphics driver and the driver's threads are closed and opened anew at every trip:

    DISPLAY=:77 tools/window_memory.py build/release/bin/morvane-drive trips [--trips 20]

Each line printed is a reading: seconds since the launch, VmRSS and VmHWM in MiB, and what was happening. The last
line is the peak (VmHWM) in MiB. The taps are at the places of a 1280x720 window.
"""
import argparse
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

# The start-up prompt's Continue, then the terms' Accept, at 1280x720.
CONTINUE = (790, 572)
ACCEPT = (757, 559)

# Each trip is one fight from the town, on auto-play, and back; the title that `print team` writes marks its end.
TRIP = "tally Encounters/L0_R1_Filler_2 Themes/Forest 1 within 400\nwait no object LoadingScreen within 30\nprint team {mark}\n"
TRIPS_START = "start from known_town\nwait state Hub within 60\nwait no object LoadingScreen within 30\nprint team {mark}\n"
MARK = "memory-reading"
SOURCES = pathlib.Path(__file__).resolve().parent.parent


def reading(pid: int) -> tuple[float, float]:
    """VmRSS and VmHWM in MiB."""
    status = pathlib.Path(f"/proc/{pid}/status").read_text()
    values = {key: int(value) / 1024 for key, value in re.findall(r"^(VmRSS|VmHWM):\s+(\d+) kB", status, re.M)}
    return values["VmRSS"], values["VmHWM"]


def tap(point: tuple[int, int]) -> None:
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"], check=True)


def prologue(game: str, seconds: float, prompt_at: float, terms_at: float) -> float:
    with tempfile.TemporaryDirectory(prefix="morvane-memory-") as data:
        start = time.monotonic()
        process = subprocess.Popen([game, "--size", "1280x720", "--data-dir", data], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        steps = [(prompt_at, CONTINUE, "Continue"), (terms_at, ACCEPT, "Accept")]
        peak = 0.0
        try:
            while (now := time.monotonic() - start) < seconds:
                if process.poll() is not None:
                    raise SystemExit(f"window_memory: the game ended with {process.returncode}")
                note = ""
                while steps and now >= steps[0][0]:
                    tap(steps[0][1])
                    note = f"tapped {steps.pop(0)[2]}"
                rss, peak = reading(process.pid)
                print(f"{now:6.1f} s  {rss:7.1f} MiB  peak {peak:7.1f} MiB  {note}", flush=True)
                time.sleep(1.0)
        finally:
            process.terminate()
            process.wait()
        return peak


def trips(drive: str, count: int, draw_every: int) -> float:
    with tempfile.TemporaryDirectory(prefix="morvane-memory-") as scratch:
        # The drive looks for the save beside its script.
        (pathlib.Path(scratch) / "saves").symlink_to(SOURCES / "tests" / "saves")
        script = pathlib.Path(scratch) / "trips.drive"
        script.write_text(TRIPS_START.format(mark=MARK) + TRIP.format(mark=MARK) * count)
        process = subprocess.Popen([drive, "--window", "--draw-every", str(draw_every), "--data-dir",
                                    str(pathlib.Path(scratch) / "data"), str(script)],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        start = time.monotonic()
        peak = 0.0
        trip = -1
        for line in process.stdout:
            if line.strip() == MARK:
                rss, peak = reading(process.pid)
                trip += 1
                label = f"after trip {trip}" if trip else "in the town"
                print(f"{time.monotonic() - start:6.1f} s  {rss:7.1f} MiB  peak {peak:7.1f} MiB  {label}", flush=True)
            elif not line.startswith(("  ", "ALSA lib", "AL lib")):
                # Not the team under each mark, nor the sound library's word that there is no sound device.
                print(line.rstrip(), file=sys.stderr)
        if process.wait() != 0:
            raise SystemExit(f"window_memory: the drive ended with {process.returncode}")
        return peak


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", type=pathlib.Path, help="morvane for the prologue, morvane-drive for the trips")
    parser.add_argument("road", choices=["prologue", "trips"])
    parser.add_argument("--seconds", type=float, default=60, help="how long the prologue's reading lasts")
    parser.add_argument("--prompt-at", type=float, default=4, help="when Continue is tapped")
    parser.add_argument("--terms-at", type=float, default=6, help="when Accept is tapped")
    parser.add_argument("--trips", type=int, default=20)
    parser.add_argument("--draw-every", type=int, default=5, help="on the trips, draw every Nth frame of game time")
    arguments = parser.parse_args()
    if "DISPLAY" not in os.environ:
        raise SystemExit("window_memory: set DISPLAY to a virtual display")

    program = str(arguments.program.resolve())
    if arguments.road == "prologue":
        peak = prologue(program, arguments.seconds, arguments.prompt_at, arguments.terms_at)
    else:
        peak = trips(program, arguments.trips, arguments.draw_every)
    print(f"peak {peak:.1f} MiB, at a load of {os.getloadavg()[0]:.0f}")
    print(f"{peak:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
