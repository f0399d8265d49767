// The label finders, the status marks and the failure markers against an in-process host, on
// drawings made by ezdxf (data/make_drawn_truss.py).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "testing/RunCommand.h"
#include "truss/editing/truss_failure.h"
#include "truss/editing/truss_status_marks.h"

namespace {

class Editing : public HostSession {
 protected:
  // A drawing of the fixture script opened in the host.
  void open(const std::string& name, const std::string& args) {
    const std::string path =
        ::testing::TempDir() + "/zelttruss-editing-" + name + "-" + std::to_string(::getpid()) + ".dxf";
    testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_drawn_truss.py '" + path + "' " + args);
    h().open_drawing(path);
  }
  // The status text of the drawn truss: its text, colour and records.
  std::string status() {
    sds_name ss, text;
    sds_resbuf* filter = sds_buildlist(RTDXF0, "TEXT", -3, 1001, "engineer data", 0);
    sds_ssget("X", nullptr, nullptr, filter, ss);
    sds_relrb(filter);
    sds_ssname(ss, 0, text);
    sds_ssfree(ss);
    std::string shown, engineer, analysis;
    int colour = 256;
    get_entity_string(text, shown, 1);
    get_entity_integer(text, colour, 62);
    get_xdata_text(text, engineer, 1000, "engineer data");
    get_xdata_text(text, analysis, 1000, "zt_status");
    return shown + " / " + std::to_string(colour) + " / " + engineer + " / " + analysis;
  }
};

}  // namespace

// The first label of the window is read; a record in parentheses without them; a record that
// stops before its quantity (field 27) has none; a window without labels keeps 1 and "??". A
// quantity that is no number, or the record given twice, is refused naming the label: the machine
// files count the truss by it.
TEST_F(Editing, LabelFindersReadTheFirstLabelOfTheWindow) {
  open("labels", "labels");
  const struct {
    sds_point a, b;
    int number;
    const char* text;
    const char* refused;
  } cases[] = {{{0, 0, 0}, {600, 400, 0}, 7, "LABEL1", ""},
               {{0, 250, 0}, {600, 400, 0}, 9, "LABEL2", ""},
               {{4900, 0, 0}, {5600, 200, 0}, 0, "LABEL3", ""},
               {{7000, 7000, 0}, {8000, 8000, 0}, 1, "??", ""},
               {{6900, 0, 0},
                {7600, 200, 0},
                1,
                "??",
                "the \"zt_data\" record has a field 27 (quantity, \"9O\") that is no number"},
               {{6900, 250, 0}, {7600, 400, 0}, 1, "??", "the \"zt_data\" record is given twice"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int number = 1;
    std::string text = "??", refused;
    try {
      find_truss_label(c.a, c.b, number, text);
    } catch (const record_error& e) {
      refused = e.what();
    }
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(text, c.text);
    if (*c.refused) {
      EXPECT_EQ(refused.rfind("the truss label (handle ", 0), 0u) << refused;
      EXPECT_NE(refused.find(c.refused), std::string::npos) << refused;
    } else {
      EXPECT_EQ(refused, "");
    }
  }
}

// The status text of the truss in view marked failed: the engineering wording wins on a text
// carrying both records; "Non Structural" is never marked; the engineering mark leaves an analysis
// record alone.
TEST_F(Editing, StatusMarks) {
  const struct {
    const char* args;
    void (*mark)();
    const char* after;
  } cases[] = {
      {"truss", mark_engineering_failed, "Engineering Status = Failed / 1 / F / "},
      {"truss both=1", mark_analysis_failed, "Engineering Status = Failed / 1 / F / F"},
      {"truss both=1", mark_engineering_failed, "Engineering Status = Failed / 1 / F / Passed 50%"},
      {"truss 'status=Non Structural'", mark_analysis_failed,
       "Engineering Status = Non Structural / 2 / Non Structural / "},
  };
  for (const auto& c : cases) {
    open("marks", c.args);
    c.mark();
    EXPECT_EQ(status(), c.after) << c.args;
  }
}

// c:tsf marks the failed, suspect and support failure statuses, a text carrying both records by
// its analysis record, and says so in a message box; a second run's redraw clears the first run's
// markers.
TEST_F(Editing, FailureMarkersMarkFailedAndSuspectStatuses) {
  open("failures", "labels");
  gui::THeadlessDriver driver;
  driver.AnswerMessage("A failure on some trusses were detected", gui::mrOk);
  driver.AnswerMessage("A failure on some trusses were detected", gui::mrOk);
  truss_failure::run_tsf();
  truss_failure::run_tsf();
  std::set<std::string> marked;
  for (const auto& m : h().markers) marked.insert(std::to_string(int(m.from.x)) + "," + std::to_string(int(m.from.y)));
  EXPECT_EQ(h().markers.size(), 3u * 12);
  EXPECT_EQ(marked, (std::set<std::string>{"1000,2000", "1000,3000", "1000,4000"}));
  EXPECT_EQ(driver.Messages().size(), 2u);
}
