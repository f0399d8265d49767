// The eight web patterns of standard, truncated and parallel-chord trusses. Each fills the space
// between the chords with webs through the truss record's add_web_between_chords, working from
// panel points along the chords (support positions included unless the truss keeps them out),
// and adds the panel dimension labels below and above the truss. truss_web_set holds one of each
// and runs the one the truss's web pattern names; a pattern outside 1 to 8 adds no webs.
#pragma once

#include <vector>

#include "truss/model/truss_globals.h"

// The state and the building blocks the patterns share.
class truss_web_base {
 public:
  virtual ~truss_web_base() = default;
  virtual int build_webs(truss_globals& t) = 0;

 protected:
  // Reads the web depth, panel length, end clearance and web end offset; limits at E and F.
  void start(truss_globals& t);
  bool supports_used(const truss_globals& t) const;
  // Support positions (x from A.x) strictly between lo and hi (absolute x), as absolute x.
  std::vector<double> supports_between(const truss_globals& t, double lo, double hi) const;
  // A web from the bottom chord at xb to the top chord at xt; 1 when it was added.
  int web(truss_globals& t, double xb, double xt, int mark_bottom = 1, int mark_top = 1);
  int vertical(truss_globals& t, double x, int mark_bottom = 1, int mark_top = 1) {
    return web(t, x, x, mark_bottom, mark_top);
  }
  void bottom_label(truss_globals& t, double x) const;            // measured from A
  void top_label(truss_globals& t, double x, double from) const;  // measured from `from`
  // The end verticals, with the end clearance at a cut-off end; on a truncated truss a placed
  // one becomes that side's limit.
  void end_verticals(truss_globals& t, bool clearance);
  // The king post position: E, half a web off a heel it stands on.
  truss_point king_post_point(const truss_globals& t) const;
  // Truncation verticals: the limits at E and F moved by the truncation offset, with a vertical
  // there (unless `flagged` and the geometry's first flag character is "1") and, for labelled
  // patterns, a bottom label.
  void truncation_verticals(truss_globals& t, bool flagged, bool labelled);

  double w = 0, panel_max = 0, clearance = 0, end_offset = 0;
  truss_point left_limit, right_limit;
  int left_end_vertical = 0, right_end_vertical = 0;
};

// Verticals at the panel points and a zig-zag of diagonals in each panel.
class truss_web1 : public truss_web_base {
 public:
  int build_webs(truss_globals& t) override;

 private:
  void king_post(truss_globals& t);
  std::vector<double> left_slope_points(const truss_globals& t) const;
  std::vector<double> right_slope_points(const truss_globals& t) const;
  void slope_webs(truss_globals& t, const std::vector<double>& offsets, bool left);
  bool zig_zag(truss_globals& t, double a, double b, int v, bool left);
  void plateau(truss_globals& t);
};

// Verticals only.
class truss_web2 : public truss_web_base {
 public:
  int build_webs(truss_globals& t) override;
};

// Verticals at the panel points with one diagonal per panel; the four variants differ in the
// diagonals' direction, in alternating them and in the panel lists.
class truss_web_diagonal : public truss_web_base {
 public:
  int build_webs(truss_globals& t) override;

 protected:
  explicit truss_web_diagonal(bool reversed, bool alternating) : reversed_(reversed), alternating_(alternating) {}

 private:
  std::vector<double> slope_points(const truss_globals& t, bool left) const;
  void slope_webs(truss_globals& t, bool left);
  void plateau(truss_globals& t);
  void king_post(truss_globals& t);
  int split(double length) const;
  bool reversed_, alternating_;
};

class truss_web3 : public truss_web_diagonal {
 public:
  truss_web3() : truss_web_diagonal(false, false) {}
};
class truss_web4 : public truss_web_diagonal {
 public:
  truss_web4() : truss_web_diagonal(true, false) {}
};
class truss_web5 : public truss_web_diagonal {
 public:
  truss_web5() : truss_web_diagonal(false, true) {}
};
class truss_web6 : public truss_web_diagonal {
 public:
  truss_web6() : truss_web_diagonal(true, true) {}
};

// Over the whole run from A to E: end verticals, verticals at the panel points and a zig-zag in
// every panel, rising first (pattern 7) or falling first (pattern 8); labels all from A.
class truss_web_run : public truss_web_base {
 public:
  int build_webs(truss_globals& t) override;

 protected:
  explicit truss_web_run(bool falling) : falling_(falling) {}

 private:
  bool falling_;
};
class truss_web7 : public truss_web_run {
 public:
  truss_web7() : truss_web_run(false) {}
};
class truss_web8 : public truss_web_run {
 public:
  truss_web8() : truss_web_run(true) {}
};

// One generator of each pattern, as the chord generators own them.
class truss_web_set {
 public:
  // Runs the pattern of the truss's web_pattern; 0 (and no webs) outside 1 to 8.
  int build_webs(truss_globals& t);

 private:
  truss_web1 web1;
  truss_web2 web2;
  truss_web3 web3;
  truss_web4 web4;
  truss_web5 web5;
  truss_web6 web6;
  truss_web7 web7;
  truss_web8 web8;
};
