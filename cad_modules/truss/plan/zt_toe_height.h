// The toe height of a truss: the height of its top chord where it bears on its support, in
// millimetres, from the truss system's toe code and the roof pitch. The layout, settings, split,
// verandah, build and report commands show it, store it as `zt_toe` and add it to datum levels.
#pragma once

#include <string>

// A plain holder for one computation.
class zt_toe_height {
 public:
  std::string result;
  double pitch = 0;  // degrees
  std::string toe_code;

  // Each fills the result from the pitch and the toe code; the two differ only in codes "5" and "9".
  void standard_toe_height();
  void saddle_toe_height();

 private:
  void compute(bool saddle);
};

namespace zelttruss {

// Method 1 runs the standard method, every other value the saddle method (callers pass 2 for a
// saddle truss). The code is compared byte for byte: "6 " is not "6", and a code not in the table
// gives "115". A formula's result has two decimals ("21" gives "100.00"), a text row its text
// ("2" gives "140").
std::string toe_height_text(double pitch, int method, const std::string& toe_code);

}  // namespace zelttruss
