// The edge formers of a formwork deck floor: every boundary line, made a plain line, is split into
// equal pieces no longer than the edge former's maximum length; each piece is a line on
// "Floor_edge" carrying the edge record ("Floor_edge") and the length to order ("Edge_length"),
// and each boundary line gets one label "EF-<pieces>/<order length>".
#pragma once

#include <string>

#include "host/sds.h"

class zf_edge {
 public:
  zf_edge() = default;
  zf_edge(const zf_edge&) = delete;
  zf_edge& operator=(const zf_edge&) = delete;

  // Loads the edge record, then lays the formers over the boundaries. The boundaries' lines and
  // polylines are replaced by plain lines, one per segment; `replaced` gets them (empty when the
  // former is "NONE" and the boundaries are left as they are).
  void run(const sds_name boundaries, sds_name replaced);
  void load();
  // The pieces and the label of one line from a to b; the number of pieces.
  int draw_line(const sds_point a, const sds_point b);

  std::string record, name;  // the record with the height after the name; the name as stored
  double max_length = 0, lapping = 0, increase = 0, text_height = 0, unit = 1;
  int lunits = 2, luprec = 0;

 private:
  void label_line(const sds_point a, const sds_point b, const std::string& text);
};
