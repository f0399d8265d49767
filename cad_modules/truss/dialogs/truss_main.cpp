// The main truss dialog (c:ttd).
#include "truss_main.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/printing/print_surfaces.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "gui/Backend.h"
#include "gui/Dialogs.h"
#include "system/Folders.h"
#include "system/Process.h"
#include "truss/analysis/plan_reactions.h"
#include "truss/dialogs/dialog_helpers.h"
#include "truss/drawing/truss_details.h"
#include "truss/engineering/report/page_count.h"
#include "truss/engineering/truss_recheck.h"
#include "truss/model/truss_xdata.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControl;
using gui::TControlKind;

namespace {

constexpr const char* kSection = "Zelttruss";
const char* const kDiagrams[] = {"Summary",        "Node",         "Member",         "Deflection", "Bending",
                                 "Shear",          "Axial",        "Load",           "Node Input", "Member Input",
                                 "Material Input", "Node Results", "Member Results", "Capacities", "Complience"};

// The item becomes the caret of the list, selected; the other items keep their selection.
void make_caret(TControl& list, int i) {
  list.SetItemSelected(i, false);
  list.SetItemSelected(i, true);
}

// The buttons that work on more than one truss.
constexpr int kManyTrussButtons[] = {truss_main::kLocate,   truss_main::kSelectAll, truss_main::kDeselectAll,
                                     truss_main::kPrevious, truss_main::kNext,      truss_main::kCheck};

}  // namespace

truss_main::truss_main() : module_dialog("truss_main") {
  SetCaption("The Truss Builder");
  SetBorderStyle(gui::TBorderStyle::bsSizeable);
  SetClientSize(1000, 650);
  add_control(TControlKind::GroupBox, kGroup, "The Truss Builder").SetBounds(7, 5, 985, 630);
  add_control(TControlKind::TabControl, kTrussTab).SetBounds(15, 20, 230, 24).SetItems({"Trusses"});
  TControl& list = add_control(TControlKind::ListBox, kList).SetBounds(15, 46, 230, 496);
  list.SetMultiSelect(true);
  // The tab strip ends where the two drop-downs of the engineering diagrams begin, so that no tab
  // caption lies under them.
  add_control(TControlKind::TabControl, kViewTabs).SetBounds(255, 20, 467, 24);
  add_control(TControlKind::PaintBox, kView).SetBounds(255, 46, 724, 550);
  add_control(TControlKind::ListView, kTable).SetBounds(255, 46, 724, 550).SetVisible(false);
  add_control(TControlKind::ComboBox, kDiagram)
      .SetBounds(854, 15, 120, 21)
      .SetComboStyle(gui::TComboStyle::csDropDownList);
  add_control(TControlKind::ComboBox, kLoadCase)
      .SetBounds(727, 15, 120, 21)
      .SetComboStyle(gui::TComboStyle::csDropDownList);
  add_control(TControlKind::Button, kFilters, "Set Filters").SetBounds(23, 554, 160, 24).SetEnabled(false);
  add_control(TControlKind::Button, kSelectAll, "Select All").SetBounds(23, 580, 78, 24);
  add_control(TControlKind::Button, kDeselectAll, "Deselect All").SetBounds(107, 580, 78, 24);
  const std::pair<int, const char*> row[] = {{kOk, "To Cad"},    {kCancel, "Cancel"},     {kPrevious, "<< Previous"},
                                             {kNext, "Next >>"}, {kUnits, "To Imperial"}, {kCheck, "Check"},
                                             {kPrint, "Print"},  {kLocate, "Locate"}};
  const int xs[] = {23, 107, 192, 270, 348, 426, 504, 582};
  for (int k = 0; k < 8; ++k)
    add_control(TControlKind::Button, row[k].first, row[k].second).SetBounds(xs[k], 606, 76, 24);

  on(kList, notification::selection_changed, [this] {
    if (record.build_mode != 3) build_current(true);
  });
  on(kList, notification::double_clicked, [this] {
    if (caret() < 0) return;
    try {
      props.show_truss(record, caret());
      props.Show();
    } catch (const record_error& e) {
      sds_printf("\n%s\n", e.what());
    }
  });
  on(kNext, notification::clicked, [this] { step(1); });
  on(kPrevious, notification::clicked, [this] { step(-1); });
  on(kSelectAll, notification::clicked, [this] { select_all(true); });
  on(kDeselectAll, notification::clicked, [this] { select_all(false); });
  on(kCheck, notification::clicked, [this] { toggle_stepping(); });
  on(kUnits, notification::clicked, [this] { switch_units(); });
  on(kLocate, notification::clicked, [this] { locate(); });
  on(kPrint, notification::clicked, [this] { print(); });
  on(kViewTabs, notification::selection_changed, [this] {
    show_case_lists();
    refresh_view();
  });
  on(kDiagram, notification::drop_down, [this] {
    TControl& c = control(kDiagram);
    const int kept = c.ItemIndex();
    c.SetItems({std::begin(kDiagrams), std::end(kDiagrams)});
    c.SetItemIndex(kept >= 0 ? kept : 0);
  });
  on(kDiagram, notification::selection_changed, [this] {
    const TControl& c = control(kDiagram);
    if (c.ItemIndex() >= 0) diagram_text = c.Item(c.ItemIndex()).Caption;
    show_case_lists();
    refresh_view();
  });
  on(kLoadCase, notification::drop_down, [this] {
    TControl& c = control(kLoadCase);
    std::vector<std::string> cases;
    for (int k = 1; k <= record.load_case_count; ++k) cases.push_back("Load Case " + std::to_string(k));
    c.SetItems(cases);
    c.SetItemIndex(c.IndexOfItem(load_case_text));
  });
  on(kLoadCase, notification::selection_changed, [this] {
    const TControl& c = control(kLoadCase);
    if (c.ItemIndex() >= 0) load_case_text = c.Item(c.ItemIndex()).Caption;
    refresh_view();
  });
  TControl& view = control(kView);
  view.OnPaint = [this](TControl&, gui::TCanvas& canvas) {
    if (record.build_mode != 9 && (tab() == 0 || (tab() == 2 && diagram_item() <= 7))) draw_view(canvas);
  };
  view.OnMouseDown = [this](TControl&, gui::TMouseButton b, gui::TShiftState, int x, int y) {
    if (b == gui::TMouseButton::mbLeft) view_clicked(x, y);
  };
  view.OnMouseWheel = [this](TControl&, gui::TShiftState, int delta, gui::TPoint at) { return wheel(delta, at); };
  OnResize = [this](TControl&) {
    if (sized++ > 0) layout(ClientWidth(), ClientHeight());
  };
  step_timer_.OnTimer = [this](gui::TTimer&) { step(1); };
  pass_timer_.OnTimer = [this](gui::TTimer&) { status_step(); };
  list_box_.attach(control(kList));
  takeoff.recheck_selected_truss = [](truss_globals& t) {
    truss_recheck recheck;
    if (recheck.details.read_selected_truss() != RTNORM) return RTERROR;
    recheck.recheck(t);
    return t.takeoff_records.empty() ? RTERROR : RTNORM;
  };
  takeoff.append_drawn_truss = [](truss_globals& t) {
    truss_details details;
    if (details.read_truss_records() != RTNORM) return RTERROR;
    details.append_records(t);
    return RTNORM;
  };
}

void truss_main::run_ttd() {
  int savetime = 0;
  get_sysvar_integer("savetime", savetime);
  set_sysvar_integer("savetime", 0);
  // Nothing draws, moves or labels a plan line while the builder is open: its builds read the plan once.
  const truss_plan_session plan_once;
  truss_main dialog;
  if (dialog.DoModal() == kOk) dialog.draw_selected();
  dialog.report_refused();
  set_sysvar_integer("savetime", savetime);
}

// ---- start-up

bool truss_main::OnInitDialog() {
  module_dialog::OnInitDialog();
  get_drawing_units(display_factor, lunits, luprec);
  record.drawing_unit_factor = display_factor;
  record.lunits = lunits, record.luprec = luprec;
  SetCaption(get_dialog_title());
  zoom = 1;
  if (!load_trusses()) {
    // A system file that cannot be used is named with the line that cannot be read.
    if (!file.refusal.empty())
      sds_printf("\n%s...\n", file.refusal.c_str());
    else
      sds_printf("%s\n", kNoTrussDetails);
    fail_command();
    EndDialog(kCancel);
    return true;
  }
  record.job_details = build_job_details();
  control(kOk).SetCaption(record.build_mode == 3 ? "Update" : record.build_mode == 4 ? "Append" : "To Cad");
  control(kViewTabs).SetItems({"Fabrication", "Bill of Materials", "Engineering"});
  control(kViewTabs).SetItemIndex(0);
  control(kUnits).SetCaption(lunits == 2 ? "To Imperial" : "To Metric");
  fill_truss_list(0);
  // Drawn trusses read back with the recheck are in the record as it left them.
  drawable_ = record.build_mode == 3;
  if (record.build_mode != 3) build(0);
  show_governing_case();
  refresh_list_entry(0);
  refresh_view();
  restore_window_size();
  props.initialise();
  props.owner_request = [this](int request) { on_child_message(request); };
  members.initialise();
  start_status_pass();
  return true;
}

bool truss_main::load_trusses() {
  // A plan line whose record is damaged stops the take-off, named as the system file's refusals are.
  try {
    if (takeoff.take_off(record) != 1) return false;
  } catch (const record_error& e) {
    file.refusal = e.what();
    return false;
  }
  // Nothing taken off and no truss built before: there is no truss to build.
  if (takeoff.took_built_in) {
    file.refusal =
        "Sorry...No take-off was found: lay the trusses out, code their supports (ts), label them (tl) and take them "
        "off (tto)";
    return false;
  }
  // Records read back from a drawn truss come with their own data records.
  if (record.build_mode == 3) return !record.takeoff_records.empty();
  return file.load_truss_data(record) == 1;
}

void truss_main::restore_window_size() {
  std::string stored;
  const gui::TSize screen = gui::Backend().ScreenSize();
  if (!read_setting(kSection, "TTD Size", stored)) {
    SetWindowState(gui::TWindowState::wsMaximized);
    return;
  }
  // A kept size that is no number as a whole is none: the window opens maximized.
  double sides[4] = {0, 0, 0, 0};
  for (int k = 0; k < 4; ++k)
    if (!truss_dialogs::whole_number(later_field(stored, k), sides[k])) {  // a size cut short is none too
      SetWindowState(gui::TWindowState::wsMaximized);
      return;
    }
  const int top = static_cast<int>(sides[0]), bottom = static_cast<int>(sides[1]), left = static_cast<int>(sides[2]),
            right = static_cast<int>(sides[3]);
  if (right - left > 0.95 * screen.cx || bottom - top > 0.95 * screen.cy || right <= left || bottom <= top) {
    SetWindowState(gui::TWindowState::wsMaximized);
    return;
  }
  SetWindowBounds({left, top, right, bottom});
}

// ---- the list

std::string truss_main::list_entry(int i) const {
  const std::string& takeoff_record = string_list_get(record.takeoff_records, i);
  return record_field(takeoff_record, "takeoff record", "the truss dialog", 2, "value") + "   " +
         truss_type_name(record_field(takeoff_record, "takeoff record", "the truss dialog", 4, "value"));
}

void truss_main::fill_truss_list(int select) {
  TControl& list = control(kList);
  list.ClearItems();
  for (int i = 0; i < static_cast<int>(record.takeoff_records.size()); ++i) {
    const std::string code =
        record_field(string_list_get(record.engineer_records, i), "string list get", "the truss dialog", 0, "code");
    list.AddItem(code == "F" ? "** " + list_entry(i) + " **" : list_entry(i));
  }
  if (select >= 0 && select < list.ItemCount()) make_caret(list, select);
}

void truss_main::refresh_list_entry(int i) {
  TControl& list = control(kList);
  if (i < 0 || i >= list.ItemCount()) return;
  const std::string code =
      record_field(string_list_get(record.engineer_records, i), "string list get", "the truss dialog", 0, "code");
  const bool marked = code == "F" || code == "S" || code == "T" || code == "E";
  gui::TItem item;
  item.Caption = marked ? "** " + list_entry(i) + " **" : list_entry(i);
  list.DeleteItem(i);
  list.InsertItem(i, item);
  make_caret(list, i);
}

int truss_main::caret() const { return control(kList).ItemIndex(); }
int truss_main::tab() const { return control(kViewTabs).ItemIndex() < 0 ? 0 : control(kViewTabs).ItemIndex(); }
int truss_main::diagram_item() const {
  for (int i = 0; i < 15; ++i)
    if (diagram_text == kDiagrams[i]) return i;
  return 0;
}

// A truss whose records a step refuses is not built: it is named with the refusal, once, and the
// run fails when the builder closes, so that no truss taken off is lost without a word.
int truss_main::build(int i) {
  ++builds_;
  const std::string label = truss_label(i);
  // The builder keeps the two below past this build (a print builds again): what they tell lives
  // in the dialog.
  std::string& asked = asked_;
  asked.clear();
  // Asked of the truss being built, whichever build (a print's too) asks.
  // A label is designed for the worst of its plan lines: each is asked about in turn.
  builder.engineering.standing_loads_of = [this, &asked](const std::vector<double>& supports) {
    std::vector<standing_load> loads =
        loads_standing_on(builder.engineering.building_label, supports, builder.engineering.design_line).loads;
    asked = standing_loads_text(loads) + asked.substr(std::min(asked.size(), asked.find("widths")));
    return loads;
  };
  builder.engineering.roof_widths_of = [this, &asked](const std::vector<double>& supports) {
    roof_widths widths = roof_widths_of(builder.engineering.building_label, supports, builder.engineering.design_line);
    asked = asked.substr(0, asked.find("widths")) + roof_widths_text(widths);
    return widths;
  };
  builder.engineering.design_lines_of = [this](const std::vector<double>& supports) {
    return design_lines_of(builder.engineering.building_label, supports);
  };
  try {
    drawable_ = builder.build_truss(record, i) == 1;
    built_[i] = {builder.engineering.support_places,
                 asked + kept_inputs_text(label, builder.engineering.support_places), nullptr, false,
                 builder.engineering.design_line};
    // A truss standing on this one that the analysis could not put on a chord is not carried: the
    // walls take none of this truss's reactions, as its design lacks that load.
    const std::vector<std::string>& unplaced = builder.engineering.unplaced_point_loads;
    const bool whole = unplaced.empty();
    if (drawable_ && !whole) {
      standing_failed_ = true;
      for (const std::string& load : unplaced)
        sds_printf("\nTruss %s: %s is not analysed: it is not designed for it...\n", label.c_str(), load.c_str());
    }
    if (drawable_) cutting.build_cutting_list(record);
    // The walls under the truss read its reactions from the plan: a build whose frame was not
    // solved leaves none there.
    const own_roof_of_lines own_roof{builder.engineering.support_places, [this](const roof_widths& widths) {
                                       return builder.engineering.support_reactions(record, &widths);
                                     }};
    keep_reactions_on_plan_lines(
        truss_label(i),
        drawable_ && whole ? builder.engineering.support_reactions(record) : std::vector<truss_support_reaction>(),
        false, &builder.engineering.standing_loads, &own_roof);
    built_[i].record = std::make_shared<const truss_globals>(record), built_[i].drawable = drawable_;
  } catch (const record_error& e) {
    drawable_ = false;
    built_[i] = {};
    keep_reactions_on_plan_lines(truss_label(i), {});
    if (std::find(refused_.begin(), refused_.end(), i) == refused_.end()) {
      refused_.push_back(i);
      sds_printf("\nTruss %s cannot be built, and gets no sheet: %s\n", truss_label(i).c_str(), e.what());
    }
  }
  return drawable_ ? 1 : 0;
}

// The record as truss i's last build left it, when nothing that build worked from has changed
// since: the session's records and libraries, the units, and what stands on the truss, its roof and
// the reactions kept on its lines. The sheets drawn so far and the other trusses' statuses stay as
// they are.
bool truss_main::reuse_build(int i) {
  const auto b = built_.find(i);
  if (b == built_.end() || !b->second.record) return false;
  const truss_globals& kept = *b->second.record;
  const auto at = static_cast<std::size_t>(i);
  if (kept.takeoff_records != record.takeoff_records || kept.shape_records != record.shape_records ||
      kept.geometry_records != record.geometry_records || kept.load_records != record.load_records ||
      kept.batten_records != record.batten_records || kept.material_library != record.material_library ||
      kept.fixing_library != record.fixing_library || kept.load_library != record.load_library ||
      kept.engineer_records.size() != record.engineer_records.size() || at >= kept.engineer_records.size() ||
      kept.engineer_records[at] != record.engineer_records[at] || kept.lunits != record.lunits ||
      kept.luprec != record.luprec || kept.drawing_unit_factor != record.drawing_unit_factor ||
      kept.build_mode != record.build_mode || kept.job_details != record.job_details ||
      kept.material_selection != record.material_selection)
    return false;
  if (settled_at_ != builds_ && !b->second.supports.empty() &&
      settle_inputs_text(truss_label(i), b->second.supports, b->second.line) != b->second.standing)
    return false;
  truss_globals now = std::move(record);
  record = kept;
  record.engineer_records = std::move(now.engineer_records);
  record.view_number = now.view_number, record.view_total = now.view_total, record.output_mode = now.output_mode;
  record.sheet_x0 = now.sheet_x0, record.sheet_y0 = now.sheet_y0, record.sheet_x1 = now.sheet_x1,
  record.sheet_y1 = now.sheet_y1, record.sheets_right_edge = now.sheets_right_edge;
  record.view_scale = now.view_scale, record.view_zoom = now.view_zoom;
  drawable_ = b->second.drawable;
  return true;
}

int truss_main::build_once(int i) { return reuse_build(i) ? (drawable_ ? 1 : 0) : build(i); }

void truss_main::ask_the_plan(truss_engineering& engineering) {
  engineering.standing_loads_of = [&engineering](const std::vector<double>& supports) {
    return loads_standing_on(engineering.building_label, supports, engineering.design_line).loads;
  };
  engineering.roof_widths_of = [&engineering](const std::vector<double>& supports) {
    return roof_widths_of(engineering.building_label, supports, engineering.design_line);
  };
  engineering.design_lines_of = [&engineering](const std::vector<double>& supports) {
    return design_lines_of(engineering.building_label, supports);
  };
}

std::string truss_main::truss_label(int i) const {
  return record_field(string_list_get(record.takeoff_records, i), "string list get", "the truss dialog", 2, "value");
}

// Each truss is analysed with the reactions the trusses standing on it keep: those it carries are
// analysed first. Every truss not built yet is built, then each whose loads standing on it have
// changed since its analysis (a truss under it analysed after it) is analysed again, until none
// changes: on any of its plan lines, and the roof and ceiling its chords carry there too, where
// along them as well as how much, so that building again from the drawing keeps what one session
// kept. Trusses that stand on each other in a cycle, whose loads never settle, are named; so
// are the loads a truss could not place on a chord, and the trusses crossing one that keep no
// reactions, whose loads on it are not known. The first two fail the run as the builder closes.
void truss_main::settle_standing_loads() {
  const int count = static_cast<int>(record.takeoff_records.size());
  const auto standing_now = [this](int i) {
    const auto b = built_.find(i);
    if (b == built_.end()) return std::string("?");
    return settle_inputs_text(truss_label(i), b->second.supports, b->second.line);
  };
  // A chain of trusses standing on trusses is a few deep (a jack on a truncated truss on a
  // girder): loads still changing after this many rounds go round a cycle.
  constexpr int kRounds = 10;
  // Those never built, each after the trusses standing on it, so that it is built once.
  std::vector<std::string> labels;
  for (int i = 0; i < count; ++i) labels.push_back(truss_label(i));
  const std::vector<std::size_t> order = standing_order(labels);
  for (const std::size_t i : order)
    if (built_.find(static_cast<int>(i)) == built_.end()) build(static_cast<int>(i));
  // No build since the last settling found every truss built as it stands: none has moved.
  const bool unchanged = settled_at_ == builds_;
  std::vector<int> stale;
  for (int round = 0; !unchanged && round <= std::min(count + 1, kRounds); ++round) {
    stale.clear();
    for (const std::size_t k : order) {
      const int i = static_cast<int>(k);
      const auto b = built_.find(i);
      if (b == built_.end() || (!b->second.supports.empty() && standing_now(i) != b->second.standing))
        stale.push_back(i);
    }
    if (stale.empty()) break;
    // Those never built cannot be stale again; what stands on each other keeps changing.
    for (const int i : stale) build(i);
  }
  // Each truss built now stands on what it was built with, until the next build.
  if (stale.empty()) settled_at_ = builds_;
  if (!stale.empty()) {
    // Their reactions are not what any design carries: the walls take their share instead.
    std::string names;
    for (const int i : stale) {
      names += (names.empty() ? "" : ", ") + truss_label(i);
      keep_reactions_on_plan_lines(truss_label(i), {});
    }
    sds_printf(
        "\nTrusses %s stand on each other in a cycle: the loads each puts on the others never settle, and they "
        "are not designed for them. Lay them so that each stands on walls or on trusses that do not stand on it...\n",
        names.c_str());
    standing_failed_ = true;
  }
  for (int i = 0; i < count; ++i) {
    const auto b = built_.find(i);
    if (b == built_.end() || b->second.supports.empty()) continue;
    const loads_on_truss on = loads_standing_on(truss_label(i), b->second.supports);
    for (const std::string& name : on.unknown)
      sds_printf(
          "\nTruss %s: %s crosses it and keeps no reactions (not analysed, or its frame not solved): what it puts "
          "on %s is not in its design...\n",
          truss_label(i).c_str(), name.c_str(), truss_label(i).c_str());
    for (const std::string& name : on.unreadable)
      sds_printf("\nTruss %s: the reactions %s keeps cannot be read: what it puts on %s is not in its design...\n",
                 truss_label(i).c_str(), name.c_str(), truss_label(i).c_str());
  }
}

// The trusses taken off that could not be built, named again as the builder closes; the run fails.
void truss_main::report_refused() const {
  if (standing_failed_) fail_command();
  if (refused_.empty()) return;
  std::string names;
  for (int i : refused_) names += (names.empty() ? "" : ", ") + truss_label(i);
  sds_printf(
      "\nNot built, and drawn on no sheet: %s. Mend the system file's records named above, then build "
      "again...\n",
      names.c_str());
  fail_command();
}

// ---- the status pass

// The pass begins at its timer's first tick, once the dialog shows; until then the designer may
// use the dialog as after the pass.
void truss_main::start_status_pass() {
  pass_.clear();
  enable_controls(true);
  pass_pending_ = record.build_mode != 3 && caret() >= 0;
  pass_timer_.SetEnabled(pass_pending_);
}

void truss_main::begin_status_pass() {
  pass_pending_ = false;
  const int current = caret();
  if (current < 0) return;
  control(kList).SetItemSelected(current, false);
  for (int i = 0; i < control(kList).ItemCount(); ++i)
    if (i != current) pass_.push_back(i);
  pass_.push_back(current);
  enable_controls(false);
}

// One truss per tick: it is built, its entry marked, and it goes out of the selection; the caret
// truss comes last and stays built, selected and shown.
void truss_main::status_step() {
  if (pass_pending_) begin_status_pass();
  if (pass_.empty()) {
    pass_timer_.SetEnabled(false);
    return;
  }
  const int i = pass_.front();
  pass_.erase(pass_.begin());
  build(i);
  show_governing_case();
  refresh_list_entry(i);
  if (!pass_.empty()) {
    control(kList).SetItemSelected(i, false);
    return;
  }
  pass_timer_.SetEnabled(false);
  settle_standing_loads();
  for (int k = 0; k < control(kList).ItemCount(); ++k) refresh_list_entry(k);
  build(i);
  show_governing_case();
  make_caret(control(kList), i);
  refresh_view();
  enable_controls(true);
}

void truss_main::enable_controls(bool on) {
  for (int id : {kViewTabs, kTrussTab, kOk, kCancel, kUnits, kPrint, kLocate, kGroup, kSelectAll, kDeselectAll,
                 kPrevious, kNext, kCheck})
    control(id).SetEnabled(on);
  // No build may start while the status pass builds: the list waits too.
  control(kList).SetEnabled(on);
  list_box_.enabled = on ? 1 : 0;
  show_case_lists();
  if (control(kList).ItemCount() < 2)
    for (int id : kManyTrussButtons) control(id).SetEnabled(false);
}

void truss_main::show_case_lists() {
  const bool engineering = tab() == 2;
  control(kDiagram).SetVisible(engineering);
  control(kLoadCase).SetVisible(engineering && diagram_item() > 0);
}

void truss_main::show_governing_case() {
  if (record.element_count > 0 && !record.element_cases.empty() && record.element_cases.size() > 1)
    load_case_text = "Load Case " + format_real(record.element_cases[1][26] + 1, 2, 0);
  TControl& c = control(kLoadCase);
  c.SetItems({load_case_text});
  c.SetItemIndex(0);
  show_case_lists();
}

// ---- the handlers

void truss_main::build_current(bool reset_zoom) {
  const int i = caret();
  if (i < 0) return;
  enable_controls(false);
  build(i);
  show_governing_case();
  refresh_list_entry(i);
  if (reset_zoom) zoom = 1;
  refresh_view();
  enable_controls(true);
}

void truss_main::step(int by) {
  TControl& list = control(kList);
  const int count = list.ItemCount();
  if (count == 0) return;
  const int current = std::max(0, caret());
  list.SetItemSelected(current, false);
  const int next = (current + by + count) % count;
  make_caret(list, next);
  if (record.build_mode == 3) return;
  build(next);
  show_governing_case();
  refresh_list_entry(next);
  refresh_view();
}

void truss_main::select_all(bool on) {
  TControl& list = control(kList);
  const int current = caret();
  for (int i = 0; i < list.ItemCount(); ++i) list.SetItemSelected(i, on);
  if (current >= 0) make_caret(list, current);
}

void truss_main::toggle_stepping() {
  TControl& check = control(kCheck);
  if (check.Caption() == "Check") {
    const int current = caret();
    for (int i = 0; i < control(kList).ItemCount(); ++i)
      if (i != current) control(kList).SetItemSelected(i, false);
    enable_controls(false);
    check.SetEnabled(true);
    step_timer_.SetEnabled(true);
    check.SetCaption("Stop");
    return;
  }
  step_timer_.SetEnabled(false);
  enable_controls(true);
  check.SetCaption("Check");
}

void truss_main::switch_units() {
  const bool imperial = display_factor != 1.0;
  display_factor = imperial ? 1.0 : 1 / 25.4;
  lunits = imperial ? 2 : 4;
  luprec = imperial ? 0 : 6;
  record.lunits = lunits, record.luprec = luprec;
  control(kUnits).SetCaption(imperial ? "To Imperial" : "To Metric");
  refresh_view();
}

void truss_main::locate() {
  const int i = caret();
  if (i < 0) return;
  sds_redraw(nullptr, 1);
  SetWindowState(gui::TWindowState::wsMinimized);
  finder.locate(
      record_field(string_list_get(record.takeoff_records, i), "string list get", "the truss dialog", 2, "value"));
  // The markers are looked at with the dialog out of the way.
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  SetWindowState(gui::TWindowState::wsMaximized);
}

// The pages the print makes, as it lays them out: the truss sheet, the materials usage and the
// design summary once a truss (flags 0 to 2), each diagram and table (flags 3 to 16) once a load
// case printed, which is every case of each truss with flag 17 and the one shown without; a table
// or a materials usage longer than a page as many pages as it runs over, as on the PDF print's A4
// (a printer of other paper may take a page more or less).
int truss_main::count_print_sheets(const std::string& options) {
  std::vector<int> selected;
  for (int i = 0; i < control(kList).ItemCount(); ++i)
    if (control(kList).ItemSelected(i)) selected.push_back(i);
  if (selected.empty()) return 0;
  // Counting builds each selected truss into the record: the truss shown is put back however the
  // count ends, so that a truss that fails to build is not left in the record behind the one shown.
  struct shown_again {
    truss_main& d;
    ~shown_again() {
      if (d.caret() >= 0) d.build_once(d.caret());
    }
  } again{*this};
  const int load_case =
      static_cast<int>(number_or_refuse(record_field(load_case_text, "load case text", "the truss dialog", 2, "value"),
                                        "the load case list", "load case"));
  // The paper is measured on a PDF surface that is never finished: it leaves no file. Making it may
  // start the toolkit, which makes itself the dialogs' back-end: the session's own is put back.
  gui::IBackend* session = &gui::Backend();
  std::unique_ptr<print_surface> paper = make_pdf_surface(
      sys::TempDir() + "zelttruss-pages-" + std::to_string(sys::CurrentProcessId()) + ".pdf", 210, 297, 600);
  gui::SetBackend(session);
  int pages = 0;
  if (paper) {
    pages = count_print_pages(record, *paper, selected, options, load_case, &truss_main::ask_the_plan);
  } else {
    // Without a surface to measure on, a page for each table.
    const std::string flags = record_field(options, "options", "the truss dialog", 0, "flags");
    const auto on = [&](std::size_t k) { return k < flags.size() && flags[k] == '1' ? 1 : 0; };
    int once = 0, per_case = 0;
    for (std::size_t k = 0; k < 3; ++k) once += on(k);
    for (std::size_t k = 3; k < 17; ++k) per_case += on(k);
    pages = (once + per_case * (on(17) ? record.load_case_count : 1)) * static_cast<int>(selected.size());
  }
  return pages;
}

void truss_main::print() {
  enable_controls(false);
  struct enabled_again {
    truss_main& d;
    ~enabled_again() { d.enable_controls(true); }
  } again{*this};
  std::string options;
  if (truss_poptions::choose(options) != kOk) return;
  // What is printed is each truss with what stands on it and the roof beside it as they settle.
  settle_standing_loads();
  for (truss_build* b :
       {&printer.builder, &eprint.generator, &eprint.page.builder, &ereport.builder, &ereport.sheet.builder}) {
    ask_the_plan(b->engineering);
    // A truss the settling left as built is printed as built, not built again.
    b->kept_build = [this](truss_globals& t, int i) {
      const bool shown = drawable_;
      const bool kept = &t == &record && reuse_build(i);
      const int built = drawable_ ? 1 : 0;
      drawable_ = shown;
      return kept ? built : -1;
    };
  }
  int sheets = 0;
  try {
    sheets = count_print_sheets(options);
  } catch (const record_error& e) {
    // A truss that cannot be built cannot be printed either: nothing is asked or printed.
    sds_printf("\n%s\n", e.what());
    fail_command();
    return;
  }
  // Nothing chosen to print: no job, so that no empty sheet comes out of the printer.
  if (sheets == 0) return;
  if (sheets >= 151 &&
      gui::MessageBox(
          "You have elected to print out " + std::to_string(sheets) + " sheets...\nDo you wish to continue...",
          get_dialog_title(), gui::MB_YESNO | gui::MB_ICONSTOP | gui::MB_TOPMOST | gui::MB_SETFOREGROUND) != gui::IDYES)
    return;
  gui::TPrintRequest request;
  request.Landscape = true;
  if (!gui::ExecutePrintDialog(request)) return;
  std::vector<int> selected;
  for (int i = 0; i < control(kList).ItemCount(); ++i)
    if (control(kList).ItemSelected(i)) selected.push_back(i);
  const int load_case =
      static_cast<int>(number_or_refuse(record_field(load_case_text, "load case text", "the truss dialog", 2, "value"),
                                        "the load case list", "load case"));
  // One job: the sheets and the diagrams lie landscape, the materials usage and the tables portrait.
  // Painting the pages may start the toolkit, which makes itself the dialogs' back-end: the
  // session's own back-end (which may be answering a script) is put back after the job.
  gui::IBackend* session = &gui::Backend();
  std::unique_ptr<print_surface> surface = make_chosen_surface("Truss Details", gui::TPageOrientation::Landscape);
  if (!surface) return;
  try {
    if (print_flag(options, 0)) printer.print_sheets(record, *surface, selected);
    if (print_flag(options, 1)) {
      set_page_orientation(*surface, gui::TPageOrientation::Portrait);
      ereport.print_materials_report(record, *surface, selected);
    }
    set_page_orientation(*surface, gui::TPageOrientation::Landscape);
    eprint.print_report(record, *surface, selected, options, load_case);
    set_page_orientation(*surface, gui::TPageOrientation::Portrait);
    ereport.print_tables(record, *surface, selected, options, load_case);
    surface->end_document();
  } catch (const record_error& e) {
    // The job is given up and the printer let go before the reason is told.
    surface.reset();
    sds_printf("\n%s\n", e.what());
    fail_command();
  }
  surface.reset();
  gui::SetBackend(session);
  // The prints regenerate each truss into the record: the truss shown is put back as it was built.
  if (caret() >= 0) build_once(caret());
  refresh_view();
}

// The member under the pointer: its group's member dialog shows it.
void truss_main::view_clicked(int x, int y) {
  if (!drawable_) return;
  const truss_point p{std::trunc((x - view_origin.X) * scale / zoom), std::trunc(-(y - view_origin.Y) * scale / zoom)};
  std::string letter;
  int index = -1;
  lister.find_member(record, p, letter, index);
  const struct {
    char code;
    const char* kind;
    const member_table* members;
  } groups[] = {{'B', "Bottom Chord", &record.bottom_chord_members},
                {'T', "Top Chord", &record.top_chord_members},
                {'H', "Horizontal Chord", &record.horizontal_chord_members},
                {'W', "Web", &record.web_members},
                {'R', "Rail", &record.rail_members}};
  if (letter.empty() || index < 0) return;
  // A member whose record is damaged is not shown: the command line says why.
  try {
    for (const auto& g : groups)
      if (letter[0] == g.code) members.set_member(record, *g.members, index, g.kind);
  } catch (const record_error& e) {
    sds_printf("\n%s\n", e.what());
    return;
  }
  members.Show();
}

bool truss_main::wheel(int delta, gui::TPoint at) {
  if (!(tab() == 0 || (tab() == 2 && diagram_item() <= 7))) return false;
  const TControl& view = control(kView);
  if (at.X < 0 || at.Y < 0 || at.X > view.Width() || at.Y > view.Height()) return false;
  wheel_point = at;
  zoom = delta > 0 ? zoom + 0.5 : std::max(1.0, zoom - 0.5);
  refresh_view();
  return true;
}

void truss_main::refresh_view() {
  TControl& table = control(kTable);
  const int item = diagram_item();
  if (tab() == 1) {
    table.SetVisible(true);
    control(kView).SetVisible(false);
    if (drawable_) cutting.show_cutting_list(record, table);
    return;
  }
  if (tab() == 2 && item >= 8) {
    table.SetVisible(true);
    control(kView).SetVisible(false);
    if (drawable_ && caret() >= 0)
      engdata.show_table(record, caret(), load_case_text + " - " + diagram_text, table, item);
    return;
  }
  table.SetVisible(false);
  control(kView).SetVisible(true);
  control(kView).Invalidate();
}

void truss_main::draw_view(gui::TCanvas& canvas) {
  const TControl& view = control(kView);
  const int w = std::max(1, view.Width()), h = std::max(1, view.Height());
  canvas.Brush.Color = gui::clBlack;
  canvas.Brush.Style = gui::TBrushStyle::bsSolid;
  canvas.FillRect({0, 0, w, h});
  canvas.Pen.Color = gui::clGray;
  canvas.FrameRect({0, 0, w, h});
  if (!drawable_ || caret() < 0) return;
  cad.set_truss_extents(record);
  const double margin = display_factor == 1.0 ? 1500 : 1800;
  const double wm = cad.width + margin, hm = cad.height + margin;
  gui::TDeviceContext dc(canvas);
  dc.SetMapMode(gui::TMapMode::Isotropic);
  dc.SetWindowExt(static_cast<int>(wm / zoom), static_cast<int>(-hm / zoom));
  dc.SetViewportExt(w, h);
  scale = std::max(hm / h, wm / w);
  if (zoom == 1) {
    const double overhang = record.bottom_left.x - record.top_left_end.x;
    view_origin = {static_cast<int>(w / 2.0 - (cad.width / 2 - overhang) / scale * zoom),
                   static_cast<int>(h / 2.0 + (cad.height / 2) / scale * zoom)};
    dc.SetViewportOrg(view_origin.X, view_origin.Y);
  } else {
    dc.SetViewportOrg(static_cast<int>(wheel_point.X - (wheel_point.X - view_origin.X) * zoom),
                      static_cast<int>(wheel_point.Y - (wheel_point.Y - view_origin.Y) * zoom));
  }
  record.view_scale = scale, record.view_zoom = zoom;
  if (tab() == 2)
    linedwg.draw_diagram(record, dc, caret(), load_case_text + " - " + diagram_text, diagram_item());
  else {
    try {
      fabrication.draw_fabrication_view(record, dc);
    } catch (const record_error& e) {
      sds_printf("\n%s\n", e.what());
    }
  }
}

// ---- closing

void truss_main::OnOK() {
  chosen.clear();
  for (int i = 0; i < control(kList).ItemCount(); ++i)
    if (control(kList).ItemSelected(i)) chosen.push_back(i);
  if (chosen.empty()) {
    sds_progress_start("To Cad", 100);
    sds_progress_end();
    return;
  }
  step_timer_.SetEnabled(false);
  pass_timer_.SetEnabled(false);
  pass_.clear();
  pass_pending_ = false;
  EndDialog(kOk);
}

void truss_main::draw_selected() {
  settle_standing_loads();
  sds_progress_start("To Cad", 100);
  record.view_total = static_cast<int>(chosen.size());
  cad.prepare_drawing(record);
  truss_xdata::register_apps(record);
  double done = 0;
  for (int i : chosen) {
    // The settling above built each truss with what stands on it now: its build is drawn.
    if (build_once(i) == 1) cad.draw_truss(record, i);
    done += 100.0 / static_cast<double>(chosen.size());
    sds_progress_step(static_cast<long>(done));
  }
  sds_progress_end();
  sds_redraw(nullptr, 1);
}

void truss_main::OnCancel() {
  if (record.build_mode == 9) return;
  const gui::TRect r = WindowBounds();
  write_setting(kSection, "TTD Size",
                std::to_string(r.Top) + " " + std::to_string(r.Bottom) + " " + std::to_string(r.Left) + " " +
                    std::to_string(r.Right));
  step_timer_.SetEnabled(false);
  pass_timer_.SetEnabled(false);
  EndDialog(kCancel);
}

int truss_main::on_child_message(int wparam) {
  try {
    if (wparam == 0) props.save_truss(record, std::max(0, caret()));
    if (wparam == 1) props.materials.load_shape_from_system(record);
  } catch (const record_error& e) {
    sds_printf("\n%s\n", e.what());
  }
  if (wparam == 2) {
    const int current = std::max(0, caret());
    fill_truss_list(current);
    build(current);
    show_governing_case();
    refresh_list_entry(current);
    refresh_view();
  }
  return 1;
}

void truss_main::layout(int cx, int cy) {
  if (record.build_mode == 9) return;
  TControl &group = control(kGroup), &list = control(kList), &view = control(kView), &tabs = control(kViewTabs);
  group.SetBounds(group.Left(), group.Top(), cx - 15, cy - 20);
  list.SetBounds(list.Left(), list.Top(), list.Width(), cy - 154);
  view.SetBounds(view.Left(), view.Top(), cx - view.Left() - 21, cy - 100);
  control(kTable).SetBounds(view.Left(), view.Top(), view.Width(), view.Height());
  const int right = view.Left() + view.Width(), top = tabs.Top();
  tabs.SetBounds(tabs.Left(), tabs.Top(), right - 257 - tabs.Left(), tabs.Height());
  TControl &diagram = control(kDiagram), &cases = control(kLoadCase);
  diagram.SetBounds(right - 125, top - 5, diagram.Width(), diagram.Height());
  cases.SetBounds(right - 252, top - 5, cases.Width(), cases.Height());
  const auto place = [this](int id, int x, int y) {
    TControl& b = control(id);
    b.SetBounds(x, y, b.Width(), b.Height());
  };
  place(kFilters, 23, cy - 96);
  place(kSelectAll, 23, cy - 70);
  place(kDeselectAll, 107, cy - 70);
  const int ids[] = {kOk, kCancel, kPrevious, kNext, kUnits, kCheck, kPrint, kLocate};
  const int xs[] = {23, 107, 192, 270, 348, 426, 504, 582};
  for (int k = 0; k < 8; ++k) place(ids[k], xs[k], cy - 44);
  refresh_view();
}
