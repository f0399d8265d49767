// The member creation against the host in-process: the search by name, the wall system file and
// its material entries, the outlines, and the member steps of braces, bath rails, listed noggins,
// ceilings, beams and webbed joists, each on a small frame set up for the case.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "framing/panel_detailing/detail_records.h"
#include "framing/panel_detailing/frame_refusal.h"
#include "framing/panel_detailing/zf_panel_create.h"
#include "framing/settings/tests/SettingsTestSupport.h"

using PanelCreate = LibrarySession;

namespace {

const std::string kMaterial =
    "\"BP\" \"TP\" \"HD\" \"SL\" \"NG\" \"SN\" \"C150\" \"KB\" \"SB\" \"WB\" \"BK\" \"BT\" \"X\" 0 \"JN\" EOL";

// A TRACE from (x0, y0) along x, `width` deep: corners 10 and 11 at the start, 12 and 13 at the end.
void make_trace(double x0, double y0, double x1, double width, sds_name out) {
  sds_point c10 = {x0, y0, 0}, c11 = {x0, y0 + width, 0}, c12 = {x1, y0, 0}, c13 = {x1, y0 + width, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c10, 11, c11, 12, c12, 13, c13, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_entlast(out);
}

void make_line(double x0, double y0, double x1, double y1, sds_name out) {
  sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, "0", 10, a, 11, b, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  sds_entlast(out);
}

void records(const sds_name ent, const std::vector<std::pair<const char*, std::string>>& texts) {
  for (const auto& [app, text] : texts) set_xdata_text(ent, app, text);
}

// A wall panel named prefix + number: code, load, trace, material (split at 200) and build records.
void wall(const sds_name ent, const std::string& prefix, const std::string& number, const std::string& system,
          const std::string& build, const std::string& material = kMaterial) {
  records(ent, {{"panel code", "0 2400 2400 2400 0 " + prefix + " " + number + " E C X X 0 0 1 X X 20 EOL"},
                {"panel load", "Sheet L N2 0 \"0 0 23\" 0 600 0 900 None 1 0.11 0.22 0 EOL"},
                {"panel trace", system + " X 90 90 7500 0 1 0 1 1 1 10 None 100 100 EOL"},
                {"panel material", material.substr(0, 200)},
                {"panel material b", material.size() > 200 ? material.substr(200) + "     X" : "     X"},
                {"panel build", build}});
}

// A record of `count` fields "X" ending in "EOL", with the given fields set.
std::string record_of_fields(int count, const std::vector<std::pair<int, std::string>>& fields) {
  std::vector<std::string> f(count, "X");
  f.back() = "EOL";
  for (const auto& [n, v] : fields) f[n] = v;
  std::string r;
  for (const std::string& v : f) r += (r.empty() ? "" : " ") + v;
  return r;
}

// Fields 0 system, 4 noggin rows, 7 + 13 name, 8 spacing, 9 code, 16/17 slopes, 20 end stud text.
std::string ceiling_record(const std::string& system, const std::string& name7, const std::string& name13,
                           const std::string& spacing, const std::string& code, const std::string& slope = "0",
                           const std::string& ends = "CE") {
  // Without an end stud text the record stops before field 20, which then reads empty.
  return record_of_fields(ends.empty() ? 20 : 23, {{0, system},
                                                   {4, "None"},
                                                   {7, name7},
                                                   {8, spacing},
                                                   {9, code},
                                                   {13, name13},
                                                   {16, slope},
                                                   {17, "0"},
                                                   {ends.empty() ? 18 : 20, ends.empty() ? "X" : ends}});
}

// Fields 2 height, 4 width, 14 + 7 name, 8 system, 12/13 extensions, 18 end stud text.
std::string beam_record(const std::string& system, const std::string& name14, const std::string& name7, double height,
                        double width) {
  return record_of_fields(20, {{2, std::to_string(height)},
                               {4, std::to_string(width)},
                               {5, "Webbed"},
                               {7, name7},
                               {8, system},
                               {12, "0"},
                               {13, "0"},
                               {14, name14},
                               {18, "ES"}});
}

struct built {
  zf_panel_create p;
  sds_name all = {0, 0};
  ~built() {
    if (all[0] || all[1]) sds_ssfree(all);
  }
  int run(const std::string& request) {
    if (all[0] || all[1]) sds_ssfree(all);
    all[0] = all[1] = 0;
    sds_ssget("X", nullptr, nullptr, nullptr, all);
    long n = 0;
    sds_sslength(all, &n);
    p.request = request;
    p.selection[0] = all[0];
    p.selection[1] = all[1];
    p.selection_length = n;
    return p.run(0);
  }
};

const std::string kFrame =
    "MATERIAL XXXX B_PLATE 0 75 40 0 0 0 BP X 0 C \"75 35 10 0 0 550\"\n"
    "MATERIAL XXXX T_PLATE 0 75 40 0 0 0 TP X 0 C \"75 35 10 0 0 550\"\n"
    "MATERIAL XXXX STUD 0 41 0 0 0 0 C150 X 0 C \"75 35 10 0 0 550\"\n"
    "MATERIAL XXXX S_NOGGIN 0 35 10 0 0 0 SN X 0 C \"75 35 10 0 0 550\"\n"
    "NOGGIN_SETTING 1 X X 1200 1 X X X X 0 EOL\n"
    "BUILD_SETTING 0 X X X X X X X 0 EOL\n"
    "COMPONENT BRK x \"Bracket\" x 1 x 10 C\n";

// The settings every system that frames are built from holds (system B's own).
const std::string kSettingsB = "NOGGIN_SETTING 2 X X 900 1 X X X X 0 EOL\nBUILD_SETTING 1 X X X X X X X 0 EOL\n";

}  // namespace

TEST_F(PanelCreate, FindsThePanelByItsExactNameAndResetsPerRequest) {
  write_file("Frame", kFrame);
  sds_name w, o;
  make_trace(0, 0, 3000, 90, w);
  wall(w, "W", "1", "Frame", "45 45 X X X X LEFT RIGHT X EOL");
  make_trace(1000, 20, 1600, 50, o);
  records(o, {{"panel opening", "0 D1 2100 2100 0 0 0 X X X X X 0 X EOL"}});
  built b;
  EXPECT_EQ(b.run("W1 rest of the line"), 0);  // entity 0 of the drawing
  EXPECT_EQ(b.p.panel_quantity, 1);
  EXPECT_EQ(b.p.length, 2910);
  ASSERT_GE(b.p.spans.size(), 2u);  // 0 and L, then what the opening steps add
  EXPECT_EQ(b.p.spans.front(), 0);
  EXPECT_EQ(b.p.spans.back(), 2910);
  EXPECT_EQ(b.p.frame_outline.p[0][0], 45);
  EXPECT_EQ(b.p.frame_outline.p[1][1], 90);
  EXPECT_EQ(b.p.frame_outline.p[2][0], 2955);
  EXPECT_EQ(b.p.frame_outline.p[3][0], 2955);
  EXPECT_EQ(b.p.left_join + "|" + b.p.right_join, "LEFT|RIGHT");
  ASSERT_EQ(b.p.openings.count(), 1u);  // measured from the frame's start, 45 inside the entity
  EXPECT_EQ(b.p.openings.first[0], 955);
  EXPECT_EQ(b.p.openings.second[0], 1555);

  // No match: nothing of the wall built before stays in the object.
  for (const char* request : {"w1", "W", "W12", ""}) {
    EXPECT_EQ(b.run(request), 0) << request;
    EXPECT_EQ(b.p.panel_quantity, 0) << request;
    EXPECT_EQ(b.p.openings.count(), 0u) << request;
    EXPECT_EQ(b.p.members.count() + b.p.spans.size() + b.p.stud_positions.count(), 0u) << request;
    EXPECT_EQ(b.p.code_record + b.p.trace_record + b.p.load_record + b.p.build_record, "") << request;
  }
}

TEST_F(PanelCreate, WallBeamAndCeilingOfOneNameBuildInOrderIntoTheSameLists) {
  write_file("Frame", kFrame);
  sds_name w, beam, ceiling;
  make_trace(0, 0, 3000, 90, w);
  wall(w, "K", "7", "Frame", "0 0 X X X X L R X EOL");
  make_trace(0, 500, 2000, 100, beam);
  records(beam, {{"panel beam", beam_record("Frame", "K", "7", 300, 100)},
                 {"panel material", kMaterial},
                 {"panel material b", "     X"}});
  make_trace(0, 1000, 3000, 600, ceiling);
  records(ceiling, {{"panel ceiling", ceiling_record("Frame", "K", "7", "600", "0", "60")},
                    {"panel material", kMaterial},
                    {"panel material b", "     X"}});
  built b;
  EXPECT_EQ(b.run("K7"), 2);  // the ceiling, built last
  // The beam's members (2 plates, 2 end studs, 3 studs between) follow the wall's, then the
  // ceiling's (2 plates, 2 end studs, 4 battens), all in the same list.
  ASSERT_GE(b.p.members.count(), 7u + 8u);
  const std::size_t beam_first = b.p.members.count() - 15;
  sds_point s, e;
  std::string a;
  b.p.members.get_member(beam_first, s, e, a);
  EXPECT_EQ(e[0], 1900);  // the beam: 2000 long less its width
  EXPECT_EQ(a.substr(0, 7), "B_PLATE");
  b.p.members.get_member(beam_first + 7, s, e, a);
  EXPECT_EQ(e[0], 3000);  // the ceiling
  EXPECT_EQ(a.substr(0, 7), "B_PLATE");
  // The ceiling keeps no load record of the wall, and its trace record is its own.
  EXPECT_EQ(b.p.load_record, "");
  EXPECT_EQ(b.p.trace_record, b.p.code_record);
  EXPECT_EQ(b.p.left_join + b.p.right_join, "");
  // A slope of 60 degrees across: both heights are twice the entity's width.
  EXPECT_NEAR(b.p.h1, 1200, 1e-9);
  EXPECT_NEAR(b.p.h2, 1200, 1e-9);
  EXPECT_EQ(b.p.length, 3000);
}

TEST_F(PanelCreate, ABeamAfterAWallCarriesNoneOfTheWallsRecords) {
  write_file("Frame", kFrame);
  sds_name w, beam;
  make_trace(0, 0, 3000, 90, w);
  wall(w, "L", "1", "Frame", "0 0 X X X X X X X EOL");
  make_trace(0, 500, 2000, 100, beam);
  records(beam, {{"panel beam", beam_record("Frame", "B", "9", 300, 100)},
                 {"panel material", kMaterial},
                 {"panel material b", "     X"}});
  built b;
  b.run("L1");
  EXPECT_NE(b.p.trace_record, "");
  EXPECT_EQ(b.run("B9"), 1);
  EXPECT_EQ(b.p.trace_record + b.p.load_record + b.p.build_record, "");
  const sds_point none = {0, 0, 0};
  detail_label_records r = label_records(b.p, none, 1);
  EXPECT_EQ(r.tdata + r.ldata, "");
  EXPECT_EQ(r.cdata, b.p.code_record);
}

TEST_F(PanelCreate, MaterialEntriesMatchTheNameField) {
  write_file("Mat",
             "MATERIAL XXXX ISTUD 0 89 0 0 0 0 C150 X 0 C \"1\"\n"
             "MATERIAL XXXX STUD 0 41 0 0 0 0 C15010 X 0 C \"2\"\n"
             "MATERIAL XXXX STUD 0 42 0 0 0 0 C150 X 0 C \"3\"\n"
             "LINTEL X X X X X X L200 X X X \"4\"\n" +
                 kSettingsB);
  zf_panel_create p;
  p.read_wall_system("Mat");
  const struct {
    const char* name;
    const char* entry;
  } cases[] = {
      {"C150", "STUD 0 42 0 0 0 0 C150 X 0 C \"3\""},  // the ISTUD line is another kind
      {"C15010", "STUD 0 41 0 0 0 0 C15010 X 0 C \"2\""},
      {"C15", "NA"},  // only part of a name
      {"Z9", "NA"},
  };
  for (const auto& c : cases) {
    p.set_member_material("STUD", c.name, kStud);
    EXPECT_EQ(p.materials[kStud], c.entry) << c.name;
  }
}

TEST_F(PanelCreate, TheSystemFileIsReadOncePerSystemAndItsSettingLinesBelongToIt) {
  write_file("A", kFrame);
  write_file("B",
             "MATERIAL XXXX STUD 0 60 0 0 0 0 C150 X 0 C\nMATERIAL XXXX B_PLATE 0 90 0 0 0 0 BP X 0 C\n" + kSettingsB);
  zf_panel_create p;
  p.read_wall_system("A");
  ASSERT_EQ(p.system_lines.size(), 4u);
  EXPECT_NE(p.noggin_setting, "");
  std::filesystem::remove(library_ + "A.wal");
  p.read_wall_system("A");  // cached: the file is not read again
  EXPECT_EQ(p.system_lines.size(), 4u);
  EXPECT_EQ(p.component_lines.size(), 1u);
  p.read_wall_system("B");
  EXPECT_EQ(p.system_lines.size(), 2u);
  EXPECT_EQ(p.noggin_setting + "\n" + p.build_setting + "\n", kSettingsB);  // system B's own
  EXPECT_EQ(p.component_lines.size(), 0u);
  // A system without them builds no frame: the noggin rows the stud design counts on would be lost.
  write_file("C", "MATERIAL XXXX STUD 0 60 0 0 0 0 C150 X 0 C\nNOGGIN_SETTING 2 X X 900 1 X X X X 0 EOL\n");
  try {
    p.read_wall_system("C");
    ADD_FAILURE() << "a system without its build settings was read";
  } catch (const frame_refusal& e) {
    EXPECT_NE(std::string(e.what()).find("C.wal: there is no BUILD_SETTINGS record"), std::string::npos) << e.what();
  }
  // A name that would leave the library folder reads as no file, and a file that is not there
  // gives nothing to build with: the panel is refused, naming the file.
  EXPECT_THROW(p.read_wall_system("../outside"), frame_refusal);
  EXPECT_EQ(p.system_lines.size(), 0u);
  try {
    p.read_wall_system("A");
    ADD_FAILURE() << "a missing system file was read";
  } catch (const frame_refusal& e) {
    EXPECT_NE(std::string(e.what()).find("A.wal\" is missing"), std::string::npos) << e.what();
  }
  EXPECT_EQ(p.system_lines.size(), 0u);
}

TEST_F(PanelCreate, MaterialsAreResolvedAgainForAnotherSystem) {
  write_file("A", kFrame);
  write_file("B",
             "MATERIAL XXXX STUD 0 60 0 0 0 0 C150 X 0 C\nMATERIAL XXXX B_PLATE 0 90 0 0 0 0 BP X 0 C\n" + kSettingsB);
  sds_name a, b;
  make_trace(0, 0, 3000, 90, a);
  wall(a, "A", "1", "A", "0 0 X X X X X X X EOL");
  make_trace(0, 500, 3000, 90, b);
  wall(b, "B", "1", "B", "0 0 X X X X X X X EOL");
  built run;
  run.run("A1");
  EXPECT_EQ(field_value_at(run.p.materials, kStud), 41);
  run.run("B1");  // the same material record, another system: its own entries
  EXPECT_EQ(field_value_at(run.p.materials, kStud), 60);
  EXPECT_EQ(run.p.materials[kTopPlate], "NA");
}

TEST_F(PanelCreate, AListIndexOutOfRangeReportsThePanelAsNotBuilt) {
  write_file("Frame", kFrame);
  sds_name w;
  make_trace(0, 0, 3000, 90, w);
  wall(w, "W", "1", "Frame", "0 0 X X X X X X X EOL");
  built b;
  b.p.materials.resize(3);  // too few slots for the member kinds
  EXPECT_EQ(b.run("W1"), 0);
  EXPECT_NE(b.p.not_built.find("W1: a list index out of range"), std::string::npos) << b.p.not_built;
  EXPECT_EQ(b.p.members.count() + b.p.spans.size(), 0u);
  // The reason ends in its full stop before the verdict.
  const std::string said = h().transcript.text();
  const std::size_t told = said.find("Panel W1: a list index");
  ASSERT_NE(told, std::string::npos) << said;
  EXPECT_EQ(said.find("). Not Built...\n", told), said.find('\n', told) - 15) << said;
}

namespace {

// The x positions of the battens (the stud positions after the two end studs) of ceiling "C1".
std::vector<double> batten_positions(built& b) {
  std::vector<double> xs;
  for (std::size_t i = 2; i < b.p.stud_positions.count(); ++i) xs.push_back(b.p.stud_positions.first[i]);
  return xs;
}

void ceiling(double length, const std::string& spacing, const std::string& code, const std::string& ends = "CE") {
  sds_name c;
  make_trace(0, 0, length, 600, c);
  records(c, {{"panel ceiling", ceiling_record("Frame", "C", "1", spacing, code, "0", ends)},
              {"panel material", kMaterial},
              {"panel material b", "     X"}});
}

}  // namespace

TEST_F(PanelCreate, CeilingBattensByLayoutCode) {
  write_file("Frame", kFrame);
  const struct {
    double length;
    const char *spacing, *code;
    std::vector<double> battens;
  } cases[] = {
      {3000, "600", "0", {600, 1200, 1800, 2400}},
      {3000, "700", "0", {700, 1400, 2100, 2800}},
      {3000, "700", "1", {600, 1200, 1800, 2400}},  // 3000 / ceil(3000 / 700) = 600
      {3000, "700", "9", {600, 1200, 1800, 2400}},  // any other code steps like "1"
      {600, "600", "0", {}},                        // L not above s: end studs only
  };
  for (const auto& c : cases) {
    host::Host::reset();
    ceiling(c.length, c.spacing, c.code);
    built b;
    EXPECT_EQ(b.run("C1"), 0);
    EXPECT_EQ(batten_positions(b), c.battens) << c.spacing << " " << c.code;
    EXPECT_EQ(b.p.stud_positions.count(), c.battens.size() + 2);
  }
}

TEST_F(PanelCreate, CeilingBattenMembersFaceByCode) {
  write_file("Frame", kFrame);
  // Members of the batten at 600 (stud width 41, top 600 - 40 under the plate, bottom at 40).
  const struct {
    const char* code;
    std::vector<std::vector<double>> members;
  } cases[] = {
      {"0", {{600, 560, 600, 40}}},
      {"2", {{600, 560, 600, 40}, {641, 40, 641, 560}}},  // the same strip from its other face
      {"4", {{600, 560, 600, 40}, {600, 40, 600, 560}}},  // back to back at x
  };
  for (const auto& c : cases) {
    host::Host::reset();
    ceiling(1200, "600", c.code, "");
    built b;
    b.run("C1");
    std::vector<std::vector<double>> found;
    for (std::size_t i = 0; i < b.p.members.count(); ++i) {
      sds_point s, e;
      std::string a, t;
      b.p.members.get_member_texts(i, s, e, a, t);
      if (s[0] <= 0 || s[0] >= 1000) continue;
      found.push_back({s[0], s[1], e[0], e[1]});
      EXPECT_EQ(a, b.p.materials[kStud] + " C ") << c.code;  // an empty field 20
    }
    EXPECT_EQ(found, c.members) << c.code;
  }
}

TEST_F(PanelCreate, ACeilingWithoutBattenSpacingOrSizeIsRefused) {
  write_file("Frame", kFrame);
  const struct {
    const char *spacing, *slope, *why;
  } cases[] = {{"0", "0", "C1: the batten spacing"},
               {"-600", "0", "C1: the batten spacing"},
               {"X", "0", "C1: the batten spacing"},
               {"600", "90", "C1: the slope angles 90 and 0"}};
  for (const auto& c : cases) {
    host::Host::reset();
    sds_name ent;
    make_trace(0, 0, 3000, 600, ent);
    records(ent, {{"panel ceiling", ceiling_record("Frame", "C", "1", c.spacing, "0", c.slope)},
                  {"panel material", kMaterial},
                  {"panel material b", "     X"}});
    built b;
    EXPECT_EQ(b.run("C1"), 0) << c.why;
    EXPECT_NE(b.p.not_built.find(c.why), std::string::npos) << b.p.not_built;
    EXPECT_EQ(b.p.members.count() + b.p.stud_positions.count(), 0u);
  }
}

TEST_F(PanelCreate, BeamStudsStandAtEqualBaysNoWiderThanTheLeftHeightAllows) {
  write_file("Frame", kFrame);
  // A bay limit of min(H1 / tan 30, 600) over L - W = 3000 - 41, worked here from the rule.
  const double w = 41, span = 3000 - w;
  const struct {
    double height;
    double limit;
  } cases[] = {{2400, 600}, {300, 300 * std::sqrt(3.0)}};
  for (const auto& c : cases) {
    host::Host::reset();
    sds_name beam;
    make_trace(0, 0, 3100, 100, beam);  // 3100 long, 100 wide: L = 3100 - 100
    records(beam, {{"panel beam", beam_record("Frame", "B", "1", c.height, 100)},
                   {"panel material", kMaterial},
                   {"panel material b", "     X"}});
    built b;
    EXPECT_EQ(b.run("B1"), 0);
    const int n = static_cast<int>(std::ceil(span / c.limit));
    std::vector<double> want, got;
    for (int i = 1; i < n; ++i) want.push_back(i * span / n);
    for (std::size_t i = 0; i < b.p.members.count(); ++i) {
      sds_point s, e;
      std::string a;
      b.p.members.get_member(i, s, e, a);
      if (s[0] == e[0] && s[0] > 0 && s[0] < 3000) got.push_back(s[0]);
    }
    ASSERT_EQ(got.size(), want.size()) << c.height;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << c.height;
  }
  // 2400 high: 591.8, 1183.6, 1775.4 and 2367.2.
  EXPECT_NEAR(span / 5, 591.8, 1e-9);
}

TEST_F(PanelCreate, ABeamWithoutHeightIsRefusedNotLoopedOver) {
  write_file("Frame", kFrame);
  sds_name beam;
  make_trace(0, 0, 3100, 100, beam);
  records(beam, {{"panel beam", beam_record("Frame", "B", "1", 0, 100)},
                 {"panel material", kMaterial},
                 {"panel material b", "     X"}});
  built b;
  EXPECT_EQ(b.run("B1"), 0);
  EXPECT_NE(b.p.not_built.find("no stud bay fits"), std::string::npos) << b.p.not_built;
}

namespace {

// A wall frame 3000 long and 2400 high, 90 deep along x from the origin, with studs 40 wide every
// 600 mm and the member material entries given.
void flat_frame(zf_panel_create& p, const std::vector<std::pair<member_slot, std::string>>& entries) {
  sds_point f0 = {0, 0, 0}, f1 = {0, 90, 0}, f2 = {3000, 0, 0}, f3 = {3000, 90, 0};
  p.frame_outline = make_outline(f0, f1, f2, f3);
  p.length = 3000;
  p.h1 = p.h2 = 2400;
  p.local_outline_from_heights();
  p.top_outline.add_coords(0, 2400, 3000, 2400);
  for (double x : {0.0, 600.0, 1200.0, 1800.0, 2400.0}) p.studs.add(x, x + 40);
  p.studs.add(2960, 3000);
  p.spans = {0, 3000};
  for (const auto& [slot, entry] : entries) p.materials[slot] = entry;
  p.component_lines = {"COMPONENT TEK x \"Screw\" x 1 x 10 C", "COMPONENT FIT x \"Fitting\" x 1 x 20 S"};
}

void select_all(zf_panel_create& p, sds_name all) {
  sds_ssget("X", nullptr, nullptr, nullptr, all);
  long n = 0;
  sds_sslength(all, &n);
  p.selection[0] = all[0];
  p.selection[1] = all[1];
  p.selection_length = n;
}

std::vector<std::vector<double>> part_points(const zf_panel_create& p) {
  std::vector<std::vector<double>> out;
  for (std::size_t i = 0; i < p.parts.count(); ++i) {
    sds_point q;
    p.parts.get_point(i, q);
    out.push_back({std::round(q[0] * 1000) / 1000, std::round(q[1] * 1000) / 1000});
  }
  return out;
}

}  // namespace

TEST_F(PanelCreate, StrapBracesByNumberOfStraps) {
  const struct {
    const char* straps;
    std::size_t members, fittings;
    std::vector<std::string> notes;
  } cases[] = {
      {"2", 4, 4, {"1220 0 T 0 \"'NOTE: Double Brace'\""}},
      {"1", 2, 2, {}},
      {"0", 0, 0, {"1220 0 T 0 \"'NOTE: Double Brace'\""}},  // "not exactly 1" gets the note
  };
  for (const auto& c : cases) {
    host::Host::reset();
    zf_panel_create p;
    flat_frame(p, {{kStud, "STUD X 40 0"}, {kStrapBrace, "SBRACE X 30 0"}});
    sds_name brace, all;
    make_trace(600, 20, 1800, 30, brace);
    records(brace, {{"panel brace", "BRACE_MATERIAL XXXX STRAP 1 X X X X TEK-4 X X X X FIT"},
                    {"panel bdata", std::string(c.straps) + " X X X X EOL"}});
    select_all(p, all);
    p.add_braces();
    sds_ssfree(all);
    EXPECT_EQ(p.members.count(), c.members) << c.straps;
    EXPECT_EQ(p.parts.count(), c.fittings) << c.straps;
    EXPECT_EQ(p.notes, c.notes) << c.straps;
    if (p.members.count() < 2) continue;
    // Strap one from the bottom at the centre of the stud left of the brace (600..640) to the top
    // at the centre of the stud right of it (1800..1840), drawn 15 to the right of that line.
    sds_point s, e;
    std::string a;
    p.members.get_member(0, s, e, a);
    const double angle = std::atan2(2400, 1200), dx = 15 * std::sin(angle), dy = -15 * std::cos(angle);
    EXPECT_NEAR(s[0], 620 + dx, 1e-9);
    EXPECT_NEAR(s[1], 0 + dy, 1e-9);
    EXPECT_NEAR(e[0], 1820 + dx, 1e-9);
    EXPECT_NEAR(e[1], 2400 + dy, 1e-9);
    EXPECT_EQ(a, "SBRACE X 30 0 X TEK-4");
    // The first fitting sits 10 % up strap one, on its centre line.
    EXPECT_EQ(part_points(p)[0], std::vector<double>({740, 240}));
  }
}

TEST_F(PanelCreate, BracesOutsideTheFrameAddNothing) {
  zf_panel_create p;
  flat_frame(p, {{kStud, "STUD X 40 0"}, {kStrapBrace, "SBRACE X 30 0"}, {kKBrace, "KBRACE X 40 0 0"}});
  sds_name brace, all;
  make_trace(600, 200, 1800, 30, brace);  // corners 10 and 13 both beyond the near side
  records(brace, {{"panel brace", "BRACE_MATERIAL XXXX STRAP 1 X X X X TEK-4"}, {"panel bdata", "1 X X X X EOL"}});
  select_all(p, all);
  p.add_braces();
  sds_ssfree(all);
  EXPECT_EQ(p.members.count() + p.parts.count() + p.notes.size(), 0u);
}

TEST_F(PanelCreate, MiddleBayKBraceClimbsPastEachNoggin) {
  const struct {
    std::vector<double> noggins;
    std::vector<std::vector<double>> parts;
  } cases[] = {
      {{}, {{620, 100}, {1220, 2300}}},
      {{1200}, {{620, 100}, {1220, 1100}, {1220, 1266}, {620, 2300}}},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    zf_panel_create p;
    flat_frame(p, {{kStud, "STUD X 40 0"}, {kKBrace, "KBRACE X 40 0 0"}});
    for (double h : c.noggins) p.noggin_lines.add_coords(1200, h, 640, h);  // right end to left end
    sds_name brace, all;
    make_trace(600, 20, 1800, 30, brace);
    records(brace, {{"panel brace", "BRACE_MATERIAL XXXX SOLID 3 X X X X TEK-4"}, {"panel bdata", "1 X X X X EOL"}});
    select_all(p, all);
    p.add_braces();
    sds_ssfree(all);
    EXPECT_EQ(p.members.count(), c.noggins.size() + 1);
    EXPECT_EQ(part_points(p), c.parts);
    EXPECT_EQ(p.parts.text_at(0), "COMPONENT TEK x \"Screw\" x 1 x 10 C");  // the fixing line unchanged
  }
}

TEST_F(PanelCreate, KBraceClimbsFromNogginToNogginThenToTheTop) {
  zf_panel_create p;
  // Brace width 40, end inset 10; the lowest end 50 above the base, the highest 30 under the top.
  flat_frame(p, {{kStud, "STUD X 40 0"},
                 {kKBrace, "KBRACE X 40 10 0"},
                 {kBottomPlate, "B_PLATE X 40 0 50"},
                 {kTopPlate, "T_PLATE X 40 0 30"}});
  p.noggin_lines.add_coords(1200, 1200, 640, 1200);
  sds_name brace, all;
  make_trace(600, 20, 1800, 30, brace);
  records(brace, {{"panel brace", "BRACE_MATERIAL XXXX SOLID 1 X X X X TEK-4"}, {"panel bdata", "1 X X X X EOL"}});
  select_all(p, all);
  p.add_braces();
  // Stud centres 620, 1220 and 1820. From (630, 50) the search 160 up and 80 across meets the noggin
  // at 1200: the first member ends 10 under its limit 1200 - 20 at the next centre; the next starts
  // 20 higher and, with no noggin above, ends 30 under the top, 10 short of the last centre.
  EXPECT_EQ(part_points(p), (std::vector<std::vector<double>>{{630, 50}, {1220, 1170}, {1220, 1190}, {1810, 2370}}));
  EXPECT_EQ(p.members.count(), 2u);

  // Without a K-brace entry (no width, no inset) a brace along a noggin that runs the whole frame
  // would turn at it for ever: the panel is refused.
  zf_panel_create q;
  flat_frame(q, {{kStud, "STUD X 40 0"}});
  q.noggin_lines.add_coords(3000, 1200, 0, 1200);
  q.selection[0] = all[0];
  q.selection[1] = all[1];
  q.selection_length = p.selection_length;
  EXPECT_THROW(q.add_braces(), frame_refusal);
  sds_ssfree(all);
}

TEST_F(PanelCreate, PairWalkBraceLayouts) {
  // Studs 40 wide every 600; brace width 40, end inset 10, lowest end 50 up, highest 30 under the top.
  const struct {
    const char* name;
    const char* style;  // brace fields 2 and 3
    double from, to;    // the brace's corners along the wall
    std::vector<double> noggins;
    std::vector<std::vector<double>> parts;
  } cases[] = {
      // Gaps 640..1200 and 1240..1800: one bay per noggin, the third bay back in the first gap.
      {"stepped, more rows than gaps",
       "SOLID 2",
       600,
       1800,
       {800, 1600},
       {{650, 50}, {1190, 800}, {1250, 800}, {1790, 1600}, {650, 1600}, {1190, 2370}}},
      // Its middle beyond the panel's: walked from its far end, rising towards the panel's start.
      {"stepped from the far end", "SOLID 2", 1200, 2400, {800}, {{2390, 50}, {1850, 800}, {1790, 800}, {1250, 2370}}},
      // One gap, no noggin: the four corners and the crossing of the two diagonals.
      {"X-brace in one bay",
       "XBRACE 7",
       600,
       1200,
       {},
       {{650, 50}, {1190, 2370}, {1190, 50}, {650, 2370}, {920, 1210}}},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    zf_panel_create p;
    flat_frame(p, {{kStud, "STUD X 40 0"},
                   {kKBrace, "KBRACE X 40 10 0"},
                   {kBottomPlate, "B_PLATE X 40 0 50"},
                   {kTopPlate, "T_PLATE X 40 0 30"}});
    for (double h : c.noggins) p.noggin_lines.add_coords(3000, h, 0, h);
    sds_name brace, all;
    make_trace(c.from, 20, c.to, 30, brace);
    records(brace, {{"panel brace", std::string("BRACE_MATERIAL XXXX ") + c.style + " X X X X TEK-4"},
                    {"panel bdata", "1 X X X X EOL"}});
    select_all(p, all);
    p.add_braces();
    sds_ssfree(all);
    EXPECT_EQ(part_points(p), c.parts) << c.name;
    const bool cross = std::string(c.style).rfind("XBRACE", 0) == 0;
    EXPECT_EQ(p.members.count(), cross ? 2u : c.parts.size() / 2) << c.name;
    ASSERT_GT(p.parts.count(), 0u);
    EXPECT_EQ(get_record_field(p.parts.text_at(0), 5), "4") << c.name;  // the count after the fixing's "-"
  }
}

TEST_F(PanelCreate, SingleBayKBraceFixesWhereItCrossesStuds) {
  zf_panel_create p;
  flat_frame(p, {{kStud, "STUD X 40 0"},
                 {kKBrace, "KBRACE X 40 10 0"},
                 {kBottomPlate, "B_PLATE X 40 0 50"},
                 {kTopPlate, "T_PLATE X 40 0 30"}});
  // A stud drawn downward at 1200 whose line lies 20 to its left (x 1220), a noggin, and a stud
  // kind spelt with a leading letter.
  p.members.add_member(1200, 2360, 1200, 40, "ISTUD X 40 0 20", "X");
  p.members.add_member(1800, 1000, 640, 1000, "N_NOGGIN X 40 0 0", "X");
  sds_name brace, all;
  make_trace(600, 20, 1800, 30, brace);
  records(brace, {{"panel brace", "BRACE_MATERIAL XXXX SOLID 4 X X X X TEK-4"}, {"panel bdata", "1 X X X X EOL"}});
  select_all(p, all);
  p.add_braces();
  sds_ssfree(all);
  // From (650, 50) to (1790, 2370): it crosses x 1220 halfway up.
  EXPECT_EQ(part_points(p), (std::vector<std::vector<double>>{{650, 50}, {1790, 2370}, {1220, 1210}}));
  EXPECT_EQ(get_record_field(p.parts.text_at(0), 5), "4");
  // The crossing's count comes from the component line itself, which has no "-": 1.
  EXPECT_EQ(get_record_field(p.parts.text_at(2), 5), "1");
  EXPECT_EQ(p.members.count(), 3u);
}

TEST_F(PanelCreate, BathRailRunsBetweenTheStudsOutsideTheBath) {
  zf_panel_create p;
  flat_frame(p, {{kStud, "STUD X 40 0"}, {kBath, "BATH X 50 0"}});
  sds_name bath, all;
  make_trace(1000, 91, 2000, 700, bath);  // its long edge 1 mm off the wall's near side
  records(bath, {{"panel bath", "900 X EOL"}});
  select_all(p, all);
  p.add_bath_rails();
  sds_ssfree(all);
  ASSERT_EQ(p.members.count(), 1u);
  sds_point s, e;
  std::string a;
  p.members.get_member(0, s, e, a);
  EXPECT_EQ(std::vector<double>({s[0], s[1], e[0], e[1]}), std::vector<double>({600, 900, 2440, 900}));
  EXPECT_EQ(a, "BATH X 50 0");
  EXPECT_EQ(p.notes, std::vector<std::string>({"1520 925 M 0 \"Near Side\""}));
}

TEST_F(PanelCreate, ListedNogginPieces) {
  const std::string piece = "S_NOGGIN X 35 5";
  // Noggin setting fields: 1 distance below the top, 2 lower row height, 3 reach, 12 shortest span.
  auto setting = [](const char* d, const char* reach, const char* g) {
    return std::string("NOGGIN_SETTING ") + d + " 600 " + reach + " X X X X X X X X " + g + " EOL";
  };
  // Position 900 lies between the studs 600..640 (found before it: face "F", the piece's reach 5)
  // and 1200..1240 (found after it: face "W", the stud's reach 25).
  const struct {
    const char* name;
    double h2;
    const char* listed;
    std::string setting;
    std::vector<std::vector<double>> members;
  } cases[] = {
      {"low end", 1200, "900", setting("100", "0", "0"), {}},
      {"reading stops at 0",
       2400,
       "\"900 0 1500\"",
       setting("100", "0", "0"),
       {{1225, 2300, 635, 2300}, {1225, 600, 635, 600}}},
      {"reach into the studs", 2400, "900", setting("100", "1", "0"), {{1225, 2300, 615, 2300}, {1225, 600, 615, 600}}},
      {"no upper row", 2400, "900", setting("49", "0", "0"), {{1225, 600, 635, 600}}},
      {"same gap twice",
       2400,
       "\"1000 900\"",
       setting("100", "0", "0"),
       {{1225, 2300, 635, 2300}, {1225, 2300, 635, 2300}, {1225, 600, 635, 600}, {1225, 600, 635, 600}}},
      {"through a narrow stud",
       2400,
       "\"900 1500\"",
       setting("100", "1", "0"),
       {{1825, 2300, 615, 2300}, {1825, 600, 615, 600}}},
  };
  for (const auto& c : cases) {
    zf_panel_create p;
    flat_frame(p, {{kStud, "STUD X 40 25"},
                   {kSolidNoggin, piece},
                   {kTopPlate, "T_PLATE X 40 0"},
                   {kBottomPlate, "B_PLATE X 40 0"}});
    p.h2 = c.h2;
    p.build_record = std::string("0 0 X X X X X X ") + c.listed + " EOL";
    p.noggin_setting = c.setting;
    p.add_listed_noggins();
    std::vector<std::vector<double>> got;
    for (std::size_t i = 0; i < p.members.count(); ++i) {
      sds_point s, e;
      std::string a;
      p.members.get_member(i, s, e, a);
      got.push_back({s[0], s[1], e[0], e[1]});
      EXPECT_EQ(a, piece) << c.name;
    }
    EXPECT_EQ(got, c.members) << c.name;
  }
}

TEST_F(PanelCreate, ListedNogginSpansMustBeLongerThanTheShortestSpan) {
  // A shortest span of 3 stud widths of 35 is 105 mm: the gap 35..140 gets nothing, 35..141 does.
  for (double right : {140.0, 141.0}) {
    zf_panel_create p;
    flat_frame(p, {{kStud, "STUD X 35 0"}, {kSolidNoggin, "S_NOGGIN X 35 0"}, {kTopPlate, "T_PLATE X 40 0"}});
    p.studs.clear();
    p.studs.add(0, 35);
    p.studs.add(right, right + 35);
    p.build_record = "0 0 X X X X X X 100 EOL";
    p.noggin_setting = "NOGGIN_SETTING 100 600 1 X X X X X X X X 3 EOL";
    p.add_listed_noggins();
    EXPECT_EQ(p.members.count(), right == 140 ? 0u : 2u) << right;
  }
}

namespace {

// A webbed joist 6000 long along y = 0, 300 deep: chords' connector depth 15, verticals 40 wide,
// webs 30 wide reaching 10 past their connectors.
void joist(zf_panel_create& p, const std::string& spacing, const std::string& connector = "BRK-3") {
  sds_name j;
  make_line(0, 0, 6000, 0, j);
  set_xdata_text(j, "zj_wdata", "x");
  p.panel_entity[0] = j[0];
  p.panel_entity[1] = j[1];
  p.length = 6000;
  p.h1 = p.h2 = 300;
  sds_point tl = {0, 300, 0}, tr = {6000, 300, 0};
  std::copy(tl, tl + 3, p.top_left);
  std::copy(tr, tr + 3, p.top_right);
  p.materials[0] = "BCHORD X 40 20 15";
  p.materials[1] = "TCHORD X 40 20 15";
  p.materials[2] = "VERT X 40 0 0";
  p.materials[3] = "WEB X 30 0 10";
  p.component_lines = {"COMPONENT BRK x \"Old bracket\" x 1", "COMPONENT BRK x \"Bracket\" x 1"};
  p.joist_record = record_of_fields(17, {{6, "0"}, {8, "0"}, {9, spacing}, {14, "0"}, {15, connector}});
}

std::vector<double> member_xs(const zf_panel_create& p, std::size_t from) {
  std::vector<double> xs;
  for (std::size_t i = from; i < p.members.count(); ++i) {
    sds_point s, e;
    std::string a;
    p.members.get_member(i, s, e, a);
    xs.push_back(std::round(s[0] * 1000) / 1000);
  }
  return xs;
}

}  // namespace

TEST_F(PanelCreate, WebbedJoistBaysBetweenItsSupports) {
  const struct {
    std::vector<double> supports;
    std::vector<double> bay_ends;
  } cases[] = {
      // No support lines: one span 20..5980 of 10 bays of 596.
      {{}, {20,   616,  616,  1212, 1212, 1808, 1808, 2404, 2404, 3000,
            3000, 3596, 3596, 4192, 4192, 4788, 4788, 5384, 5384, 5980}},
      // A support at 3000: each span of 2980 on its own, 5 bays of 596.
      {{3000}, {20,   616,  616,  1212, 1212, 1808, 1808, 2404, 2404, 3000,
                3000, 3596, 3596, 4192, 4192, 4788, 4788, 5384, 5384, 5980}},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    zf_panel_create p;
    joist(p, "600");
    for (double x : c.supports) {
      sds_name line;
      make_line(x, -500, x, 500, line);
      set_xdata_text(line, "support_line", "1");
    }
    sds_name all;
    select_all(p, all);
    p.layout_webbed_joist();
    sds_ssfree(all);
    EXPECT_EQ(p.not_built, "");
    EXPECT_EQ(p.x_positions, c.bay_ends);
    // Chords, the verticals (end ones, then the support's), then one web per bay, alternating.
    const std::size_t verticals = 2 + c.supports.size(), webs = 10;
    ASSERT_EQ(p.members.count(), 2 + verticals + webs);
    std::vector<double> vertical_x = member_xs(p, 2);
    vertical_x.resize(verticals);
    EXPECT_EQ(vertical_x[0], 0);
    EXPECT_EQ(vertical_x[1], c.supports.empty() ? 6000 : 3020);  // 3000 is not below L / 2: outer face 3020
    sds_point s, e;
    std::string a;
    p.members.get_member(2 + verticals, s, e, a);
    EXPECT_LT(s[0], e[0]);  // the first web rises to the right ("0")
    EXPECT_LT(s[1], e[1]);
    p.members.get_member(3 + verticals, s, e, a);
    EXPECT_GT(s[0], e[0]);  // the second to the left
    EXPECT_EQ(a, "WEB X 30 0 10");
    bool support_mark = false;
    for (std::size_t i = 0; i < p.dimension_texts.count(); ++i)
      support_mark |= p.dimension_texts.text_b_at(i) == "3000";
    EXPECT_EQ(support_mark, !c.supports.empty());
  }
}

TEST_F(PanelCreate, WebbedJoistConnectorQuantityAndEndLabels) {
  const struct {
    const char* connector;
    const char* quantity;
  } cases[] = {{"BRK-3", "3"}, {"BRK", "1"}, {"BRK-0", "1"}};
  for (const auto& c : cases) {
    host::Host::reset();
    zf_panel_create p;
    joist(p, "600", c.connector);
    sds_name near, far, all;
    make_line(6050, -500, 6050, 500, near);  // 50 beyond the far end
    records(near, {{"zj_wdata", "x"}, {"zf_label", "J2"}});
    make_line(-150, -500, -150, 500, far);  // 150 before the start
    records(far, {{"zj_wdata", "x"}, {"zf_label", "J3"}});
    select_all(p, all);
    p.layout_webbed_joist();
    sds_ssfree(all);
    EXPECT_EQ(get_record_field(p.component_cache, 3), "Bracket") << c.connector;  // the last line of the name
    EXPECT_EQ(get_record_field(p.component_cache, 5), c.quantity) << c.connector;
    EXPECT_EQ(p.left_join + "|" + p.right_join, "NA|J2");
  }
}

TEST_F(PanelCreate, AWebbedJoistWithoutWebSpacingIsRefused) {
  zf_panel_create p;
  joist(p, "0");
  sds_name all;
  select_all(p, all);
  p.layout_webbed_joist();
  sds_ssfree(all);
  EXPECT_NE(p.not_built.find("web spacing"), std::string::npos) << p.not_built;
  EXPECT_EQ(p.members.count() + p.parts.count(), 0u);
}

TEST_F(PanelCreate, LabelRecordsSplitTheMaterialTextAndGiveCornersInMillimetres) {
  const std::string exactly200(200, 'm');
  const struct {
    std::string material;
    std::string b;
  } cases[] = {{exactly200, ""}, {exactly200 + "t", "t"}, {"short", ""}};
  for (const auto& c : cases) {
    zf_panel_create p;
    make_trace(10, 20, 3010, 90, p.panel_entity);
    p.material_record = c.material;
    p.build_setting = "BUILD_SETTING 0 X EOL";
    const sds_point moved = {100, 0, 0};
    detail_label_records r = label_records(p, moved, 1 / 25.4);  // an inch drawing
    EXPECT_EQ(r.mdata + r.mdata_b, c.material);
    EXPECT_EQ(r.mdata_b, c.b);
    EXPECT_EQ(r.bdata, p.build_setting);
    // Corners in the entity corner order, moved by 100 in x, times 25.4.
    EXPECT_NEAR(r.corners[0][0], 110 * 25.4, 1e-9);
    EXPECT_NEAR(r.corners[1][1], 110 * 25.4, 1e-9);
    EXPECT_NEAR(r.corners[2][0], 3110 * 25.4, 1e-9);
    EXPECT_NEAR(r.corners[3][1], 110 * 25.4, 1e-9);
  }
}

// A frame longer than its wall system's longest panel (7500 in the trace record) is not built; the
// longest one that is allowed is, and the end clearances count: it is the frame that is made.
TEST_F(PanelCreate, AFrameLongerThanItsWallSystemAllowsIsRefused) {
  write_file("Frame", kFrame);
  const struct {
    double trace;
    const char* build;
    bool built;
  } rows[] = {{7500, "0 0 X X X X LEFT RIGHT X EOL", true},
              {7501, "0 0 X X X X LEFT RIGHT X EOL", false},
              {7575, "75 0 X X X X LEFT RIGHT X EOL", true},
              {7470, "-37.5 0 X X X X LEFT RIGHT X EOL", false}};
  for (const auto& r : rows) {
    sds_name w;
    make_trace(0, 0, r.trace, 90, w);
    wall(w, "W", "1", "Frame", r.build);
    built b;
    b.run("W1");
    if (r.built) {
      EXPECT_EQ(b.p.not_built, "") << r.trace;
    } else {
      EXPECT_NE(b.p.not_built.find("longer than the 7500 mm its wall system allows"), std::string::npos)
          << r.trace << ": " << b.p.not_built;
    }
    sds_entdel(w);
  }
}

// What sets the detailed frame's members, and so the machine's sticks, is read whole from the wall
// and its openings: the heights, the stud spacing, an opening's head and the steps the stud layout
// kept. "24OO" is never a height of 24: a damaged number, or a record given twice, is refused
// naming the wall (or the opening), the record and the field, and no member is made; the intact
// wall builds as before.
TEST_F(PanelCreate, ADamagedNumberOfTheWallOrAnOpeningIsRefusedNamingIt) {
  const struct {
    const char* code;     // fields 0 to 2 of "panel code"
    const char* spacing;  // "panel load" field 6
    const char* head;     // the opening's field 2
    const char* build;
    bool code_twice;
    const char* said;
  } cases[] = {
      {"0 2400 2400", "600", "2100", "0 0 X X X X L R X EOL", false, nullptr},
      {"0 24OO 2400", "600", "2100", "0 0 X X X X L R X EOL", false,
       "the wall panel K7 (handle @): the \"panel code\" record has a field 1 (start height, \"24OO\") that is no "
       "number"},
      {"0 2400 2400", "6,0", "2100", "0 0 X X X X L R X EOL", false,
       "the \"panel load\" record has a field 6 (stud spacing, \"6,0\") that is no number"},
      {"0 2400 2400", "600", "21OO", "0 0 X X X X L R X EOL", false,
       "the opening (handle #): the \"panel opening\" record has a field 2 (head height, \"21OO\") that is no number"},
      {"0 2400 2400", "600", "2100", "0 0 \"1O00\" \"2000\" \"2200\" X L R X EOL", false,
       "the step starts (field 2) of the \"panel build\" record has a field 0 (step start, \"1O00\") that is no "
       "number"},
      {"0 2400 2400", "600", "2100", "0 0 X X X X L R X EOL", true, "the \"panel code\" record is given twice"},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    write_file("Frame", kFrame);
    sds_name w, o;
    make_trace(0, 0, 3000, 90, w);
    wall(w, "K", "7", "Frame", c.build);
    set_xdata_text(w, "panel code", std::string(c.code) + " 2400 0 K 7 E C X X 0 0 1 X X 20 EOL");
    set_xdata_text(w, "panel load",
                   std::string("Sheet L N2 0 \"0 0 23\" 0 ") + c.spacing + " 0 900 None 1 0.11 0.22 0 EOL");
    if (c.code_twice) set_xdata_texts(w, "panel code", {text_of(w, "panel code"), text_of(w, "panel code")});
    make_trace(1000, 0, 1900, 90, o);
    set_xdata_text(o, "panel opening", std::string("Window \"W\" ") + c.head + " 1200 10 0 X X X X X X X X EOL");
    built b;
    std::string said;
    try {
      b.run("K7");
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!c.said) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(b.p.members.count(), 4u);  // as without the check: no stud drawn to detail
      continue;
    }
    std::string expected = c.said, handle, opening;
    get_entity_string(w, handle, 5);
    get_entity_string(o, opening, 5);
    if (expected.find('@') != std::string::npos) expected.replace(expected.find('@'), 1, handle);
    if (expected.find('#') != std::string::npos) expected.replace(expected.find('#'), 1, opening);
    EXPECT_NE(said.find(expected), std::string::npos) << c.code << c.spacing << c.head << " said: " << said;
  }
}

// A record cut before a field the frame takes (its joins, an opening's head) is refused naming the
// frame and the record, never built as if the field were empty.
TEST_F(PanelCreate, ARecordCutBeforeAFieldTheFrameTakesIsRefused) {
  const struct {
    const char* build;
    const char* opening;
    const char* said;
  } cases[] = {
      {"0 0 X X X X L R X EOL", "Window \"W\" 2100 1200 10 0 X X X X X X X X EOL", nullptr},
      {"0 0 X X X X L", "Window \"W\" 2100 1200 10 0 X X X X X X X X EOL",
       "the wall panel K7 (handle @): the \"panel build\" record is cut short"},
      {"0 0 X X X X L R X EOL", "Window \"W\" 2100 1200 10 0 X X",
       "the wall panel K7 (handle @): the \"panel opening\" record is cut short"},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    write_file("Frame", kFrame);
    sds_name w, o;
    make_trace(0, 0, 3000, 90, w);
    wall(w, "K", "7", "Frame", c.build);
    make_trace(1000, 0, 1900, 90, o);
    set_xdata_text(o, "panel opening", c.opening);
    built b;
    std::string said;
    try {
      b.run("K7");
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!c.said) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(b.p.left_join, "L");
      EXPECT_EQ(b.p.right_join, "R");
      continue;
    }
    std::string expected = c.said, handle;
    get_entity_string(w, handle, 5);
    expected.replace(expected.find('@'), 1, handle);
    EXPECT_NE(said.find(expected), std::string::npos) << c.build << " " << c.opening << " said: " << said;
  }
}

TEST_F(PanelCreate, ADamagedNumberOfTheWallSystemIsRefusedNamingTheFileRecordAndField) {
  // The build setting's shortest piece (field 10) ends every top plate piece; "X" and a line ending
  // before it set none, as the shipped system writes them. A stud width decides every stud.
  const std::string intact = kFrame;
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = intact;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string build = "BUILD_SETTING 0 X X X X X X X 0 EOL";
  const struct {
    std::string system;
    const char* said;
  } cases[] = {
      {intact, nullptr},
      {with(build, "BUILD_SETTING 0 X X X X X X X 0 X EOL"), nullptr},
      {with(build, "BUILD_SETTING 0 X X X X X X X 0 1 EOL"), nullptr},
      {with(build, "BUILD_SETTING 0 X X X X X X X 0 1O EOL"),
       ": the BUILD_SETTING record has a field 10 (shortest piece, \"1O\") that is no number"},
      {with(build, "BUILD_SETTING 0 X X X X X X X 0 1,5 EOL"),
       ": the BUILD_SETTING record has a field 10 (shortest piece, \"1,5\") that is no number"},
      {with(build, "BUILD_SETTING 0 X X X X X X X 0 nan EOL"),
       ": the BUILD_SETTING record has a field 10 (shortest piece, \"nan\") that is no number"},
      {with("STUD 0 41 0", "STUD 0 4l 0"), ": the STUD material \"C150\" has a field 2 (\"4l\") that is no number"},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    write_file("Frame", c.system);
    sds_name w;
    make_trace(0, 0, 3000, 90, w);
    wall(w, "K", "7", "Frame", "0 0 X X X X L R X EOL");
    built b;
    std::string said;
    try {
      b.run("K7");
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!c.said) {
      EXPECT_EQ(said, "") << c.system;
      EXPECT_EQ(b.p.members.count(), 2u) << c.system;  // the two plates: no stud drawn to detail
      continue;
    }
    EXPECT_NE(said.find(std::string("Frame.wal") + c.said), std::string::npos) << said;
  }
}
