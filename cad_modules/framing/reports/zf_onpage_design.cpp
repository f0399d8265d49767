// The wall design summary table.
#include "zf_onpage_design.h"

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/reports/report_helpers.h"

namespace {

// Appends a text not yet listed (letter case ignored).
void add_distinct(std::vector<std::string>& list, const std::string& text) {
  if (find_string_in_array(list, text) == 9999) list.push_back(text);
}

std::string floor_name(const std::string& code) {
  if (code == "C") return "Concrete";
  if (code == "S") return "Steel";
  if (code == "T") return "Timber";
  return code;
}

}  // namespace

void zf_onpage_design::run_pod() {
  {
    zf_onpage_design table;
    table.draw_table();
  }
  sds_redraw(nullptr, 1);
}

void zf_onpage_design::draw_table() {
  read_units();
  if (select_items("trace", "panel code,panel opening") != RTNORM) return;
  if (pick_location(prompt_group::design) != RTNORM) return;
  collect_values();
  row_height_ = 1.75 * th_;
  margin_ = th_ / 3;
  std::size_t rows =
      systems_.size() + winds_.size() + snows_.size() + loads_.size() + floors_.size() + libraries_.size();
  const bool metric = factor_ == 1;
  draw_frame(34.1 * th_, rows, false, 0, 0, "%%uWall Design Summary");
  write_section("System Types Found", systems_);
  std::string wind = "Wind Load Found (AS4055)";
  if (!winds_.empty() && !winds_[0].empty() && winds_[0][0] == 'W')
    wind = metric ? "Wind Load Found (m/s)" : "Wind Load Found (mph)";
  write_section(wind, winds_);
  write_section(metric ? "Snow Loads Found (kPa)" : "Snow Loads Found (psf)", snows_);
  write_section("Load Types Found", loads_);
  write_section("Floor Types Found", floors_);
  write_section("Opening Library's Found", libraries_);
  group_created();
}

void zf_onpage_design::collect_values() {
  const bool metric = factor_ == 1;
  for (long i = 0; i < item_count_; ++i) {
    sds_name ent;
    sds_ssname(items_, i, ent);
    std::string load, code, opening, trace;
    if (report_helpers::read_record(ent, "panel load", "the wall member", load)) {
      report_helpers::read_record(ent, "panel trace", "the wall member", trace);
      add_distinct(systems_, report_helpers::field(trace, 0));
      std::string wind = report_helpers::field(load, 2);
      add_distinct(winds_, metric ? wind : wind_text_to_imperial(wind, lunits_));
      const double snow = report_helpers::value(load, 3);
      if (snow > 0) add_distinct(snows_, metric ? report_helpers::field(load, 3) : format_real(snow * 20.8854, 2, 3));
      add_distinct(loads_, report_helpers::field(load, 0));
    }
    if (report_helpers::read_record(ent, "panel code", "the wall member", code))
      add_distinct(floors_, floor_name(report_helpers::field(code, 8)));
    if (report_helpers::read_record(ent, "panel opening", "the wall member", opening)) {
      std::string library = report_helpers::field(opening, 0);
      if (library.find("User") == std::string::npos && library != "Passage Settings" && library != "Robe Settings")
        add_distinct(libraries_, library);
    }
  }
}

void zf_onpage_design::write_section(const std::string& heading, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    add_left(0, heading);
    add_right(34.1 * th_, text);
    next_row();
  }
}
