// The check report "trusscheck.txt": the job header, the units and design data, the applied loads
// and the load combinations.
#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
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
  for (int i = 0; i < 5; ++i) report_line(labels[i] + at_width(get_record_field(job, i), 42));
  report_line("");
}

void zt_analise::report_units_and_design_data() {
  std::string units;
  if (read_setting("Zelttruss", "Zt_eng_units", units) != 1) units = "mm^4 N N Nmm N N mm mm mm";
  auto unit = [&](int n) { return get_record_field(units, n); };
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
  for (const auto& l : loads) report_line(l.label + at_width(get_record_field(design_line, l.field), l.width));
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
