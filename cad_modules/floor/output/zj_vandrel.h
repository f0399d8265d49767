// The Vandrel floor export of a whole floor plan: the project file "<stem>f.x1p" naming the job
// file "<client>f.x1j", which holds the job and floor records, a record per floor member, per pier
// or post and per reference mark, texts quoted.
#pragma once

#include <string>
#include <vector>

#include "floor_writer.h"

class zj_vandrel : public floor_writer {
 public:
  void run();
  // The last of "NT", "WA", "NSW", "VIC", "QLD", "NZ" the job details record holds past its first
  // character; "SA" when it holds none.
  static std::string find_state(const std::string& details);
  // A quoted field: the text between double quotes, an inner quote doubled.
  static std::string quoted(const std::string& text);

 private:
  void add_floor_members(std::vector<std::string>& lines) const;
  void add_piers_and_posts(std::vector<std::string>& lines) const;
  void add_reference_points(std::vector<std::string>& lines) const;
};
