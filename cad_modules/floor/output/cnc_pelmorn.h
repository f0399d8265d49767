// The Pelmorn order file "<stem>-J.csv": the webs of the whole drawing cut from the stock lengths
// of their profile (longest fitting piece first, a scrap cut before a short first piece, the
// expected waste per profile), then the chords as plate data, one line per chord and joist copy.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

class cnc_pelmorn : public floor_writer {
 public:
  struct piece {
    std::string label, profile;
    double length;
  };
  struct stock {
    const char* profile;
    double length;
  };

  void run();
  // Section codes to profile codes ("C7510" and "C7510R" -> "75C10"); any other code unchanged.
  static std::string convert_profile(const std::string& section);
  // The cutting list of one profile from `pieces` (the pieces it cuts are removed): its lines
  // and the expected waste.
  static void cut_profile(const stock& s, std::vector<piece>& pieces, std::vector<std::string>& lines,
                          double& expected_waste);

  static constexpr double minimum_length = 200;
  static constexpr double cut_allowance = 10;

 private:
  void collect_pieces();
  void write_cutting_list(std::vector<std::string>& lines);
  void write_chords(std::vector<std::string>& lines);
  void report_uncut() const;

  std::vector<piece> pieces_;
};
