// End to end: cadhost loads zeltseries.so and runs c:cf on a drawing made by ezdxf; the dialogs
// are answered from the script, and the saved drawing is read back by ezdxf.
#include <gtest/gtest.h>

#include <sstream>

#include "framing/object_dialogs/tests/HostRunSupport.h"
#include "testing/RunCommand.h"

namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

class ObjectListInTheHost : public object_dialogs_host::HostTest {
 protected:
  ObjectListInTheHost() : HostTest("object-list-host") {}
  void SetUp() override {
    HostTest::SetUp();
    handles_ = words(
        testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_objects.py '" + in() + "' 2>&1"));
    ASSERT_EQ(handles_.size(), 4u) << (handles_.empty() ? "" : handles_[0]);
  }
  std::string in() const { return dir_ + "/objects.dxf"; }
  std::string out() const { return dir_ + "/saved.dxf"; }
  // Runs the script on the drawing and saves it; answers the transcript.
  std::string run(const std::string& script, int status = 0) { return run_in_host(in(), script, out(), status); }

  std::string python(const std::string& code) {
    return testing_support::CommandOutput("/usr/bin/python3 -c 'import ezdxf; d = ezdxf.readfile(\"" + out() +
                                          "\"); m = d.modelspace(); " + code + "' 2>&1");
  }
  std::vector<std::string> handles_;
};

// Three rails 900, 900 and 1000: 950 and "A" at the first question writes all three; "Sortents"
// is back at its value after the command, and after a cancelled pick, which fails that command.
TEST_F(ObjectListInTheHost, BathRailsAmendedForAll) {
  const std::string transcript =
      run("setvar\nsortents\n96\ncf\n<handle " + handles_[0] + ">\n<handle " + handles_[1] + ">\n<handle " +
              handles_[2] + ">\n\n<dialog zf_list_bath 1000=950;1>\nA\ncf\n<esc>\nsetvar\nsortents\n\n",
          1);
  EXPECT_EQ(python("print([t.get_xdata(\"panel bath\")[0].value for t in m.query(\"TRACE\")])"),
            "['950 EOL', '950 EOL', '950 EOL']\n");
  EXPECT_NE(transcript.find("Marked Item Amended..."), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("reported that c:cf failed"), transcript.rfind("reported that c:cf failed")) << transcript;
  EXPECT_NE(transcript.find("New value for SORTENTS <96>: \n"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("New value for SORTENTS <0>"), std::string::npos) << transcript;
}

// The picked mark becomes a secondary mark in colour 75: a new leader with "vd_ref_b" and the
// index's application, its text and ring grouped with it; the mark nobody picked stays.
TEST_F(ObjectListInTheHost, ReferenceMarkMadeSecondary) {
  const std::string transcript = run("cf\n<handle " + handles_[3] + ">\n\n<dialog zf_edit_ref 1050=Secondary;1>\n");
  EXPECT_EQ(python("l = [e for e in m.query(\"LWPOLYLINE\")]; "
                   "print([(e.dxf.color, e.has_xdata(\"vd_ref_a\"), e.has_xdata(\"vd_ref_b\")) for e in l]); "
                   "b = [e for e in l if e.has_xdata(\"vd_ref_b\")][0]; "
                   "print(b.get_xdata(\"vd_ref_2\")[0].value, tuple(round(v) for v in b[0][:2])); "
                   "g = [sorted(e.dxftype() for e in grp) for name, grp in d.groups if b in grp]; print(g); "
                   "print(sorted(e.dxf.color for e in m.query(\"TEXT CIRCLE\")))"),
            "[(70, True, False), (75, False, True)]\n2 (5000, 5000)\n[['CIRCLE', 'LWPOLYLINE', 'TEXT']]\n"
            "[70, 70, 75, 75]\n")
      << transcript;
}

}  // namespace
