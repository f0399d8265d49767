// Renders a form offscreen to a PNG in the build folder for people to look at, and checks what a
// person sees: every control inside the window, none on top of a sibling, every caption fitting.
// Layered names controls that lie on a sibling by design (a text on a picture).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/Forms.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"

inline void LookAtForm(gui::TForm& Form, const std::string& Name, const std::vector<std::string>& Layered = {}) {
  const std::string Path = std::string(MV_BINARY_DIR) + "/application_" + Name + ".png";
  ASSERT_TRUE(gui::qt::SaveFormImage(Form, Path)) << Path;
  const gui::TRasterImage Image = gui::qt::GrabForm(Form);
  EXPECT_GE(Image.Width, Form.ClientWidth()) << Name;
  EXPECT_GE(Image.Height, Form.ClientHeight()) << Name;
  const std::vector<gui::TControl*> Controls = Form.AllControls();
  const gui::TRect Client{0, 0, Form.ClientWidth(), Form.ClientHeight()};
  for (const gui::TControl* C : Controls) {
    if (!C->Visible()) continue;
    const gui::TRect B = C->BoundsRect();
    EXPECT_TRUE(B.Left >= Client.Left && B.Top >= Client.Top && B.Right <= Client.Right && B.Bottom <= Client.Bottom)
        << Name << ": " << C->Name() << " leaves the window";
    if (!C->Caption().empty()) {
      const int Text = gui::InstalledFontMeasurer().Extent(C->Font(), C->Caption()).cx;
      EXPECT_LE(Text + 16, B.Width()) << Name << ": the caption of " << C->Name() << " does not fit";
    }
    for (const gui::TControl* O : Controls) {
      if (O == C || !O->Visible() || O->Parent() != C->Parent()) continue;
      if (std::find(Layered.begin(), Layered.end(), C->Name()) != Layered.end() ||
          std::find(Layered.begin(), Layered.end(), O->Name()) != Layered.end())
        continue;
      const gui::TRect P = O->BoundsRect();
      const bool Apart = P.Left >= B.Right || P.Right <= B.Left || P.Top >= B.Bottom || P.Bottom <= B.Top;
      EXPECT_TRUE(Apart) << Name << ": " << C->Name() << " overlaps " << O->Name();
    }
  }
}
