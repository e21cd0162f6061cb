"""The day stepper beside the date box, driven by keys through the real event queue."""

import datetime
import unittest

from desktop import MAIN_TITLE, RANKING_TITLE, DesktopTestCase

# The ranking straight away, so that its title tells the date the box held.
RANKING_ONLY = {"bgm": 0, "animate_stars": 0, "announce_best": 0, "announce_worst": 0}
CLIENT_HEIGHT = 400
STEPPER = (577, 136, 24, 19)  # in the main window's client area


class DateStepperTest(DesktopTestCase):
    def focus_stepper(self, program, main):
        program.wait_focused(main)
        program.key("d", "Tab")   # the date box, then the stepper after it

    def told_date(self, program):
        """Tells the fortune (Enter) and reads the date from the ranking's title, then cancels."""
        program.key("Return")
        ranking = program.wait_window(RANKING_TITLE)
        title = ranking.title()
        program.wait_focused(ranking)
        program.key("Escape")
        program.wait_gone(ranking)
        return datetime.datetime.strptime(title.rsplit(" ", 1)[-1], "%Y/%m/%d").date()

    def test_arrow_and_page_keys_step_the_way_the_arrows_point(self):
        program = self.start_program(settings=RANKING_ONLY)
        main = program.wait_window(MAIN_TITLE)
        self.focus_stepper(program, main)
        today = datetime.date.today()
        day = datetime.timedelta(days=1)
        for key, expected in (("Right", today + day), ("Left", today), ("Left", today - day),
                              ("Down", today), ("Up", today - day), ("Next", today),
                              ("Next", today + day), ("Prior", today)):
            with self.subTest(key=key):
                program.key(key)
                self.assertEqual(self.told_date(program), expected)
                program.wait_focused(main)

    def test_the_stepper_shows_a_focus_mark_while_it_has_the_focus(self):
        program = self.start_program(settings={**RANKING_ONLY, "animate_selka": 0})
        main = program.wait_window(MAIN_TITLE)
        x, y, _, height = main.geometry()
        top = y + height - CLIENT_HEIGHT   # below the menu bar
        rect = (x + STEPPER[0], top + STEPPER[1], STEPPER[2], STEPPER[3])

        def stepper_pixels():
            shot = self.display.screenshot()
            return [shot.pixel(px, py) for py in range(rect[1], rect[1] + rect[3])
                    for px in range(rect[0], rect[0] + rect[2])]

        program.wait_focused(main)
        without_focus = program.wait_still(stepper_pixels)
        self.focus_stepper(program, main)
        with_focus = program.wait_pixels(stepper_pixels, lambda p: p != without_focus,
                                         what="the stepper to show its focus")
        program.key("Tab")   # on to the fortune button
        program.wait_pixels(stepper_pixels, lambda p: p == without_focus,
                            what="the stepper without its focus mark")
        self.assertNotEqual(with_focus, without_focus)


if __name__ == "__main__":
    unittest.main()
