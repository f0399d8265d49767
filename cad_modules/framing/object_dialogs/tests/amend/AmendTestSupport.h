// The amending dialogs' tests: a host session with a library folder holding the wall system
// "TestSystem", the headless driver, entities made with their records, the pick as a selection
// set, and the drawing saved and read back by ezdxf (data/read_objects.py).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "gui/Headless.h"
#include "host/DrawingIo.h"
#include "testing/RunCommand.h"

// The wall system of every test: stud sections, plate and web materials, posts and beams.
inline constexpr const char* kTestSystem =
    "MATERIAL 1 STUD X 35 0 0 0 4 C6435 X 1.0 X \"64 35 6 0 0.75 450 500\" X\r\n"
    "MATERIAL 2 STUD X 41 0 0 0 5 C7541 X 1.5 X \"75 41 11 0 0.75 550 600\" X\r\n"
    "MATERIAL 3 T_PLATE X 41 0 0 0 5 C7510 X 1.5 X X X\r\n"
    "MATERIAL 4 T_PLATE X 41 0 0 0 5 C75 X 1.5 X X X\r\n"
    "MATERIAL 5 T_PLATE X 41 0 0 0 5 C7510 X 1.5 X X X\r\n"
    "MATERIAL 6 WEB X 41 0 0 0 5 W40 X 1.5 X X X\r\n"
    "POST 90 3000 90 S \"P90\" \"NA\" 6.704\r\n"
    "POST 150 2500 150 R \"R150\" \"PR1\" 8.1\r\n"
    "POST 100 3000 50 RE \"RE100\" \"NA\" 4.2\r\n"
    "BEAM \"LB 200\" \"P-1\" 200 100 10 \"Lipped Cee\" \"Lib note\" X X 7.25 X 5 EXTRA-LIB\r\n"
    "BEAM \"Webbed Beam\" \"P-9\" 300 75 0 \"Webbed\" \"Web note\" X X 9.1 X 6 X\r\n";

class AmendSession : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    write_file("TestSystem", kTestSystem);
    dir_ = ::testing::TempDir() + "/amend-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(dir_);
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
    // The job's drawing options name the current system.
    set_layer_zero_text("panel trace", "Generic TestSystem 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    LibrarySession::TearDown();
  }
  static std::string python(const std::string& script, const std::string& args) {
    return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
  }
  // The saved drawing as ezdxf reads it: the lines that contain the text.
  std::string saved(const std::string& containing = "") {
    const std::string path = dir_ + "saved.dxf";
    host::save_drawing(h().drawing(), path);
    std::filesystem::copy_file(path, "/tmp/amend_last.dxf", std::filesystem::copy_options::overwrite_existing);
    std::string out, line;
    std::istringstream all(python("read_objects.py", "'" + path + "'"));
    while (std::getline(all, line))
      if (line.find(containing) != std::string::npos) out += line + "\n";
    return out;
  }
  struct ent {
    sds_name name = {0, 0};
    std::string record(const char* app) const { return text_of(name, app); }
  };
  // Makes an entity from the group list and attaches the records.
  static ent make(sds_resbuf* list, const std::vector<std::pair<std::string, std::string>>& records) {
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    ent e;
    sds_entlast(e.name);
    for (const auto& [app, text] : records) set_xdata_text(e.name, app, text);
    return e;
  }
  // A pick of the entities, in order; freed by the session's end.
  const long* pick(const std::vector<ent>& entities) {
    picks_.push_back({0, 0});
    long* ss = picks_.back().data();
    sds_ssadd(nullptr, nullptr, ss);
    for (const ent& e : entities) sds_ssadd(e.name, ss, ss);
    return ss;
  }
  std::string said() { return h().transcript.text(); }
  // The two material records of an entity joined.
  static std::string get_panel_material_text(const ent& e) {
    return e.record("panel material") + e.record("panel material b");
  }

  gui::THeadlessDriver driver_;
  std::string dir_;
  std::vector<std::array<long, 2>> picks_;
};
