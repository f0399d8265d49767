// Nibbed robes: two points, the panel under them and one centred robe opening.
#include "zf_ndoor.h"

#include <numbers>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/text/text_functions.h"
#include "framing/settings/record_fields.h"
#include "framing/settings/zf_qset.h"
#include "opening_settings.h"

namespace {

constexpr int kRobeHeadField = 9, kNibField = 10, kRobePage = 3;

}  // namespace

zf_ndoor::zf_ndoor() = default;

void zf_ndoor::run_nibbed_robe() {
  load_opening_settings();
  if (ask_robe_start() == RTNORM && ask_robe_finish() == RTNORM &&
      find_panel(start_, finish_, text_height_, 0.1 * text_height_) == RTNORM)
    place_nibbed_robe();
  clear_job_status_flags("3 4");
}

void zf_ndoor::load_opening_settings() {
  settings_ = opening_settings::load(opening_settings::kRobeApp, opening_settings::kRobeDefault);
  read_drawing_units();
}

int zf_ndoor::ask_robe_start() {
  set_osmode(33);
  sds_initget(128, "S");
  int rc = cancel_fails(sds_getpoint(nullptr, "\n'S' for Setup or Select Start Point for Nibbed Robes...", start_));
  if (rc == RTKWORD) {
    zf_qset::show_page(kRobePage);
    load_opening_settings();
    rc = cancel_fails(sds_getpoint(nullptr, "\nSelect Start Point for Nibbed Robes...", start_));
  }
  return rc;
}

int zf_ndoor::ask_robe_finish() {
  set_osmode(33);
  const int rc = cancel_fails(sds_getpoint(start_, "\nSelect Finish Point for Nibbed Robes...", finish_));
  set_osmode(0);
  return rc;
}

int zf_ndoor::place_nibbed_robe() {
  width_ = sds_distance(start_, finish_) - 2 * opening_settings::field(settings_, kNibField) * factor_;
  if (width_ <= 0) {  // the nibs would take the whole run, or more
    sds_alert("Sorry...The Robe Run is Too Short for its Nibs...");
    return RTCAN;
  }
  const double d = sds_angle(start_, finish_);
  sds_point middle, a, b;
  sds_polar(start_, d, sds_distance(start_, finish_) / 2, middle);
  sds_polar(middle, d + std::numbers::pi, width_ / 2, a);
  sds_polar(middle, d, width_ / 2, b);
  const std::string head = kept_field(settings_, kRobeHeadField);
  const std::string label = format_real(width_, 2, lunits_ == 2 ? 0 : 1) + "NR";
  return draw_opening(a, b, {"Nibbed Robe", label, head, head, "0"}, label, "Error in Nib Data...") ? RTNORM : RTCAN;
}
