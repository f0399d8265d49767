// The Dolv job file writer.
#include "cnc_dolv.h"

#include <algorithm>
#include <cstdlib>

#include "cnc_wendo.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "machine_quantity_file.h"
#include "truss/support/material_records.h"

using namespace truss_output;

namespace {

struct type_row {
  const char* name;
  const char* code;
  const char* prefixes[3];  // bottom, top, horizontal
};

constexpr const char* kChords[3] = {"$BCRD_", "$TCRD_", "$HCRD_"};
constexpr const char* kRafters[3] = {"$RAFC_", "$RAFC_", "$RAFC_"};

const type_row kTypes[] = {
    {"STD", "N", {kChords[0], kChords[1], kChords[2]}},
    {"PARRALEL", "PC", {kChords[0], kChords[1], kChords[2]}},
    {"GABLE", "G", {kChords[0], kChords[1], kChords[2]}},
    {"DUTCH", "D", {kChords[0], kChords[1], kChords[2]}},
    {"SADDLE", "S", {kChords[0], kChords[1], kChords[2]}},
    {"RADIAL", "R", {kChords[0], kChords[1], kChords[2]}},
    {"GIRDER", "GI", {kChords[0], kChords[1], kChords[2]}},
    {"HALF", "HT", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALF", "HT", {kChords[0], kChords[1], kChords[2]}},
    {"HALFGABLE", "HG", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALFGABLE", "HG", {kChords[0], kChords[1], kChords[2]}},
    {"HALFSADDLE", "HS", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALFSADDLE", "HS", {kChords[0], kChords[1], kChords[2]}},
    {"HALFGIRDER", "HA", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALFGIRDER", "HA", {kChords[0], kChords[1], kChords[2]}},
    {"HALFDUTCH", "HD", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALFDUTCH", "HD", {kChords[0], kChords[1], kChords[2]}},
    {"TRUNC", "T", {kChords[0], kChords[1], kChords[2]}},
    {"TRUNCGABLE", "TG", {kChords[0], kChords[1], kChords[2]}},
    {"TRUNCDUTCH", "D", {kChords[0], kChords[1], kChords[2]}},
    {"TRUNCSADDLE", "TS", {kChords[0], kChords[1], kChords[2]}},
    {"TRUNCRADIAL", "R", {kChords[0], kChords[1], kChords[2]}},
    {"TRUNCGIRDER", "TI", {kChords[0], kChords[1], kChords[2]}},
    {"HALFTRUNC", "HT", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALFTRUNC", "HT", {kChords[0], kChords[1], kChords[2]}},
    {"HALFTRUNCSADDLE", "HC", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALFTRUNCSADDLE", "HC", {kChords[0], kChords[1], kChords[2]}},
    {"HALFTRUNCDUTCH", "HT", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALFTRUNCDUTCH", "HT", {kChords[0], kChords[1], kChords[2]}},
    {"HALFTRUNCGABLE", "HE", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALFTRUNCGABLE", "HE", {kChords[0], kChords[1], kChords[2]}},
    {"RH-HIP", "RH", {kRafters[0], kRafters[1], kRafters[2]}},
    {"HIP-RH", "RH", {kRafters[0], kRafters[1], kRafters[2]}},
    {"HIP-LH", "LH", {kRafters[0], kRafters[1], kRafters[2]}},
    {"LH-HIP", "LH", {kRafters[0], kRafters[1], kRafters[2]}},
    {"HIP", "H", {kRafters[0], kRafters[1], kRafters[2]}},
    {"GABLE_FRAME", "GF", {kChords[0], kChords[1], kChords[2]}},
    {"CEILING", "CJ", {"$CEIL_", "$CEIL_", "$CEIL_"}},
    {"TRIMMER", "CT", {"$CEIL_", "$CEIL_", "$CEIL_"}},
    {"VER", "V", {kRafters[0], kRafters[1], kRafters[2]}},
    {"OUTRIGGER", "OR", {"$ORIG_", "$ORIG_", "$VERG_"}},
    {"HALFTRUNCGIRDER", "HB", {kChords[0], kChords[1], kChords[2]}},
    {"RHHALFTRUNCGIRDER", "HB", {kChords[0], kChords[1], kChords[2]}},
    {"JACK", "RF", {kRafters[0], kRafters[1], kRafters[2]}},
    {"JACK-LH", "RF", {kRafters[0], kRafters[1], kRafters[2]}},
    {"JACK-RH", "RF", {kRafters[0], kRafters[1], kRafters[2]}},
    {"LH-JACK", "RF", {kRafters[0], kRafters[1], kRafters[2]}},
    {"RH-JACK", "RF", {kRafters[0], kRafters[1], kRafters[2]}},
};

// Positions round up to a whole unit; a millionth over a whole number is the arithmetic's noise
// (a sloped chord's corners), not a unit more.
double rounded_up(double v) {
  double out = 0;
  round_up_to_multiple(v - 1e-6, 1, out);
  return out;
}

}  // namespace

// The number of one of the program's own labels or marks ("T12", "B012"): the text from the first
// place where a whole number other than 0 begins (blanks and a sign before its digits), found by
// a whole-number rule on the digits the program wrote; the whole text when there is none.
bool cnc_dolv::number_text(const std::string& text, std::string& out) {
  std::string rest = text;
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t j = i;
    while (j < text.size() && blank(text[j])) ++j;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    bool nonzero = false;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) nonzero = nonzero || text[j] != '0';
    if (nonzero) {
      rest = text.substr(i);
      break;
    }
  }
  return fixed_width(rest, 2, out);
}

bool cnc_dolv::truss_type(const std::string& type, std::string& code, std::string prefixes[3]) {
  const std::string key = upper(type);
  for (const type_row& row : kTypes)
    if (key == row.name) {
      code = row.code;
      for (int k = 0; k < 3; ++k) prefixes[k] = row.prefixes[k];
      return true;
    }
  return false;
}

std::string cnc_dolv::thickness(const std::string& material, int table) {
  static const char* const kTable1[][2] = {
      {"C8912", "1.20"},   {"C8916", "1.60"},    {"89LCM10", "1.00"},  {"89LCM12", "1.20"},  {"89LCM14", "1.40"},
      {"89LCM16", "1.60"}, {"185LCN12", "1.20"}, {"185LCN16", "1.60"}, {"235LCN12", "1.20"}, {"235LCN16", "1.60"}};
  static const char* const kTable2[][2] = {{"P9212", "1.20"},   {"P9216", "1.60"},  {"89CN10", "1.00"},
                                           {"89CN12", "1.20"},  {"89CN14", "1.40"}, {"89CN16", "1.60"},
                                           {"185CN12", "1.20"}, {"235CN12", "1.20"}};
  const std::string key = upper(material);
  if (table == 1) {
    for (const auto& row : kTable1)
      if (key == row[0]) return row[1];
  } else {
    for (const auto& row : kTable2)
      if (key == row[0]) return row[1];
  }
  return {};
}

std::string cnc_dolv::five(double value) {
  std::string out;
  if (!whole_field(value, 5, out)) overflow = true;
  return out;
}

void cnc_dolv::run() {
  sds_prompt("\nKTL CNC Version 11.525...\n");
  std::string dwgname;
  get_sysvar_string("dwgname", dwgname);
  const std::string path = output_path(machine_file::last_12_stem(dwgname), "-T.out");
  lines = {"Filename: " + path, "[START]"};
  for_each_sheet([this] {
    sds_printf("\nRunning CNC Takeoff...Please Wait...\n");
    select_sheet_set(circles, "CIRCLE", "zt_part");
    sds_name first;
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM || !member_at(0, first)) return;
    std::string type, code = "U", number, prefixes[3];
    member_text(first, "zt_type", type);
    const bool known = truss_type(type, code, prefixes);
    if (!known) code = "U";
    if (!number_text(label, number)) {
      sds_prompt(("\nTruss " + label + ": its number does not fit two places; the truss is left out...\n").c_str());
      return;
    }
    std::vector<std::string> block = {"+++" + code + number};
    for (member_kind k : {member_kind::top_chord, member_kind::bottom_chord, member_kind::hor_chord, member_kind::web,
                          member_kind::rail})
      for (int table : {1, 2}) write_member_lines(k, table, block);
    block.push_back("---" + code + number);
    for (int copy = 0; copy < quantity; ++copy) lines.insert(lines.end(), block.begin(), block.end());
  });
  circles.release();
  lines.push_back("[END]");
  lines.push_back(cnc_wendo::wind_value(system_name, true));
  cnc_wendo::write_and_convert(*this, path);
}

void cnc_dolv::write_member_lines(member_kind k, int table, std::vector<std::string>& block) {
  const bool chord = k == member_kind::top_chord || k == member_kind::bottom_chord || k == member_kind::hor_chord;
  const bool vergeable = k == member_kind::rail && table == 2;
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string role, ma, mark, type, load, mt, sy;
    if (!member_at(i, e)) continue;
    if (vergeable ? !has_xdata(e, "rail") : !member_text(e, kind_application(k), role)) continue;
    // A rail carries "web" too; the rail lines write it.
    if (k == member_kind::web && has_xdata(e, "rail")) continue;
    if (!member_text(e, "zt_ma", ma) || !member_text(e, "zt_cnc_mark", mark)) continue;
    if ((chord && !member_text(e, "zt_type", type)) || (vergeable && !member_text(e, "zt_load", load))) continue;
    if (!member_text(e, "zt_mt", mt)) continue;
    const std::string thick = thickness(ma, table);
    if (thick.empty()) continue;
    if (member_text(e, "zt_sy", sy)) system_name = sy;
    entries.clear();
    overflow = false;
    collect_part_holes(e, material_shape_test(mt) ? "D-" : "X-");
    const std::string web_prefix = collect_box_screws(e);
    std::string prefix;
    if (chord) {
      std::string code, prefixes[3];
      if (!truss_type(type, code, prefixes)) continue;  // no prefix for a type not in the table
      prefix = prefixes[k == member_kind::bottom_chord ? 0 : k == member_kind::top_chord ? 1 : 2];
      if (web_prefix == "$WBOX_")
        for (std::size_t at = prefix.find("CRD"); at != std::string::npos; at = prefix.find("CRD", at))
          prefix.replace(at, 3, "BOX");
    } else if (k == member_kind::web) {
      prefix = web_prefix;
    } else {
      prefix = vergeable && load == "OUT" ? "$VIRG_" : "$RAIL_";
    }
    std::string number, tail;
    if (!number_text(mark, number)) {
      report_member_left_out(label, mark, "the member number of " + mark);
      continue;
    }
    if (!member_tool_list(e, tail)) {
      report_member_left_out(label, mark, "a position");
      continue;
    }
    block.push_back(prefix + ma + "_" + thick + "_" + number + "," + tail);
  }
}

void cnc_dolv::add_thinned_entries(std::vector<double> positions, const std::string& code) {
  std::sort(positions.begin(), positions.end());
  double previous = 0;
  for (double p : positions) {
    if (p - previous > 10) entries.push_back(five(p) + code + five(p));
    previous = p;
  }
}

void cnc_dolv::collect_part_holes(const sds_name member, const std::string& code) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return;
  sds_polar(c1, sds_angle(c1, c2), 10, c1);
  sds_polar(c2, sds_angle(c2, c1), 10, c2);
  sds_polar(c3, sds_angle(c3, c4), 10, c3);
  sds_polar(c4, sds_angle(c4, c3), 10, c4);
  std::vector<double> positions;
  for (long i = 0; i < circles.count(); ++i) {
    sds_name circle;
    sds_point z, foot;
    if (!circles.at(i, circle) || has_xdata(circle, "zt_box_screw") || get_entity_point(circle, z, 10) != RTNORM)
      continue;
    if (is_point_inside_quad(c1, c2, c4, c3, z) != 1) continue;
    perpendicular_foot(z, c1, c2, foot);
    positions.push_back(rounded_up(sds_distance(z, foot)));
  }
  add_thinned_entries(positions, code);
}

std::string cnc_dolv::collect_box_screws(const sds_name member) {
  std::string answer = "$WEBB_";
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM) return answer;
  for (long i = 0; i < circles.count(); ++i) {
    sds_name circle;
    sds_point p, r1, r2, x, foot;
    if (!circles.at(i, circle) || !has_xdata(circle, "zt_box_screw") || get_entity_point(circle, p, 10) != RTNORM)
      continue;
    sds_polar(p, sds_angle(c1, c2), 2, r1);
    sds_polar(p, sds_angle(c2, c1), 2, r2);
    for (const double* side : {c3, c4}) {
      const double* from = side == c3 ? c1 : c2;
      if (sds_inters(r1, r2, from, side, 1, x) != RTNORM) continue;
      // The screw's place along the member is where its cross line meets the side: measured from
      // the screw's centre, the distance would take in the few units across and round up one more.
      perpendicular_foot(x, c1, c2, foot);
      const double at = rounded_up(sds_distance(x, foot));
      entries.push_back(five(at) + "D-" + five(at));
      answer = "$WBOX_";
    }
  }
  return answer;
}

bool cnc_dolv::member_tool_list(const sds_name member, std::string& tail) {
  const double length = rounded_up(get_member_length(member));
  entries.push_back(five(length) + "L-" + five(length));
  std::sort(entries.begin(), entries.end());
  tail.clear();
  for (const std::string& e : entries) tail += e.substr(5) + ",";
  entries.clear();
  return !overflow;
}
