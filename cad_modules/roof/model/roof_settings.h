// The roof settings: the drawing's roof system and its four settings records, and the lines of the
// roof system file "<system>.da10". The class serves twice: the component commands and the
// roofing outputs build one without showing it, load the settings and read its records or look up
// lines of the file; c:rset shows it as the roof settings dialog (129), where the user picks the
// system and each material from the system's lists and types the pitches, radii and spacings.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"

namespace zeltroof {

// The lines of the roof system file loaded last, in file order: one list for the whole module,
// replaced by every load and read by every lookup. Empty until the first load.
std::vector<std::string>& roof_settings_lines();
// The file of the last load, and why it was refused (empty when it was read): missing, damaged
// (empty, binary, cut short, a line too long) or an SDD record whose numbers cannot be used. A
// refused file leaves no lines.
std::string& roof_settings_path();
std::string& roof_settings_refusal();
// A settings or tolerance record ("SDD", "TOB") that neither the drawing nor the user holds comes
// from the file loaded; a file without it is refused as the file is refused (no lines), naming
// the file and the record, so that every command that reads the system stops instead of working
// with empty values. Nothing is refused before a file was loaded.
void refuse_missing_default(const std::string& key);

class zr_roof_settings : public module_dialog {
 public:
  static constexpr int kResource = 129, kDefaults = 1024, kTolerances = 1040, kSystem = 1041, kChooseSystem = 1042,
                       kConstruction = 1048, kChooseConstruction = 1049, kByEntity = 1072;
  // The six typed numbers of record D, fields 0 to 5.
  static constexpr int kNumberBoxes[6] = {1025, 1043, 1044, 1045, 1046, 1047};

  zr_roof_settings();
  ~zr_roof_settings() override;

  // ---- the settings service ----
  // The system from LAYER "0", else the user's setting, else "Generic"; written back to LAYER "0".
  void read_roof_system();
  // Replaces the shared lines by those of the system's file; a missing file leaves them empty.
  void load_settings_file();
  void read_main_a() { read_main(0); }
  void read_main_b() { read_main(1); }
  void read_main_c() { read_main(2); }
  void read_main_d() { read_main(3); }
  void load_settings();  // the system, its file and the four records
  // The first line longer than the key that begins with it: out becomes the line after the key
  // and its separator. out keeps its value when no line matches (the answer is false).
  bool find_line(const std::string& key, std::string& out) const;
  // The same test; out becomes the line from character n + 1 on.
  bool find_line_from(const std::string& key, std::string& out, std::size_t n) const;
  // options = field 1 (collect_names) or the whole line (collect_lines) of every line that begins
  // with the key, compared case-sensitively over the key's length; a key of one character takes
  // nothing.
  void collect_names(const std::string& key);
  void collect_lines(const std::string& key);
  void collect_colours() { collect_names("Colours"); }
  void list_roof_systems();  // the "*.da10" files of the library folder, without extension
  void run();                // c:rset
  static void run_rset();

  // The four settings records A to D, and the roof system name.
  std::string record[4];
  // A pitch, radius or spacing of record D (kMainPitch .. kRafterSpacing) by the one number rule:
  // one that is no number throws record_error naming the record and the field.
  double main_number(int field) const;
  // Field n of record `which` (0 to 3 for A to D) as it stands, refused naming the record when it
  // is empty or cut before it.
  std::string main_field(int which, int n, const char* name) const;
  std::string system;
  std::string sheet_defaults;  // the text of the last "RD" lookup
  std::vector<std::string> systems;
  std::vector<std::string> options;

  // ---- the dialog ----
  bool OnInitDialog() override;
  void DoDataExchange(bool save) override;
  void OnOK() override;
  // One text per box: the twenty materials (records A, B, C and the soffits), the six numbers and
  // the roof construction; the by-entity flag 0 or 1.
  std::string materials[20];
  std::string numbers[6];
  std::string construction;
  int by_entity = 0;

  // Every number reported below 1 (and a pitch of 90 or more) with its own alert; true when none.
  bool validate_numbers() const;
  void save_settings() const;
  void reload_defaults();
  void fields_from_defaults();
  void apply_sheet_defaults();
  void fields_from_records(const zr_roof_settings& reader);

 private:
  void read_main(int which);
  void show_settings_dialog();
  void choose_material(int box);
  void choose(std::vector<std::string> list, std::string& value, void (zr_roof_settings::*then)());
  bool by_entity_check_ = false;
};

// The material boxes: the box's control, its chooser code, the record and field it comes from.
struct material_box {
  int id;
  const char* code;
  int record;
  int field;
  const char* label;
};
extern const material_box kMaterialBoxes[20];
// "Timber" when the fascia board names timber ("Ti" or "Pi" after its first character), else
// "Steel".
std::string material_word(const std::string& fascia);

}  // namespace zeltroof
