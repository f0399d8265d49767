// The hole punching of a purlin detail (c:jp2, and the purlin detail's "Continue With Punching"):
// marks of centre, flange and web holes at distances along the purlin, typed one by one or laid
// out from a first distance at a spacing with the end holes 35 from each end. Each mark is its
// circles, a centre line and an upright distance text, sized from the detail's text height, made
// one group. Nothing is stored on the purlin.
#pragma once

#include <string>

#include "host/sds.h"

// The settings record "Purlin Holes": four flag characters (web, flange, centre, auto), a blank
// and the spacing.
struct hole_settings {
  bool web = true, flange = true, centre = true, automatic = true;
  std::string spacing = "450";
};
extern const char* const kDefaultPurlinHoles;  // "1111 450"
// A flag character that is no digit counts as 0.
hole_settings parse_hole_settings(const std::string& record);
std::string hole_settings_text(const hole_settings& settings);
hole_settings load_hole_settings();
void save_hole_settings(const hole_settings& settings);
// The picture of the combination of web, flange and centre holes; 0 leaves it as it was.
int hole_picture(bool web, bool flange, bool centre);

// A purlin detail as the punching reads it: its start point, length (millimetres) and text height.
struct punched_purlin {
  sds_point start = {0, 0, 0};
  double length = 0, text_height = 0;
};
// Asks for a point on a purlin detail's outline; false when none was given or hit.
bool pick_purlin(punched_purlin& purlin);
// Marks the holes with BLIPMODE off: typed distances until none is given (auto off), or from the
// first distance at the spacing while short of the length, then the end holes (auto on).
void punch_purlin(const hole_settings& settings, const punched_purlin& purlin);
// The marks of the ticked kinds at a distance from the start, when it lies on the purlin.
void draw_hole_marks(const hole_settings& settings, const punched_purlin& purlin, double distance);
