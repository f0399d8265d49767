// The engineering tests: an in-process host whose library folder holds the fixture system "E"
// (sections of real dimensions, a screw of code SJ12, the AS/NZS loads of a sheet roof), trusses
// built through the build driver, and truss records made by hand for the frame analysis.
#pragma once

#include <string>
#include <vector>

#include "common/tests/HelperTestSupport.h"
#include "truss/generation/truss_build.h"

// A standard truss of system "E" (span 8000, pitches 20, overhangs 450, bearings at 0 and 8000),
// as the 25 fields of its take-off record.
std::vector<std::string> e_takeoff();
std::string joined(const std::vector<std::string>& fields);

class EngineeringSession : public HostSession {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads the take-off records' system data into t; the load record of truss 0 may then be
  // changed before building.
  void load(const std::vector<std::string>& fields);
  int build() { return builder.build_truss(t, 0); }
  std::string library_;
  truss_globals t;
  truss_build builder;
};

// A frame made by hand in the truss record's tables: nodes (x, y, support code), members (signed
// end nodes, end code), all of one section, and one load case of vertical node loads (N).
struct hand_node {
  double x, y;
  int support;  // 111 free, 221 pinned, 121 roller
  double load_y = 0;
};
struct hand_member {
  int start, end;  // negative at an end where the member's line ends
  const char* code;
};
void make_frame(truss_globals& t, std::vector<std::string>& end_codes, const std::vector<hand_node>& nodes,
                const std::vector<hand_member>& members, double area, double inertia);

// The method of joints (numpy, data/joints.py) of a pin-jointed frame: the axial force of each
// member (tension positive), then the support reactions (x, y of each supported node in order).
std::vector<double> method_of_joints(const std::vector<hand_node>& nodes, const std::vector<hand_member>& members);
