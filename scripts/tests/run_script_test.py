#!/usr/bin/env python3
"""scripts/run builds what the started program loads: Morvanta with its plug-ins (the XML import
and the roll-former export), the host with its five modules for --cadhost. The script runs from a
copy of itself in a scratch tree whose install-deps does nothing and whose cmake, first on PATH,
records its arguments and leaves a stand-in program that prints what it was given."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parent.parent

FAKE_CMAKE = """#!/bin/sh
echo "$*" >> "$CMAKE_LOG"
if [ "$1" = "--build" ]; then
  mkdir -p "$2/bin"
  for p in Morvanta cadhost; do
    printf '#!/bin/sh\\necho "%s $*"\\n' "$p" > "$2/bin/$p"
    chmod +x "$2/bin/$p"
  done
fi
"""


class RunScript(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="run-script-"))
        (self.root / "scripts").mkdir()
        shutil.copy(SCRIPTS / "run", self.root / "scripts" / "run")
        deps = self.root / "scripts" / "install-deps"
        deps.write_text("#!/bin/sh\nexit 0\n")
        deps.chmod(0o755)
        tools = self.root / "tools"
        tools.mkdir()
        cmake = tools / "cmake"
        cmake.write_text(FAKE_CMAKE)
        cmake.chmod(0o755)
        self.log = self.root / "cmake.log"
        self.env = dict(os.environ, PATH=f"{tools}:{os.environ['PATH']}", CMAKE_LOG=str(self.log))

    def tearDown(self):
        shutil.rmtree(self.root)

    def run_script(self, *args):
        r = subprocess.run([str(self.root / "scripts" / "run"), *args], env=self.env, capture_output=True, text=True,
                           timeout=60)
        self.assertEqual(r.returncode, 0, r.stderr)
        builds = [line.split() for line in self.log.read_text().splitlines() if line.startswith("--build")]
        self.assertEqual(len(builds), 1, self.log.read_text())
        targets = builds[0][builds[0].index("--target") + 1:]
        return targets, r.stdout

    def test_the_application_is_built_with_its_plug_ins(self):
        targets, out = self.run_script("-NoSplash", "job.mvp")
        self.assertEqual(sorted(targets), ["Morvanta", "Strata_Export", "XML_Meridian"])
        self.assertEqual(out.strip(), "Morvanta -NoSplash job.mvp")  # the arguments go on to the program

    def test_the_host_is_built_with_its_modules(self):
        targets, out = self.run_script("--cadhost", "--help")
        self.assertEqual(sorted(targets), ["cadhost", "zeltfloor", "zeltroof", "zeltseries", "zelttools", "zelttruss"])
        self.assertEqual(out.strip(), "cadhost --help")


if __name__ == "__main__":
    sys.exit(unittest.main(verbosity=2))
