// "Excel Export": templates filled from a data source (ranges repeated per record, nested
// details, typed values, merges moved, bad templates refused without touching the old file),
// and a project written through the shipped sample template. Templates are made and results
// read by python3-openpyxl (xlsx_tool.py), never by our own reader.
#include "FramingFixture.h"
#include "ScratchSettings.h"

#include "framing/Frame.h"
#include "framing/WallObject.h"
#include "output/ExcelExport.h"
#include "output/XlsxReport.h"
#include "project/Plan.h"
#include "project/Project.h"
#include "shell/SpreadsheetExport.h"
#include "testing/RunCommand.h"
#include "utf8ini/Utf8Ini.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string Tool = std::string(MV_SOURCE_DIR) + "/application/tests/xlsx_tool.py";

std::string Quote(const std::string& S) {
  std::string q = "'";
  for (char c : S) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

void MakeTemplate(const fs::path& Path, const std::string& Json) {
  testing_support::CommandOutput("/usr/bin/python3 " + Tool + " make " + Quote(Path.string()) + " " + Quote(Json));
  ASSERT_TRUE(fs::exists(Path)) << Json;
}

// The workbook as openpyxl reads it: "Sheet!A1" -> "s:text" / "n:12.5" / "d:2025-12-17 18:00",
// "merge" lines and "name" lines.
struct TBook {
  std::map<std::string, std::string> Cells;
  std::vector<std::string> Merges, Names;
  std::string At(const std::string& Ref) const {
    auto i = Cells.find(Ref);
    return i == Cells.end() ? "" : i->second;
  }
};

TBook ReadBook(const fs::path& Path) {
  TBook b;
  std::istringstream lines(
      testing_support::CommandOutput("/usr/bin/python3 " + Tool + " dump " + Quote(Path.string()) + " 2>&1"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      ADD_FAILURE() << line;
      continue;
    }
    const std::string key = line.substr(0, tab), rest = line.substr(tab + 1);
    if (key == "merge")
      b.Merges.push_back(rest);
    else if (key == "name")
      b.Names.push_back(rest.substr(0, rest.find('\t')));
    else
      b.Cells[key] = rest.substr(0, rest.find('\t')) + ":" + rest.substr(rest.find('\t') + 1);
  }
  return b;
}

std::string FileText(const fs::path& P) {
  std::stringstream s;
  s << std::ifstream(P, std::ios::binary).rdbuf();
  return s.str();
}

// Two plans; the first has two frames, the second none.
class TFakeData : public IReportData {
 public:
  bool ReportValue(const std::string& Name, TReportCell& Value) override {
    if (Name == "Title")
      Value = TReportCell::Str("Report X");
    else if (Name == "Count")
      Value = TReportCell::Num(42);
    else if (Name == "When")
      Value = TReportCell::Date(46008.75);  // 17 December 2025, 6 pm
    else if (Name == "Nothing")
      Value = {};
    else if (Name == "Pasted")  // a control character, markup characters, a tab and a non-ASCII letter
      Value = TReportCell::Str("Wall\x01 <A&B>\tW\u00e4nde");
    else
      return false;
    return true;
  }
  int RecordCount(const std::string& Table) override {
    if (Table == "Plan") return 2;
    if (Table == "Frame") return Plan == 0 ? 2 : 0;
    return -1;
  }
  void SetRecord(const std::string& Table, int Index) override { (Table == "Plan" ? Plan : Frame) = Index; }
  TReportCell FieldValue(const std::string& Table, const std::string& Field) override {
    if (Table == "Plan")
      return Field == "Frames" ? TReportCell::Num(Plan == 0 ? 2 : 0) : TReportCell::Str("P" + std::to_string(Plan + 1));
    if (Field == "Length") return TReportCell::Num(1.5 + Frame);
    return TReportCell::Str("P" + std::to_string(Plan + 1) + "-F" + std::to_string(Frame));
  }
  int Plan = -1, Frame = -1;
};

}  // namespace

class ExcelReportTest : public ::testing::Test {
 protected:
  TScratchSettings Scratch{"xlsxreport"};
  TFakeData Data;
};

TEST_F(ExcelReportTest, RangesRepeatPerRecordWithNestedDetailsAndTypedValues) {
  const fs::path in = Scratch.Dir() / "in.xlsx", out = Scratch.Dir() / "out.xlsx";
  MakeTemplate(in, R"({"cells": {"A1": "<#Title>", "A2": "Plans of <#Title> on <#When>", "B2": "<#Count>",
      "C2": "<#When>", "D2": "<#Nothing>", "A3": "<#Plan.Name>", "B3": "<#Plan.Frames>", "B4": "<#Frame.Name>",
      "C4": "<#Frame.Length>", "D4": "x", "A5": "Total", "A6": "below", "E1": "<#Pasted>"},
    "dates": ["C2"], "merges": ["A1:C1", "D4:E4", "A6:B7"],
    "names": {"__Plan__": "Data!$A$3:$E$4", "__Frame__": "Data!$4:$4", "Keep": "Data!$A$1"}})");
  RunXlsxReport(in.string(), out.string(), Data);
  const TBook b = ReadBook(out);
  const std::map<std::string, std::string> expected = {
      {"Data!A1", "s:Report X"},
      {"Data!E1", "s:Wall <A&B>\tW\u00e4nde"},
      {"Data!A2", "s:Plans of Report X on 17/12/2025 18:00"},
      {"Data!B2", "n:42"},
      {"Data!C2", "d:2025-12-17 18:00"},
      {"Data!A3", "s:P1"},
      {"Data!B3", "n:2"},
      {"Data!B4", "s:P1-F0"},
      {"Data!C4", "n:1.5"},
      {"Data!D4", "s:x"},
      {"Data!B5", "s:P1-F1"},
      {"Data!C5", "n:2.5"},
      {"Data!D5", "s:x"},
      {"Data!A6", "s:P2"},
      {"Data!B6", "n:0"},
      {"Data!A7", "s:Total"},
      {"Data!A8", "s:below"},
  };
  EXPECT_EQ(b.Cells, expected);
  EXPECT_EQ(b.Merges, (std::vector<std::string>{"Data!A1:C1", "Data!D4:E4", "Data!D5:E5", "Data!A8:B9"}));
  EXPECT_EQ(b.Names, std::vector<std::string>{"Keep"});
  // An Office Open XML package whose every part is well-formed XML.
  const std::string check = testing_support::CommandOutput(
      "/usr/bin/python3 -c \"import sys,zipfile,xml.dom.minidom as m; z=zipfile.ZipFile(sys.argv[1]);"
      "[m.parseString(z.read(n)) for n in z.namelist()]; print('ok', '[Content_Types].xml' in z.namelist())\" " +
      Quote(out.string()) + " 2>&1");
  EXPECT_EQ(check, "ok True\n");
}

TEST_F(ExcelReportTest, BadTemplatesAreRefusedAndTheOldFileStays) {
  const struct {
    const char* Json;  // null: a file that is no workbook
    const char* Error;
  } cases[] = {
      {nullptr, "is no spreadsheet workbook"},
      {R"({"cells": {"A1": "<#Nope>"}})", "The tag \"<#Nope>\" in cell A1 of sheet \"Data\" names no report value"},
      {R"({"cells": {"B2": "<#Frame.Name>"}})", "is outside a range of table \"Frame\""},
      {R"({"cells": {"A3": "<#Plan.Name>"}, "names": {"__Plan__": "Data!$3:$4", "__Frame__": "Data!$4:$5"}})",
       "overlap"},
      {R"({"cells": {"A3": "x"}, "names": {"__Plan__": "Data!$3:$3", "__Frame__": "Data!$3:$3"}})", "overlap"},
      {R"({"cells": {"A3": "x"}, "names": {"__Other__": "Data!$3:$3"}})", "names no table"},
      {R"({"cells": {"A3": "x"}, "names": {"__Plan__": "Elsewhere!$3:$3"}})", "does not name rows of a sheet"},
  };
  const fs::path folder = Scratch.Dir() / "bad", out = folder / "out.xlsx";
  fs::create_directories(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Error);
    const fs::path in = folder / "bad.xlsx";
    fs::remove(in);
    if (c.Json)
      MakeTemplate(in, c.Json);
    else
      std::ofstream(in) << "PK but not really a zip archive";
    std::ofstream(out) << "the old export";
    try {
      RunXlsxReport(in.string(), out.string(), Data);
      ADD_FAILURE() << "no error";
    } catch (const EXlsxReport& e) {
      EXPECT_NE(std::string(e.what()).find(c.Error), std::string::npos) << e.what();
    }
    EXPECT_EQ(FileText(out), "the old export");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "a stray file";
  }
}

TEST(ExcelReportDates, DayNumbersAsText) {
  EXPECT_EQ(ReportDateTimeText(46008.75), "17/12/2025 18:00");
  EXPECT_EQ(ReportDateTimeText(0), "30/12/1899 00:00");
  EXPECT_EQ(ReportDateTimeText(1.5), "31/12/1899 12:00");
  EXPECT_EQ(ReportDateTimeText(45351.9999999), "01/03/2024 00:00");  // rounds up past midnight, leap year
}

// ---- the project through the shipped sample template ------------------------------------------------

class ExcelExportTest : public FramingTest {
 protected:
  void SetUp() override {
    Scratch = std::make_unique<TScratchSettings>("excelexport");
    FramingTest::SetUp();
    SetUseImperial(false);
    NewProjectDefaults().Clear();
    NewProjectDefaults().ConfigFiles.assign(5, "Unassigned");
    Project = std::make_unique<TProject>();
    Project->Build(nullptr, nullptr);
    for (auto& c : Project->Configurations) c = TConfiguration::Clone(*Config);
    Project->Text = "Smith House";
    Project->Client = "Smith";
    Project->JobNum = "J-17";
    Project->CreateDate = 46000.5;  // 9 December 2025, noon
    Sample = AppDir() + "Excel Templates/Sample.xlsx";
    Dest = Scratch->Dir() / "export.xlsx";
  }
  void TearDown() override {
    Project.reset();
    SetUseImperial(false);
    NewProjectDefaults().Clear();
    FramingTest::TearDown();
    Scratch.reset();
  }
  TWallObject* Wall(TPlan& P, const RPoint2D& S, const RPoint2D& E, const char* Name, std::uint8_t Kind) {
    return static_cast<TWallObject*>(
        InsertEntity(P.Drawing(), std::make_unique<TWallObject>(Name, Kind, Config.get(), nullptr, E, S)));
  }
  // "Ground": an external wall framed with a 3000 mm plate along the bottom and a 2400 mm stud
  // standing at 600 mm, and a second one unframed; "Upper": one internal wall.
  void Populate() {
    TPlan* ground = Project->AddPlan(pkWallExt);
    ground->SetText("Ground");
    TFrame& f = *Wall(*ground, {0, 0}, {3000, 0}, "EW", 0)->GetFrame();
    f.Quantity = 2;
    InsertEntity(f.Drawing(), std::make_unique<TPlate>("P", RPoint2D{0, 0}, RPoint2D{3000, 0}, nullptr, Config.get()));
    InsertEntity(f.Drawing(),
                 std::make_unique<TStud>("S", RPoint2D{600, 0}, RPoint2D{600, 2400}, nullptr, Config.get()));
    f.SetStatus(TBuildStatus::bsBuilt);
    Wall(*ground, {0, 2000}, {3000, 2000}, "EX", 0);
    TPlan* upper = Project->AddPlan(pkWall);
    upper->SetText("Upper");
    Wall(*upper, {1500, 0}, {1500, 2000}, "IW", 1);
  }
  // The row (from 1) of column A holding Text, 0 when none does.
  static int RowOf(const TBook& B, const std::string& Text) {
    for (const auto& [ref, value] : B.Cells)
      if (ref.starts_with("Project!A") && value == Text) return std::stoi(ref.substr(9));
    return 0;
  }
  static std::string Cell(const TBook& B, char Column, int Row) {
    return B.At("Project!" + std::string(1, Column) + std::to_string(Row));
  }

  std::unique_ptr<TScratchSettings> Scratch;
  std::unique_ptr<TProject> Project;
  std::string Sample;
  fs::path Dest;
};

TEST_F(ExcelExportTest, MetricWorkbookHasTheValuesPlansFramesAndKinds) {
  Populate();
  TdmExcelExport::Execute(*Project, Dest.string(), Sample);
  const TBook b = ReadBook(Dest);
  EXPECT_EQ(b.At("Project!A1"), "s:Smith House - Project Data");
  EXPECT_EQ(b.At("Project!B2"), "s:Smith");
  EXPECT_EQ(b.At("Project!B3"), "s:J-17");
  EXPECT_EQ(b.At("Project!B4"), "d:2025-12-09 12:00");
  EXPECT_TRUE(b.At("Project!B5").starts_with("d:20")) << b.At("Project!B5");
  // The five kinds, in order, from row 9; the default section is web 89 mm and flange 41 mm.
  const char* kinds[] = {"External Walls", "Internal Walls", "Trusses", "Sub Floors", "Miscellaneous"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(Cell(b, 'A', 9 + k), std::string("s:") + kinds[k]);
    EXPECT_EQ(Cell(b, 'B', 9 + k), "s:89.0 x 41.0");
  }
  // External walls: the one framed wall's 3000 mm of plate and 2400 mm of stud, in metres.
  EXPECT_EQ(Cell(b, 'D', 9), "n:3");
  EXPECT_EQ(Cell(b, 'E', 9), "n:2.4");
  EXPECT_EQ(Cell(b, 'F', 9), "n:0");
  EXPECT_EQ(Cell(b, 'D', 10), "n:0");
  // One row per plan, each followed by its frames (external walls first, by name).
  const int ground = RowOf(b, "s:Ground"), upper = RowOf(b, "s:Upper");
  ASSERT_GT(ground, 13);
  ASSERT_GT(upper, ground);
  EXPECT_EQ(Cell(b, 'B', ground), "s:2 frames");
  EXPECT_TRUE(Cell(b, 'B', ground + 1).starts_with("s:EW")) << Cell(b, 'B', ground + 1);
  EXPECT_TRUE(Cell(b, 'B', ground + 2).starts_with("s:EX")) << Cell(b, 'B', ground + 2);
  EXPECT_EQ(upper, ground + 3);
  EXPECT_TRUE(Cell(b, 'B', upper + 1).starts_with("s:IW"));
  EXPECT_EQ(RowOf(b, "s:End of project data"), upper + 3);
  // The framed wall: its own material whatever its kind, its sections, its drawing's extents.
  const int ew = ground + 1;
  EXPECT_EQ(Cell(b, 'C', ew), "s:Test machine");
  EXPECT_EQ(Cell(b, 'D', ew), "n:3");
  EXPECT_EQ(Cell(b, 'E', ew), "n:2.4");
  EXPECT_EQ(Cell(b, 'F', ew), "n:0");
  for (char c : {'G', 'I'}) EXPECT_EQ(Cell(b, c, ew), "n:89") << c;
  for (char c : {'H', 'J'}) EXPECT_EQ(Cell(b, c, ew), "n:41") << c;
  // The plate lies along y = 0 with its 41 mm flange centred on the line (down to -20.5), from
  // x = 0 to 3000; the stud stands inside it up to y = 2400.
  EXPECT_EQ(Cell(b, 'K', ew), "n:2400");
  EXPECT_EQ(Cell(b, 'L', ew), "n:-20.5");
  EXPECT_EQ(Cell(b, 'M', ew), "n:0");
  EXPECT_EQ(Cell(b, 'N', ew), "n:3000");
  for (char c : {'D', 'E', 'F'}) EXPECT_EQ(Cell(b, c, ground + 2), "s:not built") << c;  // the unframed wall
  for (const auto& [ref, value] : b.Cells) EXPECT_EQ(value.find("<#"), std::string::npos) << ref;
}

// A framed wall lengthened since (to be rebuilt) still holds its old sticks; Export Data leaves it
// out, and the workbook neither counts them in the frame's row nor in its kind's totals.
TEST_F(ExcelExportTest, AWallToBeRebuiltIsMarkedAndLeftOutOfTheKindTotals) {
  Populate();
  TFrame* ew = nullptr;
  for (TFrame* f : Project->Plans()[0]->PlanFrames())
    if (f->FullName().starts_with("EW")) ew = f;
  ASSERT_NE(ew, nullptr);
  ew->SetStatus(TBuildStatus::bsRebuild);
  TdmExcelExport::Execute(*Project, Dest.string(), Sample);
  const TBook b = ReadBook(Dest);
  const int row = RowOf(b, "s:Ground") + 1;
  ASSERT_TRUE(Cell(b, 'B', row).starts_with("s:EW")) << Cell(b, 'B', row);
  for (char c : {'D', 'E', 'F'}) EXPECT_EQ(Cell(b, c, row), "s:not built") << c;
  EXPECT_EQ(Cell(b, 'D', 9), "n:0");
  EXPECT_EQ(Cell(b, 'E', 9), "n:0");
}

TEST_F(ExcelExportTest, ImperialGivesTextsForKindLengthsAndExtentsButNumbersForFrames) {
  Populate();
  SetUseImperial(true);
  TdmExcelExport::Execute(*Project, Dest.string(), Sample);
  const TBook b = ReadBook(Dest);
  // 3000 mm is 9' 10.11"; 89 mm is 3.5".
  EXPECT_TRUE(Cell(b, 'D', 9).starts_with("s:9'")) << Cell(b, 'D', 9);
  EXPECT_TRUE(Cell(b, 'B', 9).starts_with("s:3")) << Cell(b, 'B', 9);
  EXPECT_NE(Cell(b, 'B', 9).find("\" x "), std::string::npos) << Cell(b, 'B', 9);
  const int ew = RowOf(b, "s:Ground") + 1;
  for (char c : {'K', 'L', 'M', 'N'}) EXPECT_TRUE(Cell(b, c, ew).starts_with("s:")) << c << Cell(b, c, ew);
  EXPECT_EQ(Cell(b, 'D', ew), "n:3");
  EXPECT_EQ(Cell(b, 'G', ew), "n:89");
  EXPECT_EQ(Cell(b, 'F', 9), "n:0");
}

TEST_F(ExcelExportTest, ProjectWithoutPlansGivesEmptyRanges) {
  TdmExcelExport::Execute(*Project, Dest.string(), Sample);
  const TBook b = ReadBook(Dest);
  const int header = RowOf(b, "s:Plan");
  ASSERT_GT(header, 0);
  EXPECT_EQ(RowOf(b, "s:End of project data"), header + 2);  // the blank row between stays
  EXPECT_EQ(Cell(b, 'A', 13), "s:Miscellaneous");            // the kinds are there all the same
  for (const auto& [ref, value] : b.Cells) EXPECT_EQ(value.find("<#"), std::string::npos) << ref;
}

TEST_F(ExcelExportTest, ExistingFileReplacedAndKeptWhenTheExportFails) {
  std::ofstream(Dest) << "an older export";
  TdmExcelExport::Execute(*Project, Dest.string(), Sample);
  EXPECT_EQ(ReadBook(Dest).At("Project!B2"), "s:Smith");
  const std::string good = FileText(Dest);
  const fs::path broken = Scratch->Dir() / "broken.xlsx";
  std::ofstream(broken) << "no workbook";
  EXPECT_THROW(TdmExcelExport::Execute(*Project, Dest.string(), broken.string()), EXlsxReport);
  EXPECT_EQ(FileText(Dest), good);
}

TEST_F(ExcelExportTest, MissingTemplateIsToldAndNothingWritten) {
  const fs::path missing = Scratch->Dir() / "gone.xlsx";
  const struct {
    std::string Template, Message;
  } cases[] = {
      {"", "Excel export template has not been set."},
      {missing.string(),
       "Excel export template \"" + missing.string() + "\" cannot be found. Check that template exists."},
      {Scratch->Dir().string(),
       "Excel export template \"" + Scratch->Dir().string() + "\" cannot be found. Check that template exists."},
  };
  for (const auto& c : cases) {
    try {
      TdmExcelExport::Execute(*Project, Dest.string(), c.Template);
      ADD_FAILURE() << "no message for " << c.Template;
    } catch (const EExcelTemplate& e) {
      EXPECT_EQ(e.what(), c.Message);
    }
    EXPECT_FALSE(fs::exists(Dest));
  }
}

TEST_F(ExcelExportTest, MainWindowActionsAskForTheFileAndTheTemplate) {
  ProgramSettings().ExcelTemplate = Sample;
  ProgramSettings().ExcelExportDir = Scratch->Dir().string();
  gui.AnswerFile(Dest.string());
  ExcelExport(*Project);
  EXPECT_EQ(ReadBook(Dest).At("Project!B3"), "s:J-17");
  EXPECT_EQ(ProgramSettings().ExcelExportDir, Scratch->Dir().string());
  EXPECT_EQ(gui.ScreenCursor(), gui::crDefault);
  // No template: the message, and the export folder is still kept.
  ProgramSettings().ExcelTemplate = "";
  ProgramSettings().ExcelExportDir = "/";
  gui.AnswerFile((Scratch->Dir() / "second.xlsx").string());
  gui.AnswerMessage("Excel export template has not been set.", gui::mrOk);
  ExcelExport(*Project);
  EXPECT_FALSE(fs::exists(Scratch->Dir() / "second.xlsx"));
  EXPECT_EQ(ProgramSettings().ExcelExportDir, Scratch->Dir().string());
  // Cancelling the file choice does nothing. A saved project's choice starts in its folder, an
  // untitled one's in the kept export folder.
  gui.AnswerFile(std::nullopt);
  ExcelExport(*Project);
  EXPECT_EQ(gui.Shown().back().Folder, Scratch->Dir().string());
  const std::string projectFolder = (Scratch->Dir() / "job").string();
  fs::create_directories(projectFolder);
  gui.AnswerFile(std::nullopt);
  ExcelExport(*Project, projectFolder);
  EXPECT_EQ(gui.Shown().back().Kind, "file");
  EXPECT_EQ(gui.Shown().back().Folder, projectFolder);
  // The chosen template is the program's and survives a restart of the main window.
  gui.AnswerFile(Sample);
  SelectExcelTemplate();
  EXPECT_EQ(ProgramSettings().ExcelTemplate, Sample);
  ProgramSettings().ExcelTemplate = "";
  LoadExcelTemplateSetting(SystemIni());
  EXPECT_EQ(ProgramSettings().ExcelTemplate, Sample);
}
