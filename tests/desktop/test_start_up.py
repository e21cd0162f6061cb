"""Start-up on a screen the program refuses: the resolution warning over the splash."""

import os
import unittest

from desktop import MAIN_TITLE, UNTITLED, DesktopTestCase

# 144 dpi: 10 twips per pixel, which the program refuses.
DPI_144 = {"QT_FONT_DPI": "144", "QT_ENABLE_HIGHDPI_SCALING": "0"}
SPLASH_SIZE = (606, 156)   # 6000 x 1500 twips and the 3-pixel frame at 10 twips per pixel


def text_bands(shot, rect):
    """How many bands of rows with dark (text) pixels rect holds."""
    x0, y0, w, h = rect
    bands, inside = 0, False
    for y in range(y0, y0 + h):
        dark = any(max(shot.pixel(x, y)) < 100 for x in range(x0, x0 + w))
        bands += dark and not inside
        inside = dark
    return bands


class StartUpTest(DesktopTestCase):
    def test_the_resolution_warning_stands_over_the_splash_with_its_lines_whole(self):
        program = self.start_program(env=DPI_144)
        splash = program.wait_window(UNTITLED, SPLASH_SIZE)
        warning = program.wait_window(MAIN_TITLE)   # untitled boxes take the program's title
        placed = program.wait_settled(warning)
        under = program.wait_settled(splash)
        for axis in (0, 1):
            self.assertAlmostEqual(placed[axis] + placed[axis + 2] / 2,
                                   under[axis] + under[axis + 2] / 2, delta=16,
                                   msg=f"the warning at {placed} is not over the splash at {under}")
        # Three lines of text (the second line empty), none wrapped: the text column right of the
        # icon, above the OK button, holds three bands of letters.
        x, y, width, height = warning.geometry()
        text_column = (x + width // 8, y + 8, width - width // 8 - 8, height - 72)
        self.assertEqual(text_bands(self.display.screenshot(), text_column), 3)
        program.wait_focused(warning)
        program.key("Return")
        self.assertEqual(program.wait_exit(), 0)
        self.assertFalse(os.path.exists(program.ini_path))


if __name__ == "__main__":
    unittest.main()
