"""Fortune runs through the real event queue: a run started with T, and where the result windows
stand."""

import unittest

from desktop import (ANNOUNCEMENT_SIZE, MAIN_TITLE, RANKING_TITLE, UNTITLED, DesktopTestCase,
                     wait_until)

QUIET = {"bgm": 0, "animate_stars": 0}
SETTINGS_TITLE = "設定"


class FortuneRunTest(DesktopTestCase):
    def test_a_key_pressed_while_an_announcement_plays_does_not_start_the_run_again(self):
        # The slowest speed, so that the key arrives while the announcement still animates.
        cases = [("a", "finish"), ("Return", "finish"), ("shift", "finish"), ("Escape", "cancel")]
        for key, ending in cases:
            with self.subTest(key=key, ending=ending):
                program = self.start_program(settings={**QUIET, "speed": 3})
                main = program.wait_window(MAIN_TITLE)
                program.wait_focused(main)
                program.key("t")
                best = program.wait_window(UNTITLED, ANNOUNCEMENT_SIZE)
                program.wait_focused(best)
                program.key(key)
                if ending == "cancel":
                    program.close_announcement("Escape")
                else:
                    program.close_announcement("Return")
                    program.close_announcement("Return", other_than=[best])
                    ranking = program.wait_window(RANKING_TITLE)
                    program.wait_focused(ranking)
                    program.key("n", "f")
                    program.wait_gone(ranking)
                # A run started again would take the next key; with none, P opens the settings.
                program.wait_focused(main)
                program.key("p")
                shown = wait_until(lambda: program.find_windows(SETTINGS_TITLE)
                                   or program.find_windows(UNTITLED, ANNOUNCEMENT_SIZE),
                                   what="the settings dialog or an announcement")
                self.assertEqual(shown[0].title(), SETTINGS_TITLE)
                program.stop()

    def assertCentredOver(self, window, owner):
        placed = self.wait_settled_frame(window)
        under = self.wait_settled_frame(owner)
        for axis in (0, 1):
            centre = placed[axis] + placed[axis + 2] / 2
            owner_centre = under[axis] + under[axis + 2] / 2
            # The design's decorations (3-pixel border, 19-pixel caption) differ from openbox's.
            self.assertAlmostEqual(centre, owner_centre, delta=12,
                                   msg=f"{window} at {placed} is not centred over {under}")

    def wait_settled_frame(self, window):
        return self.program.wait_settled(window)

    def test_with_auto_run_the_result_windows_stand_centred_over_the_main_window(self):
        self.program = program = self.start_program(settings={**QUIET, "speed": 0, "auto_run": 1})
        main = program.wait_window(MAIN_TITLE)
        best = program.wait_window(UNTITLED, ANNOUNCEMENT_SIZE)
        self.assertCentredOver(best, main)
        program.close_announcement("Return")
        worst = program.wait_window(UNTITLED, ANNOUNCEMENT_SIZE, other_than=[best])
        self.assertCentredOver(worst, main)
        program.close_announcement("Return", other_than=[best])
        ranking = program.wait_window(RANKING_TITLE)
        self.assertCentredOver(ranking, main)
        program.wait_focused(ranking)
        program.key("Escape")
        program.wait_gone(ranking)
        # A later run shows them where they stood.
        program.wait_focused(main)
        program.key("t")
        self.assertCentredOver(program.close_announcement("Return"), main)


if __name__ == "__main__":
    unittest.main()
