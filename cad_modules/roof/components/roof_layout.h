// Roof sheeting layout (c:ris): the area that the roof lines enclose round a picked point, hatched
// with lines one sheet cover apart along the fall of the roof through a set-out point, so that
// the sheet joints show on the plan. The fall is taken square to a ridge line on the area's
// boundary, or asked.
#pragma once

namespace zeltroof {

struct zr_sheeting {
  static void run_ris();
};

}  // namespace zeltroof
