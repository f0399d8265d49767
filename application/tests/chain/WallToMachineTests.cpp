// The wall workflow end to end, as scripts/demo-wall-to-machine runs it for a user: a plan drawn by
// ezdxf, traced, coded and detailed by cadhost with the wall module, which writes the XML import
// file; Morvanta started for automation by vbsrun, whose desk chooses the import plug-in's menu item
// and answers its windows, saves the project and writes the roll-former database through the
// database export plug-in. The script's report compares the drawings (ezdxf), the import file
// (xmllint) and the database (isql-fb) panel by panel; here the project is read back as well, and
// the importer is handed the same file with one panel raised, which the database must show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cipher/EZCrypt.h"
#include "compound/CompDoc.h"
#include "config/AppSettings.h"
#include "config/Configuration.h"
#include "config/SectionInfo.h"
#include "framing/Frame.h"
#include "framing/FrameObject.h"
#include "framing/Routes.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "sections/Sections.h"
#include "testing/RunCommand.h"
#include "tests/FramingFixture.h"

namespace fs = std::filesystem;
using testing_support::RunCommand;

namespace {

// A module's chain: the script that runs it. The truss module's "-T.xml" runs through the same
// script's import in TrussToMachineTests.cpp; the floor module's "-J.xml" chain joins later.
struct TChain {
  const char* Module;
  const char* Script;
};
constexpr TChain WallChain{"wall", DEMO_SCRIPT};

std::string ReadText(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Raises every height above Above in the frame's envelope, sticks and tool actions by By: the
// panel as a taller one, its plan unchanged.
std::string RaisePanel(const std::string& Xml, const std::string& Frame, double Above, double By) {
  const std::size_t from = Xml.find("<FRAME Name=\"" + Frame + "\"");
  const std::size_t to = Xml.find("</FRAME>", from);
  if (from == std::string::npos || to == std::string::npos) return Xml;
  static const std::regex point(R"((<(VERTEX|START|END)>)([-0-9.]+),([-0-9.]+),)");
  std::string part = Xml.substr(from, to - from), raised;
  std::size_t done = 0;
  for (std::sregex_iterator m(part.begin(), part.end(), point), end; m != end; ++m) {
    const double height = std::stod((*m)[4]);
    raised += part.substr(done, std::size_t(m->position()) - done) + (*m)[1].str() + (*m)[3].str() + "," +
              (height > Above ? std::to_string(height + By) : (*m)[4].str()) + ",";
    done = std::size_t(m->position() + m->length());
  }
  return Xml.substr(0, from) + raised + part.substr(done) + Xml.substr(to);
}

// The frames of the chain's database laid on its traced plan (data/plan_fit_checks.py): no two
// share plan area, none leaves wall unframed or stands outside the walls, every opening is framed
// to its coded width and no frame is longer than its wall system allows.
testing_support::CommandResult PlanFit(const fs::path& Dir) {
  return RunCommand("FIREBIRD_LOCK='" + (Dir / "tmp/firebird").string() +
                    "' /usr/bin/python3 '" CHAIN_DATA_DIR "/plan_fit_checks.py' '" +
                    (Dir / "drives/c/house/plan.dxf").string() + "' '" + (Dir / "house-W.xml").string() + "' '" +
                    (Dir / "house.rfd").string() + "' 2>&1");
}

class WallToMachine : public FramingModelTest {
 protected:
  void SetUp() override {
    FramingModelTest::SetUp();
    Dir = fs::path(::testing::TempDir()) / ("chain-" + std::string(WallChain.Module) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
  }
  void TearDown() override {
    FramingModelTest::TearDown();
    if (!HasFailure()) fs::remove_all(Dir);
  }

  testing_support::CommandResult Chain(const std::string& Options = "") {
    return RunCommand("'" + std::string(WallChain.Script) + "' --bin '" CHAIN_BIN_DIR "' " + Options + " '" +
                      Dir.string() + "' 2>&1");
  }

  // A chain run on a machine that cannot be used: status 1, the machine's file and the fault named,
  // and the project and database of the run before it kept as they were.
  void ExpectMachineRefused(const std::string& Options, const char* Told, const std::string& Project,
                            const std::string& Database) {
    const auto run = Chain(Options);
    std::cout << run.output;
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("The machine file \"Line 1.mcfgx\" cannot be used: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(Told), std::string::npos) << run.output;
    EXPECT_EQ(ReadText(Dir / "house.mvp"), Project);
    EXPECT_EQ(ReadText(Dir / "house.rfd"), Database);
  }

  // The project the chain saved, read with the sections beside the programs and the settings and
  // machine of the chain's folder.
  std::unique_ptr<TProject> Project() {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = old ? old : "";
    setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
    ResetAppSettings();
    LoadSectionCollection(CHAIN_BIN_DIR "/");
    auto p = std::make_unique<TProject>();
    {
      TRootStorage source((Dir / "house.mvp").string(), amRead, smExclusive, tmDirect, false);
      p->Build(&source, nullptr);
    }
    kept.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    ResetAppSettings();
    return p;
  }

  // The independent checks of the database (and the machine CSV when given) against the plan.
  testing_support::CommandResult FrameChecks(int BoltTool, const fs::path& Csv = {}) {
    return RunCommand("FIREBIRD_LOCK='" + (Dir / "tmp/firebird").string() +
                      "' /usr/bin/python3 '" CHAIN_DATA_DIR "/frame_checks.py' '" +
                      (Dir / "drives/c/house/plan.dxf").string() + "' '" + (Dir / "house.rfd").string() + "' " +
                      std::to_string(BoltTool) + (Csv.empty() ? "" : " '" + Csv.string() + "'") + " 2>&1");
  }

  // The independent checks of every joint of the database (joint_checks.py): the machine's tools
  // and sections by their numbers, as the project's machine of the walls and the sections file
  // have them.
  testing_support::CommandResult JointChecks(TProject& Project) {
    TConfiguration* machine = Project.Plans()[0]->PlanFrames()[0]->GetConfiguration();
    std::string tools;
    for (const auto& [role, name] :
         {std::pair{"bolt", "BoltHole"}, {"swage", "Swage"}, {"notch", "WebNotch"}, {"service", "Service"}}) {
      const TToolData* t = machine->ToolList_Active.Find(name);
      if (!t) return {1, std::string("the machine has no tool ") + name};
      tools +=
          std::string(tools.empty() ? "" : ",") + role + "=" + std::to_string(t->ID) + ":" + std::to_string(t->Length);
    }
    // The sections file beside the programs, and the default section that stands in for a
    // section number the file does not have.
    const TCSection standIn;
    std::string sections = "0=" + std::to_string(standIn.Web()) + "," + std::to_string(standIn.Flange());
    const std::unique_ptr<TDCollection> file = ReadSectionsFile(CHAIN_BIN_DIR "/Sections.mvs");
    for (TObject* o : *file) {
      const auto* u = static_cast<const TUSection*>(o);
      sections += ";" + std::to_string(u->ID()) + "=" + std::to_string(u->Web()) + "," + std::to_string(u->Flange());
    }
    return RunCommand("FIREBIRD_LOCK='" + (Dir / "tmp/firebird").string() +
                      "' /usr/bin/python3 '" CHAIN_DATA_DIR "/joint_checks.py' '" +
                      (Dir / "drives/c/house/plan.dxf").string() + "' '" + (Dir / "drives/c/house/house.dxf").string() +
                      "' '" + (Dir / "house.rfd").string() + "' '" + tools + "' '" + sections + "' 2>&1");
  }

  // The wall module's machine CSV beside the database (data/csv_route_checks.py): member by
  // member, the machine's tools by their numbers as the project's machine of the walls has them.
  testing_support::CommandResult CsvRoute(TProject& Project) {
    TConfiguration* machine = Project.Plans()[0]->PlanFrames()[0]->GetConfiguration();
    std::string tools;
    for (const char* name : {"Dimple1", "Service", "WebNotch", "LipNotch", "Swage", "BoltHole", "WebHole"})
      if (const TToolData* t = machine->ToolList_Active.Find(name))
        tools += std::string(name) + "=" + std::to_string(t->ID) + ";";
    return RunCommand("FIREBIRD_LOCK='" + (Dir / "tmp/firebird").string() +
                      "' /usr/bin/python3 '" CHAIN_DATA_DIR "/csv_route_checks.py' '" + (Dir / "house.csv").string() +
                      "' '" + (Dir / "house.rfd").string() + "' '" + tools + "' 2>&1");
  }

  // The README's wall job written for a customer's roll-former, as a user writes for one: the
  // chain's library system copied under the customer's name with each MATERIAL record's production
  // code given by the kind (studs, junctions, webs and K braces, and blocks where the machine rolls
  // them as studs, Stud; the others Plate) and On in its text replaced by Off, the job coded with it
  // and run to its machine file on the chain's plan, in a folder of its own. With a Noggin code the
  // noggins (N_NOGGIN) take it.
  struct TCustomerRun {
    testing_support::CommandResult Run;
    fs::path Cnc;
  };
  TCustomerRun CustomerRun(const std::string& Job, const std::string& System, const std::string& Plate,
                           const std::string& Stud, bool BlocksAsStuds, const std::string& On = "",
                           const std::string& Off = "", const std::string& Noggin = "") {
    const fs::path root = Dir / ("customer-" + System), library = root / "c/zeltwall/library";
    fs::remove_all(root);
    fs::create_directories(root / "c/house");
    // The wall module's folders as the chain's run left them, its machine files aside.
    fs::copy(Dir / "drives/c/zeltwall", root / "c/zeltwall", fs::copy_options::recursive);
    fs::remove_all(root / "c/zeltwall/cnc");
    fs::create_directories(root / "c/zeltwall/cnc");
    // The customer's converter the Wendo writer starts on its file, standing in: it leaves the file.
    if (System == "Wendo") {
      const fs::path converter = root / "c/zeltwall/exe/Wendo_Utility.exe";
      fs::create_directories(converter.parent_path());
      std::ofstream(converter, std::ios::binary) << "#!/bin/sh\nexit 0\n";
      fs::permissions(converter, fs::perms::owner_all);
    }
    std::istringstream shipped(ReadText(Dir / "drives/c/zeltwall/library/Generic.wal"));
    std::string recoded, line;
    while (std::getline(shipped, line)) {
      std::istringstream words(line);
      std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
      if (w.size() > 7 && w[0] == "MATERIAL" && w[7] != "X") {
        const bool stud = w[2] == "STUD" || w[2] == "JUNCTION" || w[2] == "WEB" || w[2] == "KBRACE" ||
                          (w[2] == "BLOCK" && BlocksAsStuds);
        const std::string& code = stud ? Stud : w[2] == "N_NOGGIN" && !Noggin.empty() ? Noggin : Plate;
        line.replace(line.find(" " + w[7] + " "), w[7].size() + 2, " " + code + " ");
      }
      recoded += line + "\n";
    }
    if (!On.empty()) recoded.replace(recoded.find(On), On.size(), Off);
    std::ofstream(library / (System + ".wal"), std::ios::binary) << recoded;
    std::string job = ReadText(Job);
    job.replace(job.find("<dialog zf_code_frame "), 22, "<dialog zf_code_frame 1050=" + System + ";");
    job = job.substr(0, job.find("to_morvanta"));
    std::ofstream(root / "job.scr", std::ios::binary) << job;
    // Its settings and temporary files in its own folder, as the chain's run keeps its own.
    fs::create_directories(root / "config");
    fs::create_directories(root / "tmp");
    const auto run =
        RunCommand("XDG_CONFIG_HOME='" + (root / "config").string() + "' TMPDIR='" + (root / "tmp").string() +
                   "' '" CHAIN_BIN_DIR "/cadhost' --load '" CHAIN_BIN_DIR "/zeltseries.so' --load '" CHAIN_BIN_DIR
                   "/zelttools.so' --script '" +
                   (root / "job.scr").string() + "' --root '" + root.string() + "' --transcript '" +
                   (root / "cadhost.txt").string() + "' --quiet '" + (Dir / "plan.dxf").string() + "' 2>&1");
    return {{run.exit_code, run.output + ReadText(root / "cadhost.txt")}, root / "c/zeltwall/cnc"};
  }

  // A customer's machine file beside the database (data/customer_route_checks.py): member by
  // member and operation by operation, the machine's tools by their numbers as the project's
  // machine of the walls has them.
  testing_support::CommandResult CustomerRoute(TProject& Project, const std::string& Format, const fs::path& File,
                                               const std::string& Options = "") {
    TConfiguration* machine = Project.Plans()[0]->PlanFrames()[0]->GetConfiguration();
    std::string tools;
    for (const char* name : {"Dimple1", "Service", "WebNotch", "LipNotch", "Swage", "BoltHole", "WebHole"})
      if (const TToolData* t = machine->ToolList_Active.Find(name))
        tools += std::string(name) + "=" + std::to_string(t->ID) + ";";
    return RunCommand("FIREBIRD_LOCK='" + (Dir / "tmp/firebird").string() +
                      "' /usr/bin/python3 '" CHAIN_DATA_DIR "/customer_route_checks.py' " + Format + " '" +
                      File.string() + "' '" + (Dir / "house.rfd").string() + "' '" + tools + "' " + Options + " 2>&1");
  }

  // The machine's bolt hole tool as the frames of the project carry it; -1 when none does.
  static int BoltHoleTool(TProject& Project) {
    int bolt_hole = -1;
    for (TFrame* f : Project.Plans()[0]->PlanFrames())
      if (const TToolData* t = f->GetConfiguration()->ToolList_Active.Find("BoltHole")) bolt_hole = t->ID;
    return bolt_hole;
  }

  // A house of one's own run through the chain from its plan maker and wall job: the report finds
  // no difference between the files and holds each of Lines; what the roll-former is sent holds to
  // the plan, the frames laid on the plan make the house (Fit: the plan fit's counts) and every
  // joint holds.
  void ExpectTheHouseFramed(const std::string& Plan, const std::string& Job, std::initializer_list<const char*> Lines,
                            const std::string& Fit) {
    const auto run = Chain("--plan '" + Plan + "' --job '" + Job + "'");
    std::cout << run.output;
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::string report = ReadText(Dir / "report.txt");
    EXPECT_EQ(report.find("difference:"), std::string::npos) << report;
    for (const char* line : Lines) EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    const std::unique_ptr<TProject> project = Project();
    EXPECT_EQ(ExpectTheChecksPass(*project).Fit, Fit);
  }

  // What the independent checks print of the chain's files, each having passed: what the
  // roll-former is sent against the plan (and the machine CSV where given): end studs, bolt holes,
  // sticks apart, heights; the frames together, laid on the plan; every joint, from the sticks'
  // outlines: every stud end in a plate, the studs at the noggin row.
  struct TChecks {
    std::string Frames, Fit, Joints;
  };
  TChecks ExpectTheChecksPass(TProject& Project, const fs::path& Csv = {}) {
    const int bolt_hole = BoltHoleTool(Project);
    EXPECT_NE(bolt_hole, -1);
    const auto frames = FrameChecks(bolt_hole, Csv);
    EXPECT_EQ(frames.exit_code, 0) << frames.output;
    const auto fit = PlanFit(Dir);
    EXPECT_EQ(fit.exit_code, 0) << fit.output;
    const auto joints = JointChecks(Project);
    EXPECT_EQ(joints.exit_code, 0) << joints.output;
    return {frames.output, fit.output, joints.output};
  }

  fs::path Dir;
};

}  // namespace

TEST_F(WallToMachine, EveryPanelOfThePlanIsTheSameFrameInTheImportFileTheProjectAndTheDatabase) {
  const auto run = Chain();
  std::cout << run.output;
  ASSERT_EQ(run.exit_code, 0) << run.output;
  // The two 10 m walls are longer than the 7500 the wall system allows: broken at the internal
  // wall's far face. The 6 m walls run to the outer corners, the pieces of the long ones stop at
  // their inside faces, and the internal wall, traced between the outer walls' faces, reaches them.
  // The studs set off the faces of the walls meeting at the corners and at the break stand at
  // those faces, where each one's lining ends. Each wall has its noggin row; the window's wall (L5)
  // and the door's (L4) carry their heads, sill and short studs as sticks, their lintels stay in
  // the drawing. The tool actions: the
  // hold-downs' bolts, the service holes at 600 in the studs (the jambs among them) and beside the
  // door's and the window's jambs in the noggins and the top plates, and the door's two notches.
  // The window's jambs carry half of it and half a stud spacing, (1800 + 600) / 2 = 1200 mm of wall,
  // beyond the 1050 its studs govern at (their 0.75 mm G550 designed at 410 MPa: 8 x 564290 /
  // (0.735e-3 x 2400^2) = 1066): a trimmer stands beside each jamb, 75 out, where it fits (at the
  // left one; the right one's place is the internal wall's junction stud's).
  const std::string report = ReadText(Dir / "report.txt");
  EXPECT_EQ(report.find("difference:"), std::string::npos) << report;
  for (const char* line :
       {"panel L1 4038 x 2400, frame 3962.5 x 2400.0, sticks 12, tool actions 14,",
        "panel L2 6000 x 2400, frame 6000.0 x 2400.0, sticks 16, tool actions 19,",
        "panel L3 5962 x 2400, frame 5887.5 x 2400.0, sticks 14, tool actions 17,",
        "panel L4 5850 x 2400, frame 5850.0 x 2400.0, sticks 20, tool actions 25,", "; not sticks: LINTEL 1\n",
        "panel L5 4038 x 2400, frame 3962.5 x 2400.0, sticks 25, tool actions 23,",
        "panel L6 5962 x 2400, frame 5887.5 x 2400.0, sticks 14, tool actions 17,",
        "panel L7 6000 x 2400, frame 6000.0 x 2400.0, sticks 16, tool actions 19,", "panels 7 frames 7 sticks 117 "})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  // What the program showed on the way: the import and selection dialogs, the file and folder
  // choices and the one question, whether to keep the empty project it replaced.
  EXPECT_EQ(ReadText(Dir / "morvanta.txt")
                .rfind("modal dlgImport\nfile xml files (*.xml)|*.XML\n"
                       "message Save file \"untitled.mvp\"?\nfolder \nmodal SelectDlg\n",
                       0),
            0u)
      << ReadText(Dir / "morvanta.txt");

  // The project: one floor plan whose frames carry the import file's sticks and its tool actions
  // as explicit tools, each mapped onto the starter machine's tool of its kind.
  const std::unique_ptr<TProject> project = Project();
  ASSERT_EQ(project->Plans().size(), 1u);
  EXPECT_EQ(project->Plans()[0]->Text, "Floor Layout");
  std::map<std::string, std::pair<int, int>> frames;
  std::map<std::string, int> tools;
  const int bolt_hole = BoltHoleTool(*project);
  for (TFrame* f : project->Plans()[0]->PlanFrames()) {
    auto& [sticks, explicits] = frames[f->FullName()];
    for (int i = 0; i < f->Drawing().Count(); ++i) {
      sticks += dynamic_cast<TFrameObject*>(f->Drawing().Entity(i)) != nullptr;
      if (auto* t = dynamic_cast<TExplicitRoute*>(f->Drawing().Entity(i))) {
        ++explicits;
        ++tools[t->OriginalToolName() + " " + t->MappedToolName];
      }
    }
  }
  const std::map<std::string, std::pair<int, int>> expected = {{"L1", {12, 14}}, {"L2", {16, 19}}, {"L3", {14, 17}},
                                                               {"L4", {20, 25}}, {"L5", {25, 23}}, {"L6", {14, 17}},
                                                               {"L7", {16, 19}}};
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(tools,
            (std::map<std::string, int>{{"BoltHole BoltHole", 41}, {"Service Service", 91}, {"WebNotch WebNotch", 2}}));
  // The bolts reach the machine: punches of the bolt hole tool in the sticks' operations.
  ASSERT_NE(bolt_hole, -1);
  const auto rows = RunCommand(
      "printf 'SET HEADING OFF;\\nSELECT CAST(TOOLS AS VARCHAR(8000)) FROM STICKS;\\n' | "
      "FIREBIRD_LOCK='" +
      (Dir / "tmp/firebird").string() + "' isql-fb -q -user SYSDBA '" + (Dir / "house.rfd").string() + "' 2>&1");
  ASSERT_EQ(rows.exit_code, 0) << rows.output;
  const std::string punch = std::to_string(bolt_hole) + "@";
  int bolts = 0;
  for (std::size_t at = rows.output.find(punch); at != std::string::npos; at = rows.output.find(punch, at + 1))
    bolts += at == 0 || rows.output[at - 1] == ';' || std::isspace(static_cast<unsigned char>(rows.output[at - 1]));
  EXPECT_EQ(bolts, 41) << rows.output;
  const TChecks checks = ExpectTheChecksPass(*project);
  EXPECT_EQ(checks.Frames, "frames 7 sticks 117 bolt holes 41\n");
  EXPECT_EQ(checks.Fit, "frames 7 openings 2 framed to their width 2\n");
  EXPECT_EQ(checks.Joints,
            "frames 7 sticks 117 section [(75.0, 41.0)] stud ends 182 bolt holes 41 braced studs 78 doorways 1\n");
}

// A house of one's own: an L-shaped plan (12 x 8 m) traced on its outer faces, four openings in one
// wall with a window 150 mm from its corner, a 500 mm stub wall butting into a wall, every wall
// coded 2700 high on a 150 base through the settings, and the wall module's machine CSV written
// before the sheet goes to the XML import file.
TEST_F(WallToMachine, AnLShapedHouseReachesTheMachineWithEndStudsBoltHolesInPlaceAndNoSticksSharingAPlace) {
  const auto run =
      Chain("--plan '" CHAIN_DATA_DIR "/l_house/make_plan.py' --job '" CHAIN_DATA_DIR "/l_house/wall_job.scr'");
  std::cout << run.output;
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::string report = ReadText(Dir / "report.txt");
  EXPECT_EQ(report.find("difference:"), std::string::npos) << report;
  // Nine frames 2700 high: the 12 m wall broken between its openings, the stub wall as long as it
  // was traced (its plates and its two end studs); the pieces of the wall with the four openings
  // keep their lintels in the drawing. The 2700 studs govern at 825 (8 x 564290 / (0.735e-3 x
  // 2700^2) = 842; 925 at the nominal 550 MPa): the jambs of each 1200 window carry (1200 + 600) /
  // 2 = 900 mm of wall, beyond it, and take a trimmer each side where it fits (L8's two; L6's
  // window 150 from the corner one); the 1800 window had its trimmers already, the 820 door needs
  // none (710 mm).
  for (const char* line :
       {"panel L3 500 x 2700, frame 500.0 x 2700.0, sticks 6, tool actions 3,",
        "panel L6 7350 x 2700, frame 7350.0 x 2700.0, sticks 51,", "; not sticks: LINTEL 3\n",
        "panel L8 4650 x 2700, frame 4650.0 x 2700.0, sticks 26,", "; not sticks: LINTEL 1\n", "panels 9 frames 9 "})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 10) << report;
  for (std::size_t at = report.find("panel "); at != std::string::npos; at = report.find("\npanel ", at + 1))
    EXPECT_NE(report.substr(at, report.find('\n', at + 1) - at).find(" x 2700, frame "), std::string::npos) << report;
  const std::unique_ptr<TProject> project = Project();
  const TChecks checks = ExpectTheChecksPass(*project, Dir / "house.csv");
  EXPECT_EQ(checks.Frames.rfind("frames 9 sticks ", 0), 0u) << checks.Frames;
  // The window 150 from the outer corner is framed to its width: its wall runs to the corner.
  EXPECT_EQ(checks.Fit, "frames 9 openings 4 framed to their width 4\n");
  EXPECT_EQ(checks.Joints,
            "frames 9 sticks 167 section [(75.0, 41.0)] stud ends 234 bolt holes 46 braced studs 176 doorways 1\n");
}

TEST_F(WallToMachine, APanelRaisedInTheImportFileShowsInTheDatabase) {
  ASSERT_EQ(Chain().exit_code, 0);
  const std::string raised = RaisePanel(ReadText(Dir / "house-W.xml"), "L2", 1200, 300);
  ASSERT_NE(raised, ReadText(Dir / "house-W.xml"));
  std::ofstream(Dir / "raised-W.xml", std::ios::binary) << raised;
  const auto run = Chain("--from-xml '" + (Dir / "raised-W.xml").string() + "'");
  std::cout << run.output;
  EXPECT_EQ(run.exit_code, 1) << run.output;
  const std::string report = ReadText(Dir / "report.txt");
  // The plate on top and the studs' tops went up by 300, the plan and the sticks' number did not.
  for (const char* line : {"panel L2 6000 x 2400, frame 6000.0 x 2700.0, sticks 16,",
                           "difference: L2 height, plan and import file: 2400.000 and 2700.000\n",
                           "difference: L2 height, sheet and database: 2400.000 and 2700.000\n",
                           "difference: L2 stick length, sheet and database: 2400.0 and 2696.0\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  // Besides the two heights only L2's studs differ, each by the 300 it was raised.
  std::size_t differences = 0;
  for (std::size_t at = report.find("difference:"); at != std::string::npos; at = report.find("difference:", at + 1)) {
    ++differences;
    const std::string line = report.substr(at, report.find('\n', at) - at);
    if (line.find("stick length") != std::string::npos) {
      EXPECT_EQ(line.find("difference: L2 stick length, sheet and database: 2400.0 and 2696.0"), 0u) << line;
    }
  }
  EXPECT_GT(differences, 2u) << report;
}

// An import file with a broken stick is refused by the import, naming the frame and the stick,
// and the project and the database of the run before stay as they were.
TEST_F(WallToMachine, AFileWithABrokenStickIsRefusedAndTheEarlierProjectAndDatabaseKept) {
  ASSERT_EQ(Chain().exit_code, 0);
  const std::string project = ReadText(Dir / "house.mvp"), database = ReadText(Dir / "house.rfd");
  ASSERT_FALSE(project.empty());
  ASSERT_FALSE(database.empty());
  std::string xml = ReadText(Dir / "house-W.xml");
  const std::size_t stick = xml.find("<STICK Name=\"St3\""), end = xml.find("<END>", stick);
  ASSERT_NE(end, std::string::npos);
  xml.erase(end, xml.find("</END>", end) + 6 - end);
  std::ofstream(Dir / "broken-W.xml", std::ios::binary) << xml;
  const auto run = Chain("--from-xml '" + (Dir / "broken-W.xml").string() + "'");
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("The FRAME L1: its STICK St3 has no END."), std::string::npos) << run.output;
  EXPECT_EQ(ReadText(Dir / "house.mvp"), project);
  EXPECT_EQ(ReadText(Dir / "house.rfd"), database);
}

// A U-shaped house of one's own (16 x 9 m, coded 2700 high: 3000 long, the shipped ST75 studs
// would deflect beyond the impact check's limit), traced on its outer faces: two re-entrant
// corners whose traces only touch at a point, a window 100 mm from an outer corner, an internal
// wall butting in at both ends, a 550 mm stub, the 16 m wall cut in three with the tools module's
// pc and the 9 m walls broken by pab. Laid on the plan, the frames make the house.
TEST_F(WallToMachine, AUShapedHouseTracedOnItsFacesIsFramedWithoutClashOrGap) {
  // The pieces of the 16 m wall: the left one stops at the corner wall's inside face, the middle
  // one abuts both, the right one runs to the outer corner; the notch's wall reaches across both
  // re-entrant corners; the stub keeps its length and the internal wall runs face to face.
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/u_house/make_plan.py", CHAIN_DATA_DIR "/u_house/wall_job.scr",
                       {"panel L6 5500 x 2700, frame 5425.0 x 2700.0,", "panel L11 5500 x 2700, frame 5500.0 x 2700.0,",
                        "panel L13 5000 x 2700, frame 5000.0 x 2700.0,", "panel L7 6000 x 2700, frame 6150.0 x 2700.0,",
                        "panel L3 550 x 2700, frame 550.0 x 2700.0,", "panel L10 3850 x 2700, frame 3850.0 x 2700.0,",
                        "panels 14 frames 14 "},
                       "frames 14 openings 3 framed to their width 3\n");
}

// The L-shaped house traced on its centre lines (Return at the side prompt): at each corner one
// frame runs half a wall past its trace to the outer corner and the other stops half a wall short;
// the stub, drawn from the wall's centre line, stops at that wall's face.
TEST_F(WallToMachine, AnLShapedHouseTracedOnCentreLinesIsFramedWithoutClashOrGap) {
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/l_house/make_plan.py", CHAIN_DATA_DIR "/l_house/centre_line_job.scr",
                       {"panel L1 6000 x 2700, frame 6075.0 x 2700.0,", "panel L3 550 x 2700, frame 512.5 x 2700.0,",
                        "panel L5 4000 x 2700, frame 3925.0 x 2700.0,", "panels 9 frames 9 "},
                       "frames 9 openings 4 framed to their width 4\n");
}

// A T-shaped house traced on its walls' centre lines: the bar's 13,850 wall runs to both outer
// corners, a frame of 13,925, which pab breaks in two at its middle (6,962.5 each), clear of the
// window, rather than at the internal wall's T and again past it; the internal wall has a door.
// Laid on the plan, the frames make the house, with a stud where each corner's lining ends and
// behind each wall that butts in.
TEST_F(WallToMachine, ATShapedHouseTracedOnCentreLinesIsFramedInTwoPiecesWhereTwoDo) {
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/t_house/make_plan.py", CHAIN_DATA_DIR "/t_house/centre_line_job.scr",
                       {"panel L1 6925 x 2700, frame 6962.5 x 2700.0,", "panel L5 6925 x 2700, frame 6962.5 x 2700.0,",
                        "panels 10 frames 10 sticks 180 "},
                       "frames 10 openings 2 framed to their width 2\n");
}

// Houses whose walls meet at angles neither square nor in line, traced on their centre lines: a
// Z house (a wall at 30 degrees between two square walls, one corner of 150 degrees and one
// re-entrant of 210) and a house with a bay between two walls at 45 degrees. At each such corner
// both frames end on the mitre: their sticks end square where the shorter face ends, at the end
// stud, and the lining runs on to the mitre (the wall at 30 degrees, 4000 on its centre line, has
// sticks 4000 - 75 tan 15 = 3979.9 long by hand, 3979.8 with the end clearances its build record
// keeps to a tenth, -10.0 for -10.05). Laid on the plan, each cut on the mitre worked from the
// traces, the frames make the house without clash or gap, and stood up stick by stick no stick
// stands outside its frame or in another's place.
TEST_F(WallToMachine, HousesWithWallsMeetingAtAnAngleAreFramedWithoutClashOrGap) {
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/z_house/make_plan.py", CHAIN_DATA_DIR "/z_house/centre_line_job.scr",
                       {"panel L3 4000 x 2700, frame 3979.8 x 2700.0,", "panels 7 frames 7 "},
                       "frames 7 openings 0 framed to their width 0\n");
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/bay_house/make_plan.py", CHAIN_DATA_DIR "/bay_house/centre_line_job.scr",
                       {"panels 9 frames 9 "}, "frames 9 openings 0 framed to their width 0\n");
}

// Corners turning 60 degrees and more than 90, traced on their centre lines: a hexagonal bay whose
// corners turn 60 degrees (run, as at a square corner: the bay's 1000 sides stop at both ends, their
// faces 1000 - 2 x 37.5 (1 / sin 60 + cot 60) = 870.1 long, their sticks reaching on at each end to
// the runner's end stud, 75 cos^2 60 / sin 60 = 21.65 further: 913.4 (913.3 with the end
// clearances the build record keeps to a tenth); the bay's 2000 front runs past both,
// 2000 + 2 x 37.5 (1 / sin 60 - cot 60) = 2043.3), and a triangular house with acute points of 20
// and 45 degrees and a corner of 115, where the 7000 front runs past both sides, its sticks from
// 37.5 (1 - cos 20) / sin 20 = 6.6 before its start to 37.5 / sin 45 - 37.5 = 15.5 past its end,
// 7022.1. Where a lining's edge at an inner corner falls short of a runner's end stud by less than
// a stud (2.4 at the bay's 60 degrees, 6.8 at the 115 degree corner), a stud stands hard against
// the end stud under it. The triangular house traced on its outer faces (each trace run on to the
// point) is framed as on its centre lines, frame for frame. Laid on the plan and stood up stick by
// stick, the frames make the house.
TEST_F(WallToMachine, AHexagonalBayAndAcuteCornersAreFramedWithoutClashOrGap) {
  const struct {
    const char *House, *Job;
    std::initializer_list<const char*> Lines;
    const char* Fit;
  } houses[] = {
      {"hex_house",
       "centre_line_job.scr",
       {"panel L5 1000 x 2700, frame 913.3 x 2700.0,", "panel L7 2000 x 2700, frame 2043.4 x 2700.0,",
        "panels 9 frames 9 "},
       "frames 9 openings 0 framed to their width 0\n"},
      {"acute_house",
       "centre_line_job.scr",
       {"panel L2 7000 x 2700, frame 7022.1 x 2700.0,", "panels 3 frames 3 "},
       "frames 3 openings 0 framed to their width 0\n"},
      {"acute_house",
       "face_job.scr",
       {"panel L1 7303 x 2700, frame 7022.1 x 2700.0,", "panel L2 5698 x 2700, frame 5272.7 x 2700.0,",
        "panels 3 frames 3 "},
       "frames 3 openings 0 framed to their width 0\n"},
  };
  for (const auto& h : houses) {
    SCOPED_TRACE(std::string(h.House) + " " + h.Job);
    fs::remove_all(Dir);
    const std::string data = std::string(CHAIN_DATA_DIR "/") + h.House;
    ExpectTheHouseFramed(data + "/make_plan.py", data + "/" + h.Job, h.Lines, h.Fit);
  }
}

// A pentagon house traced on its outer faces (5000 sides, each corner turning 72 degrees) and a
// 12 x 8 m house with an octagonal bay of 1500 sides (its corners mitred at 45 degrees), on its
// centre lines. At each of the pentagon's corners one frame runs to the outer corner, its sticks
// ending square at its outer face's end, 37.5 tan 36 = 27.24 past the centre lines' crossing; the
// other stops at the runner's face and reaches on past its shorter face's end (37.5 (1 + cos 72)
// / sin 72 = 51.61 in) by 75 cos^2 72 / sin 72 = 7.53, to the runner's end stud: 44.08 in. On
// centre lines 5000 - 75 cot 54 = 4945.51 long, a frame that runs at both ends is 5000.00 long, one
// that stops at both 4945.51 - 2 x 44.08 = 4857.34, one of each 4928.67. Laid on the plan and
// stood up stick by stick, the frames make the house, stand stud to stud at every corner and have
// a stud at each corner's lining edges.
TEST_F(WallToMachine, APentagonAndAnOctagonalBayAreFramedStudToStud) {
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/pentagon_house/make_plan.py", CHAIN_DATA_DIR "/pentagon_house/face_job.scr",
                       {"panel L1 5000 x 2700, frame 4928.7 x 2700.0,", "panel L2 5000 x 2700, frame 4857.3 x 2700.0,",
                        "panel L5 5000 x 2700, frame 4857.3 x 2700.0,", "panels 5 frames 5 "},
                       "frames 5 openings 0 framed to their width 0\n");
  fs::remove_all(Dir);
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/octagon_bay_house/make_plan.py",
                       CHAIN_DATA_DIR "/octagon_bay_house/centre_line_job.scr", {"panels 11 frames 11 "},
                       "frames 11 openings 0 framed to their width 0\n");
}

// A house with two internal walls butting into its front and back walls at 60 and 110 degrees,
// traced on the centre lines: each stops each face at the face it meets, its sticks ending square
// at its shorter face's end (6000 / sin 60 - 2 x 37.5 (1 / sin 60 + cot 60) = 6798.3 and
// 6000 / sin 110 - 2 x 37.5 (1 / sin 70 + cot 70) = 6278.0 by hand, a tenth less with the end
// clearances their build records keep to a tenth), and the front and back walls have a
// stud behind each and at each lining edge, their bolt holes clear of them. Laid on the plan and
// stood up stick by stick, the frames make the house.
TEST_F(WallToMachine, WallsButtingInAtAnAngleAreFramedWithoutClashOrGap) {
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/butt_house/make_plan.py", CHAIN_DATA_DIR "/butt_house/centre_line_job.scr",
                       {"panel L3 6928 x 2700, frame 6798.2 x 2700.0,", "panel L4 6385 x 2700, frame 6277.9 x 2700.0,",
                        "panels 6 frames 6 "},
                       "frames 6 openings 0 framed to their width 0\n");
}

// A house whose side wall leans at 75 degrees to the front, traced on its centre lines: at its two
// corners, turning by 105 and 75 degrees, the longer wall runs past the shorter as at a square
// corner, its end cut on the shorter's far face and the shorter's on its near face (each end cut
// 75 / tan 75 = 20.1 deep, the end stud and the sticks' square ends where the shorter face ends):
// the leaning wall (4141.1 on its centre line) runs 48.9 past it at the front corner (37.5 tan
// 52.5) and stops 28.8 short at the back (37.5 tan 37.5), its sticks 4161.2 - 2 x 20.1 = 4121.0
// long to its faces' ends, and on at the back, where the corner turns 75 degrees, to the back
// wall's end stud, 75 cos^2 75 / sin 75 = 5.2 further: 4126.2; the back wall runs 48.9 past (6928 + 37.5 + 48.9 - 20.1
// = 6994.5) and the front's piece stops 28.8 short (2000 - 28.8 - 20.1 = 1951.1). Laid on the plan, cut on those faces,
// the frames make the house, no stick stands outside its frame, and the runner has a stud where its lining ends at the
// inner corner.
TEST_F(WallToMachine, AHouseWithALeaningWallIsFramedAsItsSquareCornersAre) {
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/lean_house/make_plan.py", CHAIN_DATA_DIR "/lean_house/centre_line_job.scr",
                       {"panel L4 4141 x 2700, frame 4126.2 x 2700.0,", "panel L1 6928 x 2700, frame 6994.5 x 2700.0,",
                        "panel L5 2000 x 2700, frame 1951.1 x 2700.0,", "panels 5 frames 5 "},
                       "frames 5 openings 0 framed to their width 0\n");
  // Leaning at 60.5 degrees, just past the mitre: the leaning wall (4000 / sin 60.5 = 4595.8 on its
  // centre line) stops at the front and runs at the back, its faces 4595.8 - 75 cot 60.5 = 4553.4
  // long, its sticks reaching on at the front to the front wall's end stud, where the corner turns
  // 60.5 degrees, 75 cos^2 60.5 / sin 60.5 = 20.9: 4574.3; the two frames stand stud to stud at
  // both corners, the one turning 60.5 and the one turning 119.5, and each lining edge at an inner
  // corner has its stud.
  fs::remove_all(Dir);
  const fs::path plan = fs::path(::testing::TempDir()) / "lean_605_plan.py",
                 job = fs::path(::testing::TempDir()) / "lean_605_job.scr";
  std::string text = ReadText(CHAIN_DATA_DIR "/lean_house/make_plan.py");
  ASSERT_NE(text.find("math.radians(75)"), std::string::npos);
  std::ofstream(plan, std::ios::binary) << text.replace(text.find("math.radians(75)"), 16, "math.radians(60.5)");
  text = ReadText(CHAIN_DATA_DIR "/lean_house/centre_line_job.scr");
  for (std::size_t at = text.find("6928.203230275509"); at != std::string::npos; at = text.find("6928.203230275509"))
    text.replace(at, 17, "5736.9088872489");
  std::ofstream(job, std::ios::binary) << text;
  ExpectTheHouseFramed(plan.string(), job.string(),
                       {"panel L4 4596 x 2700, frame 4574.3 x 2700.0,", "panels 5 frames 5 "},
                       "frames 5 openings 0 framed to their width 0\n");
}

// The T-shaped house with a window beside the internal wall's T, in the middle of the bar's frame:
// the window's side 60 mm from the face of the wall butting in. The lining of that side ends at
// both of the butting wall's faces: a stud takes each edge (the one beside the window moved off
// its jamb), one stands behind the butting wall's end, and the window keeps its jambs.
TEST_F(WallToMachine, ATBesideAWindowHasAStudAtEachLiningEdge) {
  std::string job = ReadText(CHAIN_DATA_DIR "/t_house/centre_line_job.scr");
  const std::string door = "ud\n2100\n820\n";
  ASSERT_NE(job.find(door), std::string::npos);
  job.insert(job.find(door), "uw\n1200\n900\n2167.5,11000\n3067.5,11000\n<esc>\n");
  const fs::path moved = fs::path(::testing::TempDir()) / "t_window_job.scr";
  std::ofstream(moved, std::ios::binary) << job;
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/t_house/make_plan.py", moved.string(), {"panels 10 frames 10 "},
                       "frames 10 openings 3 framed to their width 3\n");
}

// A 6 x 4 m house traced on its outer faces (data/box_house) with one 820 door in each wall, 82, 86
// or 90 mm from a frame end, drawn along its wall's direction or against it: at the start of one
// 6 m frame and at the end of the other, both running across the walls they meet to the outer
// corners, and at the start and at the end of the 4 m frames, which stop at those walls' faces.
// The door's jamb stands 0 to 8 mm from the end stud: the two are one post, and the stretch
// between the frame end and the door gets no noggin (one there would be notched over its whole
// length through both). Every joint holds (every noggin braces a bay, every other stud is met at
// the row), and the module's machine CSV makes the database's frames.
TEST_F(WallToMachine, ADoorBesideAnEndStudHasNoNogginThroughTheTwo) {
  const std::string job = ReadText(CHAIN_DATA_DIR "/box_house/wall_job.scr");
  ASSERT_NE(job.find("\ngn\n"), std::string::npos);
  for (const int gap : {82, 86, 90}) {
    for (const bool against : {false, true}) {
      SCOPED_TRACE(std::to_string(gap) + (against ? " mm, drawn against the wall" : " mm, drawn along the wall"));
      fs::remove_all(Dir);
      auto door = [&](const std::string& a, const std::string& b) {
        return "ud\n2100\n820\n" + (against ? b : a) + "\n" + (against ? a : b) + "\n<esc>\n";
      };
      const std::string near = std::to_string(gap), far = std::to_string(gap + 820), low = std::to_string(75 + gap),
                        high = std::to_string(895 + gap);
      const std::string doors = door(near + ",0", far + ",0") +        // the bottom wall at its start
                                door("6000," + low, "6000," + high) +  // the right wall at its start
                                door(far + ",4000", near + ",4000") +  // the top wall at its end
                                door("0," + high, "0," + low);         // the left wall at its end
      std::string text = job;
      const fs::path moved = fs::path(::testing::TempDir()) / "box_door_job.scr";
      std::ofstream(moved, std::ios::binary) << text.insert(text.find("\ngn\n") + 1, doors);
      const auto run = Chain("--plan '" CHAIN_DATA_DIR "/box_house/make_plan.py' --job '" + moved.string() + "'");
      ASSERT_EQ(run.exit_code, 0) << run.output;
      const std::string report = ReadText(Dir / "report.txt");
      EXPECT_EQ(report.find("difference:"), std::string::npos) << report;
      // Each frame: its plates, the end studs, the studs between, the jambs, the head, the studs
      // above it and one noggin, from the door's far side to the other end.
      for (const char* line :
           {"panel L1 6000 x 2400, frame 6000.0 x 2400.0, sticks 20,",
            "panel L2 4000 x 2400, frame 3850.0 x 2400.0, sticks 15,",
            "panel L3 6000 x 2400, frame 6000.0 x 2400.0, sticks 20,",
            "panel L4 4000 x 2400, frame 3850.0 x 2400.0, sticks 15,", "panels 4 frames 4 sticks 70 "})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
      const std::unique_ptr<TProject> project = Project();
      const TChecks checks = ExpectTheChecksPass(*project, Dir / "house.csv");
      EXPECT_EQ(checks.Fit, "frames 4 openings 4 framed to their width 4\n");
      EXPECT_NE(checks.Joints.find(" doorways 4\n"), std::string::npos) << checks.Joints;
      const auto compared = CsvRoute(*project);
      EXPECT_EQ(compared.exit_code, 0) << compared.output;
      EXPECT_EQ(compared.output.rfind("frames 4 members 70 ", 0), 0u) << compared.output;
    }
  }
}

// The 6 x 4 m house with a door in each wall 101 to 140 mm from a corner's inside face: the 6 m
// frames run across the walls they meet (the door 176 to 215 from the frame's end), the 4 m ones
// stop at their faces. The end stud, the stud where the lining ends and the door's jamb cover the
// end hold-down's place (100 in) and all of the plate up to the door, where the framer cuts it out:
// the bolt hole goes past the door's far jamb, within the 1200 the tie-downs are checked at of the
// frame's end, pushing the holes beyond it on the least spacing (600) where they would stand
// nearer. Every frame reaches the roll-former with each hole clear of the studs and the doorways.
TEST_F(WallToMachine, ADoorNearACornerHasTheEndBoltHolePastItsFarJamb) {
  const std::string job = ReadText(CHAIN_DATA_DIR "/box_house/wall_job.scr");
  ASSERT_NE(job.find("\ngn\n"), std::string::npos);
  for (const int from_face : {101, 110, 120, 130, 140}) {
    SCOPED_TRACE(std::to_string(from_face) + " mm from the inside face");
    fs::remove_all(Dir);
    auto door = [](const std::string& a, const std::string& b) {
      return "ud\n2100\n820\n" + a + "\n" + b + "\n<esc>\n";
    };
    const auto n = [](double x) { return std::to_string(int(x)); };
    const double run = 75 + from_face, stop = from_face;
    const std::string doors = door(n(run) + ",0", n(run + 820) + ",0") +                      // L1 at its start
                              door("6000," + n(75 + stop), "6000," + n(895 + stop)) +         // L2 at its start
                              door(n(6000 - run - 820) + ",4000", n(6000 - run) + ",4000") +  // L3 at its start
                              door("0," + n(3105 - stop), "0," + n(3925 - stop));             // L4 at its start
    std::string text = job;
    const fs::path moved = fs::path(::testing::TempDir()) / "box_corner_door_job.scr";
    std::ofstream(moved, std::ios::binary) << text.insert(text.find("\ngn\n") + 1, doors);
    const auto run_chain = Chain("--plan '" CHAIN_DATA_DIR "/box_house/make_plan.py' --job '" + moved.string() + "'");
    ASSERT_EQ(run_chain.exit_code, 0) << run_chain.output << ReadText(Dir / "cadhost.txt");
    EXPECT_EQ(ReadText(Dir / "report.txt").find("difference:"), std::string::npos) << ReadText(Dir / "report.txt");
    const std::unique_ptr<TProject> project = Project();
    const TChecks checks = ExpectTheChecksPass(*project);
    EXPECT_EQ(checks.Fit, "frames 4 openings 4 framed to their width 4\n");
    EXPECT_NE(checks.Joints.find(" doorways 4\n"), std::string::npos) << checks.Joints;
  }
}

// The 6 x 4 m house under a sheet roof in N2 with a 2400 internal wall from its front wall's face
// into the room, a door 86 or 95 mm from that wall's free end: the end studs, the jambs and the
// doorway cover the plate from 1428 to its end, where the engineering's end hold-down (2300) lies,
// and no hole can go near its place without pushing the others past the frame. The row is laid
// again (the end hole dropped, the others spaced anew: 100, 747 and 1394, each gap within the 1200
// the tie-downs are checked at, the frame's end 1006 from the last), and the house reaches the
// roll-former with every hole clear of the studs and the doorway.
TEST_F(WallToMachine, AShortWallWhoseEndHoleHasNoPlaceHasItsTieDownsLaidAgain) {
  const std::string job = ReadText(CHAIN_DATA_DIR "/box_house/wall_job.scr");
  ASSERT_NE(job.find("\ngn\n"), std::string::npos);
  ASSERT_NE(job.find("<dialog zf_code_frame 1>"), std::string::npos);
  for (const int gap : {86, 95}) {
    SCOPED_TRACE(gap);
    fs::remove_all(Dir);
    std::string text = job;
    text.replace(text.find("<dialog zf_code_frame 1>"), 24,
                 "<dialog zf_code_frame 1007=2400;1000=4000;1001=22.5;1051=N2;1052=Sheet;1>");
    text.insert(text.find("\ngn\n") + 1, "tf\n2000,75\n2000,2475\n\nud\n2100\n820\n2000," + std::to_string(75 + gap) +
                                             "\n2000," + std::to_string(895 + gap) + "\n<esc>\n");
    const fs::path moved = fs::path(::testing::TempDir()) / "box_short_wall_job.scr";
    std::ofstream(moved, std::ios::binary) << text;
    const auto run = Chain("--plan '" CHAIN_DATA_DIR "/box_house/make_plan.py' --job '" + moved.string() + "'");
    ASSERT_EQ(run.exit_code, 0) << run.output << ReadText(Dir / "cadhost.txt");
    EXPECT_EQ(ReadText(Dir / "report.txt").find("difference:"), std::string::npos) << ReadText(Dir / "report.txt");
    const std::unique_ptr<TProject> project = Project();
    const TChecks checks = ExpectTheChecksPass(*project);
    EXPECT_EQ(checks.Fit, "frames 5 openings 1 framed to their width 1\n");
  }
}

// The 6 x 4 m house with a corridor: a wall across the house 2558.5 from its left face, and two
// corridor walls 1400 and 2600 in from the front face, from the left wall's inner face to that
// wall's face, 2446 long. A door in each, 82 to 95 mm from a frame end: in the front one from its
// start at the left wall, in the back one from its end at the crossing wall. At 86 the end studs,
// the jambs and the doorway cover the front frame's plate from 0 to 972 (the jamb 906 to 947 and
// its bolt room), under the end hold-down's hole at 100, and the engineering's holes beyond it
// (1006, 1676, 2346) cannot make room for it near its place; the back frame's end hole (2346) lies
// in its doorway's room. Each row is laid again: the front one 1076, 1676 and 2346 (1076 from the
// frame's start, 600, 670 and 100 to its end), the back one 100, 770 and 1440 (the end 1006 on),
// every gap within the 1200 the tie-downs are checked at, every hole 25 mm clear of the studs and
// out of the doorways, and the house reaches the roll-former.
TEST_F(WallToMachine, ACorridorWhoseDoorsStandBesideTheEndStudsHasItsTieDownsLaidAgain) {
  const std::string job = ReadText(CHAIN_DATA_DIR "/box_house/wall_job.scr");
  ASSERT_NE(job.find("\ngn\n"), std::string::npos);
  for (const int gap : {82, 86, 90, 95}) {
    SCOPED_TRACE(gap);
    fs::remove_all(Dir);
    const auto n = [](int x) { return std::to_string(x); };
    std::string text = job;
    text.insert(text.find("\ngn\n") + 1,
                "tf\n2558.5,75\n2558.5,3925\n\ntf\n75,1400\n2521,1400\n\ntf\n75,2600\n2521,2600\n\n"
                "ud\n2100\n820\n" +
                    n(75 + gap) + ",1400\n" + n(895 + gap) + ",1400\n<esc>\nud\n2100\n820\n" + n(1701 - gap) +
                    ",2600\n" + n(2521 - gap) + ",2600\n<esc>\n");
    const fs::path moved = fs::path(::testing::TempDir()) / "box_corridor_job.scr";
    std::ofstream(moved, std::ios::binary) << text;
    const auto run = Chain("--plan '" CHAIN_DATA_DIR "/box_house/make_plan.py' --job '" + moved.string() + "'");
    ASSERT_EQ(run.exit_code, 0) << run.output << ReadText(Dir / "cadhost.txt");
    const std::string report = ReadText(Dir / "report.txt");
    EXPECT_EQ(report.find("difference:"), std::string::npos) << report;
    for (const char* line :
         {"panel L3 2446 x 2400, frame 2446.0 x 2400.0,", "panel L4 2446 x 2400, frame 2446.0 x 2400.0,"})
      EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    const std::unique_ptr<TProject> project = Project();
    const TChecks checks = ExpectTheChecksPass(*project);
    EXPECT_EQ(checks.Fit, "frames 7 openings 2 framed to their width 2\n");
    EXPECT_NE(checks.Joints.find(" doorways 2\n"), std::string::npos) << checks.Joints;
    if (gap != 86) continue;
    // The front frame's bottom plate, read back: its bolt holes (the machine's tool) where the
    // row was laid again, along the plate from its first point, 2 in from the frame's start.
    const auto rows = RunCommand(
        "printf \"SET HEADING OFF;\\nSELECT CAST(S.TOOLS AS VARCHAR(2000)) FROM STICKS S JOIN FRAMES F ON S.FK_ID = "
        "F.PK_ID WHERE F.NAME = 'L4' AND S.NAME = 'Bp1';\\n\" | FIREBIRD_LOCK='" +
        (Dir / "tmp/firebird").string() + "' isql-fb -q -user SYSDBA '" + (Dir / "house.rfd").string() + "' 2>&1");
    ASSERT_EQ(rows.exit_code, 0) << rows.output;
    const std::string bolt = std::to_string(BoltHoleTool(*project));
    std::vector<std::string> holes;
    for (std::size_t at = rows.output.find(bolt + "@"); at != std::string::npos;
         at = rows.output.find(bolt + "@", at + 1))
      if (at == 0 || rows.output[at - 1] == ';' || std::isspace(static_cast<unsigned char>(rows.output[at - 1])))
        holes.push_back(rows.output.substr(at + bolt.size() + 1, rows.output.find(';', at) - at - bolt.size() - 1));
    EXPECT_EQ(holes, (std::vector<std::string>{"1074.00", "1674.00", "2344.00"})) << rows.output;
  }
}

// A 12 x 4 m house with two internal walls butting into its front and back walls at 45 and 135
// degrees (data/angled_door_house), traced on the centre lines: each frame's ends are cut 75 deep,
// its sticks ending square at the shorter face's end, where its end stud stands (75 to 116 from
// the longer face's end). A door in each, in the 45-degree wall at its front end and in the
// 135-degree one at its back end:
// - 105 mm from the end stud's outer face (180 from the longer face's end): the end stud, the
//   jamb and the doorway cover 50 to 1066; under the default load the engineering's holes make
//   room, and the house reaches the roll-former with every hole clear;
// - 105 mm from the longer face's end, 30 from where the sticks end: no end stud or jamb fits
//   beside it, and the frame is refused with the places that frame it, 116 (the end stud its
//   jamb: 41 from the sticks' end) and 157 (82 from there), where it is framed;
// - 105 from the end stud under a 10 m roof in N3 (7.595 kN/m of uplift on tie-downs of 10 kN): the
//   nearest hole past the doorway, 1067 from the frame's end, would carry the wall up to halfway to
//   the next, 600 or more on: 7.595 x (1067 + 300) = 10.38 kN. No row exists (one laid by hand at
//   1028, 1717 and 2363 from the end stud, 1103, 1792 and 2438 from the frame's end, loads its
//   first tie-down with 7.595 x (1103 + 1792) / 2 = 10.99 kN), and the refusal names the opening
//   and why the nearest clear place will not do.
// The house 2.6 m deep with such a door at both ends of both walls (frames 3496 long, the doorways
// 105 to 925 and 2570.9 to 3390.9 along them): neither end hole has a place near its own, the
// clear plate runs only from 991 to 2504.9, and the row is laid again over the whole of it: 992,
// 1592 and 2504 (992 from the frame's start, 600, 912 and 992 to its end), every hole clear.
TEST_F(WallToMachine, ADoorBesideAnAngledEndIsFramedOrRefusedNamingIt) {
  const std::string job = ReadText(CHAIN_DATA_DIR "/angled_door_house/centre_line_job.scr"),
                    plan = ReadText(CHAIN_DATA_DIR "/angled_door_house/make_plan.py");
  ASSERT_NE(job.find("\npab\n"), std::string::npos);
  ASSERT_NE(job.find("<dialog zf_code_frame 1007=2700;1>"), std::string::npos);
  const char* const deep = "panel L4 5657 x 2700, frame 5475.9 x 2700.0,|panel L6 5657 x 2700, frame 5475.9 x 2700.0,";
  const struct {
    const char* Name;
    bool Shallow;       // the house 2.6 m deep
    const char* Code;   // the panel code dialog's entries beside the height
    const char* Doors;  // the doors' ends on the walls' centre lines
    const char* Told;   // empty: framed, the report holding Frames
    const char* Frames;
  } cases[] = {
      {"105 mm from each end stud", false, "",
       "638.2627,138.2627\n1218.0903,718.0903\n<esc>\nud\n2100\n820\n7638.2627,3861.7373\n8218.0903,3281.9097\n", "",
       deep},
      {"105 mm from the longer face's end", false, "",
       "585.2297,85.2297\n1165.0573,665.0573\n<esc>\nud\n2100\n820\n7585.2297,3914.7703\n8165.0573,3334.9427\n",
       "Panel L4: the opening 2100x820UD stands 105.03 mm from the frame's end, where its jamb and the end stud cannot "
       "both stand: move it to 116 mm (the end stud its jamb) or 157 mm or more from that end. Not Built...",
       ""},
      {"157 mm from the longer face's end", false, "",
       "621.9993,121.9993\n1201.8268,701.8268\n<esc>\nud\n2100\n820\n7621.9993,3878.0007\n8201.8268,3298.1732\n", "",
       deep},
      {"105 mm from each end stud under a heavier uplift", false, "1000=10000;1001=22.5;1051=N3;1052=Sheet;",
       "638.2627,138.2627\n1218.0903,718.0903\n<esc>\nud\n2100\n820\n7638.2627,3861.7373\n8218.0903,3281.9097\n",
       "Panel L6: the bolt hole 1 at 101 mm along the bottom plate lies under a stud, and no place clear of the studs "
       "(25 mm from their faces) and out of the doorways lies within 100 mm of it, nor within 1200 mm, the spacing the "
       "tie-downs are checked at, where the check still holds, 20 mm from the frame's ends and 600 mm from the other "
       "holes: the studs and doorways cover 50 to 1141 mm; a tie-down at 1142 mm, the nearest clear place to the "
       "frame's start, would carry at least 10.95 kN of uplift (7.60 kN/m from the frame's start to halfway to a hole "
       "600 mm or more on), beyond its capacity of 10.00 kN; move the opening 2100x820UD (180 to 1000 mm) or the "
       "hold-down. Not Built...",
       ""},
      {"105 mm from each end stud at both ends, 2.6 m deep", true, "",
       "638.2627,138.2627\n1218.0903,718.0903\n<esc>\nud\n2100\n820\n2961.7373,2461.7373\n2381.9097,1881.9097\n<esc>\n"
       "ud\n2100\n820\n11361.7373,138.2627\n10781.9097,718.0903\n<esc>\nud\n2100\n820\n9038.2627,2461.7373\n"
       "9618.0903,1881.9097\n",
       "", "panel L4 3677 x 2700, frame 3496.0 x 2700.0,|panel L7 3677 x 2700, frame 3496.0 x 2700.0,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Dir);
    std::string text = job, drawn = plan;
    text.replace(text.find("<dialog zf_code_frame 1007=2700;1>"), 34,
                 std::string("<dialog zf_code_frame 1007=2700;") + c.Code + "1>");
    text.insert(text.find("\npab\n") + 1, std::string("ud\n2100\n820\n") + c.Doors + "<esc>\n");
    if (c.Shallow) {
      for (const auto& [from, to] : {std::pair{"4500,4000", "3100,2600"},
                                     {"7500,4000", "8900,2600"},
                                     {"12000,4000", "12000,2600"},
                                     {"\n0,4000", "\n0,2600"}})
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
          text.replace(at, std::string(from).size(), to);
      for (std::size_t at = drawn.find("4000"); at != std::string::npos; at = drawn.find("4000", at + 1))
        drawn.replace(at, 4, "2600");
    }
    const fs::path moved = fs::path(::testing::TempDir()) / "angled_door_job.scr",
                   redrawn = fs::path(::testing::TempDir()) / "angled_door_plan.py";
    std::ofstream(moved, std::ios::binary) << text;
    std::ofstream(redrawn, std::ios::binary) << drawn;
    const auto run = Chain("--plan '" + redrawn.string() + "' --job '" + moved.string() + "'");
    if (*c.Told) {
      EXPECT_EQ(run.exit_code, 1) << run.output;
      EXPECT_NE(ReadText(Dir / "cadhost.txt").find(c.Told), std::string::npos) << ReadText(Dir / "cadhost.txt");
      EXPECT_FALSE(fs::exists(Dir / "house.rfd"));
      continue;
    }
    ASSERT_EQ(run.exit_code, 0) << run.output << ReadText(Dir / "cadhost.txt");
    const std::string report = ReadText(Dir / "report.txt");
    EXPECT_EQ(report.find("difference:"), std::string::npos) << report;
    std::istringstream frames(c.Frames);
    for (std::string line; std::getline(frames, line, '|');)
      EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    const std::unique_ptr<TProject> project = Project();
    const TChecks checks = ExpectTheChecksPass(*project);
    const std::string doors = c.Shallow ? "4" : "2";
    EXPECT_EQ(checks.Fit, "frames 8 openings " + doors + " framed to their width " + doors + "\n");
    EXPECT_NE(checks.Joints.find(" doorways " + doors + "\n"), std::string::npos) << checks.Joints;
  }
}

// The starter machine saved as the user's own with other dimples and kerf, then damaged in one
// value (a decimal comma, a text after the number) or in one byte of the enciphered file: each
// time the run refuses the machine by name, and the project and the database of the run before
// stay as they were. Sticks of a machine read with defaults in place of its values would differ
// from what the user set up.
TEST_F(WallToMachine, AUserMachineDamagedInOneValueIsRefusedByNameAndTheEarlierDatabaseKept) {
  const auto starter =
      FileDecryptText(CHAIN_BIN_DIR "/Configurations/Template Machines/Standard 89.tmcfgx", ConfigurationKey());
  ASSERT_TRUE(starter);
  std::string own = *starter;
  for (const auto& [from, to] :
       {std::pair{"Kerf=3\r\n", "Kerf=5\r\n"}, std::pair{"Dimple1=20.5\r\n", "Dimple1=30.5\r\n"}})
    for (std::size_t at = own.find(from); at != std::string::npos; at = own.find(from, at + 1))
      own.replace(at, std::string(from).size(), to);
  ASSERT_NE(own.find("Dimple1=30.5"), std::string::npos) << own;
  ASSERT_NE(own.find("Kerf=5"), std::string::npos) << own;
  const auto save = [&](const std::string& text) {
    std::string out(text.size(), '\0');
    EXPECT_TRUE(MemoryEncrypt(text.data(), text.size(), out.data(), ConfigurationKey(), out.size()));
    return out;
  };
  const fs::path machine = Dir / "Line 1.mcfgx";
  const auto write = [&](const std::string& bytes) {
    fs::create_directories(Dir);
    std::ofstream(machine, std::ios::binary) << bytes;
  };
  write(save(own));
  const std::string options = "--machine '" + machine.string() + "'";
  const auto first = Chain(options);
  ASSERT_EQ(first.exit_code, 0) << first.output;
  const std::string project = ReadText(Dir / "house.mvp"), database = ReadText(Dir / "house.rfd");
  ASSERT_FALSE(database.empty());
  // The user's values reach the roll-former: its kerf and dimples differ from the starter's.
  const auto rows = RunCommand(
      "printf 'SET HEADING OFF;\\nSELECT CAST(TOOLS AS VARCHAR(8000)) FROM STICKS;\\n' | "
      "FIREBIRD_LOCK='" +
      (Dir / "tmp/firebird").string() + "' isql-fb -q -user SYSDBA '" + (Dir / "house.rfd").string() + "' 2>&1");
  ASSERT_EQ(rows.exit_code, 0) << rows.output;
  // The first dimple of a stud stands 10 mm further in than the starter's 20.5 would put it.
  EXPECT_NE(rows.output.find("1@28.50;"), std::string::npos) << rows.output;
  EXPECT_EQ(rows.output.find("1@18.50;"), std::string::npos) << rows.output;

  std::string scrambled = save(own);
  const std::size_t plate = own.find("[PLATE]");
  ASSERT_NE(plate, std::string::npos);
  scrambled[plate + 9] = char(scrambled[plate + 9] ^ 0x41);
  const auto value = [&](const std::string& to) {
    std::string t = own;
    return save(t.replace(t.find("Dimple1=30.5"), 12, to));
  };
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Told;
  } cases[] = {
      {"a decimal comma", value("Dimple1=30,5"), "the value \"30,5\" of \"Dimple1\" in [PLATE] is not a number"},
      {"a text after the number", value("Dimple1=30.5x"),
       "the value \"30.5x\" of \"Dimple1\" in [PLATE] is not a number"},
      {"one enciphered byte changed", scrambled, "line "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    write(c.Bytes);
    ExpectMachineRefused(options, c.Told, project, database);
  }
}

// A user's machine that names what does not exist (a tool, a tool action file), lost a section's
// header, or holds a kerf no shear can have, sends no sticks: the chain ends with status 1 naming
// the machine's file, section and key, and the earlier project and database stay as they were.
TEST_F(WallToMachine, AUserMachineNamingWhatDoesNotExistIsRefusedByNameAndTheEarlierDatabaseKept) {
  const auto starter =
      FileDecryptText(CHAIN_BIN_DIR "/Configurations/Template Machines/Standard 89.tmcfgx", ConfigurationKey());
  ASSERT_TRUE(starter);
  const auto save = [&](const std::string& text) {
    std::string out(text.size(), '\0');
    EXPECT_TRUE(MemoryEncrypt(text.data(), text.size(), out.data(), ConfigurationKey(), out.size()));
    fs::create_directories(Dir);
    std::ofstream(Dir / "Line 1.mcfgx", std::ios::binary) << out;
  };
  const auto changed = [&](const std::string& from, const std::string& to) {
    std::string t = *starter;
    const auto at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  save(*starter);
  const std::string options = "--machine '" + (Dir / "Line 1.mcfgx").string() + "'";
  const auto first = Chain(options);
  ASSERT_EQ(first.exit_code, 0) << first.output;
  const std::string project = ReadText(Dir / "house.mvp"), database = ReadText(Dir / "house.rfd");
  ASSERT_FALSE(database.empty());
  const struct {
    const char* Name;
    std::string Text;
    const char* Told;
  } cases[] = {
      {"a fastener on no tool of the machine", changed("d1d1=Dimple1", "d1d1=Dimpel1"),
       "the tool \"Dimpel1\" of \"d1d1\" in [FASTENER_ACTIONS] is not one of the machine's tools"},
      {"a tool action file that is not there",
       changed("[TOOL_ACTION_FILES]\r\n1=Standard", "[TOOL_ACTION_FILES]\r\n1=Standart"),
       "the tool action file \"Standart.tax\" that \"1\" in [TOOL_ACTION_FILES] names is not in the folder"},
      {"the plates' section header lost", changed("[PLATE]\r\n", ""),
       "\"BoxingPieceType\" is no key of [GENERAL_OPTIONAL]"},
      {"a kerf too large", changed("Kerf=3\r\n", "Kerf=18446744073709551616\r\n"),
       "the value \"18446744073709551616\" of \"Kerf\" in [GENERAL] is not a length a roll-former can have"},
      {"a kerf below 0", changed("Kerf=3\r\n", "Kerf=-5\r\n"),
       "the value \"-5\" of \"Kerf\" in [GENERAL] is not a length a roll-former can have"},
      // Damaged in its structure: each would lose holes, notches or dimples at the roll-former.
      {"service holes mapped to no tool", changed("\r\nService=Service\r\n", "\r\nService=abc\r\n"),
       "the value \"abc\" of \"Service\" in [EXPLICIT_TOOL_MAPPING] is not one of the machine's tools"},
      {"bolt holes mapped to a stick kind", changed("\r\nBoltHole=BoltHole\r\n", "\r\nBoltHole=STUD\r\n"),
       "the value \"STUD\" of \"BoltHole\" in [EXPLICIT_TOOL_MAPPING] is not one of the machine's tools"},
      {"web notches mapped to a position", changed("\r\nWebNotch=WebNotch\r\n", "\r\nWebNotch=END\r\n"),
       "the value \"END\" of \"WebNotch\" in [EXPLICIT_TOOL_MAPPING] is not one of the machine's tools"},
      {"the fasteners cut out", changed("[FASTENER_ACTIONS]\r\nd1d1=Dimple1\r\nsh=Service\r\n", ""),
       "the section [FASTENER_ACTIONS] is missing"},
      {"two headers swapped",
       changed("[EXPLICIT_TOOL_MAPPING]", "[TOOL_DRAW_STYLE]")
           .replace(starter->find("[TOOL_DRAW_STYLE]"), 17, "[EXPLICIT_TOOL_MAPPING]"),
       "in [TOOL_DRAW_STYLE] is no draw style"},
      {"a section written twice", *starter + "[PLATE]\r\nDimple2=0\r\n", "the section [PLATE] is given twice"},
      {"a header read as a key", changed("[TOOL_DRAW_STYLE]", "[Dimple1]"),
       "[Dimple1] is no section of a machine file"},
      {"a tool number in hexadecimal", changed("LipNotch=4\r\n", "LipNotch=0x10\r\n"),
       "the value \"0x10\" of \"LipNotch\" in [TOOLS] is not a whole number"},
      {"a key given twice", changed("[PLATE]\r\n", "[PLATE]\r\nDimple1=30\r\n"),
       "\"Dimple1\" is given twice in [PLATE]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    save(c.Text);
    ExpectMachineRefused(options, c.Told, project, database);
  }
}

// The import file names the section its frames are designed in; a machine that rolls another is
// refused, naming the frame, the section and the machine, and the earlier project and database
// stay as they were.
TEST_F(WallToMachine, AFrameInASectionTheMachineDoesNotRollIsRefused) {
  ASSERT_EQ(Chain().exit_code, 0);
  const std::string project = ReadText(Dir / "house.mvp"), database = ReadText(Dir / "house.rfd");
  std::string xml = ReadText(Dir / "house-W.xml");
  const std::size_t section = xml.find("<SECTION> 75,41 </SECTION>");
  ASSERT_NE(section, std::string::npos) << xml.substr(0, 2000);
  xml.replace(section, 26, "<SECTION> 89,41 </SECTION>");
  std::ofstream(Dir / "deeper-W.xml", std::ios::binary) << xml;
  const auto run = Chain("--from-xml '" + (Dir / "deeper-W.xml").string() + "'");
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("The FRAME L1 is designed in the section 89 x 41, which the machine \"Line 1\" does not "
                            "roll: its studs are 75 x 41 and its plates 75 x 41."),
            std::string::npos)
      << run.output;
  EXPECT_EQ(ReadText(Dir / "house.mvp"), project);
  EXPECT_EQ(ReadText(Dir / "house.rfd"), database);
}

namespace {

// The README's wall job through every customer writer, from the chain's own library system recoded
// as the output README tells a user to: each machine file holds every stick of the database once,
// in its frame, with every operation the database holds for it by what it is for (a crossing, a
// service hole, a bolt hole, a doorway notch), each within what the two formats force apart. A
// file that has no code for one of them refuses the run, naming the member and what it cannot
// place, and writes nothing; with that operation off in the system it writes the rest, checked
// the same way. One house and half the writers a test: each half is minutes of reading back on two
// cores under the sanitizers.
class CustomerWriters : public WallToMachine {
 protected:
  static constexpr std::size_t FirstHalf = 6, AllWriters = 13;
  void SendEveryOperation(std::size_t House, std::size_t First, std::size_t Last) {
    const char *bolts = " 111111 ", *no_bolts = " 000000 ", *notches = " X X 0 1 0000 ", *no_notches = " X X 0 0 0000 ";
    const char *no_bolt = ") have no operation code in the Fintrow file", *no_notch = " doorway notches (the first at ";
    const struct {
      const char *System, *Plate, *Stud;
      bool BlocksAsStuds;
      const char *Format, *File;
      // What it refuses (in the demo house, its words), the settings asking for it, and off.
      const char *Names, *Cannot, *On, *Off, *Without;
      // The noggins' code where it is not the plates'.
      const char* Noggin;
    } writers[] = {
        {"Brackmoore", "P7510", "S7510", true, "bmoore", "house-W.mas", nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr},
        {"Ostermay", "P7510", "S7510", false, "ostermay", "house.mas", nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr},
        {"Lonta", "P075", "S075", true, "lonta", "house-W.mas", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"Fintrow", "P7510", "S7510", false, "fintrow", "house-W.mas", no_bolt,
         "Frame L1, member L1-1 (Bottom Plate, P7510): its 5 bolt holes (the first at 100.0) have no operation code "
         "in the Fintrow file",
         bolts, no_bolts, "--no-bolts", nullptr},
        {"Fintrow", "CNCP", "CNCS", false, "fintrow", "house-W.mas", no_bolt,
         "Frame L1, member L1-10 (Bottom Plate, CNCP): its 5 bolt holes (the first at 100.0) have no operation code",
         bolts, no_bolts, "--no-bolts", nullptr},
        {"Tavish", "P7510", "S7510", false, "cnc", "house.out", no_notch,
         "Frame L4, member L4-1 (bottom plate, P7510): its 2 doorway notches (the first at 3129.0) have no operation "
         "code in this machine's file",
         notches, no_notches, "--no-doorway-notches", nullptr},
        {"Kelmarsh", "P7510", "S7510", false, "cnc", "house.cnc", no_notch,
         "Frame L4, member L4-1 (bottom plate, P7510): its 2 doorway notches", notches, no_notches,
         "--no-doorway-notches", nullptr},
        {"Gors", "P7510", "S7510", false, "cnc", "HOUSE-W.job", no_notch,
         "Frame L4, member L4-1 (bottom plate, P7510): its 2 doorway notches", notches, no_notches,
         "--no-doorway-notches", nullptr},
        // The noggins coded "N": each written as its joints on the studs it crosses.
        {"Gors", "P7510", "S7510", false, "cnc", "HOUSE-W.job", no_notch,
         "Frame L4, member L4-1 (bottom plate, P7510): its 2 doorway notches", notches, no_notches,
         "--no-doorway-notches --noggin-joints", "N7510"},
        // A file per profile, read together from the folder.
        {"Fallon", "CNCP", "CNCS", true, "component", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"K19T", "CNCP", "CNCS", true, "component", "house.csv", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"Wendo", "CNCP", "CNCS", true, "wendo", "house-W.out", no_notch,
         "Frame L4, member BPL 1 (bottom plate, CNCP): its 2 doorway notches (the first at 3129.0) have no operation "
         "code in the Wendo file",
         notches, no_notches, "--no-doorway-notches", nullptr},
        {"Vandrel", "P7510", "S7510", true, "vandrel", "Client Namew.x1j", nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr},
    };
    // A file whose crossing stands off the line its format codes it on is refused by the check: a
    // Brackmoore stud dimpled at its bottom plate's line 34 in from the plate's other face (7 in
    // from its first), a .cnc bottom plate's first joint on the stud's centre line and not its
    // reference line 17.5 in from its first long side.
    const struct {
      const char *System, *Member, *From, *To, *Told;
    } moved[] = {
        {"Brackmoore", "L1-S1", "0001 00034.0", "0001 00007.0", ": crossing at 7.0 in the file, not in the database"},
        {"Kelmarsh", "L1-1 BPlate", "   0018 2", "   0021 2", ": crossing at 21.0 in the file, not in the database"},
    };
    // The demo house, and the U-shaped one: more doorways, and a T whose three close studs the
    // roll-former's noggins are notched between.
    const struct {
      const char *Name, *Plan, *Job, *Counts;
      bool Demo;
    } houses[] = {
        {"the demo house", nullptr, CHAIN_DATA_DIR "/wall_job.scr", "frames 7 members 117 ", true},
        {"the U-shaped house", CHAIN_DATA_DIR "/u_house/make_plan.py", CHAIN_DATA_DIR "/u_house/wall_job.scr",
         "frames 14 members 223 ", false},
    };
    static_assert(sizeof writers / sizeof writers[0] == AllWriters);
    {
      const auto& house = houses[House];
      SCOPED_TRACE(house.Name);
      fs::remove_all(Dir);
      ASSERT_EQ(Chain(house.Plan ? "--plan '" + std::string(house.Plan) + "' --job '" + house.Job + "'" : "").exit_code,
                0);
      const std::unique_ptr<TProject> project = Project();
      for (std::size_t i = First; i < Last; ++i) {
        const auto& w = writers[i];
        SCOPED_TRACE(std::string(w.System) + " " + w.Plate);
        TCustomerRun run =
            CustomerRun(house.Job, w.System, w.Plate, w.Stud, w.BlocksAsStuds, "", "", w.Noggin ? w.Noggin : "");
        if (w.Names) {
          EXPECT_EQ(run.Run.exit_code, 1) << run.Run.output;
          EXPECT_NE(run.Run.output.find(w.Names), std::string::npos) << run.Run.output;
          if (house.Demo) {
            EXPECT_NE(run.Run.output.find(w.Cannot), std::string::npos) << run.Run.output;
          }
          EXPECT_FALSE(fs::exists(run.Cnc / w.File));
          run =
              CustomerRun(house.Job, w.System, w.Plate, w.Stud, w.BlocksAsStuds, w.On, w.Off, w.Noggin ? w.Noggin : "");
        }
        ASSERT_EQ(run.Run.exit_code, 0) << run.Run.output;
        const auto compared = CustomerRoute(*project, w.Format, run.Cnc / w.File, w.Without ? w.Without : "");
        EXPECT_EQ(compared.exit_code, 0) << compared.output;
        EXPECT_EQ(compared.output.rfind(house.Counts, 0), 0u) << compared.output;
        for (const auto& m : moved) {
          if (!house.Demo || m.System != std::string(w.System)) continue;
          std::string text = ReadText(run.Cnc / w.File);
          const std::size_t member = text.find(m.Member), at = text.find(m.From, member);
          ASSERT_NE(member, std::string::npos) << m.Member;
          ASSERT_NE(at, std::string::npos) << m.From;
          text.replace(at, std::string(m.From).size(), m.To);
          const fs::path tampered = run.Cnc / ("moved-" + std::string(w.File));
          std::ofstream(tampered, std::ios::binary) << text;
          const auto caught = CustomerRoute(*project, w.Format, tampered, w.Without ? w.Without : "");
          EXPECT_EQ(caught.exit_code, 1) << caught.output;
          EXPECT_NE(caught.output.find(m.Told), std::string::npos) << caught.output;
        }
      }
    }
  }
};

}  // namespace

TEST_F(CustomerWriters, TheDemoHouseReachesBrackmooreOstermayLontaFintrowAndTavishWithEveryOperationOrIsRefused) {
  SendEveryOperation(0, 0, FirstHalf);
}

TEST_F(CustomerWriters, TheDemoHouseReachesTheCncFallonK19TWendoAndVandrelWritersWithEveryOperationOrIsRefused) {
  SendEveryOperation(0, FirstHalf, AllWriters);
}

TEST_F(CustomerWriters, TheUHouseReachesBrackmooreOstermayLontaFintrowAndTavishWithEveryOperationOrIsRefused) {
  SendEveryOperation(1, 0, FirstHalf);
}

TEST_F(CustomerWriters, TheUHouseReachesTheCncFallonK19TWendoAndVandrelWritersWithEveryOperationOrIsRefused) {
  SendEveryOperation(1, FirstHalf, AllWriters);
}

// The CSV route beside the database route: for each house the wall module's own machine CSV,
// written from the same panel sheets before they go to the XML import file, makes the frames the
// roll-former database holds, member by member: the same members at the same places (the top
// plates under the studs' ends), and the same dimples, notches, lip cuts, swages, service holes,
// bolt holes and doorway notches, each within what the two formats force apart.
TEST_F(WallToMachine, TheModulesMachineCsvMakesTheFramesOfTheDatabase) {
  const struct {
    const char* Name;
    std::string Options;
    const char* Counts;
  } houses[] = {
      {"the demo house", "", "frames 7 members 117 "},
      {"the L-shaped house",
       "--plan '" CHAIN_DATA_DIR "/l_house/make_plan.py' --job '" CHAIN_DATA_DIR "/l_house/wall_job.scr'",
       "frames 9 members 167 "},
      {"the U-shaped house",
       "--plan '" CHAIN_DATA_DIR "/u_house/make_plan.py' --job '" CHAIN_DATA_DIR "/u_house/wall_job.scr'",
       "frames 14 members 223 "},
      {"the T-shaped house",
       "--plan '" CHAIN_DATA_DIR "/t_house/make_plan.py' --job '" CHAIN_DATA_DIR "/t_house/centre_line_job.scr'",
       "frames 10 members 180 "},
      // Ends cut at an angle, whose plates end square at the end studs.
      {"the Z house",
       "--plan '" CHAIN_DATA_DIR "/z_house/make_plan.py' --job '" CHAIN_DATA_DIR "/z_house/centre_line_job.scr'",
       "frames 7 members 85 "},
      {"the house with a leaning wall",
       "--plan '" CHAIN_DATA_DIR "/lean_house/make_plan.py' --job '" CHAIN_DATA_DIR "/lean_house/centre_line_job.scr'",
       "frames 5 members 69 "},
  };
  for (const auto& house : houses) {
    SCOPED_TRACE(house.Name);
    fs::remove_all(Dir);
    const auto run = Chain(house.Options);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    ASSERT_TRUE(fs::exists(Dir / "house.csv"));
    const std::unique_ptr<TProject> project = Project();
    const auto compared = CsvRoute(*project);
    EXPECT_EQ(compared.exit_code, 0) << compared.output;
    EXPECT_EQ(compared.output.rfind(house.Counts, 0), 0u) << compared.output;
    // Each route's doorways are notched inside both sides, the CSV's as the database's.
    const auto frames = FrameChecks(BoltHoleTool(*project), Dir / "house.csv");
    EXPECT_EQ(frames.exit_code, 0) << frames.output;
  }
}

// The U-shaped house with its door moved: into the notch's wall beside the corner, where that
// wall's frame runs across the wall it meets (75 deep) to the outer face, and onto the internal
// wall's end. An opening is measured against the room's face: a door reaching behind it is
// refused, and the remedy offered is one that frames it; taken, the house is framed. The refusal
// and the framing make one comparison on the distance as drawn: half a millimetre short of the
// remedy is refused, told to the half millimetre, and the remedy frames both jambs whichever way
// the door was drawn. A door drawn reaching past the frame's start is told so. A door whose
// jamb is the end stud has its bottom plate notched inside both of its sides.
TEST_F(WallToMachine, ADoorAtAFrameEndIsFramedClearOfTheWallItMeetsOrRefusedWithARemedyThatWorks) {
  const std::string job = ReadText(CHAIN_DATA_DIR "/u_house/wall_job.scr");
  const std::string door = "\n8000,500\n8000,1320\n";
  ASSERT_NE(job.find(door), std::string::npos);
  const struct {
    const char* Name;
    const char* Door;
    const char* Told;  // empty: framed
  } cases[] = {
      {"at the room's face", "\n5000,4000\n5820,4000\n",
       "the opening 2100x820UD stands 75 mm from the frame's start, where its jamb and the end stud cannot both "
       "stand: move it to 82 mm or more from that end. Not Built..."},
      {"where the end stud would be its jamb", "\n4966,4000\n5786,4000\n",
       "the opening 2100x820UD stands 41 mm from the frame's start, 34 mm of it behind the face of the wall the "
       "frame runs across there: move it to 82 mm or more from that end. Not Built..."},
      {"half a millimetre short of two stud widths", "\n5006.5,4000\n5826.5,4000\n",
       "the opening 2100x820UD stands 81.5 mm from the frame's start, where its jamb and the end stud cannot both "
       "stand: move it to 82 mm or more from that end. Not Built..."},
      {"drawn reaching past the frame's start", "\n4900,4000\n5720,4000\n",
       "the opening 2100x820UD reaches 25 mm past the frame's start. Not Built..."},
      {"where the remedy puts it", "\n5007,4000\n5827,4000\n", ""},
      {"where the remedy puts it, drawn against the wall's direction", "\n5827,4000\n5007,4000\n", ""},
      {"the internal wall's end stud its jamb", "\n8000,116\n8000,936\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Dir);
    const fs::path moved = fs::path(::testing::TempDir()) / "moved_door_job.scr";
    std::string text = job;
    std::ofstream(moved, std::ios::binary) << text.replace(text.find(door), door.size(), c.Door);
    const auto run = Chain("--plan '" CHAIN_DATA_DIR "/u_house/make_plan.py' --job '" + moved.string() + "'");
    if (*c.Told) {
      EXPECT_EQ(run.exit_code, 1) << run.output;
      EXPECT_NE(ReadText(Dir / "cadhost.txt").find(c.Told), std::string::npos) << ReadText(Dir / "cadhost.txt");
      EXPECT_FALSE(fs::exists(Dir / "house.rfd"));
      continue;
    }
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::unique_ptr<TProject> project = Project();
    const TChecks checks = ExpectTheChecksPass(*project);
    EXPECT_EQ(checks.Fit, "frames 14 openings 3 framed to their width 3\n");
    EXPECT_NE(checks.Joints.find(" doorways 1\n"), std::string::npos) << checks.Joints;
  }
}

// A 12 x 8 m house in N1 under a sheet roof with two 1800 windows 450 apart in its front wall,
// which pab breaks in the pier between them (5775): each piece's end beside the pier has its
// tie-down there, 100 in from the frame's end, and its bolt hole reaches the roll-former clear of
// the studs.
TEST_F(WallToMachine, AHouseBrokenInAPierBetweenTwoWindowsReachesTheMachineWithEveryHoleClear) {
  ExpectTheHouseFramed(CHAIN_DATA_DIR "/n1_house/make_plan.py", CHAIN_DATA_DIR "/n1_house/wall_job.scr",
                       {"panel L5 5775 x 2700, frame 5775.0 x 2700.0,", "panel L7 6225 x 2700, frame 6225.0 x 2700.0,"},
                       "frames 8 openings 2 framed to their width 2\n");
  // Every frame end has its hold-down the HDOWN line's edge distance, 100, in from it: the two
  // beside the pier too, where the jambs at 5550 and 6000 bring the heads' uplift down.
  const auto ends = RunCommand("/usr/bin/python3 '" CHAIN_DATA_DIR "/n1_house/end_holds.py' '" +
                               (Dir / "drives/c/house/plan.dxf").string() + "' 2>&1");
  ASSERT_EQ(ends.exit_code, 0) << ends.output;
  std::istringstream lines(ends.output);
  int frames = 0;
  for (std::string line; std::getline(lines, line); ++frames)
    EXPECT_EQ(line.substr(line.find(' ')), " 100 100") << line;
  EXPECT_EQ(frames, 8) << ends.output;
}
