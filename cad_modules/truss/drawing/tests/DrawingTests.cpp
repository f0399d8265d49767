// The truss drawing against an in-process host: the sheet layout worked by hand, a drawn truss
// read back by ezdxf (data/read_sheet.py), the append and update modes, the cutting list and the
// detail reader.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "TrussFixture.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Controls.h"
#include "host/DrawingIo.h"
#include "testing/RunCommand.h"
#include "truss/drawing/truss_cad.h"

using drawing_tests::fixing_record;
using drawing_tests::member_record;

namespace {

class Sheets : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    h().new_drawing();
    h().support_path.push_back(HOST_SUPPORT_DIR);  // the host's icad.pat
  }
  // The drawing saved and read back by ezdxf.
  std::string read_back(const std::string& name) {
    const std::string path =
        ::testing::TempDir() + "/zelttruss-drawing-" + name + "-" + std::to_string(::getpid()) + ".dxf";
    host::save_drawing(h().drawing(), path);
    return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_sheet.py '" + path + "' 2>&1");
  }
  static int count(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
  }
  // Every "View n of m" text of the drawing.
  static std::vector<std::string> view_texts() {
    std::vector<std::string> out;
    each_entity(sds_buildlist(RTDXF0, "TEXT", -3, 1001, "bor7_view", 0), [&](const sds_name e) {
      std::string text;
      get_entity_string(e, text, 1);
      out.push_back(text);
    });
    return out;
  }
  static long entities(const char* layer) {
    sds_resbuf* filter = sds_buildlist(8, layer, 0);
    sds_name ss;
    long n = 0;
    if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) sds_sslength(ss, &n), sds_ssfree(ss);
    sds_relrb(filter);
    return n;
  }

  // A truss 6000 wide of a 22.5 degree left pitch (a rise of 1242.64) and 4.99 on the right, whose
  // members and nodes show the drawing's rules.
  static truss_globals rules_truss(double factor = 1) {
    truss_globals t = drawing_tests::truss(6000, 1242.64, factor);
    t.right_pitch = 4.99;
    t.geometry_fields[14] = "11";
    const truss_point apex{3000, 1242.64};
    t.bottom_chord_members.add_member({0, 0}, {6000, 0}, member_record("B-B1", "S", "b"), "", 0, 0);
    t.top_chord_members.add_member(apex, {0, 0}, member_record("T-T1", "S", "7"), "", 0, 0);
    t.top_chord_members.add_member({6000, 0}, apex, member_record("T-T1", "S", "X"), "", 0, 0);
    t.web_members.add_member({1000, 90}, {1000, 240}, member_record("W-W1", "S", "3", 40), "", 0, 0);
    t.web_members.add_member({3500, 600}, {2500, 600}, member_record("W-W3", "D", "3", 40), "", 0, 0);
    const double a = 100 * std::numbers::pi / 180, b = 140 * std::numbers::pi / 180;
    t.web_members.add_member({4000, 100}, {4000 + 500 * std::cos(a), 100 + 500 * std::sin(a)},
                             member_record("W-W5", "S", "3", 40), "", 0, 0);
    t.web_members.add_member({5000, 100}, {5000 + 500 * std::cos(b), 100 + 500 * std::sin(b)},
                             member_record("W-W5", "S", "3", 40), "", 0, 0);
    t.bearing_members.add_member({0, 0}, {0, 0}, "FFR", "", 0, 0);
    t.bearing_members.add_member({6000, 0}, {6000, 0}, "RFR", "", 0, 0);
    t.bearing_members.add_member({3000, 0}, {3000, 0}, "ffx", "", 0, 0);
    t.joint_nodes.add_node({500, 45}, fixing_record(4, 4));
    t.joint_nodes.add_node({1500, 45}, fixing_record(4, 6));
    t.joint_nodes.add_node({2500, 45}, fixing_record(4, 6, "B"));
    t.joint_nodes.add_node({3500, 45}, fixing_record(4, 6, "T", 5, "box"));
    t.joint_nodes.add_node({4500, 45}, fixing_record(4, 6, "T", 1));
    t.dimension_tables[0].add_node({0, -200}, "2400");
    t.dimension_tables[4].add_node({1500, 45}, "1500");
    t.marked_holes.add_node({5500, 90}, "Hole");
    t.no_left_overhang = 1;
    return t;
  }
};

}  // namespace

// Sheet and text sizes worked by hand: the width governs a long truss, 0.707 of the height a
// short one; an inch drawing's sheet is 1/25.4 of the millimetre one.
TEST(SheetLayout, SheetAndTextSizes) {
  const struct {
    double w, h, f, width, height, t;
  } cases[] = {{6000, 1500, 1, 7518.75, 5315.76, 50.625},
               {1000, 800, 1, 3889.67, 2750, 15},
               {6000, 1500, 1 / 25.4, 7518.75 / 25.4, 5315.76 / 25.4, 50.625 / 25.4},
               {1000, 800, 1 / 25.4, 3889.67 / 25.4, 2750 / 25.4, 15 / 25.4}};
  for (const auto& c : cases) {
    truss_globals t = drawing_tests::truss(c.w, c.h, c.f);
    truss_cad cad;
    cad.set_truss_extents(t);
    cad.size_sheet(t);
    EXPECT_NEAR(t.sheet_x1 - t.sheet_x0, c.width, 0.01) << c.w << " " << c.f;
    EXPECT_NEAR(t.sheet_y1 - t.sheet_y0, c.height, 0.01) << c.w << " " << c.f;
    EXPECT_NEAR(cad.text_size, c.t, 1e-9);
  }
}

// Sheets 2 to 10 stand 1000 f above the one before; the 11th starts a column right of the widest
// sheet, at y 0.
TEST_F(Sheets, SheetsStackInColumnsOfTen) {
  truss_globals t = drawing_tests::truss(1000, 800);
  truss_cad cad;
  std::vector<std::array<double, 4>> sheets;
  for (int n = 0; n < 11; ++n) {
    if (n == 4) t.top_right_end.x = t.bottom_right.x = 9000;  // a wider sheet in the first column
    cad.start_next_sheet(t, 0);
    sheets.push_back({t.sheet_x0, t.sheet_y0, t.sheet_x1, t.sheet_y1});
  }
  EXPECT_EQ(sheets[0][0], 0);
  EXPECT_EQ(sheets[0][1], 0);
  for (int n = 1; n < 10; ++n) {
    EXPECT_NEAR(sheets[n][1], sheets[n - 1][3] + 1000, 1e-9) << n;
    EXPECT_EQ(sheets[n][0], 0) << n;
  }
  double right = 0;
  for (int n = 0; n < 10; ++n) right = std::max(right, sheets[n][2]);
  EXPECT_NEAR(sheets[10][0], right + 1000, 1e-9);
  EXPECT_EQ(sheets[10][1], 0);
  EXPECT_EQ(t.view_number, 11);
}

// One drawn truss as ezdxf reads it: every layer with the entities, colours and extended data of
// the drawing's table, and the drawing rules for labels, doubled members, colours, pitch markers,
// fixings, ordinates, lists and notes.
TEST_F(Sheets, ADrawnTrussReadByEzdxf) {
  truss_globals t = rules_truss();
  truss_cad cad;
  cad.prepare_drawing(t);
  ASSERT_TRUE(cad.draw_truss(t, 0));
  const std::string s = read_back("rules");
  EXPECT_NE(s.find("audit errors 0\n"), std::string::npos) << s;
  EXPECT_NE(s.find("border apps view name,border size,text size,takeoff data,shape data,geometry data,load data,"
                   "batten data,truss reference,engineer data\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("border x0 0.00 y0 0.00 w 7518.75 h 5315.76 t 50.6250 view 1\n"), std::string::npos) << s;
  EXPECT_NE(s.find("view 1 apps text size"), std::string::npos) << s;
  // Title block, label and status.
  for (const char* app : {"bor7_company", "bor7_view", "bor7_dwg", "bor7_client", "bor7_job"})
    EXPECT_EQ(count(s, "text border_text '[^']*' h 1.25 rot 0.00 colour 2 just \\d 2 apps " + std::string(app) + "\n"),
              1)
        << app << s;
  EXPECT_NE(s.find("'View 1 of 1'"), std::string::npos);
  EXPECT_NE(s.find("'Acme Steel'"), std::string::npos);
  EXPECT_NE(s.find("text Truss_label 'Mark As T1 Qty = 3' h 2.00 rot 0.00 colour 2 just 1 1 apps \n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("text Truss_label 'Engineering Status = Passed 57%' h 2.00 rot 0.00 colour 2 just 1 1 apps "
                   "engineer data\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("'Minimum Fasteners Per Connection = 4'"), std::string::npos);
  EXPECT_NE(s.find("'Unless Otherwise Marked'"), std::string::npos);
  EXPECT_EQ(count(s, "text Truss_dimension 'Notch Left \\d+ - Apex Notch \\d+ - Notch Right \\d+' "), 1) << s;
  // Members: colours by code, the doubled web's second outline 50 shorter at each end and hatched.
  EXPECT_EQ(count(s,
                  "poly Truss_member n 4 closed 1 colour 60 height [0-9.]+ apps truss bchord member B-B1 S edge "
                  "6000.00\n"),
            1)
      << s;
  EXPECT_EQ(count(s, "poly Truss_member n 4 closed 1 colour 7 .* member T-T1 S "), 1) << s;
  EXPECT_EQ(count(s, "poly Truss_member n 4 closed 1 colour 0 .* member T-T1 S "), 1) << s;
  EXPECT_EQ(count(s, "apps truss wchord member W-W3 D edge 1000.00\n"), 1) << s;
  EXPECT_EQ(count(s, "apps truss wchord member W-W3 B edge 900.00\n"), 1) << s;
  EXPECT_EQ(count(s, "hatch \\S+ SQDOTS apps [0-9A-F]+\n"), 1) << s << h().transcript.text();
  // Labels: none below 200 mm, W4 after W3, readable angles.
  EXPECT_EQ(count(s, "text Truss_text 'W1'"), 0);
  const struct {
    const char* label;
    const char* rotation;
  } labels[] = {{"W3", "0.00"}, {"W4", "0.00"}, {"W5", "100.00"}, {"W5", "320.00"}, {"B1", "0.00"}};
  for (const auto& l : labels)
    EXPECT_EQ(count(s, std::string("text Truss_text '") + l.label + "' h 1.00 rot " + l.rotation +
                           " colour 3 just 4 0 apps member text,[0-9A-F]+\n"),
              1)
        << l.label << " " << l.rotation << "\n"
        << s;
  EXPECT_EQ(count(s, "text Truss_text 'BT' h 1.00 rot 0.00 colour 3 just 2 1 apps member text\n"), 1) << s;
  // Supports: the pinned and the roller symbol; another label draws nothing.
  EXPECT_EQ(count(s, "poly Support_point n 6 closed 1 colour 3 height [0-9.]+ apps zt_support\n"), 1) << s;
  EXPECT_EQ(count(s, "poly Support_point n 3 closed 1 colour 3 height [0-9.]+ apps zt_support\n"), 1) << s;
  // Pitch markers: the left one only (4.99 degrees on the right).
  EXPECT_EQ(count(s, "poly Pitch_marker n 3 closed 1 colour 3 "), 1) << s;
  for (const char* text : {"'1000' h 1.00 rot 0.00", "'414' h 1.00 rot 90.00", "'1082' h 1.00 rot 22.50",
                           "'Pitch = 22.500%%D' h 1.00 rot 0.00"})
    EXPECT_EQ(count(s, std::string("text Pitch_marker ") + text + " colour 61 just 4 0"), 1) << text << s;
  // Fixings: circles of radius above 1; a count only where it differs from the least, above or
  // below by 1.5 top chord depths, never on a box's fixing.
  EXPECT_EQ(count(s, "circle Truss_part r 5.00 apps (?:truss fixing|Truss Fixing)\n"), 4) << s;
  EXPECT_EQ(count(s, "\ncount "), 2) << s;
  EXPECT_NE(s.find("count 6 dy +135.0\n"), std::string::npos) << s;
  EXPECT_NE(s.find("count 6 dy -135.0\n"), std::string::npos) << s;
  EXPECT_EQ(count(s, "circle Truss_part r 6.00 apps (?:truss fixing|Truss Fixing)\n"), 1) << s;  // the hole
  // Ordinates.
  EXPECT_EQ(count(s, "text Truss_dimension '2400--' h 1.20 rot 90.00 colour 61 just 2 2 apps Truss dims\n"), 1) << s;
  EXPECT_EQ(count(s, "text Truss_dimension '1500b--' h 1.10 rot 90.00 colour 61 just 2 2 apps \n"), 1) << s;
  // Lists: six member rows give a frame 1.5 t (6 + 2.5) high; the parts list of two parts.
  ASSERT_EQ(t.member_rows.size(), 6u);
  EXPECT_EQ(count(s, "poly Cutting_list n 5 closed 0 colour 61 height 12.750 apps cutting list\n"), 1) << s;
  EXPECT_EQ(count(s, "poly Cutting_list n 5 closed 0 colour 61 height 5.250 apps cutting list\n"), 1) << s;
  EXPECT_NE(s.find("'%%uMembers List'"), std::string::npos);
  EXPECT_NE(s.find("'%%uParts List'"), std::string::npos);
  EXPECT_EQ(
      count(s, "text Cutting_list 'Weight  [0-9.]+\\(kg\\)' h 1.00 rot 0.00 colour 61 just 2 2 apps cutting list"), 1)
      << s;
}

// An inch drawing: the sheet 1/25.4 of the millimetre one, no pitch markers, the weight in pounds.
TEST_F(Sheets, AnInchDrawing) {
  truss_globals t = rules_truss(1 / 25.4);
  truss_cad cad;
  ASSERT_TRUE(cad.draw_truss(t, 0));
  const std::string s = read_back("inch");
  EXPECT_NE(s.find("border x0 0.00 y0 0.00 w 296.01 h 209.28 t 1.9931 view 1\n"), std::string::npos) << s;
  EXPECT_EQ(count(s, "Pitch_marker"), 0) << s;
  EXPECT_EQ(count(s, "'Weight  [0-9.]+\\(lbs\\)'"), 1) << s;
}

// Three trusses appended to a drawing of five sheets, by an object that made no sheet before: each
// gets a new sheet above the last, and after each one every view text counts the sheets then drawn.
TEST_F(Sheets, AppendingStartsANewSheetAfterTheLast) {
  {
    truss_globals first = drawing_tests::truss(1000, 800);
    truss_cad cad;
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(cad.draw_truss(first, 0));
  }
  truss_globals t = drawing_tests::truss(1000, 800);
  t.output_mode = 4;
  truss_cad cad;
  double last_top = 0;
  for (int n = 6; n <= 8; ++n) {
    ASSERT_TRUE(cad.draw_truss(t, 0));
    const std::vector<std::string> views = view_texts();
    ASSERT_EQ(views.size(), static_cast<std::size_t>(n));
    for (const std::string& v : views) EXPECT_TRUE(v.ends_with(" of " + std::to_string(n))) << v;
    EXPECT_EQ(t.view_number, n);
    if (n > 6) {
      EXPECT_NEAR(t.sheet_y0, last_top + 1000, 0.5);  // the border keeps its size in whole units
    }
    last_top = t.sheet_y1;
  }
  EXPECT_EQ(entities("Border"), 8);
}

// Updating the sheet in view: the truss drawn again on it, its border, view and title kept.
TEST_F(Sheets, UpdatingTheSheetInView) {
  truss_globals t = rules_truss();
  {
    truss_cad cad;
    ASSERT_TRUE(cad.draw_truss(t, 0));
  }
  const long members = entities("Truss_member"), texts = entities("Truss_text");
  t.output_mode = 3;
  truss_cad cad;
  ASSERT_TRUE(cad.draw_truss(t, 0));
  EXPECT_EQ(entities("Border"), 1);
  EXPECT_EQ(entities("border_text"), 5);
  EXPECT_EQ(entities("Truss_member"), members);
  EXPECT_EQ(entities("Truss_text"), texts);
  EXPECT_EQ(t.view_number, 1);
}

// The engineering status is red for a failed or suspect truss in any letter case, as the
// fabrication view paints it, else yellow.
TEST_F(Sheets, StatusColours) {
  const std::pair<const char*, int> cases[] = {
      {"Failed 120%", 1}, {"suspect 2%", 1}, {"Unknown", 2}, {"Passed 57%", 2}};
  for (const auto& [status, colour] : cases) {
    host::Host::reset();
    h().new_drawing();
    truss_globals t = drawing_tests::truss(1000, 800);
    t.status_text = status;
    truss_cad cad;
    cad.start_next_sheet(t, 0);
    cad.draw_truss_label(t);
    int shown = 0;
    each_entity(sds_buildlist(RTDXF0, "TEXT", -3, 1001, "engineer data", 0),
                [&](const sds_name e) { get_entity_integer(e, shown, 62); });
    EXPECT_EQ(shown, colour) << status;
  }
}

// ---- the cutting list

namespace {

truss_globals cutting_truss(double quantity) {
  truss_globals t = drawing_tests::truss(8000, 1500);
  t.quantity = quantity;
  t.top_chord_members.add_member({0, 0}, {3520.4, 0}, member_record("T-T1"), "", 0, 0);
  t.top_chord_members.add_member({0, 100}, {3519.6, 100}, member_record("T-T1"), "", 0, 0);
  t.bottom_chord_members.add_member({0, 0}, {8000, 0}, member_record("B-B1"), "", 0, 0);
  t.web_members.add_member({0, 0}, {0, 2000}, member_record("W-W3", "D"), "", 0, 0);
  t.joint_nodes.add_node({100, 100}, fixing_record(2, 4));
  return t;
}

}  // namespace

// Equal pieces in one row (also lengths that round alike), the doubled web's second piece 2 x 50
// shorter and numbered on, the parts of a fixing, bottom chords first, and one truss's weight.
TEST(CuttingList, RowsPartsAndWeight) {
  truss_globals t = cutting_truss(2);
  truss_cutting cutting;
  cutting.build_cutting_list(t);
  EXPECT_EQ(t.member_rows,
            (std::vector<std::string>{"1B-B1 \"Bottom Chord\" \"C9010\" 8000 2", "2T-T1 \"Top Chord\" \"C9010\" 3520 4",
                                      "4W-W3 \"Web\" \"C9010\" 2000 2", "4W-W4 \"Web\" \"C9010B\" 1900 2"}));
  EXPECT_EQ(t.part_rows, (std::vector<std::string>{"\"Bolt M12\" 2", "\"Nut M12\" 6"}));
  EXPECT_NEAR(t.truss_weight, 1.5 * (3.5204 + 3.5196 + 8 + 2) + 2.0 * 1.9, 1e-9);
  t.quantity = 0;
  cutting.build_cutting_list(t);
  EXPECT_TRUE(t.part_rows.empty());
  EXPECT_EQ(t.member_rows[0], "1B-B1 \"Bottom Chord\" \"C9010\" 8000 0");
}

// A mass per metre or a fixing's part count that is no number ("1,5" once weighed 1 kg a metre,
// "2.O" 2, "4x" 4 parts) is refused naming the truss, the member or joint, and the field.
TEST(CuttingList, ADamagedMassOrCountIsRefusedByName) {
  const struct {
    std::string web, fixing;
    const char* refused;
  } cases[] = {
      {member_record("W-W3", "D"), fixing_record(2, 4), ""},
      {member_record("W-W3", "D", "3", 90, 1.5).replace(member_record("W-W3", "D").find(" 1.500000 "), 10, " 1,5 "),
       fixing_record(2, 4), "truss T1, Web member 1: the \"member\" record has a field 6 (mass per metre, \"1,5\")"},
      {member_record("W-W3", "D").replace(member_record("W-W3", "D").find(" 2.0 "), 5, " 2.O "), fixing_record(2, 4),
       "truss T1, Web member 1: the \"member\" record has a field 11 (boxing piece's mass per metre, \"2.O\")"},
      {member_record("W-W3", "D"), fixing_record(2, 4).replace(fixing_record(2, 4).find(" 0 4 "), 5, " 0 4x "),
       "truss T1, joint 1: the \"joint fixing\" record has a field 9 (part count, \"4x\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    truss_globals t = drawing_tests::truss(8000, 1500);
    t.truss_label = "T1";
    t.quantity = 2;
    t.web_members.add_member({0, 0}, {0, 2000}, c.web, "", 0, 0);
    t.joint_nodes.add_node({100, 100}, c.fixing);
    truss_cutting cutting;
    std::string refused;
    try {
      cutting.build_cutting_list(t);
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(refused, "");
      EXPECT_EQ(t.part_rows, (std::vector<std::string>{"\"Bolt M12\" 2", "\"Nut M12\" 6"}));
      EXPECT_NEAR(t.truss_weight, 1.5 * 2 + 2.0 * 1.9, 1e-9);
    } else {
      EXPECT_EQ(refused.rfind(c.refused, 0), 0u) << refused;
    }
  }
}

// A sheet is drawn only from whole numbers: a member's depth "9O" (once a trace 9 wide for the
// machine writers to read), a web inset "5O" or a fixing radius "5,5" is refused naming the truss,
// the member or joint and the field before anything is drawn.
TEST_F(Sheets, ADamagedSheetNumberDrawsNothing) {
  const struct {
    const char* what;
    const char* refused;
  } cases[] = {
      {"", ""},
      {"depth", "truss T1, member 1 (truss bchord): the \"member\" record has a field 1 (section depth, \"9O\")"},
      {"inset", "truss T1: the geometry data has a field 19 (web inset, \"5O\") that is no number"},
      {"radius", "truss T1, joint 1: the \"joint fixing\" record has a field 7 (radius, \"5,5\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host::Host::reset();
    h().new_drawing();
    truss_globals t = drawing_tests::truss(8000, 1500);
    std::string chord = member_record("B-B1");
    if (std::string(c.what) == "depth") chord.replace(chord.find(" 90.000000 "), 11, " 9O ");
    t.bottom_chord_members.add_member({0, 0}, {8000, 0}, chord, "", 0, 0);
    t.web_members.add_member({0, 0}, {0, 1500}, member_record("W-W3", "D"), "", 0, 0);
    if (std::string(c.what) == "inset") t.geometry_fields[19] = "5O";
    std::string fixing = fixing_record(2, 4);
    if (std::string(c.what) == "radius") fixing.replace(fixing.find(" 5.000000 "), 10, " 5,5 ");
    t.joint_nodes.add_node({100, 100}, fixing);
    truss_cad cad;
    std::string refused;
    try {
      cad.draw_truss(t, 0);
    } catch (const record_error& e) {
      refused = e.what();
    }
    int drawn = 0;
    each_entity(sds_buildlist(RTDXF0, "*", 0), [&](const sds_name) { ++drawn; });
    if (!*c.refused) {
      EXPECT_EQ(refused, "");
      EXPECT_GT(drawn, 0);
    } else {
      EXPECT_EQ(refused.rfind(c.refused, 0), 0u) << refused;
      EXPECT_EQ(drawn, 0);
    }
  }
}

// The Bill of Materials page: the truss's mark before each label, lengths and totals in the
// drawing's units, the weights in pounds in an inch drawing, a job weight only above quantity 1.
TEST(CuttingList, TheListPage) {
  const struct {
    double factor, quantity;
    const char* truss_weight;
    const char* job_weight;
  } cases[] = {{1, 1, "Truss Weight (kg)", nullptr}, {1 / 25.4, 2, "Truss Weight (lbs)", "Job Weight (lbs)"}};
  for (const auto& c : cases) {
    truss_globals t = drawing_tests::truss(8000, 1500, c.factor);
    t.quantity = c.quantity;
    t.bottom_chord_members.add_member({0, 0}, {45.359237 / 1.5 * 1000, 0}, member_record("B-B1"), "", 0, 0);
    gui::TControl list(gui::TControlKind::ListView, "cutting");
    list.SetBounds(0, 0, 520, 300);
    truss_cutting cutting;
    cutting.show_cutting_list(t, list);
    ASSERT_EQ(list.ListColumns().size(), 6u);
    EXPECT_EQ(list.ListColumns()[0].Caption, "ID");
    EXPECT_EQ(list.ListColumns()[1].Width, 100);
    EXPECT_EQ(list.ListColumns()[5].Width, 520 - 400 - 20);
    EXPECT_EQ(list.Item(0).Caption, "T1-B1");
    const auto& weight = list.Item(3).SubItems;
    ASSERT_EQ(weight.size(), 5u);
    EXPECT_EQ(weight[3], c.truss_weight);
    EXPECT_EQ(weight[4], c.factor == 1 ? "45.36" : "100.000");
    const std::string fifth = list.Item(4).SubItems.size() > 3 ? list.Item(4).SubItems[3] : "";
    EXPECT_EQ(fifth, c.job_weight ? c.job_weight : "");
  }
}

// ---- the detail reader

// A row of fixings: four at 50, 350, 650 and 950 along a member 1000 long (end distance 50,
// largest spacing 300), none along one 140 long.
TEST_F(Sheets, FixingRows) {
  const struct {
    double length;
    std::vector<double> at;
  } cases[] = {{1000, {50, 350, 650, 950}}, {140, {}}};
  for (const auto& c : cases) {
    host::Host::reset();
    h().new_drawing();
    truss_details details;
    details.fixing = "SUB M12 M12 x x 4 4 5 0 4 x x x x x x 0 0 0 0 0 0 0 50 300";
    const sds_point a = {0, 0, 0}, b = {c.length, 0, 0};
    details.draw_fixings(a, b);
    std::vector<double> at;
    each_entity(sds_buildlist(RTDXF0, "CIRCLE", 0), [&](const sds_name e) {
      sds_point p;
      get_entity_point(e, p, 10);
      at.push_back(p[0]);
    });
    ASSERT_EQ(at.size(), c.at.size()) << c.length;
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.at[i], 1e-9);
  }
}

// The border read is the one whose sheet holds the view centre, also in a column of sheets where a
// line run down from the centre crosses the sheets below; a fixing name matches its whole key.
TEST_F(Sheets, TheReaderTakesTheSheetHoldingTheViewCentre) {
  truss_globals t = drawing_tests::truss(1000, 800);
  truss_cad cad;
  for (const char* label : {"FIRST", "SECOND", "THIRD"}) {
    t.takeoff_record = std::string("TAKEOFF Generic ") + label + " x STD EOL";
    ASSERT_TRUE(cad.draw_truss(t, 0));
  }
  for (const char* view : {"2", "3", "1"}) {
    sds_command(RTSTR, "view", RTSTR, "r", RTSTR, view, 0);
    truss_details details;
    ASSERT_EQ(details.read_selected_truss(), RTNORM) << view;
    EXPECT_EQ(get_record_field(details.takeoff, 2), view[0] == '1' ? "FIRST" : view[0] == '2' ? "SECOND" : "THIRD");
    EXPECT_NEAR(details.text_size, 15, 1e-6);
  }
  truss_details details;
  details.shape = "SHAPE 1 1 x x x x x x x x x x x x x 4 x x M12 M12 M12 M12 50 300";
  details.fixing_definitions = {"FIXING_M120 \"Bolt M120\" x x x x 9 9", "FIXING_M12 \"Bolt M12\" x x x x 5 5",
                                "FIXING_M12 \"Bolt other\" x x x x 7 7"};
  details.select_fixing(16, 19, 20, "SUB");
  EXPECT_EQ(get_record_field(details.fixing, 7), "5") << details.fixing;
}

// The numbers that size and place a fixing's holes are read whole: a count, end distance or
// spacing of the sheet's shape record, or a radius of the system's fixing, that is no number (once
// drawn by its leading digits, or as none) is refused naming the sheet or the fixing and the field.
TEST_F(Sheets, ADamagedFixingNumberIsRefusedByName) {
  const char* const kShape = "SHAPE 1 1 x x x x x x x x x x x x x 4 x x M12 M12 M12 M12 50 300";
  const struct {
    std::string shape, definition;
    const char* refused;
  } cases[] = {
      {kShape, "FIXING_M12 \"Bolt M12\" x x x x 5 5", ""},
      {"SHAPE 1 1 x x x x x x x x x x x x x 4x x x M12 M12 M12 M12 50 300", "FIXING_M12 \"Bolt M12\" x x x x 5 5",
       "the truss sheet border: the \"shape data\" record has a field 16 (fixing count, \"4x\")"},
      {"SHAPE 1 1 x x x x x x x x x x x x x 4 x x M12 M12 M12 M12 5O 300", "FIXING_M12 \"Bolt M12\" x x x x 5 5",
       "the truss sheet border: the \"shape data\" record has a field 23 (fixing end distance, \"5O\")"},
      {"SHAPE 1 1 x x x x x x x x x x x x x 4 x x M12 M12 M12 M12 50", "FIXING_M12 \"Bolt M12\" x x x x 5 5",
       "the truss sheet border: the \"shape data\" record is cut short"},
      {kShape, "FIXING_M12 \"Bolt M12\" x x x x 5,5 5",
       "the truss system's fixings: the \"FIXING_M12\" record has a field 6 (radius, \"5,5\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    truss_details details;
    details.shape = c.shape;
    details.fixing_definitions = {c.definition};
    std::string refused;
    try {
      details.select_fixing(16, 19, 20, "SUB");
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(refused, "");
      EXPECT_EQ(details.fixing, "SUB M12 M12 5 5 4 4 5 0 4 \"Bolt M12\" x x \"Bolt M12\" x x 0 0 0 0 0 0 0 50 300");
    } else {
      EXPECT_EQ(refused.rfind(c.refused, 0), 0u) << refused;
    }
  }
}

// A member's colour is its record's colour letter or whole number; a record that gives none ("x",
// "-") draws in the layer's, and one that is no number is refused, never drawn in the colour of
// its leading digits.
TEST(MemberColour, LettersNumbersNoneAndDamage) {
  const struct {
    const char* code;
    int colour;
  } cases[] = {{"A", 256}, {"c", 140}, {"5", 5}, {"550", 550}, {"x", 0}, {"-", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(member_colour_number(c.code), c.colour) << c.code;
  for (const char* damaged : {"5x", "1,5", "nan", "9OO"})
    EXPECT_THROW(member_colour_number(damaged), record_error) << damaged;
}
