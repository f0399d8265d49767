#include "zf_reverse.h"

#include <utility>

#include "command_helpers.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/record_fields.h"
#include "zf_labels.h"
#include "zf_lock_job.h"

namespace pr = panel_records;

namespace {

constexpr int kLabelHandleField = 15;

std::string without_outer_blanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The beam record's test: "EOL" at its end once the blanks around it are gone.
bool beam_record_ends(const std::string& record) {
  return panel_record_is_valid(pr::kBeam, without_outer_blanks(record));
}

void swap_fields(std::string& record, int a, int b) {
  std::string first = kept_field(record, a), second = kept_field(record, b);
  set_record_field(record, second, a);
  set_record_field(record, first, b);
}

void reverse_corners(const sds_name ent) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return;
  set_entity_point(ent, c4, 10);
  set_entity_point(ent, c3, 11);
  set_entity_point(ent, c2, 12);
  set_entity_point(ent, c1, 13);
}

}  // namespace

void zf_reverse::run_prf() {
  zf_reverse reverse;
  reverse.reverse_picked();
  sds_redraw(nullptr, 1);
}

void zf_reverse::reverse_picked() {
  if (check_job_unlocked() == RTNORM && select_panels() == RTNORM) reverse_selection(selection_.name());
  clear_job_status_flags("3");
  selection_.release();
}

void zf_reverse::reverse_panels(const sds_name selection) {
  if (check_job_unlocked() == RTNORM) reverse_selection(selection);
  clear_job_status_flags("3");
}

int zf_reverse::check_job_unlocked() const {
  if (!zf_lock_job::is_locked()) return RTNORM;
  sds_alert("\nSorry...Job Is Locked...Unlock to Proceed...");
  return RTCAN;
}

int zf_reverse::select_panels() {
  sds_prompt("\nSelect Panels to Reverse Labels...\n");
  return cancel_fails(selection_.select(nullptr, "trace", std::string(pr::kCode) + "," + pr::kBeam));
}

// Every record is checked before anything moves, so that the outline and its records never
// disagree about which end is the start.
void zf_reverse::reverse_selection(const sds_name selection) {
  long count = 0;
  if (sds_sslength(selection, &count) != RTNORM) return;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(selection, i, ent) != RTNORM) continue;
    bool code = has_xdata(ent, pr::kCode), beam = has_xdata(ent, pr::kBeam);
    if ((!code && !beam) || !records_reversible(ent)) continue;
    reverse_corners(ent);
    if (beam) reverse_beam_record(ent);
    if (code) reverse_code_record(ent);
  }
}

bool zf_reverse::records_reversible(const sds_name ent) const {
  // Each record one only, and the rake angle that turns with the panel read whole: a record given
  // twice or an angle that is no number is refused naming the panel before anything moves.
  const std::string name = describe_panel(ent);
  read_kept_record(ent, pr::kBeam, name, record_need::optional);
  const kept_record code = read_kept_record(ent, pr::kCode, name, record_need::optional);
  if (code.present && panel_record_is_valid(pr::kCode, code.text)) code.number(pr::code::kRakeAngle, "rake angle");
  if (has_xdata(ent, pr::kBeam) && !beam_record_ends(command_helpers::kept_text(ent, pr::kBeam, "the beam"))) {
    sds_alert("Error in Beam Data...");
    return false;
  }
  if (has_xdata(ent, pr::kCode) &&
      !panel_record_is_valid(pr::kCode, command_helpers::kept_text(ent, pr::kCode, "the panel"))) {
    sds_alert("Error in Panel Code Data...");
    return false;
  }
  return true;
}

std::string zf_reverse::reverse_code_fields(std::string record) {
  swap_fields(record, pr::code::kStartHeight, pr::code::kEndHeight);
  double angle =
      -number_or_refuse(kept_field(record, pr::code::kRakeAngle), "the \"panel code\" record", "the rake angle");
  set_record_field(record, format_real(angle, 2, 3), pr::code::kRakeAngle);
  swap_fields(record, 9, 10);
  return record;
}

void zf_reverse::reverse_code_record(const sds_name ent) {
  std::string record = reverse_code_fields(command_helpers::kept_text(ent, pr::kCode, "the panel"));
  set_xdata_text(ent, pr::kCode, record);
  replace_label(ent, kept_field(record, kLabelHandleField));
}

void zf_reverse::reverse_beam_record(const sds_name ent) {
  std::string record = command_helpers::kept_text(ent, pr::kBeam, "the beam");
  swap_fields(record, 12, 13);
  record = without_outer_blanks(record);
  set_xdata_text(ent, pr::kBeam, record);
  replace_label(ent, kept_field(record, kLabelHandleField));
}

void zf_reverse::replace_label(const sds_name ent, const std::string& handle) {
  sds_name label;
  if (handle.empty() || sds_handent(handle.c_str(), label) != RTNORM) return;
  double height = 0;
  std::string text;
  get_entity_real(label, height, 40);
  get_entity_string(label, text, 1);
  if (!(height > 0) || text.empty()) return;
  sds_point c1, c2, c3, c4, at;
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return;
  place_label_beside_second_side(c1, c2, c4, text, height, at);
  set_entity_point(label, at, 11);
}
