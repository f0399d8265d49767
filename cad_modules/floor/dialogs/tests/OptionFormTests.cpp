// The option forms as the designer drives them: what each opens on, what Save stores, and that
// Cancel or Close store nothing.
#include <gtest/gtest.h>

#include "common/controls/tests/TestColours.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "floor/dialogs/option_forms.h"
#include "floor/dialogs/zj_report.h"
#include "gui/Headless.h"

using gui::TFormDriver;

namespace {

class OptionForms : public HostSession {
 protected:
  void TearDown() override {
    EXPECT_EQ(driver_.Report(), "");
    HostSession::TearDown();
  }
  static std::string value(const char* name) {
    std::string text;
    read_setting("Zeltfloor", name, text);
    return text;
  }
  gui::THeadlessDriver driver_;
};

}  // namespace

TEST_F(OptionForms, CuttingListOptionsOpenOnTheDefaultsAndSaveTrimmedQuotedPrefixes) {
  driver_.OnModal("zj_jus_options", [](TFormDriver& u) {
    EXPECT_EQ(u["1000"].Text() + u["1001"].Text() + u["1002"].Text(), "TBW");
    EXPECT_TRUE(u["1003"].Checked());
    u.Type("1000", " TC ").Type("1001", "BC").Check("1003", false).Click(1);
  });
  zj_jus_options::run();
  EXPECT_EQ(value("jus_options"), "\"TC\" \"BC\" \"W\" 0");
  // A flag that is no number clears the box; Close stores nothing.
  write_setting("Zeltfloor", "jus_options", "A B C x");
  driver_.OnModal("zj_jus_options", [](TFormDriver& u) {
    EXPECT_FALSE(u["1003"].Checked());
    u.Type("1000", "Q").Click(2);
  });
  zj_jus_options::run();
  EXPECT_EQ(value("jus_options"), "A B C x");
}

TEST_F(OptionForms, MemberColoursStartAtTheDefaultAndTakeTheColourDialogsAnswer) {
  // The colour dialog: 3 for the internal bearers; cancelled for the joists.
  script("3\n<esc>\n");
  driver_.OnModal("zj_colour", [](TFormDriver& u) {
    auto& d = static_cast<zj_colour&>(u.Form());
    for (const char* box : {"1006", "1007", "1011", "1009"}) EXPECT_EQ(u[box].Text(), "256") << box;
    for (const CReadOnlyEdit& box : d.boxes) EXPECT_EQ(box.text_colour(), kRed);  // shown as the default
    u.Focus("1007");
    EXPECT_EQ(d.picture, 169);
    u.Click("1012");
    EXPECT_EQ(d.picture, 166);
    EXPECT_EQ(u["1011"].Text(), "3");
    EXPECT_EQ(d.boxes[2].text_colour(), kBlue);
    u.Click("1010");
    EXPECT_EQ(u["1009"].Text(), "256");
    u.Click(1);
  });
  zj_colour::run_jsc();
  EXPECT_EQ(value("Zf_colours"), "256 256 3 256");
  driver_.OnModal("zj_colour", [](TFormDriver& u) {
    EXPECT_EQ(static_cast<zj_colour&>(u.Form()).boxes[0].text_colour(), gui::TColor(0));  // a stored text
    u.Click(2);
  });
  zj_colour::run_jsc();
}

TEST_F(OptionForms, LabelPrefixesStoreTheirFieldsInRecordOrder) {
  driver_.OnModal("zf_prefix", [](TFormDriver& u) {
    auto& d = static_cast<zf_prefix&>(u.Form());
    EXPECT_EQ(d.picture, 199);
    u.Focus("1002");
    EXPECT_EQ(d.picture, 190);
    EXPECT_EQ(d.prefix_edits[2].text_colour(), kBlue);
    u.Focus("1014");
    EXPECT_EQ(d.picture, 199);
    for (const char* box : {"1012", "1013", "1014", "1015", "1016", "1017", "1018"}) u.Check(box, false);
    u.Type("1000", "EB").Click(1);
  });
  zf_prefix::show_options();
  EXPECT_EQ(value("Zf_labels"), "EB S I J 0 0 0 0 0 0 180 0 0");
  // Field 10 is written as 180 whatever was stored; a prefix with a blank is refused.
  write_setting("Zeltfloor", "Zf_labels", "E S I J 1 0 1 0 1 0 999 1 1");
  driver_.OnModal("zf_prefix", [](TFormDriver& u) {
    EXPECT_TRUE(u["1012"].Checked() && !u["1014"].Checked() && u["1013"].Checked() && u["1019"].Checked());
    u.Type("1003", "J 2").Click(1);
    u.Type("1003", "JST").Click(1);
  });
  zf_prefix::show_options();
  EXPECT_EQ(value("Zf_labels"), "E S I JST 1 0 1 0 1 0 180 1 1");
  EXPECT_NE(h().transcript.text().find("\"Joist Prefix\""), std::string::npos);
}

TEST_F(OptionForms, BracketOptionsOpenAllTickedAndSaveFourFlags) {
  driver_.OnModal("zj_bpset", [](TFormDriver& u) {
    for (const char* box : {"1012", "1013", "1014", "1015"}) EXPECT_TRUE(u[box].Checked()) << box;
    u.Check("1012", false).Check("1014", false).Check("1015", false).Click(1);
  });
  zj_bpset::show_options();
  EXPECT_EQ(value("bracket options"), "0100 150");
  write_setting("Zeltfloor", "bracket options", "01");  // too short: the missing boxes are clear
  driver_.OnModal("zj_bpset", [](TFormDriver& u) {
    EXPECT_FALSE(u["1012"].Checked() || u["1014"].Checked() || u["1015"].Checked());
    EXPECT_TRUE(u["1013"].Checked());
    u.Click(2);
  });
  zj_bpset::show_options();
  EXPECT_EQ(value("bracket options"), "01");
}

// The framing report's window: "Add to Project" greyed, the view items keeping their report type,
// and the list following the window only once it has had the focus.
TEST_F(OptionForms, TheReportWindowFollowsItsSizeOnceFocused) {
  driver_.OnModal("zj_report", [](TFormDriver& u) {
    gui::TForm& form = u.Form();
    EXPECT_FALSE(form.Item(zj_report::kAddToProject).Enabled());
    gui::TControl& list = form.Item(zj_report::kList);
    EXPECT_EQ(list.Item(0).Caption, "Floor Framing Report");
    const int width = list.Width();
    form.InputResized(form.Width() + 200, form.Height() + 100);
    EXPECT_EQ(list.Width(), width);
    u.Focus("1089");
    form.InputResized(form.Width() + 100, form.Height() + 50);
    EXPECT_EQ(list.Width(), form.ClientWidth() - 25);
    EXPECT_EQ(list.Height(), form.ClientHeight() - list.Top() - 10);
    u.ClickMenu("32799");
    u.ClickMenu("32785");
  });
  zj_report report;
  EXPECT_EQ(report.DoModal(), module_dialog::kOk);
  std::string type;
  read_setting("Zeltfloor", "Report Type", type);
  EXPECT_EQ(type, "011100");
}
