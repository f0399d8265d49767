// The records a wall panel carries as extended data, one text per registered application: their
// names, the fields the module reads and writes, their validity tests and built-in defaults, and
// where a dialog finds them (the panel, the drawing's layer "0" record, the registry section
// "Zeltwall", the built-in text).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/records/kept_records.h"
#include "host/sds.h"

// A record a reader already holds whole (read from an entity, a line of a wall system file, a
// record the program made) as the one rule reads its fields: `where` names the entity or the
// file, `app` the record. An empty text (an entity without the record) holds no field: each is
// refused as cut short.
inline kept_record held_record(const std::string& text, const std::string& app, const std::string& where) {
  kept_record r;
  r.entity = where;
  r.app = app;
  r.text = text;
  r.present = !text.empty();
  return r;
}

namespace panel_records {

inline constexpr const char* kTrace = "panel trace";
inline constexpr const char* kCode = "panel code";
inline constexpr const char* kLoad = "panel load";
inline constexpr const char* kMaterial = "panel material";
inline constexpr const char* kMaterialB = "panel material b";
inline constexpr const char* kBeam = "panel beam";
inline constexpr const char* kEarthquake = "panel earthquake";
// The heaviest truss reaction the imposed load update found on the wall, in kN: "G Q Wu Wd S".
// A stud under a truss carries the truss's reaction, however the wall's line load spreads it.
inline constexpr const char* kTrussLoad = "panel truss load";
// The trusses bearing across an opening, one point load a text: "x G Q Wu Wd S", x from the
// opening's start along it (mm), the loads in kN. The head carries each at its place.
inline constexpr const char* kOpeningPoints = "panel opening loads";
// Every truss bearing on the wall, one reaction a text: "x G Q Wu Wd S label", x from the wall's
// start along it (mm), the loads in kN (the roof live load by the member area rule), the truss's
// label (empty for none). The stud update checks the top plate under each that lands off a stud.
inline constexpr const char* kTrussPoints = "panel truss points";
// The trusses another wall carries that stand over this wall's frame where the two meet (a gable
// truss over the corner of an end wall that runs through it), as "panel truss points" are, x along
// this wall: they pull on this frame's tie-downs there, and load nothing else of it.
inline constexpr const char* kCornerPoints = "panel corner points";
// Why a wall's design failed, one record per design step that failed it (its heads, its studs),
// each written by its step and cleared when the step designs the wall again: the machine output
// goes by them, so a frame that failed reaches no machine file unasked.
inline constexpr const char* kHeadFailed = "panel head failed";
inline constexpr const char* kStudFailed = "panel stud failed";
inline constexpr const char* kPlateFailed = "panel plate failed";
// Their words on a detailed frame's label, copied when the frame is built.
inline constexpr const char* kDesignFailed = "detail design failed";
// On the panel drawing's layer "0": the frames the panel build could not make, their names
// blank-separated, so that the machine output names them among the frames it does not write.
inline constexpr const char* kFramesNotBuilt = "frames not built";
inline constexpr const char* kRegistrySection = "Zeltwall";

// "panel trace": the panel drawing options in force for the panel.
namespace trace {
inline constexpr int kSystem = 0;
inline constexpr int kSystemCopy = 1;
inline constexpr int kDraftingWidth = 2;
inline constexpr int kActualWidth = 3;
inline constexpr int kMaximumLength = 4;
inline constexpr int kOffset = 5;
inline constexpr int kBuildOptions = 7;
inline constexpr int kClusterLoadBearing = 8;
inline constexpr int kClusterStructural = 9;
inline constexpr int kClusterNonLoadBearing = 10;
inline constexpr int kPlasterStudIncrease = 11;
inline constexpr int kModel = 12;
inline constexpr int kTrussTolerance = 13;
inline constexpr int kJoistTolerance = 14;
inline constexpr int kEol = 15;
}  // namespace trace

// "panel code": geometry and identity.
namespace code {
inline constexpr int kFloorLevel = 0;
inline constexpr int kStartHeight = 1;
inline constexpr int kEndHeight = 2;
inline constexpr int kThirdHeight = 3;
inline constexpr int kRakeAngle = 4;
inline constexpr int kLabel = 5;
inline constexpr int kLabelNumber = 6;
inline constexpr int kLocation = 7;
inline constexpr int kFloorType = 8;
inline constexpr int kServiceHoles = 11;
inline constexpr int kStudRestraint = 12;
inline constexpr int kReferenceView = 13;
inline constexpr int kRedLine = 14;
inline constexpr int kColour = 16;
inline constexpr int kEol = 17;
}  // namespace code

// "panel load": loads, stud spacing and noggin rows.
namespace load {
inline constexpr int kVerticalLoad = 0;
inline constexpr int kSupportType = 1;
inline constexpr int kWind = 2;
inline constexpr int kSnow = 3;
inline constexpr int kLoadGroup = 4;
inline constexpr int kStudData = 5;
inline constexpr int kStudSpacing = 6;
inline constexpr int kStudLayout = 7;
inline constexpr int kNominalStudSpacing = 8;
inline constexpr int kNoggins = 9;
inline constexpr int kExternalMass = 11;
inline constexpr int kInternalMass = 12;
inline constexpr int kStudLock = 13;
inline constexpr int kEol = 14;
// The values of the load group the steps after the imposed load update read: its loads, the floor
// live load last (value 10), which the stud design takes; the dead load (value 3) and the wind
// uplift (value 5), which hold the tie-downs' uplift. (The update writes 16: the wall's wind
// pressure and its combinations follow.)
inline constexpr int kGroupLoadValues = 11;
inline constexpr int kGroupUpliftValues = 6;
}  // namespace load

// "panel material" (+ "panel material b"): member materials in this order, "Auto" when the
// regeneration chooses; "EOL" at field 14 (short form) or 15 (long form).
namespace material {
inline constexpr int kHeadType = 12;
inline constexpr int kAmended = 13;
inline constexpr int kShortEol = 14;
inline constexpr int kLongEol = 15;
// The first part of a long material text; the rest goes to "panel material b".
inline constexpr std::size_t kFirstPartLength = 200;
}  // namespace material

// "panel beam": a beam coded on a TRACE; valid when its last three characters are "EOL".
namespace beam {
inline constexpr int kName = 0;
inline constexpr int kPartNumber = 1;
inline constexpr int kHeight = 2;
inline constexpr int kWidth = 3;
inline constexpr int kClearance = 4;
inline constexpr int kProfile = 5;
inline constexpr int kNote = 6;
inline constexpr int kSystem = 8;
inline constexpr int kTopLevel = 10;
inline constexpr int kColour = 11;
inline constexpr int kModel = 17;
inline constexpr int kLibraryValue = 18;
}  // namespace beam

// "panel earthquake": on layer "0" and in the registry only, with no validity test.
namespace earthquake {
inline constexpr int kDesignCode = 0;
inline constexpr int kFoundationType = 1;
inline constexpr int kImportanceLevel = 2;
inline constexpr int kStructuralResponse = 3;
inline constexpr int kGroundAcceleration = 4;
inline constexpr int kSpectralResponse = 5;
inline constexpr int kPeriod = 6;
}  // namespace earthquake

// Built-in texts used when neither the drawing nor the registry holds a valid record.
extern const char* const kDefaultTrace;           // the code frame's
extern const char* const kDefaultDrawingOptions;  // the panel drawing options page's
extern const char* const kDefaultCode;
extern const char* const kDefaultLoad;
extern const char* const kDefaultShortMaterial;
extern const char* const kDefaultLongMaterial;
extern const char* const kDefaultBeam;
extern const char* const kDefaultEarthquake;

}  // namespace panel_records

// The validity test of a record by its name: "EOL" in its place ("panel material": field 14 or
// 15; "panel beam": the last three characters). Records without a test always pass.
bool panel_record_is_valid(const std::string& name, const std::string& text);

// The continuation of a long material text: the text from its 201st character on, followed by
// five blanks and "X".
std::string make_material_b_text(const std::string& material);
// Writes a material text onto a panel as "panel material" and "panel material b".
void set_panel_material(const sds_name panel, const std::string& material);
// The material text of a panel, both parts joined.
std::string get_panel_material(const sds_name panel);

// Where a dialog found its records; the label it shows.
enum class record_source { defaults, drawing, registry, entity };
const char* code_frame_source_label(record_source source);  // "WARNING...Default Values" ...
const char* code_beam_source_label(record_source source);   // "Settings From Defaults" ...

// A code frame record ("panel trace", "panel code" or "panel load"): the drawing's layer "0"
// record, else the registry when that fails its test, else the built-in default. `source` is where
// a non-empty text was last found, whether or not it passed.
std::string lookup_code_frame_record(const std::string& name, record_source& source);
// "panel beam": the first entity of the selection, the drawing, the registry, else the default.
std::string lookup_beam_record(const sds_name selection, record_source& source);
// Stores a record as the drawing's and the user's default; a record failing its test is not
// stored and the user is told with "WARNING...'Panel Trace' Data Not Correct..." and the like.
bool store_default_record(const std::string& name, const std::string& text);

// The records one step of the wall engineering keeps on a wall for the next, read by the one rule
// of common/records/kept_records.h: a record cut, given twice, missing or with a field that is no
// number is refused naming the wall, the record and the field (the command fails), never read as
// 0 or as none.

// The wall as a refusal names it: "the wall panel L2 (handle 3F)".
std::string describe_panel(const sds_name panel);
// The wall's height from its "panel code" record, (start + 2 x end) / 3 (mm), each height a number.
double panel_mean_height(const std::string& code, const std::string& wall);
// "panel load": its 15 fields (its end word is the steps' own test), the snow load and the cladding
// masses numbers, and
// every value its load group holds a number (the code frame may write a shorter group).
kept_record read_panel_load(const sds_name panel, const std::string& wall);
// The load group of a checked "panel load" (field 4) as a record of its own, holding at least
// `needed` values (load::kGroupLoadValues, load::kGroupUpliftValues), each a number.
kept_record panel_load_group(const kept_record& load, int needed);
// "panel truss load": the heaviest truss reaction on the wall, G, Q, Wu, Wd and S (kN); all 0
// when the wall carries none (the record absent).
std::array<double, 5> read_panel_truss_load(const sds_name panel, const std::string& wall);
// "panel truss points": every truss bearing on the wall, its place from the wall's start (mm), its
// G, Q, Wu, Wd and S (kN) and its truss's label (empty for none); none when the record is absent.
struct panel_truss_point {
  std::array<double, 6> values{};
  std::string label;
};
std::vector<panel_truss_point> read_panel_truss_points(const sds_name panel, const std::string& wall);
// What pulls the wall's tie-downs up: its "panel truss points" and its "panel corner points".
std::vector<panel_truss_point> read_panel_uplift_points(const sds_name panel, const std::string& wall);
// "panel hdown": the places of the wall's tie-downs from its start (mm); none when it has none.
std::vector<double> read_panel_hold_downs(const sds_name panel, const std::string& wall);
// "panel build"'s end clearances (fields 0 and 1, mm): where the frame stands within its wall;
// both 0 when the wall has no build record yet.
std::array<double, 2> read_panel_build_ends(const sds_name panel, const std::string& wall);
