// The BRX machine quantity file writer.
#include "cnc_brx.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/support/material_records.h"
#include "truss/support/support_routines.h"

using namespace truss_output;

namespace {

std::string last_characters(const std::string& text, std::size_t n) {
  return text.size() > n ? text.substr(text.size() - n) : text;
}

bool radius_is(double radius, double want) { return radius == want; }

}  // namespace

std::string cnc_brx::job_text(const std::string& client, const std::string& job_number) {
  return (trimmed(client) + "    ").substr(0, 4) + " " + last_characters("     " + trimmed(job_number), 4);
}

std::string cnc_brx::large_hole_positions(const sds_name member) const {
  return format_positions(hole_distances(member, circles, [](const sds_name, double r) { return radius_is(r, 6.0); }));
}

std::string cnc_brx::small_hole_positions(const sds_name member) const {
  return format_positions(hole_distances(
      member, circles, [](const sds_name c, double r) { return radius_is(r, 3.0) && !has_xdata(c, "zt_box_screw"); }));
}

std::string cnc_brx::box_screw_positions(const sds_name member) const {
  return format_positions(screw_distances(
      member, circles, [](const sds_name c, double r) { return radius_is(r, 3.0) && has_xdata(c, "zt_box_screw"); }));
}

void cnc_brx::run() {
  sds_prompt("\nBRX CNC Ver 14-01-2009...\n");
  const std::string details = build_job_details();
  job = job_text(job_detail(details, 1), job_detail(details, 2));
  for_each_sheet([this] {
    select_sheet_set(circles, "CIRCLE", "");
    if (select_sheet_members("TRACE", "zt_cnc_mark") != RTNORM) return;
    for (int pass = 1; pass <= 7; ++pass) write_pass(pass);
    ++truss_counter;
  });
  circles.release();
  write_quantity_file(output_path(drawing_base_name(), "-T.mas"), "\nCNC in Now Complete...\n");
}

void cnc_brx::write_pass(int pass) {
  static const char* const kRoles[] = {"", "bottom_chord", "top_chord", "hor_chord", "rail", "", "web", "web"};
  const bool any_chord = pass == 5;
  for (long i = 0; i < member_count; ++i) {
    sds_name e;
    std::string mt;
    if (!member_at(i, e)) continue;
    if (any_chord ? !has_xdata(e, "bottom_chord") && !has_xdata(e, "top_chord") : !has_xdata(e, kRoles[pass])) continue;
    if (!member_text(e, "zt_mt", mt) || !has_xdata(e, "zt_cnc_mark")) continue;
    const std::string f3 = member_field(e, "zt_mt", mt, 3, "code");
    const bool common = f3 == "1029" || f3 == "0853" || f3 == "0804";
    const bool shaped = material_shape_test(mt);
    if (any_chord) {
      if (f3 != "1028" && f3 != "1029" && f3 != "1023") continue;
      // Written once: a chord its own pass has taken is not taken again here.
      if (common && !shaped) continue;
    } else if (!common || shaped != (pass == 7)) {
      continue;
    }
    // A rail carries "web" too; the rail pass writes it.
    if ((pass == 6 || pass == 7) && has_xdata(e, "rail")) continue;
    std::vector<std::string> lists(5);  // codes 4, 6, 3, 7, 14
    if (pass <= 3) {
      lists[has_xdata(e, "zt_boxed") ? 3 : 0] = large_hole_positions(e);
      lists[1] = small_hole_positions(e);
      lists[2] = box_screw_positions(e);
    } else if (pass == 4) {
      lists[1] = small_hole_positions(e);
    } else if (pass == 5) {
      lists[4] = small_hole_positions(e) + box_screw_positions(e);
    } else if (pass == 6) {
      lists[1] = small_hole_positions(e);
      lists[2] = box_screw_positions(e);
    } else {
      lists[2] = small_hole_positions(e) + box_screw_positions(e);
    }
    std::string record;
    if (member_record(e, lists, record)) add_record(record);
  }
}

bool cnc_brx::member_record(const sds_name member, const std::vector<std::string>& lists, std::string& out) const {
  static const char* const kCodes[] = {"0004", "0006", "0003", "0007", "0014"};
  std::string mc, mark, counter, tools, length, count, position, line_number;
  member_text(member, "zt_mc", mc);
  member_text(member, "zt_cnc_mark", mark);
  if (!fixed_width(format_integer(truss_counter, 2, 0), 4, counter)) {
    report_left_out(mark, "the truss number " + std::to_string(truss_counter));
    return false;
  }
  const std::string id = "9999 " + mc + " " + job + " TRUSS " + last_characters("   " + label, 3) + " " +
                         last_characters("   " + mark, 2) + " " + counter;
  int n = 0;
  for (std::size_t k = 0; k < lists.size(); ++k)
    for (int f = 0, count = record_field_count(lists[k]); f < count; ++f) {
      const std::string field = kept_record_of(lists[k], "tool positions", "member " + mark).field(f, "position");
      if (field.empty()) break;
      if (field.size() <= 3) continue;
      const double at = number_or_refuse(field, "the tool positions of member " + mark, "a position");
      if (!fixed_width(format_real(at, 2, 1), 7, position)) {
        report_left_out(mark, "the position " + field);
        return false;
      }
      if (!fixed_width(format_integer(n + 1, 2, 0), 2, line_number)) {
        report_left_out(mark, "tool line " + std::to_string(n + 1));
        return false;
      }
      tools += std::string(kCodes[k]) + " " + position + "       " + id + line_number + "\n";
      ++n;
    }
  const std::string length_text = format_real(get_member_length(member), 2, 1);
  if (!fixed_width(length_text, 7, length)) {
    report_left_out(mark, "the length " + length_text);
    return false;
  }
  fixed_width(format_integer(n, 2, 0), 5, count);
  out = length + " " + count + " " + id + "00\n" + tools;
  return true;
}
