#include "zt_sheets.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/files/report_line_files.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "truss/detailing/detailing_helpers.h"
#include "truss/editing/zt_onpage_list.h"
#include "truss/support/support_routines.h"

namespace {

using truss_detailing::kDegree;

std::string decimal(int n) { return std::to_string(n); }

bool view_exists(const std::string& name) {
  sds_name view;
  return sds_tblobjname("VIEW", name.c_str(), view) == RTNORM;
}

void restore_named_view(const std::string& name) { sds_command(RTSTR, "view", RTSTR, "r", RTSTR, name.c_str(), 0); }

// The lines of a text file without their line ends, each cut to `longest` characters; false
// when the file cannot be read.
bool read_lines(const std::string& path, std::size_t longest, std::vector<std::string>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.size() > longest) line.resize(longest);
    out.push_back(line);
  }
  return true;
}

bool job_layer(sds_name layer) { return sds_tblobjname("LAYER", "0", layer) == RTNORM; }

}  // namespace

namespace detailing {

bool read_client_file(const std::string& path, std::string& company, std::string& client, std::string& job) {
  std::vector<std::string> lines;
  if (!read_lines(path, 1509, lines)) return false;
  lines.resize(std::max<std::size_t>(lines.size(), 3));
  company = lines[0];
  client = lines[1];
  job = lines[2];
  return true;
}

// The walk ends at the insert's own SEQEND, so a title block never rewrites the attributes of
// the inserts drawn after it.
void set_border_attributes(const sds_name insert, const attribute_rule& rule, int last) {
  sds_name ent = {insert[0], insert[1]};
  int matched = 0;
  sds_name next;
  while (sds_entnext(ent, next) == RTNORM) {
    ent[0] = next[0];
    ent[1] = next[1];
    std::string type, tag, value, out;
    get_entity_string(ent, type, 0);
    if (type != "ATTRIB") break;
    get_entity_string(ent, tag, 2);
    get_entity_string(ent, value, 1);
    if (!rule(tag, value, out)) continue;
    set_entity_text(ent, out);
    if (last > 0 && ++matched >= last) break;
  }
}

std::vector<std::array<long, 2>> border_inserts() {
  std::vector<std::array<long, 2>> out;
  owned_selection borders;
  resbuf_owner filter(sds_buildlist(RTDXF0, "insert", 2, "bor7", 0), sds_relrb);
  if (borders.select_with("X", filter.get()) != RTNORM) return out;
  for (long i = 0; i < borders.count(); ++i) {
    sds_name ent;
    if (borders.at(i, ent)) out.push_back({ent[0], ent[1]});
  }
  return out;
}

}  // namespace detailing

// ---- c:vv, c:vr

void zt_view::run_vv() { zt_view().next_view(); }
void zt_view::run_vr() { zt_view().reset_views(); }

bool zt_view::restore_view(int number) {
  if (!view_exists(decimal(number))) {
    sds_prompt("\nSorry...View Not Found...\n");
    return false;
  }
  restore_named_view(decimal(number));
  return true;
}

void zt_view::next_view() {
  int shown = 0;
  const int next = get_sysvar_integer("useri2", shown) == RTNORM ? shown + 1 : 1;
  set_sysvar_integer("useri2", next);
  restore_view(next);
}

void zt_view::reset_views() {
  if (view_exists("a")) restore_named_view("a");
  if (view_exists("1")) {
    set_sysvar_integer("useri2", 0);
    restore_view(1);
  }
}

// ---- c:tntd

void zt_truss_detail::run_tntd() { zt_truss_detail().run(); }

void zt_truss_detail::run() {
  sds_name style;
  if (sds_tblobjname("DIMSTYLE", "panels", style) == RTNORM) set_sysvar_long("dimstyle", "panels");
  if (!read_truss_lines()) return;
  if (!first_view()) return;
  for (const std::string& line : truss_lines) {
    if (!view_exists(decimal(view_counter))) {
      sds_prompt("\nSorry...A Named View Was Not Found...\n");
      continue;
    }
    restore_named_view(decimal(view_counter));
    set_sysvar_integer("useri2", view_counter);
    current_line = line;
    parse_truss_line();
    fit_border_view();
    mark_truss_width();
    zt_onpage_list::run_tus();
    ++view_counter;
  }
  if (view_exists("1")) restore_named_view("1");
  sds_command(RTSTR, "view", RTSTR, "d", RTSTR, decimal(view_counter).c_str(), 0);
  update_title_blocks();
}

bool zt_truss_detail::read_truss_lines() {
  std::vector<std::string> lines;
  if (!read_lines(temp_file_path("zelttruss_data.txt"), 1509, lines)) return false;
  for (const std::string& line : lines)
    if (line.size() >= 11) truss_lines.push_back(line.substr(1, line.size() - 2));
  return true;
}

bool zt_truss_detail::first_view() {
  int shown = 0;
  view_counter = get_sysvar_integer("useri2", shown) == RTNORM ? shown + 1 : 1;
  if (!view_exists(decimal(view_counter))) {
    sds_prompt("\nSorry...A Named View Was Not Found...\n");
    return false;
  }
  restore_named_view(decimal(view_counter));
  set_sysvar_integer("useri2", view_counter);
  return true;
}

void zt_truss_detail::parse_truss_line() {
  length = field_or_unset(current_line, 5, "the sheet line", "length");
  overhang_1 = field_or_unset(current_line, 8, "the sheet line", "overhang 1");
  overhang_2 = field_or_unset(current_line, 9, "the sheet line", "overhang 2");
  drop_off_1 = field_or_unset(current_line, 10, "the sheet line", "drop off 1");
  drop_off_2 = field_or_unset(current_line, 11, "the sheet line", "drop off 2");
}

void zt_truss_detail::fit_border_view() {
  border[0] = border[1] = 0;
  if (find_border_corners(lower_left, upper_right, "bor7_size", border) != 1 || (border[0] == 0 && border[1] == 0))
    return;
  double s = 1;
  get_entity_real(border, s, 42);
  // A line without a width (a damaged data file) leaves the border at its scale.
  const double w = width();
  const double k = w > 0 ? std::max(1.0, std::ceil(31920 / w)) : 1;
  sds_point base = {0, 0, 0};
  get_entity_point(border, base, 10);
  sds_command(RTSTR, "scale", RTENAME, border, RTSTR, "", RT3DPOINT, base, RTREAL, s / k, 0);
  double scaled = s / k;
  get_entity_real(border, scaled, 42);
  sds_polar(base, 35.39 * kDegree, 16315 * scaled, upper_right);
  const std::string name = decimal(view_counter);
  sds_command(RTSTR, "view", RTSTR, "w", RTSTR, name.c_str(), RTPOINT, lower_left, RTPOINT, upper_right, 0);
  restore_named_view(name);
}

void zt_truss_detail::mark_truss_width() {
  sds_point centre = {0, 0, 0}, from, to;
  get_sysvar_point("viewctr", centre);
  const double half = (width() + 2000) / 2;
  sds_polar(centre, std::numbers::pi, half, from);
  sds_polar(centre, 0, half, to);
  draw_temporary_line(from, to);
}

// The client file of this command, else the one the take-off writes; without either the title
// blocks stay as they are.
void zt_truss_detail::update_title_blocks() {
  if (!detailing::read_client_file(temp_file_path("zelttruss_client.txt"), company, client, job) &&
      !detailing::read_client_file(temp_file_path("zelttruss_client.tmp"), company, client, job))
    return;
  get_sysvar_string("dwgname", drawing_name);
  const std::string sheets = " of " + decimal(view_counter - 1);
  for (const auto& insert : detailing::border_inserts()) {
    const sds_name ent = {insert[0], insert[1]};
    detailing::set_border_attributes(ent, [&](const std::string& tag, const std::string& value, std::string& out) {
      if (tag.starts_with("CO"))
        out = company;
      else if (tag.starts_with("CL"))
        out = client;
      else if (tag.starts_with("JO"))
        out = job;
      else if (tag == "DWG")
        out = drawing_name;
      else if (tag == "VIEW")
        out = (value.find_first_not_of(' ') == std::string::npos
                   ? std::string()
                   : kept_record_of(value, "VIEW", "the sheet border's attribute").field(0, "view")) +
              sheets;
      else
        return false;
      return true;
    });
  }
  sds_command(RTSTR, "regen", 0);
}

// ---- ztbor7

void zt_update_bor7::run_ztbor7() { zt_update_bor7().run(); }

// Without the client file nothing is written and USERI1 stays, so a later run after the
// take-off still fills the title blocks.
void zt_update_bor7::run() {
  int done = 0;
  if (get_sysvar_integer("useri1", done) == RTNORM && done == 1) return;
  const auto borders = detailing::border_inserts();
  if (borders.empty()) return;
  if (!detailing::read_client_file(temp_file_path("zelttruss_client.tmp"), company, client, job)) return;
  get_sysvar_string("dwgname", drawing_name);
  drawing_name = drawing_name.size() > 4 ? drawing_name.substr(0, drawing_name.size() - 4) : std::string();
  for (const auto& insert : borders) {
    const sds_name ent = {insert[0], insert[1]};
    detailing::set_border_attributes(
        ent,
        [&](const std::string& tag, const std::string&, std::string& out) {
          if (tag.starts_with("CO"))
            out = company;
          else if (tag == "CLIENT")
            out = client;
          else if (tag == "JOB")
            out = job;
          else if (tag == "DWG")
            out = drawing_name;
          else
            return false;
          return true;
        },
        4);
  }
  sds_name layer;
  if (job_layer(layer)) {
    set_xdata_text(layer, "vd_company", company);
    set_xdata_text(layer, "vd_client", client);
    set_xdata_text(layer, "vd_job", job);
  }
  set_sysvar_integer("useri1", 1);
  if (view_exists("1")) restore_named_view("1");
}

// ---- ztaddtoa

void zt_add_toa::run_ztaddtoa() { zt_add_toa().add_toa_records(); }

// The job record mirrors the file: records of numbers this file has no usable line for (a longer
// earlier run's) are removed.
void zt_add_toa::add_toa_records() {
  std::vector<std::string> lines;
  sds_name layer;
  if (!read_lines(temp_file_path("zelttruss_toa.tmp"), 1509, lines) || !job_layer(layer)) return;
  for (std::size_t n = 0; n < lines.size(); ++n)
    if (lines[n].size() > 5) set_xdata_text(layer, "toa part " + format_integer(static_cast<int>(n), 2, 0), lines[n]);
  resbuf_owner apps(sds_buildlist(RTSTR, "toa part *", 0), sds_relrb);
  resbuf_owner list(sds_entgetx(layer, apps.get()), sds_relrb);
  std::vector<std::string> stale;
  for (const sds_resbuf* rb = list.get(); rb; rb = rb->rbnext) {
    if (rb->restype != 1001 || !rb->resval.rstring) continue;
    const std::string app = rb->resval.rstring;
    const std::string number = app.substr(std::min<std::size_t>(app.size(), 9));
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos) continue;
    // The program's own application name: its digits, checked above, are a whole number.
    const unsigned long n = std::stoul(number);
    if (n >= lines.size() || lines[n].size() <= 5) stale.push_back(app);
  }
  for (const std::string& app : stale) clear_xdata(layer, app);
}
