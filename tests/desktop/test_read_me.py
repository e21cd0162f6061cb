"""F1 opens the read-me through the desktop's opener, also from a program folder whose path has
letters outside the Japanese code page."""

import os
import stat
import tempfile
import unittest
import urllib.parse

from desktop import MAIN_TITLE, README, DesktopTestCase, Program, wait_until


class ReadMeTest(DesktopTestCase):

    def fake_opener(self):
        """A folder with an xdg-open that writes its arguments to a file, and that file's path."""
        bin_folder = tempfile.mkdtemp(prefix="opener-", dir=self.display.home)
        record = os.path.join(bin_folder, "opened.txt")
        script = os.path.join(bin_folder, "xdg-open")
        with open(script, "w", encoding="utf-8") as out:
            out.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" > '{record}.part' && mv '{record}.part' '{record}'\n")
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
        return bin_folder, record

    def test_f1_opens_the_read_me_from_a_folder_with_accented_letters(self):
        bin_folder, record = self.fake_opener()
        program = Program(self.display, settings={"bgm": 0}, name="josé's café",
                          env={"PATH": bin_folder + os.pathsep + os.environ.get("PATH", "")})
        self.addCleanup(program.stop)
        program.start()
        self.assertIn("é", program.folder)

        main = program.wait_window(MAIN_TITLE)
        program.wait_focused(main)
        program.key("F1")
        wait_until(lambda: os.path.exists(record), what="the opener to be started")
        with open(record, encoding="utf-8") as opened:
            arguments = opened.read().splitlines()
        self.assertEqual(len(arguments), 1, arguments)
        url = urllib.parse.urlsplit(arguments[0])
        self.assertEqual(url.scheme, "file")
        self.assertEqual(urllib.parse.unquote(url.path), os.path.join(program.folder, README))
        self.assertTrue(program.running())


if __name__ == "__main__":
    unittest.main()
