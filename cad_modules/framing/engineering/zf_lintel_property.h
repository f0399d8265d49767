// Section properties of a built-up lintel of up to five light-gauge pieces (flat plate "LP",
// angle "LN", plain channel "OE", lipped channel "LE") in five places around a box: left side,
// top, bottom, right side and an inset channel. Each piece is modelled by the centre lines of its
// flats, every 90-degree bend by two chords of its centre-line arc. Coordinates in mm, x to the
// right and y up; the tops of the side pieces lie on y = 0.
#pragma once

#include <string>
#include <vector>

#include "common/geometry/segment_list.h"
#include "member_records.h"

class zf_lintel_property {
 public:
  // Each text is "<code> D B lip R t ..." (word 8: the inset channel's drop below the top); an
  // empty text leaves its place empty. Returns the 25-word properties record: length, area,
  // |centroid x|, far fibre x, |centroid y|, far fibre y, Ixx, Iyy, then zeros. With no piece at
  // all every word is 0.
  std::string compute_properties(std::string left, std::string top, std::string bottom, std::string right,
                                 std::string inset);

  const segment_list& segments() const { return segments_; }
  const std::vector<double>& piece_thickness() const { return piece_thickness_; }
  const section_properties& properties() const { return properties_; }

 private:
  struct point2 {
    double x, y;
  };
  void clear_section();
  // Reads the piece; true when it is the builder's shape and long enough to be a piece.
  bool read_piece(const std::string& text, const char* code);
  void add_polyline(const std::vector<point2>& points);  // start, bend corners, end

  void add_left_angle(const std::string& text);
  void add_left_plate(const std::string& text);
  void add_top_channel(const std::string& text, double a, double b);
  void add_top_lipped_channel(const std::string& text, double a, double b);
  void add_bottom_channel(const std::string& text, double a, double c);
  void add_bottom_lipped_channel(const std::string& text, double a, double c);
  void add_inset_channel(const std::string& text, double a, double b);
  void add_inset_lipped_channel(const std::string& text, double a, double b);
  // A channel opening upwards with its web's centre line at y = -y0.
  void add_up_channel(double a, double y0);
  void add_up_lipped_channel(double a, double y0);
  void add_right_angle(const std::string& text, double e);
  void add_right_plate(const std::string& text, double e);
  void compute_section_properties();
  // The largest |x| (axis 0) or |y| (axis 1) of the segment ends, less the centroid's.
  double extreme(int axis) const;

  segment_list segments_;
  std::vector<double> piece_thickness_;
  section_properties properties_;
  // The piece read last.
  std::string piece_code_;
  double thickness_ = 0, depth_ = 0, width_ = 0, lip_ = 0, inside_radius_ = 0, drop_ = 0;
  double bend_length_ = 0, bend_offset_ = 0;  // m and k
  std::string property_record_;
};
