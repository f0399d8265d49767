// The joist-view walk and the record helpers of the floor writers.
#include "floor_writer.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "member_tools.h"

void floor_writer::read_stem() {
  std::string dwgname;
  get_sysvar_string("dwgname", dwgname);
  stem = name_without_extension(dwgname);
}

bool floor_writer::read_view(int n) {
  view_number = n;
  return get_view_extents_by_number(n, view_lower_left, view_upper_right) == RTNORM;
}

int floor_writer::select_in_view(owned_selection& set, const std::string& types, const std::string& apps) const {
  const int rc = set.select("C", types, apps, view_lower_left, view_upper_right);
  if (rc == RTNORM) sort_selection_by_position(set.name());
  return rc;
}

void floor_writer::for_each_view(const std::string& types, const std::string& apps,
                                 const std::function<void()>& visit) {
  for (int n = 1; read_view(n); ++n) {
    members.release();
    member_name.clear();
    if (select_in_view(members, types, apps) == RTNORM) visit();
  }
  end_walk();
}

kept_record floor_writer::find_build_data(bool nonzero) const {
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const kept_record record = floor_output::kept(member, "zf_bdata");
    if (record.present && (!nonzero || floor_output::whole_number(record, 20, "quantity") != 0)) return record;
  }
  return {};
}

bool floor_writer::read_joist(bool nonzero, std::string& mark, int& quantity) const {
  const kept_record record = find_build_data(nonzero);
  mark.clear();
  quantity = 0;
  if (!record.present) return false;
  mark = record.field(4, "joist mark");
  quantity = floor_output::whole_number(record, 20, "quantity");
  return true;
}

void floor_writer::for_each_cnc_member(
    const char* app, bool top,
    const std::function<void(const sds_name, const kept_record&, const std::string&)>& visit) {
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const kept_record record = floor_output::kept(member, app);
    const std::string marker = floor_output::xdata(member, "zj_cnc_marker");
    if (!record.present || marker.empty() || record.field(23, "part code") != "CNC") continue;
    member_name = marker;
    if (top)
      floor_output::orient_top_chord_corners(member);
    else
      floor_output::orient_member_corners(member);
    visit(member, record, marker);
  }
}

void floor_writer::tell_no_build_data() const {
  sds_prompt(("\nView " + std::to_string(view_number) + " holds no joist build data and is not written...\n").c_str());
}

bool floor_writer::write_profile_files(const std::vector<std::string>& profiles,
                                       const std::vector<std::pair<std::string, std::string>>& profile_lines) {
  bool written = true;
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    std::vector<std::string> file = {"UNIT,MILLIMETRE", "PROFILE," + profiles[k] + ",Standard Profile",
                                     "FRAMESET,JOIST"};
    for (const auto& [profile, line] : profile_lines)
      if (same_text(profile, profiles[k])) file.push_back(line);
    written = write_lines(output_path(stem, k == 0 ? ".csv" : "(" + std::to_string(k) + ").csv"), file) && written;
  }
  return written;
}

bool floor_writer::refuse_nothing_to_make(bool nothing) {
  if (!nothing) return false;
  sds_prompt("\nNo machine-made joist members to make: no machine file was written...\n");
  fail_command();
  return true;
}

bool floor_writer::refuse_members_over_maximum() const {
  double unit = 1;
  int lunits = 2, luprec = 0;
  get_drawing_units(unit, lunits, luprec);
  std::string over;
  int count = 0;
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    kept_record record = floor_output::kept(member, "zf_member");
    if (!record.present) continue;
    std::erase_if(record.text, [](char c) { return c == '(' || c == ')'; });
    // A maximum of 0 (or none written) sets no limit.
    const double most = record.number(4, "maximum length", kNotNegative);
    const double length = get_member_length(member) / unit;
    // Lengths go to the machine in whole millimetres: what is written is what is compared.
    if (!(most > 0) || !(std::round(length) > most)) continue;
    std::string kind = "member";
    for (const auto& [app, name] : {std::pair<const char*, const char*>{"zf_joist", "joist"},
                                    {"zf_ebearer", "end bearer"},
                                    {"zf_sbearer", "side bearer"},
                                    {"zf_ibearer", "internal bearer"}})
      if (has_xdata(member, app)) kind = name;
    const std::string label = floor_output::xdata(member, "zf_label");
    sds_point s, e;
    get_member_end_points(member, s, e);
    over += "\n  " + (label.empty() ? std::string("unlabelled") : label) + ", " + kind + " " +
            record.field(1, "section") + " from " + format_real_whole(s[0] / unit) + "," +
            format_real_whole(s[1] / unit) + ": " + format_real_whole(length) + " long, " + format_real_whole(most) +
            " at most";
    ++count;
  }
  if (count == 0) return false;
  sds_printf(
      "\n%d floor member(s) longer than the maximum length of their MEMBER record, which the machine cannot roll "
      "in one piece:%s\nSplit each at a bearer (jjc) or choose a longer section: no machine file was written...\n",
      count, over.c_str());
  fail_command();
  return true;
}

void floor_writer::finish(bool written, const char* complete) {
  sds_prompt(written ? complete : "\nCNC NOT Complete...\n");
  if (!written) fail_command();
}

std::string floor_writer::refusal_place() const {
  std::string place = view_number > 0 ? "View " + std::to_string(view_number) : "";
  if (!member_name.empty()) place += (place.empty() ? "Member " : ", member ") + member_name;
  return place.empty() ? "A field" : place;
}

namespace floor_output {

std::string member_entity(const sds_name ent) {
  std::vector<std::string> name = get_xdata_texts(ent, "zj_cnc_marker");
  if (name.size() != 1) name = get_xdata_texts(ent, "zf_label");
  return describe_entity(ent, "the floor member", name.size() == 1 ? trimmed(name.front()) : std::string());
}

kept_record kept(const sds_name ent, const std::string& app) {
  // Of a list, the first application the member carries is its record.
  std::string chosen = app;
  for (std::size_t from = 0; app.find(',') != std::string::npos && from <= app.size();) {
    const std::size_t comma = std::min(app.find(',', from), app.size());
    chosen = app.substr(from, comma - from);
    if (has_xdata(ent, chosen)) break;
    from = comma + 1;
  }
  return read_kept_record(ent, chosen, member_entity(ent), record_need::optional);
}

std::string xdata(const sds_name ent, const std::string& app) { return kept(ent, app).text; }

std::string first_word(const std::string& text) {
  return trimmed(text).empty() ? std::string()
                               : kept_record_of(text, "section", "the floor member").field(0, "section");
}

std::string job_detail(const std::string& details, int n, const std::string& name) {
  return kept_record_of(details, "job details", "the drawing's job details").field(n, name);
}

void summed_blocks::add(const std::vector<std::string>& block, double quantity) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].size() == block.size() &&
        std::equal(block.begin(), block.end(), blocks[i].begin(),
                   [](const std::string& a, const std::string& b) { return same_text(a, b); })) {
      quantities[i] += quantity;
      return;
    }
  }
  blocks.push_back(block);
  quantities.push_back(quantity);
}

int whole_number(const kept_record& record, int n, const std::string& name) {
  return static_cast<int>(record.number(n, name, {-1e9, 1e9}));
}

std::string field(const kept_record& record, int n, const std::string& name) {
  return record.present ? record.field(n, name) : std::string();
}

double build_quantity(const sds_name member) {
  const kept_record record = kept(member, "zf_bdata");
  return record.present ? record.number(20, "quantity", kNotNegative) : 0;
}

std::string one_decimal(double value) { return format_real_fixed(value, 1); }

double written_whole(double value) {
  double whole = value;
  read_number_text(format_real_whole(value), whole);
  return whole;
}

}  // namespace floor_output
