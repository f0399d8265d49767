// The field numbers of the floor's records, field 0 being the keyword: the floor settings record,
// the library records of the floor system file (MEMBER, FIXING, PROPERTIES, WBEAM_TYPE, FSHEET, EDGE),
// the webbed beam record and the under-floor and rough-in option records.
#pragma once

// The floor settings record (field 23 the end word "ENDDV").
namespace floor_field {
enum : int {
  keyword = 0,
  system = 1,
  end_bearer = 2,
  side_bearer = 3,
  joist = 4,
  internal_bearer = 5,
  joist_spacing = 6,
  bearer_spacing = 7,
  end_bearers = 8,
  inline_end_bearers = 9,
  internal_bearers = 10,
  double_internal_bearers = 11,
  inline_internal_bearers = 12,
  datum = 13,
  dead_load = 15,
  live_load = 16,
  ceiling_load = 17,
  snow_load = 18,
  point_load = 19,
  end_word = 23,
};
}  // namespace floor_field

// Fields of the library MEMBER record.
namespace member_field {
enum : int {
  name = 1,
  kind = 2,
  drafting_width = 3,
  max_length = 4,
  colour = 10,
  height = 11,
  usages = 12,
  part_number = 14,
  weight = 15,
  actual_width = 16,
  end_word = 19,
};
}  // namespace member_field

// Fields of the FIXING record.
namespace fixing_field {
enum : int { code = 1, name = 2, part_number = 3, quantity = 4, unit = 5, rounding = 6, end_word = 9 };
}  // namespace fixing_field

// Fields of the PROPERTIES record.
namespace section_field {
enum : int {
  name = 1,
  kind = 2,
  height = 3,
  width = 4,
  lip = 5,
  thickness = 6,
  area = 7,
  ixx = 8,
  iyy = 9,
  rx = 10,
  ry = 11,
  centroid_x = 12,
  centroid_y = 13,
  shear_centre_x = 14,
  shear_centre_y = 15,
  torsion = 16,
  warping = 17,
  zxe = 18,
  effective_area = 19,
  fy = 20,
  fu = 21,
  colour = 22,
  part_number = 23,
  end_word = 24,
};
}  // namespace section_field

// Fields of the webbed beam record.
namespace wbeam_field {
enum : int {
  system = 0,
  kind = 1,
  beam_type = 2,
  length = 3,
  mark = 4,
  left_join = 5,
  right_join = 6,
  supports = 7,
  empty_group = 8,
  rake = 9,
  left_end_type = 10,
  right_end_type = 11,
  left_extension = 12,
  right_extension = 13,
  status = 14,
  dead_load = 15,
  live_load = 16,
  ceiling_load = 17,
  snow_load = 18,
  fixed_600 = 19,
  quantity = 20,
  count = 21,
};
}  // namespace wbeam_field

// Fields of a WBEAM_TYPE record.
namespace wbeam_type_field {
enum : int {
  name = 1,
  bottom_chord = 2,
  top_chord = 3,
  web = 4,
  web_pattern = 5,
  depth = 6,
  max_panel = 7,
  bottom_set_out = 8,
  top_set_out = 9,
  vertical_web_extension = 10,
  inclined_web_extension = 11,
  web_spacing_factor = 12,
  fixing = 13,
  min_fasteners = 14,
  chord_extension = 15,
  end_web = 16,
};
}  // namespace wbeam_type_field

// The extended-data applications of a built webbed joist, which the cutting list and parts
// tables, the edit command, the design exchange and the floor output writers read. Chords and
// webs are TRACE entities on "zf_chord" carrying their section's PROPERTIES record under their
// kind's application and the webbed beam record under "zf_bdata"; the fixing circles on
// "zf_part" carry the FIXING record under "zf_part". Each joist is detailed on a page: a named
// view "1", "2", ... whose VIEW record holds one placement record per points line of the joist,
// under the application "<mark>-<k>" (k from 1), the whole line as its text.
namespace joist_app {
inline constexpr const char* beam_data = "zf_bdata";
inline constexpr const char* bottom_chord = "zf_bchord";
inline constexpr const char* top_chord = "zf_tchord";
inline constexpr const char* web = "zf_web";
inline constexpr const char* end_web = "zf_eweb";
inline constexpr const char* left_notch = "zf_lhnotch";
inline constexpr const char* right_notch = "zf_rhnotch";
inline constexpr const char* part = "zf_part";
inline constexpr const char* load = "zf_load";
inline constexpr const char* hole_mark = "zf_hole_mark";
inline constexpr const char* support = "zf_support";
inline constexpr const char* status = "zf_status";
inline constexpr const char* cnc_marker = "zj_cnc_marker";
inline constexpr const char* member_list = "zj_member_list";
inline constexpr const char* part_list = "zj_part_list";
// The members of a joist: chords and webs.
inline constexpr const char* members = "zf_tchord,zf_bchord,zf_eweb,zf_web";
// What the tables of a sheet are rebuilt from.
inline constexpr const char* sheet = "zf_bdata,zj_member_list,zj_part_list,zf_web,zf_eweb,zf_bchord,zf_tchord,zf_part";
}  // namespace joist_app

// The under-floor record: the sizes and largest gaps of piers and posts, in drawing units.
namespace under_floor_field {
enum : int {
  isolated_size = 0,
  isolated_spacing = 1,
  engaged_width = 2,
  engaged_depth = 3,
  engaged_spacing = 4,
  post_size = 5,
  post_spacing = 6,
  count = 7,
};
}  // namespace under_floor_field

// The rough-in options record: what the rough-in plan lays ("1" on), and the set-in of its outline.
namespace rough_in_field {
enum : int {
  engaged_perimeter = 0,
  isolated_perimeter = 1,
  post_perimeter = 2,
  isolated_interior = 3,
  post_interior = 4,
  internal_bearers = 5,
  offset = 6,
  count = 7,
};
}  // namespace rough_in_field

// The FSHEET record of a floor sheet (lengths in millimetres).
namespace sheet_field {
enum : int {
  pattern = 1,
  length = 2,
  width = 3,
  end_screws = 4,
  joist_screws = 5,
  end_adhesive = 6,
  joist_adhesive = 7,
  name = 8,
  colour = 9,
  kind = 10,
  screws_per_pack = 17,
  grams_per_tube = 20,
  end_word = 27,
};
}  // namespace sheet_field

// The EDGE record of an edge former (lengths in millimetres).
namespace edge_field {
enum : int { name = 1, code = 2, max_length = 3, lapping = 4, height = 5, increase = 6, end_word = 7 };
}  // namespace edge_field
