// The viewer's dialogs rendered by the Qt back-end offscreen, saved as PNG files in the build
// folder for people to look at.
#include <gtest/gtest.h>

#include "dlgAxisMap.h"
#include "fmFonts.h"
#include "fmPaths.h"
#include "gui/qt/QtBackend.h"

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
  for (auto [form, name] : {std::pair<gui::TForm*, const char*>{axes.get(), "dxfviewer_axis_map"},
                            {fonts.get(), "dxfviewer_fonts"},
                            {paths.get(), "dxfviewer_paths"}}) {
    const std::string path = std::string(MV_BINARY_DIR) + "/" + name + ".png";
    ASSERT_TRUE(gui::qt::SaveFormImage(*form, path)) << path;
    const gui::TRasterImage img = gui::qt::GrabForm(*form);
    EXPECT_GT(img.Width, 150) << name;
    EXPECT_GT(img.Height, 80) << name;
  }
}
