// The truss record: take-off records, loading sets, part trusses, materials, fixings and status.
#include <gtest/gtest.h>

#include "TrussTestSupport.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"

namespace {

class TrussRecord : public TrussSession {};

}  // namespace

TEST(TakeoffRecord, AGirderEndIsReadOnlyFromAFullRecord) {
  std::vector<std::string> f = standard_takeoff();
  f[12] = "-1";
  truss_globals t;
  t.read_takeoff_record(record_of({f.begin(), f.begin() + 21}));
  EXPECT_EQ(t.no_left_overhang, 1);
  EXPECT_EQ(t.left_overhang, 0);
  EXPECT_EQ(t.no_right_overhang, 0);
  EXPECT_EQ(t.right_overhang, 450);
  EXPECT_EQ(t.support_positions, (std::vector<double>{0, 7000}));
  EXPECT_EQ(t.left_pitch, 22.5);
  EXPECT_EQ(t.left_heel_height, 100);

  truss_globals short_one;
  short_one.read_takeoff_record(record_of({f.begin(), f.begin() + 20}));
  EXPECT_EQ(short_one.left_overhang, -1);
  EXPECT_EQ(short_one.no_left_overhang, 0);

  // The first missing field ends the reading: later members keep what they held.
  truss_globals cut;
  cut.left_truncation = 123;
  cut.read_takeoff_record(record_of({f.begin(), f.begin() + 9}));
  EXPECT_EQ(cut.span, 7000);
  EXPECT_EQ(cut.left_truncation, 123);
  EXPECT_EQ(cut.quantity, 0);
  truss_globals full;
  full.read_takeoff_record(record_of(f));
  EXPECT_EQ(full.quantity, 3);
}

TEST(TakeoffRecord, LoadingSetNames) {
  struct Case {
    const char* text;
    const char* wind;
    const char* roof;
    double snow;
  } cases[] = {
      {"N2-TILE@0.5", "N2", "TILE", 0.5},
      {"N2-TILE", "N2", "TILE", 0},
      {"TILE", "", "TILE", 0},
      {"W35N-@1.5", "W35N", "@1.5", 1.5},  // an "@" first keeps the roof type whole
  };
  for (const Case& c : cases) {
    truss_globals t;
    t.snow_load = 9;
    t.parse_loading_set(c.text);
    EXPECT_EQ(t.wind_class, c.wind) << c.text;
    EXPECT_EQ(t.roof_type, c.roof) << c.text;
    EXPECT_EQ(t.snow_load, c.snow) << c.text;
  }
}

TEST(PartTrusses, AHalfTrussIsBuiltAsTheWholeTruss) {
  truss_globals t;
  t.shape_name = "HALF RH";
  t.span = 3000;
  t.left_overhang = 450;
  t.right_overhang = 0;
  t.support_positions = {0, 2800};
  t.expand_part_trusses();
  EXPECT_EQ(t.span, 6000);
  EXPECT_EQ(t.left_truncation, 3000);
  EXPECT_EQ(t.support_positions, (std::vector<double>{200, 3000}));
  EXPECT_EQ(t.left_overhang, 0);
  EXPECT_EQ(t.right_overhang, 450);
  EXPECT_EQ(t.shape_name, "HALF ");

  truss_globals left;
  left.shape_name = "JACK";
  left.span = 2000;
  left.expand_part_trusses();
  EXPECT_EQ(left.span, 4000);
  EXPECT_EQ(left.right_truncation, 2000);

  truss_globals parallel;
  parallel.shape_name = "PARRALEL";
  parallel.span = 5000;
  parallel.truss_height = 600;
  parallel.left_pitch = 3;
  parallel.left_bottom_pitch = 1;
  parallel.expand_part_trusses();
  EXPECT_EQ(parallel.span, 10000);
  EXPECT_EQ(parallel.right_truncation, 5000);
  EXPECT_EQ(parallel.left_heel_height, 600);
  EXPECT_EQ(parallel.right_heel_height, 600);
  EXPECT_EQ(parallel.truss_height, 0);
  EXPECT_EQ(parallel.right_pitch, 3);
  EXPECT_EQ(parallel.right_bottom_pitch, 1);
}

// A truss on two bearings is analysed; on fewer it fails on its supports, unless it is a jack or
// hip truss, which is no structure of its own. The single member and the member with a post
// (types 5 and 7) are given no bearings at all: they are not engineered, whatever their shape
// record says, and say so.
TEST(TrussStatus, TwoBearingsAreEnough) {
  struct Case {
    std::vector<double> supports;
    const char* shape;
    const char* engineer;
    const char* status;
    const char* record_after;
    int type = 1;
  } cases[] = {
      {{0, 7000}, "STANDARD", "P 45", "Passed 45%", "P 45"},
      {{0, 3500, 7000}, "STANDARD", "F 112", "Failed 112%", "F 112"},
      {{0}, "STANDARD", "P", "Support Failure", "S"},
      {{}, "STANDARD", "P 45", "Support Failure 45%", "S"},
      {{0}, "JACK", "P", "Non Structural", "N"},
      {{0}, "STANDARD", "N", "Non Structural", "N"},
      {{0, 7000}, "JACK", "P", "Passed", "P"},
      {{0, 7000}, "STANDARD", "Q", "Unknown", "Q"},
      {{0, 1000, 8000}, "POST", "P", "Non Structural", "N", 5},
      {{0, 1000, 8000}, "BEAM", "P 45", "Non Structural", "N", 7},
      {{0}, "BEAM", "S", "Non Structural", "N", 7},
      {{0, 7000}, "FRAME", "P", "Non Structural", "N", 6},
  };
  for (const Case& c : cases) {
    truss_globals t;
    t.support_positions = c.supports;
    t.shape_name = c.shape;
    t.truss_type = c.type;
    t.engineer_records = {"x", c.engineer};
    t.set_truss_status(1);
    EXPECT_EQ(t.status_text, c.status) << c.engineer << " " << c.supports.size();
    EXPECT_EQ(t.engineer_records[1], c.record_after) << c.engineer;
  }
  truss_globals t;
  EXPECT_THROW(t.set_truss_status(0), record_error);
}

TEST_F(TrussRecord, LoadsATrussSpec) {
  truss_globals t;
  load(t, {record_of(standard_takeoff())});
  EXPECT_EQ(t.truss_type, 1);
  EXPECT_EQ(t.web_pattern, 3);
  EXPECT_EQ(t.least_web_length, 150);
  EXPECT_EQ(t.bottom_chord_depth, 90);
  EXPECT_EQ(t.web_depth, 75);
  EXPECT_EQ(get_record_field(t.web_material, 0), "MATERIAL_C7510");
  EXPECT_EQ(t.load_name, "AS/NZS 4600:2005-N");
  EXPECT_EQ(t.wind_class, "N2");
  EXPECT_EQ(t.roof_type, "SHEET");
  EXPECT_EQ(t.status_text, "Passed");  // the default bearings "0 7000"
  // The four fixing names hold SCREW three times and BOLT once: each match is kept.
  ASSERT_EQ(t.fixings.size(), 4u);
  EXPECT_EQ(get_record_field(t.fixings[0], 0), "FIXING_SCREW");
  EXPECT_EQ(get_record_field(t.fixings[3], 0), "FIXING_BOLT");
  EXPECT_EQ(t.find_material("C75"), t.material_library[1]);  // a prefix finds the first longer name
  EXPECT_EQ(t.find_fixing_record("NONE"), "");
}

TEST_F(TrussRecord, TheJobsMaterialSelectionOverridesTheShape) {
  struct Case {
    const char* selection;
    const char* bottom;
    const char* top;
    const char* web;
  } cases[] = {
      {"AUTO NA", "MATERIAL_C9010", "MATERIAL_C9010", "MATERIAL_C7510"},  // under 11 characters
      {"C7510 AUTO C9010", "MATERIAL_C7510", "MATERIAL_C9010", "MATERIAL_C9010"},
      {"na C7510X auto", "MATERIAL_C9010", "MATERIAL_C7510X", "MATERIAL_C7510"},
  };
  for (const Case& c : cases) {
    truss_globals t;
    t.material_selection = c.selection;
    load(t, {record_of(standard_takeoff())});
    EXPECT_EQ(get_record_field(t.bottom_chord_material, 0), c.bottom) << c.selection;
    EXPECT_EQ(get_record_field(t.top_chord_material, 0), c.top) << c.selection;
    EXPECT_EQ(get_record_field(t.web_material, 0), c.web) << c.selection;
  }
}

// Records too short for the fields read and indexes outside the lists stop the load.
TEST_F(TrussRecord, ShortRecordsAndIndexesOutsideTheListsAreRefused) {
  truss_globals t;
  load(t, {record_of(standard_takeoff())});
  EXPECT_THROW(t.load_truss_spec(1), record_error);
  EXPECT_THROW(t.load_truss_spec(-1), record_error);
  const std::string geometry = t.geometry_records[0], shape = t.shape_records[0];
  t.geometry_records[0] = "GEOMETRY_STD 0 0 0 10 12 14 0 5 0 0 0 0 0 0 0";  // 16 fields
  EXPECT_THROW(t.load_truss_spec(0), record_error);
  t.geometry_records[0] = geometry;
  t.shape_records[0] = shape.substr(0, shape.find(" SCREW SCREW BOLT"));  // no fixing names
  EXPECT_THROW(t.load_truss_spec(0), record_error);
  t.shape_records[0] = "SHAPE_X 1";
  EXPECT_THROW(t.load_truss_spec(0), record_error);
  t.shape_records[0] = shape;
  EXPECT_NO_THROW(t.load_truss_spec(0));
}
