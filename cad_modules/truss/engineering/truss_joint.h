// The fasteners of the joints of an analysed truss: for every node with a joint text, the
// capacity of one fastener of each of its two fastener codes, the count the largest joint load
// needs, the joint capacity (node column 20) and the count written into word 9 of the joint text.
//
// Joint text words (counted from 0): 3 the first fastener code, 4 the second, 6 the least count,
// 9 the count. Node columns (base row): 17 the largest joint load P, 18 the connected thickness
// t, 19 its tensile strength fu (the least of the members' as the design code designs them: thin
// G550 at 0.75 fu), 20 the joint capacity, 22 the joint text's index (negative: none).
#pragma once

#include <string>
#include <vector>

#include "truss/model/truss_globals.h"

class truss_joint {
 public:
  void design_joints(truss_globals& t);

  // The capacity (N) of one fastener of a code under the design code's family ("BS", "EN", "AN",
  // any other the AS/NZS rules), for a sheet of thickness t and strength fu, e the end distance.
  static double fastener_capacity(const std::string& code, const std::string& design_code, double t, double fu,
                                  double e);
  static double capacity_sj(const std::string& family, double t, double d, double fu, double e);
  static double capacity_sc(const std::string& family, double t, double d, double fu, double e);
  static double capacity_mb(const std::string& family, double t, double d, double fu, double e);
  static double capacity_rv(const std::string& family, double t, double d, double fu, double e);
  static double capacity_hr(const std::string& family, double t, double d, double fu, double e);
  // The diameter of the code's fastener, from its last two characters.
  static double diameter_of(const std::string& code);

  // Fasteners for a load: 1 when the first takes it, else one more for each second fastener's
  // capacity the rest needs; 0 when the rest needs some and a second fastener takes nothing
  // (the joint then fails: no finite count carries it).
  static int fastener_count(double p, double c1, double c2);

  // The node being designed.
  double p = 0, t = 0, fu = 0, c1 = 0, c2 = 0;
  int least_count = 0, count = 0;
  std::string first_code, second_code;
  // Nodes whose load no count of fasteners carries, in the last design, and the largest of their
  // loads against what their first fastener holds (%; 500 when it holds nothing).
  std::vector<int> failed_joints;
  double failed_ratio = 0;
  int worst_failed_joint = 0;  // the node of failed_ratio (0: none)

 private:
  void read_joint(const truss_globals& t, int node, const std::string& text);
  void write_fastener_count(truss_globals& t, int index, std::string text) const;
};
