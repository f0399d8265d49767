#include "PaintCanvas.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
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

QPageLayout::Orientation ToQt(TPageOrientation orientation) {
  return orientation == TPageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The device's next page on the same paper turned as asked. The layout is set just before the page
// starts: what is drawn meanwhile is placed by the layout in force.
void NewPageTurned(QPagedPaintDevice& device, TPageOrientation orientation) {
  device.setPageOrientation(ToQt(orientation));
  device.newPage();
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
  // The paper upright, turned for a first page wider than tall, so that later pages can turn back.
  const QPageSize paper(QSizeF(std::min(pageWidthMm, pageHeightMm), std::max(pageWidthMm, pageHeightMm)),
                        QPageSize::Millimeter);
  FImpl->Writer->setPageLayout(QPageLayout(
      paper, pageWidthMm > pageHeightMm ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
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

bool TPdfSurface::Active() const { return !FImpl->Finished && FImpl->Painter && FImpl->Painter->isActive(); }
TCanvas& TPdfSurface::Canvas() { return *FImpl->Canvas; }
int TPdfSurface::PixelsPerInch() const { return FImpl->Writer->resolution(); }
void TPdfSurface::NewPage() { FImpl->Writer->newPage(); }

void TPdfSurface::NewPage(TPageOrientation orientation) {
  NewPageTurned(*FImpl->Writer, orientation);
  FImpl->Canvas->SetBounds(TRect{0, 0, FImpl->Writer->width(), FImpl->Writer->height()});
}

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
  QPageLayout::Orientation SetUp = QPageLayout::Portrait;  // the printer's own, back when the job ends
  std::unique_ptr<QPainter> Painter;
  std::unique_ptr<TQtCanvas> Canvas;
  TRecordingCanvas Idle;  // draws nothing when no job runs
};

namespace {
TRect PaintRect(const QPrinter& printer) {
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  return TRect{0, 0, page.width(), page.height()};
}
}  // namespace

TPrinterSurface::TPrinterSurface(const std::string& title, std::optional<TPageOrientation> firstPage)
    : FImpl(std::make_unique<TImpl>()) {
  FImpl->Printer = CurrentQtPrinter();
  if (!FImpl->Printer) return;
  FImpl->SetUp = FImpl->Printer->pageLayout().orientation();
  FImpl->Printer->setDocName(QString::fromStdString(title));
  if (firstPage) FImpl->Printer->setPageOrientation(ToQt(*firstPage));
  FImpl->Painter = std::make_unique<QPainter>();
  if (!FImpl->Painter->begin(FImpl->Printer)) {
    FImpl->Painter.reset();
    FImpl->Printer->setPageOrientation(FImpl->SetUp);
    return;
  }
  FImpl->Canvas = std::make_unique<TQtCanvas>(*FImpl->Painter, PaintRect(*FImpl->Printer));
}

TPrinterSurface::~TPrinterSurface() { EndDoc(); }

bool TPrinterSurface::Active() const { return FImpl->Canvas != nullptr; }
TCanvas& TPrinterSurface::Canvas() { return FImpl->Canvas ? static_cast<TCanvas&>(*FImpl->Canvas) : FImpl->Idle; }
int TPrinterSurface::PixelsPerInch() const { return FImpl->Printer ? FImpl->Printer->resolution() : 96; }

void TPrinterSurface::NewPage() {
  if (FImpl->Canvas) FImpl->Printer->newPage();
}

void TPrinterSurface::NewPage(TPageOrientation orientation) {
  if (!FImpl->Canvas) return;
  NewPageTurned(*FImpl->Printer, orientation);
  FImpl->Canvas->SetBounds(PaintRect(*FImpl->Printer));
}

void TPrinterSurface::EndDoc() {
  const bool running = FImpl->Painter != nullptr;
  FImpl->Canvas.reset();
  if (FImpl->Painter && FImpl->Painter->isActive()) FImpl->Painter->end();
  FImpl->Painter.reset();
  if (running) FImpl->Printer->setPageOrientation(FImpl->SetUp);
}

void TPrinterSurface::Abort() {
  if (FImpl->Canvas) FImpl->Printer->abort();
  EndDoc();
}

}  // namespace gui::qt
