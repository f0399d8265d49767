// The analysis commands c:tan, c:tar and c:tanb on the detailed truss nearest the view centre:
// the truss's entities gathered from inside its border, what an earlier run left cleared, the
// member model built, and the status left on the truss label.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/files/report_line_files.h"
#include "common/module_frame.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "host/sds.h"
#include "truss/analysis/analysis_helpers.h"
#include "truss/analysis/plan_reactions.h"
#include "truss/analysis/zt_analise.h"
#include "truss/analysis/zt_analysis.h"
#include "truss/analysis/zt_report.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/member_checks/zt_pjoint.h"
#include "truss/plan/zt_toe_height.h"
#include "truss/settings/truss_settings.h"

using truss_analysis::entity;

namespace {

entity entity_of(const sds_name e) { return {e[0], e[1]}; }

bool has_any(const sds_name e, std::initializer_list<const char*> apps) {
  return std::any_of(apps.begin(), apps.end(), [&e](const char* app) { return has_xdata(e, app); });
}

// A member's type record ("zt_mt"), read whole; a design-code type (field 16 "2007") names its
// section's dimensions in a group (field 13: depth, width, lip, radius, thickness, yield and tensile
// strengths), each of which must be a number of its range, as the section calculator would
// otherwise design a member of another sheet.
kept_record member_type_of(const sds_name e) {
  const char* kind = has_xdata(e, "TOP_CHORD")      ? "the top chord"
                     : has_xdata(e, "BOTTOM_CHORD") ? "the bottom chord"
                     : has_xdata(e, "HOR_CHORD")    ? "the horizontal chord"
                     : has_xdata(e, "WEB")          ? "the web"
                                                    : "the member";
  const kept_record type = read_kept_record(e, "zt_mt", describe_entity(e, kind));
  if (type.field_count() <= 16 || type.field(16, "member model") != "2007") return type;
  const kept_record section = type.group(13, "section dimensions");
  static const char* const kDimensions[] = {"depth",          "width",           "lip", "radius", "thickness",
                                            "yield strength", "tensile strength"};
  section.require_fields(7);
  for (int k = 0; k < 7; ++k)
    section.number(k, kDimensions[k], k == 2 || k == 3 ? kNotNegative : number_range{0.01, 1e5});
  return type;
}

// A support mark's restraint code ("zt_support"): three letters, each F (fixed) or R (released),
// for the two directions and the rotation.
void check_support_code(const sds_name e) {
  const kept_record code = read_kept_record(e, "zt_support", describe_entity(e, "the support mark"));
  const std::string text = code.field(0, "restraint code");
  if (code.field_count() != 1 || text.size() != 3 || text.find_first_not_of("FR") != std::string::npos)
    code.refuse("(\"" + code.text + "\") is no restraint code of three letters F or R");
}

// A joint's fixing record ("zt_capacity": its first and next fixings' capacities, kN, and its
// count of fixings) and its least count ("zt_min", when it has one), from which the analysis
// works the joint's fixings: each a number.
void check_joint_capacity(const sds_name e) {
  const std::string joint = describe_entity(e, "the joint capacity text");
  const kept_record capacity = read_kept_record(e, "zt_capacity", joint);
  capacity.require_fields(3);
  capacity.number(0, "first fixing capacity", kNotNegative);
  capacity.number(1, "next fixing capacity", kNotNegative);
  capacity.number(2, "number of fixings", kNotNegative);
  read_kept_number(e, "zt_min", joint, record_need::optional, kNotNegative);
}

// A point load mark's record ("zt_pload"): its dead, live, wind and snow loads (kN), each a number.
void check_point_load(const sds_name e) {
  const kept_record load = read_kept_record(e, "zt_pload", describe_entity(e, "the point load mark"));
  load.require_fields(4);
  static const char* const kLoads[] = {"dead load", "live load", "wind load", "snow load"};
  for (int k = 0; k < 4; ++k) load.number(k, kLoads[k]);
}

}  // namespace

void zt_analysis::run_analysis(int mode, bool command) {
  zt_analysis analysis;
  analysis.analyse(mode);
  if (command && analysis.unreadable) fail_command();
  // Every analysis answers for the truss: c:tar and c:tanb show their report and diagram first,
  // then fail the run as c:tan does when the truss does not pass.
  analysis.fail_unless_passed();
}

void zt_analysis::fail_unless_passed() const {
  if (!analysed) return;
  std::string status = analysis_status, shown;
  if ((status_text[0] || status_text[1]) && get_entity_string(status_text, shown, 1) == RTNORM)
    status = status_of_text(shown);
  if (engineering_status_clears(status)) return;
  sds_printf(
      "\nTruss %s does not pass its analysis (Analysis Status = %s); a machine file takes it only when you "
      "say so...\n",
      truss_id.empty() ? "??" : truss_id.c_str(), status.c_str());
  fail_command();
}

int zt_analysis::collect_truss_entities() {
  owned_selection found;
  const std::string apps = std::string("zt_status,web_mark,load_text,zt_restraint") +
                           ",zt_mt,zt_support,zt_capacity,zt_pload" +
                           ",zt_fail_circle,m_joint,zt_data,zt_status,zt_min_screw";
  sds_point a = {sheet_window[0].x, sheet_window[0].y, 0}, b = {sheet_window[1].x, sheet_window[1].y, 0};
  if (found.select("C", "trace,circle,text,lwpolyline,point", apps, a, b) == RTNORM) {
    sort_selection_by_position(found.name());
    for (long i = 0; i < found.count(); ++i) {
      sds_name e;
      if (!found.at(i, e)) continue;
      if (has_any(e, {"zt_fail_circle", "load_text", "m_joint", "web_mark"})) {
        sds_entdel(e);
        continue;
      }
      if (has_xdata(e, "zt_mt")) {
        const std::string record = member_type_of(e).text;
        const kept_record member = kept_record_of(record, "zt_mt", describe_entity(e, "the truss member"));
        // The oldest member records end before the layout tag.
        member_type_mark = member.trailing_field(16);
        set_entity_colour_code(e, member.field(member_type_mark == "2007" ? 5 : 4, "colour"));
      }
      // (Read here, before the label is marked, as the member tables read it.)
      if (has_xdata(e, "zt_type")) truss_analysis::xdata_record(e, "zt_type");
      if (has_xdata(e, "zt_status")) status_text[0] = e[0], status_text[1] = e[1];
      if (has_xdata(e, "zt_restraint")) restraint_set.push_back(entity_of(e));
      const bool boxed = has_any(e, {"ZT_BOXED", "DWEB", "ZT_DQ"});
      if (has_xdata(e, "BOTTOM_CHORD")) (boxed ? boxed_bottom_set : bottom_set).push_back(entity_of(e));
      if (has_xdata(e, "TOP_CHORD")) (boxed ? boxed_top_set : top_set).push_back(entity_of(e));
      if (has_xdata(e, "HOR_CHORD")) (boxed ? boxed_horizontal_set : horizontal_set).push_back(entity_of(e));
      if (has_xdata(e, "WEB")) (boxed ? boxed_web_set : web_set).push_back(entity_of(e));
      if (has_xdata(e, "ZT_SUPPORT")) {
        check_support_code(e);
        support_set.push_back(entity_of(e));
      }
      if (has_xdata(e, "zt_pload")) {
        check_point_load(e);
        point_load_set.push_back(entity_of(e));
      }
      if (has_xdata(e, "zt_capacity")) {
        check_joint_capacity(e);
        if (capacity_texts[0] || capacity_texts[1])
          sds_ssadd(e, capacity_texts, capacity_texts);
        else
          sds_ssadd(e, nullptr, capacity_texts);
      }
      // The job's minimum fixings, above which the joints are marked once the truss is analysed.
      if (has_xdata(e, "zt_min_screw"))
        read_kept_number(e, "zt_min_screw", describe_entity(e, "the job's minimum fixings text"), record_need::required,
                         kNotNegative);
      if (has_xdata(e, "zt_data")) {
        const std::string label = describe_entity(e, "the truss label");
        const kept_record data = read_kept_record(e, "zt_data", label);
        read_truss_data(data);
        truss_design_record = read_kept_record(e, "zt_design", label, record_need::optional).text;
        design_fixings_count(truss_design_record);
      }
      if (has_xdata(e, "zt_fail")) clear_xdata(e, "zt_fail");
    }
  }
  // The heel height by the truss type, limited by the job's toe height for the pitch.
  // The toe code (field 34 of the system's layout record, read whole; a layout that stops short
  // of it has none) and the toe height its table gives, a text the table itself makes.
  const std::string layout = zelttruss::read_job_layout_line();
  std::string toe_field;
  double toe_code = 0;
  if (record_field_count(layout) > 34) {
    const kept_record kept = kept_record_of(layout, "zt_prop", "the system's truss layout");
    toe_code = kept.number(34, "toe code");
    toe_field = kept.field(34, "toe code");
  }
  const std::string toe =
      zelttruss::toe_height_text(pitch, truss_type.find("SADDLE") != std::string::npos ? 2 : 1, toe_field);
  double toe_height = 0;
  read_number_text(toe, toe_height);
  compute_heel_height(toe_height, toe_code);
  if (truss_load.size() < 2 || truss_spacing < 0) {
    sds_alert("Sorry..Wind Load or Truss Spacing Invalid...\n");
    return 0;
  }
  return 1;
}

void zt_analysis::mark_in_progress() {
  if (sds_redraw(status_text, 1) != RTNORM) return;
  set_xdata_text(status_text, "zt_status", "Passed");
  set_entity_string(status_text, "Analysis Status = In Progress", 1);
  set_entity_integer(status_text, 5, 62);
}

void zt_analysis::draw_load_text() {
  sds_point a = {sheet_window[0].x, sheet_window[0].y, 0}, b = {sheet_window[1].x, sheet_window[1].y, 0}, up, at;
  // The offset above the corner grows with the border's size; it is always 50 to the right.
  sds_polar(a, 3.14159265358979323846 / 2, sds_distance(a, b) * 300 / 16316, up);
  sds_polar(up, 0, 50, at);
  sds_command(RTSTR, "text", RT3DPOINT, at, RTSTR, "25", RTSTR, "0", RTSTR, loading_set.c_str(), 0);
  set_xdata_on_last_entity("load_text", loading_set);
}

int zt_analysis::load_loading_set() {
  read_wind_and_snow();
  return design_code.empty() ? 0 : 1;
}

void zt_analysis::reset_check_report() {
  const std::string path = temp_file_path("trusscheck.txt");
  if (!write_module_text_lf(path, "")) prompt_write_failure(path);
  for (member_group* g : {&bottom_chords, &top_chords, &horizontal_chords, &webs, &supports, &point_loads})
    g->members.clear();
  nodes.clear();
  service_combinations = 0;
  combination_names.clear();
}

void zt_analysis::release_selections() {
  for (std::vector<entity>* s :
       {&bottom_set, &top_set, &horizontal_set, &web_set, &support_set, &point_load_set, &boxed_bottom_set,
        &boxed_top_set, &boxed_horizontal_set, &boxed_web_set, &restraint_set})
    s->clear();
  if (capacity_texts[0] || capacity_texts[1]) sds_ssfree(capacity_texts);
  capacity_texts[0] = capacity_texts[1] = 0;
  for (member_group* g : {&bottom_chords, &top_chords, &horizontal_chords, &webs, &supports, &point_loads})
    g->members.clear();
  combination_names.clear();
}

void zt_analysis::attach_capacity_texts() {
  long count = 0;
  if ((!capacity_texts[0] && !capacity_texts[1]) || sds_sslength(capacity_texts, &count) != RTNORM) return;
  for (long i = 0; i < count && !nodes.empty(); ++i) {
    sds_name e;
    sds_point at;
    std::string handle;
    if (sds_ssname(capacity_texts, i, e) != RTNORM || get_entity_point(e, at, 10) != RTNORM) continue;
    get_entity_string(e, handle, 5);
    // The text stands above its joint, by about the heel height.
    const analysis_point p = {at[0], at[1] - heel_height, 0};
    double best = 1e7;
    analysis_node* nearest = nullptr;
    for (analysis_node& n : nodes) {
      const double d = std::hypot(n.point.x - p.x, n.point.y - p.y);
      if (d < best) best = d, nearest = &n;
    }
    if (nearest) nearest->text[0] = handle;
  }
}

std::string zt_analysis::choose_engine(int mode) {
  if (member_type_mark != "2007") return run_truss_engine(mode);
  run_member_checks(mode);
  return analysis_status;
}

// A model that cannot be built whole, or has no load combinations, is not analysed: the label
// says so and is marked failed.
void zt_analysis::refuse_analysis() {
  analysis_status = "Internal Error";
  utilisation = 0;
  keep_reactions_on_plan_lines(truss_id, {});
  show_analysis_status();
  if (sds_redraw(status_text, 1) == RTNORM) set_xdata_text(status_text, "zt_status", "F");
}

void zt_analysis::analyse(int mode) {
  const std::string input = temp_file_path("trussin.txt");
  if (!write_module_text_lf(input, "")) prompt_write_failure(input);
  reset_check_report();
  analysis_status = "Failed";
  sds_point corner[2];
  bool ready = find_border_corners(corner[0], corner[1]) == 1;
  if (!ready) {
    // Nothing to analyse: a truss is analysed on its sheet, the one in view.
    sds_prompt("\nSorry...No truss sheet was found in view: a truss is analysed on its sheet...\n");
    fail_command();
    release_selections();
    return;
  }
  if (ready)
    for (int i = 0; i < 2; ++i) sheet_window[i] = {corner[i][0], corner[i][1], corner[i][2]};
  // A damaged record of the sheet stops the run before the label is marked or a reaction kept.
  try {
    ready = ready && collect_truss_entities() == 1 && load_loading_set() == 1;
    if (ready) read_batten_spacing();
  } catch (const record_error&) {
    release_selections();
    throw;
  }
  // A sheet whose label, loads or loading set could not be read was told so.
  if (!ready) {
    unreadable = true;
    release_selections();
    return;
  }
  const std::string gate = kept_record_of(truss_design_record, "zt_design", "the truss label").field(17, "engineer");
  if (gate == "N" || gate == "P") {
    release_selections();
    return;
  }
  mark_in_progress();
  analysed = true;
  compute_line_loads();
  apply_bc_load_width();
  const bool design_code_path = member_type_mark == "2007";
  if (!design_code_path) {
    append_prefix_combinations();
    build_load_record_sa();
    build_load_record_a();
    build_load_record_b();
  }
  draw_load_text();
  bool built = true;
  auto fill = [&built](bool ok) { built = built && ok; };
  fill(fill_chord_table(bottom_chords, bottom_set, true));
  fill(built && fill_chord_table(top_chords, top_set, false));
  fill(built && fill_chord_table(horizontal_chords, horizontal_set, false));
  fill(built && fill_web_table());
  fill(built && fill_marker_table(supports, support_set, true));
  fill(built && fill_marker_table(point_loads, point_load_set, false));
  if (built) report_missing_supports();
  if (!built) {
    refuse_analysis();
  } else if (supports.count() >= 2) {
    join_bottom_chords();
    join_top_chords();
    join_horizontal_chords();
    join_webs();
    member_group *const b = &bottom_chords, *const t = &top_chords, *const h = &horizontal_chords, *const w = &webs;
    const std::pair<member_group*, member_group*> crossings[] = {{b, b}, {b, t}, {b, w}, {t, w}, {t, b}, {t, h}, {t, t},
                                                                 {h, t}, {h, w}, {w, b}, {w, t}, {w, h}, {w, w}};
    for (const auto& [target, cutting] : crossings) fill(built && split_members(*target, *cutting));
    drop_supports_to_members(top_chords);
    drop_supports_to_members(bottom_chords);
    snap_supports_to_member_ends(webs);
    snap_supports_to_member_ends(top_chords);
    snap_supports_to_member_ends(bottom_chords);
    for (const member_group* cutting : {&supports, &point_loads})
      for (member_group* target : {b, t, h, w}) fill(built && split_members(*target, *cutting));
    fill(built && split_webs_at_restraints(webs));
    compute_all_member_lengths();
    if (design_code_path)
      for (member_group* chord : {b, t, h}) fill(built && split_at_midpoints(*chord));
    mark_boxed_chords(bottom_chords, boxed_bottom_set, true);
    mark_boxed_chords(top_chords, boxed_top_set, false);
    mark_boxed_chords(horizontal_chords, boxed_horizontal_set, false);
    mark_boxed_webs(webs);
    for (const member_group* g : {b, t, h, w}) fill(built && add_member_end_nodes(*g));
    fill(built && add_point_load_nodes(point_loads));
    attach_point_load_records();
    attach_capacity_texts();
    if (built && model_is_complete())
      choose_engine(mode);
    else
      refuse_analysis();
  } else {
    // Too few supports to stand on: nothing was solved, so no earlier run's reactions stay.
    keep_reactions_on_plan_lines(truss_id, {});
    if (sds_redraw(status_text, 1) == RTNORM && truss_type.find("JACK") == std::string::npos)
      set_xdata_text(status_text, "zt_status", "F");
  }
  release_selections();
}

// The plain-member path: the input file, the engine, the status on the label and the joint texts.
std::string zt_analysis::run_truss_engine(int mode) {
  if (!write_input_file()) {
    analysis_status = "Internal Error";
    keep_reactions_on_plan_lines(truss_id, {});
  } else {
    zt_analise engine;
    analysis_status = engine.RunTrussAnalysis(mode);
    utilisation = engine.worst_utilisation();
    // The walls under the truss read its reactions from the plan; a run that solved nothing
    // leaves none there.
    if (mode != 5)
      keep_reactions_on_plan_lines(truss_id, analysis_status == "Internal Error" ? std::vector<truss_support_reaction>()
                                                                                 : engine.support_reactions());
    if (analysis_status != "ERROR") engine.update_joint_texts(*this);
  }
  show_analysis_status();
  // The label's mark says whether the truss passed, for the commands that list failed trusses.
  if (analysis_status != "Passed" && sds_redraw(status_text, 1) == RTNORM)
    set_xdata_text(status_text, "zt_status", "F");
  if (mode == 1) zt_report::run_report();
  if (mode == 2) draw_numbering_diagram();
  return analysis_status;
}
