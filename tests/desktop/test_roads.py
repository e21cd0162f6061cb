"""The main roads a user takes, on a real display."""

import unittest

from desktop import (ANNOUNCEMENT_OK, ANNOUNCEMENT_SIZE, MAIN_TITLE, RANKING_TITLE, UNTITLED,
                     DesktopTestCase, settings_bytes)

# Music off and still stars keep the runs quiet and the button faces steady.
QUIET = {"bgm": 0, "animate_stars": 0}


class RoadsTest(DesktopTestCase):
    def read_settings(self, program):
        with open(program.ini_path, "rb") as ini:
            return ini.read()

    def test_first_start_creates_an_empty_settings_file_and_exit_writes_the_defaults(self):
        program = self.start_program()
        main = program.wait_window(MAIN_TITLE)
        self.assertEqual(self.read_settings(program), b"")
        program.wait_focused(main)
        program.key("x")
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(self.read_settings(program), settings_bytes())

    def test_a_whole_run_to_finish_leaves_the_program_running(self):
        program = self.start_program(settings=QUIET)
        main = program.wait_window(MAIN_TITLE)
        program.wait_focused(main)
        program.key("t")
        best = program.close_announcement("Return")
        program.close_announcement("Return", other_than=[best])
        ranking = program.wait_window(RANKING_TITLE)
        program.wait_focused(ranking)
        program.key("n", "f")
        program.wait_gone(ranking)
        self.assertTrue(program.running())
        self.assertTrue(main.viewable())

    def test_esc_in_an_announcement_ends_the_run_and_keeps_the_program(self):
        program = self.start_program(settings={**QUIET, "auto_exit": 1})
        main = program.wait_window(MAIN_TITLE)
        program.wait_focused(main)
        program.key("t")
        program.close_announcement("Escape")
        program.wait_focused(main)
        self.assertEqual(program.find_windows(UNTITLED, ANNOUNCEMENT_SIZE), [])
        self.assertEqual(program.find_windows(RANKING_TITLE), [])
        self.assertTrue(program.running())
        program.key("x")
        self.assertEqual(program.wait_exit(), 0)

    def test_auto_run_with_auto_exit_ends_the_program_after_finish(self):
        settings = {**QUIET, "auto_run": 1, "auto_exit": 1}
        program = self.start_program(settings=settings)
        best = program.close_announcement("Return")
        program.close_announcement("Return", other_than=[best])
        ranking = program.wait_window(RANKING_TITLE)
        program.wait_focused(ranking)
        program.key("Return", "Return")   # next page, then finish
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(self.read_settings(program), settings_bytes(**settings))


if __name__ == "__main__":
    unittest.main()
