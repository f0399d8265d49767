#include "roof_edges.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "roof/components/component_helpers.h"
#include "roof/components/roof_sheets.h"
#include "roof/drafting/roof_helpers.h"
#include "roof/model/list_chooser.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"

namespace zeltroof {

namespace {

// A field of a product's line in the roof system file.
std::string edge_product(const std::string& line, int n, const char* name) {
  return record_field(line, n, "product", "the roof system file", name);
}

using component_helpers::kPi;
constexpr const char* kLongOptions = "90 75 125 100 90 75 75 75 4 Dot 30 8 8";

using component_helpers::refuse;

using component_helpers::product_line;

void place_downpipe(const char* letter, int quantity_field) {
  set_osmode(512);
  sds_point at;
  int rc = cancel_fails(sds_getpoint(nullptr, "\nReturn for Setup or Select Location Point for Downpipe...", at));
  if (rc == RTNONE) {
    zr_roof_settings::run_rset();
    rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Location Point for Downpipe...", at));
  }
  if (rc != RTNORM) return;
  zr_roof_settings s;
  s.load_settings();
  const std::string name = s.main_field(1, kDownpipes, "downpipes");
  const std::string line = product_line(s, "DP", name);
  if (line.empty()) return refuse(component_helpers::not_in_system(s, "DP", name));
  double h = 0;
  get_sysvar_real("DIMTXT", h);
  if (!(h > 0)) return refuse("DIMTXT must be above 0 to size the downpipe");
  const std::string record = downpipe_record(line, edge_product(line, quantity_field, "quantity"));
  if (sds_command(RTSTR, "circle", RTPOINT, at, RTREAL, h / 1.25, 0) != RTNORM) return;
  set_last_entity_properties(kDownpipeLayer, "continuous", kComponentColour);
  set_xdata_on_last_entity("zr_downpipe", record);
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, h, RTSTR, "0", RTSTR, letter, RTSTR, "", 0) == RTNORM)
    set_last_entity_properties(kDownpipeLayer, "continuous", kComponentColour);
}

std::string sheet_options() { return sheet_options_setting(12, kLongOptions); }

std::string length_text(double value) {
  int lunits = 2, luprec = 0;
  get_sysvar_integer("LUNITS", lunits);
  get_sysvar_integer("LUPREC", luprec);
  char text[SDS_MAX_NUMBER] = "";
  sds_rtos(value, lunits, luprec, text);
  return text;
}

// A point outside a closed outline: beyond the corner of its extent.
bool point_outside(const sds_name outline, double margin, sds_point out) {
  sds_resbuf* list = sds_entget(outline);
  if (!list) return false;
  double minx = 1e300, miny = 1e300;
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 10) {
      minx = std::min(minx, rb->resval.rpoint[0]);
      miny = std::min(miny, rb->resval.rpoint[1]);
    }
  sds_relrb(list);
  if (minx > 1e299) return false;
  out[0] = minx - margin;
  out[1] = miny - margin;
  out[2] = 0;
  return true;
}

void lay_soffit(int kind) {
  picked_area a;
  if (!pick_sheet_points(a)) return;
  square_sheet_points(a);
  zr_roof_settings s;
  s.load_settings();
  const std::string& rd = s.record[3];
  double h = 0;
  get_sysvar_real("DIMTXT", h);
  const std::string name = s.main_field(3, kSoffits, "soffits");
  const std::string line = product_line(s, "SO", name);
  if (line.empty()) return refuse(component_helpers::not_in_system(s, "SO", name));
  double cover = 0, depth = 0;
  std::string no_number;
  if (!component_helpers::product_number("SO", name, 5, "Cover Width", {1, 1e6}, cover, no_number) ||
      !component_helpers::product_number("SO", name, 6, "Soffit Depth", {1, 1e6}, depth, no_number))
    return refuse(no_number);
  // No deeper than the product's depth.
  const double d = std::min(sds_distance(a.p1, a.p4), depth);
  const double along = sds_angle(a.p1, a.p4);
  sds_polar(a.p1, along, d, a.p4);
  sds_polar(a.p2, along, d, a.p3);
  double quantity = 0;
  const std::string why = soffit_quantity(kind, sds_distance(a.p1, a.p2), s.main_number(kMainPitch),
                                          s.main_number(kVerandahPitch), cover, quantity);
  if (!why.empty()) return refuse(why + " for \"" + name + "\"");
  sds_point label, g1, g2;
  mid_point(a.p1, a.p3, label);
  const double gap = h * 5.555;
  sds_polar(label, sds_angle(label, a.p1), gap, g1);
  sds_polar(label, sds_angle(label, a.p3), gap, g2);
  set_sysvar_real("PLINEWID", 0);
  sds_name outline;
  if (sds_command(RTSTR, "pline", RTPOINT, g1, RTPOINT, a.p1, RTPOINT, a.p2, RTPOINT, a.p3, RTPOINT, g2, RTPOINT, a.p3,
                  RTPOINT, a.p4, RTPOINT, a.p1, RTSTR, "", 0) != RTNORM ||
      sds_entlast(outline) != RTNORM)
    return;
  set_entity_properties(outline, kSoffitLayer, "continuous", kComponentColour);
  std::string handle;
  get_entity_string(outline, handle, 5);
  set_xdata_text(outline, kEntApp, handle);
  set_xdata_text(outline, handle, handle);
  const std::string quantity_text = format_real(quantity, 2, 1), cover_text = format_real(cover, 2, 0);
  set_xdata_text(outline, "zr_soffit",
                 bar_record({"zr_soffit", edge_product(line, 0, "code"), edge_product(line, 1, "name"), " ",
                             edge_product(line, 2, "part number"), quantity_text, cover_text, "SO"}));
  set_xdata_text(outline, kBasicsApp, rd);
  const std::string text = "L " + quantity_text + "/" + cover_text;
  const std::string rotation = format_real(readable_angle_between(a.p1, a.p3), 2, 6);
  sds_name tag;
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, label, RTREAL, h, RTSTR, rotation.c_str(), RTSTR, text.c_str(),
                  RTSTR, "", 0) == RTNORM &&
      sds_entlast(tag) == RTNORM) {
    set_entity_properties(tag, kSoffitLayer, "continuous", kComponentColour);
    set_xdata_text(tag, kEntApp, handle);
    set_xdata_text(tag, handle, handle);
  }
  sds_redraw(nullptr, 0);
  sds_printf("\nLinings Complete...\n");
}

// A gutter's record, which may be empty (a gutter drawn without one keeps none); given twice it is
// refused naming the gutter, as renaming one copy would leave the other for the take-off.
std::string gutter_record(const sds_name gutter) {
  const std::vector<std::string> texts = get_xdata_texts(gutter, "zr_gutter");
  if (texts.size() > 1) {
    kept_record twice;
    twice.entity = describe_entity(gutter, "the gutter");
    twice.app = "zr_gutter";
    twice.refuse("is given twice");
  }
  return texts.empty() ? std::string() : texts.front();
}

}  // namespace

std::string downpipe_record(const std::string& line, const std::string& quantity) {
  return blank_record({"zr_downpipe", edge_product(line, 0, "code"), edge_product(line, 1, "name"), " ",
                       edge_product(line, 2, "part number"), quantity, edge_product(line, 5, "length"), "DP"});
}

std::string soffit_quantity(int kind, double run, double main_pitch, double verandah_pitch, double cover,
                            double& quantity) {
  if (!(cover > 0)) return "The Cover Width is 0";
  const double pitch = kind == 1 ? main_pitch : kind == 2 ? verandah_pitch : 0;
  if (!(pitch < 90 && pitch > -90)) return "The Roof Pitch must be below 90 degrees";
  const double l = run / std::cos(pitch * kPi / 180);
  round_up_to_multiple(l / cover, 0.2, quantity);
  return {};
}

std::string regut_record(const std::string& record, const std::string& item, const std::string& part) {
  component_record r = read_component_record(record);
  r.item = item;
  r.part = part;
  return bar_record(r);
}

void zr_downpipes::run_rsp() { place_downpipe("S", 6); }
void zr_downpipes::run_rld() { place_downpipe("L", 7); }
void zr_downpipes::run_rhd() { place_downpipe("H", 8); }

void zr_soffit::run_rel() { lay_soffit(0); }
void zr_soffit::run_rbl() { lay_soffit(1); }
void zr_soffit::run_rvl() { lay_soffit(2); }

void zr_eaves::run_rae() {
  const std::string options = sheet_options();
  double factor = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(factor, lunits, luprec);
  std::string stored = "600";
  read_setting(kRoofSection, "zr_eave_width", stored);
  // The remembered width is read whole: a damaged setting is refused naming it, never offered or
  // laid at its leading digits.
  double width = 0;
  const std::string why = number_refusal(stored, width);
  if (!why.empty()) throw record_error("the eave width setting (\"" + stored + "\")" + why);
  sds_point inside;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect an Inside Point of Boundry for Eave...", inside)) != RTNORM) return;
  sds_name before = {0, 0}, boundary;
  const bool had_any = sds_entlast(before) == RTNORM;
  if (sds_command(RTSTR, "-boundary", RTPOINT, inside, RTSTR, "", 0) != RTNORM || sds_entlast(boundary) != RTNORM ||
      (had_any && boundary[0] == before[0] && boundary[1] == before[1]))
    return;
  double reply = 0;
  if (cancel_fails(sds_getreal(("\nEnter Width for Eave < " + length_text(width * factor) + " >...").c_str(),
                               &reply)) == RTNORM) {
    stored = format_real(reply / factor, 2, 0);
    write_setting(kRoofSection, "zr_eave_width", stored);
    read_number_text(stored, width);
  }
  if (!(width > 0)) return;
  // The eaves lie outside the boundary whichever way it runs: the side point is beyond its extent.
  sds_point side;
  if (!point_outside(boundary, 1500 * factor, side)) return;
  if (sds_command(RTSTR, "PARALLEL", RTREAL, width * factor, RTENAME, boundary, RTPOINT, side, RTSTR, "", 0) != RTNORM)
    return;
  sds_name offset;
  if (sds_entlast(offset) != RTNORM || (offset[0] == boundary[0] && offset[1] == boundary[1])) return;
  sds_entdel(boundary);
  sds_redraw(nullptr, 0);
  sds_name set, lines;
  sds_ssadd(offset, nullptr, set);
  sds_ssadd(nullptr, nullptr, lines);
  explode_polylines_to_lines(set, lines);
  const int colour = sheet_option_colour(options, 8);
  long n = 0;
  sds_sslength(lines, &n);
  for (long i = 0; i < n; ++i) {
    sds_name line;
    if (sds_ssname(lines, i, line) != RTNORM) continue;
    apply_entity_properties(line, kCodedRoofLineLayer, sheet_option(options, 9, "line type"), colour);
    set_xdata_text(line, kTrussApp, "Roof_Line");
    set_xdata_text(line, "Roof_Line", "1");
  }
  sds_ssfree(set);
  sds_ssfree(lines);
}

void zr_gutters::run_rcg() {
  sds_printf("\nReturn for Global Selection or Select Gutters to Change...\n");
  sds_resbuf* filter = sds_buildlist(-3, 1001, "zr_gutter", 0);
  sds_name ss;
  int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, ss));
  if (rc != RTNORM && rc != RTCAN) rc = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (rc != RTNORM) return fail_selection(rc, "\nNo gutters were found: nothing was changed...\n");
  std::vector<std::vector<long>> gutters;
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name e;
    if (sds_ssname(ss, i, e) == RTNORM) gutters.push_back({e[0], e[1]});
  }
  sds_ssfree(ss);
  if (gutters.empty()) return;
  std::string current;
  {
    sds_name first = {gutters[0][0], gutters[0][1]};
    const std::string record = gutter_record(first);
    if (!record.empty()) current = record_field(record, 1, "zr_gutter", describe_entity(first, "the gutter"), "name");
  }
  zr_roof_settings s;
  s.read_roof_system();
  s.load_settings_file();
  s.collect_names("GU");
  std::string chosen;
  if (choose_from_list(s.options, chosen, current) != 1 || chosen.empty()) return;
  const std::string line = product_line(s, "GU", chosen);
  // A name without a line has no part number to give: the gutters keep theirs.
  const bool keep_part = line.empty();
  if (keep_part)
    sds_alert(("Sorry...GU \"" + chosen + "\" has no line in the roof system...Part numbers kept...").c_str());
  // Every gutter's record is read before any is renamed: a doubled one leaves all as they were.
  for (const auto& g : gutters) {
    const sds_name e = {g[0], g[1]};
    gutter_record(e);
  }
  for (const auto& g : gutters) {
    sds_name e = {g[0], g[1]};
    const std::string record = gutter_record(e);
    if (record.empty()) continue;
    set_xdata_text(
        e, "zr_gutter",
        regut_record(record, chosen,
                     keep_part ? record_field(record, 2, "zr_gutter", describe_entity(e, "the gutter"), "part")
                               : edge_product(line, 1, "name")));
  }
}

}  // namespace zeltroof
