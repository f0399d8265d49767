// The wall engineering update over a caller's selection, in the host in-process: a selection that
// misses some of the drawing's panels leaves the job status as it found it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/data_records.h"
#include "common/tests/output_records.h"
#include "framing/engineering_update/zf_update_eng.h"
#include "framing/regeneration/tests/wall_strip.h"
#include "framing/settings/tests/SettingsTestSupport.h"

namespace {

class EngineeringUpdate : public LibrarySession {
 protected:
  // Two wall panels; the selection holds the first, or both.
  void draw_walls(bool both) {
    for (double y : {0.0, 2000.0}) {
      add_strip(0, 3000, y, y + 90);
      sds_name ent;
      sds_entlast(ent);
      set_xdata_text(ent, "panel code", "0 2400 2400 2400 0 A 1 E C X X 0 0 1 X X 20 EOL");
      if (y == 0 || both) sds_ssadd(ent, set_[0] || set_[1] ? set_ : nullptr, set_);
    }
  }
  void TearDown() override {
    if (set_[0] || set_[1]) sds_ssfree(set_);
    LibrarySession::TearDown();
  }
  std::string status() const { return fields_of(layer_zero_text("panel Status")); }

  sds_name set_ = {0, 0};
};

}  // namespace

// Over every panel the steps mark their flags (materials and stud positions need nothing of these
// bare panels); over one of two panels no flag is set, so the next update does not skip the other.
TEST_F(EngineeringUpdate, OnlyARunOverEveryPanelMarksItsSteps) {
  for (bool both : {true, false}) {
    host::Host::reset();
    set_[0] = set_[1] = 0;
    draw_walls(both);
    set_layer_zero_text("panel Status", "0 0 0 0 0 0 0 EOL");
    zf_update_eng().update_panels(set_);
    const std::string s = status();
    EXPECT_EQ(get_record_field(s, 0), both ? "1" : "0") << s;
    EXPECT_EQ(get_record_field(s, 3), both ? "1" : "0") << s;
    if (!both) {
      EXPECT_EQ(s, "0 0 0 0 0 0 0 EOL");
    }
    sds_ssfree(set_);
    set_[0] = set_[1] = 0;
  }
}

// "Update All" runs every step although the job status marks them all current, window heads last,
// and leaves the stud positions alone while they are locked.
TEST_F(EngineeringUpdate, UpdateAllRunsEveryStepWithHeadsLast) {
  for (const char* lock : {"1", "0"}) {
    host::Host::reset();
    draw_walls(true);
    set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
    set_layer_zero_text("stud lock", lock);
    zf_update_eng().update_all();
    std::istringstream lines(h().transcript.text());
    std::string steps;
    int done = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("Updating ", 0) == 0) steps += line.substr(9, line.size() - 12) + ", ";
      done += line == "Wall Panels Now Updated...";
    }
    const std::string positions = std::string(lock) == "1" ? "" : "Stud Positions, ";
    EXPECT_EQ(steps, "Panel Materials, Imposed Loads, Stud Spacings, " + positions + "Window Heads, ") << lock;
    EXPECT_EQ(done, 1) << lock;
    sds_ssfree(set_);
    set_[0] = set_[1] = 0;
  }
}

// A wall coded with a wind class or a roof type its system does not list stops the update before
// any step writes: the word, the wall and the file's list are named. A system that lists none is
// not held to a list.
TEST_F(EngineeringUpdate, AWindClassOrRoofTypeTheSystemDoesNotListStopsTheUpdate) {
  const std::string stud = "MATERIAL XXXX STUD 1 41 0 0 CNCS D ST75 X 0.75 LC \"75 41 11 1 0.75 550 550\" EOL\r\n",
                    lists = "AVAILABLE_LOAD Sheet Tile\r\nAVAILABLE_WIND N1 N2\r\n" + stud;
  const struct {
    std::string system;
    const char *load, *said;  // no refusal: the update runs
  } cases[] = {
      {lists, "Sheet L C3 0 \"0 0 23\" 0 600 0 900 1200 1 0.11 0.22 0 EOL", "the wind class \"C3\", which "},
      {lists, "Sheet L n2 0 \"0 0 23\" 0 600 0 900 1200 1 0.11 0.22 0 EOL", "the wind class \"n2\", which "},
      {lists, "Slate L N2 0 \"0 0 23\" 0 600 0 900 1200 1 0.11 0.22 0 EOL", "the roof type \"Slate\", which "},
      {lists, "Tile L N2 0 \"0 0 23\" 0 600 0 900 1200 1 0.11 0.22 0 EOL", nullptr},
      {stud, "Sheet L C3 0 \"0 0 23\" 0 600 0 900 1200 1 0.11 0.22 0 EOL", nullptr},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    write_file("Sys", c.system);
    draw_walls(false);
    sds_name ent;
    sds_ssname(set_, 0, ent);
    set_xdata_text(ent, "panel trace", "Sys Sys 75 75 7500 0 1 1 1 1 1 10 X 100 100 EOL");
    set_xdata_text(ent, "panel load", c.load);
    set_layer_zero_text("panel Status", "0 0 0 0 0 0 0 EOL");
    zf_update_eng().update_panels(set_);
    const std::string said = h().transcript.text();
    if (c.said) {
      EXPECT_NE(said.find("\nPanel A1 is coded with " + std::string(c.said) + library_ + "Sys.wal does not list"),
                std::string::npos)
          << said;
      EXPECT_NE(said.find("Nothing was updated..."), std::string::npos) << said;
      EXPECT_EQ(said.find("Updating Panel Materials"), std::string::npos) << said;
      EXPECT_EQ(status(), "0 0 0 0 0 0 0 EOL");
    } else {
      EXPECT_NE(said.find("Updating Panel Materials"), std::string::npos) << c.load << "\n" << said;
    }
    sds_ssfree(set_);
    set_[0] = set_[1] = 0;
  }
}
