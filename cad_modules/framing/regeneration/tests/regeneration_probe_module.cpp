// A module for the end-to-end tests that runs the window head and stud spacing updates over every
// entity of the drawing inside cadhost. The section calculator is stood in for by the fixture
// sections; the capacities are a plain double made from those properties, so the written results
// depend on the updates alone.
#include <string>

#include "common/module_frame.h"
#include "framing/regeneration/tests/fixture_sections.h"
#include "framing/regeneration/zf_update_head.h"
#include "framing/regeneration/zf_update_stud.h"

namespace {

member_capacity_sources probe_sources() {
  static const fixture_sections sections(MV_TEST_DATA_DIR "/sections.txt");
  return {[](const std::string& d) { return sections.calculate(d); },
          [](const section_text& s, const member_data&, const section_properties& p, const std::string&) {
            // Compression on half and six tenths of the squash load, bending on 0.9 of first yield.
            capacity_result c{"None"};
            const double fy = s.dimensions.steel.fy;
            // A plate lintel's own: the fixture holds no plates.
            const section_dimensions& d = s.dimensions;
            section_properties plate;
            plate.area = d.depth * d.thickness;
            plate.zx = d.thickness * d.depth * d.depth / 6;
            const section_properties& q = s.shape == "LP" ? plate : p;
            c.section_compression = 0.6 * q.area * fy;
            c.member_compression = 0.5 * q.area * fy;
            c.section_moment = c.section_moment_neg = 0.9 * q.zx * fy;
            c.member_moment = c.member_moment_neg = 0.8 * q.zx * fy;
            c.shear = 40 * q.area;
            c.tension = 0.9 * q.area * fy;
            return c;
          }};
}

// Every entity of the drawing, in drawing order.
template <class Update>
void run_over_drawing(Update&& run) {
  sds_name all;
  if (sds_ssget("X", nullptr, nullptr, nullptr, all) != RTNORM) return;
  run(all);
  sds_ssfree(all);
}

void update_heads() {
  run_over_drawing([](sds_name all) { zf_update_head(probe_sources()).update_heads(all); });
}

void update_studs() {
  run_over_drawing([](sds_name all) { zf_update_stud(probe_sources()).update_stud_spacings(all, 0); });
}

const command_entry kRows[] = {{"c:zfhead", update_heads}, {"c:zfstud", update_studs}};

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, 2, " Regeneration Probe Loaded...\n", frame_variant::standard, nullptr};
  return d;
}
