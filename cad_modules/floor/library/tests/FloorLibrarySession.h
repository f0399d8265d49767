// A host session whose library folder is a fresh temporary folder holding copies of the fixtures.
#pragma once

#include <string>

#include "common/tests/CommonTestSupport.h"

class FloorLibrary : public HostSession {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Copies tests/data/<fixture> into the library folder as "<system>.da7".
  void install(const std::string& fixture, const std::string& system);
  void write_file(const std::string& system, const std::string& bytes);
  std::string file_bytes(const std::string& system) const;
  std::string transcript() { return h().transcript.text(); }
  std::string library_;  // ends in a slash
};

// Settings naming the system, as the floor system file operations take them.
std::string settings_of(const std::string& system);
std::string fixture_bytes(const std::string& fixture);
