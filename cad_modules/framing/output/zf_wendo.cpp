// The Wendo machine file: the run over the frames, the frame header and trailer, the common-stud
// choice, the twelve member routines with their lines, tags and marks, and the converter start.
#include "zf_wendo.h"
#include "common/text/text_helpers.h"

#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/output/converter_launch.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"

using namespace machine_output;

namespace {

// Turns a member so that it starts at its upper end (c3 above c1: the ends swapped).
void orient_member_down(const sds_name member) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) != RTNORM || !(c3[1] > c1[1])) return;
  set_entity_point(member, c3, 10), set_entity_point(member, c4, 11);
  set_entity_point(member, c1, 12), set_entity_point(member, c2, 13);
}

}  // namespace

struct zf_wendo::routine {
  routine_id id;
  const char* code;  // plates and standard studs are led by the frame letter
  bool takes(const std::string& word) const {
    switch (id) {
      case kbraces: return word == "KBRACE";
      case studs:
        return word != "KBRACE" && word != "WEB" && word != "LSTUD" && word != "USTUD" && word != "JSTUD" &&
               word.size() >= 5 && word.compare(1, 4, "STUD") == 0;
      case ustuds: return word == "USTUD" || word == "WEB";
      case lstuds: return word == "LSTUD";
      case jstuds: return word == "JSTUD";
      case bottom_plates: return word == "B_PLATE";
      case top_plates: return word == "T_PLATE";
      case heads: return word == "HEAD";
      case sills: return word == "SILL";
      case noggins: return word == "N_NOGGIN" || word == "S_NOGGIN";
      case beams: return word == "PHEAD";
      case blocks: return word == "BLOCK";
    }
    return false;
  }
  bool vertical() const { return id <= jstuds; }
};

zf_wendo::zf_wendo() = default;

void zf_wendo::write_output() {
  sds_prompt("\nKTL CNC Version 11.576...\n");
  account_for_sticks();
  sds_regapp("zf_cnc_mark");
  std::string dwgname;
  get_sysvar_string("dwgname", dwgname);
  file_name = get_cnc_path() + last_12_stem(dwgname) + "-W.out";
  lines = {"Filename: " + file_name, "[START]"};
  find_common_studs();
  static const routine kRoutines[] = {
      {kbraces, "KBRC"}, {studs, "STUD"},        {ustuds, "HSTD"},    {lstuds, "SSTD"},
      {jstuds, "JSTD"},  {bottom_plates, "BPL"}, {top_plates, "TPL"}, {heads, "HEAD"},
      {sills, "SILL"},   {noggins, "NOGG"},      {beams, "BEAM"},     {blocks, "NOGG"},
  };
  for_each_frame(
      "trace,line,text", "detail *", "zf_cnc_mark", [this] { return write_frame_header(); },
      [this] {
        // Crossings measured where the frame has its top plates, under the line the studs end at.
        const frame_top_plates laid(*this);
        for (const routine& r : kRoutines) write_routine(r);
        lines.push_back("---" + frame_letter + frame_name);
        refuse_unwritten_sticks();
      });
  const bool done = run_converter();
  sds_prompt(done ? "\nCNC in Now Complete...\n" : "\nCNC NOT Complete...\n");
}

void zf_wendo::pick_most_frequent(const std::vector<std::string>& keys, const std::vector<int>& counts,
                                  std::string& out) {
  int best = 0;
  for (std::size_t i = 0; i < keys.size() && i < counts.size(); ++i)
    if (counts[i] > best) best = counts[i], out = keys[i];
}

void zf_wendo::find_common_studs() {
  resbuf_owner filter(sds_buildlist(RTDXF0, "TRACE", -3, 1001, "detail material", 0), sds_relrb);
  sds_name all;
  if (sds_ssget("X", nullptr, nullptr, filter.get(), all) != RTNORM) return;
  std::vector<std::string> keys[2];
  std::vector<int> counts[2];
  long count = 0;
  sds_sslength(all, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    std::string record;
    if (sds_ssname(all, i, ent) != RTNORM || !read_material(ent, record) || field_of(record, 0) != "CSTUD") continue;
    const std::string key = record + " " + one_decimal(get_member_length(ent));
    const int list = field_of(record, 13) == "N" ? 1 : 0;
    std::size_t k = 0;
    while (k < keys[list].size() && upper(keys[list][k]) != upper(key)) ++k;
    if (k == keys[list].size()) keys[list].push_back(key), counts[list].push_back(0);
    ++counts[list][k];
  }
  sds_ssfree(all);
  std::string a, b;
  pick_most_frequent(keys[0], counts[0], a);
  pick_most_frequent(keys[1], counts[1], b);
  common_stud = a.empty() ? "" : a.substr(1);
  common_stud_n = b.empty() ? "" : b.substr(1);
}

bool zf_wendo::write_frame_header() {
  frame_letter = "L";
  frame_type = 0;
  sds_name ent;
  bool found = false;
  for (long i = 0; !found && member_at(i, ent); ++i) {
    std::string t, l, c, b;
    found = read_detail_record(ent, "detail tdata", t) && read_detail_record(ent, "detail ldata", l) &&
            read_detail_record(ent, "detail cdata", c) && read_detail_record(ent, "detail bdata", b);
    if (found) tdata = t, ldata = l, cdata = c, bdata = b, frame_entity = frame_entity_of(ent, c);
  }
  if (!found) return false;
  // The one rule every writer reads a frame's wall kind by (the index of its build flags).
  frame_type = wall_kind_of(cdata, ldata);
  const bool n_frame = field_of(ldata, 1) == "N", beam = field_of(cdata, 0) == "Webbed Beam",
             ceiling = trailing_field_of(cdata, 24) == "Ceiling Panel";
  frame_code = field_of(ldata, 2);
  frame_name = field_of(cdata, 6);
  if (beam) frame_name = field_of(cdata, 7);
  if (ceiling) frame_name = field_of(cdata, 13);
  if (n_frame || beam || ceiling) frame_letter = "N";
  lines.push_back("+++" + frame_letter + frame_name);
  return true;
}

void zf_wendo::read_member_geometry(const sds_name member) {
  get_entity_corners(member, member_c1, member_c2, member_c3, member_c4);
  get_trace_end_midpoints(member, member_start_mid, member_end_mid);
  member_length = get_member_length(member);
}

std::string zf_wendo::join_operations() {
  operations.push_back("L-" + one_decimal(member_length));
  std::string text;
  for (const std::string& item : operations) text += item + ",";
  operations.clear();
  services_written_.clear();
  return text;
}

void zf_wendo::write_routine(const routine& r) {
  int n = 1;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    if (!read_material(member, material) || !r.takes(field_of(material, 0)) ||
        field_of(material, 5).compare(0, 3, "CNC") != 0)
      continue;
    if (r.id == studs) {
      write_common_stud(member, n);
      continue;
    }
    // The member is turned before its corners are read, so every run measures from the same end.
    if (r.id == kbraces) kbrace_seen = 1;
    if (r.vertical())
      orient_member_down(member);
    else
      orient_member_right(member);
    read_member_geometry(member);
    // A material written without its section (its shape and dimensions) has no profile of its own.
    const bool le = trailing_field_of(material, 10) == "LE";
    switch (r.id) {
      case kbraces:
        if (trailing_field_of(material, 10) == "LC") swage_overlaps(member);
        plate_dimples(member), stud_dimples(member), service_holes_across(member), service_holes_at_heights(member);
        side_cuts(member, material, true), side_cuts(member, material, false);
        break;
      case ustuds:
      case lstuds:
        swage_overlaps(member), plate_dimples(member), service_holes_across(member);
        service_holes_at_heights(member);
        break;
      case jstuds:
        swage_overlaps(member), plate_dimples(member), stud_dimples(member), service_holes_across(member);
        break;
      case bottom_plates:
      case top_plates: {
        const bool bottom = r.id == bottom_plates;
        stud_crossings(member, bottom ? 'T' : 'J');
        if (bottom)
          refuse_doorway_notches(member, n);
        else
          jamb_service_holes(member);
        if (frame_code.compare(0, 1, "C") != 0)
          plate_holes(member, bottom ? "A-" : "T-", bottom ? "detail hhole" : "detail thole", bottom);
        else
          c_frame_holes(bottom ? "A-" : "T-");
        if (le) side_cuts(member, material, true), side_cuts(member, "", false);
        break;
      }
      case heads:
      case sills:
        stud_crossings(member, 'T');
        if (le) side_cuts(member, material, true), side_cuts(member, "", false);
        break;
      case noggins:
        stud_crossings(member, 'J');
        jamb_service_holes(member);
        if (le) side_cuts(member, material, true);
        side_cuts(member, "", false);
        break;
      default: break;
    }
    nine_crossings(member);
    if (r.id == jstuds) service_holes_at_heights(member);
    const std::string text = join_operations();
    const bool lettered = r.id == bottom_plates || r.id == top_plates;
    const std::string number = format_integer(n, 2, 0);
    lines.push_back("$" + (lettered ? frame_letter : "") + r.code + "_" + field_of(field_of(material, 7), 0) + "_" +
                    trailing_field_of(trailing_field_of(material, 11), 4) + "_" + number + "," + text);
    wrote_member(member);
    if (r.vertical()) set_xdata_text(member, "zf_cnc_marker", number);
    member_number = n;
    if (r.id == kbraces) {
      sds_point s, e, middle;
      if (get_trace_centre_line(member, s, e, middle) == RTNORM) draw_mark("m", middle, 0, number, 0.75);
    } else if (r.id == noggins) {
      sds_point s, e, at;
      if (get_member_end_points(member, s, e) == RTNORM) {
        sds_polar(s, sds_angle(e, s), 0.5 * text_height, at);
        draw_mark("mr", at, 0, number, 0.75);
      }
    }
    ++n;
  }
}

void zf_wendo::write_common_stud(const sds_name member, int& n) {
  wrote_member(member);
  orient_member_down(member);
  read_member_geometry(member);
  int r1 = plate_dimples(member);
  if (r1 == RTCAN) r1 = stud_dimples(member);
  const int r2 = service_holes_across(member);
  swage_overlaps(member);
  end_holes();
  service_holes_at_heights(member);
  nine_crossings(member);
  const std::string text = join_operations();
  std::string code = stud_code(member, text);
  if (r1 == RTNORM || r2 == RTNORM) code = "STUD";
  const std::string profile = field_of(field_of(material, 7), 0),
                    word = trailing_field_of(trailing_field_of(material, 11), 4);
  if (code == "STD") {
    lines.push_back("$" + frame_letter + "STD_" + profile + "_" + word + "_1," + text);
    set_xdata_text(member, "zf_cnc_marker", "0");
    return;
  }
  const std::string number = format_integer(n, 2, 0);
  lines.push_back("$" + code + "_" + profile + "_" + word + "_" + number + "," + text);
  sds_point s, e, at;
  if (get_member_end_points(member, s, e) == RTNORM) {
    const double d = sds_distance(s, e);
    sds_polar(s, sds_angle(s, e), (d < 2000 ? 0.5 : 0.8) * d, at);
    member_number = n;
    draw_mark("M", at, 0, number, 0.75);
  }
  set_xdata_text(member, "zf_cnc_marker", number);
  ++n;
}

std::string zf_wendo::stud_code(const sds_name member, const std::string& operation_text) {
  std::string code = "STUD";
  const std::string key = frame_letter == "N" ? common_stud_n : common_stud;
  const std::string length = one_decimal(member_length), head = one_decimal(plate_offset - 2),
                    foot = one_decimal(member_length - plate_offset - 2);
  // Whole fields are compared: "2400.0" must not match inside "12400.0", nor "20.5" inside "120.5".
  bool at_head = false, at_foot = false;
  for (std::size_t start = 0; start < operation_text.size();) {
    std::size_t end = operation_text.find(',', start);
    if (end == std::string::npos) end = operation_text.size();
    const std::string item = operation_text.substr(start, end - start);
    const std::size_t dash = item.find('-');
    if (dash != std::string::npos && item.compare(0, dash, "L") != 0) {
      at_head = at_head || item.substr(dash + 1) == head;
      at_foot = at_foot || item.substr(dash + 1) == foot;
    }
    start = end + 1;
  }
  if (!key.empty() && material.size() > 1 && key == material.substr(1) + " " + length && at_head && at_foot &&
      kbrace_seen != 1 && member_length >= 2000)
    code = "STD";
  sds_point s, e;
  if (get_member_end_points(member, s, e) == RTNORM && box_found(s)) code = "SBOX";
  return code;
}

bool zf_wendo::box_found(const sds_point at) const {
  sds_point p, q;
  sds_polar(at, degrees_to_radians(90), 0.5, p);
  sds_polar(p, degrees_to_radians(270), 1.0, q);
  sds_resbuf* fence = sds_buildlist(RTPOINT, p, RTPOINT, q, 0);
  resbuf_owner filter(sds_buildlist(RTDXF0, "TRACE", -3, 1001, "detail material", 0), sds_relrb);
  sds_name found;
  long count = 0;
  if (sds_ssget("F", fence, nullptr, filter.get(), found) == RTNORM) {
    sds_sslength(found, &count);
    sds_ssfree(found);
  }
  sds_relrb(fence);
  return count > 1;
}

bool zf_wendo::run_converter() {
  release_members();
  lines.push_back("[END]");
  // The last frame's quantities, read whole; a run that found no frame writes no file.
  double quantity = 0;
  if (!frame_entity.empty()) {
    // "X" is the system's mark of a quantity it does not set (the shipped systems' BUILD_SETTINGS),
    // written as 0; anything else is a number or refused.
    const kept_record b = frame_record("detail bdata");
    const auto field = [&b](int n) {
      const std::string text = b.field(n, "quantity");
      return text == "X" || text == "x" ? 0.0 : b.number(n, "quantity", kNotNegative);
    };
    quantity = field(15) * field(16);
  }
  lines.push_back(format_real(quantity, 2, 3));
  if (!write_lines(file_name, lines)) return false;
  return start_converter(get_main_path() + "exe/Wendo_Utility.exe", file_name);
}
