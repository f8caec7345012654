"""Only the update checker, whose status window holds the browser control,
links the libraries of the network and of HTML parsing."""

import subprocess
import unittest

from tavrolin_harness import locate

BROWSER_LIBRARIES = ("libQt6Network", "libgumbo", "libxml2", "libcurl")


def linked(program):
    result = subprocess.run(["ldd", locate(program)], capture_output=True, text=True, timeout=30, check=True)
    return {line.split()[0] for line in result.stdout.splitlines() if line.strip()}


def browser_libraries(program):
    return sorted(name for name in linked(program) if name.startswith(BROWSER_LIBRARIES))


class LinkedLibrariesTest(unittest.TestCase):
    def test_only_the_update_checker_links_the_browser(self):
        for program in ("start", "ultimate"):
            with self.subTest(program):
                self.assertEqual(browser_libraries(program), [])
        self.assertIn("libcurl", " ".join(browser_libraries("Tavrolin v1.0.1")))


if __name__ == "__main__":
    unittest.main()
