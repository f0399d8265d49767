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

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-first-job");
  return folder;
}

std::string run_text(const std::string& command) { return testing_support::CommandOutput(command + " 2>&1"); }

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The tables of the printed engineering report of one truss, as pdftotext lays them out: the rows
// of each table (by its title and load case) keyed by member ID.
struct report_tables {
  std::map<std::string, std::map<int, std::map<int, std::vector<std::string>>>> rows;  // table, case, ID
  std::string status;                                                                  // "Failed 500%"
  std::string design_code;
};

report_tables read_report(const std::string& text, const std::string& truss) {
  report_tables out;
  static const std::regex kTitle(
      R"(^(Node Inputs|Member Inputs|Material Inputs|Node Results|Member Results|Member Capacities|Member Complience) )"
      R"(for Load Case (\d+))");
  static const std::regex kStatus(R"(Engineering Status:\s+(.*\S))"), kCode(R"(Design Code\s+(\S.*\S))");
  std::istringstream in(text);
  std::string current_truss, table;
  int load_case = 0;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line.rfind("Truss Engineering Report for Truss ", 0) == 0) {
      current_truss = words_of(line).back();
      table.clear();
      continue;
    }
    if (current_truss != truss) continue;
    if (std::regex_search(line, m, kStatus)) out.status = m[1];
    if (std::regex_search(line, m, kCode) && out.design_code.empty()) out.design_code = m[1];
    if (std::regex_search(line, m, kTitle)) {
      table = m[1];
      load_case = std::stoi(m[2]);
      continue;
    }
    const std::vector<std::string> w = words_of(line);
    if (table.empty() || w.size() < 3 || w[0].find_first_not_of("0123456789") != std::string::npos) continue;
    out.rows[table][load_case][std::stoi(w[0])] = std::vector<std::string>(w.begin() + 1, w.end());
  }
  return out;
}

double percent_of(const std::string& text) { return std::stod(text.substr(0, text.find('%'))); }

class FirstTrussJob : public private_registry_test {
 protected:
  FirstTrussJob() : private_registry_test(dir(), "config-") {}
};

// The job's script: what a user types and answers, with the coordinates of the outline's walls.
const char* const kJob =
    "tset\n<dialog zt_truss_set 1031=600;1007=22.5;1>\n"  // trusses at 600, 22.5 degrees
    "tdt\n0,0\n8000,0\n8000,12000\nG\nG\n"                // the span, the length, gable ends
    "ts\n0,6300\n8000,6300\n\n"                           // the long walls bear the trusses
    "tl\n\n"                                              // labels, all trusses
    "tto\n\n"                                             // the take-off, all trusses
    // The builder: its report printed for the first truss, then every truss drawn.
    "ttd\n<dialog truss_main 1010;1001;1>\n<dialog truss_poptions 1>\n<print c:\\jobs\\report.pdf>\n"
    "tan\n"                                                        // recheck the sheet in view
    "tes\n<dialog zt_summary 249;32785>\nc:\\jobs\\summary.csv\n"  // the summary saved as CSV
    "tcnc\n"                                                       // the machine file
    "tur\n\n<dialog zt_tur 249;32785>\nc:\\jobs\\usage.csv\n"      // the usage by truss as CSV
    "txl\n\n";                                                     // the usage export

// The same layout for a system whose roll-former imports the XML file: its name chooses the
// writer. The builder draws every truss, then the machine output runs (the chain to the
// application runs the same script).
const std::string kXmlJob = read_file_text(MV_TEST_DATA_DIR "/xml_job.scr");

std::vector<std::string> csv_rows(const std::string& path) {
  std::vector<std::string> rows;
  std::istringstream in(read_file_text(path));
  for (std::string row; std::getline(in, row);) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  std::istringstream in(row);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

// The builder's sheets of a drawing as read_first_job.py prints them: label, quantity, members.
std::vector<std::array<std::string, 3>> drawn_sheets(const std::string& read) {
  std::vector<std::array<std::string, 3>> out;
  std::istringstream lines(read);
  static const std::regex kSheet(R"(^sheet (\S+) quantity (\d+) members (\d+) status '(.*)'$)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, kSheet)) out.push_back({m[1], m[2], m[3]});
  }
  return out;
}

}  // namespace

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

// The README's job with hip ends (H, H), as typed: the truncated trusses T1 to T5 are analysed as
// they are built, each top chord's heel one joint with the bottom chord, and pass; the jacks J1 and
// J2 are too short to build and stay so under c:tan. The machine output leaves those two out and
// names them without a question, so the script's next line (tur) runs as the command it is; tes
// lists the status each sheet shows. Every joint screw of every truss, jack and hip rafter stands
// whole inside each member it reaches into, at least 1.5 d from each of its ends, and the machine
// file has a dimple on each member at each of its screws and nowhere else (data/joint_screws.py:
// ezdxf, shapely and Python's csv module).
TEST_F(FirstTrussJob, TheReadmeHipRoofRunsToItsMachineFile) {
  const std::string root = dir() + "/screws";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/c/jobs");
  const std::string outline = root + "/outline.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
  const std::string hips = std::regex_replace(std::string(kJob), std::regex("\nG\nG\n"), "\nH\nH\n");
  ASSERT_NE(hips, kJob);
  const cadhost_run r = run_cadhost({root, "screws", hips, {MODULE_PATH}, outline});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + r.saved + "'");
  for (const char* label : {"T1", "T2", "T3", "T4", "T5"})
    EXPECT_TRUE(std::regex_search(read, std::regex(std::string("sheet ") + label +
                                                   " quantity \\d+ members \\d+ status 'Engineering Status = Passed")))
        << label << "\n"
        << read;
  const std::string summary = read_file_text(root + "/c/jobs/summary.csv");
  for (const char* label : {"J1", "J2"}) {
    EXPECT_TRUE(std::regex_search(
        r.transcript, std::regex(std::string("Truss ") + label +
                                 " \\(sheet \\d+\\): Engineering Status = Span Too Short: too short to build as a "
                                 "truss, left out of the machine file")))
        << label << "\n"
        << r.transcript;
    EXPECT_NE(summary.find(std::string(label) + ",Jack Rafter,W35N,SHEET,Span Too Short,"), std::string::npos)
        << summary;
  }
  EXPECT_NE(r.transcript.find("Left out of the machine file, too short to build: J1 (Span Too Short), J2 (Span Too "
                              "Short)"),
            std::string::npos)
      << r.transcript;
  EXPECT_EQ(r.transcript.find("Write the machine file of the other trusses only"), std::string::npos) << r.transcript;
  // The line after tcnc ran as the command it is: the usage by truss was saved.
  EXPECT_TRUE(std::filesystem::exists(root + "/c/jobs/usage.csv")) << r.transcript;

  const std::string check = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/joint_screws.py '" + r.saved + "' all");
  for (const char* sheet : {"N1", "LH1", "RH1", "T1", "T3", "J3", "J11"})
    EXPECT_TRUE(std::regex_search(check, std::regex(std::string("sheet ") + sheet + " screws [1-9]"))) << check;
  EXPECT_NE(check.find("\nok\n"), std::string::npos) << check;

  const std::string written = root + "/c/zeltwall/cnc/outline.csv";
  std::set<std::string> labels;
  for (const std::string& row : csv_rows(written)) {
    const std::vector<std::string> cells = cells_of(row);
    if (cells.size() > 1 && cells[0] == "COMPONENT" && cells[1] != "Scrap")
      labels.insert(cells[1].substr(0, cells[1].find_first_of("[-")));
  }
  for (const char* label : {"J1", "J2"}) EXPECT_EQ(labels.count(label), 0u) << label;
  for (const char* label : {"N1", "N2", "LH1", "RH1", "T1", "T2", "T3", "T4", "T5", "J3", "J11"})
    EXPECT_EQ(labels.count(label), 1u) << label;
  std::string written_labels;
  for (const std::string& label : labels) written_labels += " " + label;
  const std::string dimples = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/joint_screws.py '" + r.saved +
                                       "' --csv '" + written + "'" + written_labels);
  EXPECT_NE(dimples.find("\nok\n"), std::string::npos) << dimples;
  EXPECT_TRUE(std::regex_search(dimples, std::regex("sheet N1 screws \\d+ dimples [1-9]"))) << dimples;
}

namespace {

// The sections file of the scripts that work a report again: each section of the report's material
// table, with its area and its second moment about the channel's x axis (the one it bends about
// with its web in the truss plane), from the section calculator.
void write_sections(const report_tables& report, const std::string& path) {
  std::set<std::string> printed;
  ASSERT_EQ(report.rows.count("Material Inputs"), 1u);
  for (const auto& [c, rows] : report.rows.at("Material Inputs"))
    for (const auto& [id, cells] : rows) {
      ASSERT_EQ(cells.size(), 9u) << id;
      EXPECT_EQ(cells[1], "LC") << id;
      std::string section = cells[1];
      for (std::size_t k = 2; k < cells.size(); ++k) section += " " + cells[k];
      printed.insert(section);
    }
  std::ofstream sections(path);
  for (const std::string& section : printed) {
    const std::string dimensions = section.substr(3);
    VdText answer = VD_TEXT_INIT;
    VdProp("LC", dimensions.c_str(), &answer);
    const std::vector<std::string> p = words_of(answer.text ? answer.text : "");
    VdTextFree(&answer);
    ASSERT_GT(p.size(), 6u) << section;
    sections << section << " " << p[1] << " " << p[5] << "\n";
  }
}

// The percentage of a status ("Failed 438%": 438), or -1 for one without.
int status_percent(const std::string& status) {
  std::smatch m;
  return std::regex_search(status, m, std::regex(R"((\d+)%)")) ? std::stoi(m[1]) : -1;
}

}  // namespace

// The builder and c:tan are two analyses of one truss: on every sheet of the layouts of gable, hip
// and girder-and-saddle ends, sheet and tile roofs, the status c:tan writes is the builder's, the
// same word and a percentage within a point. A truss that fails is reached by the step the machine
// output's advice names, and a truss too short to build stays so. The model c:tan writes is the
// one it analysed: the hip roof's T1 has no heel node of one member, and its T2 rebuilt from that
// model alone agrees with calculix-ccx and numpy (data/report_ccx.py). A girder whose doubled chords'
// section the system cannot give is named by the builder, which fails the run, and gets no sheet.
TEST_F(FirstTrussJob, TheBuilderAndTheRecheckGiveEveryTrussOneStatus) {
  const struct {
    const char* name;
    int span, length;
    const char *pitch, *load, *ends;
    const char* failing;  // a truss that does not pass, reached by the advice's step
  } jobs[] = {{"gable", 8000, 12000, "22.5", "SHEET", "G\nG\n", ""},
              {"hip", 8000, 12000, "22.5", "SHEET", "H\nH\n", ""},
              {"hip-tile", 10800, 12000, "22.5", "TILE", "H\nH\n", "T1"},
              {"saddles", 12000, 14000, "18", "TILE", "S\nS\n", ""}};
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.name);
    const std::string root = dir() + "/one-" + job.name, span = std::to_string(job.span);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const std::string outline = root + "/outline.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "' " + span + " " +
                       std::to_string(job.length)),
              "");
    const std::string bearing = std::to_string(job.length / 2 + 300);
    const std::string script = std::string("tset\n<dialog zt_truss_set 1031=600;1007=") + job.pitch +
                               ";1127=" + job.load + ";1>\ntdt\n0,0\n" + span + ",0\n" + span + "," +
                               std::to_string(job.length) + "\n" + job.ends + "ts\n0," + bearing + "\n" + span + "," +
                               bearing + "\n\ntl\n\ntto\n\nttd\n<dialog truss_main 1001;1>\n";
    const cadhost_run built = run_cadhost({root, "built", script, {MODULE_PATH}, outline});
    const bool saddles = std::string(job.name) == "saddles";
    ASSERT_EQ(built.exit_code, saddles ? 1 : 0) << built.transcript;
    if (saddles) {
      EXPECT_NE(built.transcript.find("Truss GI1 cannot be built, and gets no sheet: section properties of 0 fields"),
                std::string::npos)
          << built.transcript;
      EXPECT_NE(built.transcript.find("Not built, and drawn on no sheet: GI1."), std::string::npos) << built.transcript;
    }
    // Every sheet as the builder drew it, then c:tan on each one brought into view.
    std::map<std::string, std::string> drawn;
    const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + built.saved + "'");
    std::istringstream lines(read);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_match(line, m, std::regex(R"(^sheet (\S+) quantity \d+ members \d+ status '(.*)'$)")))
        drawn[m[1]] = m[2];
    }
    ASSERT_GT(drawn.size(), 1u) << read;
    EXPECT_EQ(drawn.count("GI1"), 0u);
    std::string views;
    for (std::size_t k = 1; k <= drawn.size(); ++k) views += "view\nr\n" + std::to_string(k) + "\ntan\n";
    const cadhost_run tan = run_cadhost({root, "tan", views, {MODULE_PATH}, built.saved});
    std::map<std::string, std::string> rechecked;
    std::istringstream said(tan.transcript);
    for (std::string line; std::getline(said, line);) {
      std::smatch m;
      if (std::regex_search(line, m, std::regex(R"(Truss (\S+) rechecked: (Engineering Status = .*))")))
        rechecked[m[1]] = m[2];
    }
    bool all_clear = true;
    for (const auto& [label, status] : drawn) {
      ASSERT_EQ(rechecked.count(label), 1u) << label << "\n" << tan.transcript;
      const std::string& again = rechecked[label];
      EXPECT_EQ(words_of(status).at(3), words_of(again).at(3)) << label << ": " << status << " / " << again;
      EXPECT_EQ(status_percent(status) < 0, status_percent(again) < 0) << label << ": " << status << " / " << again;
      EXPECT_LE(std::abs(status_percent(status) - status_percent(again)), 1)
          << label << ": " << status << " / " << again;
      all_clear = all_clear &&
                  (status.find("Passed") != std::string::npos || status.find("Non Structural") != std::string::npos);
    }
    // c:tan fails the run on a truss that does not pass, a span too short among them.
    EXPECT_EQ(tan.exit_code, all_clear ? 0 : 1) << tan.transcript;
    for (const char* jack : {"J1", "J2"})
      if (drawn.count(jack)) {
        EXPECT_EQ(rechecked[jack], "Engineering Status = Span Too Short") << jack;
      }
    if (std::string(job.name) == "hip") {
      // c:tan writes the model it analysed as the printed report's tables: T1's heels are joints
      // of two members or more, as a common truss's are, in every load case.
      // The sheets were rechecked in view order: a truss's view is the one whose recheck named it.
      const auto view_of = [&tan](const std::string& label) {
        int view = 0, seen = 0;
        std::istringstream order(tan.transcript);
        for (std::string line; std::getline(order, line);) {
          std::smatch m;
          if (!std::regex_search(line, m, std::regex(R"(Truss (\S+) rechecked:)"))) continue;
          ++seen;
          if (m[1] == label) view = seen;
        }
        return view;
      };
      const auto model_of = [](const cadhost_run& run, const std::string& label) {
        std::smatch at;
        std::string path;
        std::istringstream said(run.transcript);
        for (std::string line; std::getline(said, line);)
          if (std::regex_search(line, at,
                                std::regex("The model of truss " + label + R"( as analysed, with its results: (\S+))")))
            path = at[1];
        return path;
      };
      ASSERT_GT(view_of("T1"), 0) << tan.transcript;
      const cadhost_run one = run_cadhost(
          {root, "t1", "view\nr\n" + std::to_string(view_of("T1")) + "\ntan\n", {MODULE_PATH}, built.saved});
      const std::string model_path = model_of(one, "T1");
      ASSERT_FALSE(model_path.empty()) << one.transcript;
      const report_tables model = read_report(read_file_text(model_path), "T1");
      ASSERT_EQ(model.rows.count("Node Inputs"), 1u) << model_path;
      EXPECT_EQ(model.status, drawn["T1"].substr(std::string("Engineering Status = ").size()));
      for (const auto& [c, rows] : model.rows.at("Node Inputs")) {
        ASSERT_GT(rows.size(), 10u);
        for (const auto& [id, cells] : rows) EXPECT_NE(cells.back(), "1") << "case " << c << " node " << id;
      }
      // T2 rebuilt from the model c:tan wrote, by calculix-ccx and numpy as the printed report is.
      const cadhost_run two = run_cadhost(
          {root, "t2", "view\nr\n" + std::to_string(view_of("T2")) + "\ntan\n", {MODULE_PATH}, built.saved});
      const std::string t2 = model_of(two, "T2");
      ASSERT_FALSE(t2.empty()) << two.transcript;
      const std::string kept = root + "/t2-model.txt";
      std::filesystem::copy_file(t2, kept, std::filesystem::copy_options::overwrite_existing);
      write_sections(read_report(read_file_text(kept), "T2"), root + "/sections.txt");
      const std::string check = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/report_ccx.py '" + root + "/ccx' '" +
                                         kept + "' T2 '" + root + "/sections.txt'");
      EXPECT_NE(check.find("\nagree\n"), std::string::npos) << check;
    }
    if (!*job.failing) continue;
    // The machine output's advice names the step that reaches each failing truss; taken as it is
    // typed there, it rechecks that truss.
    const cadhost_run gate = run_cadhost({root, "gate", "tcnc\n\n", {MODULE_PATH}, built.saved});
    ASSERT_EQ(gate.exit_code, 1) << gate.transcript;
    std::smatch step;
    ASSERT_TRUE(
        std::regex_search(gate.transcript, step, std::regex(std::string(job.failing) + R"(: view r (\d+), then tan)")))
        << gate.transcript;
    const cadhost_run advised =
        run_cadhost({root, "advised", "view\nr\n" + step[1].str() + "\ntan\n", {MODULE_PATH}, built.saved});
    EXPECT_NE(advised.transcript.find(std::string("Truss ") + job.failing + " rechecked: Engineering Status = Failed"),
              std::string::npos)
        << advised.transcript;
  }
}

// The analysis of the builder against calculix-ccx: the starter truss N1, an 11.4 m truss at
// 15 degrees and 1200 centres and the truncated truss T2 of the hip roof (every node of which joins
// two members or more), each rebuilt from its printed engineering report alone (nodes,
// supports, members with their released ends, spread and point loads of every load case, and the
// sections of the material table), with B31 chords and pinned T3D2 webs
// (data/report_ccx.py). The printed axial forces and chord moments agree within 2 %, and in every
// load case the reactions carry the case's loads and the self weight its dead load factor gives.
// Every printed bending and compression ratio is worked again by hand from the same report
// (data/report_combined.py).
TEST_F(FirstTrussJob, TheAnalysisAgreesWithCalculix) {
  // The node and member inputs, the material table, the node and member results, every load case.
  set_registry("Zelttruss", "print_options", "000000000011111111 EOL");
  const struct {
    const char* name;
    int span;
    const char* spacing;
    const char* pitch;
    std::string confirm;  // the answer to the question of how many sheets are printed
    const char* ends;
    const char* truss;   // the truss printed and rebuilt
    const char* choose;  // its entry in the builder's list, chosen before the print ("": the first)
  } jobs[] = {{"n1", 8000, "600", "22.5", "<msgbox Yes>\n", "G\nG\n", "N1", ""},
              {"span11400", 11400, "1200", "15", "<msgbox Yes>\n", "G\nG\n", "N1", ""},
              // A truncated truss of the hip end, its heels joined to the bottom chord.
              {"hip-t2", 8000, "600", "22.5", "<msgbox Yes>\n", "H\nH\n", "T2", "1076=T2   Truncated Truss;"}};
  for (const auto& job : jobs) {
    const std::string root = dir() + "/" + job.name, span = std::to_string(job.span);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/c/jobs");
    const std::string outline = root + "/outline.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "' " + span), "");
    const std::string script = std::string("tset\n<dialog zt_truss_set 1031=") + job.spacing + ";1007=" + job.pitch +
                               ";1>\ntdt\n0,0\n" + span + ",0\n" + span + ",12000\n" + job.ends + "ts\n0,6300\n" +
                               span + ",6300\n\ntl\n\ntto\n\nttd\n<dialog truss_main " + job.choose +
                               "1010;2>\n<dialog truss_poptions 1>\n" + job.confirm + "<print c:\\jobs\\report.pdf>\n";
    const cadhost_run r = run_cadhost({root, job.name, script, {MODULE_PATH}, outline});
    ASSERT_EQ(r.exit_code, 0) << r.transcript;
    // The question before the print counts the pages it prints, the tables that run over a page
    // as the pages they take.
    std::smatch asked;
    ASSERT_TRUE(std::regex_search(r.transcript, asked, std::regex(R"(print out (\d+) sheets)"))) << r.transcript;
    EXPECT_EQ(run_text("pdfinfo '" + root + "/c/jobs/report.pdf' | sed -n 's/^Pages: *//p'"), asked[1].str() + "\n")
        << job.name;
    const std::string text = root + "/report.txt";
    ASSERT_EQ(run_text("pdftotext -layout '" + root + "/c/jobs/report.pdf' '" + text + "'"), "");
    // The printed sections' area and second moment about the channel's x axis, the one it bends
    // about with its web in the truss plane, from the section calculator.
    const report_tables report = read_report(read_file_text(text), job.truss);
    ASSERT_FALSE(report.rows.empty()) << job.name;
    // Every node joins two members or more: no heel stands as a cantilever on nothing.
    for (const auto& [c, rows] : report.rows.at("Node Inputs"))
      for (const auto& [id, cells] : rows) EXPECT_NE(cells.back(), "1") << job.name << " case " << c << " node " << id;
    write_sections(report, root + "/sections.txt");
    const std::string check = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/report_ccx.py '" + root + "/ccx' '" +
                                       text + "' " + job.truss + " '" + root + "/sections.txt'");
    EXPECT_NE(check.find("\nagree\n"), std::string::npos) << job.name << "\n" << check;
    // Every printed bending and compression ratio, worked by hand from the printed forces,
    // capacities and design lengths with the moment amplified as AS/NZS 4600 amplifies it.
    const std::string combined = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/report_combined.py '" + text + "' " +
                                          job.truss + " '" + root + "/sections.txt'");
    EXPECT_NE(combined.find("\nagree\n"), std::string::npos) << job.name << "\n" << combined;
  }
}

// The recheck analyses the drawn truss as the builder did, for every chord section the shipped
// system holds: the status the builder drew on the sheet is the one c:tan writes back.
TEST_F(FirstTrussJob, TheRecheckAgreesWithTheBuilderForEveryChordSection) {
  const std::string shipped =
      read_file_text(std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/library/Generic.da6");
  const std::string job =
      std::string(kJob).substr(0, std::string(kJob).find("ttd\n")) + "ttd\n<dialog truss_main 1001;1>\n";
  for (const char* chord : {"C7510", "C7512", "C8910", "C8912"}) {
    const std::string root = dir() + "/recheck-" + chord;
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/c/zeltwall/library");
    // The standard truss's chords of the section.
    std::ofstream(root + "/c/zeltwall/library/Generic.da6", std::ios::binary) << std::regex_replace(
        shipped, std::regex("SHAPE_STD 1 1 STD C8912 C8912"), std::string("SHAPE_STD 1 1 STD ") + chord + " " + chord);
    const std::string outline = root + "/outline.dxf";
    ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
    // The builder's sheets, then c:tan on the sheet in view of the same drawing.
    const cadhost_run built = run_cadhost({root, "built", job, {MODULE_PATH}, outline});
    ASSERT_EQ(built.exit_code, 0) << chord << built.transcript;
    const cadhost_run r = run_cadhost({root, "recheck", "tan\n", {MODULE_PATH}, built.saved});
    ASSERT_EQ(r.exit_code, 0) << chord << r.transcript;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.transcript, m, std::regex(R"(Truss (\S+) rechecked: (Engineering Status = .*))")))
        << r.transcript;
    const std::string read = run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + built.saved + "'");
    std::smatch sheet;
    ASSERT_TRUE(std::regex_search(
        read, sheet, std::regex("sheet " + std::string(m[1]) + R"( quantity \d+ members \d+ status '([^']*)')")))
        << read;
    EXPECT_EQ(sheet[1], std::string(m[2])) << chord;
    // The construction lines the recheck draws while it reads the truss are gone when it is done.
    EXPECT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                       "print(len([e for e in d.modelspace().query('LINE') if e.dxf.layer.lower()=='temp']))\" '" +
                       r.saved + "'"),
              "0\n")
        << chord;
  }
}

namespace {

// What a drawing holds, layer by layer and kind by kind (ezdxf): a label or screw lost shows.
std::string drawing_census(const std::string& drawing) {
  return run_text(
      "/usr/bin/python3 -c \"import collections, ezdxf, sys\n"
      "c = collections.Counter((e.dxf.layer, e.dxftype()) for e in ezdxf.readfile(sys.argv[1]).modelspace())\n"
      "print(sorted(c.items()))\" '" +
      drawing + "'");
}

}  // namespace

// Every record of the shipped truss system, and of the portal system and its names file, dropped in
// turn: the first job makes what it makes with the whole file (the drawn sheets, their members,
// labels and status, the machine file, the summary and the usage reports; the portal building's
// drawing), or it fails naming the file and the record.
TEST_F(FirstTrussJob, EachRecordOfTheShippedSystemsIsNeededOrTold) {
  const std::string shipped = std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/";
  const std::string outline = dir() + "/drop-outline.dxf", empty = dir() + "/drop-empty.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
  ASSERT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf; ezdxf.new('R2010').saveas('" + empty + "')\""), "");
  const std::string registry = config_ + "/Morvanta/Registry.txt";
  record_drop_job trusses{"c/zeltwall/library/Generic.da6",
                          read_file_text(shipped + "library/Generic.da6"),
                          {"", "job", kJob, {MODULE_PATH}, outline},
                          {},
                          {},
                          4};
  trusses.prepare = [&](const std::string& root) {
    std::filesystem::create_directories(root + "/c/jobs");
    sys::Registry::Instance().SetFile(root + "/config/Morvanta/Registry.txt");
    set_registry("Zelttruss", "print_options", "000000000001100111 EOL");
    sys::Registry::Instance().SetFile(registry);
  };
  trusses.outputs = [](const std::string& root, const cadhost_run& r) {
    const std::string cnc = root + "/c/zeltwall/cnc/";
    return run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + r.saved + "' '" + cnc +
                    "drop-outline.csv'") +
           drawing_census(r.saved) + read_file_text(cnc + "drop-outline.csv") +
           read_file_text(cnc + "drop-outline-parts.csv") + read_file_text(root + "/c/jobs/summary.csv") +
           read_file_text(root + "/c/jobs/usage.csv");
  };
  const record_drop_result truss = drop_each_record(trusses, dir() + "/drop-truss");
  ASSERT_EQ(truss.intact_exit_code, 0);
  EXPECT_NE(truss.intact_outputs.find("sheet N1 quantity"), std::string::npos) << truss.intact_outputs;
  EXPECT_EQ(truss.faults, std::vector<std::string>{});

  // The portal building, from the portal system and from its names file.
  for (const char* file : {"library/Generic.lch", "data/vd_0002.da1"}) {
    record_drop_job portal{std::string("c/zeltwall/") + file,
                           read_file_text(shipped + file),
                           {"", "portal", "lch\n<dialog zt_lcset 1>\n", {MODULE_PATH}, empty},
                           {},
                           {},
                           4};
    // The portal system's files are copied together or not at all: the others as shipped.
    portal.prepare = [&](const std::string& root) {
      for (const char* other : {"library/Generic.lch", "data/vd_0002.da1", "blocks/LCH_Border.dxf"}) {
        const std::string to = root + "/c/zeltwall/" + other;
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        if (!std::filesystem::exists(to)) std::filesystem::copy_file(shipped + other, to);
      }
    };
    portal.outputs = [](const std::string&, const cadhost_run& r) {
      return run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_portal_job.py '" + r.saved + "'") +
             drawing_census(r.saved);
    };
    const record_drop_result result = drop_each_record(portal, dir() + "/drop-portal");
    ASSERT_EQ(result.intact_exit_code, 0) << file;
    EXPECT_NE(result.intact_outputs.find("borders 9"), std::string::npos) << result.intact_outputs;
    EXPECT_EQ(result.faults, std::vector<std::string>{}) << file;
  }
}
