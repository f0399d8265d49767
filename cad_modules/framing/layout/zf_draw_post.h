// Posts in the wall layout: a run picked from a start to an end point is divided into equal clear
// spaces no wider than the post settings' maximum spacing, and one post is drawn per position on
// the layer "Post", on the picked side of the run or centred on it. Each post carries a copy of
// the "panel post" settings record with its position code and three reference points.
#pragma once

#include <string>

#include "host/sds.h"

class zf_draw_post {
 public:
  static constexpr const char* kPostApp = "panel post";
  static constexpr const char* kPostLayer = "Post";
  static constexpr int kPostColour = 160;

  // "c:pdp" and "c:dp": one run of posts, then a redraw.
  static void run_pdp();
  // The command body; each step answers 5100 to go on.
  int draw_posts();

 private:
  void read_post_settings();
  void thaw_post_layer() const;
  int pick_run();
  void flatten_points();
  int check_run_length() const;
  int ask_end_posts();
  int ask_post_required(const sds_point at, int colour, std::string& answer) const;
  int compute_spacing();
  void set_offset_side();
  void draw_all_posts();
  void draw_post(const sds_point p0, double along, bool end_post, const sds_point far_end);
  void draw_trace_post(const sds_point p0, double along, double toward_side);
  void draw_round_post(const sds_point p0, double along, double toward_side, const sds_point far_end);
  bool post_exists(const sds_point a, const sds_point b) const;
  void tag_post(const sds_point start, const sds_point width, const sds_point depth);
  double length(int field) const;

  std::string record_;
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
  sds_point start_ = {0, 0, 0}, end_ = {0, 0, 0}, side_ = {0, 0, 0}, foot_ = {0, 0, 0};
  int side_status_ = RTNONE;
  std::string first_ = "Y", last_ = "Y", mode_ = "S", code_;
  double spaces_ = 0, gap_ = 0;
};
