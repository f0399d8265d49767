// The check report "trusscheck.txt": the job header, the units and design data, the applied loads
// and the load combinations.
#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/analysis/analysis_helpers.h"
#include "truss/analysis/zt_analise.h"

namespace {

// The item right-aligned in a field of the width; a longer item whole.
std::string at_width(const std::string& item, std::size_t width) {
  return item.size() >= width ? item : std::string(width - item.size(), ' ') + item;
}

}  // namespace

void zt_analise::report_line(const std::string& line) { report_ += line + "\n"; }

void zt_analise::report_job_header() {
  const std::string job = build_job_details();
  report_line(get_dialog_title() + " Truss Analysis Results");
  report_line("");
  report_line("Job Data:");
  const char* labels[] = {"Company Name", "Job Name    ", "Job Number  ", "Drawing File", "Print Date  "};
  const kept_record job_record = kept_record_of(job, "job details", "the job");
  for (int i = 0; i < 5; ++i) report_line(labels[i] + at_width(job_record.field(i, trimmed(labels[i])), 42));
  report_line("");
}

void zt_analise::report_units_and_design_data() {
  std::string units;
  if (read_setting("Zelttruss", "Zt_eng_units", units) != 1) units = "mm^4 N N Nmm N N mm mm mm";
  const kept_record unit_record = kept_record_of(units, "Zt_eng_units", "the truss settings");
  auto unit = [&](int n) { return unit_record.field(n, "unit " + std::to_string(n)); };
  report_line("Units of Measure:");
  const std::pair<const char*, std::string> unit_lines[] = {
      {"Second Moment of Inertia Ixx  ", unit(0)},   {"Tension Capacity              ", unit(1)},
      {"Compression Capacity          ", unit(2)},   {"Bending Capacity              ", unit(3)},
      {"Shear Capacity                ", unit(4)},   {"Reaction                      ", unit(5)},
      {"Displacements                 ", unit(6)},   {"Lengths                       ", unit(7)},
      {"Rotations                     ", "Radians"}, {"Axial Force                   ", unit(2)},
      {"Moments                       ", unit(3)},   {"Shears                        ", unit(4)},
      {"Deflections                   ", unit(8)}};
  for (const auto& [label, value] : unit_lines) report_line(label + at_width(value, 24));
  report_line("");
  report_line("Truss Design Data:");
  const std::pair<const char*, std::string> data_lines[] = {
      {"Truss ID                      ", truss_id},
      {"Design Standard               ", design_standard},
      {"Truss Load                    ", truss_load},
      {"Serviceability Status         ", service_status},
      {"Strength & Stability Status   ", strength_status},
      {"Ultimate Wind Speed           ", format_real(wind_speed, 2, 0)},
      {"External Pressure Coeffieient ", external_pressure},
      {"Internal Pressure Coeffieient ", internal_pressure},
      {"Truss Spacing                 ", format_real(truss_spacing * 1000, 2, 0)},
      {"Bottom Chord Restraint        ", format_real(bc_restraint, 2, 0)},
      {"Top Chord Restraint           ", format_real(tc_restraint, 2, 0)},
      {"Hor Chord Restraint           ", format_real(hc_restraint, 2, 0)},
      {"Slenderness Ratio Factor      ", format_real(slenderness_factor, 2, 3)}};
  for (const auto& [label, value] : data_lines) report_line(label + at_width(value, 24));
  report_line("");
}

void zt_analise::report_load_combinations() {
  report_line("Applied Loads:");
  const struct {
    const char* label;
    std::size_t width;
    int field;
  } loads[] = {{"Top Chord Live Load", 35, 2},    {"Top Chord Dead Load", 35, 4},    {"Top Chord Wind Load", 35, 21},
               {"Top Chord Snow Load", 35, 5},    {"Bottom Chord Live Load", 32, 3}, {"Bottom Chord Dead Load", 32, 7},
               {"Bottom Chord Wind Load", 32, 22}};
  for (const auto& l : loads)
    report_line(l.label + at_width(truss_analysis::field_text(design_line, l.field), l.width));
  report_line("");
  report_line("Service Load Combinations:");
  for (int i = 1; i <= service_count && i <= static_cast<int>(combination_texts.size()); ++i)
    report_line("Combination No. " + std::to_string(i) + at_width(combination_texts[i - 1], 37));
  report_line("");
  report_line("Strength and Stability Load Combinations:");
  for (std::size_t i = 1; i <= combination_texts.size(); ++i)
    report_line("Combination No. " + std::to_string(i) + at_width(combination_texts[i - 1], 37));
  report_line("");
}

namespace {

std::string ending_at(std::string& line, const std::string& text, int column) {
  return append_right_aligned(line, text, column);
}

std::string restraint_name(const std::string& code) {
  if (code == "FFR") return "Pinned";
  if (code == "FRR") return "Y Roller";
  if (code == "RFR") return "X Roller";
  return "Free";
}

std::string title(const char* text, int c, const std::string& combination) {
  return text + std::to_string(c) + " (" + combination + "):";
}

}  // namespace

void zt_analise::report_worst_nodal_results() {
  report_line("Worst Case Nodal Results:");
  std::string header = "No.";
  const std::pair<const char*, int> columns[] = {{"X Pos", 13}, {"Y Pos", 23}, {"X Disp", 33},   {"Y Disp", 43},
                                                 {"Rotn", 53},  {"Joint", 63}, {"Restraint", 78}};
  for (const auto& [label, column] : columns) ending_at(header, label, column);
  report_line(header);
  for (int i = 1; i <= node_count; ++i) {
    const engine_node& n = nodes[i];
    std::string line = format_integer(i, 2, 0);
    ending_at(line, format_integer(n.x, 2, 0), 13);
    ending_at(line, format_integer(n.y, 2, 0), 23);
    ending_at(line, format_real(n.worst[1], 2, 1), 33);
    ending_at(line, format_real(n.worst[2], 2, 1), 43);
    ending_at(line, format_real(n.worst[3], 2, 2), 53);
    ending_at(line, n.largest_joint_force > 1.0 ? format_real(n.largest_joint_force, 2, 0) : "", 63);
    ending_at(line, restraint_name(n.code), 78);
    report_line(line);
  }
  report_line("");
}

void zt_analise::report_worst_member_percentages() {
  const bool bs = family() == design_family::bs;
  if (family() == design_family::unknown) return;
  report_line("Worst Case Member Results as Percentage:");
  const char* as_labels[] = {"Nt", "Nc", "Mb", "Vv", "Nt.Mb", "Nc.Mb", "Vv.Mb", "Deflect", "Slender"};
  const char* bs_labels[] = {"Ft", "Fc", "Fb", "Fv", "Ft.Fb", "Fc.Fb", "Fv.Fb", "Deflect", "Slender"};
  const int ends[] = {10, 19, 27, 35, 43, 51, 59, 68, 78};
  std::string header = "No.";
  for (int k = 0; k < 9; ++k) ending_at(header, bs ? bs_labels[k] : as_labels[k], ends[k]);
  report_line(header);
  for (int m = 1; m <= member_count; ++m) {
    std::string line = format_integer(m, 2, 0);
    for (int k = 0; k < 9; ++k) ending_at(line, format_real(member_row(1, m)[20 + k], 2, 1), ends[k]);
    report_line(line);
  }
  report_line("");
}

void zt_analise::report_member_capacities() {
  const bool bs = family() == design_family::bs;
  if (family() == design_family::unknown) return;
  report_line("Truss Members Data and Capacities:");
  report_line("No" + at_width("Usage", 12) + at_width("Length", 9) + at_width("Ixx", 9) +
              at_width(bs ? "Ft" : "Nt", 9) + at_width(bs ? "Fc" : "Nc", 9) + at_width(bs ? "Fb" : "Mb", 9) +
              at_width(bs ? "Fv" : "Vv", 7) + at_width("Type", 15));
  for (int i = 1; i <= member_count; ++i) {
    const engine_member& m = members[i];
    const std::string usage =
        m.group + " " + format_integer(std::abs(m.node_a), 2, 0) + "-" + format_integer(std::abs(m.node_b), 2, 0);
    const double compression = m.nc < m.ns ? m.nc : m.ns;
    report_line(at_width(format_integer(i, 2, 0), 2) + at_width(usage, 12) + at_width(format_real(m.length, 2, 0), 9) +
                at_width(format_real(m.ixx, 2, 0), 9) + at_width(format_real(m.nt, 2, 0), 9) +
                at_width(format_real(compression, 2, 0), 9) + at_width(format_real(m.mb, 2, 0), 9) +
                at_width(format_real(m.vv, 2, 0), 7) + at_width(format_real(m.k, 2, 0) + "x" + m.section_name, 15));
  }
  report_line("");
}

void zt_analise::report_nodal_results() {
  for (int c = 1; c <= combination_count; ++c) {
    report_line(title("Nodal Results for Load Combinations ", c, combination_texts[c - 1]));
    report_line("No" + at_width("Disp X", 11) + at_width("Disp Y", 11) + at_width("Rotn", 11) +
                at_width("Y Reaction", 14) + at_width("Joint", 11));
    for (int i = 1; i <= node_count; ++i) {
      const std::vector<double>& r = node_row(c, i);
      report_line(at_width(format_integer(i, 2, 0), 2) + at_width(format_real(r[1], 2, 1), 11) +
                  at_width(format_real(r[2], 2, 1), 11) + at_width(format_real(r[3], 2, 2), 11) +
                  at_width(nodes[i].code == "RRR" ? "" : format_real(r[4], 2, 0), 14) +
                  at_width(format_real(r[5], 2, 0), 11));
    }
    report_line("");
  }
}

void zt_analise::report_member_results() {
  for (int c = 1; c <= combination_count; ++c) {
    report_line(title("Member Results for Load Combinations ", c, combination_texts[c - 1]));
    std::string header = "No";
    for (const char* label : {"Axial", "Mom A", "Mom 1", "Mom 2", "Mom 3", "Mom B", "Shear A", "Shear B", "Deflect"})
      header += at_width(label, 8);
    report_line(header);
    for (int m = 1; m <= member_count; ++m) {
      const std::vector<double>& r = member_row(c, m);
      std::string line = at_width(format_integer(m, 2, 0), 2);
      for (int k : {1, 2, 4, 5, 6, 3, 8, 9}) line += at_width(format_real(r[k], 2, 0), 8);
      line += at_width(format_real(r[7], 2, 1), 8);
      report_line(line);
    }
    report_line("");
  }
}

void zt_analise::report_actual_v_allowable() {
  const bool bs = family() == design_family::bs;
  if (family() == design_family::unknown) return;
  const char* as_labels[] = {"Nt", "Nc", "Mb", "Vv", "Nt.Mb", "Nc.Mb", "Vv.Mb"};
  const char* bs_labels[] = {"Ft", "Fc", "Fb", "Fv", "Ft.Fb", "Fc.Fb", "Fv.Fb"};
  for (int c = 1; c <= combination_count; ++c) {
    const bool service = c <= service_count;
    report_line(title("Actual v Allowable Percentage for Load Combinations ", c, combination_texts[c - 1]));
    std::string header = at_width("No", 2);
    for (int k = 0; k < 7; ++k) header += at_width(bs ? bs_labels[k] : as_labels[k], 9);
    header += at_width(service ? "Deflect" : "Slender", 9);
    report_line(header);
    for (int m = 1; m <= member_count; ++m) {
      const std::vector<double>& r = member_row(c, m);
      std::string line = at_width(format_integer(m, 2, 0), 2);
      for (int k = 10; k <= 16; ++k) line += at_width(format_real(r[k], 2, 0), 8) + "%";
      line += at_width(format_real(service ? r[17] : r[18], 2, 0) + "%", 8);
      report_line(line);
    }
    report_line("");
  }
}
