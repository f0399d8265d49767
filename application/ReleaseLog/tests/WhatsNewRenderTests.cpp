// The release notes window drawn by the Qt back-end offscreen: the page's text in the browser,
// the OK button below it, nothing overlapping; the picture is saved for people to look at.
#include "ReleaseLog/WhatsNew.h"
#include "gui/HtmlView.h"
#include "gui/qt/QtBackend.h"
#include "tests/ScratchSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTextBrowser>

using namespace gui;

TEST(WhatsNewRender, PageFillsTheWindowAboveTheOKButton) {
  TScratchSettings scratch("whatsnewrender");
  qt::Initialise();
  auto dlg = CreateForm<TdlgWhatsNew>();
  Navigate(dlg->Find("browserLog"), ReleaseLogFileName());
  ASSERT_TRUE(qt::SaveFormImage(*dlg, std::string(MV_BINARY_DIR) + "/application_whats_new.png"));
  dlg->Show();
  QApplication::processEvents();
  QWidget* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "dlgWhatsNew") window = w;
  ASSERT_NE(window, nullptr);
  auto* browser = window->findChild<QTextBrowser*>("browserLog");
  auto* ok = window->findChild<QPushButton*>("btnOK");
  ASSERT_TRUE(browser && ok);
  EXPECT_TRUE(browser->toPlainText().contains("What's New in Morvanta Plandry"));
  const QRect page(browser->mapTo(window, QPoint(0, 0)), browser->size());
  const QRect button(ok->mapTo(window, QPoint(0, 0)), ok->size());
  EXPECT_FALSE(page.intersects(button));
  EXPECT_GT(page.width(), 700);
  EXPECT_GT(page.height(), 350);
  EXPECT_GT(button.left(), window->width() / 2);  // bottom right
  EXPECT_GT(button.top(), page.bottom());
  EXPECT_GE(button.width(), ok->fontMetrics().horizontalAdvance(ok->text()));
  dlg->Hide();
}
