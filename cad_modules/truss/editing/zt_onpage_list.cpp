#include "zt_onpage_list.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/views/view_helpers.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_onpage.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/model/truss_material.h"

namespace {

constexpr const char* kPartList = "zt_part_list";

std::string whole(double value) { return format_real(value, 2, 0); }

// A length or quantity the lists formatted themselves, read back.
double list_number(const std::string& text) { return number_or_refuse(text, "the cutting list", "number"); }

// A member's mass per metre as its material record gives it ("0" without one), read whole:
// refused naming the member, never weighed by its leading digits. A section record built from a
// 2006 one keeps the pair "<single> <boxed>" there, of which the first is the member's.
double member_mass(const sds_name member) {
  std::string material, mass = "0";
  truss_material::read_member_material_fields(member, material, mass);
  truss_material::read_member_material_fields_2007(member, material, mass);
  const std::string first = trimmed(mass).substr(0, trimmed(mass).find(' '));
  return number_or_refuse(first, describe_entity(member, "the truss member"), "mass per metre", kNotNegative);
}

// The count a part stands for (its capacity record's field 2, 1 without one), read whole.
double part_count_factor(const sds_name part) {
  const std::string capacity = truss_edit::kept_text(part, "zt_capacity", "the truss part");
  if (capacity.empty()) return 1.0;
  return kept_record_of(capacity, "zt_capacity", describe_entity(part, "the truss part"))
      .number(2, "count", kNotNegative);
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool same_ignoring_case(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

// True when the entity carries an application whose name ends in the text, ignoring case.
bool carries_app_ending(const sds_name ent, const std::string& end) {
  resbuf_owner apps(sds_buildlist(RTSTR, "*", 0), sds_relrb);
  resbuf_owner data(sds_entgetx(ent, apps.get()), sds_relrb);
  for (const sds_resbuf* rb = data.get(); rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring) {
      const std::string name = lower(rb->resval.rstring);
      if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) return true;
    }
  return false;
}

}  // namespace

void zt_onpage_list::run_tus() {
  if (truss_edit::is_current_model_drawing()) {
    truss_onpage().draw_lists_for_selected();
  } else {
    zt_onpage_list lists;
    if (find_border_corners(lists.corner_a, lists.corner_b) == 1) {
      lists.read_options();
      find_truss_label_in_border(lists.truss_quantity, lists.truss_label);
      lists.build_lists();
    } else {
      // The lists go on the truss sheet in view: its border holds the view centre.
      sds_prompt("\nSorry...No truss sheet in view: no sheet border holds the centre of the view...\n");
      fail_command();
    }
  }
  sds_redraw(nullptr, 1);
}

void zt_onpage_list::run_tua() {
  if (truss_edit::is_current_model_drawing()) {
    truss_onpage().draw_lists_for_all();
  } else {
    zt_onpage_list lists;
    lists.read_options();
    for (int n = 1;; ++n) {
      sds_name view;
      sds_point a, b;
      if (get_view_record_extents(n, a, b, view) != RTNORM) break;
      sds_prompt(("\nUpdating Truss on View\n" + format_integer(n, 2, 0) + "...\n").c_str());
      lists.truss_quantity = 1;
      lists.truss_label = "??";
      find_truss_label_in_view(n, lists.truss_quantity, lists.truss_label);
      truss_edit::copy_point(a, lists.corner_a);
      truss_edit::copy_point(b, lists.corner_b);
      lists.build_lists();
    }
  }
  sds_redraw(nullptr, 1);
}

zt_onpage_list::zt_onpage_list() { get_sysvar_real("dimtxt", text_height); }
zt_onpage_list::~zt_onpage_list() { free_selection(created_); }

void zt_onpage_list::read_options() {
  std::string stored;
  read_setting("Zelttruss", "on_page_options", stored);
  // Options saved without their closing "ENDCL" (field 14) are no whole record: the defaults.
  options = !trimmed(stored).empty() &&
                    kept_record_of(stored, "on_page_options", "the truss settings").trailing_field(14) == "ENDCL"
                ? stored
                : kDefaultOptions;
}

std::string zt_onpage_list::option(int field) const {
  return kept_record_of(options, "on_page_options", "the truss settings").field(field, "option");
}

void zt_onpage_list::build_lists() {
  truss_weight = 0;
  members_.clear();
  parts_.clear();
  collect();
  row_keys.clear();
  row_quantities.clear();
  member_rows();
  number_rows();
  label_members();
  if (!row_keys.empty()) cutting_list_table();
  row_keys.clear();
  row_quantities.clear();
  collect_parts();
  if (!parts_.empty()) parts_table();
  members_.clear();
  parts_.clear();
}

void zt_onpage_list::collect() {
  owned_selection found;
  if (found.select("C", "insert,trace,text,circle,lwpolyline", "zt_part,zt_part_list,zt_ltext,zt_ma,*cut_list",
                   corner_a, corner_b) != RTNORM)
    return;
  sort_selection_by_position(found.name());
  std::vector<entity> stale;
  for (long i = 0; i < found.count(); ++i) {
    entity e;
    if (!found.at(i, e.name)) continue;
    std::string type;
    get_entity_string(e.name, type, 0);
    const std::string part = truss_edit::kept_text(e.name, "zt_part", "the truss part");
    if (lower(type) == "trace" && has_xdata(e.name, "zt_ma") && !has_xdata(e.name, "zt_part"))
      members_.push_back(e);
    else if (!part.empty())
      parts_.push_back(e);
    else if (has_xdata(e.name, "zt_ltext") || has_xdata(e.name, kPartList) || carries_app_ending(e.name, "cut_list"))
      stale.push_back(e);
  }
  // The records the lists read are read before the earlier lists go, so that a damaged one leaves
  // the sheet as it was.
  for (const entity& m : members_) {
    truss_edit::kept_text(m.name, "zt_ma", "the truss member");
    member_mass(m.name);
  }
  for (const entity& p : parts_) {
    truss_edit::kept_text(p.name, "zt_ma", "the truss part");
    part_count_factor(p.name);
  }
  for (const entity& e : stale) sds_entdel(e.name);
}

void zt_onpage_list::member_rows() {
  const bool by_length = option(12) == "1";
  const bool collect_commons = option(5) != "0";
  prefixes_.clear();
  for (const entity& m : members_) {
    int kind = 0;
    if (has_xdata(m.name, "BOTTOM_CHORD")) kind = 1;
    if (has_xdata(m.name, "HOR_CHORD")) kind = 2;
    if (has_xdata(m.name, "WEB")) kind = 3;
    if (has_xdata(m.name, "RAIL")) kind = 4;
    const std::string prefix = option(kind);
    prefixes_.push_back(prefix.substr(0, 1));
    int order_field = 7;
    for (int i = 0; i < 5; ++i)
      if (option(i) == prefix) order_field = 7 + i;
    const double length = get_member_length(m.name);
    std::string number;
    if (by_length) {
      number = pad_with_zeros(whole(length), 5);
    } else {
      sds_point s, e;
      get_trace_end_midpoints(m.name, s, e);
      number = pad_with_zeros(whole(std::min(s[0], e[0])), 9);
    }
    const std::string key = pad_with_zeros(option(order_field) + number, 10) + " " + prefix;
    // A member without a material record keeps the material it is marked with.
    std::string material = truss_edit::kept_text(m.name, "zt_ma", "the truss member"), mass = "0";
    truss_material::read_member_material_fields(m.name, material, mass);
    truss_material::read_member_material_fields_2007(m.name, material, mass);
    const std::string length_text = whole(length);
    truss_weight += member_mass(m.name) * list_number(length_text) * 0.001;
    set_xdata_text(m.name, "zt_tn", truss_label);
    set_xdata_text(m.name, "zt_tl", truss_label);
    set_xdata_text(m.name, "zt_qty", format_integer(truss_quantity, 2, 0));
    const std::string row = key + " \"" + material + "\" " + pad_with_zeros(length_text, 5);
    auto same = std::find_if(row_keys.begin(), row_keys.end(),
                             [&](const std::string& k) { return same_ignoring_case(k, row); });
    if (!collect_commons || same == row_keys.end()) {
      row_keys.push_back(row);
      row_quantities.push_back(format_integer(truss_quantity, 2, 0));
    } else {
      std::string& q = row_quantities[same - row_keys.begin()];
      q = format_integer(static_cast<int>(list_number(q)) + truss_quantity, 2, 0);
    }
  }
}

void zt_onpage_list::number_rows() {
  for (std::size_t i = 0; i < row_keys.size(); ++i) row_keys[i] += " " + reformat_number(row_quantities[i], 2, 0);
  std::sort(row_keys.begin(), row_keys.end());
  const bool continuous = option(6) == "1";
  int number = 0;
  char previous = 0;
  for (std::size_t i = 0; i < row_keys.size(); ++i) {
    const std::string cut = row_keys[i].size() > 11 ? row_keys[i].substr(11) : std::string();
    const char first = cut.empty() ? ' ' : cut[0];
    if (continuous)
      number = static_cast<int>(i) + 1;
    else
      number = i == 0 || first != previous ? 1 : number + 1;
    previous = first;
    row_keys[i] = std::string(1, first) + format_integer(number, 2, 0) + " " + (cut.size() > 2 ? cut.substr(2) : "");
  }
}

void zt_onpage_list::label_members() {
  for (const std::string& row : row_keys) {
    const kept_record r = kept_record_of(row, "list row", "the cutting list");
    const std::string mark = r.field(0, "mark");
    const std::string material = r.field(1, "material");
    const std::string length = reformat_number(r.field(2, "length"), 2, 0);
    const double per_truss = r.number(3, "quantity") / std::max(truss_quantity, 1);
    int counter = 1;
    for (std::size_t i = 0; i < members_.size();) {
      const std::string marked = truss_edit::kept_text(members_[i].name, "zt_ma", "the truss member");
      // A row marks only members of its own kind: a top and a bottom chord of one material and
      // length are different pieces.
      if (marked == material && prefixes_[i] == mark.substr(0, 1) && per_truss >= counter &&
          whole(get_member_length(members_[i].name)) == length) {
        label_member(members_[i].name, mark);
        members_.erase(members_.begin() + static_cast<long>(i));
        prefixes_.erase(prefixes_.begin() + static_cast<long>(i));
        ++counter;
      } else {
        ++i;
      }
    }
  }
}

void zt_onpage_list::label_member(const sds_name member, const std::string& mark) {
  sds_point c1, c2, c3, c4;
  if (get_entity_corners(member, c1, c2, c3, c4) == RTNORM && sds_distance(c1, c3) > 199) {
    sds_point at;
    truss_edit::middle(c1, c3, at);
    sds_polar(at, sds_angle(c2, c1), text_height, at);
    find_free_text_position(at, mark, sds_angle(c1, c3), text_height, 1);
    const std::string rotation = format_real(std::fmod(readable_angle_between(c1, c3), 360.0), 2, 6);
    if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, at, RTREAL, text_height, RTSTR, rotation.c_str(), RTSTR,
                    mark.c_str(), 0) == RTNORM)
      set_xdata_on_last_entity("zt_ltext", mark);
  }
  set_xdata_text(member, "zt_cnc_mark", mark);
}

void zt_onpage_list::collect_parts() {
  for (const entity& p : parts_) {
    const std::string name = truss_edit::kept_text(p.name, "zt_ma", "the truss part");
    double factor = part_count_factor(p.name);
    if (factor > 100) factor = 3.0;
    const double add = truss_quantity * factor;
    auto same = std::find_if(row_keys.begin(), row_keys.end(),
                             [&](const std::string& k) { return same_ignoring_case(k, name); });
    if (same == row_keys.end()) {
      row_keys.push_back(name);
      row_quantities.push_back(format_real(add, 2, 0));
    } else {
      std::string& q = row_quantities[same - row_keys.begin()];
      q = format_real(static_cast<int>(list_number(q)) + add, 2, 0);
    }
  }
}
