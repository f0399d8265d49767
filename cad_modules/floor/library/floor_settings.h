// The floor settings record of the drawing: the floor system and the defaults of a floor, looked
// up on the drawing's layer "0" record ("zf_main"), then in the registry ("Zf_main" of section
// "Zeltfloor"), then built in, and left on the drawing once looked up. The record always holds
// millimetres, kilopascals and kilonewtons; shown values follow LUNITS.
#pragma once

#include "floor/library/record_fields.h"

#include <string>

// The drawing's valid record, else the registry's, else the built-in one. A drawing record that
// is not valid is replaced by the built-in record (the registry is not consulted then), so after
// any look-up the drawing holds a valid record.
std::string get_floor_settings();
// Field n of a settings record by the strict rule (refused, naming the floor settings, when the
// record is cut before it): `name` is what it holds ("floor system").
std::string floor_setting(const std::string& settings, int n, const std::string& name);
// The same look-up with where the record came from, which the settings form shows.
enum class settings_source { none = 0, drawing = 1, registry = 2, built_in = 3 };
struct floor_settings_lookup {
  std::string record;
  settings_source source = settings_source::none;
};
floor_settings_lookup load_floor_settings();

// The settings as the dialog edits them, in record units.
struct floor_settings_values {
  std::string system = "Generic", end_bearer = "C20019", side_bearer = "C20019", joist = "C20015",
              internal_bearer = "C20015";
  double joist_spacing = 450, bearer_spacing = 3300;
  int end_bearers = 1, inline_end_bearers = 1, internal_bearers = 1, double_internal_bearers = 1,
      inline_internal_bearers = 0;
  double datum = 2450;
  double dead_load = 0.2, live_load = 1.5, ceiling_load = 0.11, snow_load = 0, point_load = 1.5;
};
// What is wrong with the numbers of a settings record (a spacing, a bearer switch, the datum or a
// load cut off or no number, a spacing or load under 0), as a refusal ends ("has a field 6 (joist
// spacing, \"45O\") that is no number"); empty when they are sound.
std::string floor_settings_refusal(const std::string& record);
// A number of the settings record (a spacing, a bearer switch, the datum or a load) by the same
// rule.
double settings_number(const std::string& record, int field);
// The values of a sound record (refused by the same rule otherwise).
floor_settings_values settings_values(const std::string& record);
// The record as saved: "Set", the five names quoted, lengths in whole millimetres, loads with
// three decimals, "X" in field 14 and " x x x ENDDV" at the end.
std::string floor_settings_text(const floor_settings_values& values);
// Stores the saved record on the drawing and in the registry; answers it.
std::string save_floor_settings(const floor_settings_values& values);
// The system's defaults: the first line of its file that begins "FLOOR_DEFAULT" and is a valid
// record. Fields 1-13 and the four loads are taken; the point load stays. False, changing
// nothing, when the file cannot be read or has no such line.
bool load_system_defaults(const std::string& system, floor_settings_values& values);
// Saves the settings, then writes them over the first FLOOR_DEFAULT record of the current
// system's file. Says "Defaults Restored..." only after that write; otherwise says why nothing
// was written and answers false.
bool save_as_system_default(const floor_settings_values& values);

// Shown values. With LUNITS 2 loads are kilopascals and the point load kilonewtons; otherwise
// pounds per square foot and kips. A text that is no number as a whole is refused (record_error):
// the forms refuse it before they keep anything.
std::string load_to_display(double kilopascals);
std::string load_from_display(const std::string& shown);
std::string point_load_to_display(double kilonewtons);
std::string point_load_from_display(const std::string& shown);
// Lengths: millimetres times the unit factor in the drawing's units, and back as whole
// millimetres (a text the host cannot read as a distance is refused, record_error).
std::string length_to_display(double millimetres);
std::string length_from_display(const std::string& shown);
