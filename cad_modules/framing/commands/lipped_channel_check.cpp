// c:tmp, a trial run of the lipped-channel calculator: the built-in 75 x 35 x 10 x 1.0 channel of
// 350 MPa steel over 1200 mm, timed, with its effective outlines drawn as temporary lines and its
// two records printed on the command line.
#include "common/text/record_texts.h"
#include "framing/engineering/sections/australia_lc.h"

void Australia_LC::run_tmp() {
  double start = 0;
  start_timer(start);
  Australia_LC channel;
  channel.run("LC 75 35 10 2.0 1.0 350 350", "1200 1200 1 1 0 0");
  // One line per pass of the web iteration, and each bending calculation's effective outline.
  for (int pass = 0; pass < channel.web_passes(); ++pass) print_result("OK");
  for (const segment_list& outline : channel.effective_outlines()) outline.draw_all();
  print_elapsed_time(start);
  print_result(channel.properties());
  print_result(channel.capacities().text());
}
