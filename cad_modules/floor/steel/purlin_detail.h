// The purlin detail (c:jp1): a scaled side view of one purlin, h (the text height) drawing units
// for 100 millimetres, 4 h high and centred on the picked start point, with the names of the joins
// under its ends, its length dimensioned above it, a small cross-section of its shape at its right
// end and three lines of description under it. The outline carries the start point
// ("Purlin_start") and the record ("Purlin_data"), by which the hole punching finds it.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

// The record, eight fields: member type, mark, length, quantity, left join, right join, text height
// and "continue with punching". It is the settings record "Purlin Detail" and the outline's data.
struct purlin_record {
  std::string type, mark, length, quantity, left_join, right_join, text_height;
  int punch = 0;
};
extern const char* const kDefaultPurlinDetail;  // "C20015 J1 3000 1 J2 J3 180 1"
purlin_record parse_purlin_record(const std::string& record);
// Member type, mark and the joins in double quotes.
std::string purlin_record_text(const purlin_record& purlin);
std::string load_purlin_settings();
void save_purlin_settings(const std::string& record);

// The 64 types of the "S" button: C, Z, SC and SZ, each with the 16 size codes.
std::vector<std::string> purlin_member_types();
// 143 for a type beginning "C", 144 "Z", 256 "SC", 257 "SZ" (case-sensitive); 0 for another.
int purlin_section_picture(const std::string& type);

// Draws the detail at the start point. `record` is stored on the outline as it stands.
// The purlin's length or text height as typed or saved, read whole: one that is no number (or
// under 0) throws record_error naming it ("the purlin's length (\"12OO\") is no number").
double purlin_number(const std::string& text, const char* what);
void draw_purlin_detail(const purlin_record& purlin, const std::string& record, const sds_point start);
