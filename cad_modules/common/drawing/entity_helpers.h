// Thin helpers over the host's SDS API that every module calls: one group of an entity's data
// list, a LISP symbol, the colour dialog, drawing units, selection-set chores, named views and
// temporary screen marks. Status values are the host's: 5100 (RTNORM) for success, -5002 for a
// missing entity or group and a refused or cancelled dialog.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

// Entity groups: "first" is the first group with the code in the host's order.
int get_entity_string(const sds_name ent, std::string& out, int code);
int get_entity_real(const sds_name ent, double& out, int code);
int get_entity_integer(const sds_name ent, int& out, int code);
int get_entity_point(const sds_name ent, sds_point out, int code);
// The setters answer 5100; the integer setter adds a group not held (by-layer colour), the others change held ones.
int set_entity_integer(const sds_name ent, int value, int code);
int set_entity_string(const sds_name ent, const std::string& text, int code);  // at most 511 characters
int set_entity_point(const sds_name ent, const sds_point point, int code);
void set_entity_text(const sds_name ent, const std::string& text);  // every group 1
// A colour field the records leave unset: empty, or the placeholder "x", "X" or "-" the program writes.
bool is_unset_colour(const std::string& code);
// "A".."F" as the colour table, a positive number, else (0, or unset) 1; a code that is none of
// these ("9x", "1,5") is refused with a record_error.
int colour_index_of_code(const std::string& code);
void set_entity_colour_code(const sds_name ent, const std::string& code);
int set_entity_properties(const sds_name ent, const std::string& layer, const std::string& linetype, int colour);
int set_last_entity_properties(const std::string& layer, const std::string& linetype, int colour);
// Gives the entity the linetype through the host's change command, which takes only a loaded
// linetype: in a drawing without it the entity keeps its layer's. True when it was given.
bool change_to_loaded_linetype(const sds_name ent, const std::string& linetype);

// LISP symbols, the colour dialog and units.
int read_lisp_symbol(const std::string& name, std::string& out);
int choose_colour_index(int& index);
int choose_colour_text(std::string& index);
void get_drawing_units(double& factor, int& lunits, int& luprec);

// Selection sets. A set named {0, 0} is no set: it counts 0 entities and is not freed.
long selection_count(const sds_name ss);
void free_selection(sds_name ss);  // frees a set and names it {0, 0}
void add_last_entity_to_selection(sds_name ss);
void erase_selection(const sds_name ss);
// Groups a set of two or more entities; frees the set and clears its name in every case.
void group_selection(sds_name ss);
void explode_polylines_to_lines(const sds_name ss, sds_name out);
// Replaces a lightweight polyline by lines (each carrying its "width"), or leaves it when a line
// could not be made.
void explode_lwpolyline(const sds_name polyline, sds_name out);
void copy_line_entity(const sds_name line, sds_name out);
void sort_selection_by_position(sds_name ss);

// Named views (the host's VIEW table).
int get_view_extents(const std::string& name, sds_point lower_left, sds_point upper_right);
int get_view_extents_by_number(int number, sds_point lower_left, sds_point upper_right);
int get_view_record_extents(int number, sds_point lower_left, sds_point upper_right, sds_name view);
void get_view_entity_extents(const sds_name view, sds_point lower_left, sds_point upper_right);
// Whether the entity's first corner lies in the window of one of the numbered views (a member of
// a sheet the output walks past, for a writer that selects the whole drawing).
bool in_numbered_views(const sds_name ent, const std::vector<int>& views);

// Temporary graphics.
int draw_temporary_line(const sds_point from, const sds_point to);
void mark_point(const sds_point point, int colour);
