// The viewer window with a drawing, rendered by the Qt back-end offscreen, and a picture the viewer
// saved as PNG, both left in the build folder for people to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <fstream>

#include "DXFViewer.h"
#include "gui/qt/PaintCanvas.h"
#include "gui/qt/QtBackend.h"
#include "testing/RunCommand.h"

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
  // The window keeps its size, so the whole toolbar is shown: none of its buttons hides behind the
  // overflow arrow or reaches past the window's edge.
  EXPECT_EQ(shown.Width, 900);
  EXPECT_EQ(shown.Height, 640);
  v.Show();
  QApplication::processEvents();
  QWidget* shownWindow = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "DXFViewer" && w->isVisible()) shownWindow = w;
  ASSERT_NE(shownWindow, nullptr);
  for (const char* name : {"sbOpen", "sbWithoutBorder", "sbDrawingBox", "sbLayers"}) {
    QWidget* button = shownWindow->findChild<QWidget*>(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isVisible()) << name;
    const QRect at(button->mapTo(shownWindow, QPoint(0, 0)), button->size());
    EXPECT_TRUE(shownWindow->rect().contains(at)) << name;
  }
  v.Hide();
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

TEST(DXFViewerWindowRender, ASplineDrawnFromItsControlPoints) {
  gui::qt::Initialise();
  // A wave of a degree-3 spline over its straight control polygon, as ezdxf writes them.
  const std::string dxf = std::string(MV_BINARY_DIR) + "/dxfviewer_spline.dxf";
  const auto made = testing_support::RunCommand(
      "/usr/bin/python3 -c \"import ezdxf; d = ezdxf.new('R2000'); m = d.modelspace(); "
      "c = [(0, 0), (20, 40), (40, -40), (60, 40), (80, 0)]; m.add_open_spline(c, degree=3); "
      "m.add_lwpolyline(c, dxfattribs={'color': 1}); d.saveas('" +
      dxf + "')\" 2>&1");
  ASSERT_EQ(made.exit_code, 0) << made.output;
  TDXFViewer& v = TDXFViewer::Instance();
  ASSERT_TRUE(v.Open(dxf));
  v.Find("pnl3DImport").SetVisible(false);
  v.Find("seSplineParts").SetValue(6);  // coarse: its six straight pieces can be seen
  ASSERT_TRUE(gui::qt::SaveFormImage(v, std::string(MV_BINARY_DIR) + "/dxfviewer_window_spline_coarse.png"));
  v.Find("seSplineParts").SetValue(60);
  ASSERT_TRUE(gui::qt::SaveFormImage(v, std::string(MV_BINARY_DIR) + "/dxfviewer_window_spline.png"));
  EXPECT_GT(Inked(gui::qt::GrabForm(v)), 1000);
  TDXFViewer::FreeDXFViewer();
}

}  // namespace
