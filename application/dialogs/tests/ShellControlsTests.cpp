// The real number edit, the LED light, the menu item hints and the tree view with crossings,
// driven headless.
#include <gtest/gtest.h>

#include "config/AppSettings.h"
#include "dialogs/EditReal.h"
#include "dialogs/GraphicLight.h"
#include "dialogs/MenuItemHint.h"
#include "dialogs/TreeViewEx.h"
#include "gui/Forms.h"
#include "gui/Headless.h"
#include "imperial/Imperial.h"

using namespace gui;

namespace {

class ShellControls : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUseImperial(false);
    Form.SetClientSize(300, 120);
    Edit = std::make_unique<TEditReal>(Form.Add(TControlKind::Edit, "ebValue"));
    Form.Create();
    Form.Show();
  }
  void TearDown() override {
    Form.Hide();
    SetUseImperial(false);
    EXPECT_EQ(Driver.Report(), "");
  }

  // Types the text and asks the edit for its value; a refusal's message box is answered.
  bool Enter(const std::string& Text, const std::string& Refusal = {}) {
    Driver.Drive(Form).Type("ebValue", Text);
    if (!Refusal.empty()) Driver.AnswerMessage(Refusal, mrCancel);
    return Edit->Valid();
  }

  THeadlessDriver Driver;
  TForm Form{"frmControls", "Controls"};
  std::unique_ptr<TEditReal> Edit;
};

}  // namespace

TEST_F(ShellControls, RealEditChecksItsRange) {
  Edit->Min = 1;
  Edit->Max = 10;
  struct Case {
    const char* Text;
    bool Accepted;
  };
  for (const Case& C : {Case{"0.5", false}, Case{"10.5", false}, Case{"1", true}, Case{"10", true}, Case{"+2.5", true},
                        Case{"x", false}, Case{"", false}, Case{"1e400", false}}) {
    Edit->SetValue(5);
    const bool Ok = Enter(C.Text, C.Accepted ? "" : "Value must be in the range 1.00 to 10.00");
    EXPECT_EQ(Ok, C.Accepted) << C.Text;
    if (C.Accepted)
      EXPECT_FLOAT_EQ(Edit->Value(), std::stof(C.Text)) << C.Text;
    else
      EXPECT_FLOAT_EQ(Edit->Value(), 5) << C.Text << ": a refused text leaves the value";
  }
  EXPECT_TRUE(Form.Find("ebValue").Focused());
}

TEST_F(ShellControls, RealEditWithoutRangeTakesAnyNumberButNoOtherText) {
  for (const char* Text : {"-12345.25", "0", "1e3", " 7.5 "}) EXPECT_TRUE(Enter(Text)) << Text;
  EXPECT_FLOAT_EQ(Edit->Value(), 7.5F);
  for (const char* Text : {"12abc", "abc", "", "1.2.3", "--1"}) {
    EXPECT_FALSE(Enter(Text, "Input must be a number")) << Text;
    EXPECT_FLOAT_EQ(Edit->Value(), 7.5F) << Text;
  }
}

TEST_F(ShellControls, RealEditShowsDecimalsOrFeetAndInches) {
  Edit->SigDP = 3;
  Edit->SetValue(1234.5F);
  EXPECT_EQ(Form.Find("ebValue").Text(), "1234.500");
  Edit->SigDP = 0;
  Edit->SetValue(0.4F);
  EXPECT_EQ(Form.Find("ebValue").Text(), "0");

  SetUseImperial(true);
  Edit->SetValue(304.8F);
  EXPECT_EQ(Form.Find("ebValue").Text(), MMToImpStr(304.8F));
  ASSERT_TRUE(Enter("1'4-4/32\""));
  EXPECT_NEAR(Edit->Value(), (12 + 4 + 4.0 / 32) * 25.4, 1e-3);
  EXPECT_FALSE(Enter("16", "Input must be in feet and inches"));
  Edit->Min = 25.4F;
  Edit->Max = 304.8F;
  EXPECT_FALSE(Enter("2'", "Value must be in the range " + MMToImpStr(25.4F) + " to " + MMToImpStr(304.8F)));

  // NoImperial keeps millimetres whatever the unit setting.
  Edit->NoImperial = true;
  Edit->Min = Edit->Max = 0;
  Edit->SigDP = 1;
  Edit->SetValue(2.25F);
  EXPECT_EQ(Form.Find("ebValue").Text(), "2.2");
  EXPECT_TRUE(Enter("600"));
  EXPECT_FLOAT_EQ(Edit->Value(), 600);
}

TEST_F(ShellControls, RealEditDropsKeysThatCannotBeInANumber) {
  TControl& E = Form.Find("ebValue");
  std::u32string Kept;
  for (char32_t K : std::u32string(U"12.5e-3'\"/+\bxA ,;")) {
    char32_t Key = K;
    E.OnKeyPress(E, Key);
    if (Key != 0) Kept += Key;
  }
  EXPECT_EQ(Kept, U"12.5e-3'\"/+\b");
  EXPECT_EQ(Driver.Beeps(), 5);
}

TEST_F(ShellControls, LightMirrorsItsFlag) {
  TForm F("frmLight", "Light");
  TGraphicLight Light(F.Add(TControlKind::PaintBox, "ledModified"));
  EXPECT_EQ(Light.Control().Width(), 17);
  EXPECT_TRUE(Light.DarkLite());
  bool Modified = true;
  Light.SetActiveLight(TActiveLight::alYellow);
  Light.SetVariable(&Modified);
  EXPECT_FALSE(Light.DarkLite());
  const TColor Lit = Light.LightColor();
  Modified = false;
  EXPECT_FALSE(Light.DarkLite()) << "the flag is read again only when told";
  Light.UpdateVar();
  EXPECT_TRUE(Light.DarkLite());
  EXPECT_NE(Light.LightColor(), Lit);
  Light.SetVariable(nullptr);
  EXPECT_TRUE(Light.DarkLite());
  // Every colour differs lit and dark.
  for (int L = 0; L < 8; ++L) {
    Light.SetActiveLight(static_cast<TActiveLight>(L));
    Light.SetDarkLite(false);
    const TColor On = Light.LightColor();
    Light.SetDarkLite(true);
    EXPECT_NE(On, Light.LightColor()) << L;
  }
}

TEST_F(ShellControls, MenuHintsShowTheShortHintAfterThePause) {
  TForm F("frmMenus", "Menus");
  auto& Menu = F.Add(TControlKind::MainMenu, "mnuMain");
  auto& Export = Menu.Add(TControlKind::MenuItem, "miExport").SetCaption("Export");
  Export.SetHint("Export data|Export project data as rollformer files");
  auto& Save = Menu.Add(TControlKind::MenuItem, "miSave").SetCaption("Save");
  Save.SetHint("Save the project");
  auto& Plain = Menu.Add(TControlKind::MenuItem, "miPlain").SetCaption("Plain");
  TMenuItemHint Hint;
  Driver.SetCursorPos({100, 50});

  Hint.DoActivateHint(&Export);
  Driver.AdvanceTime(TMenuItemHint::HintPause - 1);
  EXPECT_FALSE(Hint.Showing());
  Driver.AdvanceTime(1);
  ASSERT_TRUE(Hint.Showing());
  EXPECT_EQ(Hint.Text(), "Export data");
  EXPECT_EQ(Hint.HintRect().Left, 116);
  EXPECT_EQ(Hint.HintRect().Top, 66);
  EXPECT_GT(Hint.HintRect().Width(), 6);

  // An item without a hint hides the shown one and shows nothing.
  Hint.DoActivateHint(&Plain);
  EXPECT_FALSE(Hint.Showing());
  EXPECT_EQ(Hint.ActiveMenuItem(), nullptr);
  Driver.AdvanceTime(TMenuItemHint::HintHidePause);
  EXPECT_FALSE(Hint.Showing());

  // Moving on before the pause shows only the new item's hint, until the hide pause ends it.
  Hint.DoActivateHint(&Export);
  Driver.AdvanceTime(TMenuItemHint::HintPause / 2);
  Hint.DoActivateHint(&Save);
  Driver.AdvanceTime(TMenuItemHint::HintPause / 2);
  EXPECT_FALSE(Hint.Showing());
  Driver.AdvanceTime(TMenuItemHint::HintPause / 2);
  ASSERT_TRUE(Hint.Showing());
  EXPECT_EQ(Hint.Text(), "Save the project");
  Driver.AdvanceTime(TMenuItemHint::HintHidePause);
  EXPECT_FALSE(Hint.Showing());
}

TEST_F(ShellControls, TreeReportsThePointerCrossingIt) {
  TForm F("frmTree", "Tree");
  TTreeViewEx Tree(F.Add(TControlKind::TreeView, "tvProject").SetAlign(TAlign::alClient));
  F.Create();
  F.Show();
  Driver.Drive(F).MouseEnter("tvProject").MouseLeave("tvProject");  // nothing assigned: nothing happens
  std::vector<std::string> Events;
  Tree.OnMouseEnter = [&](TControl& S) { Events.push_back("enter " + S.Name()); };
  Tree.OnMouseLeave = [&](TControl& S) { Events.push_back("leave " + S.Name()); };
  Driver.Drive(F).MouseEnter("tvProject").MouseLeave("tvProject");
  EXPECT_EQ(Events, (std::vector<std::string>{"enter tvProject", "leave tvProject"}));
  F.Hide();
}
