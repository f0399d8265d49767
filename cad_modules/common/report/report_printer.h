// The page printer of the modules' text reports: margins, line spacing and up to ten font slots,
// one line at a time with centring or right alignment, page breaks of its own when the next line
// would cross the bottom margin, and a page callback for each page's header and footer. It draws
// on a print surface: the GUI layer's printer or PDF surface (common/printing) or, in tests, a
// recording canvas.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "gui/canvas/Canvas.h"

// Where the pages go: a canvas in device units of the surface's resolution.
class print_surface {
 public:
  virtual ~print_surface() = default;
  virtual gui::TCanvas& canvas() = 0;
  virtual int pixels_per_inch() const = 0;
  virtual int page_width() const = 0;  // device units of the printable area
  virtual int page_height() const = 0;
  virtual bool start_page() = 0;  // false when the page cannot be started
  virtual void end_page() = 0;
  virtual void end_document() = 0;
};

class report_printer {
 public:
  static constexpr int kSlots = 10;
  enum flags { centre = 1, plain = 2, right = 4, keep_line = 8 };
  using page_callback = std::function<void(report_printer&, int page, bool header)>;

  report_printer() = default;
  ~report_printer() = default;

  // By name, or through the print dialog without one; 0, or -1 (last error 8 for a printer
  // that cannot be made). Built in the printing library, which modules that print link.
  int open_printer(const std::string& name, int copies);
  void set_surface(std::unique_ptr<print_surface> surface) { surface_ = std::move(surface); }
  int start_document();
  void end_document();
  int set_margins(int top, int bottom, int left, int right);  // points; -1 keeps a value
  void set_line_spacing(int points) { line_spacing_ = points; }
  int add_font(const std::string& face, int normal_size, int small_size);  // slot, or -1
  void select_font(int slot);
  void select_font_style(int slot, int style);
  int start_page();
  void end_page();
  void new_page();
  void print_line(int slot, const std::string& text, int flags, int indent);
  void print_blank_lines(int slot, int count);
  // A black line of the pen style across the page at the current line, margin to margin.
  void draw_rule(gui::TPenStyle style);
  void get_page_size(int& width, int& height) const;
  void get_margins(int margins[4]) const;  // left, top, right, bottom in points
  void set_position(int y) { line_ = y; }
  void set_page_callback(page_callback callback) { callback_ = std::move(callback); }
  int get_font() const { return current_slot_; }
  int device_units(int points) const { return vertical(points); }  // vertical, at the surface's resolution

  int copies() const { return copies_; }
  int last_error() const { return last_error_; }
  int page_number() const { return page_; }
  int current_line() const { return line_; }

 private:
  int vertical(int points) const;
  int horizontal(int points) const;
  void apply_font(int slot, int style);
  std::unique_ptr<print_surface> surface_;
  int copies_ = 0, last_error_ = 0, page_width_ = 0, page_height_ = 0;
  int top_ = 0, bottom_ = 0, left_ = 0, right_ = 0, line_spacing_ = 0;
  std::array<std::array<gui::TFont, 4>, kSlots> fonts_{};
  std::array<int, kSlots> styles_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int slots_used_ = 0, current_slot_ = -1, last_normal_ = 0, last_small_ = 0;
  int line_ = 0, page_ = 0;
  page_callback callback_;
  bool in_callback_ = false;
};

// The footer and header the modules install: two empty lines open every page; the footer reads
// "<leading text> Page <n>" just above the bottom margin.
void print_page_footer(report_printer& printer, int page, bool header);
