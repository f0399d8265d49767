// The splash window shown while the program starts: the product picture (a branded bitmap
// file, else one drawn here), the version and, for a branded program, its name.
#pragma once

#include <optional>
#include <string>

#include "forms/InternationalForm.h"
#include "gui/canvas/Canvas.h"

class TSplash : public TInternationalForm {
 public:
  static constexpr int DesignWidth = 642;
  static constexpr int DesignHeight = 483;

  TSplash();

  // Text shown in lblName when the window is activated.
  std::string Name;

  // Loads a Windows bitmap file into the picture and sizes the window to it; an empty path does
  // nothing, a file that is missing or not a bitmap keeps the picture and says so (false).
  bool SetImage(const std::string& Path);
  // The loaded picture; empty while the built-in one is drawn.
  const gui::TRasterImage& Picture() const { return FPicture; }

 protected:
  void FormCreate() override;

 private:
  void Paint(gui::TCanvas& Canvas);
  gui::TRasterImage FPicture;
};

// An uncompressed 24- or 32-bit Windows bitmap file, or nothing when the file is missing,
// damaged or of another kind.
std::optional<gui::TRasterImage> ReadBitmapFile(const std::string& Path);
