// The Pelmorn order file: pieces, the stock-length cutting and the plate data.
#include "cnc_pelmorn.h"

#include <algorithm>
#include <set>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"

using namespace floor_output;

namespace {

const cnc_pelmorn::stock kProfiles[] = {{"75C06", 10000}, {"75C08", 12000}, {"75C10", 12000}, {"75C15", 12000}};

// The piece the bar takes next: a piece of the stock length (less the cut) at once, else the
// longest that fits the remaining length (of equal lengths, the one collected first).
long find_piece(const std::vector<cnc_pelmorn::piece>& pieces, const cnc_pelmorn::stock& s, double remaining) {
  long best = -1;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!same_text(pieces[i].profile, s.profile)) continue;
    const double length = pieces[i].length;
    if (length >= s.length - cnc_pelmorn::cut_allowance) return static_cast<long>(i);
    if (length <= remaining && (best < 0 || length > pieces[static_cast<std::size_t>(best)].length))
      best = static_cast<long>(i);
  }
  return best;
}

bool any_of_profile(const std::vector<cnc_pelmorn::piece>& pieces, const char* profile) {
  for (const cnc_pelmorn::piece& p : pieces)
    if (same_text(p.profile, profile)) return true;
  return false;
}

}  // namespace

std::string cnc_pelmorn::convert_profile(const std::string& section) {
  for (const char* size : {"06", "08", "10", "12", "15"}) {
    const std::string code = std::string("C75") + size;
    if (section == code || section == code + "R") return std::string("75C") + size;
  }
  return section;
}

void cnc_pelmorn::run() {
  sds_prompt("\nCNC Takeoff in Progress...Please Wait...\n");
  read_stem();
  if (refuse_nothing_to_make(members.select("X", "trace", "zf_web,zf_tchord,zf_bchord") != RTNORM)) {
    members.release();
    return;
  }
  collect_pieces();
  std::vector<std::string> lines;
  write_cutting_list(lines);
  lines.insert(lines.end(), {"", "", "", "Start Plate Data"});
  write_chords(lines);
  lines.push_back("End Plate Data");
  report_uncut();
  const bool written = write_lines(output_path(stem, "-J.csv"), lines);
  members.release();
  finish(written, "\nCNC Takeoff Complete...\n");
}

void cnc_pelmorn::collect_pieces() {
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const std::string marker = xdata(member, "zj_cnc_marker");
    const double length = get_member_length(member);
    if (length < minimum_length || marker.empty()) continue;
    const kept_record bdata = kept(member, "zf_bdata");
    const std::string label = field(bdata, 4, "joist mark") + " " + marker;
    refuse_unquoted("The label", label);
    const double quantity = build_quantity(member);
    const std::string profile = convert_profile(field(kept(member, "zf_web"), 1, "section"));
    for (int c = 0; c < quantity; ++c) pieces_.push_back({label, profile, length});
  }
}

void cnc_pelmorn::write_cutting_list(std::vector<std::string>& lines) {
  const std::string client = job_detail(build_job_details(), 1, "client");
  refuse_unquoted("The client", client);
  lines.insert(lines.end(),
               {"Joists,,,", "Client:   " + client + ",,,", "Address:,,,", "Length,Label,Notches,Bearing"});
  for (const stock& s : kProfiles) {
    if (!any_of_profile(pieces_, s.profile)) continue;
    double waste = 0;
    lines.insert(lines.end(), {std::string("New Material Start >> ") + s.profile + ",,,",
                               "Stock Length >> " + format_real_whole(s.length) + ",,,", "***,"});
    cut_profile(s, pieces_, lines, waste);
    lines.insert(lines.end(), {"***,", "Expected Waste >> " + format_real_whole(waste) + ",,,", ""});
  }
  lines.insert(lines.end(), {"", "END"});
}

void cnc_pelmorn::cut_profile(const stock& s, std::vector<piece>& pieces, std::vector<std::string>& lines,
                              double& expected_waste) {
  const double full = s.length - cut_allowance;
  double remaining = full, last = remaining;
  bool bar_start = true;
  while (any_of_profile(pieces, s.profile)) {
    const long p = find_piece(pieces, s, remaining);
    if (p >= 0 && remaining > cut_allowance) {
      const piece cut = pieces[static_cast<std::size_t>(p)];
      if (bar_start && cut.length < 1200) {
        // A short first piece is not cut from the bar's raw end: a scrap length goes first.
        lines.push_back("1200,Scrap,,");
        remaining -= 1200 + cut_allowance;
        last = remaining;
        bar_start = false;
        continue;
      }
      bar_start = false;
      lines.push_back(format_real_whole(cut.length) + "," + cut.label + ",,");
      remaining -= cut.length + cut_allowance;
      last = remaining;
      if (cut.length >= full) remaining = last = 0;
      pieces.erase(pieces.begin() + p);
    } else {
      lines.push_back("***,");
      expected_waste += remaining + cut_allowance;
      last = remaining;
      remaining = full;
      bar_start = true;
    }
  }
  if (last > 10) expected_waste += last + cut_allowance;
}

void cnc_pelmorn::write_chords(std::vector<std::string>& lines) {
  static const std::set<std::string> kChords = {"EP7506", "EP7508", "EP7510", "EP7512", "EP7515",
                                                "P7506",  "P7508",  "P7510",  "P7512",  "P7515"};
  sds_name member;
  for (long i = 0; member_at(i, member); ++i) {
    const std::string marker = xdata(member, "zj_cnc_marker");
    const kept_record bdata = kept(member, "zf_bdata"), record = kept(member, "zf_tchord,zf_bchord");
    const double length = get_member_length(member);
    if (length < minimum_length || marker.empty() || !record.present || !bdata.present ||
        !kChords.count(record.field(1, "section")))
      continue;
    const std::string mark = bdata.field(4, "joist mark");
    const std::string line =
        format_real_whole(length) + "," + record.field(1, "section") + " " + mark + " " + marker + ",Z";
    refuse_unquoted("The chord label", mark + " " + marker);
    const double quantity = build_quantity(member);
    for (int c = 0; c < quantity; ++c) lines.push_back(line);
  }
}

void cnc_pelmorn::report_uncut() const {
  // Webs of a profile the stock list does not hold would be missing from the order unseen; each
  // kind of piece is named once with its count.
  std::vector<std::pair<std::string, int>> left;
  for (const piece& p : pieces_) {
    if (p.profile.empty()) continue;
    const std::string text = p.profile + " " + p.label + " " + format_real_whole(p.length);
    auto found = std::find_if(left.begin(), left.end(), [&](const auto& l) { return l.first == text; });
    if (found == left.end())
      left.push_back({text, 1});
    else
      ++found->second;
  }
  if (left.empty()) return;
  std::string list;
  for (const auto& [text, count] : left) list += "\n  " + text + (count > 1 ? " x" + std::to_string(count) : "");
  sds_prompt(
      ("\nThese webs are of a profile without a stock length and are not in the cutting list:" + list + "\n").c_str());
}
