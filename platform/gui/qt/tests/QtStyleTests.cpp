// Control events, states, window styles and drawing on Qt widgets, each checked in the picture
// the form renders (written as a PNG and read back).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <string>

#include "QtTestWindows.h"
#include "gui/DialogUnits.h"
#include "gui/Forms.h"
#include "gui/qt/QtBackend.h"
#include "gui/qt/QtCanvas.h"

using namespace gui;

namespace {

class QtStyles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt::Initialise(); }
};

// The form rendered, written to a PNG in the build folder and read back from the file.
QImage Rendered(TForm& f, const std::string& name) {
  const std::string png = std::string(MV_BINARY_DIR) + "/" + name + ".png";
  if (!qt::SaveFormImage(f, png)) return {};
  return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32);
}

// A control's place in the form's picture.
QRect PlaceOf(TForm& f, std::string_view name) {
  QWidget* w = WindowOf(f)->findChild<QWidget*>(QString::fromStdString(std::string(name)));
  if (!w) return {};
  return QRect(w->mapTo(WindowOf(f), QPoint(0, 0)), w->size());
}

// Pixels in the rectangle that are far from the ground colour: the text and lines drawn there.
struct TInk {
  int Count = 0, Left = -1, Right = -1;
  QColor Darkest;
};
TInk InkIn(const QImage& img, const QRect& r) {
  TInk ink;
  const QColor ground = img.pixelColor(r.left() + 1, r.top() + 1);
  int darkest = 256 * 3;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      const int diff =
          std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) + std::abs(c.blue() - ground.blue());
      if (diff < 120) continue;
      ++ink.Count;
      if (ink.Left < 0 || x < ink.Left) ink.Left = x;
      ink.Right = std::max(ink.Right, x);
      const int sum = c.red() + c.green() + c.blue();
      if (sum < darkest) {
        darkest = sum;
        ink.Darkest = c;
      }
    }
  return ink;
}

int Differences(const QImage& img, const QRect& a, const QRect& b) {
  int n = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (img.pixel(a.left() + x, a.top() + y) != img.pixel(b.left() + x, b.top() + y)) ++n;
  return n;
}

}  // namespace

TEST_F(QtStyles, ComboListIsFilledBeforeItOpens) {
  TForm f("frmDropDown", "Drop-down");
  auto& list = f.Add(TControlKind::ComboBox, "cbType").SetComboStyle(TComboStyle::csDropDownList);
  int drops = 0;
  list.OnDropDown = [&](TControl& c) {
    ++drops;
    c.SetItems({"Stud", "Plate", "Nogging"});
  };
  f.Show();
  auto* combo = WindowOf(f)->findChild<QComboBox*>("cbType");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 0);
  combo->showPopup();
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(combo->count(), 3);  // the list that opened holds the entries the handler put there
  combo->hidePopup();
  f.Hide();
}

TEST_F(QtStyles, CheckBoxesShowGrayedAndPushedStates) {
  TForm f("frmBoxes", "Boxes");
  f.SetLayout(TLayoutStyle::lsAbsolute);
  f.SetClientSize(200, 130);
  const char* names[] = {"chkOff", "chkGrayed", "chkPushed", "chkOn"};
  for (int i = 0; i < 4; ++i) f.Add(TControlKind::CheckBox, names[i]).SetBounds(10, 10 + 28 * i, 150, 22);
  f["chkGrayed"].SetState(TCheckBoxState::cbGrayed);
  f["chkPushed"].SetPushed(true);
  f["chkOn"].SetAllowGrayed(true).SetChecked(true);
  const QImage img = Rendered(f, "gui_check_box_states");
  ASSERT_FALSE(img.isNull());
  // The indicators (the box's left square) differ from the unchecked one's in each state.
  const auto indicator = [&](const char* name) { return QRect(PlaceOf(f, name).topLeft(), QSize(20, 22)); };
  EXPECT_GT(Differences(img, indicator("chkOff"), indicator("chkGrayed")), 10);
  EXPECT_GT(Differences(img, indicator("chkOff"), indicator("chkPushed")), 10);
  EXPECT_GT(Differences(img, indicator("chkGrayed"), indicator("chkOn")), 10);
  // A click on the widget goes the runtime's way: checked, then grayed.
  f.Show();
  auto* on = WindowOf(f)->findChild<QCheckBox*>("chkOn");
  QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(8, on->height() / 2));
  EXPECT_EQ(f["chkOn"].State(), TCheckBoxState::cbGrayed);
  EXPECT_EQ(on->checkState(), Qt::PartiallyChecked);
  QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(8, on->height() / 2));
  EXPECT_EQ(f["chkOn"].State(), TCheckBoxState::cbUnchecked);
  EXPECT_EQ(on->checkState(), Qt::Unchecked);
  f.Hide();
}

TEST_F(QtStyles, TextColoursGreyWhenDisabledAndNumbersOnTheRight) {
  TForm f("frmColours", "Colours");
  f.SetLayout(TLayoutStyle::lsAbsolute);
  f.SetClientSize(420, 330);
  struct Kind {
    TControlKind Kind;
    const char* Name;
  };
  const Kind kinds[] = {{TControlKind::Label, "lbl"},      {TControlKind::CheckBox, "chk"},
                        {TControlKind::RadioButton, "rb"}, {TControlKind::Edit, "eb"},
                        {TControlKind::ComboBox, "cb"},    {TControlKind::ListBox, "lb"},
                        {TControlKind::GroupBox, "gb"},    {TControlKind::Button, "btn"}};
  int y = 5;
  for (const Kind& k : kinds) {
    auto& c = f.Add(k.Kind, k.Name).SetBounds(5, y, 200, k.Kind == TControlKind::ListBox ? 40 : 30);
    y += k.Kind == TControlKind::ListBox ? 45 : 35;
    c.SetCaption("WWWW MMMM");
    c.SetText("WWWW MMMM");
    c.SetItems({"WWWW MMMM"});
    c.SetItemIndex(-1);
    if (k.Kind == TControlKind::ComboBox) c.SetComboStyle(TComboStyle::csDropDownList), c.SetItemIndex(0);
    c.Font().Color = clRed;
    c.SetFont(c.Font());
  }
  auto& grey = f.Add(TControlKind::Label, "lblOff").SetBounds(220, 5, 190, 30).SetCaption("WWWW MMMM");
  grey.Font().Color = clRed;
  grey.SetFont(grey.Font());
  grey.SetEnabled(false);
  auto& number =
      f.Add(TControlKind::Edit, "ebCount").SetBounds(220, 45, 190, 28).SetAlignment(TAlignment::taRightJustify);
  number.SetText("42");
  const QImage img = Rendered(f, "gui_text_colours");
  ASSERT_FALSE(img.isNull());
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.Name);
    const TInk ink = InkIn(img, PlaceOf(f, k.Name).adjusted(3, 3, -3, -3));
    ASSERT_GT(ink.Count, 20);
    EXPECT_GT(ink.Darkest.red(), 150);  // red text: the darkest ink is still red
    EXPECT_LT(ink.Darkest.green(), 90);
  }
  const TInk off = InkIn(img, PlaceOf(f, "lblOff"));
  ASSERT_GT(off.Count, 20);
  EXPECT_LT(std::abs(off.Darkest.red() - off.Darkest.green()), 30);  // grey, not red
  const QRect edit = PlaceOf(f, "ebCount");
  const TInk digits = InkIn(img, edit.adjusted(4, 5, -4, -5));
  ASSERT_GT(digits.Count, 5);
  EXPECT_LT(edit.right() - digits.Right, 15);                  // the number ends at the right edge
  EXPECT_GT(digits.Left - edit.left(), edit.width() * 2 / 3);  // and starts well right of the middle
}

TEST_F(QtStyles, ReportListViewShowsCheckBoxes) {
  TForm f("frmOptions", "Options");
  f.SetClientSize(260, 120);
  auto& lv = f.Add(TControlKind::ListView, "lvOptions").SetAlign(TAlign::alClient).SetCheckBoxes(true);
  lv.AddColumn("Option", 200);
  lv.AddListItem("Plasterboard");
  lv.AddListItem("Ply").Checked = true;
  std::vector<int> toggled;
  lv.OnItemChecked = [&](TControl&, int i) { toggled.push_back(i); };
  const QImage img = Rendered(f, "gui_list_view_check_boxes");
  ASSERT_FALSE(img.isNull());
  f.Show();
  auto* tree = WindowOf(f)->findChild<QTreeWidget*>("lvOptions");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Checked);
  // In the picture the two rows' boxes differ where the tick is.
  const QPoint origin = tree->viewport()->mapTo(WindowOf(f), QPoint(0, 0));
  const QRect r0 = tree->visualItemRect(tree->topLevelItem(0)).translated(origin);
  const QRect r1 = tree->visualItemRect(tree->topLevelItem(1)).translated(origin);
  const QRect box0(r0.left(), r0.top(), 24, r0.height()), box1(r1.left(), r1.top(), 24, r1.height());
  EXPECT_GT(Differences(img, box0, box1), 10);
  EXPECT_GT(InkIn(img, box0).Count, 10);                 // an empty box is drawn too
  tree->topLevelItem(0)->setCheckState(0, Qt::Checked);  // the user ticks the first row
  EXPECT_EQ(toggled, std::vector<int>{0});
  EXPECT_TRUE(lv.Item(0).Checked);
  f.Hide();
}

// Neighbouring pixels along a line that differ clearly: a dotted line changes at nearly every pixel,
// a plain ground or an edge of text only here and there.
int Alternations(const QImage& img, QPoint from, QPoint step, int count) {
  int n = 0;
  for (int i = 0; i + 1 < count; ++i) {
    const QColor a = img.pixelColor(from + step * i), b = img.pixelColor(from + step * (i + 1));
    n += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 150;
  }
  return n;
}

TEST_F(QtStyles, ListBoxWithTheFocusShowsTheFocusRectangleOnItsCurrentItem) {
  TForm f("frmFocus", "Focus");
  f.SetLayout(TLayoutStyle::lsAbsolute);
  f.SetClientSize(430, 150);
  auto& owner = f.Add(TControlKind::ListBox, "lbOwner").SetOwnerDraw(true).SetBounds(10, 10, 130, 120);
  auto& plain = f.Add(TControlKind::ListBox, "lbPlain").SetBounds(150, 10, 130, 120);
  auto& empty = f.Add(TControlKind::ListBox, "lbEmpty").SetBounds(290, 10, 130, 120);
  owner.SetItemHeight(20);
  owner.OnDrawItem = [](TControl&, int i, TCanvas& canvas, const TRect& r, bool) {
    canvas.FillRect(r);
    canvas.TextOut(r.Left + 4, r.Top + 3, std::to_string(i + 1) + " Stud");
  };
  for (TControl* c : {&owner, &plain}) {
    c->SetItems({"Stud", "Plate", "Nogging"});
    c->SetItemIndex(1);
  }
  f.Show();
  WindowOf(f)->activateWindow();
  // Where entry i of a list lies in the form's picture.
  const auto itemRect = [&](const char* name, int i) {
    auto* l = WindowOf(f)->findChild<QListWidget*>(name);
    const QRect r = l->visualItemRect(l->item(i));
    return QRect(l->viewport()->mapTo(WindowOf(f), r.topLeft()), r.size());
  };
  // The dotted frame: changes all along the top edge and down the left edge of the entry.
  const auto dotted = [](const QImage& img, const QRect& r) {
    const int across = Alternations(img, r.topLeft() + QPoint(2, 0), {1, 0}, r.width() - 4);
    const int down = Alternations(img, r.topLeft() + QPoint(0, 2), {0, 1}, r.height() - 4);
    return across > (r.width() - 4) * 2 / 3 && down > (r.height() - 4) * 2 / 3;
  };
  owner.SetFocus();
  QApplication::processEvents();
  ASSERT_TRUE(WindowOf(f)->findChild<QListWidget*>("lbOwner")->hasFocus());
  QImage img = Rendered(f, "gui_list_focus_owner_drawn");
  ASSERT_FALSE(img.isNull());
  EXPECT_TRUE(dotted(img, itemRect("lbOwner", 1)));
  EXPECT_FALSE(dotted(img, itemRect("lbOwner", 0)));
  EXPECT_FALSE(dotted(img, itemRect("lbPlain", 1)));  // no focus there
  plain.SetFocus();
  QApplication::processEvents();
  img = Rendered(f, "gui_list_focus_plain");
  EXPECT_TRUE(dotted(img, itemRect("lbPlain", 1)));
  EXPECT_FALSE(dotted(img, itemRect("lbPlain", 2)));
  EXPECT_FALSE(dotted(img, itemRect("lbOwner", 1)));
  // An empty list shows the frame where its first entry would be.
  empty.SetFocus();
  QApplication::processEvents();
  img = Rendered(f, "gui_list_focus_empty");
  auto* e = WindowOf(f)->findChild<QListWidget*>("lbEmpty");
  const QPoint top = e->viewport()->mapTo(WindowOf(f), QPoint(0, 0));
  EXPECT_GT(Alternations(img, top + QPoint(2, 0), {1, 0}, e->viewport()->width() - 4),
            (e->viewport()->width() - 4) * 2 / 3);
  f.Hide();
}

TEST_F(QtStyles, ToolTipShowsItsTitleAboveTheText) {
  TForm f("frmTips", "Tips");
  auto& plain = f.Add(TControlKind::Edit, "ebPlain").SetHint("This is the folder where the file will be restored.");
  auto& titled = f.Add(TControlKind::Edit, "ebTitled")
                     .SetHint("This is the folder where the file will be restored.")
                     .SetHintTitle("Explanation:");
  f.Show();
  auto* edit = WindowOf(f)->findChild<QLineEdit*>("ebTitled");
  EXPECT_TRUE(edit->toolTip().startsWith("<b>Explanation:</b><br>"));
  const TRasterImage a = qt::GrabToolTip(plain), b = qt::GrabToolTip(titled);
  const std::string png = std::string(MV_BINARY_DIR) + "/gui_tool_tip_title.png";
  ASSERT_TRUE(qt::ToQImage(b).save(QString::fromStdString(png)));
  const QImage tip = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32);
  EXPECT_GT(tip.height(), a.Height + QFontMetrics(QApplication::font()).height() / 2);  // a line more
  // The title's line is drawn bolder than the text's: more ink per character.
  const int line = (tip.height() - 4) / 2;
  const TInk title = InkIn(tip, QRect(2, 2, tip.width() - 4, line));
  const TInk text = InkIn(tip, QRect(2, 2 + line, tip.width() - 4, line));
  ASSERT_GT(title.Count, 20);
  EXPECT_LT(title.Right - title.Left, (text.Right - text.Left) / 2);  // "Explanation:" is the short line
  EXPECT_EQ(qt::GrabToolTip(f.Add(TControlKind::Edit, "ebNone")).Width, 0);
  // A long tip on one line is drawn whole, wider than the screen would hold.
  const std::string longText(40, 'W');
  const TRasterImage wide =
      qt::GrabToolTip(f.Add(TControlKind::Edit, "ebLong").SetHint(longText + longText + longText));
  EXPECT_GE(wide.Width, QFontMetrics(QToolTip::font()).horizontalAdvance(QString::fromStdString(longText)) * 3);
  f.Hide();
}

TEST_F(QtStyles, WindowRegionLeavesTheCornersTransparent) {
  TForm f("frmBalloon", "Balloon");
  f.SetBorderStyle(TBorderStyle::bsNone);
  f.SetClientSize(120, 70);
  f.Add(TControlKind::Label, "lblText").SetCaption("Weight 42 kg");
  TWindowRegion r;
  r.RoundRects.push_back({{0, 0, 120, 45}, 12, 10});
  r.Polygons.push_back({{96, 44}, {108, 60}, {114, 44}});
  f.SetWindowRegion(r);
  f.SetTopMost(true);
  const QImage img = Rendered(f, "gui_window_region");
  ASSERT_EQ(img.width(), 120);
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(img.pixel(119, 0)), 0);
  EXPECT_EQ(qAlpha(img.pixel(5, 60)), 0);  // beside the stem
  EXPECT_EQ(qAlpha(img.pixel(60, 20)), 255);
  EXPECT_EQ(qAlpha(img.pixel(108, 55)), 255);  // the stem
  EXPECT_TRUE(WindowOf(f)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  f.SetTopMost(false);
  EXPECT_FALSE(WindowOf(f)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(QtStyles, DialogLaidOutInDialogUnitsOfItsFont) {
  // The list-selection dialog's resource: 175 x 181 units, 8-point "MS Sans Serif".
  TForm f("frmUnits", "Units");
  TFont font;
  font.Name = "MS Sans Serif";
  font.SetSize(8);
  const TDialogUnits du = LayoutDialog(f, font, 175, 181,
                                       {{TControlKind::GroupBox, 0, "Available Options", 7, 3, 161, 171},
                                        {TControlKind::ListBox, 1033, "", 17, 18, 139, 126},
                                        {TControlKind::Button, 1, "OK", 17, 154, 50, 14},
                                        {TControlKind::Button, 2, "Cancel", 106, 154, 50, 14}});
  // The base units measured by Qt on the same face, independently of our own measurer.
  QFont qf(QString::fromStdString(SubstituteFaceName(font.Name)));
  qf.setPixelSize(-font.Height);
  const QFontMetrics m(qf);
  const int baseX = (m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
  EXPECT_NEAR(du.BaseX(), baseX, 1);
  EXPECT_NEAR(du.BaseY(), m.height(), 1);
  const QImage img = Rendered(f, "gui_dialog_units");
  ASSERT_FALSE(img.isNull());
  const QRect list = PlaceOf(f, "1033");
  EXPECT_EQ(list, QRect(du.X(17), du.Y(18), du.X(139), du.Y(126)));
  EXPECT_EQ(WindowOf(f)->size(), QSize(du.X(175), du.Y(181)));
  // The buttons sit below the list, inside the window, and their captions fit.
  for (const char* b : {"1", "2"}) {
    const QRect r = PlaceOf(f, b);
    EXPECT_GT(r.top(), list.bottom());
    EXPECT_LE(r.bottom(), img.height());
    auto* button = WindowOf(f)->findChild<QWidget*>(b);
    EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance("Cancel") + 8, r.width());
  }
}
