// Control events and window styles that dialogs of the CAD-host modules rely on: lists filled on
// drop-down, three-state and pushed check boxes, the tab control's notice of the user's choice,
// context menus from menu resources, the focus rectangle of lists, stay-on-top flags, window shapes
// and dialog units.
#include <gtest/gtest.h>

#include "gui/DialogUnits.h"
#include "gui/Dialogs.h"
#include "gui/Headless.h"
#include "gui/MenuResources.h"
#include "gui/canvas/RecordingCanvas.h"

using namespace gui;

TEST(FormEvents, ComboListIsFilledWhenItDropsDown) {
  THeadlessDriver d;
  TForm f("dlgSystems");
  auto& list = f.Add(TControlKind::ComboBox, "cbSystem").SetComboStyle(TComboStyle::csDropDownList);
  auto& other = f.Add(TControlKind::Edit, "ebOther");
  int drops = 0;
  std::vector<std::string> seenOnChange;
  list.OnDropDown = [&](TControl& c) {
    ++drops;
    c.SetItems({"C75", "C90", "C150"});
  };
  list.OnChange = [&](TControl& c) { seenOnChange.push_back(c.Item(c.ItemIndex()).Caption); };
  auto u = d.Drive(f);
  EXPECT_EQ(list.ItemCount(), 0);
  u.DropDown("cbSystem").Choose("cbSystem", "C150");
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(seenOnChange, std::vector<std::string>{"C150"});
  // Choosing by keyboard opens no list; something that is not a combo box has none to open.
  u.Choose("cbSystem", 0);
  EXPECT_EQ(drops, 1);
  EXPECT_THROW(u.DropDown("ebOther"), EHeadlessFailure);
  list.SetEnabled(false);
  EXPECT_THROW(u.DropDown("cbSystem"), EHeadlessFailure);
  EXPECT_EQ(drops, 1);
  (void)other;
}

TEST(FormEvents, CheckBoxesHaveAGrayedStateAndAPushedLook) {
  THeadlessDriver d;
  TForm f("dlgLayers");
  auto& box = f.Add(TControlKind::CheckBox, "chkStuds");
  int clicks = 0;
  box.OnClick = [&](TControl&) { ++clicks; };
  auto u = d.Drive(f);
  using S = TCheckBoxState;
  // Clicks: a box allowing the grayed state goes unchecked, checked, grayed, unchecked; an ordinary
  // box put into it by code checks on the next click.
  struct Case {
    bool AllowGrayed;
    S Start;
    S AfterClick;
  };
  const Case cases[] = {{true, S::cbUnchecked, S::cbChecked},
                        {true, S::cbChecked, S::cbGrayed},
                        {true, S::cbGrayed, S::cbUnchecked},
                        {false, S::cbGrayed, S::cbChecked},
                        {false, S::cbChecked, S::cbUnchecked}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Start));
    box.SetAllowGrayed(c.AllowGrayed);
    box.SetState(c.Start);
    clicks = 0;
    u.Click("chkStuds");
    EXPECT_EQ(box.State(), c.AfterClick);
    EXPECT_EQ(box.Checked(), c.AfterClick == S::cbChecked);
    EXPECT_EQ(clicks, 1);
  }
  // A state set again is no change; grayed reads as not checked.
  box.SetState(S::cbGrayed);
  clicks = 0;
  box.SetState(S::cbGrayed);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(box.Checked());
  // Pushed is a look: the value stays and no click is reported.
  box.SetChecked(true);
  clicks = 0;
  box.SetPushed(true);
  EXPECT_TRUE(box.Pushed());
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks, 0);
  u.Click("chkStuds");  // the user's click releases it
  EXPECT_FALSE(box.Pushed());
  EXPECT_FALSE(box.Checked());
}

TEST(FormEvents, TabControlTellsTheUsersChoiceOnly) {
  THeadlessDriver d;
  TForm f("dlgTabs");
  auto& tabs = f.Add(TControlKind::TabControl, "tcPages");
  tabs.SetItems({"Frame", "Beam"});
  int selects = 0, changes = 0;
  tabs.OnSelect = [&](TControl&) { ++selects; };
  tabs.OnChange = [&](TControl&) { ++changes; };
  tabs.SetActivePageIndex(0);  // by code: a change, no notice of a choice
  EXPECT_EQ(selects, 0);
  EXPECT_EQ(changes, 1);
  auto u = d.Drive(f);
  u.Choose("tcPages", 1);
  EXPECT_EQ(tabs.ActivePageIndex(), 1);
  EXPECT_EQ(selects, 1);
  u.Choose("tcPages", 1);  // the tab already chosen
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(changes, 2);
}

TEST(FormEvents, ContextMenusComeFromTheModulesMenuResources) {
  THeadlessDriver d;
  RegisterMenuResource("walls", 220,
                       {{"Log", 0, {{"&Copy", 32771, {}}, {"-", 0, {}}, {"Select &All", 32773, {}, false}}}});
  RegisterMenuResource("trusses", 220, {{"Other", 0, {{"&Print", 40001, {}}}}});
  TForm f("dlgLog");
  auto& list = f.Add(TControlKind::ListBox, "lbLog");
  std::vector<int> commands;
  TControl* menu = PopupMenuFromResource(f, "walls", 220, [&](int command) { commands.push_back(command); });
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->ChildCount(), 3u);
  EXPECT_EQ(menu->Child(0).Caption(), "&Copy");
  EXPECT_EQ(menu->Child(1).Caption(), "-");
  EXPECT_FALSE(menu->Child(2).Enabled());
  EXPECT_EQ(PopupMenuFromResource(f, "walls", 220, nullptr), menu);
  EXPECT_EQ(PopupMenuFromResource(f, "walls", 221, nullptr), nullptr);
  EXPECT_EQ(PopupMenuFromResource(f, "trusses", 220, nullptr)->Child(0).Caption(), "&Print");
  list.SetPopupMenu(menu);
  auto u = d.Drive(f);
  u.ContextMenu("lbLog", 5, 5).ClickMenu("walls_220_32771");
  EXPECT_EQ(commands, std::vector<int>{32771});
  EXPECT_THROW(u.ContextMenu("lbLog").ClickMenu("walls_220_32773"), EHeadlessFailure);  // disabled
  // Asked again by another control, the menu's clicks go to that control's handler.
  std::vector<int> others;
  EXPECT_EQ(PopupMenuFromResource(f, "walls", 220, [&](int command) { others.push_back(command); }), menu);
  u.ContextMenu("lbLog").ClickMenu("walls_220_32771");
  EXPECT_EQ(others, std::vector<int>{32771});
  list.SetPopupMenu(nullptr);
  EXPECT_THROW(u.ContextMenu("lbLog"), EHeadlessFailure);
  EXPECT_EQ(commands.size(), 1u);
}

TEST(FormStyles, AListBoxWithTheFocusDrawsTheFocusRectangleOnItsCurrentItem) {
  THeadlessDriver d;
  TForm f("dlgList");
  auto& list = f.Add(TControlKind::ListBox, "lbLines").SetOwnerDraw(true).SetWidth(200);
  f.Add(TControlKind::Edit, "ebName");
  list.SetItems({"Stud", "Plate", "Nogging"});
  list.OnDrawItem = [](TControl&, int i, TCanvas& canvas, const TRect& r, bool) {
    canvas.TextOut(r.Left, r.Top, std::to_string(i));
  };
  list.SetItemIndex(1);
  // The rectangles of the focus drawn over each entry (dotted, in the text's colour, no fill).
  const auto focusRects = [&](int i) {
    TRecordingCanvas canvas;
    d.Drive(f).DrawItem("lbLines", i, canvas);
    std::vector<RCanvasOp> out;
    for (const RCanvasOp& op : canvas.OpsOf(TCanvasOpKind::Rectangle))
      if (op.Pen.Style == TPenStyle::psAlternate && op.Brush.Style == TBrushStyle::bsClear) out.push_back(op);
    return out;
  };
  f["ebName"].SetFocus();
  EXPECT_TRUE(focusRects(1).empty());  // the list has not the focus
  list.SetFocus();
  const std::vector<RCanvasOp> rects = focusRects(1);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].Rect, (TRect{0, 0, 200, 16}));
  EXPECT_EQ(rects[0].Pen.Color, clHighlightText);
  EXPECT_TRUE(focusRects(0).empty());
  EXPECT_TRUE(focusRects(2).empty());
}

TEST(FormStyles, StayOnTopAndForegroundReachTheBoxesAndForms) {
  THeadlessDriver d;
  d.AnswerMessage("girder", mrOk).AnswerMessage("plain", mrOk);
  MessageBox("A girder truss is over the wall", "Walls", MB_OK | MB_TOPMOST | MB_SETFOREGROUND | MB_ICONWARNING);
  MessageBox("plain", "Walls", MB_OK);
  TForm f("dlgWarn");
  f.SetTopMost(true);
  d.OnModal("dlgWarn", [](TFormDriver& u) { u.Form().SetModalResult(mrOk); });
  f.ShowModal();
  const auto& shown = d.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[0].TopMost && shown[0].Foreground);
  EXPECT_FALSE(shown[1].TopMost || shown[1].Foreground);
  EXPECT_TRUE(shown[2].TopMost);
  EXPECT_FALSE(shown[2].Foreground);
  EXPECT_EQ(d.Report(), "");
}

TEST(FormStyles, WindowRegionIsTheUnionOfItsShapes) {
  // A balloon: a 100 x 40 body with corners of 12 x 10 and a stem below its right end.
  TWindowRegion r;
  r.RoundRects.push_back({{0, 0, 100, 40}, 12, 10});
  r.Polygons.push_back({{80, 39}, {88, 55}, {94, 39}});
  struct Case {
    TPoint P;
    bool Inside;
  };
  const Case cases[] = {{{0, 0}, false}, {{99, 0}, false}, {{0, 39}, false},  {{6, 0}, true},    {{50, 20}, true},
                        {{0, 5}, true},  {{87, 52}, true}, {{70, 52}, false}, {{99, 54}, false}, {{100, 20}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.P), c.Inside) << c.P.X << "," << c.P.Y;
  EXPECT_TRUE(TWindowRegion{}.Contains({5000, -3}));
  TForm f("frmTip");
  f.SetWindowRegion(r);
  EXPECT_FALSE(f.WindowRegion().Contains({0, 0}));
}

TEST(FormStyles, DialogUnitsFollowTheFontsAverageCharacter) {
  // The fixed measurer: a 13-pixel font advances 7 pixels a character, so 52 letters are 364
  // pixels: (364 / 26 + 1) / 2 = 7 across, 13 down.
  TFont font;
  font.Name = "MS Sans Serif";
  font.Height = -13;
  const TDialogUnits du(font, FixedTextMeasurer());
  EXPECT_EQ(du.BaseX(), 7);
  EXPECT_EQ(du.BaseY(), 13);
  struct Case {
    int Units, X, Y;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 2, 2}, Case{4, 7, 7}, Case{8, 14, 13}, Case{161, 282, 262}}) {
    EXPECT_EQ(du.X(c.Units), c.X) << c.Units;
    EXPECT_EQ(du.Y(c.Units), c.Y) << c.Units;
  }
  TForm f("dlg150");
  auto& edit = f.Add(TControlKind::Edit, "eb");
  edit.Font().Color = clRed;
  du.Apply(f, 175, 181);
  du.Place(edit, 17, 18, 139, 126);
  EXPECT_EQ(f.Layout(), TLayoutStyle::lsAbsolute);
  EXPECT_EQ(f.ClientWidth(), 306);
  EXPECT_EQ(f.ClientHeight(), 294);
  EXPECT_EQ(edit.BoundsRect(), (TRect{30, 29, 30 + 243, 29 + 205}));
  EXPECT_EQ(edit.Font().Name, "MS Sans Serif");
  EXPECT_EQ(edit.Font().Color, clRed);  // the control keeps its colour
}
