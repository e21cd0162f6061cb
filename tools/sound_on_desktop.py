#!/usr/bin/env python3
"""Measures the program's sound on a real display with a PulseAudio server of its own (a null
sink, recorded): the first frame with music on and off, then, with music playing and the stars
animating, the process's resident memory and CPU share during the song's first pass and after
it, and finally a fortune run ("t") recorded to a WAVE file.

    SELKA_PROGRAM=build-test/Selka python3 tools/sound_on_desktop.py [recording.wav]

Ends only the processes it starts."""

import os
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "desktop"))
from desktop import MAIN_TITLE, Display, Program, wait_until  # noqa: E402

SINK = "selka_measure"
TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024


class PulseServer:
    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="selka-pulse-")
        self.address = "unix:" + os.path.join(self.folder, "native")
        self.env = {**os.environ, "HOME": self.folder, "XDG_RUNTIME_DIR": self.folder,
                    "PULSE_RUNTIME_PATH": os.path.join(self.folder, "pulse"), "PULSE_SERVER": self.address}
        self.env.pop("DISPLAY", None)
        self.processes = []

    def start(self):
        self.processes.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1",
             "--use-pid-file=no", "--disable-shm=yes",
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + os.path.join(self.folder, "native"),
             "--load=module-null-sink sink_name=" + SINK],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_until(lambda: SINK in subprocess.run(["pactl", "list", "short", "sinks"], env=self.env,
                                                   capture_output=True, text=True).stdout, what="pulseaudio")
        self.processes.append(subprocess.Popen(["pacat", "--playback", "--raw", "--device=" + SINK],
                                               env=self.env, stdin=open("/dev/zero", "rb")))

    def record(self, path):
        process = subprocess.Popen(["parec", "--raw", "--format=s16le", "--channels=1", "--rate=44100",
                                    "--latency-msec=5", "--device=" + SINK + ".monitor"],
                                   env=self.env, stdout=open(path, "wb"))
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                process.wait(10)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def resident_mb(pid):
    with open(f"/proc/{pid}/statm") as statm:
        return int(statm.read().split()[1]) * PAGE_KB / 1024


def cpu_share(pid, seconds):
    start, at = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - start) / (time.monotonic() - at)


def first_frame(display, env, bgm):
    program = Program(display, {"bgm": bgm, "auto_run": 0}, env, name=f"bgm{bgm}")
    started = time.monotonic()
    program.start()
    try:
        program.wait_window(MAIN_TITLE)
        return time.monotonic() - started
    finally:
        program.stop()


def main():
    recording = sys.argv[1] if len(sys.argv) > 1 else "fortune.wav"
    server, display = PulseServer(), Display()
    try:
        server.start()
        display.start()
        env = {"PULSE_SERVER": server.address}
        for _ in range(2):   # warm the file cache, then measure each twice
            first_frame(display, env, 1)
        on = [first_frame(display, env, 1) for _ in range(3)]
        off = [first_frame(display, env, 0) for _ in range(3)]
        print(f"main window on screen: music on {min(on) * 1000:.0f} ms, off {min(off) * 1000:.0f} ms, "
              f"ratio {min(on) / min(off):.2f}")

        program = Program(display, {"bgm": 1, "auto_run": 0}, env, name="playing").start()
        pid = program.process.pid
        main_window = program.wait_window(MAIN_TITLE)
        program.wait_focused(main_window)
        time.sleep(5)
        print(f"first pass: {cpu_share(pid, 20):.2f} % of a core, {resident_mb(pid):.1f} MB resident")
        time.sleep(45)   # the song (about a minute) ends and plays again from memory
        print(f"later passes: {cpu_share(pid, 30):.2f} % of a core, {resident_mb(pid):.1f} MB resident")
        program.stop()
        quiet = Program(display, {"bgm": 0, "auto_run": 0}, env, name="quiet").start()
        quiet.wait_window(MAIN_TITLE)
        time.sleep(3)
        print(f"music off, animating: {cpu_share(quiet.process.pid, 10):.2f} % of a core, "
              f"{resident_mb(quiet.process.pid):.1f} MB resident")
        quiet.stop()

        # The effects alone, without the music.
        program = Program(display, {"bgm": 0, "auto_run": 0}, env, name="fortune").start()
        program.wait_focused(program.wait_window(MAIN_TITLE))
        raw = recording + ".raw"
        parec = server.record(raw)
        time.sleep(0.5)
        program.key("t")
        time.sleep(25)
        parec.terminate()
        parec.wait(10)
        with open(raw, "rb") as source, wave.open(recording, "wb") as target:
            target.setnchannels(1)
            target.setsampwidth(2)
            target.setframerate(44100)
            target.writeframes(source.read())
        os.remove(raw)
        print(f"fortune run recorded to {recording}")
        program.stop()
    finally:
        display.stop()
        server.stop()


if __name__ == "__main__":
    main()
