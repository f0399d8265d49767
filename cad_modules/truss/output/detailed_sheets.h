// What every truss output writer reads: the detailed trusses of the drawing, one per numbered
// view ("1", "2", ... up to the first number without a view), each member an outline (TRACE,
// LINE or LWPOLYLINE) carrying its data as extended-data applications, with the detail marks
// drawn across the members, the box-screw circles and one label text per sheet (`zt_data`:
// field 7 the truss label, field 27 the quantity).
//
// `truss_output_writer` is the base of a writer's run: the sheet walk, the sheet's member set in
// position order, the label and quantity, and the lines gathered for the file, written once
// through a temporary file with CR LF line ends. A run that could not write its file says so and
// does not announce completion.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "common/output/machine_file.h"
#include "host/sds.h"

namespace truss_output {

enum class member_kind { none, top_chord, bottom_chord, hor_chord, rail, web };

// The kind by presence of its application, tested top, bottom, horizontal chord, rail, web (a
// rail also carries "web").
member_kind kind_of(const sds_name ent);
// The application of a kind ("top_chord", ...).
const char* kind_application(member_kind kind);

// The quantity (field 27 as a whole number, 0 when missing) and label (field 7) of the first
// label text crossing the window; 1 and "??" without one. A record in round brackets reads as
// without them.
void select_truss_labels(int sheet, int& quantity, std::string& label);

// A member drawn with c4 strictly right of the directed line c1 -> c2.
bool is_flipped(const sds_point c1, const sds_point c2, const sds_point c4);

// Where the centre line of a mark crosses the member's long edge c1-c3, both bounded.
bool mark_crosses_member(const sds_name mark, const sds_name member, sds_point at);

// The section families the XML import file takes: "C7", "S7", "C8", "S8", "C9", "S9" or "C14",
// "S14", "CNC", "GWN" at the start.
bool in_section_family(const std::string& section_code);

// The member's text of the application, true only when it is not empty; one given twice, as a
// writer would take whichever copy it met first, is refused (record_error) naming the member (or
// what `what` says the entity is: "the hole").
bool member_text(const sds_name ent, const char* app, std::string& out, const char* what = "the truss member");
// Field n of a member's record as member_text read it (`app` its application), refused naming the
// member, the record and the field when the record is cut before it; empty when the member keeps
// none.
std::string member_field(const sds_name ent, const char* app, const std::string& record, int n,
                         const std::string& what);
// A web that is not a rail (a rail carries "web" too).
bool is_plain_web(const sds_name ent);
// A member whose section code ("zt_mc") is exactly "CNC".
bool is_cnc_member(const sds_name ent);
// The directions a1 -> a2 and b1 -> b2 differ at one decimal of a degree (either way round).
bool not_parallel(const sds_point a1, const sds_point a2, const sds_point b1, const sds_point b2);
// Where the lines of another member's long sides (o1-o3, o2-o4) meet the line s -> t, as signed
// positions along it, smaller first; false when either does not.
bool crossing_span(const sds_point s, const sds_point t, const sds_point o1, const sds_point o2, const sds_point o3,
                   const sds_point o4, double& lo, double& hi);
// n positions from `first`, `step` apart, each clamped (at most `top`, then at least `bottom`,
// then at most `last`) before it is added; the next continues from the clamped one.
void add_stepped_positions(double first, int n, double step, double top, double bottom, double last,
                           std::vector<double>& out);
// A found crossing marked in the drawing: a CIRCLE of radius 10 on layer "temp", colour 1.
void mark_found_point(const sds_point at);

// The drawing's name (host "dwgname") less its extension.
std::string drawing_base_name();

// The member outlines of a sheet the truss builder drew ("To Cad"): closed LWPOLYLINEs, each
// holding its member record under the application of its kind (field 2 the material, field 18
// "<label>-<mark>"), with the sheet's border carrying the take-off record ("takeoff data": field 2
// the label, field 24 the quantity).
struct builder_kind {
  const char* app;
  member_kind kind;
  const char* name;  // as the machine files name the kind
};
extern const builder_kind kBuilderKinds[5];  // bottom, top, horizontal chords, rails, webs
// The applications of kBuilderKinds as one selection list ("truss bchord,truss tchord,...").
const std::string& builder_kind_applications();
// The member's mark of a builder record: field 18 after its last dash.
std::string builder_member_mark(const std::string& record);

class truss_output_writer : public machine_file {
 public:
  // A machine file's numbers keep the decimals their format asks for: for the writer's run the
  // drawing's zero suppression (DIMZIN) is off, and put back afterwards.
  truss_output_writer();
  ~truss_output_writer() override;
  truss_output_writer(const truss_output_writer&) = delete;
  truss_output_writer& operator=(const truss_output_writer&) = delete;

  // The sheet walk: for n = 1, 2, ... while view n exists, the window and label are read and
  // `visit` runs; the walk stops at the first missing view.
  void for_each_sheet(const std::function<void()>& visit);
  // The entities of `types` carrying one of `apps` crossing the sheet window, ordered by
  // position (upper left first, equal keys in selection order). The host's status.
  int select_sheet_members(const std::string& types, const std::string& apps);
  // A second set of the sheet, unordered (box screws, circles, supports).
  int select_sheet_set(owned_selection& set, const std::string& types, const std::string& apps);
  bool member_at(long i, sds_name ent) const { return members.at(i, ent); }
  // The builder's member outlines crossing the sheet window into `outlines`, with the label and
  // quantity (at least 1) of the sheet's take-off record when its border holds one. The host's
  // status of the outline selection.
  int select_builder_outlines(owned_selection& outlines);

  // Writes `lines` to `path` (CR LF, through a temporary file), then prompts `done` only when
  // the file was written; a failure is reported instead. A run that found no member on any sheet
  // writes nothing (refused_empty_run).
  bool finish(const std::string& path, const char* done);
  // True, having said so and failed the command, when the run found no member on any sheet:
  // a machine file of a header alone would be read as a job with nothing to make.
  bool refused_empty_run(const std::string& path);

  // State of the run.
  int sheet = 0;
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0};
  int quantity = 1;
  std::string label = "??";
  owned_selection members;
  long member_count = 0;
  // Members found on the sheets walked so far (a writer that reads the sheets in its own way adds
  // the members it takes).
  long members_found = 0;
  std::vector<std::string> lines;

 private:
  int saved_dimzin_ = 0;
  bool dimzin_read_ = false;
};

}  // namespace truss_output
