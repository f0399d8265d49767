// The truss model's tests: an in-process host whose library folder holds the fixture systems, and
// take-off records built field by field.
#pragma once

#include <string>
#include <vector>

#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "truss/model/truss_globals.h"

// The 25 fields of a take-off record of a standard truss of system "A" (span 7000, pitches 22.5,
// overhangs 450, heels 100, bearings at 0 and 7000), to be changed field by field.
std::vector<std::string> standard_takeoff();
std::string record_of(const std::vector<std::string>& fields);

class TrussSession : public HostSession {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The fixture system file as "<system>.da6" in the library folder.
  void install(const std::string& fixture, const std::string& system);
  // A record with the take-off records, their system files read and truss 0 loaded.
  void load(truss_globals& t, const std::vector<std::string>& takeoffs);
  std::string library_;
};
