// The truss design summary of the plan.
#include "truss/reports/zt_onpage_design.h"

#include <strings.h>

#include "common/data_records.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/record_texts.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "truss/reports/report_helpers.h"
#include "truss/settings/job_records.h"

namespace {

const onpage_table::prompts kTod = {"TOD align", "L C R", "Select Location for Report...Left, Centre, Right < ",
                                    "Select Location for Report...< "};

void add_unique(std::vector<std::string>& list, const std::string& text) {
  for (const std::string& s : list)
    if (strcasecmp(s.c_str(), text.c_str()) == 0) return;
  list.push_back(text);
}

using truss_reports::text_of;

}  // namespace

zt_onpage_design::zt_onpage_design() : onpage_table(layout::two_column, kTod) {}

void zt_onpage_design::run_tod() {
  zt_onpage_design command;
  command.run();
  sds_redraw(nullptr, 1);
}

void zt_onpage_design::run() {
  read_units();
  if (select_trusses("zt_pi", "Trusses") != RTNORM || pick_report_location() != RTNORM ||
      collect_design_data() != RTNORM)
    return;
  draw_frame(row_count());
  draw_title("Truss Design Summary");
  for (const auto& [caption, value] : table_rows()) draw_row({caption, value});
  group_report();
  trusses.release();
}

int zt_onpage_design::collect_design_data() {
  sds_name e;
  long n = 0;
  for (; trusses.at(n, e); ++n) {
    read_truss_system(e);
    read_truss_loads(e);
    read_truss_pitch(e);
  }
  read_batten_spacings();
  read_loading_sets();
  return n > 0 ? RTNORM : RTERROR;
}

void zt_onpage_design::read_truss_system(const sds_name truss) {
  const std::string system = text_of(truss, "zt_sy");
  if (!system.empty()) add_unique(systems, system);
}

void zt_onpage_design::read_truss_pitch(const sds_name truss) {
  const std::string pitch = text_of(truss, "zt_pi");
  if (!pitch.empty()) add_unique(pitches, pitch);
}

namespace {

// Field n of a batten or loading set record the page shows, read whole: a set that keeps none
// shows 0, a field that is no number is refused naming the record.
double shown_field(const std::string& record, int n, const char* what, const char* name) {
  if (record_field_count(record) == 0) return 0;
  return kept_record_of(record, what, "the on-page design").number(n, name);
}

}  // namespace

void zt_onpage_design::read_truss_loads(const sds_name truss) {
  const std::string loads = text_of(truss, "zt_wl");
  if (loads.empty()) return;
  add_unique(load_texts, loads);
  // Winds are told apart as the trusses hold them: "w41n" is the wind of "W41N", in every unit.
  const std::string wind = text_before_dash(loads);
  const std::size_t before = raw_winds_.size();
  add_unique(raw_winds_, wind);
  if (raw_winds_.size() > before) winds.push_back(wind_text_to_imperial(wind, lunits_));
  add_unique(loading_sets, text_after_dash(loads));
  // The snow after "@" ("W35N-SHEET@0.6"), none without one, read whole.
  const std::string after = text_after_at(loads);
  const double kpa =
      after.empty() ? 0
                    : number_or_refuse(after, describe_entity(truss, "the truss line"), "its snow load", kNotNegative);
  const std::string snow = format_real(kpa * pressure_unit_factor(lunits_), 2, 2);
  if (number_or_refuse(snow, "the on-page design", "the snow load") > 0) add_unique(snow_loads, snow);
}

void zt_onpage_design::read_batten_spacings() {
  // A set without batten settings shows its system's default battens, as the batten check and
  // the batten settings take them, and zeros without those, not the spacings of the set before it.
  const std::string system = systems.empty() ? std::string() : systems.front();
  for (const std::string& set : loading_sets) {
    const std::string record = zelttruss::find_job_batten_record(system, set);
    batten_rows.push_back("End Batten Spacing");
    batten_rows.push_back(
        format_real(shown_field(record, 6, "batten", "end batten spacing") * factor_, lunits_, luprec_));
    batten_rows.push_back("Int Batten Spacing");
    batten_rows.push_back(format_real(shown_field(record, 7, "batten", "batten spacing") * factor_, lunits_, luprec_));
  }
}

void zt_onpage_design::read_loading_sets() {
  for (const std::string& set : loading_sets) {
    const std::string record = own_loading_set("zt_load_" + set);
    // Every set keeps its own place, so that the sets after one without settings meet their own.
    load_records.push_back(record);
    if (record.empty()) continue;
    restraints.push_back(
        format_real(shown_field(record, 7, "loading set", "bottom chord restraint") * factor_, lunits_, luprec_));
  }
}

std::size_t zt_onpage_design::row_count() const {
  return winds.size() + systems.size() + pitches.size() + 5 * loading_sets.size() + snow_loads.size() +
         batten_rows.size() / 2 + restraints.size();
}

std::vector<std::pair<std::string, std::string>> zt_onpage_design::table_rows() const {
  const bool metric = lunits_ == 2;
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& s : systems) out.emplace_back("System", s);
  for (const std::string& w : winds) {
    const bool speed = !w.empty() && w[0] == 'W';
    out.emplace_back(!speed ? "Wind Load (AS4055)" : metric ? "Wind Load (m/s)" : "Wind Load (mph)", w);
  }
  const double factor = pressure_unit_factor(lunits_);
  const std::string unit = metric ? "(kPa)" : "(psf)";
  for (std::size_t i = 0; i < loading_sets.size(); ++i) {
    const std::string& r = i < load_records.size() ? load_records[i] : std::string();
    auto load = [&](int field) { return format_real(shown_field(r, field, "loading set", "load") * factor, 2, 3); };
    out.emplace_back("Roof Load " + unit, loading_sets[i]);
    out.emplace_back("  TC Dead Load", load(4));
    out.emplace_back("  TC Live Load", load(2));
    out.emplace_back("  BC Dead Load", load(6));
    out.emplace_back("  BC Live Load", load(3));
  }
  for (const std::string& s : snow_loads) out.emplace_back(metric ? "Snow Load (kpa)" : "Snow Load (psf)", s);
  for (const std::string& p : pitches) out.emplace_back("Truss Pitch", p);
  for (std::size_t i = 0; i + 1 < batten_rows.size(); i += 2) out.emplace_back(batten_rows[i], batten_rows[i + 1]);
  for (const std::string& r : restraints) out.emplace_back("Bottom Chord Restraints", r);
  return out;
}
