// The library editors' common work: the working copy of the floor system file named by the floor
// settings record, the list of record names, and Add/Update and Delete, each written at once and
// read back, so that what the editor shows is what the file holds.
#pragma once

#include <string>
#include <vector>

#include "floor/library/floor_system_file.h"

class library_editor {
 public:
  library_editor(std::string settings, const floor_record_kind& kind);
  virtual ~library_editor() = default;

  const std::vector<std::string>& lines() const { return file_.lines; }
  // The display texts of the records, sorted as the list box shows them.
  std::vector<std::string> names() const;
  std::string find(const std::vector<std::string>& keys) const;
  // Replaces the records of the record's keys by it below the header, writes the file and reads it
  // again. False, the file left as it was, when the write is refused or fails, or when the file is
  // damaged or gives a record of the kind twice: that is told naming the lines, and the command
  // fails.
  bool add_update(const std::string& record);
  // Removes the first record of the keys, writes the file and reads it again (of a record given
  // twice the first copy, which mends the file).
  bool remove(const std::vector<std::string>& keys);
  void reread();
  // True, having told why, when the file may take no record.
  bool refused() const;

 protected:
  std::string settings_;
  const floor_record_kind& kind_;
  floor_file_lines file_;
};

// Why a form's entries make no record: the entry's caption, and for a number entry what is wrong
// with it ("is not a number"); `why` is empty when the entry would not read back as its own field.
struct entry_refusal {
  std::string label, why;
};

// The member library's form: the entries as typed.
struct member_form {
  std::string name = "C20015", type = "Lipped Cee", drafting_width = "75", max_length = "10000", bearer_clearance = "0",
              joist_clearance = "0", colour = "255", height = "200", orientations = "0000", part_number = "NA",
              weight = "4.44", actual_width = "75";
  bool end_bearer = true, side_bearer = true, internal_bearer = true, joist = true;
};
member_form member_form_of(const std::string& record);
// The MEMBER record of the form: numbers through the host's formatting, each read whole (one that
// is empty or no number is refused naming its entry, never written as 0), the bearer clearance in fields 5 and 7, the
// joist clearance in 6 and 8, the usage letters in the order E, S, I, J. Empty when an entry would not read back as its
// own field (a blank or nothing in an unquoted field; a quote, bracket, bar or backslash anywhere); `refusal` then
// names the entry.
std::string member_record_text(const member_form& form, entry_refusal& refusal);

// The parts library's form: the entries as typed.
struct part_form {
  std::string code = "SCX", name = "Tek Screw #12x35", part_number = "P/N", quantity = "1.0", unit = "ea",
              rounding = "10";
};
part_form part_form_of(const std::string& record);
// "FIXING", the code unquoted, name and part number quoted, the quantity with one decimal, the
// unit quoted, the rounding quantity whole, " x x ENDPD"; refused as the member record is.
std::string part_record_text(const part_form& form, entry_refusal& refusal);
// The key of a list entry: the code (its first field) and the rest of the entry, trimmed.
std::vector<std::string> part_key_of_entry(const std::string& entry);

// The sectional properties library's form: fields 1 to 23 of the record as typed.
struct section_form {
  std::vector<std::string> fields;  // [0] is field 1
};
// The captions of fields 1 to 23 as the form shows them.
extern const char* const kSectionLabels[23];
// The built-in section. Its area is the one its own Ixx and rx imply (1610000 / 60.2² = 444 mm²,
// which Iyy / ry² and the torsion constant bear out), not a figure that contradicts them.
extern const char* const kDefaultSection;
section_form section_form_of(const std::string& record);
// "PROPERTIES", name and type quoted, fields 3 to 21 with their decimals, the colour as typed,
// the part number quoted, "ENDSP"; refused as the member record is.
std::string section_record_text(const section_form& form, entry_refusal& refusal);
