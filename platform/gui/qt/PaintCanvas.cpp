#include "PaintCanvas.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cstdio>

#include "QtBackend.h"
#include "QtCanvas.h"
#include "gui/canvas/RecordingCanvas.h"

namespace gui::qt {

QPrinter* CurrentQtPrinter();  // QtBackend.cpp

namespace {
// A file is written beside its target and renamed into place.
std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

bool MoveIntoPlace(const std::string& temp, const std::string& path) {
  if (std::rename(temp.c_str(), path.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}
}  // namespace

// ---------------------------------------------------------------- pictures

struct TImageSurface::TImpl {
  QImage Image;
  std::unique_ptr<QPainter> Painter;
  std::unique_ptr<TQtCanvas> Canvas;
};

TImageSurface::TImageSurface(int width, int height, TColor background) : FImpl(std::make_unique<TImpl>()) {
  Initialise();
  FImpl->Image = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  FImpl->Image.fill(ToQColor(background));
  FImpl->Painter = std::make_unique<QPainter>(&FImpl->Image);
  FImpl->Canvas =
      std::make_unique<TQtCanvas>(*FImpl->Painter, TRect{0, 0, FImpl->Image.width(), FImpl->Image.height()});
}

TImageSurface::~TImageSurface() {
  FImpl->Canvas.reset();
  if (FImpl->Painter) FImpl->Painter->end();
}

TCanvas& TImageSurface::Canvas() { return *FImpl->Canvas; }
int TImageSurface::Width() const { return FImpl->Image.width(); }
int TImageSurface::Height() const { return FImpl->Image.height(); }

TRasterImage TImageSurface::Image() { return FromQImage(FImpl->Image); }

bool TImageSurface::SaveToFile(const std::string& path) {
  const auto dot = path.find_last_of('.');
  std::string ext = dot == std::string::npos ? "png" : path.substr(dot + 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char* format = ext == "jpg" || ext == "jpeg" ? "JPG" : ext == "bmp" ? "BMP" : "PNG";
  const std::string temp = TempPathFor(path);
  if (!FImpl->Image.save(QString::fromStdString(temp), format)) {
    std::remove(temp.c_str());
    return false;
  }
  return MoveIntoPlace(temp, path);
}

// ---------------------------------------------------------------- PDF files

struct TPdfSurface::TImpl {
  std::string Path, Temp;
  std::unique_ptr<QPdfWriter> Writer;
  std::unique_ptr<QPainter> Painter;
  std::unique_ptr<TQtCanvas> Canvas;
  bool Finished = false;
};

TPdfSurface::TPdfSurface(const std::string& path, double pageWidthMm, double pageHeightMm, int dotsPerInch)
    : FImpl(std::make_unique<TImpl>()) {
  Initialise();
  FImpl->Path = path;
  FImpl->Temp = TempPathFor(path);
  FImpl->Writer = std::make_unique<QPdfWriter>(QString::fromStdString(FImpl->Temp));
  FImpl->Writer->setResolution(dotsPerInch);
  FImpl->Writer->setPageSize(QPageSize(QSizeF(pageWidthMm, pageHeightMm), QPageSize::Millimeter));
  FImpl->Writer->setPageMargins(QMarginsF(0, 0, 0, 0));
  FImpl->Painter = std::make_unique<QPainter>(FImpl->Writer.get());
  const int w = FImpl->Writer->width(), h = FImpl->Writer->height();
  FImpl->Canvas = std::make_unique<TQtCanvas>(*FImpl->Painter, TRect{0, 0, w, h});
}

TPdfSurface::~TPdfSurface() {
  if (!FImpl->Finished) {
    FImpl->Canvas.reset();
    if (FImpl->Painter && FImpl->Painter->isActive()) FImpl->Painter->end();
    FImpl->Writer.reset();
    std::remove(FImpl->Temp.c_str());
  }
}

TCanvas& TPdfSurface::Canvas() { return *FImpl->Canvas; }
int TPdfSurface::PixelsPerInch() const { return FImpl->Writer->resolution(); }
void TPdfSurface::NewPage() { FImpl->Writer->newPage(); }

bool TPdfSurface::Finish() {
  if (FImpl->Finished) return false;
  FImpl->Finished = true;
  const bool ok = FImpl->Painter->isActive() && FImpl->Painter->end();
  FImpl->Canvas.reset();
  FImpl->Writer.reset();
  if (!ok) {
    std::remove(FImpl->Temp.c_str());
    return false;
  }
  return MoveIntoPlace(FImpl->Temp, FImpl->Path);
}

// ---------------------------------------------------------------- printers

struct TPrinterSurface::TImpl {
  QPrinter* Printer = nullptr;
  std::unique_ptr<QPainter> Painter;
  std::unique_ptr<TQtCanvas> Canvas;
  TRecordingCanvas Idle;  // draws nothing when no job runs
};

TPrinterSurface::TPrinterSurface(const std::string& title) : FImpl(std::make_unique<TImpl>()) {
  FImpl->Printer = CurrentQtPrinter();
  if (!FImpl->Printer) return;
  FImpl->Printer->setDocName(QString::fromStdString(title));
  FImpl->Painter = std::make_unique<QPainter>();
  if (!FImpl->Painter->begin(FImpl->Printer)) {
    FImpl->Painter.reset();
    return;
  }
  const QRect page = FImpl->Printer->pageLayout().paintRectPixels(FImpl->Printer->resolution());
  FImpl->Canvas = std::make_unique<TQtCanvas>(*FImpl->Painter, TRect{0, 0, page.width(), page.height()});
}

TPrinterSurface::~TPrinterSurface() { EndDoc(); }

bool TPrinterSurface::Active() const { return FImpl->Canvas != nullptr; }
TCanvas& TPrinterSurface::Canvas() { return FImpl->Canvas ? static_cast<TCanvas&>(*FImpl->Canvas) : FImpl->Idle; }
int TPrinterSurface::PixelsPerInch() const { return FImpl->Printer ? FImpl->Printer->resolution() : 96; }

void TPrinterSurface::NewPage() {
  if (FImpl->Canvas) FImpl->Printer->newPage();
}

void TPrinterSurface::EndDoc() {
  FImpl->Canvas.reset();
  if (FImpl->Painter && FImpl->Painter->isActive()) FImpl->Painter->end();
  FImpl->Painter.reset();
}

void TPrinterSurface::Abort() {
  if (FImpl->Canvas) FImpl->Printer->abort();
  EndDoc();
}

}  // namespace gui::qt
