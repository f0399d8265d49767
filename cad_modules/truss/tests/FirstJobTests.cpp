// A first truss job end to end, as a new user runs it: cadhost loads zelttruss.so on a building
// outline drawn by ezdxf with nothing set up (no library, settings or folders of theirs), so the
// module starts the library with the truss system it ships; the job settings, the layout, the
// support lines, the labels, the take-off, the builder (its printed engineering report, then "To
// Cad" for every truss), the recheck, the engineering summary and the machine file run in one
// script. The drawing and the machine file are read by ezdxf and Python's csv module, the report
// by pdftotext, and one member's printed capacities are asked of the section calculator anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ZeltCodes.h"
#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/record_drop.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

#include "first_job_support.h"

TEST_F(FirstTrussJob, FromAnOutlineToTheMachineFile) {
  // The report's tables the user chose in the print options: member and material inputs,
  // capacities and compliance, for every load case.
  set_registry("Zelttruss", "print_options", "000000000001100111 EOL");
  std::filesystem::create_directories(dir() + "/c/jobs");
  const std::string outline = dir() + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");

  cadhost_request request{dir(), "job", kJob, {MODULE_PATH}, outline};
  const cadhost_run r = run_cadhost(request);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;

  // The library was started from the shipped file, as shipped.
  const std::string shipped =
      std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/library/Generic.da6";
  EXPECT_NE(r.transcript.find("Started the truss system library c:\\zeltwall\\library\\ with"), std::string::npos)
      << r.transcript;
  EXPECT_EQ(read_file_text(dir() + "/c/zeltwall/library/Generic.da6"), read_file_text(shipped));
  EXPECT_EQ(r.transcript.find("cannot be read"), std::string::npos) << r.transcript;

  // The drawing: a clean audit, one sheet per truss of the take-off, and the machine file holds
  // every member of each sheet once for every truss of its quantity.
  const std::string csv = dir() + "/c/zeltwall/cnc/outline.csv";
  const std::string read =
      run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + r.saved + "' '" + csv + "'");
  EXPECT_NE(read.find("audit errors 0\n"), std::string::npos) << read;
  std::map<std::string, std::string> sheets;  // label: its status text
  std::istringstream lines(read);
  int drawn = 0, written = 0;
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    static const std::regex kSheet(R"(^sheet (\S+) quantity (\d+) members (\d+) status '(.*)'$)");
    if (!std::regex_match(line, m, kSheet)) continue;
    ++drawn;
    sheets[m[1]] = m[4];
    EXPECT_GT(std::stoi(m[3]), 0) << line;
    const std::string expected =
        "csv " + std::string(m[1]) + " copies " + std::string(m[2]) + " members " + std::string(m[3]) + "\n";
    if (read.find(expected) != std::string::npos) ++written;
    EXPECT_NE(read.find(expected), std::string::npos) << read;
  }
  EXPECT_EQ(drawn, 2) << read;  // the standard truss and the gable truss
  EXPECT_EQ(written, drawn) << read;
  ASSERT_TRUE(sheets.count("N1")) << read;

  // The usage reports count every member of every sheet once for each truss of its quantity: the
  // usage CSV by truss and mark ("N1-W3,Member,C7510,19,817,"), the export by section, truss and
  // length ("N1,38,817").
  {
    std::map<std::string, int> usage, exported, expected;
    std::map<std::string, std::set<std::string>> marks;
    for (const std::string& row : csv_rows(dir() + "/c/jobs/usage.csv")) {
      const std::vector<std::string> cells = cells_of(row);
      if (cells.size() < 5 || cells[1] != "Member") continue;
      const std::string label = cells[0].substr(0, cells[0].find('-'));
      usage[label] += std::stoi(cells[3]);
      marks[label].insert(cells[0]);
    }
    for (const std::string& row : csv_rows(dir() + "/c/zeltwall/cnc/outline-parts.csv")) {
      const std::vector<std::string> cells = cells_of(row);
      if (cells.size() == 3 && sheets.count(cells[0])) exported[cells[0]] += std::stoi(cells[1]);
    }
    for (const auto& [label, quantity, members] : drawn_sheets(read)) {
      expected[label] = std::stoi(quantity) * std::stoi(members);
      EXPECT_EQ(marks[label].size(), static_cast<std::size_t>(std::stoi(members))) << label;
    }
    EXPECT_EQ(usage, expected);
    EXPECT_EQ(exported, expected);
  }

  // The summary lists both trusses with the status word of their sheets.
  const std::string summary = read_file_text(dir() + "/c/jobs/summary.csv");
  for (const auto& [label, status] : sheets) {
    const std::string word = status.find("Passed") != std::string::npos ? "Passed" : "Failed";
    EXPECT_NE(summary.find(label + ","), std::string::npos) << summary;
    EXPECT_NE(summary.find(label + "," + (label == "N1" ? "Standard Truss" : "Gable Truss") + ",W35N,SHEET," + word),
              std::string::npos)
        << summary;
  }
  // The recheck names the status it wrote on the sheet in view.
  EXPECT_NE(r.transcript.find("rechecked: " + sheets["N1"]), std::string::npos) << r.transcript;

  // The check report: its status is the sheet's, and its worst ratio over every load case is the
  // status's percentage (500 % being the most a status reads).
  const std::string text = run_text("pdftotext -layout '" + dir() + "/c/jobs/report.pdf' -");
  report_tables report = read_report(text, "N1");
  ASSERT_FALSE(report.rows["Member Complience"].empty()) << text.substr(0, 3000);
  // The members' spread loads are loads per length.
  EXPECT_NE(text.find("Y Force (kN/m)"), std::string::npos);
  EXPECT_EQ(text.find("Force (kPa)"), std::string::npos);
  EXPECT_EQ(report.rows["Member Complience"].size(), report.rows["Member Capacities"].size());
  EXPECT_EQ("Engineering Status = " + report.status, sheets["N1"]);
  double worst = 0;
  for (const auto& [c, rows] : report.rows["Member Complience"])
    for (const auto& [id, cells] : rows)
      for (const std::string& cell : cells) worst = std::max(worst, percent_of(cell));
  std::smatch status;
  ASSERT_TRUE(std::regex_search(report.status, status, std::regex(R"((\d+)%)"))) << report.status;
  EXPECT_EQ(std::stoi(status[1]), static_cast<int>(std::min(std::round(worst), 500.0))) << report.status;

  // A chord member's capacities as printed, against the section calculator asked anew for the
  // same section, design lengths and design code.
  const auto& inputs = report.rows["Member Inputs"][1][2];      // start, end, lx, ly, loads
  const auto& material = report.rows["Material Inputs"][1][2];  // name, shape, h, w, lip, r, t, fy, fu
  const auto& printed = report.rows["Member Capacities"][1][2];
  ASSERT_EQ(inputs.size(), 6u);
  ASSERT_EQ(material.size(), 9u);
  ASSERT_EQ(printed.size(), 10u);
  EXPECT_EQ(material[0], "C8912");
  const std::string dimensions = material[2] + " " + material[3] + " " + material[4] + " " + material[5] + " " +
                                 material[6] + " " + material[7] + " " + material[8];
  const std::string member = inputs[2] + " " + inputs[3] + " 1";
  VdText properties = VD_TEXT_INIT, capacities = VD_TEXT_INIT;
  ASSERT_EQ(VdCode(report.design_code.c_str(), material[1].c_str(), dimensions.c_str(), member.c_str(), &properties,
                   &capacities),
            VD_OK);
  const std::vector<std::string> answer = words_of(capacities.text ? capacities.text : "");
  VdTextFree(&properties);
  VdTextFree(&capacities);
  ASSERT_GT(answer.size(), 10u);
  for (std::size_t k = 1; k <= 10; ++k)
    EXPECT_NEAR(std::stod(printed[k - 1]), std::stod(answer[k]) / 1000, 0.0006)
        << "capacity " << k << " of " << dimensions << " at " << member;
}

// The same first job on a system whose name chooses the XML import file, its shapes' chords C7512
// and webs C7510 (75 x 40 both): the file is valid against the importer's document type and holds
// one frame for every copy of every drawn truss, each with one stick for every member outline of
// its sheet and the section its members' material records give. The shipped shapes' C8912 chords
// (89 x 41) with C7510 webs make trusses of two sections, which no frame is rolled from: the run
// names the truss and its sections, writes no file and fails.
TEST_F(FirstTrussJob, TheXmlImportFileOfTheDrawnTrusses) {
  const std::string root = dir() + "/xml";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/c/zeltwall/library");
  const std::string shipped =
      std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/library/Generic.da6";
  const std::string morvanta =
      std::regex_replace(read_file_text(shipped), std::regex("SYS_NAME \"Generic\""), "SYS_NAME \"Morvanta\"");
  const auto save_system = [&](const std::string& text) {
    std::ofstream(root + "/c/zeltwall/library/Morvanta.da6", std::ios::binary) << text;
  };
  save_system(std::regex_replace(morvanta, std::regex(" C8912 C8912 C7510 C7510 "), " C7512 C7512 C7510 C7510 "));
  const std::string outline = root + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
  cadhost_request request{root, "xml", kXmlJob, {MODULE_PATH}, outline};
  const cadhost_run r = run_cadhost(request);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Morvanta CNC Now Complete"), std::string::npos) << r.transcript;

  const std::string xml = root + "/c/zeltwall/cnc/outline-T.xml";
  std::filesystem::copy_file(MV_SOURCE_DIR "/plugins/xml_import/Morvanta Import.dtd",
                             root + "/c/zeltwall/cnc/Morvanta Import.dtd",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(run_text("xmllint --noout --valid '" + xml + "'; echo rc=$?"), "rc=0\n");

  const auto count = [&](const std::string& path) {
    const std::string n = run_text("xmllint --xpath 'count(" + path + ")' '" + xml + "'");
    return n.substr(0, n.find_last_not_of(" \n") + 1);
  };
  const std::vector<std::array<std::string, 3>> sheets =
      drawn_sheets(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + r.saved + "'"));
  ASSERT_EQ(sheets.size(), 2u);
  int frames = 0;
  for (const auto& [label, quantity, members] : sheets) {
    const int copies = std::stoi(quantity);
    frames += copies;
    for (int c = 1; c <= copies; ++c)
      EXPECT_EQ(count("/MORVANTA_IMPORT/PLAN/FRAME[@Name=\"" + label + "-" + std::to_string(c) + "\"]/STICK"), members)
          << label << " copy " << c;
  }
  EXPECT_EQ(count("//FRAME"), std::to_string(frames));
  // Chords are plates and webs studs. The bottom chord spans the 8000 of the outline from the
  // frame's origin at the chord's height, and its web lines divide it into four.
  EXPECT_NE(count("//STICK[@Type=\"Plate\"]"), "0");
  EXPECT_NE(count("//STICK[@Type=\"Stud\"]"), "0");
  const std::string chord = "/MORVANTA_IMPORT/PLAN/FRAME[@Name=\"N1-1\"]/STICK[@Name=\"B1\"]";
  EXPECT_EQ(run_text("xmllint --xpath 'concat(" + chord + "/START, \"|\", " + chord + "/END)' '" + xml + "'"),
            "0.0,0.0,0.0 |8000.0,0.0,0.0 \n");
  EXPECT_EQ(count("/MORVANTA_IMPORT/PLAN/FRAME[@Name=\"N1-1\"]/TOOL_ACTION[@Name=\"Web\"]"), "3");
  // Every frame's section against its members' material records in the drawing: the section
  // description's web and flange of every member outline (ezdxf), one section a sheet.
  EXPECT_EQ(run_text("xmllint --xpath '//FRAME/SECTION/text()' '" + xml + "' | sort | uniq -c"),
            "     " + std::to_string(frames) + "  75,40 \n");
  EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf, shlex\nm = ezdxf.readfile('" + r.saved +
                     "').modelspace()\nkinds = ('truss bchord', 'truss tchord', 'truss hchord', 'truss rchord', "
                     "'truss wchord')\nprint(sorted({','.join(shlex.split(next(v for c, v in e.get_xdata(k) if c == "
                     "1000))[13].split()[:2]) for e in m.query('LWPOLYLINE') for k in kinds if e.has_xdata(k)}))\""),
            "['75,40']\n");

  // The shipped sections: chords and webs of two sections.
  std::filesystem::remove(xml);
  save_system(morvanta);
  const cadhost_run two = run_cadhost({root, "xml-two", kXmlJob, {MODULE_PATH}, outline});
  EXPECT_EQ(two.exit_code, 1) << two.transcript;
  EXPECT_NE(
      two.transcript.find("Sorry...Truss N1: its sticks are of two sections, 89 x 41 (C8912) and 75 x 40 (C7510), and "
                          "the machine rolls a frame from one section: no XML import file was written..."),
      std::string::npos)
      << two.transcript;
  EXPECT_FALSE(std::filesystem::exists(xml));
  save_system(std::regex_replace(morvanta, std::regex(" C8912 C8912 C7510 C7510 "), " C7512 C7512 C7510 C7510 "));

  // Before the builder has drawn a sheet there is no member to import: as every writer, no file
  // is written and the command fails.
  std::filesystem::remove(xml);
  const std::string undrawn = kXmlJob.substr(0, kXmlJob.find("ttd\n")) + "tcnc\n";
  const cadhost_run none = run_cadhost({root, "xml-undrawn", undrawn, {MODULE_PATH}, outline});
  EXPECT_EQ(none.exit_code, 1) << none.transcript;
  EXPECT_NE(none.transcript.find("No truss sheet holds a member"), std::string::npos) << none.transcript;
  EXPECT_FALSE(std::filesystem::exists(xml));
}

// A first portal-frame building on the shipped portal system: the library, the names file and the
// sheet border are started from the module's files, the build draws the building and its detail
// sheets in borders, and every linetype the drawing's entities name is in its table.
TEST_F(FirstTrussJob, APortalFrameBuildingFromTheShippedSystem) {
  const std::string empty = dir() + "/empty.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf; ezdxf.new('R2010').saveas('" + empty + "')\""), "");
  const std::string root = dir() + "/portal";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  cadhost_request request{root, "portal", "lch\n<dialog zt_lcset 1>\n", {MODULE_PATH}, empty};
  const cadhost_run r = run_cadhost(request);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string shipped = std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/";
  for (const char* f : {"library/Generic.lch", "data/vd_0002.da1", "blocks/LCH_Border.dxf"})
    EXPECT_EQ(read_file_text(root + "/c/zeltwall/" + f), read_file_text(shipped + f)) << f;
  EXPECT_EQ(r.transcript.find("cannot be"), std::string::npos) << r.transcript;
  const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_portal_job.py '" + r.saved + "'");
  EXPECT_NE(read.find("missing linetypes none\naudit errors 0\n"), std::string::npos) << read;
  // Nine detail sheets for a building on a floor, each in its border, each saying that the frame
  // is not engineered, as the build says on the command line.
  EXPECT_NE(read.find("borders 9\ncautions 9\n"), std::string::npos) << read;
  EXPECT_NE(r.transcript.find("NOT ENGINEERED: no member, connection or footing of this frame is checked here"),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(read.find("lchm_rafter 0\n"), std::string::npos) << read;

  // A width beyond the system's limits is said as it is cut; a system typed into the dialog brings
  // its own limits and defaults.
  const std::string lines = read_file_text(root + "/c/zeltwall/library/Generic.lch");
  std::string wide = std::regex_replace(lines, std::regex("LCH_SET \"Generic\""), "LCH_SET \"Wide\"");
  wide =
      std::regex_replace(wide, std::regex("LCH_MIN_MAX [^\n]*"),
                         "LCH_MIN_MAX 1000 30000 1000 12000 0 900 1800 6000 0 1200 10 35 1000 3000 200 600 1200 3000");
  std::ofstream(root + "/c/zeltwall/library/Wide.lch", std::ios::binary) << wide;
  cadhost_request again{root,
                        "limits",
                        "lch\n<dialog zt_lcset 1001=12000;1>\nlch\n<dialog zt_lcset 1109=Wide;1001=12000;1>\n",
                        {MODULE_PATH},
                        r.saved};
  const cadhost_run limited = run_cadhost(again);
  ASSERT_EQ(limited.exit_code, 0) << limited.transcript;
  EXPECT_NE(
      limited.transcript.find("12000 lies outside the limits of the system Generic (1000 to 8000): 8000 is taken"),
      std::string::npos)
      << limited.transcript;
  EXPECT_EQ(limited.transcript.find("lies outside the limits of the system Wide"), std::string::npos)
      << limited.transcript;
  const std::string facts = run_text(
      "/usr/bin/python3 " MV_TEST_DATA_DIR "/../../portal/tests/data/portal_drawing.py read '" + limited.saved + "'");
  EXPECT_NE(facts.find("roofline record LCH_SET \"Wide\" \"Corrugated Zincalume 0.32mm\" 35 15000 12000 "),
            std::string::npos)
      << facts.substr(0, 400);
}

// A system file whose MATERIAL_C8912 record is cut to 6 fields is refused once, by the builder
// before its dialog shows, naming the file, the line and the fields missing: nothing is printed or
// drawn, and the run fails.
TEST_F(FirstTrussJob, AMaterialCutShortIsRefusedBeforeTheBuilderOpens) {
  const std::string root = dir() + "/cut-material";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/c/zeltwall/library");
  std::filesystem::create_directories(root + "/c/jobs");
  const std::string shipped =
      read_file_text(std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/library/Generic.da6");
  const std::string cut = std::regex_replace(shipped, std::regex(R"(MATERIAL_C8912 89 "C8912" "C8912" LC 6 [^\r\n]*)"),
                                             "MATERIAL_C8912 89 \"C8912\" \"C8912\" LC 6");
  ASSERT_NE(cut, shipped);
  std::ofstream(root + "/c/zeltwall/library/Generic.da6", std::ios::binary) << cut;
  const std::string outline = root + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
  const std::string job = std::string(kJob).substr(0, std::string(kJob).find("tan\n"));
  const cadhost_run r = run_cadhost({root, "cut", job, {MODULE_PATH}, outline});
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  const std::string said =
      "Generic.da6, line 17: the MATERIAL_C8912 record has 6 fields; it needs 17 (fields 6 to 16 are missing)";
  const std::size_t first = r.transcript.find(said);
  ASSERT_NE(first, std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find(said, first + 1), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("fields, 18 needed"), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("To Cad"), std::string::npos) << r.transcript;
  EXPECT_FALSE(std::filesystem::exists(root + "/c/jobs/report.pdf"));
}

// The README's job with hip ends (H, H, and the end walls coded, which the jacks' heels rest on),
// as typed: the truncated trusses T1 to T5 are analysed as they are built, each top chord's heel
// one joint with the bottom chord, with the jacks and hips standing on them; T2 to T5 pass, and T1
// fails under them and is left out of the machine file as the designer answers; the jacks J6 to
// J10 pass and keep their reactions on their plan lines, on the end wall and the truncated trusses
// they cross (J2 to J5, resting on the end wall and the hip, are non-structural); the jack J1 is
// too short to build and stays so under c:tan. The machine output leaves it out and names it
// without a question, so the script's line after the answer (tur) runs as the command it is; tes lists the status each
// sheet shows. Every joint screw of every truss, jack and hip rafter stands whole inside each member it reaches into,
// at least 1.5 d from each of its ends, and the machine file has a dimple on each member at each of its screws and
// nowhere else (data/joint_screws.py: ezdxf, shapely and Python's csv module).
TEST_F(FirstTrussJob, TheReadmeHipRoofRunsToItsMachineFile) {
  const std::string root = dir() + "/screws";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/c/jobs");
  const std::string outline = root + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
  // Hipped, the jacks' heels rest on the end walls as well: they are coded too.
  std::string hips =
      std::regex_replace(std::regex_replace(std::string(kJob), std::regex("\nG\nG\n"), "\nH\nH\n"),
                         std::regex("\nts\n0,6300\n8000,6300\n\n"), "\nts\n0,6300\n8000,6300\n4300,0\n4300,12000\n\n");
  ASSERT_NE(hips, kJob);
  // T1, under the jacks and hips standing on its flat top, fails: the machine file is written
  // without it, as the designer says.
  hips = std::regex_replace(hips, std::regex("\ntcnc\n"), "\ntcnc\nYes\n");
  const cadhost_run r = run_cadhost({root, "screws", hips, {MODULE_PATH}, outline});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + r.saved + "'");
  for (const char* label : {"T2", "T3", "T4", "T5"})
    EXPECT_TRUE(std::regex_search(read, std::regex(std::string("sheet ") + label +
                                                   " quantity \\d+ members \\d+ status 'Engineering Status = Passed")))
        << label << "\n"
        << read;
  EXPECT_TRUE(
      std::regex_search(read, std::regex("sheet T1 quantity \\d+ members \\d+ status 'Engineering Status = Failed")))
      << read;
  const std::string kept = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_reactions.py '" + r.saved + "'");
  for (const char* label : {"J6", "J7", "J9", "J10"})
    EXPECT_NE(("\n" + kept).find(std::string("\n") + label + " "), std::string::npos) << label << "\n" << kept;
  const std::string summary = read_file_text(root + "/c/jobs/summary.csv");
  for (const char* label : {"J1"}) {
    EXPECT_TRUE(std::regex_search(
        r.transcript, std::regex(std::string("Truss ") + label +
                                 " \\(sheet \\d+\\): Engineering Status = Span Too Short: too short to build as a "
                                 "truss, left out of the machine file")))
        << label << "\n"
        << r.transcript;
    EXPECT_NE(summary.find(std::string(label) + ",Jack Rafter,W35N,SHEET,Span Too Short,"), std::string::npos)
        << summary;
  }
  EXPECT_NE(r.transcript.find("Left out of the machine file, too short to build: J1 (Span Too Short)\n"),
            std::string::npos)
      << r.transcript;
  EXPECT_NE(r.transcript.find("Write the machine file of the other trusses only"), std::string::npos) << r.transcript;
  // The line after the answer ran as the command it is: the usage by truss was saved.
  EXPECT_TRUE(std::filesystem::exists(root + "/c/jobs/usage.csv")) << r.transcript;

  const std::string check = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/joint_screws.py '" + r.saved + "' all");
  for (const char* sheet : {"N1", "LH1", "RH1", "T1", "T3", "J3", "J10"})
    EXPECT_TRUE(std::regex_search(check, std::regex(std::string("sheet ") + sheet + " screws [1-9]"))) << check;
  EXPECT_NE(check.find("\nok\n"), std::string::npos) << check;

  const std::string written = root + "/c/zeltwall/cnc/outline.csv";
  std::set<std::string> labels;
  for (const std::string& row : csv_rows(written)) {
    const std::vector<std::string> cells = cells_of(row);
    if (cells.size() > 1 && cells[0] == "COMPONENT" && cells[1] != "Scrap")
      labels.insert(cells[1].substr(0, cells[1].find_first_of("[-")));
  }
  EXPECT_EQ(labels.count("J1"), 0u);
  EXPECT_EQ(labels.count("T1"), 0u);
  for (const char* label : {"N1", "N2", "LH1", "RH1", "T2", "T3", "T4", "T5", "J2", "J3", "J10"})
    EXPECT_EQ(labels.count(label), 1u) << label;
  std::string written_labels;
  for (const std::string& label : labels) written_labels += " " + label;
  const std::string dimples = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/joint_screws.py '" + r.saved +
                                       "' --csv '" + written + "'" + written_labels);
  EXPECT_NE(dimples.find("\nok\n"), std::string::npos) << dimples;
  EXPECT_TRUE(std::regex_search(dimples, std::regex("sheet N1 screws \\d+ dimples [1-9]"))) << dimples;
}

// The README's roof with hip ends over walls of 75 mm coded on their centre lines, and again over
// the same walls coded on their outlines too, 37.5 mm outside: the two lines of one wall are one
// support, so that every truss has the statuses and every plan line the kept reactions (places
// and loads) of the walls coded once; no jack turns into a calculation error.
TEST_F(FirstTrussJob, AWallCodedOnItsOutlineAndCentreLineIsOneSupport) {
  std::map<std::string, std::string> sheets, kept;
  for (const bool twice : {false, true}) {
    const std::string root = dir() + (twice ? "/coded-twice" : "/coded-once");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/c/jobs");
    const std::string outline = root + "/outline.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "' --centre-lines"), "");
    const std::string job =
        std::string("tset\n<dialog zt_truss_set 1031=600;1007=22.5;1>\n") +
        "tdt\n0,0\n8000,0\n8000,12000\nH\nH\nts\n37.5,6300\n7962.5,6300\n4300,37.5\n4300,11962.5\n" +
        (twice ? "0,6300\n8000,6300\n4300,0\n4300,12000\n" : "") + "\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\n";
    const cadhost_run r = run_cadhost({root, "built", job, {MODULE_PATH}, outline});
    ASSERT_NE(r.exit_code, -1) << r.transcript;
    const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + r.saved + "'");
    EXPECT_EQ(read.find("Calculation Error"), std::string::npos) << read;
    EXPECT_NE(read.find("Non Structural"), std::string::npos) << read;
    sheets[twice ? "twice" : "once"] = read;
    std::istringstream lines(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_reactions.py '" + r.saved + "'"));
    std::set<std::string> sorted;
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("support", 0) != 0) sorted.insert(line);
    for (const std::string& line : sorted) kept[twice ? "twice" : "once"] += line + "\n";
  }
  EXPECT_EQ(sheets["twice"], sheets["once"]);
  EXPECT_FALSE(kept["once"].empty());
  EXPECT_EQ(kept["twice"], kept["once"]);
}
