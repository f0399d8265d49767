// Placing openings into wall panels: the loop that every opening command but the nibbed robe
// shares. Each pass asks the kind's size, the alignment (automatic, centred, multiple or side) and
// the points, finds the panel under them, projects the points onto its centre line and draws, for
// each opening, its text beside the panel, its trace over the panel and its "panel opening"
// record. The loop runs until a step ends it; then the stud position and head flags of the job
// status are cleared, since the new openings make both stale.
//
// A kind supplies an `opening_policy` (its settings record, registry keys, gaps and alerts) and
// overrides the size steps, the label and the record's values. Widths are held in drawing units.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

struct opening_policy {
  const char* settings_app;  // the settings record on layer "0"
  int auto_offset_field;     // its field holding the automatic alignment's insert offset, mm
  const char* align_key;     // registry values of section "Zeltwall"
  const char* offset_key;
  const char* quantity_key;
  int offset_decimals;  // decimals of the stored offset
  double fit_gap_mm;    // kept before, between and after multiple openings
  const char* record_alert;
  const char* auto_fit_alert;
  bool probe_by_text_height = false;  // robes find their panel one text height along the span
};

// What the record of one opening holds besides the handle and the fixed tail.
struct opening_values {
  std::string kind, label, head, height, clearance;
};

// Draws one opening's text, trace and record: shared with the nibbed robe, which has no loop.
class opening_drawer {
 public:
  opening_drawer();
  virtual ~opening_drawer() = default;

  // Corner 1 and 2 of the panel give its thickness and the side the text stands on.
  void measure_panel(const sds_name panel);
  // Text at the middle of a-b, then the trace from a to b, then its record; false when the record
  // failed its check (the alert has been shown; text and trace stay).
  bool draw_opening(const sds_point a, const sds_point b, const opening_values& values, const std::string& text,
                    const char* record_alert);

  // The rotation of a text along a wall whose across direction is `across` (radians): the wall's
  // direction in degrees, turned by 180 when it would read upside down.
  static double text_rotation(double across);
  // The record as stored: the kind and label quoted, then head, height, clearance, the brick-fit
  // flag "0", the text handle, seven "X" and "EOL".
  static std::string record_text(const opening_values& values, const std::string& handle);
  // A record is whole when field 13 or 14 reads "EOL".
  static bool record_is_whole(const std::string& record);

 protected:
  void read_drawing_units();
  // Finds the panel under a span: the first TRACE crossed by a fence `half_fence` each side of
  // the point `probe` along the span; measures it and projects both points onto its centre line.
  // RTCAN when no TRACE is crossed.
  int find_panel(sds_point start, sds_point finish, double probe, double half_fence);
  void draw_text(const sds_point middle, const std::string& text);
  void draw_trace(const sds_point a, const sds_point b) const;

  double text_height_ = 0, thickness_ = 0, across_ = 0;
  double factor_ = 1;  // drawing units per millimetre
  int lunits_ = 2, luprec_ = 0;
  std::string handle_;
};

class opening_placement : public opening_drawer {
 public:
  explicit opening_placement(const opening_policy& policy);

  // The command: passes until a step ends it, then the job status flags "3 4" are cleared. Escape
  // ends the placing: after an opening is placed the command has done its work; before, it fails.
  void run_opening_command();

 protected:
  // Reads the kind's settings record and the drawing's units.
  virtual void load_opening_settings() = 0;
  // The alignment and the kind's own defaults at the start of every pass.
  virtual int load_prompt_defaults();
  // The stored offset and quantity (a stored quantity that is no whole number from 1 up reads 2).
  void read_count_defaults();
  // The kind's size steps and checks: RTNORM to go on, anything else ends the command.
  virtual int ask_size() = 0;
  virtual opening_values record_values() const = 0;
  virtual std::string text_label() const { return record_values().label; }

  // The shared steps, in the order the loop runs them.
  int ask_first_point();
  void store_alignment();
  int ask_second_point();
  int ask_quantity();
  int check_multiple_fit() const;
  int ask_offset();
  int auto_locate();
  int find_panel_under_span();
  void place_multiple();
  void place_centred();
  void place_side();

  void place(const sds_point a, const sds_point b);
  // A prompt's status, passed on; an answer the user cancelled is noted for the command's end.
  int asked(int status);

  const opening_policy& policy_;
  std::string settings_;
  std::string alignment_ = "C";
  double quantity_ = 2;
  double offset_mm_ = 66;
  double width_ = 0;  // drawing units
  sds_point start_ = {0, 0, 0}, finish_ = {0, 0, 0};

 private:
  bool cancelled_ = false;
  std::string point_prompt() const;
  // The free stretch of the panel around the start point, as distances along its centre line
  // from e1: the nearest wall crossing or opening end below (lo) and above (hi) the pick (s).
  void free_stretch(const sds_name panel, const sds_point e1, const sds_point e2, double& lo, double& hi,
                    double& s) const;
};

// A quantity of openings is a whole number from 1 up.
bool is_whole_quantity(double quantity);
// A window whose sill lies more than 2 mm below the floor asks whether to go on: RTNORM for Yes,
// RTCAN for No; RTNORM at once for a higher sill.
int confirm_sill(double sill_mm);
