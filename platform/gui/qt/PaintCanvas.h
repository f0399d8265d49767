#pragma once
// Drawing surfaces painted by Qt: pictures in memory, PDF files and print
// jobs, each with its canvas. No Qt header is needed to use them; they start
// the Qt application when none runs yet.
#include <memory>
#include <optional>
#include <string>

#include "gui/PrintDialogs.h"
#include "gui/canvas/Canvas.h"

namespace gui::qt {

// A picture in memory (32 bits per pixel).
class TImageSurface {
 public:
  TImageSurface(int width, int height, TColor background = clWhite);
  ~TImageSurface();
  TImageSurface(const TImageSurface&) = delete;
  TImageSurface& operator=(const TImageSurface&) = delete;
  TCanvas& Canvas();
  int Width() const;
  int Height() const;
  TRasterImage Image();
  // PNG, JPEG or BMP by the extension, through a temporary file; false on failure.
  bool SaveToFile(const std::string& path);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// A PDF document with vector output; pages in millimetres, drawn in dots of the given resolution.
// The first page lies as its size is given; NewPage(orientation) turns later pages on the same paper.
class TPdfSurface {
 public:
  TPdfSurface(const std::string& path, double pageWidthMm, double pageHeightMm, int dotsPerInch = 600);
  ~TPdfSurface();  // abandons an unfinished file
  TPdfSurface(const TPdfSurface&) = delete;
  TPdfSurface& operator=(const TPdfSurface&) = delete;
  // False when the file could not be started (its folder missing or not writable): nothing
  // drawn on the canvas reaches a file, and Finish fails.
  bool Active() const;
  TCanvas& Canvas();
  int PixelsPerInch() const;
  void NewPage();  // lies as the page before
  void NewPage(TPageOrientation orientation);
  // Ends the document and moves it into place; false when it could not be written.
  bool Finish();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// A print job on the back-end's current printer. Its first page lies as the printer is set up
// unless an orientation is given; NewPage(orientation) turns later pages. The printer's own
// orientation is back as it was when the job ends.
class TPrinterSurface {
 public:
  explicit TPrinterSurface(const std::string& title, std::optional<TPageOrientation> firstPage = std::nullopt);
  ~TPrinterSurface();  // ends the job
  TPrinterSurface(const TPrinterSurface&) = delete;
  TPrinterSurface& operator=(const TPrinterSurface&) = delete;
  bool Active() const;  // false when there is no printer or the job could not start
  TCanvas& Canvas();
  int PixelsPerInch() const;
  void NewPage();
  void NewPage(TPageOrientation orientation);
  void EndDoc();
  void Abort();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace gui::qt
