// The stock-length cutting list "<drawing>-CH.csv": every member of every truss of the drawing,
// grouped by section, packed onto stock lengths by best fit (a 1200 scrap cut-off starts a bar
// whose first piece is short, 10 is lost at every cut), with the expected waste per section.
// Members whose material no section block takes are named in a message rather than dropped
// silently.
#pragma once

#include <string>
#include <vector>

#include "detailed_sheets.h"

class zt_pelmorn : public truss_output::truss_output_writer {
 public:
  struct piece {
    std::string label, material;
    double left = 0, right = 0, length = 0;
  };

  void run();
  // "C7510" and "C7510R" read "75C10", and so on; any other name as it stands.
  static std::string section_of(const std::string& material);
  // The block of one section: its bar lines and expected waste; the packed pieces leave `pieces`.
  static void pack_section(const std::string& section, double stock, std::vector<piece>& pieces,
                           std::vector<std::string>& out);

  std::vector<piece> pieces;

 private:
  void collect_pieces(const owned_selection& all, const owned_selection& top_chords);
};
