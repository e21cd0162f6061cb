"""The main window's animation on a real display: the ticks reach the screen and the controls over
the picture stay whole."""

import time
import unittest

from desktop import MAIN_TITLE, DesktopTestCase

CANVAS = (616, 400)
# The controls on the picture, in client coordinates: the date box and the three buttons.
CONTROLS = {"date": (504, 136, 97, 19), "run": (504, 168, 97, 45), "settings": (504, 224, 97, 29),
            "exit": (504, 264, 97, 29)}
# Rows of stars above the character and left of the controls, where the sky scrolls.
SKY_BAND = (10, 8, 480, 40)


def grey(pixel):
    return sum(pixel) // 3


def band(shot, rect):
    x0, y0, w, h = rect
    return [[grey(shot.pixel(x, y)) for x in range(x0, x0 + w)] for y in range(y0, y0 + h)]


class AnimationTest(DesktopTestCase):
    def canvas_of(self, program):
        main = program.wait_window(MAIN_TITLE)
        program.wait_settled(main)
        x, y, _, height = main.geometry()
        return x, y + height - CANVAS[1]   # below the menu bar

    def test_the_sky_moves_on_the_screen_and_the_controls_over_it_stay_whole(self):
        program = self.start_program(settings={"bgm": 0})
        left, top = self.canvas_of(program)

        def screen(rect):
            return left + rect[0], top + rect[1], rect[2], rect[3]

        shots = []
        for _ in range(4):
            time.sleep(0.25)
            shots.append(self.display.screenshot())
        skies = [band(shot, screen(SKY_BAND)) for shot in shots]
        for earlier, later in zip(skies, skies[1:]):
            self.assertNotEqual(earlier, later, "the sky stood still on the screen")
        for name, rect in CONTROLS.items():
            with self.subTest(control=name):
                faces = {frozenset(shot.colours(screen(rect))) for shot in shots}
                self.assertEqual(len(faces), 1, "the animation drew over the control")
        self.assertTrue(shots[-1].shows_button_face(screen(CONTROLS["settings"])))


if __name__ == "__main__":
    unittest.main()
