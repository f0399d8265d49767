#include "truss_data_record.h"

truss_data_record::truss_data_record() {
  fields.fill("0");
  fields[24] = fields[25] = "X";
}

std::string truss_data_record::write() const {
  std::string out = "(";
  for (int i = 0; i < kFields; ++i) {
    if (i > 0) out += i == 19 ? "   " : " ";
    const std::string& f = fields[static_cast<std::size_t>(i)];
    if (i == 3 || i == 26)
      out += "\"" + f + "\"";
    else if (i >= 16 && i <= 18)
      out += "(" + f + ")";
    else
      out += f;
  }
  return out + ")";
}
