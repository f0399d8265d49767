// End to end: the truss builder in cadhost on plans made by ezdxf. c:ttd takes the plan off and
// "To Cad" draws the chosen truss (border with its data records, member outlines, supports and its
// engineering status, the job record marked "zt_2010"); c:tan in such a drawing rechecks the truss
// in view and writes its status; the drawings are read back by ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "testing/RunCommand.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-builder");
  return folder;
}

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

class TrussBuilder : public private_registry_test {
 protected:
  TrussBuilder() : private_registry_test(dir(), "config-") {
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    std::filesystem::copy_file(ENGINEERING_DATA_DIR "/E.da6", dir() + "/c/zeltwall/library/E.da6",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string plan(const std::string& name, const std::string& spans) {
    const std::string path = dir() + "/" + name + "-in.dxf";
    python("make_truss_plan.py", "'" + path + "' " + spans);
    return path;
  }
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
  std::string details(const std::string& drawing) { return python("read_truss_details.py", "'" + drawing + "'"); }
};

}  // namespace

// The first truss (selected when the dialog opens) drawn, then rechecked by c:tan: its status
// text reads "Engineering Status = " and the status, colour 2 for a passed truss.
TEST_F(TrussBuilder, ToCadDrawsTheTrussAndTanRechecksIt) {
  const std::string in = plan("tocad", "7000 7000");
  const std::string images = dir() + "/tocad-images";
  std::filesystem::create_directories(images);
  cadhost_run drawn = run("tocad", "ttd\n<dialog truss_main 1>\n", in, {"--dialog-images", images});
  ASSERT_EQ(drawn.exit_code, 0) << drawn.transcript;
  EXPECT_TRUE(std::filesystem::exists(images + "/truss_main-1.png")) << drawn.log;
  const std::string first = details(drawn.saved);
  EXPECT_NE(first.find("zt_2010 2010\nborder T1 size "), std::string::npos) << first;
  EXPECT_NE(first.find("truss bchord 1\n"), std::string::npos) << first;
  EXPECT_NE(first.find("supports 2\n"), std::string::npos) << first;
  EXPECT_NE(first.find("status 'Engineering Status = Passed "), std::string::npos) << first;
  // The sheet as the drawing's own reader sees it: a clean audit, the border's records in order.
  const std::string sheet = testing_support::CommandOutput(
      "/usr/bin/python3 " MV_TEST_DATA_DIR "/../../drawing/tests/data/read_sheet.py '" + drawn.saved + "' 2>&1");
  EXPECT_NE(sheet.find("audit errors 0\nborder apps view name,border size,text size,takeoff data,shape data,"
                       "geometry data,load data,batten data,truss reference,engineer data\n"),
            std::string::npos)
      << sheet;

  cadhost_run checked = run("tan", "tan\n", drawn.saved);
  ASSERT_EQ(checked.exit_code, 0) << checked.transcript;
  const std::string after = details(checked.saved);
  EXPECT_NE(after.find("status 'Engineering Status = Passed "), std::string::npos) << after << checked.transcript;
  EXPECT_NE(after.find("colour 2 data 'Passed "), std::string::npos) << after;
  // The recheck draws the truss's on-page lists again.
  EXPECT_NE(python("read_drawing.py", "'" + checked.saved + "'").find("entity LWPOLYLINE Cutting_list"),
            std::string::npos)
      << checked.transcript;
}

// A truss that fails reads colour 1; one that nothing holds any more (its supports taken out of
// the drawing) is a calculation error, colour 5. Either is a design that cannot be made: tan says
// so and fails the run.
TEST_F(TrussBuilder, TanColoursFailuresAndCalculationErrors) {
  cadhost_run failing = run("fail", "ttd\n<dialog truss_main 1>\ntan\n", plan("fail", "16000"));
  ASSERT_EQ(failing.exit_code, 1) << failing.transcript;
  EXPECT_TRUE(std::regex_search(failing.transcript, std::regex("Truss \\S+ does not pass its engineering")))
      << failing.transcript;
  const std::string failed = details(failing.saved);
  EXPECT_NE(failed.find("status 'Engineering Status = Failed "), std::string::npos) << failed;
  EXPECT_NE(failed.find("colour 1 data 'Failed "), std::string::npos) << failed;

  cadhost_run drawn = run("unheld-draw", "ttd\n<dialog truss_main 1>\n", plan("unheld", "7000"));
  ASSERT_EQ(drawn.exit_code, 0) << drawn.transcript;
  const std::string unheld = dir() + "/unheld-nosupports.dxf";
  python("drop_supports.py", "'" + drawn.saved + "' '" + unheld + "'");
  cadhost_run checked = run("unheld", "tan\n", unheld);
  ASSERT_EQ(checked.exit_code, 1) << checked.transcript;
  const std::string text = details(checked.saved);
  EXPECT_NE(text.find("status 'Engineering Status = Calculation Error' colour 5 data 'Calculation Error'"),
            std::string::npos)
      << text;
}

// One status for a truss: after an edit marks a passed truss failed, and again after tan engineers
// it anew, the sheet's status text, the engineering summary (tes) and the machine output's gate
// (tcnc) each give the same status, though the border keeps the record the truss was drawn with.
TEST_F(TrussBuilder, TesTheSheetAndTheMachineGateAgreeOnAStatus) {
  std::filesystem::create_directories(dir() + "/c/jobs");
  cadhost_run drawn = run("agree-draw", "ttd\n<dialog truss_main 1>\n", plan("agree", "7000"));
  ASSERT_EQ(drawn.exit_code, 0) << drawn.transcript;
  std::smatch web;
  const std::string first = details(drawn.saved);
  ASSERT_NE(first.find("status 'Engineering Status = Passed "), std::string::npos) << first;
  ASSERT_TRUE(std::regex_search(first, web, std::regex("web at (\\S+)"))) << first;

  const std::string list = "tes\n<dialog zt_summary 249;32785>\nc:\\jobs\\status.csv\n";
  const std::string gate = "tcnc\n\n";  // the question's No: nothing written while a truss is held
  std::string in = drawn.saved;
  for (const auto& [name, edit] :
       {std::pair<std::string, std::string>{"agree-edit", "tew\n" + web[1].str() + "\n\n"}, {"agree-tan", "tan\n"}}) {
    SCOPED_TRACE(name);
    const cadhost_run edited = run(name, edit, in);
    in = edited.saved;
    std::smatch shown;
    const std::string text = details(edited.saved);
    ASSERT_TRUE(std::regex_search(text, shown, std::regex("status 'Engineering Status = ([^']*)'"))) << text;
    const std::string status = shown[1].str();
    const bool passes = status.rfind("Passed", 0) == 0;
    if (name == "agree-edit") {
      EXPECT_EQ(status, "Failed") << edited.transcript;
    }

    std::filesystem::remove(dir() + "/c/jobs/status.csv");
    const cadhost_run listed = run(name + "-tes", list + gate, edited.saved);
    EXPECT_EQ(read_file_text(dir() + "/c/jobs/status.csv"),
              std::string("T1,Standard Truss,N2,SHEET,") + (passes ? "Passed" : "Failed") + ",\r\n")
        << status << "\n"
        << listed.transcript;
    EXPECT_EQ(listed.exit_code, passes ? 0 : 1) << listed.transcript;
    if (!passes) {
      EXPECT_NE(listed.transcript.find("Truss T1 (sheet 1): Engineering Status = " + status + "\n"), std::string::npos)
          << listed.transcript;
    }
  }
}

// A drawing of the current model without a drawn truss: c:tan says so, changes nothing and fails.
TEST_F(TrussBuilder, TanWithoutADrawnTruss) {
  const std::string in = dir() + "/tan-none-in.dxf";
  python("make_drawing.py", "'" + in + "' zt_2010");
  cadhost_run r = run("tan-none", "tan\n", in);
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("\nSorry...No existing truss details were found..."), std::string::npos) << r.transcript;
  EXPECT_EQ(python("read_drawing.py", "'" + r.saved + "'"), python("read_drawing.py", "'" + in + "'"));
}

// The builder reads the plan's truss lines and the drawn truss's sheet records whole: a spacing
// "6OO" on the plan (once a truss designed at 6 mm, its loads a hundredth of the roof's), on the
// drawn sheet's take-off record, a sheet's geometry field or its snow load after "@" that is no
// number is refused naming where it was, and the run fails (status 1) without passing the truss
// anew; the intact drawing rechecks as it did.
TEST_F(TrussBuilder, ADamagedPlanOrSheetNumberIsRefusedNamingIt) {
  const std::string in = plan("damage", "7000");
  const std::string plan_damaged = dir() + "/damage-plan.dxf";
  python("damage_record.py", "'" + in + "' '" + plan_damaged + "' zt_sp 6OO");
  cadhost_run refused = run("damage-plan", "ttd\n<dialog truss_main 1>\n", plan_damaged);
  EXPECT_EQ(refused.exit_code, 1) << refused.transcript;
  EXPECT_TRUE(std::regex_search(refused.transcript,
                                std::regex("the plan line \\(handle \\w+\\): the \"zt_sp\" record has a field 0 "
                                           "\\(its value, \"6OO\"\\) that is no number")))
      << refused.transcript;
  EXPECT_EQ(details(refused.saved).find("border T1"), std::string::npos);

  cadhost_run drawn = run("damage-draw", "ttd\n<dialog truss_main 1>\n", in);
  ASSERT_EQ(drawn.exit_code, 0) << drawn.transcript;
  const std::string intact = details(drawn.saved);
  const cadhost_run checked = run("damage-intact", "tan\n", drawn.saved);
  ASSERT_EQ(checked.exit_code, 0) << checked.transcript;
  EXPECT_EQ(details(checked.saved), details(run("damage-intact-again", "tan\n", drawn.saved).saved));
  const struct {
    const char *app, *text, *field, *refused;
  } cases[] = {
      {"takeoff data", "6OO", "5",
       "the take-off record of truss T1 has a field 5 (spacing, \"6OO\") that is no number"},
      {"takeoff data", "N2-SHEET@1,5", "3",
       "the loading \"N2-SHEET@1,5\" of truss T1 has a snow load after \"@\" (\"1,5\") that is no number"},
      {"takeoff data", "7OOO", "8", "the take-off record of truss T1 has a field 8 (span, \"7OOO\") that is no number"},
      {"geometry data", "1OO", "16", "of truss T1 has a field 16 (geometry field 16, \"1OO\") that is no number"},
      {"takeoff data", "1O", "24",
       "the take-off record of truss T1 has a field 24 (quantity, \"1O\") that is no number"},
      {"load data", "0,5", "4", "has a field 4 (roof dead load, \"0,5\") that is no number"},
      {"batten data", "9OO", "7", "has a field 7 (batten spacing, \"9OO\") that is no number"},
      {"takeoff data", "AN0001", "--twice", "the \"takeoff data\" record is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " " + c.text);
    const std::string damaged = dir() + "/damage-sheet.dxf";
    ASSERT_EQ(python("damage_record.py",
                     "'" + drawn.saved + "' '" + damaged + "' '" + c.app + "' '" + c.text + "' " + c.field),
              "");
    cadhost_run r = run("damage-sheet", "tan\n", damaged);
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find(c.refused), std::string::npos) << r.transcript;
    // The truss is not rechecked: a sheet whose records are read is marked unknown, one refused
    // before (a record given twice) keeps the status it was drawn with.
    const std::string after = details(r.saved);
    const bool twice = std::string(c.field) == "--twice";
    EXPECT_EQ(after.substr(after.find("status ")),
              twice ? intact.substr(intact.find("status "))
                    : "status 'Engineering Status = Unknown' colour 5 data 'Passed 45%'\nweb at " +
                          intact.substr(intact.find("web at ") + 7))
        << after;
  }
}

// A label is one design for all its plan lines: it passes or fails, on its sheet and in its
// printed report, as designed for the line it fares worst on, wherever that line lies. Three
// lines of T1 on walls 7000 apart, laid at 0, 600 and 2400, carry strips of roof 300, 1200 and
// 900 wide (half the way to the line beside, none past the last); at 0, 1200 and 2400, 600,
// 1200 and 600. Either is designed for its 1200 strip: the status of T1 laid once between two
// lines 1200 away (its first line was once the design's: 39 % for the 300 strip, against 79 %).
// Each line keeps the reactions of its own strip: the widest line those of that design.
TEST_F(TrussBuilder, ALabelIsDesignedForTheWorstOfItsLines) {
  std::filesystem::create_directories(dir() + "/c/jobs");
  const auto built = [this](const std::string& name, const std::string& lines, bool print) {
    const std::string script = print ? "ttd\n<dialog truss_main 1010;1>\n<dialog truss_poptions 1>\n<print "
                                       "c:\\jobs\\" +
                                           name + ".pdf>\n"
                                     : "ttd\n<dialog truss_main 1>\n";
    const cadhost_run r = run(name, script, plan(name, lines));
    EXPECT_EQ(r.exit_code, 0) << r.transcript;
    std::smatch status;
    const std::string text = details(r.saved);
    EXPECT_TRUE(std::regex_search(text, status, std::regex("status 'Engineering Status = ([^']*)'"))) << text;
    // Per line of T1, by its place across the plan: its first support's G.
    std::map<double, double> g;
    std::istringstream kept(python("read_reactions.py", "'" + r.saved + "'"));
    for (std::string line; std::getline(kept, line);) {
      std::istringstream words(line);
      std::string label, bar;
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0, at = 0, dead = 0;
      if (words >> label >> x1 >> y1 >> x2 >> y2 >> bar >> at >> dead && label == "T1") g[y1] = dead;
    }
    return std::make_pair(status[1].str(), g);
  };
  const auto alone = built("worst-alone", "7000:T2@-1200 7000:T1@0 7000:T3@1200", false);
  ASSERT_EQ(alone.first, "Passed 79%");
  const double wide = alone.second.at(0);
  const auto first_narrow = built("worst-second", "7000:T1@0 7000:T1@600 7000:T1@2400", true);
  EXPECT_EQ(first_narrow.first, alone.first);
  const std::string report =
      testing_support::CommandOutput("pdftotext -layout '" + dir() + "/c/jobs/worst-second.pdf' - 2>&1");
  EXPECT_NE(report.find("Engineering Status = Passed 79%"), std::string::npos) << report;
  EXPECT_EQ(report.find("Engineering Status = Passed 39%"), std::string::npos) << report;
  // The roof's G per support grows with the strip from the truss's own weight: G = a + b w.
  const std::map<double, double>& g = first_narrow.second;
  ASSERT_EQ(g.size(), 3u);
  EXPECT_NEAR(g.at(600), wide, 0.0005);
  const double b = (g.at(600) - g.at(0)) / 900, a = g.at(0) - 300 * b;
  EXPECT_GT(a, 0);
  EXPECT_NEAR(g.at(2400), a + 900 * b, 0.0005);
  const auto middle_wide = built("worst-middle", "7000:T1@0 7000:T1@1200 7000:T1@2400", false);
  EXPECT_EQ(middle_wide.first, alone.first);
  EXPECT_NEAR(middle_wide.second.at(1200), wide, 0.0005);
  EXPECT_NEAR(middle_wide.second.at(0), a + 600 * b, 0.0005);
}
