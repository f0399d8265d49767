// The steel section table "vd_0001.da1" of the module data folder: blocks of section records,
// each opened by a "TYPE=<type name>" line and closed by "END", a record being the designation
// (field 0) and the section's dimensions in drawing units. The table is read whole into memory;
// the designations of a type are listed from its block, and a designation is looked up in it.
#pragma once

#include <string>
#include <vector>

struct steel_section_table {
  std::string path;                     // the file read
  std::vector<std::string> lines;       // every line in file order, headers and end lines included
  std::vector<std::string> type_names;  // of every "TYPE" line, from its sixth character on
};

// "<data folder>vd_0001.da1".
std::string steel_table_path();
// Reads the file; a missing file gives an empty table, a line longer than a record may be ends
// the reading after its first 1509 characters.
steel_section_table read_section_table(const std::string& path);
// Field 0 of every line of the type's blocks, in file order (the dialog's list sorts them).
// The designation a line of the table begins with (its field 0), empty for a blank line.
std::string section_designation(const std::string& line);
std::vector<std::string> list_designations(const steel_section_table& table, const std::string& type);
// The record of the designation in a block of the type; the search ends at the block's "END",
// so a designation of another type's block is not taken. False, `record` unchanged, when the
// type's blocks do not hold it.
// A designation given twice in the blocks of one type, naming the file, both lines and the
// designation ("<path>, lines 4 and 9: the 200UB25 record is given twice"); empty when each is
// there once. Which copy a lookup took would decide the section drawn.
std::string section_table_refusal(const steel_section_table& table);
bool find_section_record(const steel_section_table& table, const std::string& type, const std::string& designation,
                         std::string& record);
