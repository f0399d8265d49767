// Standard texts (c:zt): texts of a category of the company and drafter file placed with the
// category's style, height, justification and colour, at a border's title position or under a
// dimension's text when the point is on one.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

namespace zeltroof {

// A category line's fields as the standard texts use them.
struct text_settings {
  std::string font, style, justification, height = "0", edit = "0", underline = "0", colour = "0", height_mode = "0";
};
// Every line that begins "Set_<category>" in turn: the last one wins.
text_settings read_text_settings(const std::vector<std::string>& lines, const std::string& category);
std::vector<std::string> text_categories(const std::vector<std::string>& lines);
std::vector<std::string> category_texts(const std::vector<std::string>& lines, const std::string& category);
// The height text: the category's height times the unit factor, or with the height mode its
// number times "dimtxt", as a whole number.
std::string text_height(const text_settings& s, double unit_factor);

// Where a text goes and how: the picked point, moved to a border's title position or under a
// dimension's text (turned with it, middle justified, no edit).
struct text_placement {
  sds_point point = {0, 0, 0};
  std::string rotation = "0";
};
void place_near_border(text_placement& p, text_settings& s, double height);
void place_under_dimension(text_placement& p, text_settings& s, double height);
// Makes the TEXT on layer "Text_<height>"; hands it to the change command when the edit flag says.
void make_standard_text(const text_settings& s, const std::string& height, const std::string& text,
                        const text_placement& p);

// Appends "TEXT <category> <text>"; false when not written.
bool add_standard_text(const std::string& path, const std::string& category, const std::string& text);
// Removes the lines "TEXT <category> <text>" (those exactly, not longer texts that begin with it)
// and rewrites the file; false, file unchanged, when it cannot be read whole or written.
bool delete_standard_text(const std::string& path, const std::string& category, const std::string& text);

// Insert: the category's style made when missing, the point asked, placed and the text made.
void insert_standard_text(const std::vector<std::string>& lines, const std::string& category, const std::string& text,
                          double unit_factor);

}  // namespace zeltroof
