// The axis mapping dialog rendered by the Qt back-end offscreen, saved as a PNG file in the build
// folder for people to look at.
#include <gtest/gtest.h>

#include "dlgAxisMap.h"
#include "gui/qt/QtBackend.h"

TEST(DXFViewerRender, AxisMapDialog) {
  gui::qt::Initialise();
  auto dlg = gui::CreateForm<TdlgAxisMap>();
  dlg->SetMapping(amX_X_Y_Z);
  const std::string path = std::string(MV_BINARY_DIR) + "/dxfviewer_axis_map.png";
  ASSERT_TRUE(gui::qt::SaveFormImage(*dlg, path)) << path;
  const gui::TRasterImage img = gui::qt::GrabForm(*dlg);
  EXPECT_GT(img.Width, 150);
  EXPECT_GT(img.Height, 80);
}
