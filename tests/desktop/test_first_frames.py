"""What each window shows first on a real display: its picture, never an empty grey window, and
the program always on the screen from the splash to the main window; the best announcement's
rays and rings appear whole, not line by line."""

import time
import unittest

from desktop import ANNOUNCEMENT_OK, ANNOUNCEMENT_SIZE, MAIN_TITLE, UNTITLED, DesktopTestCase, wait_until
from screen_recorder import ScreenRecorder

QUIET = {"bgm": 0, "effects": 0, "animate_stars": 0}
# The toolkit's empty client area: the button face of Qt's palette.
FACE = (239, 239, 239)
WHITE = (255, 255, 255)
# An empty 500 x 320 announcement or 616 x 400 main window shows at least this much face colour;
# the menu bar and the date box of a drawn main window show far less.
EMPTY_WINDOW = 120_000
# The splash alone lights 406 x 106 pixels.
PROGRAM_SHOWS = 30_000


class FirstFramesTest(DesktopTestCase):
    def record(self):
        # The middle of the screen, where the splash, the main window and the announcements stand:
        # the smaller the area, the faster the grabs.
        width, height = self.display.size
        area = ((width - 640) // 2, (height - 480) // 2, 640, 480)
        return ScreenRecorder(self.display, counted={"face": FACE, "white": WHITE}, area=area)

    def assertNoEmptyWindow(self, frames):
        empty = [f for f in frames if f.counts["face"] >= EMPTY_WINDOW]
        self.assertEqual(empty, [], "an empty window was on the screen")

    def test_start_shows_the_splash_then_the_main_windows_picture_with_nothing_empty_between(self):
        with self.record() as screen:
            # The program of an earlier test may still be leaving the screen.
            wait_until(lambda: screen.frames[-1].lit < PROGRAM_SHOWS, what="an empty screen")
            start = len(screen.frames) - 1
            program = self.start_program(settings=QUIET)
            main = program.wait_window(MAIN_TITLE)
            program.wait_settled(main)
            time.sleep(0.3)
        frames = screen.frames[start:]
        self.assertNoEmptyWindow(frames)
        first = next(i for i, f in enumerate(frames) if f.lit >= PROGRAM_SHOWS)
        blank = [f for f in frames[first:] if f.lit < PROGRAM_SHOWS]
        self.assertEqual(blank, [], "nothing of the program was on the screen for a while")

    def test_best_announcement_opens_on_its_zoom_and_its_rays_appear_at_once(self):
        program = self.start_program(settings={**QUIET, "speed": 1, "announce_worst": 0})
        main = program.wait_window(MAIN_TITLE)
        program.wait_focused(main)
        with self.record() as screen:
            program.key("t")
            best = program.wait_window(UNTITLED, ANNOUNCEMENT_SIZE)
            program.wait_button(best, ANNOUNCEMENT_OK)
        frames = screen.frames
        self.assertNoEmptyWindow(frames)
        # The flash whitens the whole window; after it, the picture again, then rays and rings.
        # The flash whitens the whole window; 100 ms after it the picture shows again, at once
        # followed by the rays and rings, which stand through the hold.
        flash = next(i for i, f in enumerate(frames) if f.counts["white"] >= 150_000)
        rays = next(i for i in range(flash + 1, len(frames))
                    if frames[i].counts["white"] > frames[flash].counts["white"] // 10)
        self.assertLessEqual(rays - flash, 2, "the rays and rings reached the screen in parts")
        if rays + 1 < len(frames):   # nothing more is drawn during the 500 ms hold
            self.assertGreater(frames[rays + 1].time - frames[rays].time, 0.3)


if __name__ == "__main__":
    unittest.main()
