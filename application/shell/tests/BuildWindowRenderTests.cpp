// The build window rendered by the Qt back-end offscreen through its ordinary modal run, with a
// built wall, saved as a PNG for people to look at and checked for the drawn frame.
#include "BuildFixture.h"

#include "Plotwell/Commands/CmdCADView.h"
#include "gui/Actions.h"
#include "gui/Timers.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"
#include "shell/BuildWindow.h"

TEST_F(BuildTest, BuildWindowRendered) {
  gui::qt::Initialise();
  TFrame& f = AddWall("EW", 3000);
  AddWall("EW", 2400);
  bool looked = false;
  gui::TTimer look(200, true);
  look.OnTimer = [&](gui::TTimer& T) {
    TfrmBuild* w = ActiveBuildWindow();
    if (!w || looked) return;
    T.SetEnabled(false);
    looked = true;
    w->SetWindowState(gui::TWindowState::wsNormal);
    w->SetClientSize(1280, 800);
    gui::DoIdle();  // the tool buttons follow their actions at idle time
    w->CAD().Resize();
    w->CAD().ZoomAll();
    const std::string path = std::string(MV_BINARY_DIR) + "/application_build_window.png";
    EXPECT_TRUE(gui::qt::SaveFormImage(*w, path)) << path;
    const gui::TRasterImage image = gui::qt::GrabForm(*w);
    EXPECT_GE(image.Width, 1280);
    EXPECT_GE(image.Height, 800);
    // The frame is drawn: a good share of the pixels differ from the view's background.
    const std::uint32_t background = gui::ColorToArgb(w->CAD().BackgroundColor());
    std::size_t drawn = 0;
    for (std::uint32_t px : image.Pixels) drawn += px != background;
    EXPECT_GT(drawn, image.Pixels.size() / 200) << path;
    EXPECT_LT(drawn, image.Pixels.size() * 3 / 4) << path;
    w->Close();
  };
  TfrmBuild::Execute(&f);
  EXPECT_TRUE(looked);
  EXPECT_EQ(f.Status(), TBuildStatus::bsBuilt);
}
