// End to end: cadhost loads zeltseries.so and runs c:cf on drawings written by ezdxf; the dialogs
// are answered from the script and the saved drawing is read back by ezdxf.
#include <gtest/gtest.h>

#include <sstream>

#include "framing/object_dialogs/tests/HostRunSupport.h"
#include "testing/RunCommand.h"

namespace {

class AmendInTheHost : public object_dialogs_host::HostTest {
 protected:
  AmendInTheHost() : HostTest("amend-host") {}
  static std::string python(const std::string& args) {
    return testing_support::CommandOutput("/usr/bin/python3 " + args + " 2>&1");
  }
  // Runs the script on the drawing and saves it; answers the transcript.
  std::string run(const std::string& drawing, const std::string& script) {
    return run_in_host(drawing, script, saved());
  }

  std::string saved() const { return dir_ + "/saved.dxf"; }
  std::string objects(const std::string& containing) {
    std::istringstream all(python(MV_TEST_DATA_DIR "/read_objects.py '" + saved() + "'"));
    std::string out;
    for (std::string line; std::getline(all, line);)
      if (line.find(containing) != std::string::npos) out += line + "\n";
    return out;
  }
};

// The beam set to 100 wide with a LH lap of 150, the locked stud freed: the trace is 100 wide, the
// lap circle (radius 150) lies on "beam" at the beam's first end, and the stud is re-made on
// "panel_stud" with "panel stud", keeping its usage "J" and value 7.
TEST_F(AmendInTheHost, BeamWidthAndLapAndAFreedStud) {
  const std::string in = dir_ + "/objects.dxf";
  std::istringstream handles(python(MV_TEST_DATA_DIR "/make_beam_and_stud.py '" + in + "'"));
  std::string beam, stud;
  handles >> beam >> stud;
  ASSERT_FALSE(stud.empty()) << beam;
  const std::string transcript = run(in, "cf\n<handle " + beam + ">\n\n<dialog zf_list_beam 1010=100;1018=150;1>\n" +
                                             "cf\n<handle " + stud + ">\n\n<dialog zf_list_stud 1017=0;1>\n");
  EXPECT_NE(transcript.find("Beam Width Adjusted..."), std::string::npos) << transcript;
  EXPECT_EQ(objects("CIRCLE"), "CIRCLE beam 3 (0.000,25.000) r150.000 | panel lap=1\n");
  const std::string trace = objects("TRACE beam");
  EXPECT_NE(trace.find("(0.000,-25.000)(0.000,75.000)(3000.000,-25.000)(3000.000,75.000)"), std::string::npos) << trace;
  EXPECT_EQ(objects("LWPOLYLINE"),
            "LWPOLYLINE panel_stud 5 (41.000,1011.000)(41.000,1000.000)(0.000,1000.000)(0.000,1090.000)"
            "(41.000,1090.000)(41.000,1079.000) | panel stud=STUD X 41 0 0 0 5 C7541 X 1.5 X \"75 41 11 0 0.75 550 "
            "600\" X J 7\n");
}

// A CSTUD of the left sheet picked while the screen shows the right one: its own panel's label is
// rewritten, the right panel's stays.
TEST_F(AmendInTheHost, TheMemberDialogRelabelsThePickedMembersPanel) {
  const std::string in = dir_ + "/job42.dxf";
  ASSERT_EQ(python(MV_TEST_DATA_DIR "/make_member_panels.py '" + in + "'"), "");
  const std::string member =
      python("-c 'import ezdxf; m = ezdxf.readfile(\"" + in +
             "\").modelspace(); print([t.dxf.handle for t in m.query(\"TRACE\") if t.get_xdata(\"detail "
             "material\")[0].value.startswith(\"CSTUD\")][0], end=\"\")'");
  run(in, "cf\n<handle " + member + ">\n\n<dialog zf_list_member 1007=9;1>\n");
  const std::string labels = objects("panel_label");
  EXPECT_NE(labels.find("\"Wall W9\""), std::string::npos) << labels;
  EXPECT_NE(labels.find("\"Wall W2\""), std::string::npos) << labels;
}

}  // namespace
