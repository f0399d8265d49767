// The floor layout generator c:jd: the designer's outline (lines or light-weight polylines), a
// set-out point and the joist direction become joists at the joist spacing, internal bearers at
// equal bays, side bearers along the outline lines parallel to the joists and end bearers along
// those the joists run into. The two families of framing lines come from the host's hatch with
// the pattern "lines" from the set-out point; the lines are cut with the host's copy. One
// instance lives for one run.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/sds.h"

// The entity types a hatch may come as: a block reference on hosts that hatch as blocks, a HATCH
// entity on ours.
inline constexpr const char* kHatchEntityTypes = "insert,hatch";

class zj_detail {
 public:
  static void run_jd();

  zj_detail() = default;
  zj_detail(const zj_detail&) = delete;
  zj_detail& operator=(const zj_detail&) = delete;

  // The whole pipeline; 5100 when the floor was laid out.
  int run();

  // The first webbed data line whose field 1 is the member record's field 1, else empty.
  static std::string find_webbed_data(const std::vector<std::string>& webbed_lines, const std::string& member_record);

  struct line {
    sds_name name;
  };

 private:
  using line_set = std::vector<line>;

  int select_boundaries();
  // The picked outline's polylines become lines: only once nothing can refuse the floor any more.
  bool take_boundaries();
  int pick_setout();
  void stamp_version();
  void load_settings();
  bool read_floor_system();
  bool spacings_given() const;
  void draw_setout_circle();
  void even_bearer_spacing();
  bool mark_interior_sides();
  // The lines of the hatch at `degrees`, `spacing` apart, one of them through `from`.
  bool make_family(double degrees, double spacing, const sds_point from, line_set& out);
  void remove_edge_joist_lines();
  // A joist line whose width holds a corner of an edge at an angle to the joists is moved across
  // until it is clear of the corner (and of the bearers' inner corners there), so that its end
  // meets one edge's bearer, not two.
  void move_joist_lines_off_leaning_corners();
  void cut_joist_lines_at_bearers();
  void classify_boundaries();
  void split_joist_lines_at_end_lines();
  void split_side_lines_at_bearers();
  void remove_doubled_end_lines();
  void remove_covered_side_lines();
  void place_joists();
  void place_internal_bearers();
  void place_double_internal_bearers();
  void place_side_bearers();
  void place_end_bearers();
  // Every member longer than its MEMBER record's maximum length is split where it can be: a joist
  // or side bearer in the middle of a bearer it crosses, an end or internal bearer midway between
  // two joists it carries. False, naming them, when some cannot be split.
  bool split_long_members();
  // The members made against the outline: every joist end on a member, no two members of one
  // level in one place, none outside the outline. False, naming the outline edges
  // where the framing fails, when any is not so.
  bool framing_holds() const;
  // A bearer's inner corner `inner` (the end of its inner edge toward `other`) that an acute
  // corner of the outline leaves outside it is drawn back along that edge to the outline.
  void keep_inner_corner_inside(sds_point inner, const sds_point other) const;
  // Removes what the run drew, its members and the set-out circle, and draws the outline again as
  // it was picked (the framing erased it): its polylines as they were, its lines as lines.
  void remove_made();
  void draw_outline_again() const;
  void finish();

  // The end line the joist end was fitted to, in `fitted` when given; false when none.
  bool trim_joist_end(sds_point p, const sds_point q, line* fitted = nullptr) const;
  bool lies_on_end_line(const sds_point s, const sds_point e) const;
  struct piece {
    sds_point s, e;
  };
  std::vector<piece> bearer_pieces(const sds_name l) const;
  bool bearer_continues_at(const sds_point p) const;
  bool fit_bearer_end(const line_set& lines, double extra_width, sds_point p, const sds_point q,
                      line* fitted = nullptr) const;
  void fit_bearer_ends(sds_point s, sds_point e, line* end_at_s = nullptr, line* end_at_e = nullptr) const;
  bool fit_side_bearer_end(const sds_name l, sds_point p, const sds_point q, line* fitted = nullptr) const;
  void extend_end_bearer_to_joist(const sds_name l, sds_point a, const sds_point b) const;
  double run_on_past_corner(const sds_point a, const sds_point b) const;
  void fit_end_bearer_to_end_line(const sds_name l, sds_point p, const sds_point q) const;
  bool fit_end_bearer_to_side_line(const sds_name l, sds_point a, const sds_point b, line* fitted = nullptr) const;
  // Whether the outline line `other` leaves the corner of `l` away from l's inner side: an inside
  // corner of the outline, where an end bearer neither runs on past the corner nor is mitred.
  bool inside_corner(const line& l, const line& other, const sds_point corner) const;
  // Whether end bearers lie in line with the joists (and are there at all).
  bool inline_end_bearers() const;
  // The inner face of the end bearer on the end line, as a line from a to b.
  bool end_bearer_face(const line& end, sds_point a, sds_point b) const;
  // The mitre of the end bearers of two end lines meeting at a corner that is not square: from the
  // outline's corner to the crossing of their inner faces; false at a square corner.
  bool mitre_of_end_bearers(const line& a, const line& b, sds_point corner, sds_point inner) const;
  // Cuts every line of `lines` present at the start that `cutter` (extended by `extend`)
  // crosses: the line ends `gap` before the crossing, a copy starts `gap` after it.
  void cut_lines(const sds_name cutter, double extend, double gap, line_set& lines);
  // The same with the cutter given by its ends.
  void cut_lines_by(const sds_point cs, const sds_point ce, double gap, line_set& lines);
  void write_member_data(const char* layer, const std::string& record, double level) const;
  bool make_trace(const char* layer, int colour, const sds_point c10, const sds_point c12, const sds_point c11,
                  const sds_point c13) const;
  // A member `width` wide centred on the line from s to e, its trace's first edge on the right.
  bool make_centred_trace(const char* layer, int colour, const sds_point s, const sds_point e, double width) const;
  std::string field(int n) const;
  bool none(int settings_field) const;
  double width_of(const std::string& record) const;
  double bearer_gap() const;

  struct made_member {
    sds_name name;
    std::string layer;
    std::string record;
  };
  // The members of this run, as made.
  mutable std::vector<made_member> made_;
  // The joints of the bearers split so far: where, the bearer's direction, an end bearer's or an
  // internal one's, and its section.
  struct bearer_joint {
    sds_point at;
    double angle;
    bool end;
    std::string section;
  };
  std::vector<bearer_joint> bearer_joints_;
  void place_joint_piers() const;
  // The outline's lines as picked, before any framing line cuts them: x1, y1, x2, y2.
  std::vector<std::array<double, 4>> outline_;
  std::vector<std::string> outline_layers_;
  // The polylines picked as the outline, which the layout takes as lines and erases: a refused
  // floor brings them back as they were drawn.
  std::vector<std::array<long, 2>> picked_polylines_;
  // The shortest piece a split may leave (FLOOR_LAYOUT field 1), drawing units.
  double minimum_piece_ = 200;
  std::vector<std::string> webbed_lines_;
  std::string settings_, end_record_, side_record_, internal_record_, joist_record_;
  std::string colours_ = "256 256 256 256";
  double bearer_spacing_ = 0, joist_spacing_ = 0, joist_direction_ = 0, unit_ = 1;
  int lunits_ = 2, luprec_ = 0;
  line_set boundary_, joists_, ends_, sides_, bearers_;
  sds_point setout_ = {0, 0, 0};
  // Where the internal bearer lines are counted from: the set-out point moved along the joists to
  // the outline's first end.
  sds_point bearer_origin_ = {0, 0, 0};
  sds_name circle_ = {0, 0};
  sds_name picked_ = {0, 0};  // the outline as picked, until take_boundaries
};
