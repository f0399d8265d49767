#include "borders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "common/views/reference_views.h"
#include "roof/drafting/roof_helpers.h"

namespace zeltroof {

namespace {

using entity = std::vector<long>;

entity to_entity(const sds_name e) { return {e[0], e[1]}; }
void to_name(const entity& e, sds_name out) {
  out[0] = e[0];
  out[1] = e[1];
}

// The one text the application keeps on the entity, which may be empty; false when it keeps none.
// Given twice it is refused naming the entity: which copy the border took would be chance.
bool one_text(const sds_name ent, const std::string& app, const std::string& entity, std::string& out) {
  const std::vector<std::string> texts = get_xdata_texts(ent, app);
  if (texts.size() > 1) throw record_error(entity + ": the \"" + app + "\" record is given twice");
  if (texts.empty()) return false;
  out = texts.front();
  return true;
}

// A present application replaces the value, also with an empty text.
void take_xdata(const sds_name ent, const char* app, std::string& value) {
  if (has_xdata(ent, app) && !one_text(ent, app, describe_entity(ent, "the border"), value)) value.clear();
}

void take_values(const sds_name ent, border_values& v) {
  take_xdata(ent, "vd_bname", v.border);
  take_xdata(ent, "vd_bsize", v.scale);
  take_xdata(ent, "vd_revision", v.revision);
  take_xdata(ent, "vd_delivery", v.delivery);
  take_xdata(ent, "vd_company", v.company);
  take_xdata(ent, "vd_drawn", v.drafter);
  take_xdata(ent, "vd_client", v.client);
  take_xdata(ent, "vd_address", v.address);
  take_xdata(ent, "vd_address1", v.address1);
  take_xdata(ent, "vd_address2", v.address2);
  take_xdata(ent, "vd_job", v.job);
  take_xdata(ent, "vd_sheet", v.sheet);
}

std::vector<entity> inserts_with(const char* app) {
  std::vector<entity> out;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "INSERT", -3, 1001, app, 0);
  sds_name ss;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      sds_name e;
      if (sds_ssname(ss, i, e) == RTNORM) out.push_back(to_entity(e));
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return out;
}

bool view_exists(const std::string& name) {
  sds_resbuf* view = sds_tblsearch("VIEW", name.c_str(), 0);
  if (!view) return false;
  sds_relrb(view);
  return true;
}

std::vector<std::string> view_names() {
  std::vector<std::string> names;
  fill_view_names(names);
  return names;
}

void set_job_text(const sds_name layer, const char* app, const std::string& text) { set_xdata_text(layer, app, text); }

void stamp_versions() {
  sds_name layer;
  if (!job_record(layer) || has_xdata(layer, "Zeltwall version")) return;
  const std::string version = read_release_version();
  for (const char* app : {"zeltroof version", "zeltwall version", "zelttruss version", "zeltfloor version"})
    set_xdata_text(layer, app, version);
}

void set_units_and_dimstyle(int imperial) {
  const char* style = imperial ? "IMPERIAL" : "Metric";
  if (imperial)
    set_architectural_units(20);
  else
    set_decimal_units(500);
  // The host keeps the current dimension style in DIMSTYLE; its "dim1" draws dimensions only.
  if (sds_resbuf* found = sds_tblsearch("DIMSTYLE", style, 0)) {
    sds_relrb(found);
    set_sysvar_string("DIMSTYLE", style);
  }
}

}  // namespace

const std::vector<std::string>& sheet_size_names() {
  static const std::vector<std::string> names{"A0-Sheet", "A1-Sheet", "A2-Sheet", "A3-Sheet", "A4-Sheet", "A5-Sheet",
                                              "B0-Sheet", "B1-Sheet", "B2-Sheet", "B3-Sheet", "B4-Sheet", "B5-Sheet",
                                              "Letter",   "Legal",    "11 x 8.5", "17 x 11",  "22 x 17",  "34 x 22",
                                              "44 x 34",  "12 x 9",   "18 x 12",  "24 x 18",  "36 x 24",  "48 x 36"};
  return names;
}

void sheet_size_factors(const std::string& sheet, double& horizontal, double& vertical) {
  // Legal (355.6 x 215.9 mm) against A3 (420 x 297 mm).
  static const std::map<std::string, std::pair<double, double>> table{
      {"A0-Sheet", {2.83, 2.83}},   {"A1-Sheet", {2, 2}},         {"A2-Sheet", {1.414, 1.414}},
      {"A3-Sheet", {1, 1}},         {"A4-Sheet", {0.717, 0.717}}, {"A5-Sheet", {0.528, 0.528}},
      {"B0-Sheet", {3.534, 3.534}}, {"B1-Sheet", {2.498, 2.498}}, {"B2-Sheet", {1.767, 1.767}},
      {"B3-Sheet", {1.247, 1.247}}, {"B4-Sheet", {0.86, 0.86}},   {"B5-Sheet", {0.622, 0.622}},
      {"Letter", {0.664, 0.727}},   {"Legal", {0.847, 0.727}},    {"11 x 8.5", {0.664, 0.727}},
      {"17 x 11", {1.029, 0.939}},  {"22 x 17", {1.331, 1.455}},  {"34 x 22", {2.057, 1.882}},
      {"44 x 34", {2.662, 2.909}},  {"12 x 9", {0.726, 0.771}},   {"18 x 12", {1.088, 1.027}},
      {"24 x 18", {1.452, 1.539}},  {"36 x 24", {2.176, 2.054}},  {"48 x 36", {2.902, 3.077}}};
  auto it = table.find(sheet);
  horizontal = it == table.end() ? 1 : it->second.first;
  vertical = it == table.end() ? 1 : it->second.second;
}

bool job_record(sds_name out) { return sds_tblobjname("LAYER", "0", out) == RTNORM; }

std::string job_text(const std::string& app) {
  sds_name layer;
  std::string text;
  if (job_record(layer)) one_text(layer, app, kLayerZeroEntity, text);
  return text;
}

std::vector<std::vector<long>> existing_borders() { return inserts_with("vd_bsize"); }

void gather_border_values(border_values& v) {
  std::string text;
  auto setting = [&](const char* section, const char* name, std::string& value) {
    if (read_setting(section, name, text)) value = text;
  };
  setting("Zeltroof", "border", v.border);
  setting("Zeltroof", "company", v.company);
  setting("Zeltroof", "drawn", v.drafter);
  setting("Zeltroof", "border_scale", v.scale);
  setting("Zeltroof", "border_qty", v.quantity);
  setting("Zeltroof", "border_sheet", v.sheet);
  read_setting_integer("zeltseries", "vd_metric", v.imperial);
  read_setting_integer("zeltseries", "vd_rows", v.rows);
  v.quantity = std::to_string(std::max<std::size_t>(existing_borders().size(), 1));
  sds_name layer;
  if (job_record(layer)) take_values(layer, v);
  const std::vector<entity> named = inserts_with("vd_name");
  if (!named.empty()) {
    sds_name first;
    to_name(named.front(), first);
    take_values(first, v);
  }
}

void save_border_settings(const border_values& v) {
  write_setting("Zeltroof", "border", v.border);
  write_setting("Zeltroof", "company", v.company);
  write_setting("Zeltroof", "drawn", v.drafter);
  write_setting("Zeltroof", "border_scale", v.scale);
  write_setting("Zeltroof", "border_qty", v.quantity);
  write_setting("Zeltroof", "border_sheet", v.sheet);
  write_setting("zeltseries", "vd_metric", std::to_string(v.imperial));
  write_setting("zeltseries", "vd_rows", std::to_string(v.rows));
}

void write_border_job_record(const border_values& v, double horizontal) {
  sds_name layer;
  if (!job_record(layer)) return;
  set_job_text(layer, "vd_company", v.company);
  set_job_text(layer, "vd_client", v.client);
  set_job_text(layer, "vd_job", v.job);
  set_job_text(layer, "vd_address", v.address);
  set_job_text(layer, "vd_address1", v.address1);
  set_job_text(layer, "vd_address2", v.address2);
  set_job_text(layer, "vd_bname", v.border);
  set_job_text(layer, "vd_bscale", format_real(horizontal, 2, 3));
  set_job_text(layer, "vd_revision", v.revision);
  set_job_text(layer, "vd_delivery", v.delivery);
  set_job_text(layer, "vd_drawn", v.drafter);
  set_job_text(layer, "vd_name", v.client);
  set_job_text(layer, "vd_sheet", v.sheet);
  set_xdata_real(layer, "vd_metric", v.imperial);
}

std::string drawing_name_of(const std::string& dwgname) {
  std::string lowered = dwgname;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t at = lowered.find(".dwg");
  return at == std::string::npos ? std::string() : dwgname.substr(0, at);
}

bool find_border_drawing(const std::string& border, std::string& path) {
  const std::string blocks = get_block_path();
  for (const std::string& name : {border + ".dwg", std::string("mvsolutions.dwg"), std::string("generic.dwg")}) {
    char found[1024] = {};
    if (sds_findfile((blocks + name).c_str(), found) == RTNORM) {
      path = blocks + name;
      return true;
    }
  }
  return false;
}

void fill_border_attributes(const sds_name insert, const border_values& v, const std::string& sheet_number,
                            const std::string& quantity, const std::string& date, const std::string& drawing) {
  const std::map<std::string, std::string> texts{
      {"COMPANY", v.company},   {"NAME", v.client},       {"SCALE", "1:" + v.scale},
      {"DRAWN", v.drafter},     {"ADDRESS", v.address},   {"ADDRESS1", v.address1},
      {"ADDRESS2", v.address2}, {"DATE", date},           {"JOB", v.job},
      {"DWG", drawing},         {"DELIVERY", v.delivery}, {"REVISION", v.revision == "0" ? std::string() : v.revision}};
  sds_name ent = {insert[0], insert[1]};
  for (;;) {
    sds_name next;
    if (sds_entnext(ent, next) != RTNORM) break;
    ent[0] = next[0];
    ent[1] = next[1];
    std::string type, tag;
    get_entity_string(ent, type, 0);
    if (type != "ATTRIB") break;
    get_entity_string(ent, tag, 2);
    if (tag == "VIEW") {
      if (!sheet_number.empty()) set_entity_text(ent, sheet_number + " of " + quantity);
    } else if (auto it = texts.find(tag); it != texts.end()) {
      set_entity_text(ent, it->second);
    }
  }
}

std::string sheet_number_at(const sds_point point) {
  const double x = point[0] + 1, y = point[1] + 1;
  const std::vector<std::string> names = view_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    sds_point ll, ur;
    if (get_view_extents(names[i], ll, ur) != RTNORM) continue;
    if (ll[0] < x && x < ur[0] && ll[1] < y && y < ur[1]) return std::to_string(i + 1);
  }
  return "?";
}

bool insert_borders(border_values v, std::string& problem) {
  // The number of borders and the scale are read whole before anything is erased: "3O" or "1,5" is
  // refused, never taken as its leading digits.
  double typed_quantity = 0, scale = 0;
  if (const std::string why = number_refusal(trimmed(v.quantity), typed_quantity); !why.empty()) {
    problem = "The number of borders \"" + v.quantity + "\"" + why;
    return false;
  }
  if (const std::string why = number_refusal(trimmed(v.scale), scale, kNotNegative); !why.empty()) {
    problem = "The border scale \"" + v.scale + "\"" + why;
    return false;
  }
  if (typed_quantity > 50) v.quantity = "50";
  const int quantity = static_cast<int>(std::min(typed_quantity, 50.0));
  std::string path;
  if (quantity < 1) {
    problem = "The number of borders must be at least 1";
    return false;
  }
  if (!find_border_drawing(v.border, path)) {
    problem = "No border drawing " + v.border + ".dwg, mvsolutions.dwg or generic.dwg in " + get_block_path();
    return false;
  }
  for (const entity& b : existing_borders()) {
    sds_name e;
    to_name(b, e);
    sds_entdel(e);
  }
  save_border_settings(v);
  double horizontal = 1, vertical = 1;
  sheet_size_factors(v.sheet, horizontal, vertical);
  horizontal *= scale * 0.01;
  vertical *= scale * 0.01;
  write_border_job_record(v, horizontal);
  const std::vector<std::string> names = view_names();
  for (const std::string& name : names) {
    if (!view_exists(name)) break;
    sds_command(RTSTR, "view", RTSTR, "d", RTSTR, name.c_str(), 0);
  }
  set_sysvar_integer("attreq", 0);
  set_sysvar_integer("expert", 2);
  std::string dwgname;
  get_sysvar_string("dwgname", dwgname);
  const std::string drawing = drawing_name_of(dwgname), date = format_current_date();

  const double unit = v.imperial == 1 ? 1 / 25.4 : 1;
  const double across = 40564 * horizontal * unit, up = 28564 * vertical * unit, gap = scale * 20 * unit;
  const double margin = 25.4 * unit;
  sds_point position = {0, 0, 0};
  int counter = 1;
  for (int i = 0; i < quantity; ++i) {
    sds_command(RTSTR, "insert", RTSTR, path.c_str(), RTPOINT, position, RTREAL, horizontal * unit, RTREAL,
                vertical * unit, RTSTR, "0", 0);
    set_xdata_on_last_entity("vd_bsize", v.scale);
    sds_name last;
    if (sds_entlast(last) == RTNORM) fill_border_attributes(last, v, std::to_string(i + 1), v.quantity, date, drawing);
    const sds_point low = {position[0] - margin, position[1] - margin, 0};
    const sds_point high = {position[0] + across + margin, position[1] + up + margin, 0};
    sds_command(RTSTR, "view", RTSTR, "w", RTSTR, names[static_cast<std::size_t>(i)].c_str(), RTPOINT, low, RTPOINT,
                high, 0);
    sds_command(RTSTR, "view", RTSTR, "r", RTSTR, "a", 0);
    position[1] += up + gap;
    if (counter == v.rows) {
      counter = 0;
      position[1] = 0;
      position[0] += across + gap;
    }
    ++counter;
  }
  stamp_versions();
  set_sysvar_integer("expert", 0);
  set_sysvar_integer("attreq", 1);
  set_units_and_dimstyle(v.imperial);
  return true;
}

void update_borders(const border_values& v) {
  // A scale that is no number is refused before the settings are kept.
  const double scale = number_or_refuse(trimmed(v.scale), "the border setup", "scale", kNotNegative);
  save_border_settings(v);
  double horizontal = 1, vertical = 1;
  sheet_size_factors(v.sheet, horizontal, vertical);
  horizontal *= scale * 0.01;
  write_border_job_record(v, horizontal);
  std::string dwgname;
  get_sysvar_string("dwgname", dwgname);
  const std::string drawing = drawing_name_of(dwgname), date = format_current_date();
  const std::vector<entity> borders = existing_borders();
  const std::string quantity = std::to_string(std::max<std::size_t>(borders.size(), 1));
  for (const entity& b : borders) {
    sds_name e;
    to_name(b, e);
    sds_point at = {0, 0, 0};
    get_entity_point(e, at, 10);
    fill_border_attributes(e, v, sheet_number_at(at), quantity, date, drawing);
  }
  sds_command(RTSTR, "regenall", 0);
}

}  // namespace zeltroof
