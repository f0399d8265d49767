// A wall panel laid out by hand for the member steps: its shape, materials, settings, studs and
// openings are set directly on the object, and the lists it fills are read back as short texts.
#pragma once

#include <string>
#include <vector>

#include "common/tests/CommonTestSupport.h"
#include "framing/panel_detailing/zf_panel_create.h"

// A member material record: kind, name, field 2 (width), 3, 4, entry 4 of the bracketed field 11,
// and the connection text of field 14.
std::string material(const std::string& kind, double width, double depth, double field4 = 0, double entry4 = 0,
                     const std::string& connection = "X");
// A "panel stud" record with the stud code in field 10 and the material prefix in field 13.
std::string stud_record(const std::string& code, const std::string& prefix = "STUD");
// A "panel opening" record: head height, opening height, lintel name, pieces, head type, weld mark.
std::string opening_record(double head, double height, const std::string& lintel = "X", const std::string& pieces = "1",
                           const std::string& type = "X", const std::string& weld = "X");
// A setting line of blank fields "X" with the given fields set.
std::string setting_line(const std::string& keyword, const std::vector<std::pair<int, std::string>>& fields);
std::string number(double v);  // rounded to 0.01, no trailing zeros

class DetailSession : public HostSession {
 protected:
  void SetUp() override;
  // L long, h1 and h2 high at the ends; one top outline segment along the top.
  void shape(double length, double h1, double h2);
  // Stud materials of width 41 and depth 10, plates 35 deep, heads and sills 90 deep.
  void standard_materials();
  void add_stud(double a, double b, const std::string& code = "X");
  void add_opening(double x1, double x2, const std::string& record);
  // Members whose material text begins with the prefix, each "x1 y1 x2 y2".
  std::vector<std::string> members(const std::string& prefix) const;
  std::vector<std::string> member_texts(const std::string& prefix) const;  // their material texts
  // Marks with the letter, each "x y value".
  std::vector<std::string> marks(const std::string& letter) const;
  zf_panel_create panel;
};
