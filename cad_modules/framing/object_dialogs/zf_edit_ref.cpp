// The reference mark editor.
#include "zf_edit_ref.h"

#include <array>
#include <cmath>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"

using gui::TControlKind;

namespace {

struct picked_mark {
  sds_name leader;
  sds_point point;
};

// The names a list holds under one group code.
std::vector<std::array<long, 2>> names_of(const sds_name ent, int code) {
  std::vector<std::array<long, 2>> out;
  sds_resbuf* list = sds_entget(ent);
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) out.push_back({rb->resval.rlname[0], rb->resval.rlname[1]});
  sds_relrb(list);
  return out;
}

// The vertices of a leader polyline (its groups 10).
std::vector<std::array<double, 2>> vertices_of(const sds_name leader) {
  std::vector<std::array<double, 2>> out;
  sds_resbuf* list = sds_entget(leader);
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 10) out.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1]});
  sds_relrb(list);
  return out;
}

// The text and ring of the mark whose leader this is: framing texts and circles placed at the
// ring centre, which lies 1.7 text heights beyond the leader's end (its last segment is 5 heights
// long). Marks whose group lost its links are found this way too.
void erase_mark_text_and_ring(const sds_name leader) {
  const std::vector<std::array<double, 2>> v = vertices_of(leader);
  if (v.size() < 3) return;
  const auto& a = v[v.size() - 2];
  const auto& b = v.back();
  const double dx = b[0] - a[0], dy = b[1] - a[1], length = std::hypot(dx, dy);
  if (length <= 0) return;
  const double h = length / 5, cx = b[0] + dx / length * 1.7 * h, cy = b[1] + dy / length * 1.7 * h;
  sds_name found;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "TEXT,CIRCLE", -3, 1001, "zf_frame", 0);
  const int result = sds_ssget("X", nullptr, nullptr, filter, found);
  sds_relrb(filter);
  if (result != RTNORM) return;
  long count = 0;
  sds_sslength(found, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    std::string type;
    sds_point p = {0, 0, 0};
    if (sds_ssname(found, i, ent) != RTNORM) continue;
    get_entity_string(ent, type, 0);
    if (get_entity_point(ent, p, type == "TEXT" ? 11 : 10) != RTNORM) continue;
    if (std::hypot(p[0] - cx, p[1] - cy) <= 1e-3 * h) sds_entdel(ent);
  }
  sds_ssfree(found);
}

bool is_group(const sds_name object) {
  std::string type;
  return get_entity_string(object, type, 0) == RTNORM && type == "GROUP";
}

// The last entity of the drawing joins the mark's set, on "defpoints" in the mark's colour and
// tagged as framing.
void tag_mark_entity(sds_name mark, int colour) {
  sds_name last;
  if (sds_entlast(last) != RTNORM) return;
  sds_ssadd(last, mark, mark);
  set_entity_properties(last, "defpoints", "Continuous", colour);
  set_xdata_text(last, "zf_frame", "1");
}

}  // namespace

zf_edit_ref::zf_edit_ref() : zf_object_dialog("zf_edit_ref", 320, 170) {
  add_group("Reference Properties", 10, 8, 300, 112);
  add_label("Reference Type", 24, 40, 120);
  add_field(TControlKind::ComboBox, kType, 150, 36, 144).SetComboStyle(gui::TComboStyle::csDropDownList);
  add_label("Reference Index", 24, 78, 120);
  add_state_edit(kIndex, 150, 74, 144);
  add_button(kOk, "Change", 48, 132);
  add_button(kCancel, "Cancel", 176, 132);
  bind_selected_string(kType, type);
  bind_text(kIndex, index);
  on(kType, notification::drop_down, [this] { fill_types(); });
}

void zf_edit_ref::run(const sds_name selection) { run_on<zf_edit_ref>(selection, false); }

void zf_edit_ref::fill_types() {
  ++writing_;
  const std::string shown = control(kType).Text().empty() ? type : control(kType).Text();
  control(kType).SetItems({"Primary", "Secondary"});
  control(kType).SetItemIndex(shown == "Secondary" ? 1 : 0);
  --writing_;
}

bool zf_edit_ref::OnInitDialog() {
  zf_object_dialog::OnInitDialog();
  SetCaption(get_dialog_title());
  read_first_mark();
  fill_types();
  show_values();
  remember_opening_texts();
  return true;
}

void zf_edit_ref::read_first_mark() {
  sds_name first;
  if (!entity(0, first)) return;
  // A mark keeps its index under its kind's application ("vd_ref_a" primary, "vd_ref_b" secondary).
  const bool secondary = has_xdata(first, "vd_ref_b");
  kept_text(first, secondary ? "vd_ref_b" : "vd_ref_a", "the reference mark", index);
  type = secondary ? "Secondary" : "Primary";
}

void zf_edit_ref::apply() {
  if (!any_changed()) return;
  const std::optional<double> number = typed_number(kIndex, "the reference index");
  if (!number) return;
  const std::string whole = format_real(*number, 2, 0);
  double height = 1;
  get_sysvar_real("dimtxt", height);
  // Every picked mark's point first: the marks are then replaced one by one.
  std::vector<picked_mark> marks;
  const long count = entity_count();
  for (long i = 0; i < count; ++i) {
    picked_mark m;
    if (!entity(i, m.leader) || !has_xdata(m.leader, "vd_ref*")) continue;
    if (get_entity_point(m.leader, m.point, 10) != RTNORM) continue;
    marks.push_back(m);
  }
  for (picked_mark& m : marks) {
    erase_picked_mark(m.leader);
    draw_reference_mark(m.point, type, whole, height);
    mark_point(m.point, 2);
  }
}

// The mark's text and ring go with its leader; the group that held just the three goes too. A
// group that also holds other entities is left as it is: those were not picked.
void zf_edit_ref::erase_picked_mark(const sds_name leader) {
  const std::vector<std::array<long, 2>> reactors = names_of(leader, 330);
  erase_mark_text_and_ring(leader);
  sds_entdel(leader);
  for (const auto& reactor : reactors) {
    if (!is_group(reactor.data())) continue;
    bool only_the_mark = true;
    for (const auto& member : names_of(reactor.data(), 340)) {
      sds_resbuf* list = sds_entget(member.data());
      only_the_mark = only_the_mark && list == nullptr;  // erased above
      sds_relrb(list);
    }
    if (only_the_mark) sds_entdel(reactor.data());
  }
}

void zf_edit_ref::draw_reference_mark(const sds_point point, const std::string& type, const std::string& index,
                                      double h) {
  const int colour = !type.empty() && type[0] == 'S' ? 75 : 70;
  sds_point a, b, c;
  sds_polar(point, M_PI, 2.4 * h, a);
  sds_polar(a, M_PI, 5 * h, b);
  sds_polar(b, M_PI, 1.7 * h, c);
  sds_name mark = {0, 0};
  sds_ssadd(nullptr, nullptr, mark);
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, c, RTREAL, h, RTSTR, "0", RTSTR, index.c_str(), 0);
  tag_mark_entity(mark, colour);
  sds_command(RTSTR, "polyline", RTPOINT, point, RTSTR, "w", RTREAL, 0.0, RTREAL, h, RTPOINT, a, RTSTR, "W", RTREAL,
              0.0, RTREAL, 0.0, RTPOINT, b, RTSTR, "", 0);
  tag_mark_entity(mark, colour);
  set_xdata_on_last_entity(!type.empty() && type[0] == 'P' ? "vd_ref_a" : "vd_ref_b", index);
  set_xdata_on_last_entity("vd_ref_" + index, index);
  sds_command(RTSTR, "circle", RTPOINT, c, RTREAL, 1.7 * h, 0);
  tag_mark_entity(mark, colour);
  group_selection(mark);
}
