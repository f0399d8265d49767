#include "truss_cutting.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "common/text/unit_texts.h"
#include "truss/drawing/truss_cad.h"
#include "truss/model/truss_geometry.h"
#include "truss/support/support_routines.h"

namespace {

bool less_no_case(const std::string& a, const std::string& b) { return upper(a) < upper(b); }

// T-W3 gives T-W4; a label without a hyphen gets one in front of its incremented form.
std::string second_piece_label(const std::string& label) {
  const std::size_t dash = label.find('-');
  const std::string before = dash == std::string::npos ? "" : label.substr(0, dash),
                    after = dash == std::string::npos ? label : label.substr(dash + 1);
  if (after.empty()) return before + "-";
  return before + "-" + next_piece_label(after);
}

}  // namespace

void tally_string_total_real(std::vector<std::string>& names, const std::string& name, std::vector<double>& totals,
                             double amount) {
  const std::string key = upper(name);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (upper(names[i]) == key) {
      totals[i] += amount;
      return;
    }
  names.push_back(name);
  totals.push_back(amount);
}

void truss_cutting::build_cutting_list(truss_globals& t) {
  t.truss_weight = 0;
  member_totals.clear();
  part_totals.clear();
  t.member_rows.clear();
  t.part_rows.clear();
  tally_members(t, t.bottom_chord_members, "Bottom Chord", 1);
  tally_members(t, t.top_chord_members, "Top Chord", 2);
  tally_members(t, t.horizontal_chord_members, "Horizontal Chord", 3);
  tally_members(t, t.web_members, "Web", 4);
  tally_members(t, t.rail_members, "Rail", 5);
  tally_parts(t);
  finish_lists(t);
  std::stable_sort(t.member_rows.begin(), t.member_rows.end(), less_no_case);
}

namespace {

// A member's stock length and, for a doubled one, its boxing piece's (a doubled web's inset at
// both ends; 0 for a single member), with the member's record.
struct member_cut {
  double length = 0, piece_length = 0;
  bool doubled = false;
};

member_cut cut_of(const truss_globals& t, const member_table& members, int i, int kind) {
  member_cut cut;
  const std::string& r = members.get_member(i).name1;
  cut.length = cut.piece_length = evaluate_member(members, i);
  cut.doubled = upper(kept_record_of(r, "member", "truss " + t.truss_label + ", member " + std::to_string(i + 1))
                          .field(17, "doubled")) == "D";
  if (!cut.doubled || kind != 4) return cut;
  cut.piece_length -= 2 * sheet_web_inset(t);
  return cut;
}

const char* const kUsages[] = {"", "Bottom Chord", "Top Chord", "Horizontal Chord", "Web", "Rail"};

kept_record member_record(const truss_globals& t, const member_table& members, int i, int kind) {
  return kept_record_of(members.get_member(i).name1, "member",
                        "truss " + t.truss_label + ", " + kUsages[kind] + " member " + std::to_string(i + 1));
}

}  // namespace

double member_mass(const truss_globals& t, const member_table& members, int i, int kind) {
  const member_cut cut = cut_of(t, members, i, kind);
  const kept_record member = member_record(t, members, i, kind);
  double mass = member.number(6, "mass per metre", kNotNegative) * cut.length / 1000;
  if (cut.doubled) mass += member.number(11, "boxing piece's mass per metre", kNotNegative) * cut.piece_length / 1000;
  return mass;
}

void truss_cutting::tally_members(truss_globals& t, const member_table& members, const char* usage, int kind) {
  const std::string number = std::to_string(kind);
  const auto row = [&](const std::string& label, const std::string& section, double length) {
    return number + label + " \"" + usage + "\" \"" + section + "\" " + format_real(length, 2, 0);
  };
  for (int i = 0; i < members.count(); ++i) {
    const std::string& r = members.get_member(i).name1;
    const member_cut cut = cut_of(t, members, i, kind);
    const double mass = member_mass(t, members, i, kind);  // refused before a row of it is tallied
    const kept_record member = member_record(t, members, i, kind);
    tally_string_total_real(t.member_rows, row(member.field(18, "label"), member.field(2, "material"), cut.length),
                            member_totals, t.quantity);
    t.truss_weight += mass;
    if (!cut.doubled) continue;
    tally_string_total_real(
        t.member_rows,
        row(second_piece_label(member.field(18, "label")), member.field(8, "second material"), cut.piece_length),
        member_totals, t.quantity);
  }
}

void truss_cutting::tally_parts(truss_globals& t) {
  const double q = std::trunc(t.quantity);
  for (int i = 0; i < t.joint_nodes.node_count(); ++i) {
    const std::string& f = t.joint_nodes.get_label(i);
    const kept_record joint =
        kept_record_of(f, "joint fixing", "truss " + t.truss_label + ", joint " + std::to_string(i + 1));
    if (q > 0) tally_string_total_real(t.part_rows, joint.field(10, "part"), part_totals, q);
    const double further = (std::trunc(joint.number(9, "part count", kNotNegative)) - 1) * q;
    if (further > 0) tally_string_total_real(t.part_rows, joint.field(13, "further part"), part_totals, further);
  }
}

void truss_cutting::finish_lists(truss_globals& t) {
  for (std::size_t i = 0; i < t.member_rows.size(); ++i) t.member_rows[i] += " " + format_real(member_totals[i], 2, 0);
  std::stable_sort(t.member_rows.begin(), t.member_rows.end(), less_no_case);
  for (std::size_t i = 0; i < t.part_rows.size(); ++i)
    t.part_rows[i] = "\"" + t.part_rows[i] + "\" " + format_real(part_totals[i], 2, 0);
  std::stable_sort(t.part_rows.begin(), t.part_rows.end(), less_no_case);
}

void truss_cutting::show_cutting_list(truss_globals& t, gui::TControl& list) {
  list.SetVisible(true);
  while (!list.ListColumns().empty()) list.DeleteColumn(static_cast<int>(list.ListColumns().size()) - 1);
  const int width = list.Width(), u = std::max(0, (width - 20) / 10);
  const auto right = gui::TAlignment::taRightJustify;
  list.AddColumn("ID", u).AddColumn("Usage", 2 * u).AddColumn("Material", 2 * u);
  list.AddColumn("Quantity", u, right)
      .AddColumn("Length", 2 * u, right)
      .AddColumn("Total", std::max(0, width - 8 * u - 20), right);
  list.SetRowSelect(true);
  list.ClearItems();
  build_cutting_list(t);
  for (const std::string& row : t.member_rows) {
    const kept_record r = kept_record_of(row, "cutting list row", "the cutting list");
    const std::string id = r.field(0, "ID");
    const std::size_t dash = id.find('-');
    const std::string where = "the cutting list row of " + id;
    const double q = number_or_refuse(r.field(4, "quantity"), where, "its quantity"),
                 length = number_or_refuse(r.field(3, "length"), where, "its length");
    list.AddListItem(
        t.truss_label + "-" + (dash == std::string::npos ? id : id.substr(dash + 1)),
        {r.field(1, "usage"), r.field(2, "material"), format_real(q, 2, 0),
         metric_to_unit_text(length, t.lunits, t.luprec), metric_to_unit_text(length * q, t.lunits, t.luprec)});
  }
  const bool metric = t.drawing_unit_factor == 1;
  const std::string title = metric ? "Weight (kg)" : "Weight (lbs)";
  const auto mass = [&](double kg) { return metric ? format_real(kg, 2, 2) : mass_to_text(t.lunits, kg); };
  list.AddListItem("");
  list.AddListItem("");
  list.AddListItem("", {"", "", "", "Truss " + title, mass(t.truss_weight)});
  if (t.quantity > 1) list.AddListItem("", {"", "", "", "Job " + title, mass(t.truss_weight * t.quantity)});
  list.AddListItem("");
  list.AddListItem("");
  for (const std::string& row : t.part_rows) {
    const kept_record r = kept_record_of(row, "cutting list part row", "the cutting list");
    const std::string total = r.field(1, "count");
    const double count = number_or_refuse(total, "the cutting list's part row " + r.field(0, "part"), "its count");
    list.AddListItem(r.field(0, "part"), {"", "", total, "", format_real(std::trunc(count), 2, 0)});
  }
}
