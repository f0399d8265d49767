#include "spool_print.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "gui/Dialogs.h"
#include "tools/calculators/tools_settings.h"
#include "tools/dialogs/zu_spool_print.h"

namespace spool_print {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A flag of the kept record, read whole: false when it is no number.
bool to_int(const std::string& text, int& value) {
  double read = 0;
  if (read_number_text(text, read) != number_reading::number) return false;
  value = static_cast<int>(read);
  return true;
}

std::string flag(bool b) { return format_integer(b ? 1 : 0, 2, 0); }

// A copies text that is not a positive whole number prints no copies.
int copies_of(const settings& s) {
  const std::string t = trimmed(s.copies);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  double value = 0;
  return t.size() > 6 || read_number_text(t, value) != number_reading::number ? 0 : static_cast<int>(value);
}

settings load() {
  settings s;
  std::string record;
  if (read_setting(tools_settings::kSection, tools_settings::kPrinting.name, record) != 1 || !parse_record(record, s)) {
    parse_record(tools_settings::kPrinting.fallback, s);
    gui::MessageDlg("Defaults Loaded..Please Check All Options", gui::TMsgDlgType::mtInformation, gui::mbOK);
  }
  return s;
}

void save(const settings& s) {
  write_setting(tools_settings::kSection, tools_settings::kPrinting.name, settings_record(s));
}

bool pen_library_exists(const settings& s) {
  std::ifstream in(module_file_path(get_print_path() + s.pen_library + ".ctb"));
  return in.good();
}

void check_pen_library(settings& s) {
  if (!pen_library_exists(s)) s.pen_library = "Generic";
}

long count_of(sds_resbuf* filter) {
  sds_name ss;
  long n = 0;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    sds_sslength(ss, &n);
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return n;
}

// Layouts unless the drawing holds more detail borders or "bor7" title blocks than sized borders.
void choose_layouts_or_details(settings& s) {
  const long a = count_of(sds_buildlist(RTDXF0, "INSERT", -3, 1001, "vd_bsize", 0));
  const long b = count_of(sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 0));
  const long c = count_of(sds_buildlist(RTDXF0, "LWPOLYLINE", -3, 1001, "detail border", 0));
  s.print_details = 1, s.print_layouts = 0;
  if (a >= b && a >= c) s.print_layouts = 1, s.print_details = 0;
}

void offset(sds_point p, double dx, double dy) { p[0] += dx, p[1] += dy; }

// The window of a border; false when it has none.
bool border_window(const sds_name border, sds_point lower_left, sds_point upper_right) {
  std::string view;
  if (kept_text(border, "detail border", "the border", view) &&
      get_view_extents(view, lower_left, upper_right) == RTNORM)
    return true;
  double sx = 1, sy = 1;
  std::string type, name;
  get_entity_string(border, type, 0);
  get_entity_string(border, name, 2);
  if (get_entity_point(border, lower_left, 10) != RTNORM) return false;
  if (type == "INSERT") {
    get_entity_real(border, sx, 41);
    get_entity_real(border, sy, 42);
  }
  if (has_xdata(border, "vd_bsize")) {
    upper_right[0] = lower_left[0] + 40564 * sx, upper_right[1] = lower_left[1] + 28564 * sy, upper_right[2] = 0;
  } else if (name == "BOR7") {
    sds_polar(lower_left, 35.39 * kPi / 180, 16315 * sx, upper_right);
  } else if (type == "LWPOLYLINE") {
    // An outline whose view is missing: its own corners.
    sds_resbuf* list = sds_entget(border);
    upper_right[0] = lower_left[0], upper_right[1] = lower_left[1], upper_right[2] = 0;
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
      if (rb->restype == 10) {
        lower_left[0] = std::min(lower_left[0], rb->resval.rpoint[0]);
        lower_left[1] = std::min(lower_left[1], rb->resval.rpoint[1]);
        upper_right[0] = std::max(upper_right[0], rb->resval.rpoint[0]);
        upper_right[1] = std::max(upper_right[1], rb->resval.rpoint[1]);
      }
    sds_relrb(list);
    return upper_right[0] > lower_left[0] && upper_right[1] > lower_left[1];
  } else {
    return false;
  }
  offset(lower_left, -75 * sx, -75 * sy);
  offset(upper_right, 75 * sx, 75 * sy);
  return true;
}

bool is_border(const sds_name ent) {
  std::string name;
  get_entity_string(ent, name, 2);
  return name == "BOR7" || has_xdata(ent, "vd_bsize") || has_xdata(ent, "detail border");
}

void print_borders(const settings& s, const std::string& command) {
  save(s);
  sds_printf("\nSelect Borders to Print...\n");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "INSERT,LWPOLYLINE", 0);
  sds_name picked;
  const int status = sds_ssget(nullptr, nullptr, nullptr, filter, picked);
  sds_relrb(filter);
  if (status != RTNORM) return;
  std::vector<std::array<long, 2>> borders;
  long n = 0;
  sds_sslength(picked, &n);
  for (long i = 0; i < n; ++i) {
    sds_name e;
    if (sds_ssname(picked, i, e) == RTNORM && is_border(e)) borders.push_back({e[0], e[1]});
  }
  sds_ssfree(picked);
  for (int copy = 0; copy < copies_of(s); ++copy)
    for (const auto& b : borders) {
      const sds_name border = {b[0], b[1]};
      sds_point ll, ur;
      if (!border_window(border, ll, ur)) {
        sds_printf("\nBorder Without a Print Window Skipped...\n");
        continue;
      }
      if (print_window(s, command, ll, ur) != RTNORM) return;
    }
}

void print_picked_window(const settings& s, const std::string& command) {
  save(s);
  sds_point a, b;
  if (sds_getpoint(nullptr, "\nSelect First Corner...\n", a) != RTNORM) return;
  if (sds_getcorner(a, "\nSelect Second Corner...\n", b) != RTNORM) return;
  for (int copy = 0; copy < copies_of(s); ++copy)
    if (print_window(s, command, a, b) != RTNORM) return;
}

void print_display(const settings& s, const std::string& command) {
  save(s);
  sds_point centre = {0, 0, 0}, screen = {1000, 750, 0};
  double size = 0;
  get_sysvar_point("VIEWCTR", centre);
  get_sysvar_real("VIEWSIZE", size);
  get_sysvar_point("SCREENSIZE", screen);
  const double h = size / 2, w = screen[1] > 0 ? h * screen[0] / screen[1] : h;
  sds_point a = {centre[0] - w, centre[1] + h, 0}, b = {centre[0] + w, centre[1] - h, 0};
  for (int copy = 0; copy < copies_of(s); ++copy)
    if (print_window(s, command, a, b) != RTNORM) return;
}

// Prints the named views in order until one is missing (or the list ends); false when a print failed.
bool print_views(const settings& s, const std::string& command, bool lettered, double height_divisor) {
  std::vector<std::string> letters;
  if (lettered) {
    for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; ++c) letters.push_back(std::string("A") + c);
  }
  for (std::size_t i = 0;; ++i) {
    if (lettered && i >= letters.size()) return true;
    const std::string name = lettered ? letters[i] : format_integer(static_cast<int>(i + 1), 2, 0);
    sds_resbuf* view = sds_tblsearch("VIEW", name.c_str(), 0);
    if (!view) return true;
    sds_point centre = {0, 0, 0};
    double height = 0, width = 0;
    for (sds_resbuf* rb = view; rb; rb = rb->rbnext) {
      if (rb->restype == 10) centre[0] = rb->resval.rpoint[0], centre[1] = rb->resval.rpoint[1];
      if (rb->restype == 40) height = rb->resval.rreal;
      if (rb->restype == 41) width = rb->resval.rreal;
    }
    sds_relrb(view);
    sds_point a = {centre[0] - width / 1.99, centre[1] - height / height_divisor, 0};
    sds_point b = {centre[0] + width / 1.99, centre[1] + height / height_divisor, 0};
    if (print_window(s, command, a, b) != RTNORM) return false;
  }
}

// The drawing's traces for one print run: exploded into their outlines, then made again from
// their own entity lists (extended data included) whatever the prints did.
class exploded_traces {
 public:
  explicit exploded_traces(bool explode) {
    if (!explode) return;
    sds_resbuf* filter = sds_buildlist(RTDXF0, "TRACE", 0);
    sds_name traces;
    const int status = sds_ssget("X", nullptr, nullptr, filter, traces);
    sds_relrb(filter);
    if (status != RTNORM) return;
    sds_resbuf* apps = sds_buildlist(RTSTR, "*", 0);
    long n = 0;
    sds_sslength(traces, &n);
    for (long i = 0; i < n; ++i) {
      sds_name e;
      if (sds_ssname(traces, i, e) == RTNORM)
        if (sds_resbuf* list = sds_entgetx(e, apps)) kept_.push_back(list);
    }
    sds_relrb(apps);
    has_last_ = sds_entlast(last_) == RTNORM;
    sds_command(RTSTR, "EXPLODE", RTPICKS, traces, RTSTR, "", 0);
    sds_ssfree(traces);
  }
  ~exploded_traces() {
    if (kept_.empty()) return;
    // The outlines the explosion made follow the entity that was last before it.
    sds_name e;
    std::vector<std::array<long, 2>> made;
    for (int status = has_last_ ? sds_entnext(last_, e) : sds_entnext(nullptr, e); status == RTNORM;
         status = sds_entnext(e, e))
      made.push_back({e[0], e[1]});
    for (const auto& m : made) {
      const sds_name part = {m[0], m[1]};
      sds_entdel(part);
    }
    for (sds_resbuf* list : kept_) {
      if (sds_entmake(list) != RTNORM) sds_printf("\nA Trace Could Not Be Restored...\n");
      sds_relrb(list);
    }
  }
  exploded_traces(const exploded_traces&) = delete;
  exploded_traces& operator=(const exploded_traces&) = delete;

 private:
  std::vector<sds_resbuf*> kept_;
  sds_name last_ = {0, 0};
  bool has_last_ = false;
};

void print_named_views(const settings& s, const std::string& command) {
  save(s);
  const exploded_traces traces(s.explode_trace == 1);
  if (s.print_layouts == 1)
    for (int copy = 0; copy < copies_of(s); ++copy)
      if (!print_views(s, command, true, 1.95)) break;
  if (s.print_details == 1)
    for (int copy = 0; copy < copies_of(s); ++copy)
      if (!print_views(s, command, false, 1.99)) break;
}

}  // namespace

std::string encode_printer(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '\\')
      out += '@';
    else if (c == '@')
      out += "{@}";
    else if (c == '(')
      out += '[';
    else if (c == ')')
      out += ']';
    else
      out += c;
  }
  return out;
}

std::string decode_printer(const std::string& stored) {
  std::string out;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored.compare(i, 3, "{@}") == 0) {
      out += '@';
      i += 2;
    } else if (stored[i] == '@') {
      out += '\\';
    } else if (stored[i] == '[') {
      out += '(';
    } else if (stored[i] == ']') {
      out += ')';
    } else {
      out += stored[i];
    }
  }
  return out;
}

bool parse_record(const std::string& record, settings& s) {
  // A record cut short or with a flag that is no number is not read: the defaults are loaded.
  int layouts = 0, details = 0, explode = 0;
  if (record_field_count(record) <= 9) {
    s = settings{};
    return false;
  }
  const kept_record r = kept_record_of(record, tools_settings::kPrinting.name, "the registry's tools settings");
  if (r.field(9, "end mark") != "EOL" || !to_int(r.field(4, "print layouts"), layouts) ||
      !to_int(r.field(5, "print details"), details) || !to_int(r.field(7, "explode traces"), explode)) {
    s = settings{};
    return false;
  }
  s.printer = decode_printer(r.field(0, "printer"));
  s.paper = decode_printer(r.field(1, "paper"));
  s.orientation = r.field(2, "orientation");
  s.print_layouts = layouts;
  s.print_details = details;
  s.copies = r.field(6, "copies");
  s.explode_trace = explode;
  s.pen_library = r.field(8, "pen library");
  return true;
}

std::string settings_record(const settings& s) {
  return "\"" + encode_printer(s.printer) + "\" \"" + encode_printer(s.paper) + "\" \"" + s.orientation + "\"   1 " +
         flag(s.print_layouts == 1) + " " + flag(s.print_details == 1) + " " + s.copies + " " +
         flag(s.explode_trace == 1) + " \"" + s.pen_library + "\" EOL";
}

int print_window(const settings& s, const std::string& command, const sds_point corner1, const sds_point corner2) {
  if (upper(s.printer) == "NONE") {
    sds_alert("Please Select a Printer");
    return RTERROR;
  }
  settings checked = s;
  checked.printer = upper(s.printer);
  check_pen_library(checked);
  std::string ctab = "Model";
  get_sysvar_string("ctab", ctab);
  const bool model = upper(ctab) == "MODEL";
  const std::string table = checked.pen_library + ".ctb";
  sds_point c1 = {corner1[0], corner1[1], corner1[2]}, c2 = {corner2[0], corner2[1], corner2[2]};
  if (model)
    return sds_command(RTSTR, command.c_str(), RTSTR, "y", RTSTR, ctab.c_str(), RTSTR, checked.printer.c_str(), RTSTR,
                       checked.paper.c_str(), RTSTR, "m", RTSTR, checked.orientation.c_str(), RTSTR, "N", RTSTR, "W",
                       RTPOINT, c1, RTPOINT, c2, RTSTR, "F", RTSTR, "C", RTSTR, "Y", RTSTR, table.c_str(), RTSTR, "Y",
                       RTSTR, "N", RTSTR, "N", RTSTR, "Y", RTSTR, "Y", 0);
  return sds_command(RTSTR, command.c_str(), RTSTR, "y", RTSTR, ctab.c_str(), RTSTR, checked.printer.c_str(), RTSTR,
                     checked.paper.c_str(), RTSTR, "m", RTSTR, checked.orientation.c_str(), RTSTR, "N", RTSTR, "W",
                     RTPOINT, c1, RTPOINT, c2, RTSTR, "F", RTSTR, "0,0", RTSTR, "Y", RTSTR, table.c_str(), RTSTR, "Y",
                     RTSTR, "N", RTSTR, "N", RTSTR, "N", RTSTR, "N", RTSTR, "Y", RTSTR, "Y", 0);
}

void run_pria() {
  settings s = load();
  std::string command = "-Print", vendor;
  get_sysvar_string("_vendorname", vendor);
  vendor = upper(vendor);
  if (vendor == "BRICSCAD" || vendor == "BRICSYS") command = "Plot";

  std::vector<std::string> pens;
  list_files_with_extension(get_print_path(), "ctb", pens);
  zu_spool_print dialog(pens);
  dialog.printer = s.printer;
  dialog.paper = s.paper;
  dialog.orientation = s.orientation;
  dialog.print_layouts = s.print_layouts == 1;
  dialog.print_details = s.print_details == 1;
  dialog.copies = s.copies;
  dialog.explode_trace = s.explode_trace == 1;
  dialog.pen_library = s.pen_library;
  dialog.on_start = [](zu_spool_print& d) {
    settings checked;
    checked.pen_library = d.pen_library;
    check_pen_library(checked);
    d.pen_library = checked.pen_library;
    choose_layouts_or_details(checked);
    d.print_layouts = checked.print_layouts == 1;
    d.print_details = checked.print_details == 1;
  };
  dialog.DoModal();
  s.printer = dialog.printer;
  s.paper = dialog.paper;
  s.orientation = dialog.orientation;
  s.print_layouts = dialog.print_layouts ? 1 : 0;
  s.print_details = dialog.print_details ? 1 : 0;
  s.copies = dialog.copies;
  s.explode_trace = dialog.explode_trace ? 1 : 0;
  s.pen_library = dialog.pen_library;
  // The pen library found missing at start stays "Generic" for the run and the saved record.
  check_pen_library(s);
  switch (dialog.chosen) {
    case zu_spool_print::action::select: print_borders(s, command); break;
    case zu_spool_print::action::window: print_picked_window(s, command); break;
    case zu_spool_print::action::zelt: print_display(s, command); break;
    case zu_spool_print::action::go: print_named_views(s, command); break;
    case zu_spool_print::action::cad_print: sds_command(RTSTR, "_Print", 0); break;
    case zu_spool_print::action::none: break;
  }
  sds_redraw(nullptr, 1);
}

}  // namespace spool_print
