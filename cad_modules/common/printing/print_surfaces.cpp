// The page printer's surfaces over the GUI layer's PDF and printer surfaces, and opening a printer.
#include "print_surfaces.h"

#include <algorithm>
#include <cmath>

#include "common/text/text_functions.h"
#include "gui/Backend.h"
#include "gui/Dialogs.h"
#include "gui/qt/PaintCanvas.h"

namespace {

using gui::TPageOrientation;

// A surface whose pages can turn between portrait and landscape.
class turning_surface : public print_surface {
 public:
  virtual bool turn(TPageOrientation orientation) = 0;
};

class pdf_surface : public turning_surface {
 public:
  pdf_surface(const std::string& path, double width_mm, double height_mm, int dpi)
      : path_(path),
        short_mm_(std::min(width_mm, height_mm)),
        long_mm_(std::max(width_mm, height_mm)),
        dpi_(dpi),
        next_(width_mm > height_mm ? TPageOrientation::Landscape : TPageOrientation::Portrait) {
    open(next_);
  }
  bool active() const { return pdf_->Active(); }
  gui::TCanvas& canvas() override { return pdf_->Canvas(); }
  int pixels_per_inch() const override { return pdf_->PixelsPerInch(); }
  int page_width() const override { return dots(current_ == TPageOrientation::Landscape ? long_mm_ : short_mm_); }
  int page_height() const override { return dots(current_ == TPageOrientation::Landscape ? short_mm_ : long_mm_); }
  bool start_page() override {
    if (pages_++ > 0) pdf_->NewPage(next_);
    current_ = next_;
    return true;
  }
  void end_page() override {}
  void end_document() override { pdf_->Finish(); }
  bool turn(TPageOrientation orientation) override {
    // The first page lies as the document began: before it starts, the document begins again
    // turned, keeping the canvas's tools.
    if (pages_ == 0 && orientation != current_) {
      const gui::TPen pen = pdf_->Canvas().Pen;
      const gui::TBrush brush = pdf_->Canvas().Brush;
      const gui::TFont font = pdf_->Canvas().Font;
      pdf_.reset();
      open(orientation);
      pdf_->Canvas().Pen = pen;
      pdf_->Canvas().Brush = brush;
      pdf_->Canvas().Font = font;
    }
    next_ = orientation;
    return true;
  }

 private:
  void open(TPageOrientation orientation) {
    const bool landscape = orientation == TPageOrientation::Landscape;
    pdf_ = std::make_unique<gui::qt::TPdfSurface>(path_, landscape ? long_mm_ : short_mm_,
                                                  landscape ? short_mm_ : long_mm_, dpi_);
    current_ = orientation;
  }
  int dots(double mm) const { return static_cast<int>(std::lround(mm / 25.4 * dpi_)); }
  std::string path_;
  double short_mm_, long_mm_;
  int dpi_;
  TPageOrientation next_, current_ = TPageOrientation::Portrait;
  std::unique_ptr<gui::qt::TPdfSurface> pdf_;
  int pages_ = 0;
};

class printer_surface : public turning_surface {
 public:
  printer_surface(const std::string& title, std::optional<TPageOrientation> first_page) : job_(title, first_page) {}
  bool active() const { return job_.Active(); }
  gui::TCanvas& canvas() override { return job_.Canvas(); }
  int pixels_per_inch() const override { return job_.PixelsPerInch(); }
  int page_width() const override { return job_.Canvas().Bounds().Width(); }
  int page_height() const override { return job_.Canvas().Bounds().Height(); }
  bool start_page() override {
    if (pages_++ > 0) {
      if (next_)
        job_.NewPage(*next_);
      else
        job_.NewPage();
    }
    return job_.Active();
  }
  bool turn(TPageOrientation orientation) override {
    if (pages_ == 0) return false;  // the job's first page has begun as it was asked
    next_ = orientation;
    return true;
  }
  void end_page() override {}
  void end_document() override { job_.EndDoc(); }

 private:
  mutable gui::qt::TPrinterSurface job_;
  std::optional<TPageOrientation> next_;
  int pages_ = 0;
};

// Makes the named printer current; false when there is none of that name.
bool select_printer(const std::string& name) {
  gui::IPrinters& printers = gui::Backend().Printers();
  const auto list = printers.List();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == name) return printers.Select(static_cast<int>(i), printers.Settings());
  return false;
}

}  // namespace

std::unique_ptr<print_surface> make_pdf_surface(const std::string& path, double width_mm, double height_mm,
                                                int dots_per_inch) {
  auto surface = std::make_unique<pdf_surface>(path, width_mm, height_mm, dots_per_inch);
  if (!surface->active()) return nullptr;
  return surface;
}

std::string chosen_pdf_file() {
  gui::IPrinters& printers = gui::Backend().Printers();
  const std::vector<gui::TPrinterInfo> list = printers.List();
  const int i = printers.Current();
  if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return "";
  const gui::TPrinterInfo& p = list[static_cast<std::size_t>(i)];
  return p.Driver == "pdf" ? p.Port : "";
}

std::unique_ptr<print_surface> make_printer_surface(const std::string& title,
                                                    std::optional<gui::TPageOrientation> first_page) {
  auto job = std::make_unique<printer_surface>(title, first_page);
  if (!job->active()) return nullptr;
  return job;
}

bool set_page_orientation(print_surface& surface, gui::TPageOrientation orientation) {
  auto* turning = dynamic_cast<turning_surface*>(&surface);
  return turning && turning->turn(orientation);
}

std::unique_ptr<print_surface> make_chosen_surface(const std::string& title,
                                                   std::optional<gui::TPageOrientation> first_page) {
  gui::IPrinters& printers = gui::Backend().Printers();
  const std::vector<gui::TPrinterInfo> list = printers.List();
  const int i = printers.Current();
  if (i >= 0 && static_cast<std::size_t>(i) < list.size()) {
    const gui::TPrinterInfo& p = list[static_cast<std::size_t>(i)];
    if (p.Driver == "pdf" && !p.Port.empty()) {
      // The PDF writer starts the toolkit, which would make itself the dialogs' back-end: the
      // session's own back-end (which answers the script) is put back.
      gui::IBackend* session = &gui::Backend();
      auto surface = make_pdf_surface(p.Port, 210, 297, 600);
      gui::SetBackend(session);
      if (surface && first_page) set_page_orientation(*surface, *first_page);
      return surface;
    }
  }
  return make_printer_surface(title, first_page);
}

int report_printer::open_printer(const std::string& name, int copies) {
  if (!name.empty()) {
    if (!select_printer(name)) {
      last_error_ = 8;
      return -1;
    }
    copies_ = copies;
  } else {
    gui::TPrintRequest request;
    request.Copies = copies > 0 ? copies : 1;
    if (!gui::ExecutePrintDialog(request)) return -1;
    copies_ = request.Copies;
  }
  auto surface = name.empty() ? make_chosen_surface(load_string_resource(57344))
                              : make_printer_surface(load_string_resource(57344));
  if (!surface) return -1;
  set_surface(std::move(surface));
  return 0;
}
