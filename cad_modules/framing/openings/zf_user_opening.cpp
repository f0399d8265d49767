// User-sized windows and doors: the height and width prompts and the sill question.
#include "zf_user_opening.h"
#include "common/text/text_helpers.h"
#include "framing/settings/record_fields.h"

#include <cctype>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/zf_qset.h"
#include "opening_settings.h"

namespace {

constexpr double kDefaultWidth = 1260;
constexpr int kUserHeadField = 2, kSideRevealField = 5, kUserAutoOffsetField = 17;

const opening_policy kUserWindowPolicy = {opening_settings::kWindowApp,
                                          kUserAutoOffsetField,
                                          "UW Align",
                                          "UW Offset",
                                          "UW Quantity",
                                          0,
                                          35,
                                          "Error in Opening Data...",
                                          "Sorry...openings do not fit..."};
const opening_policy kUserDoorPolicy = {
    opening_settings::kWindowApp, kUserAutoOffsetField,          "UD Align", "UD Offset", "UD Quantity", 0, 35,
    "Error in Opening Data...",   "Sorry Openings Do Not Fit..."};

}  // namespace

user_opening::user_opening(const opening_policy& policy, const keys& k, bool window, double default_height)
    : opening_placement(policy), keys_(k), window_(window), default_height_(default_height) {}

void user_opening::load_opening_settings() {
  settings_ = opening_settings::load(opening_settings::kWindowApp, opening_settings::kWindowDefault);
  read_drawing_units();
}

std::string user_opening::size_text(double mm, int decimals) const { return format_real(mm * factor_, 2, decimals); }

int user_opening::load_prompt_defaults() {
  opening_placement::load_prompt_defaults();
  quantity_ = 2, offset_mm_ = 66;
  height_ = default_height_, width_mm_ = kDefaultWidth;
  read_setting(panel_records::kRegistrySection, keys_.code, code_);
  read_count_defaults();
  read_setting_real(panel_records::kRegistrySection, keys_.height, height_);
  read_setting_real(panel_records::kRegistrySection, keys_.width, width_mm_);
  if (!in_range(height_)) height_ = default_height_;
  if (!in_range(width_mm_)) width_mm_ = kDefaultWidth;
  if (offset_mm_ < 0 || offset_mm_ > kLargest) offset_mm_ = 66;
  if (quantity_ > 100) quantity_ = 2;
  code_ = format_real(height_, 2, 0) + "x" + format_real(width_mm_, 2, 0);
  return RTNORM;
}

int user_opening::ask_size() {
  if (ask_height() != RTNORM || ask_width() == RTCAN) return RTCAN;
  if (window_ && check_sill() != RTNORM) return RTCAN;
  width_ = width_mm_ * factor_;
  return RTNORM;
}

int user_opening::ask_height() {
  const std::string shown = format_real(height_ * factor_, lunits_, luprec_);
  char answer[SDS_MAX_INPUT] = "";
  const std::string setup = window_ ? "\n'S' for Setup or Enter Opening Height...< " : "\nEnter Opening Height...< ";
  int rc = asked(sds_getstring(0, (setup + shown + " >...").c_str(), answer));
  if (window_ && rc != RTCAN && upper(answer) == "S") {
    zf_qset::show_page(opening_settings::kWindowPage);
    load_opening_settings();
    answer[0] = '\0';
    rc = asked(sds_getstring(0, ("\nEnter Opening Height...< " + shown + " >...").c_str(), answer));
  }
  double distance = 0;
  if (rc != RTCAN && answer[0] && sds_distof(answer, lunits_, &distance) == RTNORM && distance > 0) {
    height_ = distance / factor_;
    rc = RTNORM;
  }
  if (in_range(height_)) write_setting(panel_records::kRegistrySection, keys_.height, format_real(height_, 2, 0));
  return rc;
}

int user_opening::ask_width() {
  const std::string prompt =
      "\nEnter Opening Width...< " + format_real(width_mm_ * factor_, lunits_, luprec_) + " >...";
  int rc = RTNORM;
  for (;;) {
    set_osmode(33);
    double answer = 0;
    rc = asked(sds_getdist(nullptr, prompt.c_str(), &answer));
    set_osmode(0);
    if (rc != RTNORM || in_range(answer / factor_)) {
      if (rc == RTNORM) width_mm_ = answer / factor_;
      break;
    }
    // Refused before anything is placed: label, record and registry would keep the old size.
    sds_prompt(("\nSorry...The Opening Width Must Be From " + metric_to_unit_text(kSmallest, lunits_, luprec_) +
                " to " + metric_to_unit_text(kLargest, lunits_, luprec_) + "...\n")
                   .c_str());
  }
  if (rc == RTCAN) return rc;
  write_setting(panel_records::kRegistrySection, keys_.width, format_real(width_mm_, 2, 0));
  const int decimals = lunits_ == 2 ? 0 : 1;
  code_ = size_text(height_, decimals) + "x" + size_text(width_mm_, decimals);
  write_setting(panel_records::kRegistrySection, keys_.code, code_);
  return rc;
}

int user_opening::check_sill() const {
  return confirm_sill(opening_settings::field(settings_, kUserHeadField) - height_);
}

opening_values user_opening::record_values() const {
  const std::string height = format_real(height_, 2, 0);
  return {"User", code_ + (window_ ? "UW" : "UD"), window_ ? kept_field(settings_, kUserHeadField) : height, height,
          kept_field(settings_, kSideRevealField)};
}

zf_uwindow::zf_uwindow() : user_opening(kUserWindowPolicy, {"UW Code", "UW Height", "UW Width"}, true, 1260) {}

void zf_uwindow::run() {
  zf_uwindow command;
  command.run_opening_command();
}

zf_udoor::zf_udoor() : user_opening(kUserDoorPolicy, {"UD Code", "UD Height", "UD Width"}, false, 2100) {}

void zf_udoor::run() {
  zf_udoor command;
  command.run_opening_command();
}
