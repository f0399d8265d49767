// Each standard form rendered by the Qt back-end offscreen, saved as a PNG in
// the build folder for people to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "forms/AboutBox.h"
#include "forms/DropDownToolbar.h"
#include "forms/PropertyGrid.h"
#include "forms/TabbedDialog.h"
#include "forms/WizardDialog.h"
#include "gui/Actions.h"
#include "gui/qt/QtBackend.h"

using namespace gui;

namespace {
class Render : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt::Initialise(); }
  static void Save(TForm& f, const std::string& name) {
    const std::string path = std::string(MV_BINARY_DIR) + "/forms_" + name + ".png";
    ASSERT_TRUE(qt::SaveFormImage(f, path)) << path;
    const TRasterImage img = qt::GrabForm(f);
    EXPECT_GT(img.Width, 150) << name;
    EXPECT_GT(img.Height, 80) << name;
  }
};
}  // namespace

TEST_F(Render, TabbedDialog) {
  auto f = CreateForm<TdlgTabbed>("dlgSettings", "Options");
  f->MainPage().Add(TControlKind::Edit, "ebName").SetLabel("Name:").SetText("Wall panel");
  f->MainPage().Add(TControlKind::CheckBox, "chkUnicode").SetCaption("Use unicode machine files");
  f->PageControl().Add(TControlKind::TabSheet, "tsMore").SetCaption("Units");
  Save(*f, "tabbed");
}

TEST_F(Render, WizardDialog) {
  auto f = CreateForm<TdlgWizard>("dlgWizard", "New configuration");
  f->AddPage("tsStart").Add(TControlKind::Label, "lblIntro").SetCaption("This wizard sets up a machine configuration.");
  f->AddPage("tsEnd");
  f->UpdateButtonVisibility();
  Save(*f, "wizard");
}

TEST_F(Render, AboutForm) {
  auto f = CreateForm<TFAbout>();
  f->Find("lblProductName").SetCaption("Morvanta");
  f->Find("lblVersion").SetCaption("Version 4.2.0.17");
  f->Find("lblCopyright").SetCaption("Copyright (c) the authors");
  Save(*f, "about");
}

TEST_F(Render, InspectorGrid) {
  TForm f("frmInspector", "Properties");
  f.SetClientSize(260, 140);
  TInspectorGrid grid(f, "igProps");
  grid.Control().SetAlign(TAlign::alClient);
  grid.AddRow("Name", "W1");
  grid.AddRow("Length", "2400");
  grid.AddRow("Locked", "True", true);
  grid.AddRow("Colour", "clRed", false, true);
  grid.Control().SetColWidth(0, 90);
  f.Create();
  Save(f, "inspector");
}

TEST_F(Render, DropDownToolbarOnRealButtons) {
  // The owner button on a real tool bar: pressing shows the bar below it,
  // dragging onto a tool and releasing runs that tool.
  TForm f("frmTools", "Tools");
  f.SetClientSize(300, 200);
  TImageList mainImages, barImages;
  auto& main = f.Add(TControlKind::ToolBar, "tbMain");
  main.SetImages(&mainImages);
  mainImages.Add(TRasterImage(16, 16, 0xFF808080u));
  main.Add(TControlKind::ToolButton, "tbFirst").SetImageIndex(0);
  auto& owner = main.Add(TControlKind::ToolButton, "tbLines");
  auto& bar = f.Add(TControlKind::ToolBar, "tbLineTools");
  bar.SetImages(&barImages);
  std::vector<std::string> ran;
  for (int i = 0; i < 3; ++i) {
    barImages.Add(TRasterImage(16, 16, 0xFF0000FFu + (static_cast<std::uint32_t>(i) << 8)));
    auto& tool = bar.Add(TControlKind::ToolButton, "tbTool" + std::to_string(i));
    tool.SetImageIndex(i);
    tool.OnClick = [&ran, i](TControl&) { ran.push_back("tool" + std::to_string(i)); };
  }
  TDropDownToolbar dd(bar);
  dd.SetOwnerButton(&owner);
  dd.Loaded();
  f.Show();
  QWidget* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmTools") window = w;
  ASSERT_NE(window, nullptr);
  auto* ownerWidget = window->findChild<QWidget*>("tbLines");
  auto* barWidget = window->findChild<QWidget*>("tbLineTools");
  ASSERT_TRUE(ownerWidget && barWidget);
  EXPECT_FALSE(barWidget->isVisible());
  QTest::mousePress(ownerWidget, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(barWidget->isVisible());
  const QPoint barTopLeft = barWidget->mapTo(window, QPoint(0, 0));
  const QPoint ownerBottomLeft = ownerWidget->mapTo(window, QPoint(0, ownerWidget->height() - 2));
  EXPECT_EQ(barTopLeft, ownerBottomLeft);
  // Over the second tool, in the owner's coordinates (it holds the mouse).
  const QPoint overTool = ownerWidget->mapFrom(window, barTopLeft + QPoint(TDropDownToolbar::ButtonWidth + 5, 5));
  QMouseEvent move(QEvent::MouseMove, overTool, ownerWidget->mapToGlobal(overTool), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(ownerWidget, &move);
  QTest::mouseRelease(ownerWidget, Qt::LeftButton, {}, overTool);
  EXPECT_FALSE(barWidget->isVisible());
  EXPECT_EQ(ran, (std::vector<std::string>{"tool1"}));
  Save(f, "dropdown");
  f.Hide();
}
