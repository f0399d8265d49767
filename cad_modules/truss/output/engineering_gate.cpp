// The engineering gate of the truss output command.
#include "engineering_gate.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/model/truss_globals.h"

namespace truss_output {

namespace {

std::vector<int>& held() {
  static std::vector<int> sheets;
  return sheets;
}

// The label of a builder sheet: field 2 of its border's take-off record.
bool read_builder_label(const sds_point a, const sds_point b, std::string& label) {
  const kept_record takeoff = read_sheet_takeoff(a, b);
  if (!takeoff.present) return false;
  label = takeoff.field(2, "truss label");
  return true;
}

std::string named(const sheet_engineering& s) {
  return "Truss " + s.label + " (sheet " + std::to_string(s.sheet) + "): Engineering Status = " + s.status;
}

}  // namespace

kept_record read_sheet_takeoff(const sds_point a, const sds_point b) {
  owned_selection borders;
  sds_name border;
  if (borders.select("C", "LWPOLYLINE", "takeoff data", a, b) != RTNORM || !borders.at(0, border)) return {};
  return read_kept_record(border, "takeoff data", describe_entity(border, "the truss sheet border"));
}

std::vector<sheet_engineering> survey_sheet_engineering() {
  std::vector<sheet_engineering> out;
  sds_point a, b;
  for (int sheet = 1; get_view_extents_by_number(sheet, a, b) == RTNORM; ++sheet) {
    sheet_engineering s;
    s.sheet = sheet;
    int quantity = 1;
    find_truss_label(a, b, quantity, s.label);
    const bool labelled = s.label != "??";
    const bool builder = read_builder_label(a, b, s.label);
    const bool has_status = read_status_text(a, b, s.status);
    if (!labelled && !builder && !has_status) continue;
    if (!has_status) s.status = "not engineered";
    s.cleared = engineering_status_clears(s.status);
    out.push_back(s);
  }
  return out;
}

const std::vector<int>& held_sheets() { return held(); }

void set_held_sheets(std::vector<int> sheets) { held() = std::move(sheets); }

bool is_held_sheet(int sheet) { return std::find(held().begin(), held().end(), sheet) != held().end(); }

bool on_held_sheet(const sds_name ent) { return in_numbered_views(ent, held()); }

bool clear_sheets_for_output() {
  set_held_sheets({});
  std::vector<sheet_engineering> holding, too_short;
  for (const sheet_engineering& s : survey_sheet_engineering())
    if (!s.cleared) (s.status == truss_globals::kSpanTooShort ? too_short : holding).push_back(s);
  std::vector<int> sheets;
  // A truss too short to build is no design the user could send: it is left out and named, and
  // asks nothing, so that a job whose other trusses all pass is written as it stands.
  for (const sheet_engineering& s : too_short) {
    sds_printf("\n%s: too short to build as a truss, left out of the machine file", named(s).c_str());
    sheets.push_back(s.sheet);
  }
  if (!too_short.empty()) sds_printf("\n");
  if (holding.empty()) {
    set_held_sheets(std::move(sheets));
    return true;
  }
  sds_printf("\n%zu truss%s did not pass %s engineering:\n", holding.size(), holding.size() == 1 ? "" : "es",
             holding.size() == 1 ? "its" : "their");
  for (const sheet_engineering& s : holding) sds_printf("  %s\n", named(s).c_str());
  char answer[64] = "";
  sds_initget(0, "Yes No");
  const int asked =
      sds_getkword("\nWrite the machine file of the other trusses only, leaving these out? Yes/<No>: ", answer);
  if (asked != RTNORM || std::string(answer) != "Yes") {
    // c:tan rechecks the sheet in view: the advice names the view that brings each truss there. A
    // truss its engineering failed fails again as it stands: what changes it is its design.
    std::string steps, failed;
    for (const sheet_engineering& s : holding) {
      steps += (steps.empty() ? "" : "; ") + s.label + ": view r " + std::to_string(s.sheet) + ", then tan";
      if (starts_with(s.status, "Failed") || starts_with(s.status, "Suspect") ||
          starts_with(s.status, "Support Failure"))
        failed += (failed.empty() ? "" : ", ") + s.label;
    }
    std::string advice =
        "\nNo machine file was written: a truss that did not pass its engineering is not sent to the machine. "
        "Engineer each again on its sheet (" +
        steps + ").";
    if (!failed.empty())
      advice += " " + failed + (failed.find(',') == std::string::npos ? " fails" : " fail") +
                " as designed, and again until its design changes: carry its load another way (a girder truss "
                "beside it, closer trusses in tset), make it stronger (a deeper or heavier section for its chords "
                "or webs in its shape), or lay its roof end out with another set-back (tdt); then take it off "
                "(tto), build it (ttd) and engineer it again.";
    sds_prompt((advice + " Or answer Yes to write the others...\n").c_str());
    fail_command();
    return false;
  }
  for (const sheet_engineering& s : holding) sheets.push_back(s.sheet);
  set_held_sheets(std::move(sheets));
  return true;
}

void report_held_sheets() {
  if (!held().empty()) {
    std::string asked, short_ones;
    for (const sheet_engineering& s : survey_sheet_engineering()) {
      if (!is_held_sheet(s.sheet)) continue;
      std::string& names = s.status == truss_globals::kSpanTooShort ? short_ones : asked;
      names += (names.empty() ? "" : ", ") + s.label + " (" + s.status + ")";
    }
    if (!asked.empty()) sds_printf("\nLeft out of the machine file, as asked: %s\n", asked.c_str());
    if (!short_ones.empty()) sds_printf("\nLeft out of the machine file, too short to build: %s\n", short_ones.c_str());
  }
  set_held_sheets({});
}

}  // namespace truss_output
