// The joist material usage.
#include "joist_usage.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "floor/library/record_fields.h"
#include "floor/takeoff/onpage_table.h"
#include "floor/takeoff/report_columns.h"

namespace {

std::string whole(double v) { return format_real(v, 2, 0); }
std::string weight(double v) { return format_real(v, 2, 3); }

double part_quantity(const std::string& line) {
  double q = report_number(line, 4) * report_number(line, 10);
  const double pack = report_number(line, 6);
  if (pack > 0) round_up_to_multiple(q, pack, q);
  return q;
}

}  // namespace

int joist_usage::select_joists(sds_name out) {
  return select_report_entities("trace,circle", "zf_bchord,zf_tchord,zf_web,zf_eweb,zf_part",
                                "\nSelect Joists for Usage Report or Return for Global Selection...", out);
}

std::string joist_usage::load_view() {
  std::string view;
  if (!read_setting("Zeltfloor", "Zj_jur", view)) view = "ByMaterial";
  return view;
}

void joist_usage::save_view(const std::string& view) { write_setting("Zeltfloor", "Zj_jur", view); }

void joist_usage::collect(const sds_name selection) {
  const long n = selection_count(selection);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    // A member or part counts for the joists its build data says are required (one without it
    // for one), read whole; a record given twice is refused naming the entity.
    const std::string entity = describe_entity(ent, "the joist member");
    const kept_record data = read_kept_record(ent, joist_app::beam_data, entity, record_need::optional);
    const double joists = data.present ? data.number(wbeam_field::quantity, "joists required", kNotNegative) : 1;
    for (const char* app : {joist_app::bottom_chord, joist_app::top_chord, joist_app::web, joist_app::end_web})
      if (const kept_record member = read_kept_record(ent, app, entity, record_need::optional); member.present)
        count_member(ent, member.text, data.text, entity, joists);
    if (const kept_record part = read_kept_record(ent, joist_app::part, entity, record_need::optional); part.present)
      tally_amount(part_lines, part.text, joists, part_totals_);
  }
  total_and_sort(material_lines, material_totals_);
  total_and_sort(joist_lines, joist_totals_);
  total_and_sort(cut_lines, cut_totals_);
  total_and_sort(part_lines, part_totals_);
}

void joist_usage::count_member(const sds_name ent, const std::string& record, const std::string& data,
                               const std::string& entity, double joists) {
  const double length = get_member_length(ent);
  const std::string cut = whole(length);
  std::string marker;
  kept_label(ent, joist_app::cnc_marker, entity, marker);
  tally_amount(material_lines, record, joists * length, material_totals_);
  tally_amount(cut_lines, record + " " + cut, joists, cut_totals_);
  tally_amount(
      joist_lines,
      record_word(report_field(data, wbeam_field::mark)) + " " + record_word(marker) + " " + record + " " + cut, joists,
      joist_totals_);
}

std::vector<std::string> joist_usage::listing(const std::string& view, const std::string& job) const {
  std::vector<std::string> out = report_header("Joist Material Usage Report", job);
  auto heading = [](std::string line, std::initializer_list<std::pair<const char*, int>> at) {
    for (const auto& [text, column] : at) append_at(line, text, column);
    return line;
  };
  if (view == "ByMaterial") {
    out.insert(out.end(), {"Material Usage by Material", "",
                           heading(padded("Member", 20, "Part No."), {{"Qty", 35}, {"Length", 45}, {"Weight", 55}})});
    std::string previous;
    for (const std::string& l : cut_lines) {
      if (report_field(l, 1) != previous) out.push_back("");
      previous = report_field(l, 1);
      std::string line = padded(report_field(l, 1), 20, report_field(l, 23));
      append_at(line, report_field(l, 26), 35);
      append_at(line, report_field(l, 25), 45);
      append_at(line, weight(report_number(l, 7) * 7.85 * report_number(l, 25) * report_number(l, 26) * 0.000001), 55);
      out.push_back(line);
    }
    out.push_back("");
  }
  if (view == "ByJoist") {
    out.insert(out.end(), {"Material Summary by Joist", "",
                           heading(padded(padded("Joist", 10, "Member"), 25, "P/No."),
                                   {{"Qty", 35}, {"Length", 45}, {"Weight", 55}})});
    std::string previous;
    for (const std::string& l : joist_lines) {
      if (report_field(l, 0) != previous) out.push_back("");
      previous = report_field(l, 0);
      std::string line = padded(padded(padded(report_field(l, 0), 4, report_field(l, 1)), 10, report_field(l, 3)), 25,
                                report_field(l, 25));
      append_at(line, report_field(l, 28), 35);
      append_at(line, report_field(l, 27), 45);
      append_at(line, weight(report_number(l, 9) * 7.85 * report_number(l, 27) * report_number(l, 28) * 0.000001), 55);
      out.push_back(line);
    }
    out.push_back("");
  }
  out.insert(out.end(),
             {"Materials Summary", "", heading(padded("Material", 25, "P/No."), {{"Length", 45}, {"Weight", 55}}), ""});
  double total = 0;
  for (const std::string& l : material_lines) {
    const double w = report_number(l, 7) * 7.85 * report_number(l, 25) * 0.000001;
    total += w;
    std::string line = padded(report_field(l, 1), 25, report_field(l, 23));
    append_at(line, report_field(l, 25), 45);
    append_at(line, weight(w), 55);
    out.push_back(line);
  }
  std::string total_line;
  append_at(total_line, "Total Weight", 45);
  append_at(total_line, weight(total), 55);
  out.insert(out.end(), {"", total_line, ""});
  out.insert(out.end(), {"Parts Summary", "", heading(padded("Part Name", 25, "P/No."), {{"Qty", 45}}), ""});
  for (const std::string& l : part_lines) {
    std::string line = padded(report_field(l, 2), 25, report_field(l, 3));
    append_at(line, whole(part_quantity(l)), 45);
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> joist_usage::csv_lines() const {
  std::vector<std::string> out;
  for (const std::string& l : joist_lines)
    out.push_back(csv_word(report_field(l, 0)) + "," + csv_word(report_field(l, 1)) + ",Member," +
                  csv_word(report_field(l, 3)) + "," + csv_word(report_field(l, 25)) + "," + report_field(l, 28) + "," +
                  report_field(l, 27) + "," +
                  weight(report_number(l, 9) * 7.85 * report_number(l, 27) * report_number(l, 28) * 0.000001));
  for (const std::string& l : part_lines)
    out.push_back(csv_word(report_field(l, 2)) + ",Parts," + csv_word(report_field(l, 3)) + "," +
                  weight(part_quantity(l)));
  return out;
}
