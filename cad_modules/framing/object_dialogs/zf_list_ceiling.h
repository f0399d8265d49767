// The ceiling panel dialog: the first picked ceiling panel's system, model, level, label, angles,
// red line, materials, stud spacing, noggins and fastener, with the choices its system file offers.
// "Change" writes the values the designer changed into each confirmed panel's own records; a new
// system or model sets the four materials back to "Auto".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zf_object_dialog.h"

class zf_list_ceiling : public zf_object_dialog {
 public:
  static constexpr int kResource = 320;
  static constexpr int kSystem = 1050, kModel = 1051, kLength = 1012, kWidth = 1013, kLevel = 1014, kColour = 1016,
                       kColourLabel = 1044, kLabel = 1017, kLabelSuffix = 1018, kRakeLength = 1020, kRakeWidth = 1021,
                       kRedLine = 1024, kTopPlate = 1054, kBottomPlate = 1055, kNoggin = 1056, kStud = 1057,
                       kStudSpacing = 1019, kSpacingType = 1052, kNogginType = 1053, kStaggerOffset = 1022,
                       kFastenerQuantity = 1023, kFastenerType = 1025, kNogginLocations = 1015;

  zf_list_ceiling();
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  std::string system, model, length, width, level, colour, label, label_suffix, rake_length, rake_width, red_line,
      top_plate, bottom_plate, noggin, stud, stud_spacing, spacing_type, noggin_type, stagger_offset, fastener_quantity,
      fastener_type, noggin_locations;

  // The names a material list offers for a member kind: "Auto", then field 7 (from the kind) of
  // each MATERIAL line holding the kind, each name once.
  static std::vector<std::string> material_names(const std::vector<std::string>& lines, const std::string& kind);

 private:
  void load_system_file();
  void read_model(const std::string& code);
  void split_fastener(const std::string& text);
  void fill_materials();
  void update_stagger_offset();
  void change_system();
  void reset_materials();
  void fill_list(int id);
  std::string model_code() const;
  std::string fastener_code() const;
  // The noggin locations in millimetres; none when one is no length (the user was told).
  std::optional<std::string> stored_noggin_locations() const;
  // The fields whose stored value differs from the first panel's record as read, with that value;
  // none when a typed value is refused (the user was told).
  std::optional<std::vector<std::pair<int, std::string>>> stored_values() const;

  std::vector<std::string> lines_;
  std::string build_settings_, noggin_settings_, system_fastener_;
  std::string first_record_, first_materials_;
};
