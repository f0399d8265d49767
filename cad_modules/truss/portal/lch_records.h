// The records of the portal-frame building: the settings record (tag LCH_SET) that travels between
// the dialog, the drawing and the registry, the limits record (LCH_MIN_MAX) of a system, and the
// system file "<library folder><system>.lch" they come from.
//
// Settings record fields: 0 tag, 1 system name, 2 roof cladding name (both quoted when written),
// 3 wind speed, 4 length, 5 width, 6 floor height, 7 ceiling height, 8 eave overhang, 9 roof slope
// (degrees, 3 places), 10 portal spacing, 11 joist spacing, 12 bearer spacing (mm, 0 places).
// The limits record holds a minimum and a maximum per numeric field, fields 4 to 12 in order.
#pragma once

#include <string>
#include <vector>

#include "common/files/record_file.h"

namespace lch {

// No blank between the cladding's closing quote and the wind field: the record reader skips the
// character after a closing quote, so field 3 reads "35".
inline constexpr const char* kDefaultRecord =
    "LCH_SET Generic \"Corrugated Zincalume 0.32mm\"W35 15000 7500 900 2700 600 25 2000 600 3000";
inline constexpr const char* kDefaultLimits =
    "LCH_MIN_MAX 1000 20000 1000 8000 0 900 1800 3000 0 1200 10 35 1000 2000 200 600 1200 3000";
inline constexpr int kFirstNumber = 4, kLastNumber = 12, kFieldCount = 13;

// What every route out of the portal designer says of the frame (its Engineering, the Build, the
// detail sheets and the material report that go to the shop): nothing here checks it.
// On two lines for the text reports' width; joined by a blank elsewhere (not_engineered_text).
inline constexpr const char* kNotEngineeredLines[2] = {
    "NOT ENGINEERED: no member, connection or footing of this frame is checked here;",
    "it must be designed and checked elsewhere before it is built."};
inline std::string not_engineered_text() { return std::string(kNotEngineeredLines[0]) + " " + kNotEngineeredLines[1]; }

// The drawing's application and the registry value holding the settings record.
inline constexpr const char* kSettingsApp = "lch_set";
inline constexpr const char* kSection = "Zelttruss";

// The written form: the tag, the quoted names, the wind speed, then the nine numbers, each
// followed by one blank; a text that is no number is written as 0.
std::string written_record(const std::vector<std::string>& fields);
// The fields 0..12 of a record as texts.
std::vector<std::string> record_fields(const std::string& record);

// The limits of a numeric field (4..12) from a limits record.
double limit_min(const std::string& limits, int field);
double limit_max(const std::string& limits, int field);
std::string limit_min_text(const std::string& limits, int field);
std::string limit_max_text(const std::string& limits, int field);
// A loaded record with every number brought inside the limits (records from the drawing, the
// registry or a system file may hold zero spacings the build would divide by). True when a
// field changed.
bool clamp_record(std::string& record, const std::string& limits);

// "<library folder><name>.lch", the file as read under the library files' rule (a name that could
// lead out of the library folder names no file), and the lines of that file: none when it cannot
// be read or is damaged (cut short, binary, empty), so that nothing is taken from it.
std::string system_file_path(const std::string& system);
record_file_text system_file(const std::string& system);
std::vector<std::string> system_file_lines(const std::string& system);
// The first line whose first characters are the tag; empty when there is none.
std::string first_line_of(const std::vector<std::string>& lines, const std::string& tag);
// Field 1 of every line whose first characters are the tag.
std::vector<std::string> names_of(const std::vector<std::string>& lines, const std::string& tag);
// The system files of the library folder, without their extension.
std::vector<std::string> list_systems();
// The names file's entries of a kind ("COMPANY_NAME", "DRAFTER_NAME"): the text from the 14th
// character on of every line whose first 12 characters are the kind.
std::vector<std::string> names_file_entries(const std::string& kind);

// The settings record on the drawing's layer "0" record; empty when there is none.
std::string drawing_record();
// One application's text on the drawing's layer "0" record; false when absent or empty.
bool layer_zero_text(const std::string& app, std::string& out);
void set_layer_zero_text(const std::string& app, const std::string& text);

// The drawing name for the borders: "dwgname" up to its first ".dwg" (case-sensitive).
std::string border_drawing_name();

}  // namespace lch
