#include "support_routines.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/views/view_helpers.h"

int get_lisp_real(const std::string& symbol, double& out) {
  sds_resbuf* value = nullptr;
  const int status = sds_getsym(symbol.c_str(), &value);
  resbuf_owner owned(value, sds_relrb);
  if (status == RTNORM && value) {
    switch (value->restype) {
      case RTSTR:
        out = number_or_refuse(value->resval.rstring ? value->resval.rstring : "", "the LISP symbol " + symbol,
                               "its value");
        break;
      case RTREAL: out = value->resval.rreal; break;
      case RTSHORT: out = value->resval.rint; break;
      case RTLONG: out = static_cast<double>(value->resval.rlong); break;
      default: break;
    }
  }
  return status;
}

int get_lisp_point(const std::string& symbol, sds_point out) {
  sds_resbuf* value = nullptr;
  int status = sds_getsym(symbol.c_str(), &value);
  resbuf_owner owned(value, sds_relrb);
  if (status != RTNORM || !value) return status;
  if (value->restype == RTPOINT || value->restype == RT3DPOINT) {
    out[0] = value->resval.rpoint[0];
    out[1] = value->resval.rpoint[1];
    out[2] = value->restype == RT3DPOINT ? value->resval.rpoint[2] : 0;
    return RTNORM;
  }
  if (value->restype != RTLB) return RTERROR;
  double v[3] = {0, 0, 0};
  int n = 0;
  for (const sds_resbuf* rb = value->rbnext; rb && rb->restype != RTLE; rb = rb->rbnext) {
    if (n == 3) return RTERROR;
    if (rb->restype == RTREAL)
      v[n++] = rb->resval.rreal;
    else if (rb->restype == RTSHORT)
      v[n++] = rb->resval.rint;
    else if (rb->restype == RTLONG)
      v[n++] = static_cast<double>(rb->resval.rlong);
    else
      return RTERROR;
  }
  if (n < 2) return RTERROR;
  for (int i = 0; i < 3; ++i) out[i] = v[i];
  return RTNORM;
}

void remove_from_selection(sds_name ss, const sds_name ent, long& index, long& count) {
  sds_ssdel(ent, ss);
  --index;
  --count;
}

int draw_line_to_origin(const sds_point point) {
  sds_point origin = {0, 0, 0};
  sds_command(RTSTR, "line", RTPOINT, point, RTPOINT, origin, RTSTR, "", 0);
  sds_name line;
  if (sds_entlast(line) != RTNORM) return RTNORM;
  // A new line holds no linetype group of its own (it follows its layer): one is added.
  resbuf_owner list(sds_entget(line), sds_relrb);
  if (!list) return RTNORM;
  sds_resbuf* last = list.get();
  bool has_linetype = false;
  for (sds_resbuf* rb = list.get(); rb; rb = rb->rbnext) {
    has_linetype = has_linetype || rb->restype == 6;
    last = rb;
  }
  if (!has_linetype) {
    last->rbnext = sds_buildlist(6, "Continuous", 0);
    sds_entmod(list.get());
  }
  set_entity_properties(line, "temp", "Continuous", 1);
  return RTNORM;
}

void set_xdata_point_on_last_entity(std::string app, const sds_point point) {
  if (app == "zt_p1") app = "tstart";
  if (app == "zt_p2") app = "tend";
  sds_name last;
  if (sds_entlast(last) != RTNORM) return;
  set_xdata_point(last, app, point);
}

int find_border_corners_bor7_only(sds_point insertion, sds_point opposite) {
  return find_border_corners(insertion, opposite, "bor7_size");
}

void find_free_text_position_wide(sds_point point, const std::string& text, double angle, double height, double scale) {
  find_free_text_position(point, text, angle, height, scale, 0.55);
}

std::string stream_real_text(double value) {
  std::ostringstream s;
  s << (value == 0 ? 0.0 : value);
  return s.str();
}

int count_in_list(const std::vector<std::string>& list, const std::string& text) {
  return static_cast<int>(std::count(list.begin(), list.end(), text));
}

std::string index_text_of(const std::vector<std::string>& list, const std::string& text) {
  auto at = std::find(list.begin(), list.end(), text);
  return at == list.end() ? "" : std::to_string(at - list.begin());
}

std::string contains_flag_text(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) == list.end() ? "0" : "1";
}

void sort_text_list(std::vector<std::string>& list, int descending) {
  if (descending == 0)
    std::sort(list.begin(), list.end());
  else
    std::sort(list.begin(), list.end(), std::greater<>());
}

void tally_real(std::vector<std::string>& names, std::vector<double>& totals, const std::string& name, double value) {
  auto at = std::find(names.begin(), names.end(), name);
  if (at == names.end()) {
    names.push_back(name);
    totals.push_back(value);
    return;
  }
  totals.at(static_cast<std::size_t>(at - names.begin())) += value;
}

void tally_integer(std::vector<std::string>& names, std::vector<double>& totals, const std::string& name, int value) {
  tally_real(names, totals, name, value);
}

void parse_real_list(const std::string& text, std::vector<double>& values, const std::string& where) {
  values.clear();
  std::string rest = text;
  while (rest.size() >= 2) {
    const std::size_t blank = rest.find(' ');
    const std::string token = rest.substr(0, blank);
    if (!token.empty()) values.push_back(number_or_refuse(token, where, "the number " + std::to_string(values.size())));
    if (blank == std::string::npos) break;
    rest.erase(0, blank + 1);
  }
}

std::string job_detail(const std::string& details, int n) {
  static const char* const kNames[] = {"company", "client",  "job",          "drawing",
                                       "date",    "address", "address line", "drafter"};
  // A writer or report given no job details (none kept) writes their fields empty.
  if (record_field_count(details) == 0) return {};
  return kept_record_of(details, "job details", "the job")
      .field(n, n >= 0 && n < 8 ? kNames[n] : "field " + std::to_string(n));
}

std::string kept_field(const std::string& record, int n, const std::string& what) {
  return kept_record_of(record, "record", what).field(n, "field " + std::to_string(n));
}

std::string next_piece_label(const std::string& label) {
  if (label.empty()) return label;
  const std::string digits = label.substr(1);
  if (digits.size() > 9) return label + "?";
  long number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return label + "?";
    number = number * 10 + (c - '0');
  }
  return label.substr(0, 1) + format_real(static_cast<double>(number + 1), 2, 0);
}

double field_or_unset(const std::string& record, int n, const std::string& where, const std::string& name) {
  // A field the record ends before is unset, as the program writes a record without it.
  if (trimmed(record).empty()) return 0;
  const std::string text = kept_record_of(record, name, where).trailing_field(n);
  if (text.empty() || text == "x" || text == "X" || text == "-") return 0;
  return number_or_refuse(text, where, "field " + std::to_string(n) + " (" + name + ")");
}

void format_real_into(std::string& out, double value, int mode, int decimals) {
  out = format_real(value, mode, decimals);
}

std::string pad_to_width(const std::string& text, int width, const std::string& suffix) {
  if (width <= 0 || text.size() >= static_cast<std::size_t>(width)) return text;
  return text + std::string(static_cast<std::size_t>(width) - text.size(), ' ') + suffix;
}

std::string append_right_aligned_integer(std::string& line, int value, int column) {
  return append_right_aligned(line, format_integer(value, 2, 0), column);
}

std::string wind_speed_caption(const std::string& wind, int units_mode) {
  if (wind.empty() || wind[0] != 'W') return "Design Wind Speed (AS4055)";
  return units_mode == 2 ? "Design Wind Speed (m/s)" : "Design Wind Speed (mph)";
}

bool is_cyclonic_wind(const std::string& wind_load) {
  // The wind class is the loading set's text before its dash ("C2-SHEET"); none for an empty one.
  const std::string head = wind_load.substr(0, wind_load.find('-'));
  const std::string wind_class =
      trimmed(head).empty() ? std::string() : kept_record_of(head, "loading set", "the job").field(0, "wind class");
  return !wind_class.empty() && (wind_class.front() == 'C' || wind_class.back() == 'C');
}

void say_support_carries_no_vertical_load(const std::string& code, double x, double y) {
  if (code.size() != 3 || code[1] != 'R') return;
  sds_printf("\nThe support at %s,%s (%s) %s: it carries no vertical load.\n", format_real(x, 2, 0).c_str(),
             format_real(y, 2, 0).c_str(), code == "FRR" ? "FRR, a Y roller" : code.c_str(),
             code == "FRR" ? "holds the truss along X only" : "does not hold the truss up");
}
