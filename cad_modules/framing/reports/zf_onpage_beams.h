// The beam summary table (c:pob): label, profile and cut length of the labelled beams of the
// current sheet, in text order of the rows.
#pragma once

#include "zf_onpage_post.h"

class zf_onpage_beams : public zf_onpage_post {
 public:
  static void run_pob();  // the handler of c:pob
  void draw_table();

 private:
  void collect_rows();
};
