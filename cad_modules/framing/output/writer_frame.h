// What every machine-output writer of the wall-framing module shares: the state of one run over
// the detailed frames of the drawing (one numbered view per frame), the view loop's steps (view
// window and mark height, the selection of a view's members, the bottom plate and the frame
// records), the machine marks, the file name and the one-pass write of the gathered lines.
//
// A writer lives for one run: constructed, run once, destroyed. Lines are gathered in memory
// and written at the end in one pass through a temporary file, so a run that stops early (or a
// field that cannot be written) leaves the previous file as it was.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/output/machine_file.h"
#include "common/records/kept_records.h"
#include "host/sds.h"

class output_writer : public machine_file {
 public:
  output_writer();
  ~output_writer() override;
  output_writer(const output_writer&) = delete;
  output_writer& operator=(const output_writer&) = delete;

  // "dwgname" less its extension (`name_without_extension` of machine_file).
  void read_drawing_name();

  // View n's window and its "detail text" mark height. 5100 when the view exists; `has_height`
  // tells whether it carries the height (a view without one is skipped by the writers). The run
  // has looked at the views from then on, so a drawing without one writes no file either.
  int read_view(int n, bool& has_height);
  // Erases the view's old marks (TEXT carrying one of `mark_apps`), then selects the entities of
  // `types` carrying one of `apps` crossing the view window into `members`, sorted by position.
  // Answers the selection's status.
  int select_view_members(const std::string& types, const std::string& apps,
                          const std::string& mark_apps = "zf_cnc_mark");
  void release_members();
  // The first "B_PLATE" of `members`: plate_start, plate_end (corners 1 and 3) and plate_offset
  // (field 4); -5002 with the fields unchanged when the view has none.
  int find_bottom_plate();
  // The view loop: each view carrying a mark height whose members (`types` carrying one of
  // `apps`) can be selected and which holds a bottom plate gets `read_values`, then
  // `write_frame` when that answered true. A view without frame records is passed over (with a
  // word to the user when `tell_missing`): written, it would carry the previous frame's name.
  void for_each_frame(const std::string& types, const std::string& apps, const std::string& mark_apps,
                      const std::function<bool()>& read_values, const std::function<void()>& write_frame,
                      bool tell_missing = true);
  // The first entity of `members` holding "detail cdata", "detail ldata" and "detail bdata":
  // the records, frame_type and frame_name; -5002 when none does.
  int read_frame_records();
  // The wall kind of a frame's records, 0 to 5: C.8 "S" 1, "T" 2, else 0; 3 more for an internal
  // wall (L.1 "N"). The index of the frame's flags in the system's build settings.
  static int wall_kind_of(const std::string& cdata, const std::string& ldata);
  // The first entity of `members` carrying non-empty "detail tdata", "detail ldata", "detail
  // cdata" and "detail bdata": the last three records and `tdata`; false when none does (the
  // fields stay as they were).
  bool read_all_frame_texts(std::string& tdata);
  // The frame's panel data record of `app` ("detail cdata", "detail bdata") as the one rule reads
  // it, its refusals naming the frame's panel data text.
  kept_record frame_record(const char* app) const;
  // The frame's service heights above its bottom plate (the list of cdata field 11, ended by its
  // first 0 or its end; "X" for none), each a number by the rule: one that is none refuses the run
  // naming the frame, the record and the field, never ending the list early.
  std::vector<double> service_heights() const;
  // Calls `visit` with every member of `members` other than `member` that carries a material
  // record, and with that record.
  void for_each_other_member(const sds_name member,
                             const std::function<void(const sds_name other, const std::string& record)>& visit) const;
  // The member at index i of `members`, false past the end.
  bool member_at(long i, sds_name ent) const;

  // A mark text through the host's TEXT command, then "zf_cnc_mark" holding the member number.
  void draw_mark(const char* justification, const sds_point at, double rotation_degrees, const std::string& text,
                 double height_factor = 1.0);

  // The fixed-width fields, the refusal, the output path and the one-pass write are those of
  // machine_file (cad_modules/common/output), which every module's writers share. A run that
  // looked at the views and found nothing to write (no frame written by `for_each_frame`, no
  // frame's records read, no view holding them) writes no file: it is refused, said and the
  // command fails, as a file of no frame would be sent to the machine as a job done.
  bool write_lines(const std::string& path, const std::vector<std::string>& lines);
  // The same for a writer that writes a file only for what it found: true, said and the command
  // failed, when the run looked at the views and found no frame.
  bool found_nothing();
  // For a writer that walks the drawing its own way: a run that found nothing it writes (no
  // member line) refuses its file, `looked_for` saying what it looked for, so `write_lines`
  // writes nothing, leaves the previous file and fails the command.
  void refuse_when_empty(bool empty, const std::string& looked_for);
  // The account of the sticks written, for a writer that keeps it: `wrote_member` for each member
  // it writes; `refuse_unwritten_sticks` after each frame refuses the run when a stick of the
  // frame (a member whose material record's kind is not a lintel, head beam or strap brace) was
  // not written, naming the frame, how many, and the first one's kind, material and production
  // code, which the machine's file has no row for; and `write_lines` then refuses a run that
  // wrote no member at all, so that no file without members is sent to the machine.
  // `account_for_sticks` opens the account, first thing in the writer's run.
  void account_for_sticks() { counts_sticks_ = true; }
  void wrote_member(const sds_name member);
  // A member the writer leaves out on purpose: shorter than its machine rolls, or made into
  // operations on the members it crosses.
  void left_out(const sds_name member);
  void refuse_unwritten_sticks();
  // What the machine's file takes, said with a refusal of members it has no row for, so that the
  // designer knows which production code (field 6 of the wall system's MATERIAL record) to give
  // the members: empty for a writer that says nothing more.
  virtual std::string codes_taken() const { return {}; }
  int sticks_written = 0;

  // State of the run (the fields the writers and their shared routines read and write).
  sds_name members = {0, 0};
  long member_count = 0;
  sds_point view_lower_left = {0, 0, 0}, view_upper_right = {0, 0, 0};
  double text_height = 0;
  int member_number = 1;
  std::string drawing_name;
  int frame_type = 0;
  std::string frame_name, cdata, ldata, bdata;
  // The panel data text the frame records were read from, as a refusal names it.
  std::string frame_entity;
  sds_point plate_start = {0, 0, 0}, plate_end = {0, 0, 0};
  double plate_offset = 0;
  std::string material;
  double member_length = 0;
  std::string mark_code;
  std::vector<std::string> plate_lines, stud_lines;
  // What the view walk found: frames written by for_each_frame or whose records were read, and
  // views holding a frame's records (or, for a writer of the older marker records, any member);
  // whether it looked at the views at all.
  int frames_found = 0;
  bool looked = false;

 protected:
  // "Frame <name>, member <mark code><number>".
  std::string refusal_place() const override;

 private:
  // The members written or left out on purpose, and whether the writer keeps the account.
  std::vector<std::pair<long, long>> written_;
  bool counts_sticks_ = false;
};

// Free helpers of the writers, kept apart from the module's other areas' helpers of the same name.
namespace machine_output {

// The marks the writers share, each the writer's mark code and member number in its text height:
// plate: the middle of the start end moved h/2 toward -x, "MR";
// member start (heads, sills): c1 moved h away from c2, then h + 40 toward +x, "ML";
// noggin: beside the end nearer its end of the bottom plate ("ML" past the far end, "MR" before
//   the start); an "S_NOGGIN" (by the writer's current record) halfway from there to the far end, "M";
// vertical (studs and the like): on the centre line at a fifth of it (the middle when it is
//   shorter than 2000), turned to read along it, "M".
void mark_plate(output_writer& w, const sds_name member);
void mark_member_start(output_writer& w, const sds_name member);
void mark_noggin(output_writer& w, const sds_name member);
void mark_vertical(output_writer& w, const sds_name member);
// Numbered marks on layer "CNC_Mark", colour 41, text and "zf_cnc_mark" the member number:
// left (plates): middle-justified at the smaller x of the two end midpoints less 1.25 h, at the
//   start midpoint's y;
// beside (heads, sills): "ml" at c1 moved h away from c2, its x the smaller of that and c3's
//   plus 50;
// above (studs): the start midpoint at the greater y of the end midpoints, moved h up; a "WEB",
//   "KBRACE" or "LSTUD" (`kind_word`) at its centre.
void mark_number_left(output_writer& w, const sds_name member);
void mark_number_beside(output_writer& w, const sds_name member);
void mark_number_above(output_writer& w, const sds_name member, const std::string& kind_word);

// A member's "detail material" record; false when it has none.
bool read_material(const sds_name ent, std::string& record);
// A frame record of `app` on a detailed frame's entity, read by the one rule: one given twice or
// empty is refused naming the entity; false when the entity has none.
bool read_detail_record(const sds_name ent, const char* app, std::string& record);
// The panel data text `ent` as a refusal names it, with its frame's name from `cdata`.
std::string frame_entity_of(const sds_name ent, const std::string& cdata);
// Field n of a record as text, by the one rule: a record cut before the field is refused
// (record_error naming the record and the field), never read as an empty field. An empty text is
// no record (the entity keeps none): each of its fields reads as empty, as "none".
std::string field_of(const std::string& record, int n);
// Field n of a record whose shorter form is intact (a material written without its section group
// or its later fields, a wall's frame record that ends before the ceiling's kind at field 24):
// empty where the record ends before it.
std::string trailing_field_of(const std::string& record, int n);
void copy_xyz(const sds_point from, sds_point to);
bool same_entity(const sds_name a, const sds_name b);
// A length or position as the machine files write it: one decimal, or none.
std::string one_decimal(double v);
std::string whole_number(double v);
// The text of an entity's marker record of `app` (which may hold the host's wildcards); empty
// when it has none.
std::string marker_record_text(const sds_name ent, const char* app);
// `text` with every `from` replaced by `to`.
std::string replace_all(std::string text, const std::string& from, const std::string& to);
// A member trace's four corners.
struct member_corners {
  sds_point c1, c2, c3, c4;
  bool read(const sds_name ent);
};
// The cnc folder is made by make_cnc_folder of cad_modules/common/output.
using ::make_cnc_folder;

}  // namespace machine_output
