// Report pages on the print surfaces of the common printing library.
#include "report_pages.h"
#include "common/text/text_helpers.h"

#include <algorithm>
#include <cctype>

#include "common/module_frame.h"
#include "common/printing/print_surfaces.h"
#include "common/registry_key.h"
#include "gui/Backend.h"
#include "gui/Dialogs.h"
#include "host/sds.h"

namespace {

page_output& output() {
  static page_output current;
  return current;
}

}  // namespace

const std::string& report_pages::report_face() {
  static const std::string face = [] {
    for (const std::string& family : gui::ScalableFontFamilies())
      if (same_text(family, kFace)) return std::string(kFace);
    return std::string(kSubstituteFace);
  }();
  return face;
}

void set_page_output(page_output o) { output() = std::move(o); }

bool report_pages::open(const std::string& job_name) {
  gui::TPrintRequest request;
  request.Landscape = false;
  if (!gui::ExecutePrintDialog(request)) return false;
  if (open_on(output() ? output()(job_name) : make_chosen_surface(job_name))) return true;
  // The dialog said yes but no page can be printed: the user must not take the silence for a report.
  const std::string file = chosen_pdf_file();
  if (!file.empty())
    sds_prompt(("\nSorry...The file \"" + file + "\" cannot be written (is its folder there and writable?)..." +
                "Nothing was printed...\n")
                   .c_str());
  else
    sds_prompt(("\nSorry...The printer did not take the job \"" + job_name + "\"...Nothing was printed...\n").c_str());
  fail_command();
  return false;
}

bool report_pages::open_on(std::unique_ptr<print_surface> surface) {
  close();
  if (!surface || surface->pixels_per_inch() <= 0) return false;
  surface_ = std::move(surface);
  width_ = surface_->page_width();
  height_ = surface_->page_height();
  scale_ = surface_->pixels_per_inch() / 600.0;
  dc_ = std::make_unique<gui::TDeviceContext>(surface_->canvas(), surface_->pixels_per_inch(), true);
  dc_->SetMapMode(gui::TMapMode::Isotropic);
  dc_->SetWindowExt(width_, height_);
  dc_->SetViewportExt(width_, height_);
  dc_->SetWindowOrg(0, 0);
  dc_->SetViewportOrg(0, 0);
  dc_->SetTextColor(gui::clBlack);
  dc_->SetBkColor(kGrey);
  pages_ = 0;
  return true;
}

void report_pages::close() {
  if (!surface_) return;
  if (in_page_) end_page();
  // A run that printed no page leaves no document behind (an unfinished file is abandoned).
  if (pages_ > 0) surface_->end_document();
  dc_.reset();
  surface_.reset();
  fonts_.clear();
  font_ = -1;
}

void report_pages::start_page() {
  if (in_page_) end_page();
  surface_->start_page();
  in_page_ = true;
  ++pages_;
}

void report_pages::end_page() {
  if (!in_page_) return;
  surface_->end_page();
  in_page_ = false;
}

int report_pages::add_font(int tenths_of_point) {
  fonts_.push_back(tenths_of_point);
  return static_cast<int>(fonts_.size()) - 1;
}

void report_pages::select_font(int slot) {
  if (slot < 0 || slot >= static_cast<int>(fonts_.size())) return;
  font_ = slot;
  dc_->SelectPointFont(report_face(), fonts_[static_cast<std::size_t>(slot)]);
}

void report_pages::draw_box(const page_box& r) {
  dc_->SelectPen(gui::clBlack, gui::TPenStyle::psSolid, u(6));
  dc_->SelectBrush(kGrey);
  dc_->Rectangle(r.left, r.top, r.right, r.bottom);
  box = r;
}

void report_pages::text(int x, int y, const std::string& s, unsigned align, bool on_white) {
  dc_->SetBkMode(gui::TBkMode::Opaque);
  dc_->SetBkColor(on_white ? gui::clWhite : kGrey);
  dc_->SetTextAlign(align);
  dc_->TextOut(x, y, s);
  dc_->SetBkColor(kGrey);
}

void report_pages::text_in(const page_box& r, const std::string& s, bool centred, int left_x) {
  const gui::TSize size = dc_->GetTextExtent(s);
  const int y = r.top + (r.bottom - r.top - size.cy) / 2;
  if (centred)
    text(r.left + (r.right - r.left) / 2, y, s, gui::TA_CENTER | gui::TA_TOP);
  else
    text(left_x, y, s, gui::TA_LEFT | gui::TA_TOP);
}

void report_pages::title_banner(const std::string& title, int title_font) {
  page_box r{u(200), u(200), width_ - u(300), 0};
  r.bottom = r.top + u(150);
  draw_box(r);
  select_font(title_font);
  text_in(r, get_dialog_title() + " " + title, false, u(250));
}

void report_pages::caption(const std::string& s, int font, int rise) {
  select_font(font);
  text(box.left + u(50), box.top - u(rise), s, gui::TA_LEFT | gui::TA_TOP, true);
}

void report_pages::disclaimer(int font) {
  const page_box saved = box;
  const page_box r{u(200), height_ - u(600), width_ - u(300), height_ - u(450)};
  draw_box(r);
  select_font(font);
  text_in(r, kDisclaimer, true);
  box = saved;
}

bool paginate_rows(int rows, int first_page, int later_page, std::vector<page_rows>& pages) {
  pages.clear();
  if (later_page <= 0) return false;
  first_page = std::max(first_page, 0);
  int done = 0;
  pages.push_back({0, std::min(rows, first_page)});
  done = pages.back().count;
  while (done < rows) {
    const int count = std::min(rows - done, later_page);
    pages.push_back({done, count});
    done += count;
  }
  return true;
}

std::string continued_title(const std::string& title, int page, const std::string& suffix) {
  return page <= 1 ? title : title + suffix;
}
