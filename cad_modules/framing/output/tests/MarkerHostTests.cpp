// End to end: cadhost loads zeltseries.so and runs c:pcnc (c:bcnc for the beams) on a drawing
// written by ezdxf with the short marker records of the marker writers, or the records of the
// truss and floor modules; the output folder is compared with golden files (CR LF checked by
// `file`) and the saved drawing's texts are read by ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framing/output/tests/OutputHostSupport.h"
#include "testing/ScopedEnvironment.h"

namespace {

struct marker_run {
  const char* system;
  const char* written;  // in the cnc folder
  const char* golden;   // in the test data
  const char* numbers;  // as read_number_texts.py prints them
  const char* fixture = "make_marker_frame.py";
};

// The names of the files in a folder, one a line, sorted.
std::string listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) out += n + "\n";
  return out;
}

class MarkerHost : public ::testing::TestWithParam<marker_run> {};

TEST_P(MarkerHost, PcncWritesTheGoldenFileAndNumbersTheMembers) {
  const marker_run& run = GetParam();
  output_host::CadhostRun host(std::string("mo2-") + run.system, "Mark7");
  EXPECT_EQ(host.make_drawing(run.fixture, run.system), "");
  // Run twice: the second run replaces the first run's number texts.
  ASSERT_EQ(host.run("pcnc\npcnc\n"), 0) << host.transcript();
  const std::string written = host.cnc(run.written);
  EXPECT_EQ(output_host::read(written), output_host::golden(run.golden)) << host.transcript();
  EXPECT_TRUE(output_host::has_crlf(written));
  EXPECT_EQ(listing(host.cnc("")), std::string(run.written) + "\n");
  EXPECT_EQ(host.read_saved("read_number_texts.py"), run.numbers);
}

INSTANTIATE_TEST_SUITE_P(Writers, MarkerHost,
                         ::testing::Values(
                             // LANTHORNE: as its in-process golden test (the same frame); the stud's number 0.5 x 100
                             // above its far end (2430 + 50), the jack stud's below its first end (-10 - 50).
                             marker_run{"LANTHORNE", "Mark7-W.out", "Mark7-lanthorne-W.out",
                                        "zt_cnc_mark 1 1 500 2480\nzt_cnc_mark 2 2 800 -60\nerrors 0\n"},
                             // BRX: as its in-process golden test, with the job details of a drawing that has none
                             // (client "Client Name": "Clie"; job "???" right-justified in four columns); the module
                             // wires the take-off into the dispatcher. The plate's number 28 below its corner 1 and
                             // 50 before it (-50, -8); the stud's middle (500, 1350) is no nearer the frame's bottom
                             // than its top, so its number stands 0.65 x 100 above the top edge.
                             marker_run{"BRX", "Mark7-W.mas", "Mark7-brx-W.mas",
                                        "zf_cnc_mark 1 1 -50 -8\nzf_cnc_mark 2 2 500 2765\nerrors 0\n"},
                             // DMR: wall W1 ("West", "1"), the drawing's dimtxt 40. Reference lines lie
                             // 20.5 in from the first edge for "P" codes, 17.5 for "S" codes.
                             //  - Bottom plate, 1000 long, 41 wide along y = 0: first edge y = 20.5,
                             //    reference y = 0. The hole mark line at x = 300 is found by the fence
                             //    along the first edge: 12 < 300 < 1000 - 12, "0300 4"; the one drawn as a
                             //    trace is not. Crossings with the reference lines of the brace (first edge
                             //    200 - 44.5 = 155.5, reference 173) and the stud (455.5, 473) in the view's
                             //    order (by x): "0173 2", "0473 2"; the lintel head crosses nothing. Their
                             //    centre lines meet the first edge at 200 and 500, inside [20, 980]: code 5.
                             //  - Head (lintel), 40 wide along y = 800: its own crossings and centres are
                             //    the same; "1000 1".
                             //  - Stud and the brace coded "S75" (stud section, " BRACE ", no code-5
                             //    lines), 1020 long from y = -10: the bottom plate's reference y = 0 is 10
                             //    along, "0010 2"; the floor line 0 + 300 meets the first edge 310 along,
                             //    "0310 3"; "1020 1". The plate coded "X75" is written by no operation.
                             // Numbers: the stud's 0.325 x 40 = 13 above its far end (500, 1010); the
                             // brace's 0.4225 x 40 = 16.9 beside its first edge's midpoint (155.5, 500).
                             marker_run{"DMR-75", "Mark7-W.job", "Mark7-dmr-W.job",
                                        "zt_cnc_mark 1 1 139 500\nzt_cnc_mark 1 1 500 1023\nerrors 0\n",
                                        "make_marker_writers.py"}),
                         [](const ::testing::TestParamInfo<marker_run>& i) {
                           std::string name = i.param.system;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// Pilo: views 1 to 11 are empty, view 12 holds the frame; the drawing name "Mark7" padded to 15
// and the frame name "W12" (first letter of "West", then "12": the bottom plate is a complete
// marker) make every label. In the view's order (up-left first) the top plate, then the bottom
// plate (both 1000: "01000.0"), continuing with the noggin (50 to 950: "00900.0"), then the studs
// from 1 again (2400 each). The plate 50 long (not above 50), the "X7510" member and the hole mark
// line are not written; "C7510" stays as it is. Six lines: "0006". The old label and mark texts
// inside view 12 are erased, the label outside every view stays.
TEST(MarkerHostRuns, PiloTakeOffOverTwelveViews) {
  output_host::CadhostRun host("mo2-PILO", "Mark7");
  EXPECT_EQ(host.make_drawing("make_marker_writers.py", "PILO"), "");
  ASSERT_EQ(host.run("pcnc\n"), 0) << host.transcript();
  const std::string written = host.cnc("Mark7.mas");
  EXPECT_EQ(output_host::read(written), output_host::golden("Mark7-pilo.mas")) << host.transcript();
  EXPECT_TRUE(output_host::has_crlf(written));
  EXPECT_EQ(listing(host.cnc("")), "Mark7.mas\n");
  EXPECT_NE(host.transcript().find("\nRunning CNC Takeoff on View 12...\nCNC in Now Complete...\n"), std::string::npos)
      << host.transcript();
  EXPECT_EQ(host.read_saved("read_texts.py"),
            "data|detail tdata|20000 20000\n"
            "kept label|vd_cp|8000 300\n"
            "errors 0\n");
}

// Vorex over the whole drawing (no view); both keywords run it.
// VOREX90: each stud's measured side is 45 left of its centre and meets the plate's side c2-c4
// (extended 10 beyond the far end) that far from c2.
//  - Top plate 7, L = 2000: 40 is not above 40 (left out); 600, 1200, 1200 (a second stud, moved
//    to 1240), 2005 (beyond L - 40 = 1960, counted at 1960): gaps 600, 600, 40, 720.
//  - Bottom plate 12, L = 1000, far from the first: 41 and 500, gaps 41 and 459.
//  - Head 3, no stud: label and one comma.
// The second stud at 1200 and the head carry their applications in upper case ("VD_JSTUD",
// "VD_HEAD"): names match in any case. Three lines: one file.
// VOREX150: 91 sills without studs, "001-BH," to "090-BH," in the first file and "091-BH," in the
// second.
TEST(MarkerHostRuns, VorexSpacingOverTheWholeDrawing) {
  struct Case {
    const char* system;
    std::vector<std::pair<const char*, const char*>> files;  // written, golden
  };
  const Case cases[] = {
      {"VOREX90", {{"Mark7-1P.csv", "Mark7-vorex-1P.csv"}}},
      {"VOREX150", {{"Mark7-1P.csv", "Mark7-vorex150-1P.csv"}, {"Mark7-2P.csv", "Mark7-vorex150-2P.csv"}}},
  };
  for (const Case& c : cases) {
    output_host::CadhostRun host(std::string("mo2-") + c.system, "Mark7");
    EXPECT_EQ(host.make_drawing("make_marker_writers.py", c.system), "");
    ASSERT_EQ(host.run("pcnc\n"), 0) << host.transcript();
    std::string names;
    for (const auto& [written, golden] : c.files) {
      EXPECT_EQ(output_host::read(host.cnc(written)), output_host::golden(golden)) << c.system << " " << written;
      EXPECT_TRUE(output_host::has_crlf(host.cnc(written))) << c.system << " " << written;
      names += std::string(written) + "\n";
    }
    EXPECT_EQ(listing(host.cnc("")), names) << c.system;
  }
}

// The beam file of c:bcnc, then the special outputs of c:sprt (Return takes the whole drawing),
// with the default job details: client "Client Name" ("Clie"), job "???".
//  - Beam pass: B25024 labelled 12, 3600 long: code 2524, label "  12"; the beam named "2812" (a
//    code, not a section name) is left out.
//  - Roof pass, rafter lines in position order (upper first): N20012 "4", 1000 in plan, no pitch:
//    2032; C28512 "3", 2000: 2812; c20015 "R1", 3000 in plan at 22.5 degrees: cos 22.5 = 0.92388,
//    3000 / 0.92388 = 3247.18, "03247.2", code 2015.
//  - Floor pass: the joist's MEMBER record names C20015 (2015), label J7, 4250 long; the service
//    lines at x = 450 and 1800 cross its second side c2-c4 450 and 1800 from c2: two hole lines
//    with the label as "0J7".
// Five beam lines: "0005".
TEST(MarkerHostRuns, BeamFileThenTheSpecialOutputs) {
  output_host::CadhostRun host("mo2-BEAMS", "Mark7");
  EXPECT_EQ(host.make_drawing("make_marker_writers.py", "BEAMS"), "");
  // c:bcnc makes the output folder itself, as c:pcnc does; the host's temporary folder (where
  // c:sprt writes) is kept inside the run's folder.
  const std::string run_folder =
      std::filesystem::path(host.cnc("")).parent_path().parent_path().parent_path().parent_path();
  const std::string temp = run_folder + "/temp";
  std::filesystem::create_directories(temp);
  int status;
  {
    const testing_support::ScopedEnvironmentVariable tmpdir("TMPDIR", temp);
    status = host.run("bcnc\n\n");
  }
  ASSERT_EQ(status, 0) << host.transcript();
  const std::string written = host.cnc("Mark7-B.mas");
  EXPECT_EQ(output_host::read(written), output_host::golden("Mark7-beams-B.mas")) << host.transcript();
  EXPECT_TRUE(output_host::has_crlf(written));
  EXPECT_EQ(listing(host.cnc("")), "Mark7-B.mas\n");
  EXPECT_EQ(testing_support::CommandOutput("tr -d '\\r' < '" + written + "' | awk 'NR > 1 {print length}' | sort -u"),
            "58\n");
  // c:sprt runs after the file is written: its prompts follow the beam file's start and come before
  // the end, and its delivery file (which lists the same members) is no older than the beam file.
  const std::string said = host.transcript();
  const std::size_t start = said.find("Processing CNC...Please Wait..."),
                    special = said.find("BRX Special In Progress"), done = said.find("BRX Special Outputs Complete"),
                    end = said.find("Processing of CNC Complete");
  ASSERT_NE(end, std::string::npos) << said;
  EXPECT_TRUE(start < special && special < done && done < end) << said;
  const std::string delivery = temp + "/cadhost-" + std::to_string(::getuid()) + "/delivery_beam.tmp";
  ASSERT_TRUE(std::filesystem::exists(delivery)) << said;
  EXPECT_GE(std::filesystem::last_write_time(delivery), std::filesystem::last_write_time(written));
  EXPECT_NE(output_host::read(delivery).find("R1"), std::string::npos);
}

}  // namespace
