// The page of named items: naming, adding, deleting and renaming items, and the grid events
// passed on with the selected item, driven headless.
#include <gtest/gtest.h>

#include "dialogs/GridSheet.h"
#include "gui/Forms.h"
#include "gui/Headless.h"

using namespace gui;

namespace {

// Drives a TGridSheet on a headless form through its buttons, combo and grid, and compares names,
// selection and callbacks with what is expected. SetUp hooks the sheet's three item events so that
// each appends a word and the combo's current text to Events, which lets a test check order and
// selection in one list. Fill puts items straight into the combo and so records no event. TearDown
// hides the form and fails the test if the driver has anything to report.
class GridSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetClientSize(400, 300);
    Sheet = std::make_unique<TGridSheet>(Form.Add(TControlKind::PageControl, "pcClasses"), "Service");
    // The text is read when the event fires. The tests therefore also pin the timing: an add
    // reports the new item already selected, a delete the item still to be removed, a rename the
    // new name.
    Sheet->OnAdd = [this](TControl&) { Events.push_back("add " + Sheet->GetItems().Text()); };
    Sheet->OnDelete = [this](TControl&) { Events.push_back("delete " + Sheet->GetItems().Text()); };
    Sheet->OnFeatureNameChange = [this](TControl&) { Events.push_back("rename " + Sheet->GetItems().Text()); };
    Form.Create();
    Form.Show();
  }
  void TearDown() override {
    Form.Hide();
    EXPECT_EQ(Driver.Report(), "");
  }
  void Fill(std::initializer_list<const char*> Names) {
    // Each item's object is its own name literal, which lives as long as the program. A test can
    // thus recognise an item by its object after its caption has changed.
    for (const char* N : Names) Sheet->GetItems().AddItem(N, const_cast<char*>(N));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> R;
    for (const TItem& I : Sheet->GetItems().Items()) R.push_back(I.Caption);
    return R;
  }

  // Members are destroyed in reverse order, so the sheet goes before the form that holds its
  // controls, and the driver goes last.
  THeadlessDriver Driver;
  TForm Form{"frmSheet", "Sheet"};
  std::unique_ptr<TGridSheet> Sheet;
  std::vector<std::string> Events;
};

TEST_F(GridSheet, CaptionAndAbbreviationWithoutTranslation) {
  EXPECT_EQ(Sheet->Sheet().Caption(), "Service");
  EXPECT_EQ(Sheet->VBClassAbbr(), "Se");
  EXPECT_EQ(Sheet->btnAdd->Hint(), "Add Service");
  EXPECT_EQ(Sheet->btnDel->Hint(), "Delete Service");
  TGridSheet Accented(Form.Find("pcClasses"), "Öffnung");
  EXPECT_EQ(Accented.VBClassAbbr(), "Öf");  // two characters, not two bytes
}

TEST_F(GridSheet, NextIdTakesTheSmallestFreeNumber) {
  struct Case {
    std::initializer_list<const char*> Items;
    const char* Next;
  };
  for (const Case& C : std::initializer_list<Case>{{{}, "Se1"},
                                                   {{"Se1", "Se3"}, "Se2"},
                                                   {{"Se2"}, "Se1"},
                                                   {{"se1", "SE2"}, "Se3"},  // letter case ignored
                                                   {{"Se1", "Se2", "Se10"}, "Se3"}}) {
    // All cases share one sheet, so the items of the previous case must go first.
    Sheet->GetItems().ClearItems();
    Fill(C.Items);
    // The last case shows that gaps count, not the highest number: 1, 2 and 10 are taken, so 3 is
    // next.
    EXPECT_EQ(Sheet->NextID(), C.Next);
  }
}

TEST_F(GridSheet, AddButtonInsertsInOrderAndSelects) {
  Fill({"Se1", "Se3"});
  // Number 2 is free between Se1 and Se3, so the new item sorts to index 1 and is selected there.
  Driver.Drive(Form).Click("btnAddService");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Se1", "Se2", "Se3"}));
  EXPECT_EQ(Sheet->ItemIndex(), 1);
  EXPECT_EQ(Events, (std::vector<std::string>{"add Se2"}));
}

TEST_F(GridSheet, DeleteMovesTheSelectionAndEmptiesTheGridAtTheEnd) {
  Fill({"Se1", "Se2", "Se3"});
  // Rows are set so that the clearing can be seen: the count stays 3 while an item is left and
  // drops to 0 with the last one.
  Sheet->SetRows(3);
  auto U = Driver.Drive(Form);
  Sheet->SetItemIndex(1);
  U.Click("btnDelService");  // the middle one: the item that moved into its place
  EXPECT_EQ(Names(), (std::vector<std::string>{"Se1", "Se3"}));
  EXPECT_EQ(Sheet->GetItems().Text(), "Se3");
  EXPECT_EQ(static_cast<const char*>(Sheet->GetCurrentObject()), std::string("Se3"));
  U.Click("btnDelService");  // the last one: the new last
  EXPECT_EQ(Sheet->GetItems().Text(), "Se1");
  EXPECT_EQ(Sheet->GetGrid().RowCount(), 3);
  U.Click("btnDelService");
  EXPECT_EQ(Sheet->GetItems().ItemCount(), 0);
  EXPECT_EQ(Sheet->GetItems().Text(), "");
  EXPECT_EQ(Sheet->GetCurrentObject(), nullptr);
  EXPECT_EQ(Sheet->GetGrid().RowCount(), 0);
  U.Click("btnDelService");  // nothing selected: nothing asked
  EXPECT_EQ(Events, (std::vector<std::string>{"delete Se2", "delete Se3", "delete Se1"}));
}

TEST_F(GridSheet, RenamingInTheCombo) {
  Fill({"Se1", "Se2"});
  auto U = Driver.Drive(Form);
  U.Choose("CBoxService", 0);
  U.Type("CBoxService", "Window").Key(VK_RETURN);  // the renamed line keeps its object and sorts again
  EXPECT_EQ(Names(), (std::vector<std::string>{"Se2", "Window"}));
  EXPECT_EQ(Sheet->ItemIndex(), 1);
  // The caption is now Window, but the object is still the literal Se1, so the item was renamed
  // and not replaced.
  EXPECT_EQ(static_cast<const char*>(Sheet->GetCurrentObject()), std::string("Se1"));
  U.Type("CBoxService", "Door").Key(VK_ESCAPE);  // Escape puts the old name back
  EXPECT_EQ(Names(), (std::vector<std::string>{"Se2", "Window"}));
  EXPECT_EQ(Sheet->GetItems().Text(), "Window");
  U.Type("CBoxService", "").Key(VK_RETURN);  // an empty name is no name
  EXPECT_EQ(Names(), (std::vector<std::string>{"Se2", "Window"}));
  // Only the accepted name raised the event; Escape and the empty name left no trace.
  EXPECT_EQ(Events, (std::vector<std::string>{"rename Window"}));
}

TEST_F(GridSheet, GridEventsCarryTheSelectedItem) {
  std::vector<std::string> Seen;
  auto Name = [](void* Item) { return Item ? std::string(static_cast<const char*>(Item)) : std::string("none"); };
  Sheet->OnButtonClick = [&](void* Item, int, int Row) {
    // The row follows the name without a space, so "Se10" below means item Se1 in row 0.
    Seen.push_back("button " + Name(Item) + std::to_string(Row));
  };
  Sheet->OnEndCellEdit = [&](void* Item, int, int Row) { Seen.push_back("edit " + Name(Item) + std::to_string(Row)); };
  Sheet->OnCellDraw = [&](void* Item, int, int Row) { Seen.push_back("draw " + Name(Item) + std::to_string(Row)); };
  Sheet->SetRows(1);
  Sheet->GetGrid().InspectorRows()[0] = TInspectorRow{.Name = "Width", .Value = "10", .HasButton = true};
  Sheet->GetGrid().InspectorChanged();
  auto U = Driver.Drive(Form);
  U.ClickCellButton("IGridService", 1, 0)
      .EditCell("IGridService", 1, 0, "12");  // no item: only the button is passed on
  Fill({"Se1"});
  U.Choose("CBoxService", 0).EditCell("IGridService", 1, 0, "14");
  EXPECT_EQ(Sheet->GetCurrentCellValue(), "14");
  // The first edit, made without an item, is missing here; the second gives a draw and then the
  // edit.
  EXPECT_EQ(Seen, (std::vector<std::string>{"button none0", "draw Se10", "edit Se10"}));
}

TEST_F(GridSheet, UseComboHidesTheTopPanel) {
  Sheet->SetUseCombo(false);
  EXPECT_FALSE(Sheet->CPanel->Showing());
  Sheet->SetUseCombo(true);
  // With the combo shown again the button works as before, and an empty list starts at Se1.
  Driver.Drive(Form).Click("btnAddService");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Se1"}));
}

}  // namespace
