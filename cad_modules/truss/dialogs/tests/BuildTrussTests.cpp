// The Build Truss dialog (185) under the headless driver against an in-process host: the rules
// that keep its fields consistent as the designer edits, and the colours that show where a value
// came from. The hand-over to the LISP side is tested end to end (detailing/tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/dialogs/zt_build_truss.h"

namespace {

constexpr gui::TColor kRed = 0x0000ff, kBlue = 0xff0000, kGrey = 0xc8d0d4;

class BuildTruss : public HostSession {
 protected:
  // btx on the default record: the steps run in the dialog, which is then cancelled.
  void open(std::function<void(gui::TFormDriver&)> steps) {
    bool shown = false;
    driver_.OnModal("zt_build_truss", [steps, &shown](gui::TFormDriver& u) {
      shown = true;
      steps(u);
      u.Click(2);
    });
    zt_build_truss::run_btx();
    EXPECT_TRUE(shown);
  }
  // The type chosen through button 7.
  void choose_type(gui::TFormDriver& u, const std::string& type) {
    driver_.OnModal("zj_options", [type](gui::TFormDriver& list) { list.Choose("1033", type).Click(1); });
    u.Click(7);
  }
  static const zt_build_truss& form(gui::TFormDriver& u) { return static_cast<const zt_build_truss&>(u.Form()); }
  static bool grey(gui::TFormDriver& u, int id) {
    const auto& b = form(u).state(id).brush();
    return b && *b == kGrey;
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

// The type's rules: the right-hand side of a one-sided type locked (grey, red text) and of a
// two-sided one open (white, red); a frame leaves only the frame and rail heights open; the
// oncoming span of a radial truss is half the span, of a girder the span; rafters choose a chord
// material.
TEST_F(BuildTruss, TheTypeSetsTheLayout) {
  struct {
    const char* type;
    bool right_open;
    const char* oncoming;
    const char* chord;
  } cases[] = {
      {"Half Truss", false, "0", "None Available"},           {"Standard Truss", true, "0", "None Available"},
      {"Radial Truss", true, "4500", "None Available"},       {"Girder Truss", true, "9000", "None Available"},
      {"Half Girder Truss", false, "9000", "None Available"}, {"Hip Rafter", false, "0", "Auto Select"},
  };
  for (const auto& c : cases) {
    open([&](gui::TFormDriver& u) {
      u.Type("1002", "9000");
      choose_type(u, c.type);
      EXPECT_EQ(u["1001"].Text(), c.type);
      for (const char* id : {"1005", "1015", "9"}) EXPECT_EQ(u[id].Enabled(), c.right_open) << c.type << " " << id;
      EXPECT_EQ(form(u).state(1005).text_colour(), kRed) << c.type;
      EXPECT_EQ(grey(u, 1005), !c.right_open) << c.type;
      EXPECT_EQ(u["1030"].Text(), c.oncoming) << c.type;
      EXPECT_EQ(u["1021"].Text(), c.chord) << c.type;
      EXPECT_EQ(u["8"].Enabled(), std::string(c.chord) == "Auto Select") << c.type;
      EXPECT_EQ(u["1026"].Text(), "0") << c.type;
    });
  }
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(BuildTruss, GableFrameLeavesTheFrameAndRailHeights) {
  open([&](gui::TFormDriver& u) {
    choose_type(u, "Gable Frame");
    EXPECT_EQ(u["1116"].Caption(), "Frame Height");
    EXPECT_EQ(u["1117"].Caption(), "Rail Height");
    for (const char* id : {"1004", "1010", "1034", "1", "2", "3", "4", "7"}) EXPECT_TRUE(u[id].Enabled()) << id;
    for (const char* id :
         {"1002", "1003", "1005", "1006", "1008", "1011", "1014", "1015", "1018", "1020", "1026", "1030", "8", "9"})
      EXPECT_FALSE(u[id].Enabled()) << id;
    choose_type(u, "Standard Truss");
    EXPECT_EQ(u["1116"].Caption(), "LH Pitch");
    for (const char* id : {"1002", "1005", "1011", "1013", "1017"}) EXPECT_TRUE(u[id].Enabled()) << id;
  });
}

// Edits: the span and cut-offs give the support points (computed, red), the span over 25000
// alerts at each change; the left pitch is copied to the right; the left eave clears the bridge
// bracket when it leaves the field with anything but "0"; ticking a bridge bracket sets its eave
// to 0 and its trussed eave off.
TEST_F(BuildTruss, EditsKeepTheFieldsConsistent) {
  open([&](gui::TFormDriver& u) {
    u.Type("1002", "8000").Type("1008", "300").Type("1009", "200");
    EXPECT_EQ(u["1020"].Text(), "0 7500");
    EXPECT_EQ(form(u).state(1020).text_colour(), kRed);
    EXPECT_EQ(form(u).state(1009).text_colour(), kBlue);
    u.Type("1002", "25001").Type("1002", "25002").Type("1002", "9000");
    u.Type("1004", "22.5");
    EXPECT_EQ(u["1005"].Text(), "22.5");
    u.Check("1034", true).Type("1006", "0").Focus("1019");
    EXPECT_TRUE(u["1034"].Checked());
    u.Type("1006", "450").Focus("1019");
    EXPECT_FALSE(u["1034"].Checked());
    u.Type("1007", "450").Check("1035", true);
    EXPECT_EQ(u["1007"].Text(), "0");
    EXPECT_FALSE(u["1037"].Checked());
    EXPECT_EQ(form(u).right_eave_record, "0 0 0 0");
  });
  std::size_t alerts = 0;
  for (std::size_t at = 0; (at = log().find("alert This truss span is over 25m", at)) != std::string::npos; ++at)
    ++alerts;
  EXPECT_EQ(alerts, 2u) << log();
  EXPECT_EQ(driver_.Report(), "");
}

// A stored record of another version is replaced by the default before the dialog shows, and
// the dialog opens on it.
TEST_F(BuildTruss, AnOutdatedRecordIsReplaced) {
  std::string old = zt_build_truss::kDefaultRecord;
  old.replace(old.find("11.397"), 6, "11.396");
  write_setting("Zelttruss", "Build Truss", "\"Half Truss\" 9999 " + old.substr(old.find(" 1 N1")));
  std::string span;
  open([&](gui::TFormDriver& u) { span = u["1002"].Text(); });
  EXPECT_EQ(span, "7500");
  std::string stored;
  read_setting("Zelttruss", "Build Truss", stored);
  EXPECT_EQ(stored, zt_build_truss::kDefaultRecord);
}

// The dialog as it opens on a half truss (the right-hand side locked), a frame and a hip rafter.
TEST_F(BuildTruss, RenderEachLayout) {
  gui::qt::Initialise();
  for (const char* type : {"Half Truss", "Gable Frame", "Hip Rafter"}) {
    auto dialog = gui::CreateForm<zt_build_truss>();
    dialog->value(zt_build_truss::kType) = type;
    dialog->value(zt_build_truss::kSpan) = "9000";
    dialog->OnInitDialog();
    std::string name = type;
    std::replace(name.begin(), name.end(), ' ', '_');
    ASSERT_TRUE(
        gui::qt::SaveFormImage(*dialog, std::string(MV_BINARY_DIR) + "/zelttruss_build_truss_" + name + ".png"));
  }
}

// Inherit takes the sheet label's truss record, read whole: its pitches "20000 2OOOO" (once the
// right pitch 2 degrees) or the record given twice are refused naming the label, said, and the
// dialog keeps what it showed; the intact record's span and pitches are shown.
TEST_F(BuildTruss, InheritRefusesADamagedLabelRecord) {
  double x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(draw_sheet_border(x, y));
  sds_point at = {x, y + 2000, 0};  // wholly inside the sheet's window (up to y + 3070)
  sds_resbuf* text = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 100.0, 1, "T1", 0);
  ASSERT_EQ(sds_entmake(text), RTNORM);
  sds_relrb(text);
  sds_name label;
  sds_entlast(label);
  const auto record = [](const char* pitches) {
    std::string r = std::string("(Generic N2-SHEET 600 \"") + pitches + "\" STD 6400 0 T1";
    for (int f = 8; f < 28; ++f) r += " 0";
    return r + ")";
  };
  const struct {
    std::vector<std::string> texts;
    const char *span, *right_pitch, *refused;
  } cases[] = {
      {{record("20000 25000")}, "6400", "25", ""},
      {{record("20000 2OOOO")}, "7500", "", "field 1 (right pitch, \"2OOOO\") that is no number"},
      {{record("20000 25000"), record("20000 20000")}, "7500", "", "the \"zt_data\" record is given twice"},
  };
  for (const auto& cs : cases) {
    set_xdata_texts(label, "zt_data", cs.texts);
    std::string span, right_pitch;
    h().transcript.clear();
    open([&](gui::TFormDriver& u) {
      u.Click(zt_build_truss::kInherit);
      span = u["1002"].Text();
      right_pitch = u["1005"].Text();
    });
    EXPECT_EQ(span, cs.span) << cs.texts[0];
    if (!*cs.refused) {
      EXPECT_EQ(right_pitch.rfind(cs.right_pitch, 0), 0u) << right_pitch;
      EXPECT_EQ(h().transcript.text().find("zt_data"), std::string::npos) << h().transcript.text();
    } else {
      EXPECT_NE(h().transcript.text().find("the truss label (handle "), std::string::npos) << h().transcript.text();
      EXPECT_NE(h().transcript.text().find(cs.refused), std::string::npos) << h().transcript.text();
    }
  }
  EXPECT_EQ(driver_.Report(), "");
}

// Build takes only whole numbers: a span "9OOO", a pitch "22,5" or a quantity "nan" is named by the
// alert and the dialog stays open, building nothing, where the truss was built by its leading
// digits. While typing, a span or pitch that is no number works out no oncoming span or toe.
TEST_F(BuildTruss, BuildRefusesAValueThatIsNoNumber) {
  const struct {
    const char *id, *typed, *alert;
  } cases[] = {{"1002", "9OOO", "alert Sorry...Truss Span is not a Number..."},
               {"1004", "22,5", "alert Sorry...LH Pitch is not a Number..."},
               {"1003", "nan", "alert Sorry...Qty Required is not a Number..."},
               {"1006", "45O", "alert Sorry...LH Eave is not a Number..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    h().command_log.clear();
    set_sysvar_integer("useri5", 0);
    std::string toe;
    open([&](gui::TFormDriver& u) {
      u.Type("1002", "9000").Type("1004", "22.5");
      toe = u["1014"].Text();
      u.Type(c.id, c.typed);
      if (std::string(c.id) == "1004") {
        EXPECT_EQ(u["1014"].Text(), toe) << "no toe height of a pitch that is none";
      }
      u.Click(1);
    });
    EXPECT_NE(log().find(c.alert), std::string::npos) << log();
    int built = 0;
    get_sysvar_integer("useri5", built);
    EXPECT_EQ(built, 0) << "nothing is handed over to be built";
  }
}
