// The form runtime without any back-end: declarations, state, events and
// the platform rules that form logic relies on.
#include <gtest/gtest.h>

#include "gui/Actions.h"
#include "gui/Clipboard.h"
#include "gui/Headless.h"
#include "gui/Translation.h"

using namespace gui;

namespace {
// A small dialog: an edit, a check box, two radio buttons, a list and OK/Cancel.
class TSample : public TForm {
 public:
  TSample() : TForm("dlgSample", "Sample") {
    Add(TControlKind::Edit, "ebName").SetLabel("Name");
    Add(TControlKind::CheckBox, "cbFlag").SetCaption("Flag");
    Add(TControlKind::RadioButton, "rbA").SetCaption("A");
    Add(TControlKind::RadioButton, "rbB").SetCaption("B");
    auto& cb = Add(TControlKind::ComboBox, "cbKind");
    cb.SetComboStyle(TComboStyle::csDropDownList);
    cb.SetItems({"One", "Two", "Three"});
    auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
    row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault();
    row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();
  }
};
}  // namespace

TEST(Form, FindsControlsByNameWithoutCaseAndById) {
  TForm f("frm");
  auto& e = f.Add(TControlKind::Edit, "ebValue", 1008);
  EXPECT_EQ(&f.Find("EBVALUE"), &e);
  EXPECT_EQ(&f.Item(1008), &e);
  EXPECT_THROW(f.Find("nothing"), EControlNotFound);
  EXPECT_THROW(f.Add(TControlKind::Label, "ebvalue"), std::logic_error);
  f.Remove(e);
  EXPECT_EQ(f.FindOrNull("ebValue"), nullptr);
  EXPECT_EQ(f.ItemOrNull(1008), nullptr);
}

TEST(Form, SettingStateFiresTheEventsThePlatformFires) {
  auto f = CreateForm<TSample>();
  int changes = 0, clicks = 0, radioClicks = 0;
  (*f)["ebName"].OnChange = [&](TControl&) { ++changes; };
  (*f)["cbFlag"].OnClick = [&](TControl&) { ++clicks; };
  (*f)["rbB"].OnClick = [&](TControl&) { ++radioClicks; };
  (*f)["ebName"].SetText("x");
  (*f)["ebName"].SetText("x");  // same text: no change
  (*f)["cbFlag"].SetChecked(true);
  (*f)["rbA"].SetChecked(true);
  (*f)["rbB"].SetChecked(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(radioClicks, 1);
  EXPECT_FALSE((*f)["rbA"].Checked());      // radio buttons of one parent exclude each other
  EXPECT_FALSE((*f)["ebName"].Modified());  // set by code, not typed
}

TEST(Form, ChangingThePageFiresOnChangeOnceWhoeverChangesIt) {
  THeadlessDriver d;
  TForm f("frm");
  auto& pc = f.Add(TControlKind::PageControl, "pc");
  for (const char* name : {"ts1", "ts2", "ts3"}) pc.Add(TControlKind::TabSheet, name);
  auto& tabs = f.Add(TControlKind::TabControl, "tc");
  tabs.SetItems({"Plan", "Elevation"});
  std::vector<int> seen;  // the active page each OnChange finds
  pc.OnChange = [&](TControl& c) { seen.push_back(c.ActivePageIndex()); };
  tabs.OnChange = [&](TControl& c) { seen.push_back(10 + c.ActivePageIndex()); };
  pc.SetActivePageIndex(2);
  pc.SetActivePageIndex(2);  // no change
  pc.SetActivePageIndex(7);  // out of range: none active
  d.Drive(f).ActivatePage("pc", 1).ActivatePage("pc", 1).Choose("tc", 1).Choose("tc", 1);
  tabs.SetActivePageIndex(0);
  EXPECT_EQ(seen, (std::vector<int>{2, -1, 1, 11, 10}));
}

TEST(Form, DropDownListTakesOnlyItsEntries) {
  auto f = CreateForm<TSample>();
  TControl& cb = (*f)["cbKind"];
  cb.SetText("Two");
  EXPECT_EQ(cb.ItemIndex(), 1);
  cb.SetText("Four");
  EXPECT_EQ(cb.ItemIndex(), -1);
  EXPECT_EQ(cb.Text(), "");
  cb.SetItemIndex(2);
  EXPECT_EQ(cb.Text(), "Three");
}

TEST(Items, MoveKeepsTheChosenEntry) {
  TForm f("frm");
  auto& lb = f.Add(TControlKind::ListBox, "lb");
  lb.SetItems({"a", "b", "c", "d"});
  lb.SetItemIndex(1);
  lb.MoveItem(1, 3);
  EXPECT_EQ(lb.Item(3).Caption, "b");
  EXPECT_EQ(lb.ItemIndex(), 3);
  lb.MoveItem(0, 3);  // the chosen entry moves up by one
  EXPECT_EQ(lb.ItemIndex(), 2);
  lb.DeleteItem(2);
  EXPECT_EQ(lb.ItemIndex(), -1);
  EXPECT_THROW(lb.MoveItem(0, 9), std::out_of_range);
}

TEST(ListView, ColumnUnderTheCursorExcludesBorders) {
  TForm f("frm");
  auto& lv = f.Add(TControlKind::ListView, "lv");
  lv.AddColumn("Name", 100).AddColumn("Current", 50).AddColumn("Visible", 50);
  lv.SetWidth(180);  // narrower than the columns: the last one is cut off
  struct Case {
    int x, column;
  };
  for (const Case c : {Case{0, -1}, Case{1, 0}, Case{99, 0}, Case{100, -1}, Case{101, 1}, Case{150, -1}, Case{179, 2},
                       Case{180, -1}, Case{-5, -1}})
    EXPECT_EQ(lv.ColumnAt(c.x), c.column) << c.x;
}

TEST(Tree, SortsWithTheCallbackAndKeepsPaths) {
  TForm f("frm");
  auto& tv = f.Add(TControlKind::TreeView, "tv");
  auto& plans = tv.Root().Add("Plans");
  plans.Add("b2");
  plans.Add("a10");
  plans.Add("a9");
  tv.OnCompare = [](const TTreeNode& a, const TTreeNode& b) {
    return static_cast<int>(a.Text.size()) - static_cast<int>(b.Text.size());  // shorter first
  };
  tv.SetSortType(TSortType::stText);
  EXPECT_EQ(plans.Child(0).Text, "b2");  // stable among equals
  EXPECT_EQ(plans.Child(2).Text, "a10");
  EXPECT_EQ(plans.Child(2).Path(), "Plans\\a10");
  EXPECT_EQ(plans.Child(2).Level(), 1);
}

// A node added last or renamed goes where sorting the whole tree would put it, equal nodes keeping
// their order, without the other nodes being sorted again.
TEST(Tree, ANodeGoesIntoPlaceAsSortingTheTreePutsIt) {
  const TTreeCompare shorterFirst = [](const TTreeNode& a, const TTreeNode& b) {
    return static_cast<int>(a.Text.size()) - static_cast<int>(b.Text.size());
  };
  struct Case {
    std::vector<std::string> Sorted;  // the siblings, in order
    std::size_t Moved;                // the node given a new text (the last: one just added)
    std::string Text;
  } cases[] = {
      {{"a", "bb", "ccc"}, 2, "dd"},              // added between
      {{"a", "bb", "ccc"}, 2, "dddd"},            // added last
      {{"aa", "bb", "cc", "x"}, 3, "dd"},         // after its equals, as a stable sort leaves it
      {{"a", "bb", "cc", "dd"}, 0, "ee"},         // renamed: before the equals that followed it
      {{"a", "bb", "cc", "dd"}, 3, "e"},          // renamed: after the equals before it
      {{"a", "bb", "cc", "dd", "eee"}, 2, "ff"},  // equal to its neighbours: it stays
      {{"x"}, 0, "y"},                            // alone
  };
  for (const Case& c : cases) {
    TForm f("frm");
    auto& sorted = f.Add(TControlKind::TreeView, "sorted");
    auto& whole = f.Add(TControlKind::TreeView, "whole");
    for (TControl* tv : {&sorted, &whole}) {
      tv->OnCompare = shorterFirst;
      TTreeNode& plan = tv->Root().Add("plan");
      for (const std::string& t : c.Sorted) plan.Add(t);
      plan.Child(c.Moved).Text = c.Text;
    }
    sorted.SortIntoPlace(sorted.Root().Child(0).Child(c.Moved));
    whole.AlphaSort();
    std::string got, want;
    for (std::size_t i = 0; i < c.Sorted.size(); ++i) {
      got += sorted.Root().Child(0).Child(i).Text + " ";
      want += whole.Root().Child(0).Child(i).Text + " ";
    }
    EXPECT_EQ(got, want) << c.Text;
  }
}

// Ctrl and Shift clicks of a multi-selection tree: siblings only, the focus on the node clicked.
TEST(Tree, MultiSelectionAmongSiblings) {
  THeadlessDriver d;
  TForm f("frm");
  auto& tv = f.Add(TControlKind::TreeView, "tv").SetMultiSelect(true);
  TTreeNode& project = tv.Root().Add("Project");
  for (const char* name : {"A", "B", "C", "D"}) project.Add(name).Add(std::string(name) + "1");
  std::string focus;
  tv.OnNodeChanged = [&](TControl&, TTreeNode& n) { focus += n.Text; };
  auto texts = [&] {
    std::string r;
    for (TTreeNode* n : tv.SelectedNodes()) r += n->Text + " ";
    return r;
  };
  struct TStep {
    const char* Path;
    TShiftState Shift;
    const char* Selected;
  } steps[] = {
      {"Project\\B", 0, "B "},
      {"Project\\D", ssCtrl, "B D "},
      {"Project\\C", ssShift, "C D "},               // the run from D, the last node chosen without Shift
      {"Project\\A", ssCtrl | ssShift, "A B C D "},  // with Ctrl, what was selected stays
      {"Project\\B", ssCtrl, "A C D "},              // Ctrl takes a selected node out
      {"Project\\A\\A1", ssCtrl, "A1 "},             // not a sibling: a new selection
      {"Project\\B\\B1", ssShift, "B1 "},
      {"Project\\B\\B1", ssCtrl, "B1 "},  // the last selected node stays
      {"Project\\C", 0, "C "},
  };

  auto u = d.Drive(f);
  for (const TStep& s : steps) {
    u.SelectNode("tv", s.Path, s.Shift);
    EXPECT_EQ(texts(), s.Selected) << s.Path;
  }
  EXPECT_EQ(focus, "BDCAA1B1C");
  tv.SetSelected(&project.Child(3));
  EXPECT_EQ(texts(), "D ");
  tv.SetMultiSelect(false);
  EXPECT_THROW(u.SelectNode("tv", "Project\\A", ssCtrl), EHeadlessFailure);
}

TEST(Translation, PluralFormsComeFromThePluralsCatalogue) {
  const char* one = "Do you wish to delete this plan: %s";
  const char* many = "Do you wish to delete these plans: %s";
  EXPECT_EQ(TranslatePlural(one, many, 1), one);
  EXPECT_EQ(TranslatePlural(one, many, 2), many);
  SetLanguage("pl", GUI_TEST_LOCALE, "guitest");
  EXPECT_EQ(TranslatePlural(one, many, 1), "Czy usunąć ten plan: %s");
  EXPECT_EQ(TranslatePlural(one, many, 3), "Czy usunąć te plany: %s");
  EXPECT_EQ(TranslatePlural(one, many, 5), "Czy usunąć tych planów: %s");
  EXPECT_EQ(TranslatePlural(one, many, 22), "Czy usunąć te plany: %s");
  EXPECT_EQ(TranslatePlural("no such text", "no such texts", 5), "no such texts");
  SetLanguage("en", "");
}

TEST(Actions, LinkedControlsFollowAndShortcutsRun) {
  TActionList list;
  TAction& save = list.Add("actSave");
  int runs = 0;
  save.SetCaption("&Save").SetHint("Save|Saves the project").SetShortCut(TextToShortCut("Ctrl+S"));
  save.OnExecute = [&](TAction&) { ++runs; };
  TForm f("frmMain");
  f.AddActionList(list);
  auto& btn = f.Add(TControlKind::ToolButton, "tbSave");
  btn.SetAction(&save);
  EXPECT_EQ(btn.Caption(), "&Save");
  EXPECT_EQ(btn.ShortHint(), "Save");
  EXPECT_EQ(btn.LongHint(), "Saves the project");
  save.SetEnabled(false);
  EXPECT_FALSE(btn.Enabled());
  save.SetEnabled(true);
  btn.InputClick();
  EXPECT_TRUE(f.InputKeyDown('S', ssCtrl));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ShortCutToText(save.ShortCut()), "Ctrl+S");
  EXPECT_EQ(TextToShortCut("Shift+F5"), VK_F5 | scShift);
  EXPECT_EQ(TextToShortCut("Ctrl+Alt+Del"), VK_DELETE | scCtrl | scAlt);
  EXPECT_EQ(TextToShortCut("Hyper+X"), 0);
}

TEST(Actions, GroupedActionsCheckOneAtATime) {
  TActionList list;
  TAction& a = list.Add("a");
  TAction& b = list.Add("b");
  a.SetGroupIndex(1).SetAutoCheck(true);
  b.SetGroupIndex(1).SetAutoCheck(true);
  a.Execute();
  b.Execute();
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
}

TEST(Actions, ControlOutlivingItsActionForgetsIt) {
  TForm f("frm");
  auto& btn = f.Add(TControlKind::Button, "btn");
  {
    TAction a("a");
    btn.SetAction(&a);
  }
  EXPECT_EQ(btn.Action(), nullptr);
  btn.InputClick();  // no crash
}

TEST(Clipboard, RegisteredFormatsAndInProcessStore) {
  THeadlessDriver driver;
  const unsigned fmt = RegisterClipboardFormat("Object2D");
  EXPECT_GE(fmt, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("object2d"), fmt);
  EXPECT_EQ(ClipboardFormatName(fmt), "Object2D");
  EXPECT_FALSE(Clipboard().HasFormat(fmt));
  Clipboard().SetBytes(fmt, {1, 2, 3});
  EXPECT_TRUE(Clipboard().HasFormat(fmt));
  Clipboard().SetAsText("hello");  // replaces what was there
  EXPECT_FALSE(Clipboard().HasFormat(fmt));
  Clipboard().Open();
  Clipboard().SetBytes(fmt, {9});
  Clipboard().SetAsText("both");
  Clipboard().Close();
  EXPECT_EQ(Clipboard().GetBytes(fmt), (std::vector<std::uint8_t>{9}));
  EXPECT_EQ(Clipboard().AsText(), "both");
  EXPECT_THROW(Clipboard().SetBytes(0xBEEF, {}), std::invalid_argument);
}

TEST(Translation, CataloguesTranslateFormsExceptIgnored) {
  SetLanguage("de", GUI_TEST_LOCALE, "guitest");
  TForm f("frm");
  auto& pc = f.Add(TControlKind::PageControl, "pcPage");
  pc.Add(TControlKind::TabSheet, "tsMain").SetCaption("General");
  auto& lv = f.Add(TControlKind::ListView, "lvLayers");
  lv.AddColumn("Name").AddColumn("Current");
  f.Add(TControlKind::Button, "btnAdd").SetCaption("Add a layer").SetHint("Add a layer|Adds the layer typed above");
  f.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel");
  TranslateForm(f, {"btnCancel"});
  SetLanguage("en", "");
  EXPECT_EQ(f["tsMain"].Caption(), "Allgemein");
  EXPECT_EQ(lv.ListColumns()[1].Caption, "Aktuell");
  EXPECT_EQ(f["btnAdd"].Caption(), "Eine Ebene hinzufügen");
  EXPECT_EQ(f["btnAdd"].LongHint(), "Fügt die oben eingegebene Ebene hinzu");
  EXPECT_EQ(f["btnCancel"].Caption(), "Cancel");
  EXPECT_EQ(Translate("Cancel"), "Cancel");  // English again
}
