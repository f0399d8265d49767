// The module's printed report pages: one print run on the printer the print dialog chooses
// (portrait), drawn through a device context whose isotropic mapping makes one logical unit one
// printer pixel. Layout distances are given in 1/600 inch and become pixels as n x s truncated
// toward zero, s being the printer's vertical pixels per inch / 600, so a page looks the same on
// any resolution. Fonts are point fonts of the report face; boxes are grey, outlined in black;
// a title banner, captions above boxes and the disclaimer box at the foot are the pieces every
// report page is made of. Tables that run over pages are split by paginate_rows, and later pages
// are titled with continued_title.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/report/report_printer.h"
#include "gui/canvas/DeviceContext.h"

// Where a print run's pages go. The default asks for a print job on the printer the print dialog
// chose; tests hand in a PDF file. A null surface means the printer refused the job.
using page_output = std::function<std::unique_ptr<print_surface>(const std::string& job_name)>;
// Replaces the output of every later print run; an empty function restores the printer.
void set_page_output(page_output output);

// A rectangle of a page in printer pixels.
struct page_box {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class report_pages {
 public:
  // The face the reports ask for, and the installed face drawn in its place where it is missing
  // (a humanist sans of about the same width).
  static constexpr const char* kFace = "Trebuchet MS";
  static constexpr const char* kSubstituteFace = "DejaVu Sans";
  // The face drawn: the report face when installed, else its substitute.
  static const std::string& report_face();
  static constexpr gui::TColor kGrey = gui::clSilver;  // red, green and blue 192
  static constexpr const char* kDisclaimer =
      "The information contained within is not a substitute for professional judgement";

  report_pages() = default;
  ~report_pages() { close(); }
  report_pages(const report_pages&) = delete;
  report_pages& operator=(const report_pages&) = delete;

  // Shows the print dialog (no selection range) and starts a portrait job of that name. False
  // when the dialog is cancelled or the printer refuses the job: nothing is printed then.
  bool open(const std::string& job_name);
  // Starts the run on a surface the caller made (null: refused).
  bool open_on(std::unique_ptr<print_surface> surface);
  // Ends the document when a page was printed (else abandons it) and releases the surface, fonts
  // and context.
  void close();
  bool is_open() const { return surface_ != nullptr; }

  double scale() const { return scale_; }
  // [n]: n 1/600 inch in printer pixels, truncated toward zero.
  int u(double n) const { return static_cast<int>(n * scale_); }
  int page_width() const { return width_; }
  int page_height() const { return height_; }
  gui::TDeviceContext& dc() { return *dc_; }

  void start_page();
  void end_page();
  int pages_printed() const { return pages_; }
  bool in_page() const { return in_page_; }

  // A point font of the report face, in tenths of a point; the slot to select it by.
  int add_font(int tenths_of_point);
  void select_font(int slot);

  // The current box, set by each box drawn and read by the next.
  page_box box;
  // Draws a grey box outlined by a black pen [6] wide and makes it the current box.
  void draw_box(const page_box& r);
  // Text at (x, y) with the device context's alignment flags, on the box grey (inside boxes) or
  // on white (above them).
  void text(int x, int y, const std::string& s, unsigned align = gui::TA_LEFT | gui::TA_TOP, bool on_white = false);
  // One line inside r, vertically centred: from left_x left-aligned, or centred across r.
  void text_in(const page_box& r, const std::string& s, bool centred, int left_x = 0);

  // The pieces of every report page. The banner: the box from [200] to the page width less
  // [300], [200] down and [150] high, holding the dialog title, a blank and the title.
  void title_banner(const std::string& title, int title_font);
  // A caption just above the current box, at its left edge + [50], [rise] above its top.
  void caption(const std::string& s, int font, int rise);
  // The disclaimer box at the foot of the page, its text centred in the given font.
  void disclaimer(int font);

 private:
  std::unique_ptr<print_surface> surface_;
  std::unique_ptr<gui::TDeviceContext> dc_;
  std::vector<int> fonts_;
  double scale_ = 1;
  int width_ = 0, height_ = 0, pages_ = 0, font_ = -1;
  bool in_page_ = false;
};

// One page's share of a table's rows.
struct page_rows {
  int first = 0, count = 0;
};
// Splits rows over pages: the first page holds at most first_page rows, every later page at most
// later_page. A table without rows gets one empty page. False (and no pages) when a later page
// holds no row, since such a table would never end.
bool paginate_rows(int rows, int first_page, int later_page, std::vector<page_rows>& pages);
// The title of page `page` (from 1): the title itself on page 1, title + suffix on later pages.
std::string continued_title(const std::string& title, int page, const std::string& suffix);
