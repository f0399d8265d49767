// A host session whose library folder is a fresh temporary folder, with the fixture systems.
#pragma once

#include <string>

#include "common/tests/CommonTestSupport.h"
#include "common/tests/HelperTestSupport.h"

class LibrarySession : public HostSession {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Copies a fixture of tests/data into the library folder as "<system>.wal".
  void install(const std::string& fixture, const std::string& system);
  void write_file(const std::string& system, const std::string& bytes);
  std::string file_bytes(const std::string& system) const;
  std::string library_;  // ends in a slash
};

// A TRACE on "walls" from (0,0) to (1000,0), `width` wide: corners 10 and 11 at the start, 12 and 13
// at the end.
void add_trace(double width, sds_name out);
// One application's extended-data text on an entity.
std::string text_of(const sds_name ent, const char* app);
