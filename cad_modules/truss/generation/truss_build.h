// The build of one truss: its take-off, shape and geometry records loaded into the truss record,
// its outline set up, the generator of its truss type run, its supports and member labels added
// and its analysis model prepared. Every shape generator offers `generate(truss_globals&)`, reads
// the record as the set-up left it and adds members only through the record's build operations.
#pragma once

#include <functional>
#include <string>

#include "truss/drawing/truss_cad.h"
#include "truss/engineering/truss_engineering.h"
#include "truss/generation/truss_frame.h"
#include "truss/generation/truss_label.h"
#include "truss/generation/truss_others.h"
#include "truss/generation/truss_parrallel.h"
#include "truss/generation/truss_rafter.h"
#include "truss/generation/truss_std.h"
#include "truss/generation/truss_support.h"
#include "truss/generation/truss_trunc.h"
#include "truss/model/truss_points.h"

class truss_build {
 public:
  // Builds truss `index` of the record's lists: 1 when built, 0 when its set-up refused it (the
  // record then holds the loaded records and no members). An index outside the lists, or
  // a record too short for a step, throws record_error.
  int build_truss(truss_globals& t, int index);
  // Asked first when set: the answer of a build of truss `index` that another has kept, the record
  // then holding that build, or -1 to build it here.
  std::function<int(truss_globals&, int)> kept_build;
  // The analysis model, load combinations, plane-frame analysis and status of a built truss.
  void prepare_analysis(truss_globals& t, int index) { engineering.prepare_analysis(t, index); }
  // The same for a truss read back into the record: answers 1.
  int analyse_truss(truss_globals& t, int index) { return engineering.analyse_truss(t, index); }

  truss_cad cad;
  truss_std standard;
  truss_label labels;
  truss_trunc truncated;
  truss_frame frame;
  truss_rafter rafter;
  truss_others others;
  truss_points points;
  truss_support supports;
  truss_parrallel parallel;
  truss_engineering engineering;
};
