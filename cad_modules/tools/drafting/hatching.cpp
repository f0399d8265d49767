/*
 * Runs the host's hatch commands with fixed answers and then restyles the entity they leave last
 * in the drawing. Three commands share one routine that asks for an inner point; the fourth
 * hatches without a pick. The styling step must come straight after the hatch command, before
 * anything else is drawn.
 */
#include "hatching.h"

#include "common/drawing/entity_helpers.h"
#include "host/sds.h"

namespace hatching {

namespace {

constexpr const char* kHatchLayer = "arch_hatch";

// The command's status is tested first: after a failed hatch the last entity is an older one,
// which must keep its layer and colour.
void take_new_hatch(int status, const char* linetype, int colour) {
  sds_name hatch;
  if (status == RTNORM && sds_entlast(hatch) == RTNORM) set_entity_properties(hatch, kHatchLayer, linetype, colour);
}

// The pattern round the point picked with the prompt; a cancelled point changes nothing.
void hatch_at(const char* prompt, const char* option, const char* pattern, const char* scale, const char* angle,
              int colour) {
  sds_point at;
  if (sds_getpoint(nullptr, prompt, at) != RTNORM) return;
  const int status = sds_command(RTSTR, "-bhatch", RTSTR, option, RTSTR, pattern, RTSTR, scale, RTSTR, angle, RTPOINT,
                                 at, RTSTR, "", 0);
  take_new_hatch(status, "continuous", colour);
}

}  // namespace

void run_ahp() {
  const int status =
      sds_command(RTSTR, "hatch", RTSTR, "lines", RTSTR, "0", RTSTR, "200", RTSTR, "YES", RTSTR, "l", RTSTR, "", 0);
  take_new_hatch(status, "dot", 74);
}

void run_ahc() { hatch_at("\nSelect a Point for Colorbond Roofing Hatching...", "p", "ANSI36", "1000", "45", 72); }
void run_ahb() { hatch_at("\nSelect a Point for Brick Hatching...", "P", "ANSI32", "350", "0", 74); }
void run_aht() { hatch_at("\nSelect a Point for Brick Hatching...", "P", "SPANTILE", "400", "0", 72); }

}  // namespace hatching
