"""The main window's picture at fractional and whole screen scales, on a real display."""

import unittest

from desktop import MAIN_TITLE, DesktopTestCase, wait_until

CANVAS = (616, 400)
QUIET = {"bgm": 0, "animate_stars": 0}


def dark(pixel):
    return max(pixel) < 24


def sky(pixel):
    """The violet night sky, not the grey of an empty window."""
    red, green, blue = pixel
    return blue > green + 60 and blue > red


def seams(shot, rect):
    """Rows and columns of rect = (x, y, width, height) that are dark over most of their length:
    the sky and the character leave no such line anywhere in the picture."""
    x0, y0, w, h = rect
    rows = [y for y in range(y0, y0 + h)
            if sum(dark(shot.pixel(x, y)) for x in range(x0, x0 + w)) > w // 2]
    columns = [x for x in range(x0, x0 + w)
               if sum(dark(shot.pixel(x, y)) for y in range(y0, y0 + h)) > h // 2]
    return rows, columns


class ScalesTest(DesktopTestCase):
    screen_size = (1600, 1200)   # holds the window at twice its size

    def main_window(self, program, width):
        def found():
            return next((w for w in program.find_windows(MAIN_TITLE) if w.geometry()[2] == width), None)
        return wait_until(found, what=f"the main window {width} pixels wide")

    def picture(self, corner):
        """A screenshot once the sky shows at the canvas's top-left corner."""
        def shown():
            shot = self.display.screenshot()
            return shot if sky(shot.pixel(corner[0] + 2, corner[1] + 2)) else None
        return wait_until(shown, interval=0.1, what="the main window's picture")

    def test_the_main_window_shows_its_picture_without_seams(self):
        for scale in (1, 1.25, 1.5, 2):
            with self.subTest(scale=scale):
                program = self.start_program(settings=QUIET, env={"QT_SCALE_FACTOR": str(scale)})
                width, height = (round(side * scale) for side in CANVAS)
                main = self.main_window(program, width)
                x, y, _, window_height = main.geometry()
                canvas = (x, y + window_height - height, width, height)   # below the menu bar
                shot = self.picture(canvas[:2])
                self.assertEqual(seams(shot, canvas), ([], []))
                program.stop()


if __name__ == "__main__":
    unittest.main()
