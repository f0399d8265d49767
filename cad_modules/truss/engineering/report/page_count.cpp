#include "truss/engineering/report/page_count.h"

#include <map>
#include <string>

#include "gui/canvas/Canvas.h"
#include "truss/engineering/report/print_options.h"
#include "truss/engineering/report/truss_ereport.h"
#include "truss/generation/truss_build.h"

namespace {

// Draws nothing. Its texts are as high as another canvas makes a line of their font, and of no
// width: the pages break by the lines' heights alone, which are measured once a font.
class measuring_canvas : public gui::TBlankCanvas {
 public:
  explicit measuring_canvas(gui::TCanvas& measure) : measure_(measure) {}
  gui::TRect Bounds() const override { return measure_.Bounds(); }

 protected:
  gui::TSize DoTextExtent(std::string_view) override {
    const std::string key = Font.Name + " " + std::to_string(Font.Height) + " " +
                            std::to_string(static_cast<int>(Font.Style)) + " " + std::to_string(Font.Orientation);
    const auto found = heights_.find(key);
    if (found != heights_.end()) return {0, found->second};
    measure_.Font = Font;
    const int height = measure_.TextExtent("12g").cy;
    heights_.emplace(key, height);
    return {0, height};
  }
  gui::TTextMetric DoTextMetrics() override {
    measure_.Font = Font;
    return measure_.GetTextMetrics();
  }

 private:
  gui::TCanvas& measure_;
  std::map<std::string, int> heights_;
};

// A surface whose pages are counted, on the measuring surface's paper.
class counting_surface : public print_surface {
 public:
  explicit counting_surface(print_surface& measure) : measure_(measure), canvas_(measure.canvas()) {}
  gui::TCanvas& canvas() override { return canvas_; }
  int pixels_per_inch() const override { return measure_.pixels_per_inch(); }
  int page_width() const override { return measure_.page_width(); }
  int page_height() const override { return measure_.page_height(); }
  bool start_page() override {
    ++pages;
    return true;
  }
  void end_page() override {}
  void end_document() override {}
  int pages = 0;

 private:
  print_surface& measure_;
  measuring_canvas canvas_;
};

}  // namespace

int count_print_pages(truss_globals& t, print_surface& measure, const std::vector<int>& trusses,
                      const std::string& options, int current_load_case,
                      const std::function<void(truss_engineering&)>& ask) {
  int diagrams = 0, tables = 0;
  for (int f = 3; f <= 9; ++f) diagrams += print_flag(options, f) ? 1 : 0;
  for (int f = 10; f <= 16; ++f) tables += print_flag(options, f) ? 1 : 0;
  const bool every_case = print_flag(options, 17);
  // A sheet a truss; the summaries and diagrams a page each.
  int pages = static_cast<int>(trusses.size()) * ((print_flag(options, 0) ? 1 : 0) + (print_flag(options, 2) ? 1 : 0));
  counting_surface surface(measure);
  truss_ereport report;
  truss_build builder;
  if (ask)
    for (truss_build* b : {&report.builder, &report.sheet.builder, &builder}) ask(b->engineering);
  for (int i : trusses) {
    // The materials usage and the tables run on over as many pages as their rows take; each
    // builds the truss, whose own load cases the diagrams then count.
    const std::vector<int> one = {i};
    if (print_flag(options, 1)) report.print_materials_report(t, surface, one);
    if (tables > 0) report.print_tables(t, surface, one, options, current_load_case);
    if (diagrams == 0) continue;
    if (every_case && !print_flag(options, 1) && tables == 0) builder.build_truss(t, i);
    pages += diagrams * (every_case ? t.load_case_count : 1);
  }
  return pages + surface.pages;
}
