// The field numbers of the floor's records, field 0 being the keyword: the floor settings record,
// the library records of the floor system file (MEMBER, FIXING, PROPERTIES, WBEAM_TYPE) and the
// webbed beam record.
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
