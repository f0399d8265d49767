// The detail drawing of a drawn truss: the reader of its border outline (carrying "border size")
// whose sheet holds the view centre, or of a border given, and what it keeps: the truss's six data
// records, its reference point (the drawing point of the truss's origin), its text size, the
// border's corners, the drawing's units and the fixing definitions of the truss's system. The edit
// commands draw through it: member outlines with their records, the hatch of a boxed member,
// fixing circles of the current fixing record and the width of a text.
//
// The current fixing record (select_fixing), blank-separated fields from 0: 0 the fixing's name,
// 1 and 2 the fixing names of the two Shape data fields, 3 and 4 their definitions' field 7, 5
// Shape data field 16, 6 the count field's Shape data text, 7 the circle radius (the first
// definition's field 6), 8 "0", 9 the fastener count (the count field's number), 10 to 12 the
// first definition's part name (quoted) and fields 2 and 3, 13 to 15 the same of the second, 16
// to 22 "0", 23 the end distance and 24 the largest spacing of a row (Shape data fields 23 and
// 24, millimetres).
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"
#include "truss/model/truss_globals.h"

class truss_details {
 public:
  // The border whose sheet holds the view centre; RTNORM when it and all its records were read, else RTERROR with
  // "\nSorry...No existing truss details were found..." on the command line. The truss's system
  // data file giving a record twice throws record_error naming both lines (the command stops).
  int read_selected_truss();
  // The records of the first outline of the drawing carrying "takeoff data"; RTNORM or RTERROR.
  int read_truss_records();
  // The records of the border given; RTNORM, else RTERROR with the prompt of read_selected_truss.
  int read_truss_records(const sds_name border);
  // The "text size" of the border nearest to the view centre, else DIMTXT; always RTNORM.
  int read_text_size();

  // The six records appended to the record's lists (one more truss of the job).
  void append_records(truss_globals& t) const;

  // The kind application of a member outline: the first of "truss bchord", "truss tchord",
  // "truss hchord" and "truss rchord" it carries, else "truss wchord".
  static std::string member_layer(const sds_name ent);

  // A closed outline on "Truss_member" through c1, c2, c4, c3 in the colour, with the record
  // under the application; false when the host refused it. `made` names it.
  bool make_member_polyline(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4,
                            const std::string& app, const std::string& record, int colour, sds_name made = nullptr);
  // The same through four corners already in outline order.
  bool make_member_polyline_from_points(const sds_point (&corners)[4], const std::string& app,
                                        const std::string& record, int colour, sds_name made = nullptr);
  // When Geometry data field 14 begins with "1": hatches the last entity ("sqdots", scale 25 x
  // the unit factor, angle 45) and links the hatch to it by an application named by its handle.
  void hatch_boxed_member();

  // Makes the current fixing record (see above) of the fixing definitions that Shape data fields
  // a and b name, the fastener count read from Shape data field `count_field`; empty when either
  // definition is missing.
  void select_fixing(int count_field, int a, int b, const std::string& name);
  // A row of fixing circles of the current fixing from a to b: none on a row shorter than three
  // end distances or without a spacing, else n + 1 at the end distance and n equal steps of at
  // most the largest spacing between.
  void draw_fixings(const sds_point a, const sds_point b);
  // One circle of the current fixing at the point.
  void draw_fixing_at(const sds_point p);
  // The "SUB" fixing of Shape data fields a and b, its count from field `count_field`, drawn once
  // at the point when its radius (field 7) is above 1.
  void draw_parts(const sds_point p, int count_field, int a, int b);
  // The width of a text of the truss's text height, measured on a temporary text.
  double text_width(const std::string& text);
  static double text_width_at(const std::string& text, double height);

  std::string takeoff, shape, geometry, load, batten, engineer;
  std::string sheet_name = "the truss sheet border";  // the border the records were read from, as refusals name it
  sds_point reference = {0, 0, 0};
  double text_size = 0;
  sds_point lower_left = {0, 0, 0}, upper_right = {0, 0, 0};
  double unit_factor = 1;
  int lunits = 2, luprec = 0;
  std::vector<std::string> fixing_definitions;  // the "FIXING_" lines of the truss's system
  std::string fixing;                           // the current fixing record

 private:
  bool read_border(const sds_name border);
  void read_fixing_definitions();
};

// The prompt of a drawing without truss details.
inline constexpr const char* kNoTrussDetails = "\nSorry...No existing truss details were found...";
