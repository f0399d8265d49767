// The 3D view of a truss layout (c:t3d): every plan truss line becomes a few rectangular member
// boxes of 3D faces (chords, rafters and end posts) at the heights its datum level, toe height,
// height and pitches give, on layer "3d_truss" with the extended data "zt_3d". Running the command
// on a drawing that holds the model removes it; the model is not linked to the layout.
#pragma once

#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "common/views/reference_views.h"
#include "host/sds.h"

class zt_3d {
 public:
  // The command: build (or remove) the model and redraw.
  static void run_t3d();
  void build();

  // The overhang at the truss end p, the truss running on to q: the length of the first eave line
  // not yet used with an end within 5 drawing units of p, parallel to p-q; 0 for none. The eave line
  // found is used up.
  double eave_overhang(const sds_point p, const sds_point q);

 private:
  // One truss line as read: its ends P, Q, span points S, E, heights and pitches in drawing units and
  // degrees, the side o its boxes extend to, and the offset v into the primary view.
  struct truss {
    sds_point p, q, s, e;
    std::string type;
    double rl = 0, toe = 0, height = 0, pitch = 0, ceiling = 0, side = 0;
    double v[2] = {0, 0};
  };
  void read_truss(const sds_name line, truss& t) const;
  void read_sizes(const std::string& system);
  void make_face(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4) const;
  // A box along a-b, its lower edge at za at a and zb at b, rising at the slope `slope`.
  void box(const truss& t, const sds_point a, double za, const sds_point b, double zb, double slope) const;
  // A post whose footprint runs the member depth from a towards b; lower and upper heights at a and
  // at its inner end.
  void post(const truss& t, const sds_point a, const sds_point b, double low_a, double low_in, double up_a,
            double up_in) const;
  void draw_standard(truss t);
  void draw_parallel(const truss& t);
  void draw_half(truss t);
  void draw_truncated(truss t);
  void draw_half_truncated(truss t);
  void draw_jack_or_hip(truss t);
  // The members both ends share.
  void flat_bottom_chord(const truss& t) const;
  void end_post_at(const truss& t, const sds_point at, const sds_point toward, const sds_point span_point) const;
  void start_post(const truss& t) const;
  void end_post(const truss& t) const;
  void full_height_post(const truss& t, const sds_point at, const sds_point toward) const;
  // The colour of the kind and its member sizes: the main (0) or the jack and hip ones (2).
  void use_sizes(int colour, int first);
  // False, said once a run, for a truss the kind cannot draw without a pitch above 0 and below 90.
  bool pitched(const truss& t);
  double top_height(const truss& t, const sds_point span_point, const sds_point end, double overhang) const;

  double unit_ = 1;
  double depth_ = 0, width_ = 0;        // of the members the current kind draws
  double sizes_[4] = {75, 40, 75, 40};  // main depth, width, jack and hip depth, width (mm)
  int colour_ = 256;
  bool unpitched_said_ = false;
  owned_selection trusses_;
  struct eave {
    sds_point a, b;
    bool used = false;
  };
  std::vector<eave> eaves_;
  reference_point_list views_;
};
