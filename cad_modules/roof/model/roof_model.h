// The roof as the drawing holds it. The roofing module keeps no model in memory between commands:
// roof lines, support lines and components are entities recognised by their layers and extended
// data, and the drawing-wide values sit as extended data on the LAYER record "0". This header is
// the one place for the names and record layouts that the roofing commands and the roofing outputs
// share: the layers, the applications, the component record, the settings records and the keys of
// the roof system file's lines.
#pragma once

#include <array>

#include <string>
#include <vector>

#include "host/sds.h"

namespace zeltroof {

// ---- layers ----
inline constexpr const char* kRoofLineLayer = "roof_line";
inline constexpr const char* kCodedRoofLineLayer = "Roof_lines";
inline constexpr const char* kSupportLineLayer = "Support_line";
inline constexpr const char* kOldWallLayer = "OLD_WALL";
inline constexpr const char* kSheetLayer = "zr_sheet";
// On a roof sheet run: the pitch its sheets were cut to and where it came from ("22.5 plane",
// "22.5 system").
inline constexpr const char* kCutPitchApp = "zr_cut_pitch";
inline constexpr const char* kCeilingBattenLayer = "zr_cbatten";
inline constexpr const char* kFlashingLayer = "zr_flashing";
inline constexpr const char* kSoffitLayer = "zr_soffit";
inline constexpr const char* kDownpipeLayer = "zr_downpipe";
inline constexpr const char* k3dRoofLayer = "3d_roof";
inline constexpr const char* kReportLayer = "zr_report";
inline constexpr int kComponentColour = 90;  // the component layers
inline constexpr int k3dRoofColour = 80;

// ---- roof-line and support-line applications (each a text, "1" unless noted) ----
inline constexpr const char* kRoofLineApp = "roof_line";
inline constexpr const char* kTrussApp = "zt_truss";  // "1", "roof_line", "Roof_Line" or "Support_Line"
inline constexpr const char* kTrussLimitApp = "zt_limit";
inline constexpr const char* kSupportLineApp = "support_line";
inline constexpr const char* kRoofLineTypes[] = {"RIDGE", "HIP", "VALLEY", "BARGE", "DUTCH", "SADDLE"};

// ---- component applications ----
inline constexpr const char* kEntApp = "zr_ent";        // the handle text of the component's main entity
inline constexpr const char* kBasicsApp = "zr_basics";  // record D as it stood when drawn
inline constexpr const char* kRunsApp = "zr_runs";
inline constexpr const char* kColourApp = "zr_colour";
// The layers and applications that select every roofing component.
inline constexpr const char* kComponentFilter = "zr_*";

// ---- drawing-wide values on LAYER "0" (and the same names in registry section "Zeltroof") ----
inline constexpr const char* kRoofSection = "Zeltroof";
inline constexpr const char* kSystemApp = "zr_system";
inline constexpr const char* kDefaultSystem = "Generic";
inline constexpr const char* kMainApps[] = {"zr_main_a", "zr_main_b", "zr_main_c", "zr_main_d"};
// Record A is written under the upper-case name; the host matches application names without case.
inline constexpr const char* kMainWriteApps[] = {"ZR_MAIN_A", "zr_main_b", "zr_main_c", "zr_main_d"};
inline constexpr const char* kTolApps[] = {"zr_tol_a", "zr_tol_b"};
inline constexpr const char* kCurrentColoursApp = "zr_current_colours";

// ---- the roof system file "<system>.da10" ----
inline constexpr const char* kSystemFileExtension = ".da10";
inline constexpr const char* kDefaultLineKeys[] = {"SDA", "SDB", "SDC", "SDD"};
inline constexpr const char* kTolLineKeys[] = {"TOA", "TOB"};
inline constexpr const char* kSheetDefaultsKey = "RD";
inline constexpr const char* kDetailKey = "DD";
inline constexpr const char* kColoursKey = "Colours";

// The fields of the four settings records: quoted texts separated by one blank.
enum record_a_field { kRoofSheeting, kCurvedSheeting, kBullnoseSheeting, kInsulation, kGuttering, kFasciaBoard };
enum record_b_field { kValleyGutter, kBargeCapping, kHipCapping, kRidgeCapping, kDownpipes, kApronFlashing };
enum record_c_field {
  kSoakerFlashing,
  kRoofBatten,
  kCeilingBatten,
  kBullnoseHip,
  kBullnoseValley,
  kBullnoseBarge,
  kBullnoseSoaker
};
enum record_d_field {
  kMainPitch,
  kVerandahPitch,
  kCurvingRadius,
  kBullnoseRadius,
  kTrussSpacing,
  kRafterSpacing,
  kRoofConstruction,
  kByEntity,
  kSoffits,
  kMaterialWord1,
  kMaterialWord2
};
inline constexpr int kRecordFieldCounts[] = {6, 6, 7, 11};
// The tolerance records: A holds 20 numbers, B 24.
inline constexpr int kTolFieldCounts[] = {20, 24};

// The record every measured component carries under the application of its kind.
struct component_record {
  std::string kind;      // the application, e.g. "zr_roof_sheet"
  std::string item;      // product name, field 0 of its settings line
  std::string part;      // field 1 of that line
  std::string appended;  // " " or the pitch and radius texts
  std::string unit;      // "lm", "mm", "roll" or the line's unit
  std::string quantity;
  std::string length;  // millimetres, no places
  std::string tag;     // "RS", "BN", ... or the flashing code
};
// "|kind|item|...|tag|": a field may hold blanks.
std::string bar_record(const component_record& r);
// The downpipe form: blank-separated between a leading and a trailing blank, item, part number and
// appended text quoted.
std::string blank_record(const component_record& r);
// Fields 0 to 7 of either form.
component_record read_component_record(const std::string& text);
// The truss module's "sheet options" setting: `fallback` unless the registry holds one that runs
// to `field` with something there (an older or cleared setting takes the defaults). Its fields are
// read by the strict rule: a colour (0 to 256) that is no number is refused naming the setting.
std::string sheet_options_setting(int field, const char* fallback);
std::string sheet_option(const std::string& options, int n, const char* name);
int sheet_option_colour(const std::string& options, int n);
// The first field of a line (its keyword), read by the strict rule; empty for a blank line.
std::string line_keyword(const std::string& line);
// Field n of a record by the strict rule: refused (record_error naming `where` and the record
// `app`) when the record is empty or cut before it. `name` is what the field holds.
std::string record_field(const std::string& text, int n, const std::string& app, const std::string& where,
                         const std::string& name);

// LAYER "0"'s text under an application: false with out unchanged when it is missing or empty.
bool read_drawing_value(const std::string& app, std::string& out);
void write_drawing_value(const std::string& app, const std::string& text);

// The corners of a roof plane (c:r3d's polyface mesh), in its order; false when a vertex cannot
// be read or it has fewer than three.
bool read_plane_corners(const sds_name mesh, std::vector<double>& x, std::vector<double>& y, std::vector<double>& z);
// A polygon in plan, its corners in order.
using plan_polygon = std::vector<std::array<double, 2>>;
// Its area, positive when its corners run anticlockwise.
double signed_plan_area(const plan_polygon& p);
// The part of `subject` (any simple polygon, or one touching itself at a corner) inside the convex
// outline `convex`.
plan_polygon clipped_to_convex(plan_polygon subject, const plan_polygon& convex);
// A roof plane's corners in 3D, in its order.
struct roof_plane_outline {
  std::vector<double> x, y, z;
};
// The plane a sheet run lies on, of the planes given: of those its sheets run up (the plane's
// slope along the run, from its first edge, the eave, to its third: within about 25 degrees; a
// level plane takes a run either way), the one that covers the most of its rectangle `run` (its
// four corners in order); -1 where none does. The run's middle may lie over another plane (in the
// notch a wing's valleys cut into the plane), or over a plane across it that it only overhangs.
int plane_under_run(const std::vector<roof_plane_outline>& planes, const plan_polygon& run);
// The pitch of the roof plane that a sheet run's rectangle (`area`) lies on, as the plane records
// it; false (pitch unchanged) where no plane of the drawing lies under it.
bool roof_plane_pitch_over(const plan_polygon& area, double& pitch);

}  // namespace zeltroof
