// The generators' tests: an in-process host whose library folder holds the fixture system "G",
// take-off records built field by field, and trusses built through the build driver.
#pragma once

#include <string>
#include <vector>

#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "truss/generation/truss_build.h"

// One degree in radians.
inline constexpr double kDeg = 3.14159265358979323846 / 180;

// The 25 fields of a take-off record of a standard truss of system "G" (span 8000, pitches 20,
// overhangs 450, heels 100, bearings at 0, 1000 and 8000), to be changed field by field.
std::vector<std::string> standard_takeoff();
std::string record_of(const std::vector<std::string>& fields);

class GenerationSession : public HostSession {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads the take-off records' system data into t (its records may then be changed).
  void load(const std::vector<std::string>& takeoffs);
  // Builds truss `index` of what was loaded; the build's answer.
  int build_loaded(int index = 0) { return builder.build_truss(t, index); }
  int build_records(const std::vector<std::string>& takeoffs, int index = 0) {
    load(takeoffs);
    return build_loaded(index);
  }
  int build(const std::vector<std::string>& fields) { return build_records({record_of(fields)}); }
  // Field n of the loaded geometry (or shape) record of truss 0.
  void set_geometry(int n, const std::string& value);
  void set_shape(int n, const std::string& value);
  std::string library_;
  truss_globals t;
  truss_build builder;
};

struct web_line {
  truss_point bottom, top;  // the ends of its cutting segment on the chords
};
// The web cutting segments of a built truss, bottom end first.
std::vector<web_line> web_lines(const truss_globals& t);
// The webs whose cutting segment lies with both ends strictly between x0 and x1.
std::vector<web_line> webs_between(const truss_globals& t, double x0, double x1);
// The labels of a label table as "x,y:text".
std::vector<std::string> labels_of(const member_table& table);
