// The member dialog: member rewrite, stud marks, panel label, cutting list and the panel tools.
#include "zf_list_member.h"
#include "object_dialog_util.h"

#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/module_files.h"
#include "common/geometry/geometry_arithmetic.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/records/member_vocabulary.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "common/views/view_helpers.h"
#include "framing/layout/zf_add_bath.h"
#include "framing/layout/zf_add_dims.h"
#include "framing/layout/zf_add_lintel.h"
#include "framing/layout/zf_add_service.h"
#include "framing/layout/zf_add_stud.h"
#include "framing/object_dialogs/dialog_numbers.h"
#include "framing/panel_detailing/zf_panel_list.h"
#include "framing/reports/zf_usage.h"
#include "gui/Dialogs.h"
#include "record_fields.h"

using gui::TControlKind;

namespace {

constexpr const char* kUsageKeywords[][2] = {{"Top Plate", "T_PLATE"},
                                             {"Bottom Plate", "B_PLATE"},
                                             {"Head", "HEAD"},
                                             {"Sill", "SILL"},
                                             {"Bath Rail", "BATH"},
                                             {"Std Noggin", "N_NOGGIN"},
                                             {"Solid Noggin", "S_NOGGIN"},
                                             {"Stud", "STUD"},
                                             {"Junction Stud", "JUNCTION"},
                                             {"Common Stud", "CSTUD"},
                                             {"Upper Stud", "USTUD"},
                                             {"Lower Stud", "LSTUD"},
                                             {"Jamb Stud", "JSTUD"},
                                             {"End Stud", "ESTUD"},
                                             {"Plaster Stud", "PSTUD"},
                                             {"Brace Stud", "BSTUD"},
                                             {"Truss Stud", "TSTUD"},
                                             {"Joist Stud", "FSTUD"},
                                             {"Boxed Stud", "YSTUD"},
                                             {"Beam Stud", "XSTUD"},
                                             {"SHS Stud", "SSTUD"},
                                             {"Girder Stud", "GSTUD"},
                                             {"Web", "WEB"},
                                             {"K Brace", "KBRACE"},
                                             {"Strap Brace", "SBRACE"},
                                             {"Blocking", "BLOCK"},
                                             {"Lintel", "LINTEL"},
                                             {"Head Beam", "PHEAD"}};

std::string without_first(const std::string& s) { return s.empty() ? s : s.substr(1); }

std::string colour_code_to_index_text(const std::string& code) {
  return format_integer(colour_code_to_index(code), 2, 0);
}

bool strictly_inside(const sds_point p, const sds_point ll, const sds_point ur) {
  return ll[0] < p[0] && p[0] < ur[0] && ll[1] < p[1] && p[1] < ur[1];
}

}  // namespace

std::vector<std::string> zf_list_member::usage_names() {
  return {"Top Plate", "Bottom Plate", "Head",    "Sill",        "Bath Rail", "Std Noggin", "Solid Noggin",
          "Stud",      "Web",          "K Brace", "Strap Brace", "Blocking",  "Lintel",     "Head Beam"};
}

std::string zf_list_member::usage_to_keyword(const std::string& usage) {
  for (const auto& pair : kUsageKeywords)
    if (usage == pair[0]) return pair[1];
  return usage;
}

zf_list_member::zf_list_member() : zf_object_dialog("zf_list_member", 620, 380) {
  add_group("Panel Material Properties", 10, 8, 320, 300);
  const struct {
    int id;
    const char* caption;
  } rows[] = {{kSystem, "System Name"}, {kMemberName, "Member Name"}, {kUsage, "Member Usage"},
              {kLabel1, "Panel Label"}, {kLength, "Member Length"},   {kColour, "Drafting Colour"}};
  int y = 34;
  for (const auto& r : rows) {
    add_label(r.caption, 22, y + 4, 120);
    if (r.id == kSystem || r.id == kMemberName || r.id == kUsage) {
      add_field(TControlKind::ComboBox, r.id, 146, y, 170);
    } else if (r.id == kLabel1) {
      add_control(TControlKind::Edit, kLabel1).SetBounds(146, y, 80, 24);
      add_state_edit(kLabel2, 232, y, 84);
    } else if (r.id == kColour) {
      add_state_edit(kColour, 146, y, 120, 24, true);
      add_button(kColourButton, "S", 272, y, 44, 24);
    } else {
      add_state_edit(r.id, 146, y, 170, 24, true);
    }
    y += 40;
  }
  add_button(kOk, "Change", 30, 330);
  add_button(kCancel, "Cancel", 180, 330);
  declare_tools();
  bind_text(kSystem, system);
  bind_text(kMemberName, member_name);
  bind_text(kUsage, usage);
  bind_text(kLabel1, label1);
  bind_text(kLabel2, label2);
  bind_text(kLength, length);
  bind_text(kColour, colour);
  on_action(kMemberName, notification::selection_changed, [this] { choose_member_name(); });
  on_action(kUsage, notification::selection_changed, [this] { usage_chosen_ = true; });
  on_action(kColourButton, notification::clicked, [this] { choose_colour(); });
}

void zf_list_member::declare_tools() {
  add_group("Tools", 340, 8, 270, 300);
  const struct {
    int id;
    const char* caption;
  } tools[] = {{kCreateCnc, "Create CNC"},
               {kUsageReport, "Usage Report"},
               {kUpdatePage, "Update Page"},
               {kUpdateAll, "Update All"},
               {kUpdateDwg, "Update Dwg"},
               {kDimension, "Dimension"},
               {kPrint, "Print"},
               {kAddLintel, "Add Lintel"},
               {kAddService, "Add Service"},
               {kAddBath, "Add Bath"},
               {kBoxStud, "Box Stud"},
               {kDoubleStud, "Double Stud"},
               {kSpare1, "Spare"},
               {kSpare2, "Spare"}};
  for (int i = 0; i < 14; ++i) {
    add_button(tools[i].id, tools[i].caption, 352 + 128 * (i % 2), 32 + 38 * (i / 2), 118, 30);
    if (tools[i].id == kSpare1 || tools[i].id == kSpare2) continue;
    on_user(tools[i].id, notification::clicked, [this, id = tools[i].id] {
      UpdateData(true);
      if (tool_out_) *tool_out_ = id;
      EndDialog(kCancel);
    });
  }
  control(kSpare2).SetEnabled(false);
}

void zf_list_member::run(const sds_name selection, int mode) {
  int tool = 0;
  run_on<zf_list_member>(selection, true, [&](zf_list_member& d) {
    d.mode = mode;
    d.tool_out_ = &tool;
  });
  if (!tool) return;
  run_tool(tool, selection);
}

// ---- opening

bool zf_list_member::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  read_units();
  if (mode == 0) find_panel_view();
  SetCaption(get_dialog_title());
  control(kBoxStud).SetEnabled(false);
  control(kDoubleStud).SetEnabled(false);
  std::vector<std::string> systems;
  list_files_with_extension(get_library_path(), "wal", systems);
  control(kSystem).SetItems(systems);
  control(kUsage).SetItems(usage_names());
  if (mode == 0) {
    read_first_member();
    fill_member_list();
  } else {
    for (int id : {kSystem, kMemberName, kUsage, kLabel1, kLabel2, kColourButton}) control(id).SetEnabled(false);
  }
  show_values();
  remember_opening_texts();
  return true;
}

// The panel is the numbered view whose window holds the first picked member: the members and
// the label changed together must belong to one frame, whatever the screen shows.
void zf_list_member::find_panel_view() {
  sds_name first;
  sds_point middle;
  if (!entity(0, first) || get_entity_centre(first, middle) != RTNORM) return;
  for (int n = 1;; ++n) {
    sds_point ll, ur;
    sds_name view;
    if (get_view_record_extents(n, ll, ur, view) != RTNORM) return;
    if (!strictly_inside(middle, ll, ur)) continue;
    bool present = false;
    const double height = read_kept_number(view, "detail text", describe_entity(view, "the panel view"),
                                           record_need::optional, kNotNegative, &present);
    if (!present) continue;
    text_height = height;
    panel_view_number = n;
    scan_panel(ll, ur);
    return;
  }
}

void zf_list_member::scan_panel(const sds_point lower_left, const sds_point upper_right) {
  lowest_plate = 100000000.0;
  resbuf_owner filter(sds_buildlist(RTDXF0, "trace,text", -3, 1001, "detail material,detail label", 0), sds_relrb);
  sds_name found;
  if (sds_ssget("c", lower_left, upper_right, filter.get(), found) != RTNORM) return;
  long n = 0;
  sds_sslength(found, &n);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(found, i, ent) != RTNORM) continue;
    std::string record;
    if (dialog_numbers::read_record(ent, kApp, "the detailed member", record) &&
        dialog_numbers::field_text(record, 0, "the member's record").find("B_PLATE") != std::string::npos) {
      sds_point c1, c2, c3, c4;
      if (get_entity_corners(ent, c1, c2, c3, c4) == RTNORM) lowest_plate = std::min({lowest_plate, c1[1], c3[1]});
    }
    if (has_xdata(ent, "detail label")) {
      label_entity[0] = ent[0];
      label_entity[1] = ent[1];
      dialog_numbers::read_record(ent, "detail tdata", "the detailed member", tdata);
      dialog_numbers::read_record(ent, "detail cdata", "the detailed member", cdata);
    }
  }
  sds_ssfree(found);
}

void zf_list_member::read_first_member() {
  sds_name first;
  if (!entity(0, first)) return;
  const double mm = get_member_length(first) / factor_;
  dialog_numbers::read_record(first, kApp, "the detailed member", material);
  dialog_numbers::read_record(first, "detail cdata", "the detailed member", cdata);
  dialog_numbers::read_record(first, "detail tdata", "the detailed member", tdata);
  system = dialog_numbers::field_text(tdata, 0, "the member's record");
  member_name = dialog_numbers::field_text(material, 7, "the member's record");
  usage = member_type_description(material);
  // Millimetres with no places in every drawing: the box names no unit.
  length = format_real(mm, 2, 0);
  label1 = dialog_numbers::field_text(cdata, 5, "the member's record");
  label2 = dialog_numbers::field_text(cdata, 6, "the member's record");
  colour = colour_code_to_index_text(dialog_numbers::field_text(material, 6, "the member's record"));
  const bool stud = dialog_numbers::field_text(material, 0, "the member's record").find("STUD") != std::string::npos;
  control(kBoxStud).SetEnabled(stud);
  control(kDoubleStud).SetEnabled(stud);
}

void zf_list_member::fill_member_list() {
  library_lines.clear();
  std::vector<std::string> names, lines;
  const std::string library = dialog_numbers::field_text(tdata, 0, "the member's record");
  std::string word = dialog_numbers::field_text(material, 0, "the member's record");
  if (word.find("STUD") != std::string::npos) word = without_first(word);
  if (!word.empty())
    for (const std::string& line : wall_system_lines(library)) {
      if (line.compare(0, 8, "MATERIAL") != 0 && line.compare(0, 6, "LINTEL") != 0) continue;
      const std::size_t at = line.find(word);
      if (at == std::string::npos) continue;
      library_lines.push_back(line.substr(at));
      names.push_back(dialog_numbers::field_text(library_lines.back(), 7, "the member's record"));
    }
  control(kMemberName).SetItems(names);
}

void zf_list_member::choose_member_name() {
  for (const std::string& line : library_lines) {
    if (dialog_numbers::field_text(line, 7, "the member's record") != member_name) continue;
    material = line;
    colour = colour_code_to_index_text(dialog_numbers::field_text(line, 6, "the member's record"));
    name_chosen_ = true;
    break;
  }
}

void zf_list_member::choose_colour() {
  if (choose_colour_text(colour) != RTNORM) return;
  colour_chosen_ = true;
  edit_state(kColour).show_grey_blue();
  control(kOk).SetEnabled(true);
}

// ---- Change

std::string zf_list_member::rewritten_record(const std::string& old) const {
  if (!name_chosen_ && !usage_chosen_) return old;
  // A chosen name brings its library material; otherwise the member keeps its own.
  std::string record = record_with_own_tail(name_chosen_ ? material : old, old, 12, 14);
  set_record_field(record, dialog_numbers::field_text(old, 0, "the member's record"), 0);
  const std::string keyword = usage_to_keyword(usage);
  const bool known = keyword != usage;
  if (known && (usage_chosen_ || dialog_numbers::field_text(material, 0, "the member's record") != keyword))
    set_record_field(record, keyword, 0);
  return trim_text(record, " ");
}

void zf_list_member::apply() {
  if (mode != 0) return;
  const long count = entity_count();
  sds_name first;
  std::string first_record;
  if (entity(0, first)) dialog_numbers::read_record(first, kApp, "the detailed member", first_record);
  if (count == 1) set_amend_all();
  const bool members_change = name_chosen_ || usage_chosen_ || colour_chosen_;
  for (long i = 0; members_change && i < count; ++i) {
    sds_name ent;
    std::string own;
    if (!entity(i, ent) || !dialog_numbers::read_record(ent, kApp, "the detailed member", own)) continue;
    if (without_first(dialog_numbers::field_text(own, 0, "the member's record")) !=
        without_first(dialog_numbers::field_text(first_record, 0, "the member's record")))
      continue;
    if (confirm_amend(ent, kAmendOpeningPrompt) != RTNORM) continue;
    if (colour_chosen_ || name_chosen_)
      set_entity_integer(ent, static_cast<int>(std::lround(number_or_refuse(colour, "the member dialog", "colour"))),
                         62);
    rewrite_member(ent, rewritten_record(own));
  }
  update_panel_label();
  rebuild_cutting_list();
}

void zf_list_member::rewrite_member(const sds_name ent, const std::string& record) const {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(ent, c1, c2, c3, c4) != RTNORM) return;
  const bool stud = dialog_numbers::field_text(record, 0, "the member's record").find("STUD") != std::string::npos;
  if (stud) erase_stud_mark(c1, c3);
  const double w = dialog_numbers::field_number(record, 2, "the member record") * factor_;
  if (w > 0) {
    sds_polar(c1, sds_angle(c1, c2), w, c2);
    sds_polar(c3, sds_angle(c3, c4), w, c4);
    set_entity_point(ent, c2, 11);
    set_entity_point(ent, c4, 13);
  }
  set_xdata_text(ent, kApp, record);
  c1[1] = c2[1] = std::min(c1[1], c3[1]);
  if (stud) draw_stud_mark(c1, c2, record);
  mark_entity(ent, 5);
}

void zf_list_member::erase_stud_mark(const sds_point p, const sds_point q) const {
  sds_point a = {p[0], p[1], p[2]}, left, b;
  const double probe = q[1] - 2.25 * text_height;
  if (probe <= p[1]) a[1] = probe;
  sds_polar(a, kPi, 5 * factor_, left);
  sds_polar(left, 0, 10 * factor_, b);
  resbuf_owner filter(sds_buildlist(RTDXF0, "lwpolyline", 8, "Panel_mark", 0), sds_relrb);
  sds_name found;
  if (sds_ssget("c", left, b, filter.get(), found) != RTNORM) return;
  erase_selection(found);
  sds_ssfree(found);
}

void zf_list_member::draw_stud_mark(sds_point p, sds_point q, const std::string& record) const {
  if (!(factor_ * 100 + lowest_plate > p[1])) return;
  const std::string group = dialog_numbers::field_text(record, 11, "the member's record");
  const double d0 = dialog_numbers::field_number(group, 0, "the member's section") * factor_;
  const double d1 = dialog_numbers::field_number(group, 1, "the member's section") * factor_;
  const double d2 = dialog_numbers::field_number(group, 2, "the member's section") * factor_;
  const double direction = q[0] > p[0] ? 0 : kPi;
  p[1] = lowest_plate - 2 * text_height;
  sds_polar(p, 1.5 * kPi, d0, q);
  sds_point r1, r2, r3, r4;
  sds_polar(p, direction, d1, r1);
  sds_polar(q, direction, d1, r2);
  sds_polar(r1, 1.5 * kPi, d2, r3);
  sds_polar(r2, 0.5 * kPi, d2, r4);
  resbuf_owner list(
      sds_buildlist(RTDXF0, "lwpolyline", 8, "Panel_mark", 90, 6, 10, r3, 10, r1, 10, p, 10, q, 10, r2, 10, r4, 0),
      sds_relrb);
  sds_entmake(list.get());
}

void zf_list_member::update_panel_label() {
  std::string handle;
  if (label_entity[0] || label_entity[1]) get_entity_string(label_entity, handle, 5);
  if (handle.size() < 2) {
    gui::MessageBox(std::string("Sorry...Panel Label Information Not Found...\n") + "Panel Label and System Name Can " +
                        "Not Updated...",
                    get_dialog_title(), gui::MB_OK | gui::MB_ICONSTOP);
    return;
  }
  set_record_field(tdata, system, 0);
  set_record_field(cdata, label1, 5);
  set_record_field(cdata, label2, 6);
  set_xdata_text(label_entity, "detail tdata", tdata);
  set_xdata_text(label_entity, "detail cdata", cdata);
  set_entity_string(label_entity, "Wall " + label1 + label2, 1);
}

void zf_list_member::rebuild_cutting_list() const {
  zf_panel_list list;
  if (!panel_view_number) return void(list.build_parts_list());
  get_drawing_units(list.units_factor, list.lunits, list.luprec);
  if (list.load_view(panel_view_number) == RTNORM && list.select_view_members() == RTNORM) list.build_lists();
}

// ---- tools

void zf_list_member::run_tool(int id, const sds_name members) {
  switch (id) {
    case kCreateCnc:
      if (create_cnc) create_cnc();
      break;
    case kUsageReport: zf_usage().run_for_drawing(); break;
    case kUpdatePage: zf_panel_list().build_parts_list(); break;
    case kUpdateAll: zf_panel_list().update_all_lists(); break;
    case kUpdateDwg: update_drawing_name(); break;
    case kDimension: zf_add_dims().run(); break;
    case kPrint: {
      resbuf_owner args(sds_buildlist(RTSTR, "c:pria", 0), sds_relrb);
      sds_resbuf* answer = nullptr;
      sds_invoke(args.get(), &answer);
      if (answer) sds_relrb(answer);
      break;
    }
    case kAddLintel: gui::CreateForm<zf_add_lintel>()->run(); break;
    case kAddService: zf_add_service().add_service_holes(); break;
    case kAddBath: zf_add_bath().add_bath_rail(); break;
    case kBoxStud: zf_add_stud().box_studs(members); break;
    case kDoubleStud: zf_add_stud().add_studs_beside(members); break;
  }
}

void zf_list_member::update_drawing_name() {
  std::string drawing;
  get_sysvar_string("dwgname", drawing);
  const std::string text = "Dwg " + drawing.substr(0, drawing.size() >= 4 ? drawing.size() - 4 : 0);
  resbuf_owner filter(sds_buildlist(RTDXF0, "text", -3, 1001, "bor7_dwg", 0), sds_relrb);
  sds_name found;
  if (sds_ssget("X", nullptr, nullptr, filter.get(), found) != RTNORM) return;
  long n = 0;
  sds_sslength(found, &n);
  for (long i = 0; i < n; ++i) {
    sds_name ent;
    if (sds_ssname(found, i, ent) == RTNORM) set_entity_string(ent, text, 1);
  }
  sds_ssfree(found);
}
