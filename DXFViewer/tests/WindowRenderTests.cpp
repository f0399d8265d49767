// The viewer window with a drawing, rendered by the Qt back-end offscreen, and a picture the viewer
// saved as PNG, both left in the build folder for people to look at.
#include <gtest/gtest.h>

#include <fstream>

#include "DXFViewer.h"
#include "gui/qt/PaintCanvas.h"
#include "gui/qt/QtBackend.h"

namespace {

// Pixels that are neither white nor the window's grey: what was drawn.
int Inked(const gui::TRasterImage& Img) {
  int n = 0;
  for (std::uint32_t p : Img.Pixels) n += (p & 0xFFFFFF) != 0xFFFFFF && (p & 0xF0F0F0) != 0xF0F0F0;
  return n;
}

TEST(DXFViewerWindowRender, TheWindowWithADrawingAndASavedPicture) {
  gui::qt::Initialise();
  DXFViewerHost().SaveImage = [](int W, int H, const std::function<void(gui::TCanvas&)>& Paint,
                                 const std::string& Path) {
    gui::qt::TImageSurface s(W, H);
    Paint(s.Canvas());
    return s.SaveToFile(Path);
  };
  TDXFViewer& v = TDXFViewer::Instance();
  ASSERT_TRUE(v.Open(MV_TEST_DATA_DIR "/entities.dxf"));
  v.Find("pnl3DImport").SetVisible(false);
  const std::string window = std::string(MV_BINARY_DIR) + "/dxfviewer_window.png";
  ASSERT_TRUE(gui::qt::SaveFormImage(v, window));
  const gui::TRasterImage shown = gui::qt::GrabForm(v);
  EXPECT_GT(shown.Width, 600);
  const std::string saved = std::string(MV_BINARY_DIR) + "/dxfviewer_window_saved";
  ASSERT_TRUE(v.SaveAs(saved, 3));
  std::ifstream png(saved + ".png", std::ios::binary);
  char head[8] = {};
  png.read(head, 8);
  EXPECT_EQ(std::string(head + 1, 3), "PNG");
  EXPECT_GT(Inked(shown), 1000);
  // Seen from the south-west inside the drawing box, the orbit button greyed.
  v.Find("miViewSW").InputClick();
  v.Find("sbDrawingBox").InputClick();
  ASSERT_TRUE(v.Picture().Boxed());
  EXPECT_FALSE(v.Find("sb3DOrbit").Enabled());
  ASSERT_TRUE(gui::qt::SaveFormImage(v, std::string(MV_BINARY_DIR) + "/dxfviewer_window_box.png"));
  EXPECT_GT(Inked(gui::qt::GrabForm(v)), 1000);
  // The panel of the polygon mode in place of the entity modes' one.
  v.Find("pnl2DImport").SetVisible(false);
  v.Find("pnl3DImport").SetVisible(true);
  ASSERT_TRUE(gui::qt::SaveFormImage(v, std::string(MV_BINARY_DIR) + "/dxfviewer_window_polygons.png"));
  TDXFViewer::FreeDXFViewer();
  DXFViewerHost() = {};
  auto loading = gui::CreateForm<TfmLoading>();
  ASSERT_TRUE(gui::qt::SaveFormImage(*loading, std::string(MV_BINARY_DIR) + "/dxfviewer_loading.png"));
}

}  // namespace
