// Hand-made truss records for the drawing tests: a truss of a given width and height whose
// members, nodes and records are set directly, in the layout the model gives them.
#pragma once

#include <string>
#include <vector>

#include "common/text/record_texts.h"
#include "truss/model/truss_globals.h"

namespace drawing_tests {

// A member record: a material record with the member's own fields behind it (1 depth, 2 section,
// 5 colour code, 6 kg/m, 8 second section, 11 its kg/m, 17 "S" or "D", 18 label).
inline std::string member_record(const std::string& label, const std::string& quantity = "S",
                                 const std::string& colour = "3", double depth = 90, double mass = 1.5,
                                 const std::string& second = "C9010B") {
  return "MATERIAL_C9010 " + std::to_string(depth) + " C9010 x x " + colour + " " + std::to_string(mass) + " x " +
         second + " x x 2.0 x \"90 40 10 1.5 1.0 550 450\" x x x " + quantity + " " + label;
}

// A fixing record: 5 the least fasteners, 7 the radius, 9 the count, 10 and 13 the part names.
inline std::string fixing_record(int least, int count, const std::string& mark = "T", double radius = 5,
                                 const std::string& kind = "SUB") {
  return kind + " M12 M12 x x " + std::to_string(least) + " " + std::to_string(count) + " " + std::to_string(radius) +
         " 0 " + std::to_string(count) + " \"Bolt M12\" x x \"Nut M12\" x x " + mark;
}

inline truss_globals truss(double width, double height, double factor = 1) {
  truss_globals t;
  t.drawing_unit_factor = factor;
  t.lunits = factor == 1 ? 2 : 4;
  t.luprec = factor == 1 ? 0 : 4;
  t.top_left_end = t.bottom_left = {0, 0};
  t.top_right_end = t.bottom_right = {width, 0};
  t.bottom_apex = {width / 2, 0};
  t.plateau_left = t.plateau_right = t.apex = {width / 2, height};
  t.truss_type = 1;
  t.top_chord_depth = t.bottom_chord_depth = 90;
  t.left_pitch = t.right_pitch = 22.5;
  t.quantity = 3;
  t.truss_label = "T1";
  t.status_text = "Passed 57%";
  t.takeoff_record =
      "TAKEOFF Generic T1 W50 STD 600 \"22.5 22.5\" \"0 0\" 6000 0 0 0 0 0 0 0 \"100 100\" 0 \"0 6000\" 0 0 0 0 0 3 "
      "EOL";
  t.shape_record = "SHAPE_STD 1 1 x x x x x x x x x x x x x 4 x x M12 M12 M12 M12 50 300";
  // 34 geometry fields: 14 hatching on, 19 the doubled webs' inset, 33 hole ordinates and holes.
  std::vector<std::string> g(34, "x");
  g[0] = "GEOMETRY", g[14] = "10", g[19] = "50", g[33] = "11";
  for (const std::string& f : g) t.geometry_record += (t.geometry_record.empty() ? "" : " ") + f;
  t.load_record = "AS/NZS 0.25 0.1 0.1";
  t.batten_record = "BATTEN 600";
  t.engineer_records = {"P 57"};
  t.job_details = "\"Acme Steel\" \"A Client\" \"Job 7\"";
  split_quoted_fields(t.shape_record, t.shape_fields);
  split_quoted_fields(t.geometry_record, t.geometry_fields);
  t.view_total = 1;
  return t;
}

}  // namespace drawing_tests
