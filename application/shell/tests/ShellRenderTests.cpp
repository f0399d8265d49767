// The shell's windows rendered by the Qt back-end offscreen, saved as PNGs for people to look at
// and checked for what a person sees.
#include "dialogs/tests/LookAtForm.h"
#include "shell/MainWindow.h"
#include "shell/ProgressBar.h"
#include "shell/Splash.h"
#include "tests/ScratchSettings.h"

using namespace gui;

namespace {

// How many pixels of the picture differ from its top-left one: a blank render has none.
int Drawn(const TRasterImage& Image) {
  int n = 0;
  for (std::uint32_t p : Image.Pixels) n += p != Image.Pixels.front();
  return n;
}

}  // namespace

TEST(ShellRender, SplashWithTheDrawnPicture) {
  qt::Initialise();
  auto S = CreateForm<TSplash>();
  LookAtForm(*S, "splash", {"lblName", "lblVersion"});
  const TRasterImage Shot = qt::GrabForm(*S);
  EXPECT_GT(Drawn(Shot), Shot.Width * Shot.Height / 20);
  EXPECT_TRUE(S->Find("lblVersion").Caption().starts_with("Version: "));
}

TEST(ShellRender, ProgressWindow) {
  qt::Initialise();
  auto P = CreateForm<TfrmProgressBar>();
  P->SetRange(4);
  P->Step("Building - Ground Floor.EW1", 2);
  EXPECT_EQ(P->Position(), 2);
  LookAtForm(*P, "progress");
  EXPECT_EQ(P->ClientWidth(), 256);
  EXPECT_EQ(P->ClientHeight(), 70);
}

TEST(ShellRender, MainWindowWithItsMenusToolBarsAndCADView) {
  qt::Initialise();
  TScratchSettings Scratch("mainrender");
  auto M = CreateForm<TfrmMain>();
  M->SetWindowBounds({0, 0, 1024, 720});
  LookAtForm(*M, "main_window");
  const TRasterImage Shot = qt::GrabForm(*M);
  EXPECT_GT(Drawn(Shot), 1000);
  EXPECT_TRUE(M->Find("pnlCAD").Visible());
  EXPECT_GE(M->Find("pnlTreeview").Width(), 200);
}
