// Renders a form offscreen to a PNG in the build folder for people to look at, and checks what a
// person sees: every control inside the window, none on top of a sibling, every caption fitting.
// Layered names controls that lie on a sibling by design (a text on a picture).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "gui/Backend.h"
#include "gui/Forms.h"
#include "gui/canvas/Canvas.h"
#include "gui/qt/QtBackend.h"

// Where a control is in the form's client area: its declared bounds, or, for a control the layout
// places (docked, or without a declared size), where the back-end put it; nothing when the
// back-end shows it nowhere (a tool button behind its bar's overflow button, a splitter handle).
inline std::optional<gui::TRect> PlacedRect(gui::TForm& Form, const gui::TControl& C) {
  const gui::TRect B = C.BoundsRect();
  const bool Declared = C.HasFixedPosition() || (C.Parent() && C.Parent()->Layout() == gui::TLayoutStyle::lsAbsolute);
  if (Declared || (B.Width() > 0 && B.Height() > 0 && C.Align() == gui::TAlign::alNone)) return B;
  if (C.Kind() == gui::TControlKind::Splitter) return std::nullopt;  // a handle between its neighbours
  gui::IFormView* View = Form.View();
  const std::optional<gui::TRect> Size = View ? View->ClientRect(C) : std::nullopt;
  const std::optional<gui::TPoint> At = View ? View->ClientToScreen(C, {0, 0}) : std::nullopt;
  const std::optional<gui::TPoint> Origin = View ? View->ClientToScreen(Form, {0, 0}) : std::nullopt;
  if (!Size || !At || !Origin) return View ? std::nullopt : std::optional<gui::TRect>(B);
  if (Size->Width() <= 0 || Size->Height() <= 0) return std::nullopt;
  const int L = At->X - Origin->X, T = At->Y - Origin->Y;
  return gui::TRect{L, T, L + Size->Width(), T + Size->Height()};
}

// Tool bars place their own buttons; those that do not fit share the place behind the overflow
// button.
inline bool InToolBar(const gui::TControl& C) {
  return C.Kind() == gui::TControlKind::ToolButton && C.Parent() && C.Parent()->Kind() == gui::TControlKind::ToolBar;
}

// Menus open outside the client area.
inline bool IsMenuPart(const gui::TControl& C) {
  return C.Kind() == gui::TControlKind::MainMenu || C.Kind() == gui::TControlKind::MenuItem ||
         C.Kind() == gui::TControlKind::PopupMenu;
}

inline void LookAtForm(gui::TForm& Form, const std::string& Name, const std::vector<std::string>& Layered = {}) {
  const std::string Path = std::string(MV_BINARY_DIR) + "/application_" + Name + ".png";
  ASSERT_TRUE(gui::qt::SaveFormImage(Form, Path)) << Path;
  const gui::TRasterImage Image = gui::qt::GrabForm(Form);
  EXPECT_GE(Image.Width, Form.ClientWidth()) << Name;
  EXPECT_GE(Image.Height, Form.ClientHeight()) << Name;
  const std::vector<gui::TControl*> Controls = Form.AllControls();
  const gui::TRect Client{0, 0, Form.ClientWidth(), Form.ClientHeight()};
  for (const gui::TControl* C : Controls) {
    if (!C->Visible() || IsMenuPart(*C)) continue;
    const std::optional<gui::TRect> Placed = PlacedRect(Form, *C);
    if (!Placed) continue;
    const gui::TRect B = *Placed;
    EXPECT_TRUE(B.Left >= Client.Left && B.Top >= Client.Top && B.Right <= Client.Right && B.Bottom <= Client.Bottom)
        << Name << ": " << C->Name() << " leaves the window";
    const bool Icon = C->Kind() == gui::TControlKind::ToolButton && C->ImageIndex() >= 0;
    // A sheet's caption is on its tab.
    if (!C->Caption().empty() && !Icon && C->Kind() != gui::TControlKind::TabSheet) {
      const int Text = gui::InstalledFontMeasurer().Extent(C->Font(), C->Caption()).cx;
      // Framed controls need room around their text; a flat tool button or a button showing one
      // glyph (an arrow) only a little.
      const std::string& Caption = C->Caption();
      const bool Glyph = Caption.size() <= 4 && (static_cast<unsigned char>(Caption[0]) & 0xC0) == 0xC0 &&
                         Caption.size() == std::size_t(1 + (static_cast<unsigned char>(Caption[0]) >= 0xE0) +
                                                       (static_cast<unsigned char>(Caption[0]) >= 0xF0) + 1);
      const int Room = C->Kind() == gui::TControlKind::ToolButton || Glyph ? 6 : 16;
      EXPECT_LE(Text + Room, B.Width()) << Name << ": the caption of " << C->Name() << " does not fit";
    }
    for (const gui::TControl* O : Controls) {
      if (O == C || !O->Visible() || IsMenuPart(*O) || O->Parent() != C->Parent()) continue;
      if (InToolBar(*C) && InToolBar(*O)) continue;
      // The pages of a page control share its area; only one shows at a time.
      if (C->Kind() == gui::TControlKind::TabSheet && O->Kind() == gui::TControlKind::TabSheet) continue;
      if (std::find(Layered.begin(), Layered.end(), C->Name()) != Layered.end() ||
          std::find(Layered.begin(), Layered.end(), O->Name()) != Layered.end())
        continue;
      const std::optional<gui::TRect> Other = PlacedRect(Form, *O);
      if (!Other) continue;
      const gui::TRect P = *Other;
      const bool Apart = P.Left >= B.Right || P.Right <= B.Left || P.Top >= B.Bottom || P.Bottom <= B.Top;
      EXPECT_TRUE(Apart) << Name << ": " << C->Name() << " overlaps " << O->Name();
    }
  }
}
