// The wall layout import on hand-written layout files: walls with their five records, the load
// text split, openings centred on their wall, roof blocks, and a stop at a short record line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/layout/tests/LayoutTestSupport.h"
#include "framing/layout/zf_import.h"

namespace {

const std::string kOptions = "Generic Generic 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL";

class Import : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Generic.wal", library_ + "Generic.wal");
    set_layer_zero_text("panel trace", kOptions);
    set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
    zf_import::label_panels = [] { ++labelled; };
    zf_import::break_walls = [] { ++broken; };
    labelled = broken = 0;
  }
  void TearDown() override {
    zf_import::label_panels = zf_import::break_walls = nullptr;
    LibrarySession::TearDown();
  }
  // Imports a file of tests/data at the point "x,y".
  void import(const std::string& file, const std::string& at = "0,0") {
    script(at + "\n");
    zf_import().import_file(std::string(MV_TEST_DATA_DIR "/") + file);
  }
  static inline int labelled = 0, broken = 0;
};

}  // namespace

TEST_F(Import, TheWorkedWallBecomesAPanelWithItsFiveRecords) {
  import("worked_wall.txt", "100,200");
  std::vector<drawn_entity> traces = drawn("TRACE");
  ASSERT_EQ(traces.size(), 1u);
  const drawn_entity& t = traces[0];
  EXPECT_EQ(t.layer, "LBWALL");
  EXPECT_EQ(t.colour, 20);
  // 5000 long, 90 wide, centred on the file's line; outline 10, 11, 13, 12 anticlockwise.
  EXPECT_EQ(corners(t), "(5100,155)(5100,245)(100,155)(100,245)");
  EXPECT_EQ(t.text("panel trace"), kOptions);
  EXPECT_EQ(t.text("panel code"), "0 2400 2400 2400 0 ?? ?? I C X X \"SJ10\" X 1 X X 20 EOL");
  EXPECT_EQ(t.text("panel load"),
            "\"SHEET\" L ROOF 0 \"0 0 0.000 0 0 0 0 0 0 0 0 0 0 0 0\" \"1 0 0 0 1 0 75 1 40 SJ10-2 X\" 600 1 900 "
            "\" 1200\" X 0.090 0.180 0 EOL");
  EXPECT_EQ(t.text("panel material"), "Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto 0 EOL");
  EXPECT_EQ(t.text("panel material b"), "     X");
  // The records in the order written.
  sds_resbuf* apps = sds_buildlist(RTSTR, "*", 0);
  sds_resbuf* list = sds_entgetx(t.name.data(), apps);
  std::string order;
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 1001) order += std::string(rb->resval.rstring) + ";";
  sds_relrb(list);
  sds_relrb(apps);
  EXPECT_EQ(order, "panel trace;panel code;panel load;panel material;panel material b;");
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(labelled, 1);
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "0 0 0 0 1 1 1 EOL");
}

TEST_F(Import, WallKindsLoadsOpeningsAndRoofBlocks) {
  import("kinds.txt");
  std::vector<drawn_entity> traces = drawn("TRACE");
  ASSERT_EQ(traces.size(), 4u);  // three walls and the one opening on a wall
  // Load-bearing first; its negative width turns the corner order, the outline stays anticlockwise.
  EXPECT_EQ(corners(traces[0]), "(0,45)(0,-45)(5000,45)(5000,-45)");
  for (int i : {1, 2}) {
    EXPECT_EQ(traces[i].layer, "NLBWALL") << i;
    EXPECT_EQ(traces[i].colour, 60) << i;
    const std::string load = traces[i].text("panel load");
    // Without a dash the wind stays an empty field; the support type is "N".
    EXPECT_EQ(load.substr(0, 15), "\"SHEET\" N \"\" 0 ") << load;
    EXPECT_EQ(get_record_field(load, 14), "EOL") << load;
    EXPECT_EQ(get_record_field(traces[i].text("panel code"), 16), "60");
  }
  EXPECT_EQ(traces[1].text("panel code").substr(0, 18), "100 2700 2400 2700");
  EXPECT_EQ(get_record_field(traces[1].text("panel load"), 9), " 900 1800");
  // The opening: centred on the wall's centre line, 900 along it, 1.25 wall widths across.
  const drawn_entity& o = traces[3];
  EXPECT_EQ(o.layer, "Opening_Window");
  EXPECT_EQ(o.colour, 70);
  EXPECT_EQ(corners(o), "(2950,56)(2950,-56)(2050,56)(2050,-56)");
  EXPECT_NEAR(o.points[0][1], 56.25, 1e-9);
  std::vector<drawn_entity> texts = drawn("TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].layer, "opening_text");
  EXPECT_EQ(texts[0].text("panel text"), "Zeltwall");
  std::string shown;
  get_entity_string(texts[0].name.data(), shown, 1);
  EXPECT_EQ(shown, "2100x900");
  EXPECT_EQ(o.text("panel opening"),
            "\"Passage Settings\" 2100x900 1200 2100 0 0 " + texts[0].handle + " 1 X X X X X X EOL");
  EXPECT_NE(h().transcript.text().find("\nOpening at 9,9 Is Not on an Imported Wall...Skipped\n"), std::string::npos);
  // The roof block: support outline, grown roof outline, a hipped end and the ridge.
  std::vector<drawn_entity> lines = drawn("LINE");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0].layer, "Support_line");
  EXPECT_EQ(lines[0].colour, 30);
  EXPECT_EQ(lines[0].text("zt_truss"), "Support_Line");
  EXPECT_EQ(corners(lines[4]), "(-500,-500)(-500,4500)");
  EXPECT_EQ(lines[4].layer, "Roof_line");
  EXPECT_EQ(lines[4].text("Roof_Line"), "1");
  EXPECT_EQ(corners(lines[8]), "(-500,-500)(2000,2000)");
  EXPECT_EQ(corners(lines[10]), "(2000,2000)(6500,2000)");
}

TEST_F(Import, FilesThatAreNotLayoutsDrawNothing) {
  const std::string folder = library_;
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"lower", "format=zs11550\nUNITS=1000\nLOAD=A-B\nLB: 0 0 5 0 0.09 0 2.4 2.4\n"},
      {"no-units", "FORMAT=ZS11550\nLOAD=A-B\nLB: 0 0 5 0 0.09 0 2.4 2.4\n"},
      {"no-load", "FORMAT=ZS11550\nUNITS=1000\nLB: 0 0 5 0 0.09 0 2.4 2.4\n"},
      {"long-line",
       "UNITS=1000\nLOAD=A-B\nLB: 0 0 5 0 0.09 0 2.4 2.4\nX" + std::string(1600, ' ') + "\nFORMAT=ZS11550\n"},
  };
  for (const Case& c : cases) {
    std::string path = folder + c.name + ".txt";
    std::ofstream(path, std::ios::binary) << c.text;
    script("0,0\n");
    zf_import().import_file(path);
    EXPECT_TRUE(drawn().empty()) << c.name;
  }
  zf_import().import_file(folder + "missing.txt");
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "1 1 1 1 1 1 1 EOL");
  EXPECT_EQ(labelled, 0);
}

TEST_F(Import, AShortRecordIsReportedAndWhatWasDrawnIsFinished) {
  import("short.txt");
  EXPECT_EQ(drawn("TRACE").size(), 1u);
  EXPECT_TRUE(drawn("LINE").empty());
  EXPECT_NE(h().transcript.text().find("\nImport Stopped at Line 5, Too Few Fields: LB: 0 3 5 3 0.09 0 2.4\n"),
            std::string::npos)
      << h().transcript.text();
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(labelled, 1);
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "0 0 0 0 1 1 1 EOL");
}

// Every number of the file is read whole before anything is drawn: a width "0.O9", a length
// "5,0", units "1OOO" or a roof block's overhang "nan" is refused naming the file, the line and the
// field, and the drawing stays empty; the intact file draws its wall.
TEST_F(Import, ADamagedNumberIsRefusedNamingTheLineAndNothingIsDrawn) {
  const struct {
    const char *units, *wall, *block, *said;
  } cases[] = {
      {"1000", "LB: 0 0 5 0 0.09 0 2.4 2.4", "", nullptr},
      {"1000", "LB: 0 0 5 0 0.O9 0 2.4 2.4", "", ", line 4: field 5 of the LB: record \"0.O9\" is no number"},
      {"1000", "LB: 0 0 5,0 0 0.09 0 2.4 2.4", "", ", line 4: field 3 of the LB: record \"5,0\" is no number"},
      {"1OOO", "LB: 0 0 5 0 0.09 0 2.4 2.4", "", ", line 2: the units \"1OOO\" is no number"},
      {"1000", "LB: 0 0 5 0 0.09 0 2.4 2.4", "RBLOCK: 0 0 0 4 6 4 6 0 X H Z X nan",
       ", line 5: field 13 of the RBLOCK: record \"nan\" is no number"},
  };
  for (const auto& c : cases) {
    for (const drawn_entity& e : drawn()) {
      sds_name n = {e.name[0], e.name[1]};
      sds_entdel(n);
    }
    const std::string path = library_ + "damaged.txt";
    std::ofstream(path, std::ios::binary) << "FORMAT=ZS11550\nUNITS=" << c.units << "\nLOAD=A-B\n"
                                          << c.wall << "\n"
                                          << c.block << "\n";
    script("0,0\n");
    std::string said;
    try {
      zf_import().import_file(path);
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!c.said) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(drawn("TRACE").size(), 1u);
      continue;
    }
    EXPECT_EQ(said, path + c.said);
    EXPECT_TRUE(drawn().empty()) << c.wall;
  }
}
