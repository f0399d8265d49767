#pragma once
// A print job that writes a letter-sized PDF (300 dpi), for tests that read printed pages back with pdftotext.

#include <string>

#include "gui/qt/PaintCanvas.h"
#include "output/PrintManager.h"

class TPdfJob : public IPrintJob {
 public:
  explicit TPdfJob(const std::string& Path) : FSurface(Path, 215.9, 279.4, 300) {}
  ~TPdfJob() override { FSurface.Finish(); }
  bool Active() const override { return true; }
  gui::TCanvas& Canvas() override { return FSurface.Canvas(); }
  int PixelsPerInch() const override { return FSurface.PixelsPerInch(); }
  void NewPage() override { FSurface.NewPage(); }

 private:
  mutable gui::qt::TPdfSurface FSurface;
};
