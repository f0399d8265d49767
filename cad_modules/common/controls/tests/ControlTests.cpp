/*
 * Exercises the coloured controls, the message log and the balloon tip on forms built in memory,
 * with no real screen. The control and log tests share one form whose control names and bounds
 * they rely on. What a log entry looks like is read back from a recording canvas. Tests that need
 * the clipboard, a pop-up menu or timers first create a headless driver, which holds the popped-up
 * menu and a clock that moves only when the test advances it.
 */
#include <gtest/gtest.h>

#include "TestColours.h"
#include "common/controls/hmx_controls.h"
#include "common/controls/info_tip.h"
#include "common/controls/x_list_box.h"
#include "gui/Clipboard.h"
#include "gui/Headless.h"
#include "gui/MenuResources.h"
#include "gui/canvas/RecordingCanvas.h"

using gui::TControlKind;

namespace {

// A form holding one control of each kind the coloured controls attach to.
struct control_form : gui::TForm {
  // The absolute layout keeps these bounds as given; the tool tip test expects the edit to be
  // exactly 100 by 22.
  control_form() : TForm("control_form") {
    SetLayout(gui::TLayoutStyle::lsAbsolute);
    Add(TControlKind::CheckBox, "check").SetCaption("Braced").SetBounds(10, 10, 100, 20);
    Add(TControlKind::Label, "static").SetCaption("Stud spacing").SetBounds(10, 40, 100, 20);
    Add(TControlKind::ComboBox, "combo").SetBounds(10, 70, 100, 24).SetItems({"C150", "C200"});
    Add(TControlKind::Edit, "edit").SetBounds(10, 100, 100, 22).SetText("600");
    Add(TControlKind::ListBox, "log").SetBounds(10, 130, 200, 100);
  }
};

}  // namespace

// All four kinds go through the same steps by their base class, then the grounds are compared,
// since only there do the kinds differ.
TEST(ColouredControls, TextColourShowsOnEveryKindAndOnlyEditsAndCombosPaintTheirGround) {
  control_form f;
  CHMXCheckBox check;
  CHMXStatic label;
  CHMXComboBox combo;
  CHMXEdit edit;
  const std::pair<hmx_control*, const char*> controls[] = {
      {&check, "check"}, {&label, "static"}, {&combo, "combo"}, {&edit, "edit"}};
  for (auto [c, name] : controls) {
    // Read before attaching: a new object starts black on white by itself, without asking the
    // control.
    EXPECT_EQ(c->text_colour(), gui::RGB(0, 0, 0)) << name;
    EXPECT_EQ(c->back_colour(), gui::RGB(255, 255, 255)) << name;
    c->attach(f[name]);
    EXPECT_TRUE(c->set_text_colour(kBlue));
    EXPECT_EQ(f[name].Font().Color, kBlue) << name;
  }
  // back_colour() is white for these two as well, yet the control keeps its default colour because
  // they are transparent.
  EXPECT_EQ(f["check"].Color(), gui::clDefault);
  EXPECT_EQ(f["static"].Color(), gui::clDefault);
  EXPECT_EQ(f["combo"].Color(), gui::RGB(255, 255, 255));
  edit.set_back_colour(kYellow);
  EXPECT_EQ(f["edit"].Color(), kYellow);
}

// The count is compared with its value at the start, so brushes held elsewhere do not disturb the
// result.
TEST(ColouredControls, RepeatedBackColoursKeepOneBrush) {
  const int before = solid_brush::live();
  {
    control_form f;
    CHMXEdit edit;
    edit.attach(f["edit"]);
    EXPECT_EQ(solid_brush::live(), before + 1);
    // Each call needs a brush of a new colour. If the old one were kept, the count would end far
    // above before + 1.
    for (int k = 0; k < 50; ++k) edit.set_back_colour(gui::RGB(k, 0, 0));
    EXPECT_EQ(solid_brush::live(), before + 1);
    // The last round has k = 49.
    EXPECT_EQ(edit.back_brush().colour(), gui::RGB(49, 0, 0));
  }
  EXPECT_EQ(solid_brush::live(), before);
}

// The tip's rectangle is taken when the first text is set. Neither widening the control nor
// changing the text moves it, so the right half of the widened edit shows no tip.
TEST(ColouredControls, ToolTipKeepsItsFirstRectangle) {
  control_form f;
  gui::TControl& field = f["edit"];
  int moves = 0, exits = 0;
  // Set before attach, because the point is that attaching keeps handlers already there and calls
  // them beside its own.
  field.OnMouseMove = [&](gui::TControl&, gui::TShiftState, int, int) { ++moves; };
  field.OnExit = [&](gui::TControl&) { ++exits; };
  CHMXEdit edit;
  edit.attach(field);
  EXPECT_TRUE(edit.set_tool_tip_text("Stud spacing in mm"));
  EXPECT_TRUE(edit.tool_tip().active());
  EXPECT_EQ(edit.tool_tip().tool_rect(), (gui::TRect{0, 0, 100, 22}));
  field.SetWidth(200);
  edit.set_tool_tip_text("Centres");
  EXPECT_EQ(edit.tool_tip().tool_rect(), (gui::TRect{0, 0, 100, 22}));
  field.InputMouseMove(0, 150, 5);  // on the control, outside the tip's rectangle
  EXPECT_EQ(field.Hint(), "");
  field.InputMouseMove(0, 50, 5);
  EXPECT_EQ(field.Hint(), "Centres");
  // The dialog's own handlers still run.
  field.InputFocus();
  // Moving the focus to the check box makes the edit lose it, which is the one exit counted below.
  // The two moves are the two simulated above, inside and outside the rectangle.
  f["check"].InputFocus();
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(exits, 1);

  CHMXStatic label;
  label.attach(f["static"]);
  // An empty text still creates the tip and adds its tool, so a later text has a rectangle to show
  // in.
  label.set_tool_tip_text("");
  EXPECT_TRUE(label.tool_tip().has_tool());
  EXPECT_TRUE(label.tool_tip().active());
}

TEST(ColouredControls, AControlOutlivingItsColoursRelaysToNothing) {
  control_form f;
  {
    CHMXEdit edit;
    edit.attach(f["edit"]);
    // With a text set, the mouse move below would have a tip to show if the object were still
    // reached.
    edit.set_tool_tip_text("gone");
  }
  f["edit"].InputMouseMove(0, 5, 5);  // no use of the destroyed object (the sanitizer watches)
  SUCCEED();
}

// ---------------------------------------------------------------- coloured list box

namespace {

// The form is declared before the reference to its list, since members are initialised in that
// order.
struct log_fixture : ::testing::Test {
  control_form f;
  gui::TControl& log = f["log"];
  // The text colour and the drawn texts of entry i.
  static std::pair<gui::TColor, std::string> drawn(CXListBox& box, int i, bool selected = false) {
    gui::TRecordingCanvas canvas;
    box.draw_item(canvas, i, {0, 0, 200, 14}, selected);
    std::string texts;
    // Not a colour of the table, so an entry that draws no text cannot pass for a black one. With
    // several runs the colour of the last one is returned.
    gui::TColor colour = -1;
    for (const auto& op : canvas.OpsOf(gui::TCanvasOpKind::Text)) {
      texts += op.Text + "|";
      colour = op.Font.Color;
    }
    return {colour, texts};
  }
};

}  // namespace

TEST_F(log_fixture, LinesKeepOneEntryAndTheirColours) {
  CXListBox box;
  box.add_line("lost", 10);  // no window yet: nothing happens
  box.attach(log);
  // Carriage return and line feed each become one blank, hence the two blanks in the result and a
  // single entry.
  box.add_line("Panel W1\r\nchecked", 13);
  ASSERT_EQ(log.ItemCount(), 1);
  EXPECT_EQ(box.get_line_text(0), "Panel W1  checked");
  EXPECT_EQ(box.get_line_text(5), "");

  // Indices 10 and 15 are in the table. 16 and -1 fall just outside it and give black, as does a
  // valid index while colours are off.
  const struct {
    int index;
    bool colours_on;
    gui::TColor drawn;
  } cases[] = {{10, true, gui::RGB(255, 0, 0)},
               {15, true, gui::RGB(0, 255, 255)},
               {16, true, 0},
               {-1, true, 0},
               {10, false, 0},
               {0, true, 0}};
  for (const auto& c : cases) {
    // Must come before add_line: the colour is settled when the line is added and stored with it,
    // so switching later leaves old lines as they are.
    box.set_colours_on(c.colours_on);
    box.add_line("x", c.index);
    EXPECT_EQ(drawn(box, log.ItemCount() - 1).first, c.drawn) << c.index << " " << c.colours_on;
  }
  // Selected lines take the highlight colours whatever their own.
  EXPECT_EQ(drawn(box, 1, true).first, gui::ColorToRGB(gui::clHighlightText));
}

TEST_F(log_fixture, TabsStopEveryEightCharacterWidthsAndTheWidestLineSetsTheRange) {
  CXListBox box;
  // Nothing has been drawn yet, so the stops rest on the starting character width: 56 is 8 times
  // 7.
  EXPECT_EQ(box.tab_stop(1), 56);
  EXPECT_EQ(box.tab_stop(100), 5600);
  box.attach(log);
  box.add_line("a\tb\t\tc", 0);
  // The fixed measurer of the recording canvas: 6 pixels a character.
  EXPECT_EQ(drawn(box, 0).second, "a|b|c|");
  // Drawing has measured the real width, 6 pixels, so the first stop moves to 8 times 6.
  EXPECT_EQ(box.tab_stop(1), 48);
  gui::TRecordingCanvas canvas;
  // A left edge of 4 shows that stops count from the item and not from the canvas.
  box.draw_item(canvas, 0, {4, 0, 200, 14}, false);
  const auto texts = canvas.OpsOf(gui::TCanvasOpKind::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].Points[0].X, 4 + 48);
  // "b" starts at 48 and ends at 54, the first tab goes on to 96, and the second, already on a
  // stop, to 144.
  EXPECT_EQ(texts[2].Points[0].X, 4 + 144);
  EXPECT_GT(box.widest_line(), 0);
  EXPECT_EQ(box.horizontal_extent(), box.widest_line() + box.widest_line() / 32);
  EXPECT_EQ(log.HorizontalExtent(), box.horizontal_extent());  // the list's scroll range follows
  box.clear();
  EXPECT_EQ(log.ItemCount(), 0);
  EXPECT_EQ(box.horizontal_extent(), 0);
  EXPECT_EQ(log.HorizontalExtent(), 0);
}

TEST_F(log_fixture, AFullListDropsAtMostTheTwentyOldestLines) {
  const struct {
    int capacity, expected_count;
    const char* expected_first;
  } cases[] = {{25, 6, "line 20"}, {10, 2, "line 9"}, {1, 1, "line 0"}};
  for (const auto& c : cases) {
    // All cases share the fixture's list, so each starts by emptying it.
    log.ClearItems();
    CXListBox box(c.capacity);
    box.attach(log);
    // Filling up to the capacity drops nothing, as the limit is checked before a line is added;
    // only the extra line below meets a full list.
    for (int i = 0; i < c.capacity; ++i) box.add_line("line " + std::to_string(i), 0);
    box.add_line("new", 0);
    ASSERT_EQ(log.ItemCount(), c.expected_count) << c.capacity;
    EXPECT_EQ(box.get_line_text(0), c.expected_first);
    EXPECT_EQ(box.get_line_text(log.ItemCount() - 1), c.capacity == 1 ? "line 0" : "new");
    EXPECT_EQ(log.TopIndex(), log.ItemCount() - 1);  // scrolled so the added line is the top one
  }
}

TEST_F(log_fixture, CopyPutsSelectedLinesOnTheClipboard) {
  gui::THeadlessDriver driver;
  CXListBox box;
  box.attach(log);
  for (const char* line : {"\t", "Stud\t90", "", "not copied"}) box.add_line(line, 0);
  // A known content shows that copying with nothing selected leaves the clipboard alone instead of
  // emptying it.
  gui::Clipboard().SetAsText("before");
  box.on_command(CXListBox::kCopy);  // nothing selected
  EXPECT_EQ(gui::Clipboard().AsText(), "before");
  for (int i : {0, 1, 2}) log.SetItemSelected(i, true);
  box.on_command(CXListBox::kCopy);
  // The lone tab becomes a blank and still counts as a line, the tab inside "Stud\t90" becomes a
  // blank too, and the selected empty entry adds nothing, not even a line end.
  EXPECT_EQ(gui::Clipboard().AsText(), " \nStud 90\n");
}

// The menu is the module's resource: its first sub-menu pops up, and its commands go to the box
// that showed it (two logs on one form share the menu).
TEST_F(log_fixture, TheContextMenuIsTheModulesMenuResource) {
  gui::RegisterMenuResource("log_tests", 130,
                            {{"Edit",
                              0,
                              {{"&Copy", CXListBox::kCopy, {}},
                               {"C&lear", CXListBox::kClear, {}},
                               {"-", 0, {}},
                               {"Select &All", CXListBox::kSelectAll, {}}}}});
  gui::THeadlessDriver driver;
  gui::TControl& other = f.Add(TControlKind::ListBox, "other").SetBounds(220, 130, 200, 100);
  CXListBox box, second;
  box.attach(log);
  second.attach(other);
  for (const char* line : {"one", "two"}) {
    box.add_line(line, 0);
    second.add_line(line, 0);
  }
  // Without a menu id the right click ends before any resource is looked up.
  log.InputMouseUp(gui::TMouseButton::mbRight, 0, 5, 5);
  EXPECT_EQ(driver.LastPopup(), nullptr);  // no menu set
  box.set_context_menu(131, "log_tests");
  log.InputMouseUp(gui::TMouseButton::mbRight, 0, 5, 5);
  EXPECT_EQ(driver.LastPopup(), nullptr);  // the module has no menu 131
  box.set_context_menu(130, "log_tests");
  second.set_context_menu(130, "log_tests");
  log.InputMouseUp(gui::TMouseButton::mbRight, 0, 5, 5);
  ASSERT_NE(driver.LastPopup(), nullptr);
  std::vector<std::string> captions;
  // The popped-up menu holds the entries below "Edit", not "Edit" itself.
  for (std::size_t i = 0; i < driver.LastPopup()->ChildCount(); ++i)
    captions.push_back(driver.LastPopup()->Child(i).Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"&Copy", "C&lear", "-", "Select &All"}));
  // The item's name is made of the module, the menu id and the command id.
  driver.Drive(f).ClickMenu("log_tests_130_57642");  // Select All
  EXPECT_EQ(log.SelCount(), 2);
  // Popping up over the second log points the shared menu at it, so the next Clear must leave the
  // first log's two lines.
  other.InputMouseUp(gui::TMouseButton::mbRight, 0, 5, 5);
  driver.Drive(f).ClickMenu("log_tests_130_57632");  // Clear, in the second log
  EXPECT_EQ(other.ItemCount(), 0);
  EXPECT_EQ(log.ItemCount(), 2);
  // Needed again before the click: the menu still serves the log that showed it last.
  log.InputMouseUp(gui::TMouseButton::mbRight, 0, 5, 5);
  driver.Drive(f).ClickMenu("log_tests_130_57632");
  EXPECT_EQ(log.ItemCount(), 0);
  EXPECT_EQ(driver.Report(), "");
}

// ---------------------------------------------------------------- balloon tip

TEST(BalloonTip, ShowsAfterTheDelayWithItsStemOnThePointAndHidesWhenTheMouseMoves) {
  gui::THeadlessDriver driver;
  CXInfoTip tip;
  ASSERT_TRUE(tip.create_tip(nullptr));
  gui::SetCursorPos({300, 400});
  tip.show_tip("Weight 12.5 kg\nLength 2400 mm");
  EXPECT_EQ(tip.point(), (gui::TPoint{300, 400}));
  EXPECT_EQ(tip.running_timer(), CXInfoTip::kShowTimer);
  // One millisecond short of the default delay of 500, to catch a tip that shows early.
  driver.AdvanceTime(499);
  EXPECT_FALSE(tip.IsShowing());
  driver.AdvanceTime(1);
  ASSERT_TRUE(tip.IsShowing());
  EXPECT_EQ(tip.running_timer(), CXInfoTip::kHideTimer);

  // The expected balloon is worked out from the measured text, so the checks hold for any font
  // width.
  const CXInfoTip::balloon b = CXInfoTip::balloon_for(tip.measure_text());
  const gui::TRect w = tip.WindowBounds();
  EXPECT_EQ(w.Width(), b.w);
  EXPECT_EQ(w.Height(), b.h + 25);
  EXPECT_EQ(w.Left + b.stem_point().X, 300);
  EXPECT_EQ(w.Top + b.stem_point().Y, 400);

  // Four watch ticks pass with the cursor unmoved.
  driver.AdvanceTime(2000);  // the mouse stays on the point: so does the tip
  EXPECT_TRUE(tip.IsShowing());
  gui::SetCursorPos({301, 400});
  // One pixel is enough to hide the tip, but only at the next watch tick, at most 500 ms away.
  driver.AdvanceTime(500);
  EXPECT_FALSE(tip.IsShowing());
  EXPECT_EQ(tip.running_timer(), 0);
  EXPECT_EQ(driver.ActiveTimers(), 0);
}

// The second tip is asked for while the first still waits for its delay. Measuring uses the latest
// text and needs no visible window, so both sizes can be taken before any time passes.
TEST(BalloonTip, IsAsWideAsTheWidestLineAndANewTipReplacesTheOld) {
  gui::THeadlessDriver driver;
  CXInfoTip tip;
  tip.create_tip(nullptr);
  tip.show_tip("Length 2400 mm", gui::TPoint{50, 60});
  const gui::TSize one = tip.measure_text();
  tip.show_tip("W1\nLength 2400 mm\n3", gui::TPoint{80, 90});
  const gui::TSize three = tip.measure_text();
  // The longest line is the same in both texts; the short ones add height only.
  EXPECT_EQ(three.cx, one.cx);
  EXPECT_EQ(three.cy, 3 * one.cy);
  driver.AdvanceTime(500);
  EXPECT_EQ(tip.WindowBounds().Left + CXInfoTip::balloon_for(three).stem_point().X, 80);
  // The one left is the watch of the second tip; the first left no timer of its own.
  EXPECT_EQ(driver.ActiveTimers(), 1);
}

TEST(BalloonTip, DestroyingTheTipStopsItsTimer) {
  gui::THeadlessDriver driver;
  {
    CXInfoTip tip;
    tip.create_tip(nullptr);
    tip.show_tip("x", gui::TPoint{1, 1});
    EXPECT_EQ(driver.ActiveTimers(), 1);
  }
  EXPECT_EQ(driver.ActiveTimers(), 0);
  // Runs past the delay, when a timer still armed would call into the destroyed tip.
  driver.AdvanceTime(1000);
}
