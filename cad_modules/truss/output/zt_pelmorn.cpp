// The stock-length cutting list writer.
#include "zt_pelmorn.h"

#include "engineering_gate.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/module_frame.h"
#include "common/output/position_helpers.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "truss/support/support_routines.h"

using namespace truss_output;

namespace {

constexpr double kShortest = 200, kCut = 10, kScrap = 1200;

std::string whole(double v) { return format_real(v, 2, 0); }

bool of_kind(const sds_name ent, const char* app) {
  std::string text;
  return member_text(ent, app, text);
}

// Where another top chord's edge c2-c4 crosses the halves of the edge from..to (midpoint m): the
// distance from the nearer end, into `at_from` or `at_to`.
void notch_crossings(const sds_point from, const sds_point to, const sds_point o2, const sds_point o4, double& at_from,
                     double& at_to, bool& found_from, bool& found_to) {
  sds_point m = {(from[0] + to[0]) / 2, (from[1] + to[1]) / 2, 0}, x;
  found_from = machine_output::segments_cross(o2, o4, from, m, x);
  if (found_from) at_from = sds_distance(from, x);
  found_to = machine_output::segments_cross(o2, o4, to, m, x);
  if (found_to) at_to = sds_distance(to, x);
}

const std::pair<const char*, double> kSections[] = {
    {"75C06", 10000}, {"75C08", 12000}, {"75C10", 12000}, {"75C15", 12000}};

}  // namespace

std::string zt_pelmorn::section_of(const std::string& material) {
  for (const char* gauge : {"06", "08", "10", "12", "15"}) {
    const std::string name = std::string("C75") + gauge;
    if (material == name || material == name + "R") return std::string("75C") + gauge;
  }
  return material;
}

void zt_pelmorn::run() {
  sds_prompt("\nCNC Takeoff in Progress...Please Wait...\n");
  owned_selection all, top_chords;
  const std::string path = output_path(drawing_base_name(), "-CH.csv");
  if (all.select("X", "TRACE", "zt_cnc_mark") == RTNORM) {
    for (long i = 0; i < all.count(); ++i) {
      sds_name e;
      if (all.at(i, e) && of_kind(e, "TOP_CHORD") && !on_held_sheet(e)) top_chords.add(e);
    }
    collect_pieces(all, top_chords);
  }
  // Members too short to cut count as none: a cutting list of no piece is no list.
  members_found = static_cast<long>(pieces.size());
  if (refused_empty_run(path)) return;
  lines = {"Trusses,,,", "Client:   " + job_detail(build_job_details(), 1) + ",,,", "Address:,,,",
           "Length,Label,Notches,Bearing"};
  for (const auto& [section, stock] : kSections) {
    const bool any = std::any_of(pieces.begin(), pieces.end(),
                                 [&, s = section](const piece& p) { return same_text(p.material, s); });
    if (any) pack_section(section, stock, pieces, lines);
  }
  lines.push_back("");
  lines.push_back("END");
  const bool written = write_lines(path, lines);
  if (written && !pieces.empty()) {
    // Pieces of a material no section block takes are not on the list: say which.
    std::set<std::string> left;
    for (const piece& p : pieces) left.insert(p.label + " (" + p.material + ")");
    std::string names;
    for (const std::string& n : left) names += (names.empty() ? "" : ", ") + n;
    sds_prompt(("\nNot on the cutting list, no stock length for their section: " + names + "\n").c_str());
  }
  if (written) sds_prompt("\nCNC Takeoff Complete...\n");
}

void zt_pelmorn::collect_pieces(const owned_selection& all, const owned_selection& top_chords) {
  for (long i = 0; i < all.count(); ++i) {
    sds_name e;
    if (!all.at(i, e) || on_held_sheet(e)) continue;
    const double length = get_member_length(e);
    if (length < kShortest) continue;
    std::string mark, truss, material;
    member_text(e, "zt_cnc_mark", mark);
    double left = 0, right = 0;
    sds_point c1, c2, c3, c4;
    get_entity_corners(e, c1, c2, c3, c4);
    const bool bottom = of_kind(e, "Bottom_chord"), hor = of_kind(e, "Hor_chord"), rail = of_kind(e, "Rail"),
               top = of_kind(e, "Top_Chord");
    if (bottom || hor || rail || top) {
      // The edge the top chords are found on: c2-c4 for bottom and top chords, c1-c3 otherwise.
      const double* from = (bottom || top) ? c2 : c1;
      const double* to = (bottom || top) ? c4 : c3;
      const bool rightward = to[0] > from[0];
      for (long t = 0; t < top_chords.count(); ++t) {
        sds_name o;
        sds_point o1, o2, o3, o4;
        if (!top_chords.at(t, o) || get_entity_corners(o, o1, o2, o3, o4) != RTNORM) continue;
        double at_from = 0, at_to = 0;
        bool found_from = false, found_to = false;
        if (top) {
          if (o[0] == e[0] && o[1] == e[1]) continue;
          const double mine = (from[0] + to[0]) / 2, theirs = (o2[0] + o4[0]) / 2;
          if (theirs >= mine) continue;
          notch_crossings(from, to, o2, o4, at_from, at_to, found_from, found_to);
          if (found_from) right = at_from;
          if (found_to) right = at_to;
          continue;
        }
        notch_crossings(from, to, o2, o4, at_from, at_to, found_from, found_to);
        if (rail) {
          if (found_from) left = at_from;
          if (found_to) right = at_to;
        } else {
          if (found_from) (rightward ? left : right) = at_from;
          if (found_to) (rightward ? right : left) = at_to;
        }
      }
    }
    member_text(e, "zt_tn", truss);
    member_text(e, "zt_ma", material);
    // The member's quantity, read whole: one that is no number is refused naming the member.
    bool present = false;
    const double count = read_kept_number(e, "zt_qty", describe_entity(e, "the truss member"), record_need::optional,
                                          {0, 1e6}, &present);
    if (!present) continue;
    for (int k = 0; k < count; ++k) pieces.push_back({truss + " " + mark, section_of(material), left, right, length});
  }
}

void zt_pelmorn::pack_section(const std::string& section, double stock, std::vector<piece>& pieces,
                              std::vector<std::string>& out) {
  out.push_back("New Material Start >> " + section + ",,,");
  out.push_back("Stock Length >> " + whole(stock) + ",,,");
  out.push_back("***,");
  double waste = 0, remainder = stock - kCut;
  bool fresh = true;
  for (;;) {
    const auto of_section = [&](const piece& p) { return same_text(p.material, section); };
    if (std::none_of(pieces.begin(), pieces.end(), of_section)) {
      if (remainder > 10) waste += remainder + kCut;
      break;
    }
    // Best fit: the longest piece that fits; a piece as long as a whole bar at once.
    auto chosen = pieces.end();
    for (auto p = pieces.begin(); p != pieces.end(); ++p) {
      if (!of_section(*p)) continue;
      if (p->length >= stock - kCut) {
        chosen = p;
        break;
      }
      if (p->length <= remainder && (chosen == pieces.end() || p->length > chosen->length)) chosen = p;
    }
    if (chosen == pieces.end() || remainder <= kCut) {
      out.push_back("***,");
      waste += remainder + kCut;
      remainder = stock - kCut;
      fresh = true;
      continue;
    }
    if (fresh && chosen->length < kScrap) {
      out.push_back("1200,Scrap,,");
      remainder -= kScrap + kCut;
      fresh = false;
      continue;
    }
    std::string notches;
    if (chosen->left != 0) notches = "L" + whole(chosen->left) + " ";
    if (chosen->right != 0) notches += "R" + whole(chosen->right);
    out.push_back(whole(chosen->length) + "," + chosen->label + "," + notches + ",");
    remainder -= chosen->length + kCut;
    if (chosen->length >= stock - kCut) remainder = 0;
    pieces.erase(chosen);
    fresh = false;
  }
  out.push_back("***,");
  out.push_back("Expected Waste >> " + whole(waste) + ",,,");
  out.push_back("");
}
