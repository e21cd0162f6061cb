"""Where the main window opens, on a real display with a window manager."""

import unittest

from desktop import MAIN_TITLE, DesktopTestCase


class PlacementTest(DesktopTestCase):
    def test_the_main_window_opens_centred_on_the_screen_with_and_without_animation(self):
        screen_width, screen_height = self.display.size
        for animate in (0, 1):
            with self.subTest(animate_selka=animate):
                program = self.start_program(settings={"bgm": 0, "animate_selka": animate})
                main = program.wait_window(MAIN_TITLE)
                program.wait_focused(main)
                program.wait_settled(main)
                x, y = main.centre()
                self.assertLessEqual(abs(x - screen_width / 2), 4, main.frame_geometry())
                self.assertLessEqual(abs(y - screen_height / 2), 4, main.frame_geometry())
                program.key("x")
                self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
