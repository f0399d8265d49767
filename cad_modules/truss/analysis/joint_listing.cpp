/*
 * Turns the largest force at a truss joint into a number of fixings, shows one joint's figures in
 * a read-only dialog, and writes the count beside the chord. The fixing circle carries the shared
 * state: update_joint_fixings stores the count as field 2 of zt_capacity, and the dialog and run
 * read it from there. So the joints have to be updated before zf_update_joint_text runs, with its
 * window and selection already set. Stored capacities are in kN, while loads and the dialog's
 * figures are in N.
 */
#include "truss/analysis/joint_listing.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "host/sds.h"

namespace {

// The first entity of the window of the type and the applications (a comma list), else false.
bool first_in_window(const sds_point a, const sds_point b, const char* type, const char* apps, sds_name ent) {
  resbuf_owner filter(sds_buildlist(RTDXF0, type, -3, 1001, apps, 0), sds_relrb);
  sds_name found;
  if (sds_ssget("C", a, b, filter.get(), found) != RTNORM) return false;
  const bool got = sds_ssname(found, 0, ent) == RTNORM;
  // The set is released whether or not the lookup succeeded; the entity name stays usable without
  // it.
  sds_ssfree(found);
  return got;
}

// The job's minimum number of fixings a joint is marked above: the zt_min_screw text inside the
// window, read whole; `none` when the window holds no such text.
double job_minimum_in(const sds_point a, const sds_point b, const char* type, double none) {
  sds_name text;
  if (!first_in_window(a, b, type, "zt_min_screw", text)) return none;
  return read_kept_number(text, "zt_min_screw", describe_entity(text, "the job's minimum fixings text"),
                          record_need::required, kNotNegative);
}

}  // namespace

void zt_list_joint::update_joint_fixings(double load, std::string handle) {
  sds_name joint;
  if (handle.empty() || sds_handent(handle.c_str(), joint) != RTNORM) return;
  if (!has_xdata(joint, "zt_capacity")) return;
  // (Read as the analysis checked it before it ran.)
  const std::string name = describe_entity(joint, "the joint capacity text");
  std::string record = read_kept_record(joint, "zt_capacity", name).text;
  const kept_record fixings = kept_record_of(record, "zt_capacity", name);
  set_xdata_text(joint, "zt_jload", format_real(load, 2, 0));
  const double minimum =
      std::max(1.0, read_kept_number(joint, "zt_min", name, record_need::optional, kNotNegative, nullptr, 1));
  const double first = fixings.number(0, "first fixing capacity"), next = fixings.number(1, "next fixing capacity");
  // The load is in N and the capacities in kN. With first 3 and next 2, a load of 7000 gives
  // ceil((7 - 3) / 2) + 1 = 3, and 7100 gives 4. A next capacity of 0 or less is kept out of the
  // division.
  double count = next > 0 ? std::ceil((load / 1000 - first) / next) + 1 : minimum;
  // Written as a negated comparison so that a count that is not a number also becomes the minimum.
  if (!(count >= minimum)) count = minimum;
  set_record_field(record, format_real(count, 2, 0), 2);
  set_xdata_text(joint, "zt_capacity", record);
}

void zt_list_joint::list_joint() {
  sds_prompt("\nSelect Truss Joint to List...\n");
  // Declared before the dialog, which keeps a pointer to it, so the selection outlives the form.
  owned_selection picked;
  if (picked.select(nullptr, "CIRCLE", "zt_capacity") != RTNORM) return;
  auto dialog = gui::CreateForm<zt_joint_capacities>();
  dialog->joints = &picked;
  dialog->read_first_joint();
  dialog->DoModal();
}

zt_joint_capacities::zt_joint_capacities() : module_dialog("zt_list_joint") {
  SetCaption("Zelt Series Software");
  SetClientSize(300, 250);
  add_control(gui::TControlKind::GroupBox, -1, "Truss Joint Capacities").SetBounds(10, 8, 280, 196);
  const struct {
    int id;
    const char* label;
  } rows[] = {{kFirst, "First Fixing Capacity"}, {kNext, "Next Fixing Capacity"}, {kCapacity, "Joint Capacity"},
              {kLoad, "Applied Load"},           {kFixings, "Number of Fixings"}, {kJointMinimum, "Joint Minimum"},
              {kJobMinimum, "Job Minimum"}};
  int y = 28;
  for (const auto& row : rows) {
    add_control(gui::TControlKind::Label, -1, row.label).SetBounds(22, y + 3, 150, 16);
    gui::TControl& edit = add_control(gui::TControlKind::Edit, row.id).SetBounds(180, y, 96, 21);
    edit.SetReadOnly(true);
    looks_[row.id].attach(edit);
    bind_text(row.id, texts_[row.id]);
    y += 24;
  }
  add_control(gui::TControlKind::Button, kOk, "Change").SetBounds(50, 214, 90, 25);
  add_control(gui::TControlKind::Button, kCancel, "Cancel").SetBounds(160, 214, 90, 25);
}

// The first joint's records and the job minimum, read whole before the dialog opens: a damaged
// record is refused naming the joint, the record and the field, never shown as its leading digits.
void zt_joint_capacities::read_first_joint() {
  sds_name joint;
  if (joints && joints->at(0, joint)) {
    const std::string name = describe_entity(joint, "the joint capacity text");
    const kept_record record = read_kept_record(joint, "zt_capacity", name);
    const kept_record applied = read_kept_record(joint, "zt_jload", name, record_need::optional);
    load = applied.present ? applied.number(0, "applied load") : 0;
    joint_minimum = read_kept_number(joint, "zt_min", name, record_need::optional, kNotNegative);
    first = record.number(0, "first fixing capacity") * 1000;
    next = record.number(1, "next fixing capacity") * 1000;
    fixings = record.number(2, "number of fixings", kNotNegative);
    fixings_read = static_cast<int>(fixings);
    // The first fixing carries first and each further one next: 3 fixings with 3000 and 2000 N
    // give 2 * 2000 + 3000 = 7000 N.
    capacity = (fixings - 1) * next + first;
  }
  sds_point a, b;
  // The present value goes in as the fallback, so without a border or a text the job minimum stays
  // as it was.
  if (find_border_corners(a, b) == 1) job_minimum = job_minimum_in(a, b, "TEXT", job_minimum);
}

bool zt_joint_capacities::OnInitDialog() {
  SetCaption(get_dialog_title());
  if (joints && joints->count() > 1)
    for (auto& [id, look] : looks_) {
      if (id == kFixings)
        look.show_white_pink();
      else
        look.show_grey_pink();
    }
  const std::pair<int, double> values[] = {{kFirst, first},           {kNext, next},
                                           {kCapacity, capacity},     {kLoad, load},
                                           {kFixings, fixings},       {kJointMinimum, joint_minimum},
                                           {kJobMinimum, job_minimum}};
  // As a real is exchanged with an edit: its shortest exact form ("70000", "1").
  for (const auto& [id, value] : values) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    texts_[id] = text;
  }
  show_values();
  return true;
}

zf_update_joint_text::zf_update_joint_text() {
  double dimtxt = 0;
  get_sysvar_real("dimtxt", dimtxt);
  text_height = 0.65 * dimtxt;
}

zf_update_joint_text::~zf_update_joint_text() { free_selection(); }

void zf_update_joint_text::free_selection() {
  if (selection[0] || selection[1]) sds_ssfree(selection);
  // Zeroing the name turns a second call into a no-op, which is needed because run frees the set
  // and the destructor calls this again.
  selection[0] = selection[1] = 0;
}

void zf_update_joint_text::run() {
  job_minimum = job_minimum_in(window[0], window[1], "text", 1);
  long count = 0;
  if ((selection[0] || selection[1]) && sds_sslength(selection, &count) == RTNORM) {
    for (long i = 0; i < count; ++i) {
      sds_name joint;
      if (sds_ssname(selection, i, joint) != RTNORM || get_entity_point(joint, text_point, 10) != RTNORM) continue;
      // (A circle without a fixing record needs no more than one fixing.)
      const kept_record record = read_kept_record(
          joint, "zt_capacity", describe_entity(joint, "the joint capacity text"), record_need::optional);
      // A count below 1 is raised to 1. As the job minimum is 1 when no text gives it, a joint
      // that needs one fixing then gets no text.
      required = record.present ? std::max(1.0, record.number(2, "number of fixings", kNotNegative)) : 1;
      // Reset for each joint, because position_text returns early when it meets no chord and would
      // leave the previous joint's angle in place.
      text_angle = 0;
      write_joint_text();
    }
  }
  free_selection();
}

// Searches 76 units above and below the joint for a chord and moves text_point from the circle's
// centre to a place past the chord's edge. When no chord is met, the point stays on the joint and
// the text is level.
void zf_update_joint_text::position_text() {
  search = 1;
  sds_point above, below;
  sds_polar(text_point, std::numbers::pi / 2, 76, above);
  sds_polar(text_point, 3 * std::numbers::pi / 2, 76, below);
  sds_name member;
  if (!first_in_window(above, below, "trace", "top_chord,hor_chord,bottom_chord", member)) return;
  sds_point c10, c12, meet;
  if (get_entity_point(member, c10, 10) != RTNORM || get_entity_point(member, c12, 12) != RTNORM) return;
  text_angle = sds_angle(c10, c12);
  if (text_point[0] == c10[0] || text_point[0] == c12[0]) {
    search = 0;
    text_angle = 0;
  }
  // The 0 lets both lines run on past their ends. With the joint at y 0, the edge met at y 40 and
  // a text height of 65, the text centre lands at y 105.
  if (sds_inters(above, below, c10, c12, 0, meet) != RTNORM) return;
  // Beyond the chord's edge, one text height away from the joint.
  sds_polar(meet, sds_angle(text_point, meet), text_height, text_point);
}

void zf_update_joint_text::write_joint_text() {
  if (job_minimum >= required) return;
  // Comes before the angle and the search flag are read, since it sets both.
  position_text();
  const std::string text = "F" + format_real(required, 2, 0);
  const double degrees = readable_angle(text_angle);
  if (search == 1) find_free_text_position(text_point, text, text_angle, text_height, 0.75);
  // The tag goes on the last entity in the drawing, so it waits for the command to succeed;
  // otherwise an older entity would receive it.
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, text_point, RTREAL, text_height, RTREAL, degrees, RTSTR,
                  text.c_str(), 0) == RTNORM)
    set_xdata_on_last_entity("m_joint", "1");
}
