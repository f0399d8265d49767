// The Pelmorn order file's cutting lists: short studs and noggin pieces arranged on the stock
// lengths of their section, the longest piece that still fits cut first, and the waste left on
// the stock lengths of each section.
#include <strings.h>

#include "common/text/text_functions.h"
#include "zf_pelmorn.h"

using namespace machine_output;

namespace {

// The lengths of all pieces of a stock length but the last: "a, b, c, " gives "a, b, ".
std::string all_but_last(const std::string& lengths) {
  const std::string body = lengths.size() >= 2 ? lengths.substr(0, lengths.size() - 2) : std::string();
  const std::size_t cut = body.rfind(", ");
  return cut == std::string::npos ? std::string() : body.substr(0, cut + 2);
}

// The program of one noggin stock length. The machine's own first crossing is "19 ,1118, ", so
// a first piece crossing a stud at 19 drops that one item (and only that item: 190 or 1950
// stays as it is).
std::string bar_line(double piece_sum, const std::string& names, std::string crossings, const std::string& lengths) {
  if (crossings.compare(0, 4, "19, ") == 0) crossings.erase(0, 4);
  return whole_number(piece_sum + 1118) + ",\"EN|" + names + "\",\"19 ,1118, " + crossings + "\",\"1118, " +
         all_but_last(lengths) + "\"";
}

}  // namespace

// Pieces are of the stock material when their codes are equal without regard to case, for the
// test whether pieces are left and for the choice alike: a piece the choice passed over would
// keep the cutting from ending.
bool zf_pelmorn::has_pieces(const std::vector<piece>& pieces) const {
  for (const piece& p : pieces)
    if (strcasecmp(p.material.c_str(), current_material.c_str()) == 0) return true;
  return false;
}

int zf_pelmorn::find_best_piece(const std::vector<piece>& pieces, double remaining) const {
  int best = -1;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const piece& p = pieces[i];
    if (strcasecmp(p.material.c_str(), current_material.c_str()) != 0 || !(p.length > 0) || p.length > remaining)
      continue;
    if (best < 0 || p.length > pieces[static_cast<std::size_t>(best)].length) best = static_cast<int>(i);
  }
  return best;
}

int zf_pelmorn::find_best_stud_piece(double remaining) const { return find_best_piece(short_studs, remaining); }

int zf_pelmorn::find_best_noggin_piece(double remaining) const { return find_best_piece(noggin_pieces, remaining); }

void zf_pelmorn::set_aside_uncuttable(std::vector<piece>& pieces, double usable, const char* what) {
  for (std::size_t i = 0; i < pieces.size();) {
    const piece& p = pieces[i];
    if (strcasecmp(p.material.c_str(), current_material.c_str()) != 0 || (p.length > 0 && p.length <= usable)) {
      ++i;
      continue;
    }
    sds_prompt(("\nThe " + std::string(what) + " " + p.name + " of " + whole_number(p.length) + " does not fit a " +
                current_material + " stock length (" + whole_number(usable) +
                " usable); it is left out of the file...\n")
                   .c_str());
    pieces.erase(pieces.begin() + static_cast<long>(i));
  }
}

void zf_pelmorn::cut_stud_bars() {
  for (const auto& [material, length] : stock) {
    current_material = material;
    stock_length = length;
    set_aside_uncuttable(short_studs, stock_length - kerf, "stud");
    if (!has_pieces(short_studs)) continue;
    waste = 0;
    double last_remainder = 0, remaining = stock_length - kerf;
    bool first_cut = true;
    main_lines.push_back("New Material Start >> " + current_material + ",,,");
    main_lines.push_back("Stock Length >> " + whole_number(stock_length) + ",,,");
    main_lines.push_back("***,,,");
    while (has_pieces(short_studs)) {
      const int best = find_best_stud_piece(remaining);
      if (best < 0) {
        main_lines.push_back("***,,,");
        waste += remaining + kerf;
        last_remainder = remaining;
        remaining = stock_length - kerf;
        first_cut = true;
        continue;
      }
      const piece p = short_studs[static_cast<std::size_t>(best)];
      if (first_cut && p.length < 1200) {
        main_lines.push_back("1200,Scrap,,");
        remaining -= 1200 + kerf;
        last_remainder = remaining;
        first_cut = false;
        continue;
      }
      main_lines.push_back(whole_number(p.length) + "," + p.name + ",,");
      remaining -= p.length + kerf;
      last_remainder = remaining;
      first_cut = false;
      short_studs.erase(short_studs.begin() + best);
    }
    // The last stock length is closed however full it is: its waste counts.
    waste += last_remainder + kerf;
    main_lines.push_back("***,,,");
    main_lines.push_back("Expected Waste >> " + whole_number(waste) + ",,,");
  }
  main_lines.push_back("");
}

void zf_pelmorn::cut_noggin_bars() {
  for (const auto& [material, length] : stock) {
    current_material = material;
    if (material != "N3006") continue;
    stock_length = length + 11;
    set_aside_uncuttable(noggin_pieces, stock_length - kerf, "noggin");
    if (!has_pieces(noggin_pieces)) continue;
    waste = 0;
    double last_remainder = 0, piece_sum = 0, remaining = stock_length - kerf;
    std::string names, crossings, lengths;
    noggin_lines.push_back("New Material Start >> DS-Noggin,,,");
    noggin_lines.push_back("Stock Length >> 7118,,,");
    noggin_lines.push_back("***,,,");
    while (has_pieces(noggin_pieces)) {
      const int best = find_best_noggin_piece(remaining);
      if (best < 0) {
        waste += remaining + kerf;
        crossings = replace_all(replace_all(crossings, ",,", ","), ", ,", ",");
        noggin_lines.push_back(bar_line(piece_sum, names, crossings, lengths));
        names.clear(), crossings.clear(), lengths.clear();
        piece_sum = 0;
        noggin_lines.push_back("***,,,");
        last_remainder = remaining;
        remaining = stock_length - kerf;
        continue;
      }
      const piece p = noggin_pieces[static_cast<std::size_t>(best)];
      names += p.name + "|";
      piece_sum += p.length;
      remaining -= p.length;
      last_remainder = remaining;
      lengths += whole_number(p.length) + ", ";
      crossings += p.crossings + ", ";
      noggin_pieces.erase(noggin_pieces.begin() + best);
    }
    // The last stock length gets its bar line and its waste however full it is.
    crossings = replace_all(replace_all(crossings, ", ,", ","), ", ,", ",");
    noggin_lines.push_back(bar_line(piece_sum, names, crossings, lengths));
    waste += last_remainder + kerf;
    noggin_lines.push_back("***,,,");
    noggin_lines.push_back("Expected Waste >> " + whole_number(waste) + ",,,");
  }
  noggin_lines.push_back("");
}
