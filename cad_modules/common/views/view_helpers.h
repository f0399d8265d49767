// Drawing-level helpers of the modules: the saved view that holds the current view
// centre, temporary markers, a free place for a text, clearing a window of everything but the
// sheet marks, removing an application's record, two selection-set steps and the module's
// colour codes.
#pragma once

#include <cstdint>
#include <string>

#include "host/sds.h"

// The window of the first saved view ("A".."Z", "AA".."AZ") holding the view centre strictly
// inside; 5100, or -5002 when none does.
int find_named_view_at_centre(sds_point lower_left, sds_point upper_right);
int find_named_view_name_at_centre(sds_point lower_left, sds_point upper_right, std::string& name);
// A page of the drawing: the lettered views as above, then any other saved view (the panel
// sheet's numbered views, one saved with the host's view command) holding the view centre.
int find_page_view_at_centre(sds_point lower_left, sds_point upper_right, std::string& name);
void mark_mid_point(const sds_point a, const sds_point b, int colour);
// Moves point along angle to the first offset (0, 50, -50, ... 500 times scale) where a box the
// size of the text crosses nothing; leaves it when all are taken. A text is taken as width_factor
// times its height wide per character.
void find_free_text_position(sds_point point, const std::string& text, double angle, double height, double scale,
                             double width_factor = 0.5);
// Deletes every entity crossing the window that carries neither a "vd_sheet" nor a "vd_bsize"
// record.
void erase_window_except_sheet(const sds_point corner1, const sds_point corner2);
void clear_xdata(const sds_name ent, const std::string& app);
int append_last_entity(sds_name ss);
// Deletes the entity from the set and steps the caller's loop index and count back by one.
void remove_selection_member(const sds_name ent, sds_name ss, int& index, int& count);

// "A".."F" (exactly, upper case) as their numbers, else the leading integer (0 for none).
int colour_code_to_index(const std::string& code);
// The colour of a code, its number limited to 1..256, red in the low byte.
std::uint32_t colour_index_to_rgb(const std::string& code);
