// Forms on real Qt widgets: layout, rendering, and the user's actions on the
// widgets reaching the form logic.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QSplitter>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include <QClipboard>
#include <QMimeData>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

#include "QtTestWindows.h"
#include "gui/Actions.h"
#include "gui/Clipboard.h"
#include "gui/Cursors.h"
#include "gui/Dialogs.h"
#include "gui/Forms.h"
#include "gui/Headless.h"
#include "gui/HtmlView.h"
#include "gui/Timers.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"
#include "system/ByteStream.h"

using namespace gui;

namespace {

class TKitchen : public TForm {
 public:
  TKitchen() : TForm("frmKitchen", "Every control") {
    auto& pc = Add(TControlKind::PageControl, "pcPage");
    auto& main = pc.Add(TControlKind::TabSheet, "tsMain").SetCaption("General");
    main.Add(TControlKind::Edit, "ebName").SetLabel("Name");
    main.Add(TControlKind::Edit, "ebLength").SetLabel("Length").SetNumbersOnly(true);
    main.Add(TControlKind::SpinEdit, "seCount").SetLabel("Count").SetRange(0, 10);
    auto& kind = main.Add(TControlKind::ComboBox, "cbKind").SetLabel("Kind");
    kind.SetComboStyle(TComboStyle::csDropDownList);
    kind.SetItems({"Plate", "Stud"});
    main.Add(TControlKind::CheckBox, "chkBoxed").SetCaption("Boxable");
    auto& rg = main.Add(TControlKind::RadioGroup, "rgType").SetCaption("Boxing Type");
    rg.SetItems({"Self", "Stud", "Plate"});
    rg.SetColumnsInGroup(3);
    auto& lv = main.Add(TControlKind::ListView, "lvLayers");
    lv.AddColumn("Name", 120).AddColumn("Visible", 60);
    lv.AddListItem("Walls", {"yes"});
    lv.AddListItem("Text", {"no"});
    auto& tools = pc.Add(TControlKind::TabSheet, "tsTools").SetCaption("Tools");
    tools.Add(TControlKind::CheckListBox, "clbTools").SetItems({"Swage", "Dimple"});
    auto& row = Add(TControlKind::ButtonRow, "pnlButtons");
    row.Add(TControlKind::Button, "btnOK").SetCaption("OK").SetModalResult(mrOk).SetDefault();
    row.Add(TControlKind::Button, "btnCancel").SetCaption("Cancel").SetModalResult(mrCancel).SetCancel();
    Add(TControlKind::StatusBar, "sbStatus").SetCaption("Ready");
  }
};

// A host of a side pane 150 wide, a splitter and the area a form docks in ("pnlArea").
class TSplitHost : public TForm {
 public:
  TSplitHost() : TForm("frmSplitHost", "Host") {
    SetClientSize(600, 300);
    Add(TControlKind::TreeView, "tvSide").SetAlign(TAlign::alLeft).SetWidth(150);
    Add(TControlKind::Splitter, "spl").SetAlign(TAlign::alLeft);
    Add(TControlKind::Panel, "pnlArea").SetAlign(TAlign::alClient);
  }
};

class QtForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt::Initialise(); }
};

}  // namespace

TEST_F(QtForms, RendersAReadableForm) {
  auto f = CreateForm<TKitchen>();
  const std::string png = std::string(MV_BINARY_DIR) + "/gui_form_kitchen.png";
  ASSERT_TRUE(qt::SaveFormImage(*f, png));
  const TRasterImage img = qt::GrabForm(*f);
  EXPECT_GT(img.Width, 250);
  EXPECT_GT(img.Height, 250);
}

// A host whose forms have views of its own (a scripted back-end) makes a Qt view beside them to
// render a form or show it to a person.
TEST_F(QtForms, AViewMadeBesideTheFormsOwnRendersAndShows) {
  auto f = CreateForm<TKitchen>();
  THeadlessBackend headless;
  IBackend* qtBackend = SetBackend(&headless);
  std::unique_ptr<IFormView> own = headless.CreateView(*f);
  std::unique_ptr<IFormView> beside = qtBackend->CreateView(*f);
  SetBackend(qtBackend);
  const std::string png = std::string(MV_BINARY_DIR) + "/gui_form_kitchen_beside.png";
  std::filesystem::remove(png);
  ASSERT_TRUE(qt::SaveViewImage(*beside, png));
  EXPECT_GT(QImage(QString::fromStdString(png)).width(), 250);
  EXPECT_FALSE(qt::SaveViewImage(*own, png + "-headless.png"));  // not a Qt view: no picture
  EXPECT_FALSE(std::filesystem::exists(png + "-headless.png"));
  EXPECT_FALSE(qt::SaveViewImage(*beside, std::string(MV_BINARY_DIR) + "/no/such/folder.png"));
  EXPECT_FALSE(std::filesystem::exists(std::string(MV_BINARY_DIR) + "/no/such/folder.png.tmp"));
  // Shown until the form has its answer.
  QTimer::singleShot(50, [&] { f->SetModalResult(mrOk); });
  qt::ShowViewUntilClosed(*beside, *f);
  EXPECT_EQ(f->ModalResult(), mrOk);
  QWidget* w = WindowOf(*f);
  EXPECT_TRUE(!w || !w->isVisible());
}

TEST_F(QtForms, TypingAndClickingReachTheFormLogic) {
  auto f = CreateForm<TKitchen>();
  int changes = 0, clicks = 0;
  (*f)["ebName"].OnChange = [&](TControl&) { ++changes; };
  (*f)["chkBoxed"].OnClick = [&](TControl&) { ++clicks; };
  f->Show();
  QWidget* w = WindowOf(*f);
  ASSERT_NE(w, nullptr);
  auto* edit = w->findChild<QLineEdit*>("ebName");
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, "Wall");
  EXPECT_EQ((*f)["ebName"].Text(), "Wall");
  EXPECT_EQ(changes, 4);
  auto* box = w->findChild<QCheckBox*>("chkBoxed");
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  EXPECT_TRUE((*f)["chkBoxed"].Checked());
  EXPECT_EQ(clicks, 1);
  // and back: state set by the logic shows in the widgets
  (*f)["ebName"].SetText("Plate");
  EXPECT_EQ(edit->text(), "Plate");
  EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  (*f)["ebName"].SetAlignment(TAlignment::taRightJustify);
  EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  (*f)["ebName"].SetEnabled(false);
  EXPECT_FALSE(edit->isEnabled());
  (*f)["cbKind"].SetItemIndex(1);
  EXPECT_EQ(w->findChild<QComboBox*>("cbKind")->currentText(), "Stud");
  (*f)["lvLayers"].SetItemIndex(1);
  EXPECT_EQ(w->findChild<QTreeWidget*>("lvLayers")->currentItem()->text(0), "Text");
  f->Hide();
}

TEST_F(QtForms, ModalFormEndsWithTheButtonsResult) {
  auto f = CreateForm<TKitchen>();
  TForm* form = f.get();
  QTimer::singleShot(0, [form] {
    QWidget* w = WindowOf(*form);
    QTest::keyClicks(w->findChild<QLineEdit*>("ebName"), "X");
    QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ((*f)["ebName"].Text(), "X");
  QTimer::singleShot(0, [form] { QTest::keyClick(WindowOf(*form)->findChild<QLineEdit*>("ebName"), Qt::Key_Escape); });
  EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST_F(QtForms, ControlsAddedLaterAppear) {
  auto f = CreateForm<TKitchen>();
  f->Show();
  auto& main = (*f)["tsMain"];
  main.Add(TControlKind::Edit, "ebLater").SetLabel("Later").SetText("late");
  auto* edit = WindowOf(*f)->findChild<QLineEdit*>("ebLater");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "late");
  main.Remove((*f)["ebLater"]);
  EXPECT_EQ(WindowOf(*f)->findChild<QLineEdit*>("ebLater"), nullptr);
  f->Hide();
}

TEST_F(QtForms, PaintBoxDrawsThroughTheCanvasAndReportsTheMouse) {
  TForm f("frmCanvas", "Canvas");
  f.SetClientSize(200, 150);
  auto& pb = f.Add(TControlKind::PaintBox, "pbView").SetAlign(TAlign::alClient);
  pb.OnPaint = [](TControl&, TCanvas& c) {
    c.Brush.Color = clNavy;
    c.FillRect(c.ClipRect());
    c.Pen.Color = clYellow;
    c.MoveTo(0, 0);
    c.LineTo(200, 150);
  };
  TPoint down{-1, -1};
  pb.OnMouseDown = [&](TControl&, TMouseButton, TShiftState, int x, int y) { down = {x, y}; };
  f.Create();
  const TRasterImage img = qt::GrabForm(f);
  const auto centre = img.At(img.Width / 2, img.Height / 4) & 0xFFFFFF;
  EXPECT_EQ(centre, 0x000080u);
  f.Show();
  QTest::mouseClick(WindowOf(f)->findChild<QWidget*>("pbView"), Qt::LeftButton, {}, QPoint(30, 40));
  EXPECT_EQ(down, (TPoint{30, 40}));
  f.Hide();
}

TEST_F(QtForms, SecondPressOfADoubleClickIsMarkedDouble) {
  TForm f("frmDouble", "Double");
  f.SetClientSize(200, 150);
  auto& pb = f.Add(TControlKind::PaintBox, "pbView").SetAlign(TAlign::alClient);
  std::vector<std::string> events;
  auto name = [](TMouseButton b) { return b == TMouseButton::mbLeft ? "L" : b == TMouseButton::mbRight ? "R" : "M"; };
  pb.OnMouseDown = [&](TControl&, TMouseButton b, TShiftState s, int, int) {
    events.push_back(std::string("down ") + name(b) + ((s & ssDouble) ? " double" : ""));
  };
  pb.OnMouseUp = [&](TControl&, TMouseButton b, TShiftState s, int, int) {
    events.push_back(std::string("up ") + name(b) + ((s & ssDouble) ? " double" : ""));
  };
  pb.OnDblClick = [&](TControl&) { events.push_back("dblclick"); };
  f.Create();
  f.Show();
  QWidget* w = WindowOf(f)->findChild<QWidget*>("pbView");
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    QTest::mousePress(w, b, {}, QPoint(30, 40));
    QTest::mouseRelease(w, b, {}, QPoint(30, 40));
    QTest::mouseDClick(w, b, {}, QPoint(30, 40));
    QTest::mouseRelease(w, b, {}, QPoint(30, 40));
  }
  // Only the left button's double click is the control's double click.
  EXPECT_EQ(events, (std::vector<std::string>{"down L", "up L", "down L double", "dblclick", "up L", "down R", "up R",
                                              "down R double", "up R"}));
  f.Hide();
}

TEST_F(QtForms, PointerShapesPlaceAndCrossingsOfTheCanvas) {
  TForm f("frmPointer", "Pointer");
  f.SetClientSize(200, 150);
  auto& pb = f.Add(TControlKind::PaintBox, "pbView").SetAlign(TAlign::alClient).SetCursor(crNone);
  std::vector<std::string> events;
  pb.OnMouseEnter = [&](TControl&) { events.push_back("enter"); };
  pb.OnMouseLeave = [&](TControl&) { events.push_back("leave"); };
  f.Create();
  f.Show();
  QWidget* w = WindowOf(f)->findChild<QWidget*>("pbView");
  EXPECT_EQ(w->cursor().shape(), Qt::BlankCursor);
  // A custom shape: black where the mask is black, see-through where it is white.
  TRasterImage picture(16, 16, 0xFF000000), mask(16, 16, 0xFFFFFFFF);
  for (int i = 0; i < 16; ++i) mask.Set(i, 8, 0xFF000000);
  RegisterCursor(7, {picture, mask, {8, 8}});
  pb.SetCursor(7);
  ASSERT_EQ(w->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(w->cursor().hotSpot(), QPoint(8, 8));
  const QImage shown = w->cursor().pixmap().toImage();
  EXPECT_EQ(qAlpha(shown.pixel(3, 8)), 255);
  EXPECT_EQ(qAlpha(shown.pixel(3, 2)), 0);
  pb.SetCursor(crDefault);
  EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor));
  // The screen cursor stands over every control until it is crDefault again.
  SetScreenCursor(crOpenHand);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::OpenHandCursor);
  SetScreenCursor(crHourGlass);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetScreenCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ScreenCursor(), crDefault);
  SetCursorPos({40, 50});
  EXPECT_EQ(CursorPos(), (TPoint{40, 50}));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &enter);
  QApplication::sendEvent(w, &leave);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
  f.Hide();
}

TEST_F(QtForms, TreeViewsShowWholeNamesAndReportCrossings) {
  TForm f("frmTree", "Tree");
  f.SetClientSize(200, 150);
  auto& tv = f.Add(TControlKind::TreeView, "tvItems").SetAlign(TAlign::alClient);
  tv.Root().Add("Plan").Add("Ground Floor North Wing External Walls");
  tv.Root().Child(0).Expanded = true;
  std::vector<std::string> events;
  tv.OnMouseEnter = [&](TControl&) { events.push_back("enter"); };
  tv.OnMouseLeave = [&](TControl&) { events.push_back("leave"); };
  f.Create();
  f.Show();
  QWidget* w = WindowOf(f)->findChild<QWidget*>("tvItems");
  ASSERT_NE(w, nullptr);
  auto* tree = qobject_cast<QTreeWidget*>(w);
  ASSERT_NE(tree, nullptr);
  QApplication::processEvents();
  const QTreeWidgetItem* child = tree->topLevelItem(0)->child(0);
  EXPECT_GE(tree->header()->sectionSize(0),
            tree->visualItemRect(child).left() + tree->fontMetrics().horizontalAdvance(child->text(0)));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &enter);
  QApplication::sendEvent(w, &leave);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
  f.Hide();
}

TEST_F(QtForms, TimersAndWaitingRunOnTheEventLoop) {
  int ticks = 0;
  TTimer t(10, true);
  t.OnTimer = [&](TTimer&) { ++ticks; };
  const auto start = TickCount();
  while (ticks < 2 && TickCount() - start < 5000) WaitForEvents(50);
  t.SetEnabled(false);
  EXPECT_GE(ticks, 2);
  EXPECT_LT(TickCount() - start, 5000);
}

// The screen a maximised window fills is the one Qt puts new windows on.
TEST_F(QtForms, ScreenSizeIsThePrimaryScreens) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const TSize size = Backend().ScreenSize();
  EXPECT_EQ(size, (TSize{screen->geometry().width(), screen->geometry().height()}));
  EXPECT_GT(size.cx, 0);
  EXPECT_GT(size.cy, 0);
}

TEST_F(QtForms, MainWindowWithMenuToolBarCanvasAndStatusBar) {
  TForm f("frmMainTest", "Morvanta");
  f.SetClientSize(480, 320);
  TActionList actions;
  TAction& save = actions.Add("actSave");
  int saved = 0;
  save.SetCaption("&Save").SetHint("Save|Saves the project").SetShortCut(TextToShortCut("Ctrl+S"));
  save.OnExecute = [&](TAction&) { ++saved; };
  f.AddActionList(actions);
  auto& menu = f.Add(TControlKind::MainMenu, "mmMain");
  auto& file = menu.Add(TControlKind::MenuItem, "miFile").SetCaption("&File");
  file.Add(TControlKind::MenuItem, "miSave").SetAction(&save);
  file.Add(TControlKind::MenuItem, "miSep").SetCaption("-");
  file.Add(TControlKind::MenuItem, "miExit").SetCaption("E&xit");
  auto& bar = f.Add(TControlKind::ToolBar, "tbMain");
  bar.Add(TControlKind::ToolButton, "tbSave").SetAction(&save);
  auto& view = f.Add(TControlKind::PaintBox, "pbCAD").SetAlign(TAlign::alClient);
  view.OnPaint = [](TControl&, TCanvas& c) {
    c.Brush.Color = clWhite;
    c.FillRect(c.ClipRect());
    c.Pen.Color = clRed;
    c.Pen.Style = TPenStyle::psDash;
    c.Brush.Style = TBrushStyle::bsClear;
    c.Rectangle(40, 30, 300, 200);
    c.Font.Name = "Arial";
    c.Font.Height = -16;
    c.Font.Color = clBlue;
    c.TextOut(50, 40, "Wall W1");
  };
  auto& status = f.Add(TControlKind::StatusBar, "sbMain");
  status.AddItem("Ready");
  status.Item(0).Width = 200;
  status.AddItem("X 1200  Y 350");
  f.Create();
  ASSERT_TRUE(qt::SaveFormImage(f, std::string(MV_BINARY_DIR) + "/gui_form_main.png"));
  f.Show();
  QTest::keyClick(WindowOf(f)->findChild<QWidget*>("pbCAD"), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saved, 1);
  f.Hide();
}

// A key typed in a drawing area inside panels reaches the form's preview and the area once, and
// goes no further up: the panels and the window do not hand it to the form again.
TEST_F(QtForms, KeysTypedInADrawingAreaArriveOnce) {
  TForm f("frmKeys", "Keys");
  f.SetClientSize(300, 200);
  f.SetKeyPreview(true);
  auto& outer = f.Add(TControlKind::Panel, "pnlOuter").SetAlign(TAlign::alClient);
  auto& inner = outer.Add(TControlKind::Panel, "pnlInner").SetAlign(TAlign::alClient);
  auto& area = inner.Add(TControlKind::PaintBox, "pbArea").SetAlign(TAlign::alClient);
  std::string preview, typed, down;
  bool previewTakes = true;
  f.OnKeyPress = [&](TControl&, char32_t& k) {
    preview += char(k);
    if (previewTakes) k = 0;
  };
  f.OnKeyDown = [&](TControl&, int& k, TShiftState) { down += std::to_string(k) + ";"; };
  area.OnKeyPress = [&](TControl&, char32_t& k) { typed += char(k); };
  f.Show();
  QWidget* pb = WindowOf(f)->findChild<QWidget*>("pbArea");
  ASSERT_NE(pb, nullptr);
  QTest::keyClicks(pb, "0,5");
  EXPECT_EQ(preview, "0,5");
  EXPECT_EQ(typed, "");
  previewTakes = false;
  preview.clear();
  QTest::keyClicks(pb, "12");
  EXPECT_EQ(preview, "12");
  EXPECT_EQ(typed, "12");
  down.clear();
  QTest::keyClick(pb, Qt::Key_F9);
  EXPECT_EQ(down, std::to_string(VK_F9) + ";");
  f.Hide();
}

TEST_F(QtForms, SplitterSharesTheRowBetweenDockedControls) {
  TForm f("frmSplit", "Split");
  f.SetClientSize(400, 240);
  auto& tree = f.Add(TControlKind::TreeView, "tvProject").SetAlign(TAlign::alLeft).SetWidth(120);
  tree.Root().Add("Project").Add("Plan 1");
  f.Add(TControlKind::Splitter, "spl").SetAlign(TAlign::alLeft);
  f.Add(TControlKind::PaintBox, "pbView").SetAlign(TAlign::alClient);
  f.Show();
  QWidget* w = WindowOf(f);
  auto* treeWidget = w->findChild<QTreeWidget*>("tvProject");
  ASSERT_NE(treeWidget, nullptr);
  EXPECT_STREQ(treeWidget->parentWidget()->metaObject()->className(), "QSplitter");
  EXPECT_TRUE(treeWidget->isVisible());
  // Laid out again (a control added): the docked controls stay where they were, visible.
  f.Add(TControlKind::Label, "lblLate").SetAlign(TAlign::alTop).SetCaption("late");
  treeWidget = w->findChild<QTreeWidget*>("tvProject");
  ASSERT_NE(treeWidget, nullptr);
  EXPECT_TRUE(treeWidget->isVisible());
  EXPECT_TRUE(w->findChild<QWidget*>("pbView")->isVisible());
  EXPECT_EQ(w->findChildren<QSplitter*>().size(), 1);
  f.Hide();
}

// A side pane keeps its width when the row is laid out again, however wide its contents would like
// to be, and a dragged divider gives the pane its new width for good.
TEST_F(QtForms, SplitterPanesKeepTheirWidths) {
  TForm f("frmPanes", "Panes");
  f.SetClientSize(900, 300);
  auto& side = f.Add(TControlKind::Panel, "pnlSide").SetAlign(TAlign::alLeft).SetWidth(180);
  auto& bar = side.Add(TControlKind::ToolBar, "tbSide").SetAlign(TAlign::alTop);
  for (const char* caption : {"Delete", "Floor Plan", "Roof Plan", "SubFloor Plan", "Miscellaneous Plan"})
    bar.Add(TControlKind::ToolButton, std::string("tb") + caption).SetCaption(caption);
  side.Add(TControlKind::TreeView, "tvSide").SetAlign(TAlign::alClient);
  f.Add(TControlKind::Splitter, "spl").SetAlign(TAlign::alLeft);
  f.Add(TControlKind::PaintBox, "pbView").SetAlign(TAlign::alClient);
  f.Show();
  QWidget* w = WindowOf(f);
  auto pane = [&] { return w->findChild<QWidget*>("pnlSide")->width(); };
  EXPECT_EQ(pane(), 180);
  f.Add(TControlKind::Label, "lblLate").SetAlign(TAlign::alTop).SetCaption("late");  // laid out again
  EXPECT_EQ(pane(), 180);
  auto* splitter = w->findChild<QSplitter*>();
  ASSERT_NE(splitter, nullptr);
  QList<int> sizes = splitter->sizes();
  sizes[1] += sizes[0] - 300;
  sizes[0] = 300;
  splitter->setSizes(sizes);
  emit splitter->splitterMoved(300, 1);
  EXPECT_EQ(side.Width(), 300);
  f.Add(TControlKind::Label, "lblLater").SetAlign(TAlign::alTop).SetCaption("later");
  EXPECT_EQ(pane(), 300);
  f.Hide();
}

TEST_F(QtForms, ClipboardCarriesRegisteredFormatsThroughQt) {
  const unsigned fmt = RegisterClipboardFormat("Object2D");
  TMemoryStream out(std::vector<std::uint8_t>{0, 1, 2, 255});
  out.SetPosition(3);
  Clipboard().SetStream(out, fmt);
  EXPECT_EQ(out.GetPosition(), 3);
  EXPECT_TRUE(Clipboard().HasFormat(fmt));
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("application/x-morvanta-object2d"));
  auto in = Clipboard().GetStream(fmt);
  EXPECT_EQ(in->Bytes(), (std::vector<std::uint8_t>{0, 1, 2, 255}));
  QApplication::clipboard()->setText("typed elsewhere");
  EXPECT_FALSE(Clipboard().HasFormat(fmt));
  EXPECT_EQ(Clipboard().GetStream(fmt)->GetSize(), 0);
  EXPECT_EQ(Clipboard().AsText(), "typed elsewhere");
}

TEST_F(QtForms, ClickOnATreeNodeIsOneClick) {
  TForm f("frmTree", "Tree");
  f.SetClientSize(240, 200);
  auto& tv = f.Add(TControlKind::TreeView, "tvProject").SetAlign(TAlign::alClient);
  TTreeNode& project = tv.Root().Add("Project");
  project.Expanded = true;
  TTreeNode& plan = project.Add("Plan 1");
  project.Add("Plan 2");
  tv.TreeChanged();
  std::string log;
  tv.OnClick = [&](TControl& c) { log += "click " + (c.Selected() ? c.Selected()->Text : "-") + ";"; };
  tv.OnNodeChanged = [&](TControl&, TTreeNode& n) { log += "node " + n.Text + ";"; };
  f.Show();
  auto* tree = WindowOf(f)->findChild<QTreeWidget*>("tvProject");
  ASSERT_NE(tree, nullptr);
  auto at = [&](int row) { return tree->visualItemRect(tree->topLevelItem(0)->child(row)).center(); };
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at(0));
  EXPECT_EQ(log, "node Plan 1;click Plan 1;");
  log.clear();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at(0));  // the chosen node again
  EXPECT_EQ(log, "click Plan 1;");
  log.clear();
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at(1));  // chooses without a click
  EXPECT_EQ(log, "node Plan 2;");
  log.clear();
  QTest::keyClick(tree, Qt::Key_Up);  // the keyboard chooses and clicks
  EXPECT_EQ(log, "node Plan 1;click Plan 1;");
  EXPECT_EQ(tv.Selected(), &plan);
  f.Hide();
}

TEST_F(QtForms, CtrlAndShiftClicksSelectSiblingNodes) {
  TForm f("frmTree", "Tree");
  f.SetClientSize(240, 200);
  auto& tv = f.Add(TControlKind::TreeView, "tvProject").SetAlign(TAlign::alClient).SetMultiSelect(true);
  TTreeNode& project = tv.Root().Add("Project");
  project.Expanded = true;
  for (const char* name : {"Plan 1", "Plan 2", "Plan 3"}) project.Add(name);
  tv.TreeChanged();
  f.Show();
  auto* tree = WindowOf(f)->findChild<QTreeWidget*>("tvProject");
  ASSERT_NE(tree, nullptr);
  auto at = [&](int row) { return tree->visualItemRect(tree->topLevelItem(0)->child(row)).center(); };
  auto selected = [&] {
    std::string r;
    for (TTreeNode* n : tv.SelectedNodes()) r += n->Text + ";";
    return r;
  };
  auto shown = [&] {
    std::string r;
    for (int i = 0; i < 3; ++i) r += tree->topLevelItem(0)->child(i)->isSelected() ? "x" : "-";
    return r + (tree->topLevelItem(0)->isSelected() ? "x" : "-");
  };
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at(0));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, at(2));
  EXPECT_EQ(selected(), "Plan 1;Plan 3;");
  EXPECT_EQ(shown(), "x-x-");
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1));
  EXPECT_EQ(selected(), "Plan 2;Plan 3;");
  EXPECT_EQ(shown(), "-xx-");
  EXPECT_EQ(tv.Selected()->Text, "Plan 2");
  // The project node is not a sibling of the plans: it is selected alone.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    tree->visualItemRect(tree->topLevelItem(0)).center());
  EXPECT_EQ(selected(), "Project;");
  EXPECT_EQ(shown(), "---x");
  f.Hide();
}

namespace {
// Answers the error boxes up once notBeforeMs have passed (after running
// `before`), keeping their texts.
std::shared_ptr<QStringList> AnswerErrorBoxes(int notBeforeMs, std::function<void()> before = {}) {
  auto texts = std::make_shared<QStringList>();
  auto* poll = new QTimer(QCoreApplication::instance());
  QElapsedTimer clock;
  clock.start();
  QObject::connect(poll, &QTimer::timeout, [=] {
    if (clock.elapsed() < notBeforeMs) return;
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
    if (boxes.isEmpty()) return;
    poll->stop();
    poll->deleteLater();
    if (before) before();
    for (QMessageBox* box : boxes) {
      *texts << box->text();
      box->buttons().first()->click();
    }
  });
  poll->start(20);
  return texts;
}

void WaitFor(const std::shared_ptr<QStringList>& texts) {
  const auto start = TickCount();
  while (texts->isEmpty() && TickCount() - start < 5000) WaitForEvents(20);
}
}  // namespace

TEST_F(QtForms, FailingHandlersShowAnErrorBoxAndTheProgramGoesOn) {
  TForm f("frmFailing", "Failing");
  f.SetClientSize(240, 160);
  int clicks = 0;
  f.Add(TControlKind::Button, "btnGo").SetCaption("Go").OnClick = [&](TControl&) {
    if (++clicks == 1) throw std::runtime_error("Cannot open file");
  };
  auto& view = f.Add(TControlKind::PaintBox, "pbView").SetAlign(TAlign::alClient);
  f.Show();
  auto* go = WindowOf(f)->findChild<QPushButton*>("btnGo");
  auto texts = AnswerErrorBoxes(0);
  QTest::mouseClick(go, Qt::LeftButton);
  EXPECT_EQ(*texts, QStringList{"Cannot open file."});
  QTest::mouseClick(go, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  // A timer due again while the box of its failure is up puts no second box over it.
  TTimer timer(10, true);
  timer.OnTimer = [](TTimer&) { throw std::runtime_error("Tick failed"); };
  texts = AnswerErrorBoxes(300, [&timer] { timer.SetEnabled(false); });
  WaitFor(texts);
  EXPECT_EQ(*texts, QStringList{"Tick failed."});
  // Painting ends first; its failure shows after.
  view.OnPaint = [](TControl&, TCanvas&) { throw std::runtime_error("Paint failed"); };
  texts = AnswerErrorBoxes(0, [&view] { view.OnPaint = nullptr; });
  view.Invalidate();
  WaitFor(texts);
  EXPECT_EQ(*texts, QStringList{"Paint failed."});
  f.Hide();
}

TEST_F(QtForms, WrappedLabelBreaksBetweenWords) {
  TForm f("frmWrap", "Wrap");
  const std::string text = "Configurations are required to initiate the tools installed on your machines.";
  f.Add(TControlKind::Label, "lblWrapped").SetCaption(text).SetWidth(140).SetWordWrap(true);
  auto& plain = f.Add(TControlKind::Label, "lblPlain").SetCaption(text).SetWidth(140);
  f.Add(TControlKind::Label, "lblFree").SetCaption(text).SetWordWrap(true);
  f.Show();
  QApplication::processEvents();
  auto label = [&](const char* name) { return WindowOf(f)->findChild<QLabel*>(name); };
  const int line = label("lblWrapped")->fontMetrics().lineSpacing();
  EXPECT_GE(label("lblWrapped")->height(), 3 * line);
  EXPECT_LT(label("lblPlain")->height(), 2 * line);
  EXPECT_EQ(label("lblFree")->height(), label("lblFree")->heightForWidth(label("lblFree")->width()));
  plain.SetWordWrap(true);  // asked for while shown, then the width changes
  plain.SetWidth(100);
  QApplication::processEvents();
  EXPECT_GE(label("lblPlain")->height(), 4 * line);
  f.Hide();
}

TEST_F(QtForms, OwnerDrawnComboAndPressPreview) {
  TForm f("frmCombo", "Combo");
  f.SetClientSize(220, 120);
  auto& combo = f.Add(TControlKind::ComboBox, "cmbFrames").SetComboStyle(TComboStyle::csDropDownList);
  combo.SetOwnerDraw(true).SetItemHeight(20).SetWidth(200);
  combo.SetItems({"EW1", "EW2"});
  combo.OnDrawItem = [](TControl&, int, TCanvas& canvas, const TRect& r, bool) {
    canvas.Brush.Color = clRed;
    canvas.FillRect(r);
  };
  auto& button = f.Add(TControlKind::Button, "btnGo").SetCaption("Go");
  int clicks = 0;
  button.OnClick = [&](TControl&) { ++clicks; };
  f.Create();
  combo.SetItemIndex(0);
  const TRasterImage img = qt::GrabForm(f);
  QWidget* box = WindowOf(f)->findChild<QWidget*>("cmbFrames");
  ASSERT_NE(box, nullptr);
  const QPoint mid = box->mapTo(WindowOf(f), box->rect().center());
  EXPECT_EQ(img.At(mid.x(), mid.y()) & 0xFFFFFF, 0xFF0000u);  // the form drew the chosen item
  f.Show();
  bool take = true;
  f.OnMouseDownPreview = [&](TControl&, TMouseButton) { return take; };
  auto* go = WindowOf(f)->findChild<QPushButton*>("btnGo");
  QTest::mouseClick(go, Qt::LeftButton);
  EXPECT_EQ(clicks, 0);
  take = false;
  QTest::mouseClick(go, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  f.Hide();
}

TEST_F(QtForms, ToolButtonInsertedLaterTakesItsPlace) {
  TForm f("frmBar", "Bar");
  auto& bar = f.Add(TControlKind::ToolBar, "tbTools").SetAlign(TAlign::alTop);
  bar.Add(TControlKind::ToolButton, "btnA").SetCaption("A");
  bar.Add(TControlKind::ToolButton, "btnC").SetCaption("C");
  f.Create();
  f.Show();
  bar.Insert(1, TControlKind::ToolButton, "btnB").SetCaption("B");
  auto* qbar = WindowOf(f)->findChild<QToolBar*>("tbTools");
  ASSERT_NE(qbar, nullptr);
  std::vector<std::string> order;
  for (QAction* a : qbar->actions())
    if (QWidget* w = qbar->widgetForAction(a)) order.push_back(w->objectName().toStdString());
  EXPECT_EQ(order, (std::vector<std::string>{"btnA", "btnB", "btnC"}));
  f.Hide();
}

// A tool bar placed by hand (a drop-down under its owner button) given a width that fits its
// buttons' own widths only shows every button: none goes behind the bar's overflow chevron.
TEST_F(QtForms, FloatingToolBarShowsAllItsButtons) {
  TForm f("frmBar", "Bar");
  f.SetClientSize(400, 200);
  auto& bar = f.Add(TControlKind::ToolBar, "ddTools");
  bar.SetAlign(TAlign::alNone);
  for (const char* n : {"btnA", "btnB", "btnC", "btnD"}) bar.Add(TControlKind::ToolButton, n).SetCaption("X");
  f.Create();
  f.Show();
  for (std::size_t i = 0; i < bar.ChildCount(); ++i) bar.Child(i).SetBounds(int(i) * 23, 0, 23, 22);
  bar.SetBounds(20, 30, 4 * 23, 22);
  bar.SetVisible(true);
  auto* qbar = WindowOf(f)->findChild<QToolBar*>("ddTools");
  ASSERT_NE(qbar, nullptr);
  QApplication::processEvents();
  for (const char* n : {"btnA", "btnB", "btnC", "btnD"}) {
    QWidget* b = qbar->findChild<QWidget*>(n);
    ASSERT_NE(b, nullptr) << n;
    EXPECT_TRUE(b->isVisible()) << n << " is behind the overflow";
    EXPECT_LE(b->geometry().right(), qbar->width()) << n;
  }
  f.Hide();
}

// A tool bar decides which of its buttons show: a hidden button leaves the bar, also one hidden
// before the window showed, and comes back when shown again, as enabled as it was.
TEST_F(QtForms, HiddenToolButtonsLeaveTheirBar) {
  TForm f("frmBar", "Bar");
  auto& bar = f.Add(TControlKind::ToolBar, "tbTools").SetAlign(TAlign::alTop);
  bar.Add(TControlKind::ToolButton, "btnA").SetCaption("A");
  bar.Add(TControlKind::ToolButton, "btnB").SetCaption("B").SetVisible(false);
  auto& c = bar.Add(TControlKind::ToolButton, "btnC").SetCaption("C");
  f.Create();
  f.Show();
  c.SetVisible(false);
  auto* qbar = WindowOf(f)->findChild<QToolBar*>("tbTools");
  ASSERT_NE(qbar, nullptr);
  auto shown = [qbar] {
    std::vector<std::string> r;
    for (QAction* a : qbar->actions())
      if (QWidget* w = qbar->widgetForAction(a); w && a->isVisible()) r.push_back(w->objectName().toStdString());
    return r;
  };
  EXPECT_EQ(shown(), std::vector<std::string>{"btnA"});
  // A disabled button shown again stays disabled.
  c.SetEnabled(false);
  c.SetVisible(true);
  EXPECT_EQ(shown(), (std::vector<std::string>{"btnA", "btnC"}));
  EXPECT_FALSE(qbar->findChild<QWidget*>("btnC")->isEnabled());
  f.Hide();
}

// A form docked in place of a control of another form shows inside that form's window where the
// control was, runs modally there, and leaves the control its place when it goes.
TEST_F(QtForms, DockedFormTakesThePlaceOfAControl) {
  TForm host("frmHost", "Host");
  host.SetClientSize(600, 400);
  host.Add(TControlKind::Label, "lblTop").SetCaption("Above").SetAlign(TAlign::alTop);
  host.Add(TControlKind::Panel, "pnlArea").SetAlign(TAlign::alClient).SetColor(clWhite);
  int hostInput = 0;
  host.Add(TControlKind::Button, "btnHost").SetCaption("Host").SetAlign(TAlign::alBottom).OnClick = [&](TControl&) {
    ++hostInput;
  };
  auto& menu = host.Add(TControlKind::MainMenu, "mmHost");
  auto& open = menu.Add(TControlKind::MenuItem, "miFile").SetCaption("File").Add(TControlKind::MenuItem, "miOpen");
  open.SetCaption("Open").SetShortCut(TextToShortCut("F3"));
  open.OnClick = [&](TControl&) { ++hostInput; };
  host.SetMainMenu(&menu);
  host.Create();
  host.Show();
  auto guest = std::make_unique<TForm>("frmGuest", "Guest");
  guest->Add(TControlKind::Button, "btnDone").SetCaption("Done").SetModalResult(mrOk);
  guest->Create();
  guest->DockInPlaceOf(&host["pnlArea"]);
  EXPECT_FALSE(host["pnlArea"].Visible());
  EXPECT_EQ(TForm::DockedIn(host["pnlArea"]), guest.get());
  QWidget* hostWindow = WindowOf(host);
  ASSERT_NE(hostWindow, nullptr);
  auto OpenAction = [&] { return hostWindow->findChild<QMenuBar*>()->actions().at(0)->menu()->actions().at(0); };
  TForm* g = guest.get();
  QTimer::singleShot(0, [&, g] {
    auto* button = hostWindow->findChild<QPushButton*>("btnDone");
    ASSERT_NE(button, nullptr);  // inside the host's window
    EXPECT_TRUE(button->isVisible());
    EXPECT_GT(button->mapTo(hostWindow, QPoint(0, 0)).y(), hostWindow->findChild<QLabel*>("lblTop")->height() - 1);
    ASSERT_TRUE(qt::SaveFormImage(host, std::string(MV_BINARY_DIR) + "/gui_form_docked.png"));
    // Modal over the host: a click on the host's button and its menu's shortcut go nowhere.
    QTest::mouseClick(hostWindow->findChild<QPushButton*>("btnHost"), Qt::LeftButton);
    QShortcutEvent shortcut(QKeySequence(Qt::Key_F3), 0);
    QApplication::sendEvent(OpenAction(), &shortcut);
    EXPECT_EQ(hostInput, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    (void)g;
  });
  EXPECT_EQ(guest->ShowModal(), mrOk);
  guest.reset();
  EXPECT_TRUE(host["pnlArea"].Visible());
  EXPECT_EQ(hostWindow->findChild<QPushButton*>("btnDone"), nullptr);
  EXPECT_TRUE(hostWindow->findChild<QWidget*>("pnlArea")->isVisible());
  // Afterwards the host takes its input again.
  QTest::mouseClick(hostWindow->findChild<QPushButton*>("btnHost"), Qt::LeftButton);
  QShortcutEvent shortcut(QKeySequence(Qt::Key_F3), 0);
  QApplication::sendEvent(OpenAction(), &shortcut);
  EXPECT_EQ(hostInput, 2);
  host.Hide();
}

// Beside a splitter the docked form takes the control's pane: the side pane keeps its width.
TEST_F(QtForms, DockedFormBesideASplitterKeepsThePanes) {
  TSplitHost host;
  host.Show();
  QWidget* hostWindow = WindowOf(host);
  auto* side = hostWindow->findChild<QTreeWidget*>("tvSide");
  QWidget* area = hostWindow->findChild<QWidget*>("pnlArea");
  const QRect sideBefore = side->geometry(), areaBefore = area->geometry();
  TForm guest("frmSplitGuest", "Guest");
  guest.Add(TControlKind::Label, "lblGuest").SetCaption("guest");
  guest.Create();
  guest.DockInPlaceOf(&host["pnlArea"]);
  guest.Show();
  QApplication::processEvents();
  QWidget* guestWindow = hostWindow->findChild<QWidget*>("frmSplitGuest");
  ASSERT_NE(guestWindow, nullptr);
  EXPECT_EQ(side->geometry(), sideBefore);
  EXPECT_EQ(guestWindow->geometry(), areaBefore);
  guest.DockInPlaceOf(nullptr);
  guest.Hide();
  host["pnlArea"].SetVisible(true);
  QApplication::processEvents();
  EXPECT_EQ(side->geometry(), sideBefore);
  EXPECT_EQ(area->geometry(), areaBefore);
  host.Hide();
}

// Beside a splitter too, a docked form run modally, time after time, leaves the host's panes as
// they were.
TEST_F(QtForms, DockedModalFormBesideASplitter) {
  TSplitHost host;
  host.Show();
  QWidget* hostWindow = WindowOf(host);
  QWidget* side = hostWindow->findChild<QWidget*>("tvSide");
  for (int round = 0; round < 2; ++round) {
    auto guest = std::make_unique<TForm>("frmSplitGuest", "Guest");
    guest->Add(TControlKind::Button, "btnDone").SetCaption("Done").SetModalResult(mrOk);
    guest->Create();
    guest->DockInPlaceOf(&host["pnlArea"]);
    QTimer::singleShot(0, [&] {
      auto* button = hostWindow->findChild<QPushButton*>("btnDone");
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(guest->ShowModal(), mrOk);
    guest.reset();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(side->width(), 150);
    EXPECT_TRUE(hostWindow->findChild<QWidget*>("pnlArea")->isVisible());
  }
  host.Hide();
}

// A file dialog without a start folder starts in the current folder when that holds files the
// filter shows, otherwise in the home folder; never in the list of drives.
TEST_F(QtForms, FileDialogWithoutAStartFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path here =
      std::filesystem::temp_directory_path() / ("filedialog-" + std::to_string(getpid()));
  std::filesystem::create_directories(here);
  std::filesystem::current_path(here);
  auto startFolder = [] {
    QString shown;
    QTimer::singleShot(0, [&] {
      if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        shown = d->directory().absolutePath();
        d->reject();
      }
    });
    TFileRequest r;
    r.Filter = "Morvanta Project(*.mvp)|*.mvp";
    r.FileName = "untitled.mvp";
    EXPECT_FALSE(ExecuteFileDialog(r));
    return shown;
  };
  EXPECT_EQ(startFolder(), QDir::homePath());
  std::ofstream(here / "job.mvp") << "x";
  EXPECT_EQ(startFolder(), QDir(QString::fromStdString(here.string())).absolutePath());
  std::filesystem::current_path(before);
  std::filesystem::remove_all(here);
}

// In a folder dialog, the path of a folder typed and Return choose that folder, also while the
// name field's completer shows the matching folders (the list would take the Return, and the
// dialog hand back the folder it shows).
TEST_F(QtForms, FolderDialogChoosesTheFolderTyped) {
  const std::filesystem::path here =
      std::filesystem::temp_directory_path() / ("folderdialog-" + std::to_string(getpid()));
  std::filesystem::create_directories(here / "machine files");
  std::filesystem::create_directories(here / "machine data");
  const QString typed = "machine files";
  bool listed = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    auto* name = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // Typed a key at a time, the way a person types; the last key again until the completer,
    // which reads the folders in the background, lists them.
    QTest::keyClicks(name, typed);
    const auto open = [name] { return name->completer() && name->completer()->popup()->isVisible(); };
    for (int tries = 0; tries < 15 && !open(); ++tries) {
      QElapsedTimer waited;
      waited.start();
      while (waited.elapsed() < 200 && !open()) QApplication::processEvents();
      if (open()) break;
      QTest::keyClick(name, Qt::Key_Backspace);
      QTest::keyClicks(name, typed.right(1));
    }
    listed = open();
    QTest::keyClick(listed ? name->completer()->popup() : static_cast<QWidget*>(name), Qt::Key_Return);
    for (int i = 0; i < 20 && QApplication::activeModalWidget() == d; ++i) QApplication::processEvents();
    if (QApplication::activeModalWidget() == d) d->reject();
  });
  std::string folder = here.string();
  EXPECT_TRUE(SelectFolder("Export data to:", folder));
  EXPECT_EQ(std::filesystem::path(folder), here / "machine files") << (listed ? "with" : "without") << " the list";
  EXPECT_TRUE(listed);
  std::filesystem::remove_all(here);
}

// In a save dialog, a full path typed in the name field and Return save there, also in the folder
// the dialog already shows and while the field's completer lists the files the text matches.
TEST_F(QtForms, SaveDialogTakesAFullPathTyped) {
  const std::filesystem::path here =
      std::filesystem::temp_directory_path() / ("savedialog-" + std::to_string(getpid()));
  std::filesystem::create_directories(here);
  std::ofstream(here / "job.mvp") << "x";
  for (const std::string& typed : {(here / "house.mvp").string(), (here / "house").string(), std::string("shed.mvp")}) {
    SCOPED_TRACE(typed);
    bool listed = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->selectAll();
      QTest::keyClicks(name, QString::fromStdString(typed));
      for (int i = 0; i < 20; ++i) QApplication::processEvents();
      listed = name->completer() && name->completer()->popup()->isVisible();
      QTest::keyClick(listed ? name->completer()->popup() : static_cast<QWidget*>(name), Qt::Key_Return);
      for (int i = 0; i < 20 && QApplication::activeModalWidget() == d; ++i) QApplication::processEvents();
      if (QApplication::activeModalWidget() == d) d->reject();
    });
    TFileRequest r;
    r.Save = true;
    r.Filter = "Morvanta Project(*.mvp)|*.mvp";
    r.DefaultExt = "mvp";
    r.InitialDir = here.string();
    r.FileName = "untitled.mvp";
    EXPECT_TRUE(ExecuteFileDialog(r)) << (listed ? "with" : "without") << " the list";
    const std::string full = typed.front() == '/' ? typed : (here / typed).string();
    const std::string want = full.ends_with(".mvp") ? full : full + ".mvp";
    EXPECT_EQ(r.FileName, want);
  }
  std::filesystem::remove_all(here);
}

// A full path typed into a folder that does not exist is refused, naming the folder; one naming a
// file there asks before replacing it (No keeps it). Either way the save dialog stays open for
// another name.
TEST_F(QtForms, SaveDialogSaysWhyATypedPathIsNotSavedThere) {
  const std::filesystem::path here =
      std::filesystem::temp_directory_path() / ("savedialog-refused-" + std::to_string(getpid()));
  std::filesystem::create_directories(here);
  std::ofstream(here / "job.mvp") << "kept";
  const std::filesystem::path missing = here / "no such folder";
  for (const auto& [typed, told] : {std::pair{missing / "house.mvp", missing.string()},
                                    std::pair{here / "job.mvp", std::string("\"job.mvp\" already exists")}}) {
    SCOPED_TRACE(typed.string());
    QString said;
    bool stayed = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(typed.string()));
      QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          said = box->text();
          box->reject();
        }
      });
      QTest::keyClick(name, Qt::Key_Return);
      for (int i = 0; i < 20; ++i) QApplication::processEvents();
      stayed = QApplication::activeModalWidget() == d;
      d->reject();
    });
    TFileRequest r;
    r.Save = true;
    r.OverwritePrompt = true;
    r.Filter = "Morvanta Project(*.mvp)|*.mvp";
    r.DefaultExt = "mvp";
    r.InitialDir = here.string();
    EXPECT_FALSE(ExecuteFileDialog(r));
    EXPECT_TRUE(said.contains(QString::fromStdString(told))) << said.toStdString();
    EXPECT_TRUE(stayed);
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  std::ifstream kept(here / "job.mvp");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  std::filesystem::remove_all(here);
}

// The open dialog's file list shows every column whole: a file's name, size, type and date each
// fit their column, with nothing scrolled off to the right.
TEST_F(QtForms, FileDialogColumnsShowTheirTextsWhole) {
  const std::filesystem::path here =
      std::filesystem::temp_directory_path() / ("filecolumns-" + std::to_string(getpid()));
  std::filesystem::create_directories(here);
  std::ofstream(here / "house extension job-17.mvp") << std::string(4321, 'x');
  std::ofstream(here / "b.mvp") << "x";
  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    auto* view = d->findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    QElapsedTimer waited;
    waited.start();
    while (view->model()->rowCount(view->rootIndex()) < 2 && waited.elapsed() < 5000) QApplication::processEvents();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    ASSERT_EQ(view->model()->rowCount(view->rootIndex()), 2);
    QHeaderView* header = view->header();
    int used = 0;
    for (int c = 0; c < header->count(); ++c) {
      if (header->isSectionHidden(c)) continue;
      used += header->sectionSize(c);
      // The caption, and each row's text (after its icon in the name column) with a margin.
      int needed = header->sectionSizeHint(c);
      for (int r = 0; r < 2; ++r) {
        const QString text = view->model()->index(r, c, view->rootIndex()).data().toString();
        const int icon = c == 0 ? view->style()->pixelMetric(QStyle::PM_SmallIconSize) + 4 : 0;
        needed = std::max(needed, view->fontMetrics().horizontalAdvance(text) + icon + 4);
      }
      EXPECT_GE(header->sectionSize(c), needed)
          << "column " << c << " (" << header->model()->headerData(c, Qt::Horizontal).toString().toStdString()
          << ") is cut";
    }
    EXPECT_LE(used, view->viewport()->width()) << "the columns run off the list";
    checked = true;
    d->reject();
  });
  TFileRequest r;
  r.Filter = "Morvanta Project(*.mvp)|*.mvp";
  r.InitialDir = here.string();
  EXPECT_FALSE(ExecuteFileDialog(r));
  EXPECT_TRUE(checked);
  std::filesystem::remove_all(here);
}

// A hint window that shows while a menu is open leaves the menu open (it takes no activation).
TEST_F(QtForms, AHintWindowLeavesAnOpenMenuOpen) {
  for (const bool hint : {true, false}) {
    SCOPED_TRACE(hint ? "hint window" : "plain window");
    TForm host("frmMenuHost", "Host");
    host.SetClientSize(300, 200);
    auto& menu = host.Add(TControlKind::PopupMenu, "puMenu");
    menu.Add(TControlKind::MenuItem, "miOne").SetCaption("One");
    host.Show();
    QApplication::processEvents();
    TForm tip("frmTip", "");
    tip.SetBorderStyle(TBorderStyle::bsNone).SetHintWindow(hint);
    tip.Add(TControlKind::Label, "lblTip").SetCaption("tip");
    tip.Create();
    menu.Popup({40, 40});
    QApplication::processEvents();
    QWidget* open = QApplication::activePopupWidget();
    ASSERT_NE(open, nullptr);
    tip.Show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget() == open, hint);
    if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    tip.Hide();
    host.Hide();
  }
}

TEST_F(QtForms, TreeNodesUnderThePointerHighlightedAndOpened) {
  TForm f("frmTree", "Tree");
  f.SetClientSize(240, 200);
  auto& tv = f.Add(TControlKind::TreeView, "tvProject").SetAlign(TAlign::alClient);
  TTreeNode& project = tv.Root().Add("Project");
  project.Expanded = true;
  TTreeNode& plan = project.Add("Plan 1");
  plan.Add("Ex1");
  TTreeNode& second = project.Add("Plan 2");
  second.Highlighted = true;
  tv.TreeChanged();
  std::vector<std::string> hovered;
  tv.OnNodeHover = [&](TControl&, TTreeNode* n) { hovered.push_back(n ? n->Text : "-"); };
  f.Show();
  auto* tree = WindowOf(f)->findChild<QTreeWidget*>("tvProject");
  ASSERT_NE(tree, nullptr);
  QApplication::processEvents();
  QTreeWidgetItem* planItem = tree->topLevelItem(0)->child(0);
  QTreeWidgetItem* secondItem = tree->topLevelItem(0)->child(1);
  EXPECT_EQ(secondItem->background(0).color(), tree->palette().color(QPalette::Highlight));
  EXPECT_EQ(planItem->background(0).style(), Qt::NoBrush);
  auto move = [&](QPoint p) {
    QMouseEvent e(QEvent::MouseMove, p, tree->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &e);
  };
  move(tree->visualItemRect(planItem).center());
  move(tree->visualItemRect(planItem).center() + QPoint(1, 0));  // the same node: nothing new
  move(tree->visualItemRect(secondItem).center());
  move({5, tree->viewport()->height() - 5});  // below the last node
  EXPECT_EQ(hovered, (std::vector<std::string>{"Plan 1", "Plan 2", "-"}));
  // A node the user opens stays open when the tree is filled again.
  tree->expandItem(planItem);
  EXPECT_TRUE(plan.Expanded);
  tv.TreeChanged();
  EXPECT_TRUE(tree->topLevelItem(0)->child(0)->isExpanded());
  f.Hide();
}

TEST_F(QtForms, AWindowTheUserComesToFiresOnActivate) {
  TForm a("frmA", "A"), b("frmB", "B");
  std::vector<std::string> log;
  for (TForm* f : {&a, &b}) f->OnActivate = [&log](TControl& c) { log.push_back(c.Name()); };
  a.Show();
  WindowOf(a)->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(TForm::ActiveForm(), &a);
  b.Show();
  WindowOf(b)->activateWindow();
  QApplication::processEvents();
  b.Hide();
  WindowOf(a)->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"frmA", "frmB", "frmA"}));
  a.Hide();
}

namespace {

// The horizontal extent [first, last] of the dark pixels of an image's region, or {-1, -1}.
std::pair<int, int> InkBetween(const QImage& Image, const QRect& Region) {
  int first = -1, last = -1;
  for (int x = Region.left(); x <= Region.right(); ++x)
    for (int y = Region.top(); y <= Region.bottom(); ++y)
      if (qGray(Image.pixel(x, y)) < 110) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

}  // namespace

// Cells and headings of a report list view sit where their column's alignment puts them.
TEST_F(QtForms, ListViewColumnsShowTheirAlignment) {
  TForm f("frmColumns", "Columns");
  f.SetClientSize(420, 160);
  auto& lv = f.Add(TControlKind::ListView, "lvTotals").SetAlign(TAlign::alClient);
  lv.AddColumn("Name", 130).AddColumn("Len", 130, TAlignment::taRightJustify).AddColumn("N", 130, TAlignment::taCenter);
  lv.AddListItem("ab", {"12", "34"});
  f.Show();
  auto* tree = WindowOf(f)->findChild<QTreeWidget*>("lvTotals");
  ASSERT_NE(tree, nullptr);
  QApplication::processEvents();
  const QImage cells = tree->viewport()->grab().toImage();
  const QImage heads = tree->header()->grab().toImage();
  const QRect row = tree->visualItemRect(tree->topLevelItem(0));
  struct RCase {
    const QImage& Image;
    int Top, Bottom;
  };
  for (const RCase& c : {RCase{cells, row.top() + 2, row.bottom() - 2}, RCase{heads, 3, heads.height() - 4}}) {
    SCOPED_TRACE(&c.Image == &heads ? "headings" : "cells");
    const auto column = [&](int i) {
      const int left = tree->header()->sectionViewportPosition(i);
      return QRect(left + 1, c.Top, tree->header()->sectionSize(i) - 3, c.Bottom - c.Top);
    };
    const auto [l0, r0] = InkBetween(c.Image, column(0));
    const auto [l1, r1] = InkBetween(c.Image, column(1));
    const auto [l2, r2] = InkBetween(c.Image, column(2));
    ASSERT_TRUE(l0 >= 0 && l1 >= 0 && l2 >= 0);
    EXPECT_LT(l0 - column(0).left(), 12);                                         // left
    EXPECT_LT(column(1).right() - r1, 12);                                        // right
    EXPECT_GT(l1 - column(1).left(), 60);                                         // not left
    EXPECT_NEAR((l2 + r2) / 2.0, column(2).left() + column(2).width() / 2.0, 6);  // centred
  }
  f.Hide();
}

// A modal form may step aside while its own work runs and come back: its modal run goes on.
TEST_F(QtForms, ModalFormHiddenAndShownAgainKeepsRunning) {
  auto f = CreateForm<TKitchen>();
  TForm* form = f.get();
  std::vector<bool> seen;
  (*f)["chkBoxed"].OnClick = [&](TControl&) {
    QWidget* w = WindowOf(*form);
    form->Hide();
    QApplication::processEvents();
    seen.push_back(w->isVisible());
    form->Show();
    QApplication::processEvents();
    seen.push_back(w->isVisible());
  };
  QTimer::singleShot(0, [form] {
    QWidget* w = WindowOf(*form);
    auto* box = w->findChild<QCheckBox*>("chkBoxed");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QTimer::singleShot(0, [w] { QTest::mouseClick(w->findChild<QPushButton*>("btnOK"), Qt::LeftButton); });
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(QtForms, HtmlViewShowsTheLocalPageItWasSentTo) {
  const std::filesystem::path dir = std::filesystem::path(MV_BINARY_DIR) / "gui_html_view";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "notes.html") << "<html><body><h1>Release 2.1</h1><ul><li>Faster rebuild</li></ul>"
                                       "<a href=\"http://example.invalid/\">site</a></body></html>";
  TForm f("frmHtml", "Notes");
  TControl& view = f.Add(TControlKind::HtmlView, "browserLog").SetAlign(TAlign::alClient);
  EXPECT_THROW(Navigate(f.Add(TControlKind::Memo, "mmPlain"), "x.html"), std::invalid_argument);
  Navigate(view, (dir / "notes.html").string());
  EXPECT_EQ(LocationName(view), (dir / "notes.html").string());
  f.Show();
  QApplication::processEvents();
  auto* browser = WindowOf(f)->findChild<QTextBrowser*>("browserLog");
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->isReadOnly());
  EXPECT_FALSE(browser->openExternalLinks());
  EXPECT_TRUE(browser->toPlainText().contains("Release 2.1"));
  EXPECT_TRUE(browser->toPlainText().contains("Faster rebuild"));
  // A link off this machine is not followed: the page stays.
  emit browser->anchorClicked(QUrl("http://example.invalid/"));
  QApplication::processEvents();
  EXPECT_TRUE(browser->toPlainText().contains("Release 2.1"));
  std::ofstream(dir / "older.html") << "<html><body><p>Release 2.0</p></body></html>";
  emit browser->anchorClicked(QUrl("older.html"));
  QApplication::processEvents();
  EXPECT_TRUE(browser->toPlainText().contains("Release 2.0"));
  Navigate(view, "");
  QApplication::processEvents();
  EXPECT_TRUE(browser->toPlainText().isEmpty());
  f.Hide();
}
