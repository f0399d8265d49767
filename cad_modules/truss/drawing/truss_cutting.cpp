#include "truss_cutting.h"

#include "common/data_records.h"
#include "common/text/text_functions.h"
#include "truss/model/truss_geometry.h"

void truss_cutting::build_cutting_list(const truss_globals& t) {
  cutting_list.clear();
  parts_tally.clear();
  truss_weight = 0;
  const std::pair<const char*, const member_table*> groups[] = {{"Bottom Chord", &t.bottom_chord_members},
                                                                {"Top Chord", &t.top_chord_members},
                                                                {"Horizontal Chord", &t.horizontal_chord_members},
                                                                {"Web", &t.web_members}};
  for (const auto& [usage, members] : groups)
    for (int i = 0; i < members->count(); ++i) {
      const std::string& record = members->get_member(i).name1;
      const double length = evaluate_member(*members, i);
      // Field 6 of a material record is its mass in kg per metre.
      truss_weight += length / 1000 * text_to_real(get_record_field(record, 6)) * t.quantity;
      std::string line = get_record_field(record, 18) + " \"" + usage + "\" " + get_record_field(record, 0).substr(9) +
                         " " + format_real(length, 2, 0) + " " + format_real(t.quantity, 2, 0);
      cutting_list.push_back(line);
    }
  for (int j = 0; j < t.joint_nodes.node_count(); ++j)
    parts_tally.push_back(get_record_field(t.joint_nodes.get_label(j), 1) + " 1");
}

void truss_cutting::show_cutting_list(const truss_globals& t, gui::TControl& list) {
  build_cutting_list(t);
  list.ClearItems();
  while (!list.ListColumns().empty()) list.DeleteColumn(static_cast<int>(list.ListColumns().size()) - 1);
  const int unit = list.Width() / 9;
  list.AddColumn("Label", unit).AddColumn("Usage", 2 * unit).AddColumn("Material", 2 * unit);
  list.AddColumn("Length (mm)", 2 * unit, gui::TAlignment::taRightJustify)
      .AddColumn("Qty", unit, gui::TAlignment::taRightJustify);
  for (const std::string& line : cutting_list)
    list.AddListItem(get_record_field(line, 0), {get_record_field(line, 1), get_record_field(line, 2),
                                                 get_record_field(line, 3), get_record_field(line, 4)});
}
