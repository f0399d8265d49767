#include "standard_texts.h"

#include <cmath>
#include <cstdlib>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/report_line_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "roof/drafting/company_file.h"
#include "roof/drafting/roof_helpers.h"

namespace zeltroof {

namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) { return degrees * kPi / 180; }

bool first_found(sds_resbuf* filter, const char* mode, const void* a, const void* b, sds_name out) {
  sds_name ss;
  bool found = false;
  if (sds_ssget(mode, a, b, filter, ss) == RTNORM) {
    found = sds_ssname(ss, 0, out) == RTNORM;
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return found;
}

}  // namespace

// A text's colour as the company file holds it: a colour name or its number (0 to 256), read whole.
static int text_colour(const std::string& colour) {
  static const char* const kNames[] = {"RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA"};
  const std::string named = upper(trimmed(colour));
  for (int i = 0; i < 6; ++i)
    if (named == kNames[i]) return i + 1;
  if (named == "BYLAYER") return 256;
  return static_cast<int>(number_or_refuse(colour, "the company file's text settings", "colour", {0, 256}));
}

text_settings read_text_settings(const std::vector<std::string>& lines, const std::string& category) {
  text_settings s;
  const std::string key = "Set_" + category;
  for (const std::string& line : lines) {
    if (line.compare(0, key.size(), key) != 0) continue;
    const kept_record r = kept_record_of(line, key, "the company file");
    s.font = r.field(1, "font");
    s.style = r.field(2, "style");
    s.justification = r.field(3, "justification");
    s.height = r.field(4, "height");
    s.edit = r.field(5, "edit");
    s.underline = r.field(6, "underline");
    s.colour = r.field(7, "colour");
    s.height_mode = r.field(8, "height mode");
  }
  return s;
}

std::vector<std::string> text_categories(const std::vector<std::string>& lines) { return category_names(lines); }

std::vector<std::string> category_texts(const std::vector<std::string>& lines, const std::string& category) {
  std::vector<std::string> texts;
  const std::string key = "TEXT " + category;
  for (const std::string& line : lines)
    if (line.compare(0, key.size(), key) == 0)
      texts.push_back(line.size() > key.size() + 1 ? line.substr(key.size() + 1) : "");
  return texts;
}

// The category's height read whole: "2,5" or "25mm" is refused naming it, never drawn as 2 or 25.
std::string text_height(const text_settings& s, double unit_factor) {
  const double height = number_or_refuse(s.height, "the company file's text settings", "text height", kNotNegative);
  if (s.height_mode == "1") {
    double dimtxt = 0;
    get_sysvar_real("dimtxt", dimtxt);
    return format_real(height * dimtxt, 2, 0);
  }
  return format_real(height * unit_factor, 2, 0);
}

void place_near_border(text_placement& p, text_settings& s, double h) {
  const sds_point low = {p.point[0], p.point[1] - 2 * h, 0}, high = {p.point[0], p.point[1] + 2 * h, 0};
  sds_name border;
  if (!first_found(sds_buildlist(-3, 1001, "vd_bsize", 0), "C", low, high, border)) return;
  sds_point b = {0, 0, 0};
  double scale = 1;
  get_entity_point(border, b, 10);
  get_entity_real(border, scale, 41);
  sds_point across;
  sds_polar(b, 0, 20282 * scale, across);
  sds_polar(across, kPi / 2, 1.5 * h + 2150 * scale, p.point);
  s.edit = "0";
}

void place_under_dimension(text_placement& p, text_settings& s, double h) {
  sds_resbuf* corners = nullptr;
  sds_resbuf** tail = &corners;
  for (double degrees : {90.0, 0.0, 270.0, 180.0}) {
    sds_point c;
    sds_polar(p.point, radians(degrees), h, c);
    *tail = sds_buildlist(RTPOINT, c, 0);
    tail = &(*tail)->rbnext;
  }
  sds_name dim;
  const bool found = first_found(sds_buildlist(RTDXF0, "dimension", 0), "CP", corners, nullptr, dim);
  sds_relrb(corners);
  if (!found) return;
  sds_point p11 = {0, 0, 0}, p13 = {0, 0, 0}, p14 = {0, 0, 0};
  double gap = 0;
  get_entity_point(dim, p11, 11);
  get_entity_point(dim, p13, 13);
  get_entity_point(dim, p14, 14);
  get_entity_real(dim, gap, 41);
  const double angle = readable_angle_between(p14, p13);
  sds_polar(p11, radians(angle + 270), 0.6 * h + gap, p.point);
  p.rotation = format_real(angle, 2, 3);
  s.justification = "M";
  s.edit = "0";
}

void make_standard_text(const text_settings& s, const std::string& height, const std::string& text,
                        const text_placement& p) {
  const std::string shown = s.underline == "1" ? "%%u" + text : text;
  const int h72 = s.justification == "R" ? 2 : (s.justification == "C" || s.justification == "M") ? 1 : 0;
  const int v73 = s.justification == "M" ? 2 : 1;
  const std::string layer = "Text_" + height;
  sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, layer.c_str(), 10, p.point, 11, p.point, 7, s.style.c_str(), 1,
                                   shown.c_str(), 62, text_colour(s.colour), 71, 0, 72, h72, 73, v73, 40,
                                   number_or_refuse(height, "the company file's text settings", "text height"), 50,
                                   radians(number_or_refuse(p.rotation, "the standard text placement", "rotation")), 0);
  sds_entmake(list);
  sds_relrb(list);
  if (s.edit != "0")
    sds_command(RTSTR, "change", RTSTR, "l", RTSTR, "", RTSTR, "", RTSTR, "", RTSTR, "", RTSTR, "", RTSTR, "\\", RTSTR,
                "", 0);
}

bool add_standard_text(const std::string& path, const std::string& category, const std::string& text) {
  std::vector<std::string> lines;
  read_company_file(path, lines);  // a missing file is made
  if (!readers_take_whole(lines)) return false;
  lines.push_back("TEXT " + category + " " + text);
  return write_report_lines(path, lines);
}

bool delete_standard_text(const std::string& path, const std::string& category, const std::string& text) {
  std::vector<std::string> lines, kept;
  if (!read_company_file(path, lines) || !readers_take_whole(lines)) return false;
  const std::string line_of_text = "TEXT " + category + " " + text;
  for (const std::string& line : lines)
    if (line != line_of_text) kept.push_back(line);
  return write_report_lines(path, kept);
}

void insert_standard_text(const std::vector<std::string>& lines, const std::string& category, const std::string& text,
                          double unit_factor) {
  text_settings s = read_text_settings(lines, category);
  const std::string height = text_height(s, unit_factor);
  bool style = false;
  if (sds_resbuf* found = sds_tblsearch("style", s.style.c_str(), 0)) {
    sds_relrb(found);
    style = true;
  } else {
    sds_resbuf* make = sds_buildlist(RTDXF0, "STYLE", 2, s.style.c_str(), 3, s.font.c_str(), 70, 0, 40, 0.0, 41, 1.0,
                                     50, 0.0, 71, 0, 0);
    sds_entmake(make);
    sds_relrb(make);
    if (sds_resbuf* again = sds_tblsearch("style", s.style.c_str(), 0)) {
      sds_relrb(again);
      style = true;
    }
  }
  if (style) {
    set_osmode(0);
    text_placement p;
    if (!text.empty() &&
        cancel_fails(sds_getpoint(nullptr, "\nSelect a Point for Text Insertion...", p.point)) == RTNORM) {
      const double h = number_or_refuse(height, "the company file's text settings", "text height");
      place_near_border(p, s, h);
      place_under_dimension(p, s, h);
      make_standard_text(s, height, text, p);
    }
  }
  if (sds_resbuf* standard = sds_tblsearch("style", "standard", 0)) {
    sds_relrb(standard);
    set_sysvar_string("textstyle", "standard");
  }
}

}  // namespace zeltroof
