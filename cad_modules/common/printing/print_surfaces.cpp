// The page printer's surfaces over the GUI layer's PDF and printer surfaces, and opening a printer.
#include "print_surfaces.h"

#include <cmath>

#include "common/text/text_functions.h"
#include "gui/Dialogs.h"
#include "gui/qt/PaintCanvas.h"

namespace {

class pdf_surface : public print_surface {
 public:
  pdf_surface(const std::string& path, double width_mm, double height_mm, int dpi)
      : pdf_(path, width_mm, height_mm, dpi),
        width_(static_cast<int>(std::lround(width_mm / 25.4 * dpi))),
        height_(static_cast<int>(std::lround(height_mm / 25.4 * dpi))) {}
  gui::TCanvas& canvas() override { return pdf_.Canvas(); }
  int pixels_per_inch() const override { return pdf_.PixelsPerInch(); }
  int page_width() const override { return width_; }
  int page_height() const override { return height_; }
  bool start_page() override {
    if (pages_++ > 0) pdf_.NewPage();
    return true;
  }
  void end_page() override {}
  void end_document() override { pdf_.Finish(); }

 private:
  gui::qt::TPdfSurface pdf_;
  int width_, height_, pages_ = 0;
};

class printer_surface : public print_surface {
 public:
  explicit printer_surface(const std::string& title) : job_(title) {}
  bool active() const { return job_.Active(); }
  gui::TCanvas& canvas() override { return job_.Canvas(); }
  int pixels_per_inch() const override { return job_.PixelsPerInch(); }
  int page_width() const override { return job_.Canvas().Bounds().Width(); }
  int page_height() const override { return job_.Canvas().Bounds().Height(); }
  bool start_page() override {
    if (pages_++ > 0) job_.NewPage();
    return job_.Active();
  }
  void end_page() override {}
  void end_document() override { job_.EndDoc(); }

 private:
  mutable gui::qt::TPrinterSurface job_;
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
  return std::make_unique<pdf_surface>(path, width_mm, height_mm, dots_per_inch);
}

std::unique_ptr<print_surface> make_printer_surface(const std::string& title) {
  auto job = std::make_unique<printer_surface>(title);
  if (!job->active()) return nullptr;
  return job;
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
  auto surface = make_printer_surface(load_string_resource(57344));
  if (!surface) return -1;
  set_surface(std::move(surface));
  return 0;
}
