// A small LED indicator with a caption on its right, lit or dark, optionally mirroring a flag.
#pragma once

#include <cstdint>
#include <string>

#include "gui/Controls.h"

enum class TActiveLight : std::uint8_t { alRed, alBlue, alGreen, alYellow, alMangenta, alGray, alCyan, alWhite };

// Draws into a paint box of a form (17 by 17 by default, wider when it carries a caption).
class TGraphicLight {
 public:
  explicit TGraphicLight(gui::TControl& PaintBox);
  TGraphicLight(const TGraphicLight&) = delete;
  TGraphicLight& operator=(const TGraphicLight&) = delete;

  gui::TControl& Control() const { return FBox; }

  TActiveLight ActiveLight() const { return FActiveLight; }
  void SetActiveLight(TActiveLight L);
  bool DarkLite() const { return FDarkLite; }
  void SetDarkLite(bool B);
  bool HeavyLite() const { return FHeavyLite; }
  void SetHeavyLite(bool B);
  const bool* Variable() const { return FVariable; }
  // The light then shows the flag: lit while it is true, dark without one.
  void SetVariable(const bool* Flag);
  const std::string& Text() const { return FText; }
  void SetText(std::string T);

  // The flag changed: reads it again and redraws.
  void UpdateVar();

  void Paint(gui::TCanvas& Canvas) const;
  // The colour the light is drawn in now.
  gui::TColor LightColor() const;

 private:
  gui::TControl& FBox;
  TActiveLight FActiveLight = TActiveLight::alGreen;
  bool FDarkLite = true;
  bool FHeavyLite = true;
  const bool* FVariable = nullptr;
  std::string FText;
};
