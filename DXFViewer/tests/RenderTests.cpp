// The viewer's dialogs rendered by the Qt back-end offscreen, saved as PNG files in the build
// folder for people to look at.
#include <gtest/gtest.h>

#include "FindTextDlg.h"
#include "ShowPoint.h"
#include "cadfiles/DxfReader.h"
#include "dlgAxisMap.h"
#include "fmFonts.h"
#include "fmLayers.h"
#include "fmPaths.h"
#include "gui/qt/QtBackend.h"

namespace {
// Fills six of the viewer's dialogs with sample values, saves each as a PNG file and checks that
// the grabbed picture has a plausible size. The Qt back-end is initialised before the first form
// is created. This view only supplies a scale and a unit square of extents to the point dialog,
// and ignores requests to show a point.
struct TView : IPointView {
  double Scale() const override { return 1; }
  double Left() const override { return 0; }
  double Right() const override { return 1; }
  double Top() const override { return 1; }
  double Bottom() const override { return 0; }
  void ShowPoint(const TDXFPoint&, double) override {}
};
}  // namespace

TEST(DXFViewerRender, Dialogs) {
  gui::qt::Initialise();
  auto axes = gui::CreateForm<TdlgAxisMap>();
  axes->SetMapping(amX_X_Y_Z);
  auto fonts = gui::CreateForm<TfmFonts>();
  fonts->Find("cbUseSHX").SetChecked(true);
  fonts->Find("edSearch").SetText("/usr/share/fonts/shx;");
  fonts->Find("edFont").SetText("simplex.shx");
  auto paths = gui::CreateForm<TfmPaths>();
  paths->SetPaths("/usr/share/fonts;/nowhere/shx;");
  TView view;
  auto point = gui::CreateForm<TForm2>(view);
  point->Find("edX").SetText("12,5");
  point->Find("edScale").SetText("100%");
  auto drawingLayers = ReadDXFLayers(cadfiles::read_dxf(MV_TEST_DATA_DIR "/layers.dxf"));
  auto layers = gui::CreateForm<TfmLayers>(drawingLayers, nullptr);
  auto find = gui::CreateForm<TForm3>(nullptr);
  find->Find("edText").SetText("door");
  // The first pair spells out its type because the forms are of different classes; the other
  // braces then convert to the same gui::TForm pointer. The pointers are borrowed, and the forms
  // stay owned by the variables above.
  for (auto [form, name] : {std::pair<gui::TForm*, const char*>{axes.get(), "dxfviewer_axis_map"},
                            {fonts.get(), "dxfviewer_fonts"},
                            {paths.get(), "dxfviewer_paths"},
                            {point.get(), "dxfviewer_show_point"},
                            {layers.get(), "dxfviewer_layers"},
                            {find.get(), "dxfviewer_find_text"}}) {
    const std::string path = std::string(MV_BINARY_DIR) + "/" + name + ".png";
    ASSERT_TRUE(gui::qt::SaveFormImage(*form, path)) << path;
    const gui::TRasterImage img = gui::qt::GrabForm(*form);
    // Only a lower bound is checked, which catches an empty or collapsed form; the look itself is
    // not compared.
    EXPECT_GT(img.Width, 150) << name;
    EXPECT_GT(img.Height, 80) << name;
  }
}
