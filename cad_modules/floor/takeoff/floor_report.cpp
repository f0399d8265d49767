// The floor framing report's lists and listing.
#include "floor_report.h"

#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "floor/takeoff/onpage_table.h"
#include "floor/takeoff/report_columns.h"
#include "floor/takeoff/zf_bkts.h"
#include "floor/takeoff/zf_onpage.h"
#include "floor/takeoff/zf_sheet_onpage.h"
#include "floor/takeoff/zj_punch.h"

namespace {

std::string columns(std::string line, std::initializer_list<std::pair<std::string, int>> at) {
  for (const auto& [text, column] : at) append_at(line, text, column);
  return line;
}

void section_end(std::vector<std::string>& out) { out.insert(out.end(), {"", "", ""}); }

// The materials usage and the purlin punchings leave an empty line before each new member name.
void group_line(std::vector<std::string>& out, std::string& previous, const std::string& name) {
  if (name != previous) out.push_back("");
  previous = name;
}

}  // namespace

const std::vector<report_section> floor_report::kOpeningOrder = {
    report_section::materials_usage, report_section::materials_summary, report_section::brackets,
    report_section::sheeting, report_section::punchings};

int floor_report::select_floor(sds_name out) {
  return select_report_entities((std::string("trace,") + kSheetingTypes).c_str(), "zf_member,fsheet_type,floor_edge",
                                "\nSelect Floor for Report or Return for Global Selection...", out);
}

std::string floor_report::load_report_type() {
  std::string type;
  if (!read_setting("Zeltfloor", "Report Type", type)) type = "1111111";
  return type;
}

void floor_report::save_report_type(const std::string& type) { write_setting("Zeltfloor", "Report Type", type); }

floor_report_data floor_report::collect(const sds_name selection) {
  floor_report_data data;
  {
    zf_onpage members;
    members.floor_selection[0] = selection[0];
    members.floor_selection[1] = selection[1];
    members.collect_lines();
    data.member_lines = members.member_lines;
    data.summary_lines = members.summary_lines;
  }
  zf_sheet_onpage::collect_report_lines(data.sheeting_lines, selection);
  zf_bkts::calculate_for_selection(data.bracket_lines, selection);
  zj_punch::collect_punchings(data.punching_lines, selection);
  data.job_details = build_job_details();
  return data;
}

void floor_report::list_hole_positions(std::vector<std::string>& out, const std::string& line,
                                       const std::string& positions) {
  std::string rest = positions, lead = line;
  const std::size_t listed = out.size();
  while (rest.size() >= 2) {
    std::string piece;
    const std::size_t blank = rest.size() >= 17 ? rest.find(' ', 17) : std::string::npos;
    if (blank != std::string::npos) {
      piece = rest.substr(0, blank);
      rest = rest.substr(blank + 1);
    } else {
      piece = rest;
      rest.clear();
    }
    out.push_back(padded(lead, 54, piece));
    lead.clear();
  }
  if (out.size() == listed) out.push_back(line);  // no holes to list: the purlin's columns still show
}

std::vector<std::string> floor_report::listing(const floor_report_data& d, const std::string& type,
                                               const std::vector<report_section>& order) {
  std::vector<std::string> out = report_header("Floor Framing Report", d.job_details);
  auto on = [&](report_section s) {
    const auto k = static_cast<std::size_t>(s);
    return k < type.size() && type[k] == '1';
  };
  const std::string quantity_heading =
      columns(padded("Material", 25, "Part No."), {{"Qty", 40}, {"Length", 50}, {"Units", 58}});
  for (report_section s : order) {
    if (!on(s)) continue;
    switch (s) {
      case report_section::materials_usage: {
        if (d.member_lines.empty()) break;
        out.insert(out.end(), {"Floor Materials Usage", "",
                               columns(padded(padded("Label", 8, "Material"), 25, "Part No."),
                                       {{"Qty", 40}, {"Length", 50}, {"Units", 58}})});
        std::string previous;
        for (const std::string& l : d.member_lines) {
          group_line(out, previous, report_field(l, 1));
          out.push_back(columns(padded(padded(report_field(l, 21), 8, report_field(l, 1)), 25, report_field(l, 14)),
                                {{report_field(l, 23), 40}, {report_field(l, 22), 50}, {"mm", 58}}));
        }
        section_end(out);
        break;
      }
      case report_section::brackets: {
        if (d.bracket_lines.empty()) break;
        out.insert(out.end(), {"Floor Brackets Summary", "",
                               columns(padded("Bracket Type", 35, "Part No."), {{"Qty", 50}, {"Units", 58}}), ""});
        for (const std::string& l : d.bracket_lines)
          out.push_back(columns(padded(report_field(l, 0), 35, report_field(l, 1)),
                                {{report_field(l, 8), 50}, {report_field(l, 3), 58}}));
        section_end(out);
        break;
      }
      case report_section::sheeting: {
        if (d.sheeting_lines.empty()) break;
        out.insert(out.end(), {"Floor Sheeting Summary", "", quantity_heading, ""});
        for (const std::string& l : d.sheeting_lines) {
          const std::string length =
              report_field(l, 3) == "0" || report_field(l, 3) == "1" ? std::string() : report_field(l, 3);
          std::string line = columns(padded(report_field(l, 0), 25, report_field(l, 1)), {{report_field(l, 4), 40}});
          if (!length.empty()) append_at(line, length, 50);
          out.push_back(append_at(line, report_field(l, 2), 58));
        }
        section_end(out);
        break;
      }
      case report_section::materials_summary: {
        if (d.summary_lines.empty()) break;
        out.insert(out.end(), {"Floor Materials Summary", "", quantity_heading, ""});
        double total = 0;
        for (const std::string& l : d.summary_lines) {
          total += report_number(l, 4);
          out.push_back(columns(padded(report_field(l, 0), 25, report_field(l, 1)),
                                {{report_field(l, 3), 40}, {report_field(l, 2), 50}, {"mm", 58}}));
        }
        out.push_back(columns("Total Weight", {{format_real(total, 2, 0), 50}, {"kg", 58}}));
        section_end(out);
        break;
      }
      case report_section::punchings: {
        out.insert(
            out.end(),
            {"Purlin Punchings", "",
             padded(columns(padded(padded("Label", 8, "Material"), 25, "Part No."), {{"Qty", 40}, {"Length", 50}}), 54,
                    "Web Holes")});
        std::string previous;
        for (const std::string& l : d.punching_lines) {
          group_line(out, previous, report_field(l, 1));
          list_hole_positions(out,
                              columns(padded(padded(report_field(l, 0), 8, report_field(l, 1)), 25, report_field(l, 2)),
                                      {{report_field(l, 5), 40}, {report_field(l, 3), 50}}),
                              report_field(l, 4));
        }
        section_end(out);
        break;
      }
    }
  }
  return out;
}

std::vector<std::string> floor_report::csv_lines(const floor_report_data& d) {
  std::vector<std::string> out;
  for (const std::string& l : d.member_lines)
    out.push_back(csv_word(report_field(l, 21)) + ",Member," + csv_word(report_field(l, 1)) + "," +
                  report_field(l, 23) + "," + report_field(l, 22));
  out.push_back("");
  for (const std::string& l : d.bracket_lines)
    out.push_back("Common,Part," + csv_word(report_field(l, 0)) + ",1," + report_field(l, 8) + ",");
  out.push_back("");
  for (const std::string& l : d.sheeting_lines)
    out.push_back("Common,Sheeting," + csv_word(report_field(l, 0)) + ",1," + report_field(l, 4) + ",");
  return out;
}
