"""The layer check on small trees: each rule reports its break as "<file>:<line>: <include>", and
what the rules allow passes."""

import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-layers")
loader = importlib.machinery.SourceFileLoader("check_layers", SCRIPT)
spec = importlib.util.spec_from_loader("check_layers", loader)
check_layers = importlib.util.module_from_spec(spec)
loader.exec_module(check_layers)

# The files every case's tree holds besides the one checked: headers of each layer.
TREE = {
    "platform/system/Process.h": "",
    "platform/host/sds.h": "",
    "platform/gui/Forms.h": "",
    "platform/gui/Controls.h": "",
    "platform/gui/canvas/Canvas.h": "",
    "platform/gui/qt/QtBackend.h": "#include <string>\n",
    "platform/gui/qt/QtView.h": "#include <QDialog>\n",
    "Libs/Plotwell/Entities.h": "",
    "Libs/Plotwell/Commands/Command.h": "",
    "section_calculator/ZeltCodes.h": "",
    "section_calculator/zf_records.h": "",
    "application/dialogs/ConfigWizard.h": "",
    "application/project/Plan.h": "",
    "DXFViewer/DXFViewer.h": "",
    "DXFViewer/Shared.h": "",
    "plugins/interface/PluginInterface.h": "",
    "plugins/xml_import/Shared.h": "",
    "cad_modules/common/text.h": "",
    "cad_modules/framing/helpers/job_status.h": "",
    "cad_modules/truss/truss_frame.h": "",
}

# (file checked, its text, the broken lines expected as "<line>: <include>")
CASES = [
    # modules
    ("cad_modules/common/a.cpp", '#include "text.h"\n#include "framing/helpers/job_status.h"\n',
     ["2: framing/helpers/job_status.h"]),
    ("cad_modules/truss/a.cpp",
     '#include "common/text.h"\n#include "truss_frame.h"\n#include "host/sds.h"\n#include "ZeltCodes.h"\n'
     '#include "framing/helpers/job_status.h"\n#include "project/Plan.h"\n#include "zf_records.h"\n',
     ["5: framing/helpers/job_status.h", "6: project/Plan.h", "7: zf_records.h"]),
    # plug-ins, the viewer and the application
    ("plugins/xml_import/F.h", '#include "DXFViewer.h"\n#include "Shared.h"\n#include "Plotwell/Entities.h"\n',
     ["1: DXFViewer.h"]),  # Shared.h is found beside the file first
    ("plugins/xml_import/tests/T.cpp", '#include "project/Plan.h"\n', ["1: project/Plan.h"]),
    ("DXFViewer/V.cpp", '#include "interface/PluginInterface.h"\n#include "project/Plan.h"\n', ["2: project/Plan.h"]),
    ("application/main.cpp", '#include "DXFViewer.h"\n#include <QApplication>\nint main(int, char**) {}\n', []),
    ("application/shell/Other.cpp", '#include "DXFViewer.h"\n', ["1: DXFViewer.h"]),
    ("application/project/Plan.cpp", '#include "dialogs/ConfigWizard.h"\n#include "gui/Forms.h"\n',
     ["1: dialogs/ConfigWizard.h", "2: gui/Forms.h"]),
    ("application/project/Plan2.h", '#include "gui/canvas/Canvas.h"\n#include "gui/Controls.h"\n',
     ["2: gui/Controls.h"]),
    ("application/project/tests/PlanTests.cpp", '#include "dialogs/ConfigWizard.h"\n', []),
    # the order inside platform/ and Libs/
    ("platform/system/S.cpp", '#include "Process.h"\n#include "gui/Forms.h"\n', ["2: gui/Forms.h"]),
    ("platform/gui/canvas/C.cpp", '#include "gui/Forms.h"\n', ["1: gui/Forms.h"]),
    ("platform/host/tests/HostTests.cpp", '#include "gui/qt/QtBackend.h"\n', []),
    ("Libs/Plotwell/Layer.cpp", '#include "Commands/Command.h"\n#include "project/Plan.h"\n',
     ["1: Commands/Command.h", "2: project/Plan.h"]),
    ("section_calculator/zf_a.cpp", '#include "zf_records.h"\n#include "system/Process.h"\n',
     ["2: system/Process.h"]),
    # Qt
    ("platform/host/dialogs.cpp",
     '#include <QApplication>\n#include "gui/qt/QtView.h"\n#include "gui/qt/QtBackend.h"\n',
     ["1: QApplication", "2: gui/qt/QtView.h"]),
    ("Libs/forms/tests/OtherRenderTests.cpp", "#include <QWidget>\n", ["1: QWidget"]),
    ("Libs/forms/tests/RenderTests.cpp", "#include <QWidget>\n", []),
    ("platform/gui/qt/QtCanvas.cpp", "#include <QPainter>\n", []),
    # the system's own headers and calls
    ("DXFViewer/O.cpp",
     '#include <iconv.h>\n#include <cstdlib>\nauto c = iconv_open("UTF-8", "CP437");\n'
     '// iconv_open(here) is a comment\nconst char* s = "setenv(x)";\n'
     "void f() { p.kill(); q->getpid(); ::setenv(\"A\", \"b\", 1); }\n",
     ["1: iconv.h", "3: iconv_open()", "6: setenv()"]),
    ("plugins/d/D.cpp", "/* mkdtemp(\nkill( */\nint x = kill(1, 0) + getpid();\n#include <sys/wait.h>\n",
     ["3: kill()", "3: getpid()", "4: sys/wait.h"]),
    ("plugins/d/tests/DTests.cpp", "#include <unistd.h>\nint p = getpid();\n", []),
    ("platform/system/P.cpp", "#include <unistd.h>\nint p = getpid();\n", []),
]


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class LayerCheck(unittest.TestCase):
    def test_each_rule_reports_its_break_and_passes_what_it_allows(self):
        for path, text, expected in CASES:
            with self.subTest(path=path), tempfile.TemporaryDirectory() as root:
                make_tree(root, {**TREE, path: text})
                got = [line.split("  (")[0] for line in check_layers.check_file(check_layers.Tree(root), path)]
                self.assertEqual(got, [f"{path}:{e}" for e in expected])

    def test_the_program_names_each_break_and_fails(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**TREE, "cad_modules/common/a.cpp": '#include "framing/helpers/job_status.h"\n'})
            run = lambda *tops: subprocess.run([sys.executable, SCRIPT, "--root", root, *tops],
                                               capture_output=True, text=True)
            broken = run("cad_modules")
            self.assertEqual(broken.returncode, 1)
            self.assertEqual(broken.stdout, "cad_modules/common/a.cpp:1: framing/helpers/job_status.h"
                                            "  (cad_modules/common includes no module)\n")
            clean = run("platform", "Libs")
            self.assertEqual((clean.returncode, clean.stdout), (0, ""))
            self.assertEqual(run("nowhere").returncode, 2)


if __name__ == "__main__":
    unittest.main()
