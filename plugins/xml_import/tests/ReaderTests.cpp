// Reading XML import files and building them into a recording application.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestFiles.h"
#include "gui/Headless.h"
#include "interface/tests/StandIns.h"

using namespace testfiles;

namespace {

class Reader : public ::testing::Test {
 protected:
  Reader() : Plugin(ScratchDir()) { Imp.PluginDir = BinDir(); }
  gui::THeadlessDriver Driver;
  TImporter Imp;
  standin::TStandInPlugin Plugin;

  // Reads the text and builds the project and every plan; the call log.
  std::vector<std::string> ReadAndBuild(const std::string& xml) {
    EXPECT_TRUE(Imp.ImportFile(Write("case.xml", xml)));
    for (auto& e : Imp.ImportList) e.Object->Build(Plugin, *Plugin.CAD);
    return Plugin.CAD->Log;
  }
  static bool Has(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
  }
};

TEST_F(Reader, WriterWallFileIsValidListedAndBuilt) {
  // As the writers leave it: the DTD beside the file.
  const std::string file = ScratchDir() + "House-W.xml";
  std::filesystem::copy_file(DataFile("House-W.xml"), file, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(BinDir() + "Morvanta Import.dtd", ScratchDir() + "Morvanta Import.dtd",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string cmd = "xmllint --noout --nonet --valid '" + file + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;

  ASSERT_TRUE(Imp.ImportFile(file));
  ASSERT_EQ(Imp.ImportList.size(), 2u);
  EXPECT_EQ(Imp.ImportList[0].Text, "MORVANTA_IMPORT - House");
  EXPECT_EQ(Imp.ImportList[1].Text, "PLAN - Floor Layout");
  for (auto& e : Imp.ImportList) e.Object->Build(Plugin, *Plugin.CAD);
  const std::vector<std::string> expected = {
      "NewProject(House, Smith, 1234)",
      "NewPlan(floor, Floor Layout, 0)",
      "Set_SuppressID(true)",
      "Set_ClipRef(2)",
      "NewFrame(W1, 0, 0, 0, 3000, 0, 0, 0)",
      "Set_ProtectTemplate(true)",
      "Set_ClipRef(0)",
      "PlaceStud(S1, 100, 0, 100, 2400)",
      "Set_ClipRef(0)",
      "PlaceFlippedStud(S2, 2900, 0, 2900, 2400)",
      "PlaceExplicitTool(Service, 1500, 300, 1500, 300)",
  };
  EXPECT_EQ(Plugin.CAD->Log, expected);
  EXPECT_EQ(Plugin.Zooms, 1);
  EXPECT_FALSE(std::filesystem::exists("xml$$$.xml"));
}

// The wall module's XML import file (its golden file), names holding "&", "<" and quotes: the
// importer reads the names back as they were before escaping.
TEST_F(Reader, TheWallModulesFileIsReadWithItsNamesAsWritten) {
  const std::string file = ScratchDir() + "wall.plan-W.xml";
  std::filesystem::copy_file(std::string(MV_SOURCE_DIR) + "/cad_modules/framing/output/tests/data/wall.plan-W.xml",
                             file, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(BinDir() + "Morvanta Import.dtd", ScratchDir() + "Morvanta Import.dtd",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(Imp.ImportFile(file));
  ASSERT_EQ(Imp.ImportList.size(), 2u);
  EXPECT_EQ(Imp.ImportList[0].Text, "MORVANTA_IMPORT - wall_plan");
  for (auto& e : Imp.ImportList) e.Object->Build(Plugin, *Plugin.CAD);
  // Along the wall from corner_b and up from the plates' lowest first corner: the plates' centre
  // lines, the jamb stud at 500, and the tools where the wall module worked them out.
  const std::vector<std::string> expected = {
      // The job number and client without the blanks and quotes the writers wrap them in.
      "NewProject(wall_plan, Smith _ 'Sons' <x>, J<7>&'q')",
      "NewPlan(floor, Floor Layout, 0)",
      "Set_SuppressID(true)",
      "Set_ClipRef(2)",
      "NewFrame(A&B<12>, 0, 1000, 2000, 5000, 2000, 0, 0)",
      "Set_ProtectTemplate(true)",
      "Set_ClipRef(0)",
      "PlacePlate(Tp1, 0, 2338.5, 1000, 2338.5)",
      "Set_ClipRef(0)",
      "PlacePlate(Bp1, 0, -20.5, 1000, -20.5)",
      "Set_ClipRef(0)",
      "PlaceStud(St1, 500, -46, 500, 2364)",
      "PlaceExplicitTool(Service, 669.5, 2349, 669.5, 2369)",
      "PlaceExplicitTool(Service, 445.5, 1000, 465.5, 1000)",
      "PlaceExplicitTool(Swage, 445.5, 1459, 554.5, 1459)",
  };
  EXPECT_EQ(Plugin.CAD->Log, expected);
}

struct TReadCase {
  const char* What;
  std::string Xml;
  std::string Expected;  // an entry of the call log
};

TEST_F(Reader, PartCasesReachTheApplicationAsWritten) {
  const std::string stud = "<STICK Name=\"S1\" Type=\"Stud\">\n<START>100,0,0</START>\n<END>100,2400,0</END>\n";
  const std::vector<TReadCase> cases = {
      {"stick reference from the third attribute",
       Doc("<DRAWING_INFO Stick_Ref=\"Right\" Units=\"Metric\" Envelope_Ref=\"Left\">\n</DRAWING_INFO>",
           Wall(stud + "</STICK>\n")),
       "Set_ClipRef(1)"},
      {"label size and angle by position",
       Doc("",
           Wall("", "ExternalWall",
                "<LABEL Text=\"A\" Layer=\"L1\" Size=\"x\" Angle=\"7\">\n<LOCATION>10,0,20</LOCATION>\n</LABEL>\n")),
       "PlaceLabelEx(A, 10, 20, 50, 0, L1, true)"},
      {"reinforcement with blanks",
       Doc("", Wall(stud + "<REINFORCED>\n<OFFSET> 40 </OFFSET>\n<LENGTH> 600 </LENGTH>\n<TIGHT> TRUE </TIGHT>\n"
                           "</REINFORCED>\n</STICK>\n")),
       "Reinforce(40, 600, true)"},
      {"job number and client unwrapped", Doc("", Wall("")), "NewProject(House, Smith, 1234)"},
      {"unknown frame type", Doc("", Wall("", "CeilingPanel")), "NewFrame(W1, 5, 0, 0, 3000, 0, 0, 0)"},
      {"inch points converted",
       Doc("<DRAWING_INFO Units=\"Inches\">\n</DRAWING_INFO>",
           "<PLAN Name=\"P\" Type=\"Floor\">\n<ELEVATION>100</ELEVATION>\n<LINE Layer=\"default\">\n"
           "<START>10,0,0</START>\n<END>10,0,5</END>\n</LINE>\n</PLAN>"),
       "PlaceLineEx(254, 0, 254, 127, default, true)"},
      {"plan elevation not converted",
       Doc("<DRAWING_INFO Units=\"Inches\">\n</DRAWING_INFO>",
           "<PLAN Name=\"P\" Type=\"Floor\">\n<ELEVATION>100</ELEVATION>\n</PLAN>"),
       "NewPlan(floor, P, 100)"},
      {"label inside a stick is a plan entity",
       Doc("",
           Wall(stud + "<LABEL Text=\"T\" Size=\"5\" Angle=\"0\">\n<LOCATION>1,2,3</LOCATION>\n</LABEL>\n</STICK>\n")),
       "PlaceLabelEx(T, 1, 3, 5, 0, , true)"},
  };
  for (const auto& c : cases) {
    Plugin.CAD->Log.clear();
    const auto log = ReadAndBuild(c.Xml);
    EXPECT_TRUE(Has(log, c.Expected)) << c.What << "\n" << ::testing::PrintToString(log);
  }
}

TEST_F(Reader, TwoSticksOnOneLineFailTheFile) {
  const std::string xml =
      Doc("", Wall("<STICK Name=\"A\" Type=\"Stud\">\n<START>0,0,0</START>\n<END>0,2400,0</END>\n</STICK> "
                   "<STICK Name=\"B\" Type=\"Stud\">\n<START>600,0,0</START>\n<END>600,2400,0</END>\n</STICK>\n"));
  EXPECT_FALSE(Imp.ImportFile(Write("oneline.xml", xml)));
}

// A stick that cannot be made as the file means it refuses the file before anything is built,
// naming its frame and itself: without an end it would run to the frame's origin, with its ends at
// one point it would have no length, a type the import does not make would be left out, and a
// second stick of one name could not be told from the first.
TEST_F(Reader, BrokenSticksRefuseTheFileNamingFrameAndStick) {
  const std::string good =
      "<STICK Name=\"St1\" Type=\"Stud\">\n<START>100,0,0</START>\n<END>100,2400,0</END>\n</STICK>\n";
  struct Case {
    std::string sticks, said;
  } cases[] = {
      {"<STICK Name=\"St2\" Type=\"Stud\">\n<START>600,0,0</START>\n</STICK>\n",
       "The FRAME W1: its STICK St2 has no END"},
      {"<STICK Name=\"St2\" Type=\"Stud\">\n<END>600,2400,0</END>\n</STICK>\n",
       "The FRAME W1: its STICK St2 has no START"},
      {"<STICK Name=\"St2\" Type=\"Stud\">\n<START>600,0,0</START>\n<END>600,0,0</END>\n</STICK>\n",
       "The FRAME W1: its STICK St2 has no length: its START and END are one point"},
      {"<STICK Name=\"St2\" Type=\"Banana\">\n<START>600,0,0</START>\n<END>600,2400,0</END>\n</STICK>\n",
       "The FRAME W1: its STICK St2 has the type \"Banana\", which is neither Plate nor Stud"},
      {"<STICK Name=\"St1\" Type=\"Stud\">\n<START>600,0,0</START>\n<END>600,2400,0</END>\n</STICK>\n",
       "The FRAME W1: its STICK St1 has the name of another stick"},
  };
  for (const Case& c : cases) {
    try {
      Imp.ImportFile(Write("broken.xml", Doc("", Wall(good + c.sticks))));
      ADD_FAILURE() << "accepted: " << c.said;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.said);
    }
    EXPECT_TRUE(Plugin.CAD->Log.empty()) << ::testing::PrintToString(Plugin.CAD->Log);
  }
  // The same sticks mended are read and built.
  ReadAndBuild(Doc("", Wall(good + "<STICK Name=\"St2\" Type=\"Plate\">\n<START>0,0,0</START>\n<END>3000,0,0</END>\n"
                                   "</STICK>\n")));
  EXPECT_EQ(Plugin.CAD->Calls("PlaceStud").size(), 1u);
}

TEST_F(Reader, PlanElevationStartsAtZeroForEachFile) {
  ReadAndBuild(Doc("", "<PLAN Name=\"P\" Type=\"Floor\">\n<ELEVATION>500</ELEVATION>\n</PLAN>"));
  Plugin.CAD->Log.clear();
  ReadAndBuild(
      Doc("", "<PLAN Name=\"Q\" Type=\"Floor\">\n<FRAME Name=\"W1\">\n" + std::string(Envelope) + "</FRAME>\n</PLAN>"));
  EXPECT_EQ(Plugin.CAD->Calls("NewFrame"), std::vector<std::string>{"NewFrame(W1, 0, 0, 0, 3000, 0, 0, 0)"});
}

TEST_F(Reader, ReadErrorsShowTheirBoxAndRaiseTheirText) {
  for (const char* start : {"100,0", "nan,0,0", "1e999,0,0", "100;0;0"}) {
    const std::string xml =
        Doc("", Wall(std::string("<STICK Name=\"S9\" Type=\"Stud\">\n<START>") + start + "</START>\n</STICK>\n"));
    Driver.AnswerMessage("Invalid stick data for STICK START S9", gui::mrOk);
    try {
      Imp.ImportFile(Write("badstart.xml", xml));
      ADD_FAILURE() << "accepted " << start;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Invalid stick data for STICK START");
    }
    EXPECT_EQ(Driver.Report(), "") << start;
  }
}

// Documents the reader refuses before it makes anything, each with a clear text.
TEST_F(Reader, RefusedDocuments) {
  const std::string body = "<MORVANTA_IMPORT Name=\"H\">\n<JOBNUM>1</JOBNUM>\n<CLIENT>C</CLIENT>\n</MORVANTA_IMPORT>\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<?xml version=\"1.0\"?>\n" + body, "no document type declaration"},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE MORVANTA_IMPORT SYSTEM \"x.dtd\" [\n<!ENTITY e \"boom\">\n]>\n" + body,
       "declares entities"},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE MORVANTA_IMPORT PUBLIC \"-//X//Y\" \"x.dtd\" [\n"
       "<!ENTITY e SYSTEM \"file:///etc/passwd\">\n]>\n" +
           body,
       "declares entities"},
      {Doc("", Wall("<STICK Name=\"S1\">\n</STICK>\n")), "STICK lacks attributes"},
      {Doc("", "<PLAN Name=\"P\" Type=\"Floor\">\n<FRAME Name=\"F\">\n</FRAME>\n</PLAN>"), "has no ENVELOPE"},
      {Doc("", "<PLAN Name=\"P\" Type=\"Attic\">\n</PLAN>"), "type \"attic\""},
      // A name holding "%s" is shown as it is, the type where the message puts it.
      {Doc("", "<PLAN Name=\"P%s\" Type=\"Attic\">\n</PLAN>"), "The PLAN P%s has the type \"attic\""},
  };
  for (const auto& [xml, text] : cases) {
    try {
      Imp.ImportFile(Write("refused.xml", xml));
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  }
}

TEST_F(Reader, SecondVerticesReplaceTheFirstAndBlanksSeparateNumbers) {
  const std::string poly =
      "<POLYGON Name=\"G\" Layer=\"default\">\n<VERTICES>\n<VERTEX>1,0,1</VERTEX>\n"
      "<VERTEX>2,0,2</VERTEX>\n<VERTEX>3,0,3</VERTEX>\n</VERTICES>\n<VERTICES>\n"
      "<VERTEX>5 0 6</VERTEX>\n<VERTEX>7 , 0 , 8</VERTEX>\n</VERTICES>\n</POLYGON>\n";
  const auto log = ReadAndBuild(Doc("", "<PLAN Name=\"P\" Type=\"Floor\">\n" + poly + "</PLAN>"));
  EXPECT_TRUE(Has(log, "PlaceFaceEx(G, default, [5 6; 7 8], true, true)")) << ::testing::PrintToString(log);
}

TEST_F(Reader, UnparsableFileSaysSo) {
  Driver.AnswerMessage("Unable to parse XML document", gui::mrOk);
  EXPECT_FALSE(Imp.ImportFile(Write("broken.xml", std::string(Prolog) + "<MORVANTA_IMPORT Name=\"x\">\n")));
  EXPECT_EQ(Driver.Report(), "");
}

}  // namespace
