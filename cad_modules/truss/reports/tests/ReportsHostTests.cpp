// End to end in cadhost: the truss and design summaries drawn after a gable layout (c:tdt on a
// plan of the layout tests' data/make_layout_plan.py), read back by ezdxf (data/read_tables.py); the
// accessories table of a plan and system file made by data/make_accessory_plan.py, read back by
// data/read_accessories.py; the material optimisation of sheets made by data/make_sheets.py
// exported from its dialog as a person would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-reports");
  return folder;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

class ReportCommands : public private_registry_test {
 protected:
  ReportCommands() : private_registry_test(dir(), "config-") {}
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing,
                  std::vector<std::string> options = {}) {
    cadhost_request r;
    r.folder = dir();
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = drawing;
    r.options = std::move(options);
    return run_cadhost(r);
  }
};

}  // namespace

// Two gables and six commons of 8000: one frame polyline and the texts on "Report" in colour 41,
// rows "Gable Truss" 2 and "Standard Truss" 6 with their summed plan lengths, all in one group
// (the common grouping names it by the date); "R" puts the frame's top-right corner on the
// picked point (DIMTXT 250: 8750 wide).
TEST_F(ReportCommands, TrussSummaryAfterAGableLayout) {
  const std::string in = dir() + "/tos-in.dxf";
  ASSERT_EQ(python("../../../layout/tests/data/make_layout_plan.py", "'" + in + "' 2"), "");
  const cadhost_run r =
      run("tos", "tdt\n0,0\n8000,0\n8000,10000\nG\nG\ntos\n\nR\n30000,20000\n", in, {"--setvar", "LUPREC=0"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript << r.log;
  const std::string read = python("read_tables.py", "'" + r.saved + "'");
  const double title = 20000 - 2.222 * 250, row = 1.666 * 250;
  std::ostringstream frame;
  frame << "LWPOLYLINE 41 21250,20000 30000,20000 30000," << title - 2 * row << " 21250," << title - 2 * row
        << " 21250,20000 21250," << title << " 30000," << title << " 26750," << title << " 26750," << title - 2 * row
        << " 25875," << title - 2 * row << " 25875," << title << "\n";
  EXPECT_EQ(read.substr(0, read.find('\n') + 1), frame.str()) << read;
  for (const char* text : {"TEXT 41 '%%uTruss Summary' 25625,", "TEXT 41 'Gable Truss'", "TEXT 41 '2' ",
                           "TEXT 41 '16000' ", "TEXT 41 'Standard Truss'", "TEXT 41 '6' ", "TEXT 41 '48000' "})
    EXPECT_NE(read.find(text), std::string::npos) << text << "\n" << read;
  EXPECT_EQ(read.substr(read.find("GROUP")), "GROUP 8 8\n") << read;
}

// The design summary after the same layout, Return for all trusses and a point: the system, the
// layout's wind and pitch among its rows on "Report", one frame, all in one group (DIMZIN 0: the
// numbers keep their zeros).
TEST_F(ReportCommands, DesignSummaryAfterAGableLayout) {
  const std::string in = dir() + "/tod-in.dxf";
  ASSERT_EQ(python("../../../layout/tests/data/make_layout_plan.py", "'" + in + "' 2"), "");
  const cadhost_run r =
      run("tod", "tdt\n0,0\n8000,0\n8000,10000\nG\nG\ntod\n\n30000,20000\n", in, {"--setvar", "DIMZIN=0"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript << r.log;
  const std::string read = python("read_tables.py", "'" + r.saved + "'");
  std::size_t frames = 0;
  for (std::size_t at = read.find("LWPOLYLINE"); at != std::string::npos; at = read.find("LWPOLYLINE", at + 1))
    ++frames;
  EXPECT_EQ(frames, 1u) << read;
  // The batten spacings of a job whose battens were never set are its system's defaults of the
  // roof load (the shipped sheet roof's 900 and 1200), as the batten check and settings take them.
  for (const char* text :
       {"TEXT 41 '%%uTruss Design Summary'", "TEXT 41 'System'", "TEXT 41 'Generic'", "TEXT 41 'W35N'",
        "TEXT 41 'Truss Pitch'", "TEXT 41 '25.000'", "TEXT 41 'End Batten Spacing'", "TEXT 41 '900.0000'",
        "TEXT 41 'Int Batten Spacing'", "TEXT 41 '1200.0000'"})
    EXPECT_NE(read.find(text), std::string::npos) << text << "\n" << read;
  const std::size_t group = read.find("GROUP");
  ASSERT_NE(group, std::string::npos) << read;
  EXPECT_EQ(read.find("GROUP", group + 1), std::string::npos) << read;
}

// c:toa on a plan whose system file has plate and truss accessory records: the rows (plates of
// both support lines, their brackets and screws, the brackets of the four truss ends on supports)
// are drawn and stored as "toa data" on their texts, read back by ezdxf; the frame is 38.3333 x 2.5
// wide and holds the title and four rows.
TEST_F(ReportCommands, AccessoriesTableOfAPlan) {
  const std::string in = dir() + "/toa-in.dxf", library = dir() + "/toa-library";
  std::filesystem::create_directories(library);
  ASSERT_EQ(python("make_accessory_plan.py", "'" + in + "' '" + library + "'"), "");
  set_registry("Zeltseries", "library path", library + "/");
  const cadhost_run r = run("toa", "toa\n\n10000,5000\n", in, {"--setvar", "DIMTXT=2.5"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript << r.log;
  EXPECT_EQ(python("read_accessories.py", "'" + r.saved + "'"),
            "ROW ? \"Pitching Plate\" \"PP-100\" 1200 10\n"
            "ROW ? \"Plate Bracket\" \"PB-1\" 1 4\n"
            "ROW ? \"Truss Bracket\" \"TB-1\" 1 4\n"
            "ROW ? \"Plate Screw\" \"PS-1\" 1 3\n"
            "FRAME 95.833 22.215\n"
            "GROUPS 1\n");
}

// c:tor on two sheets, "Export" then "Exit" in its dialog: the text file holds the list's lines
// (header, the cuts of C7510 and the 12 m default of both placeholder records) and the alert
// follows the written file; the dialog is left as a picture.
TEST_F(ReportCommands, OptimisationExportedFromItsDialog) {
  const std::string in = dir() + "/tor-in.dxf", out = dir() + "/optimisation.txt", images = dir() + "/images";
  ASSERT_EQ(python("make_sheets.py", "'" + in + "' cut"), "");
  const cadhost_run r =
      run("tor", "tor\n\n<dialog zt_optomize 32802;32785>\n" + out + "\n", in, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript << r.log;
  std::ifstream file(out, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string saved = text.str();
  EXPECT_EQ(saved.rfind("Truss Material Optimization Summary\r\n\r\nCompany Name", 0), 0u) << saved;
  for (const char* part :
       {"\r\nStart of Material Type C7510\r\nInitial Cutting Length of 6000mm\r\n\r\n"
        "T2-3000 T1-2400\r\n\r\nT1-2400 T1-2400 T1-1150\r\n\r\nT1-1150 T1-1150\r\n\r\n"
        "Lengths Required of C7510 will be 3\r\nExpected Waste for C7510 will be 4351mm\r\n",
        "Initial Cutting Length of 12000mm\r\n\r\nT2-2400\r\n", "Initial Cutting Length of 12000mm\r\n\r\nT2-1000\r\n"})
    EXPECT_NE(saved.find(part), std::string::npos) << part << "\n" << saved;
  EXPECT_NE(r.log.find("Text File Created and Complete..."), std::string::npos) << r.log;
  EXPECT_TRUE(std::filesystem::exists(images + "/zt_optomize-1.png"));
}

// c:tli after the same layout, every truss picked: a new level typed into the list and Change,
// then A at the first confirmation amends all of them; the pitch, type and loads stay.
TEST_F(ReportCommands, TrussListAmendsTheLayout) {
  const std::string in = dir() + "/tli-in.dxf";
  ASSERT_EQ(python("../../../layout/tests/data/make_layout_plan.py", "'" + in + "' 2"), "");
  const cadhost_run r =
      run("tli", "tdt\n0,0\n8000,0\n8000,10000\nG\nG\ntli\nall\n\n<dialog zt_truss_list 1029=2600;1>\nA\n", in,
          {"--setvar", "LUPREC=0"});
  ASSERT_EQ(r.exit_code, 0) << r.transcript << r.log;
  const std::string read = python("read_truss_data.py", "'" + r.saved + "'");
  std::istringstream lines(read);
  std::string line;
  int trusses = 0;
  while (std::getline(lines, line)) {
    ++trusses;
    std::istringstream words(line);
    std::string type, pitch, level, loads;
    words >> type >> pitch >> level >> loads;
    EXPECT_EQ(level, "2600") << read;
    EXPECT_EQ(pitch, "25") << read;
  }
  EXPECT_EQ(trusses, 8) << read << r.transcript;
}
