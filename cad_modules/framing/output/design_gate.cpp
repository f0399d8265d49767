// The design gate of the wall machine output.
#include "design_gate.h"

#include <algorithm>
#include <utility>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "framing/settings/panel_records.h"
#include "host/sds.h"

namespace wall_output {

namespace {

namespace pr = panel_records;

// A selection of the entities carrying an application, over the drawing or a crossing window.
struct gate_selection {
  sds_name set = {0, 0};
  bool held = false;
  gate_selection(const char* app, const sds_point a = nullptr, const sds_point b = nullptr) {
    sds_resbuf* filter = sds_buildlist(-3, 1001, app, 0);
    held = sds_ssget(a ? "C" : "X", a, b, filter, set) == RTNORM;
    sds_relrb(filter);
  }
  ~gate_selection() {
    if (held) sds_ssfree(set);
  }
  gate_selection(const gate_selection&) = delete;
  gate_selection& operator=(const gate_selection&) = delete;
  bool at(long i, sds_name ent) const { return held && sds_ssname(set, i, ent) == RTNORM; }
};

std::string gate_text(const sds_name ent, const char* app) {
  return read_kept_record(ent, app, describe_entity(ent, "the frame label"), record_need::optional).text;
}

// The frame a view holds: its name and why its wall's design failed (empty when it did not).
bool frame_in_view(const sds_point a, const sds_point b, failed_frame& f) {
  const gate_selection records("detail cdata", a, b);
  sds_name ent;
  for (long i = 0; records.at(i, ent); ++i) {
    // A failure record that cannot be read (empty, or given twice) is refused naming the label,
    // never taken as a frame that passed.
    const std::string cdata = gate_text(ent, "detail cdata");
    const kept_record code = kept_record_of(cdata, "detail cdata", describe_entity(ent, "the frame label"));
    const std::string label =
        code.field(pr::code::kLabel, "label") + code.field(pr::code::kLabelNumber, "label number");
    const kept_record failed =
        read_kept_record(ent, pr::kDesignFailed, describe_entity(ent, "the frame label", label), record_need::optional);
    if (!failed.present) continue;
    f.reason = failed.text;
    f.name = label;
    return true;
  }
  return false;
}

std::vector<int>& held() {
  static std::vector<int> views;
  return views;
}

// The numbered views that hold a detailed frame.
int frame_view_count() {
  int count = 0;
  sds_point a, b;
  for (int view = 1; get_view_extents_by_number(view, a, b) == RTNORM; ++view) {
    const gate_selection records("detail cdata", a, b);
    sds_name ent;
    if (records.at(0, ent)) ++count;
  }
  return count;
}

}  // namespace

bool is_held_view(int view) { return std::find(held().begin(), held().end(), view) != held().end(); }

bool on_held_view(const sds_name ent) { return in_numbered_views(ent, held()); }

void set_held_views(std::vector<int> views) { held() = std::move(views); }

std::vector<failed_frame> survey_failed_frames() {
  std::vector<failed_frame> out;
  sds_point a, b;
  for (int view = 1; get_view_extents_by_number(view, a, b) == RTNORM; ++view) {
    failed_frame f;
    f.view = view;
    if (frame_in_view(a, b, f)) out.push_back(f);
  }
  return out;
}

bool clear_frames_for_output() {
  set_held_views({});
  // A frame the panel build could not make has no sheet to write: the machine file lacks it.
  std::string missing;
  // A list given twice is refused, never told as its first copy; none when the build made every frame.
  const kept_record not_built = read_layer_zero_record(pr::kFramesNotBuilt);
  for (int k = 0; not_built.present && k < not_built.field_count(); ++k)
    missing += (missing.empty() ? "" : ", ") + not_built.field(k, "frame");
  if (!missing.empty())
    sds_printf("\nNot in the machine file, their frames were not built (ppd named why): %s...\n", missing.c_str());
  const std::vector<failed_frame> failed = survey_failed_frames();
  if (failed.empty()) return true;
  sds_printf("\n%zu frame%s failed %s design:\n", failed.size(), failed.size() == 1 ? "" : "s",
             failed.size() == 1 ? "its" : "their");
  for (const failed_frame& f : failed)
    sds_printf("  Frame %s (view %d): %s\n", f.name.c_str(), f.view, f.reason.c_str());
  char answer[64] = "";
  sds_initget(0, "Yes No");
  const int asked = sds_getkword("\nWrite the machine file with these frames as they are? Yes/<No>: ", answer);
  std::string names;
  for (const failed_frame& f : failed) names += (names.empty() ? "" : ", ") + f.name;
  if (asked == RTNORM && std::string(answer) == "Yes") {
    sds_printf("\nWritten as asked, although their design failed: %s\n", names.c_str());
    return true;
  }
  // A frame whose design failed is not sent to the machine; the frames that passed are.
  fail_command();
  if (asked != RTNORM && asked != RTNONE) {
    sds_prompt("\nNo machine file was written...\n");
    return false;
  }
  if (static_cast<int>(failed.size()) >= frame_view_count()) {
    sds_prompt(
        "\nNo machine file was written: no frame passed its design, and a frame whose design failed is not sent to "
        "the machine. Mend its wall, run pue and build the frame again, or answer Yes to write it as it is...\n");
    return false;
  }
  std::vector<int> views;
  for (const failed_frame& f : failed) views.push_back(f.view);
  set_held_views(std::move(views));
  sds_printf(
      "\nHeld back from the machine file, their design failed: %s%s. The other frames are written; mend the walls, run "
      "pue and build these frames again, or answer Yes to write them as they are...\n",
      names.c_str(), missing.empty() ? "" : ("; not built: " + missing).c_str());
  return true;
}

}  // namespace wall_output
