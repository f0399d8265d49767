// Page printer: point values become device units with the surface's pixels per inch.
#include "report_printer.h"

#include "common/text/text_functions.h"

namespace {

constexpr int kApplicationTitle = 57344;  // the string-table id of the document name
// A multiply-divide in integers, as point values are scaled to device units.
int mul_div(int value, int numerator, int denominator) {
  return static_cast<int>(static_cast<long long>(value) * numerator / denominator);
}

}  // namespace

int report_printer::vertical(int points) const {
  return surface_ ? mul_div(points, surface_->pixels_per_inch(), 72) : points;
}

int report_printer::horizontal(int points) const { return vertical(points); }

int report_printer::start_document() {
  (void)load_string_resource(kApplicationTitle);  // the surface was opened under this name
  if (surface_) {
    page_width_ = surface_->page_width();
    page_height_ = surface_->page_height();
  }
  return 0;
}

void report_printer::end_document() {
  if (surface_) surface_->end_document();
  surface_.reset();
}

int report_printer::set_margins(int top, int bottom, int left, int right) {
  if (top != -1) top_ = top;
  if (bottom != -1) bottom_ = bottom;
  if (left != -1) left_ = left;
  if (right != -1) right_ = right;
  line_ = vertical(top_);
  return 0;
}

int report_printer::add_font(const std::string& face, int normal_size, int small_size) {
  if (slots_used_ >= kSlots) return -1;
  const int slot = slots_used_;
  for (int style = 0; style < 4; ++style) {
    gui::TFont& f = fonts_[slot][style];
    f.Name = face.substr(0, 31);
    f.Height = -vertical(style < 2 ? normal_size : small_size);
    f.Style = (style % 2) ? gui::fsBold : 0;
    f.Color = gui::clBlack;
  }
  ++slots_used_;
  last_normal_ = normal_size;
  last_small_ = small_size;
  select_font_style(slot, 0);
  return slot;
}

void report_printer::apply_font(int slot, int style) {
  if (surface_) surface_->canvas().Font = fonts_[slot][style];
}

void report_printer::select_font(int slot) {
  if (slot < 0 || slot >= slots_used_) return;
  apply_font(slot, styles_[slot] < 0 ? 0 : styles_[slot]);
  current_slot_ = slot;
}

void report_printer::select_font_style(int slot, int style) {
  if (slot < 0 || slot >= slots_used_ || style < 0 || style > 3) return;
  styles_[slot] = style;
  apply_font(slot, style);
  current_slot_ = slot;
}

int report_printer::start_page() {
  if (!surface_ || !surface_->start_page()) {
    last_error_ = 7;
    return -1;
  }
  line_ = vertical(top_);
  return 0;
}

void report_printer::end_page() {
  if (callback_) {
    in_callback_ = true;
    callback_(*this, page_, false);
    in_callback_ = false;
  }
  if (surface_) surface_->end_page();
}

void report_printer::new_page() {
  if (surface_) surface_->end_page();
  start_page();
}

void report_printer::print_line(int, const std::string& text, int flags, int indent) {
  if (!surface_) return;
  gui::TCanvas& canvas = surface_->canvas();
  int x = horizontal(left_);
  const int available = page_width_ - horizontal(left_) - horizontal(right_);
  if (page_ == 0) {
    page_ = 1;
    if (callback_) {
      line_ = vertical(top_);
      in_callback_ = true;
      callback_(*this, 1, true);
      in_callback_ = false;
    }
  }
  const gui::TSize size = canvas.TextExtent(text.empty() ? "A" : text);
  if (flags & centre) x += page_width_ / 2 - size.cx / 2;
  if (flags & right) x += available - size.cx;
  x += horizontal(indent);
  if (!in_callback_ && line_ + size.cy + vertical(line_spacing_) > page_height_ - vertical(bottom_)) {
    in_callback_ = true;
    ++page_;
    if (callback_) callback_(*this, page_ - 1, false);
    new_page();
    if (callback_) callback_(*this, page_, true);
    in_callback_ = false;
  }
  canvas.TextOut(x, line_, text);
  if (!(flags & keep_line)) line_ += vertical(line_spacing_) + size.cy;
}

void report_printer::print_blank_lines(int slot, int count) {
  for (int i = 0; i < count; ++i) print_line(slot, "", plain, 0);
}

void report_printer::draw_rule(gui::TPenStyle style) {
  if (!surface_) return;
  gui::TCanvas& canvas = surface_->canvas();
  canvas.Pen.Color = gui::clBlack;
  canvas.Pen.Width = 0;
  canvas.Pen.Style = style;
  canvas.MoveTo(horizontal(left_), line_);
  canvas.LineTo(page_width_ - horizontal(right_), line_);
}

void report_printer::get_page_size(int& width, int& height) const {
  width = page_width_;
  height = page_height_;
}

void report_printer::get_margins(int margins[4]) const {
  margins[0] = left_, margins[1] = top_, margins[2] = right_, margins[3] = bottom_;
}

void print_page_footer(report_printer& printer, int page, bool header) {
  const int slot = printer.get_font();
  if (header) {
    printer.print_line(slot, "", report_printer::centre, 0);
    printer.print_blank_lines(slot, 1);
    return;
  }
  int width = 0, height = 0, margins[4];
  printer.get_page_size(width, height);
  printer.get_margins(margins);
  // The bottom margin is in points: converted to device units before it is taken off the page.
  printer.set_position(height - printer.device_units(margins[3]) - 100);
  printer.print_line(slot, "Zelt Series Software Page " + std::to_string(page), report_printer::plain, 0);
}
