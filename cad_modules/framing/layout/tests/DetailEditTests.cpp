// The commands that edit a detailed panel: dimension texts, mirrored studs and braces, doubled
// heads and sills. The panel is written by ezdxf at test time (data/make_detail_panel.py) and
// the texts are read back by ezdxf from the saved drawing.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>

#include "LayoutTestSupport.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/layout/find_panel_view.h"
#include "framing/layout/zf_add_bath.h"
#include "framing/layout/zf_add_dims.h"
#include "framing/layout/zf_add_lintel.h"
#include "framing/layout/zf_add_service.h"
#include "framing/layout/zf_add_stud.h"
#include "framing/layout/zf_ulit.h"
#include "framing/settings/string_table.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "host/DrawingIo.h"
#include "testing/RunCommand.h"

namespace {

class DetailEdit : public LayoutSession {
 protected:
  void SetUp() override {
    LayoutSession::SetUp();
    dir_ = ::testing::TempDir() + "/detail-edit-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    LayoutSession::TearDown();
  }
  static std::string python(const std::string& script, const std::string& args) {
    return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
  }
  void open_panel(const std::string& units = "") {
    const std::string path = dir_ + "panel.dxf";
    ASSERT_EQ(python("make_detail_panel.py", "'" + path + "' " + units), "");
    h().open_drawing(path);
    set_sysvar_integer("LUPREC", 0);
  }
  std::string saved_dims() {
    const std::string path = dir_ + "saved.dxf";
    host::save_drawing(h().drawing(), path);
    return python("read_dims.py", "'" + path + "'");
  }
  std::string saved_marks() {
    const std::string path = dir_ + "saved.dxf";
    host::save_drawing(h().drawing(), path);
    return python("read_marks.py", "'" + path + "'");
  }
  // The marks a holes line at `y` makes on the fixture's studs (41 wide, centre lines at x + 20.5)
  // and its brace (40 wide, centre line from (720, 300) to (1120, 2000)): half a mark is 0.75 of
  // the member's width, in the drawing's units `u` per millimetre.
  static std::string expected_marks(double y_mm, double u, const std::string& height) {
    std::vector<std::pair<double, double>> at;  // centre x, half-length, millimetres
    for (double x : {0, 600, 602, 1200, 1800, 2959}) at.emplace_back(x + 20.5, 30.75);
    at.emplace_back(720 + 400 * (y_mm - 300) / 1700, 30);
    std::sort(at.begin(), at.end());
    std::string out = "errors 0\n";
    auto f = [](double v) {
      char buf[32];
      return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr);
    };
    for (auto [x, half] : at)
      out +=
          f((x + half) * u) + " " + f(y_mm * u) + " " + f((x - half) * u) + " " + f(y_mm * u) + " 61 " + height + "\n";
    return out;
  }
  ent member(const std::string& kind) {
    for (const ent& e : all("TRACE"))
      if (get_record_field(e.record("detail material"), 0) == kind) return e;
    ADD_FAILURE() << "no " << kind;
    return {};
  }
  std::string dir_;
};

// Worked from the fixture: panel 0..3000 on a base line at 0, text height 50, middle at 1500.
// Top: 0, the jamb stud and 3000, 3 heights above the top plate's underside 2359. Bottom: the
// studs at 0, 600, 602 (within 2.0 of 600: dropped), 1200, 1800 and 2959, 5 heights below the
// base. Left: the noggin at 1200 and the top plate 2359; right: the top plate alone. The old
// "5--" is replaced; the note without the marker stays.
TEST_F(DetailEdit, DimensionsMeasureThePanelAndReplaceTheirOldTexts) {
  open_panel();
  zf_add_dims dims;
  dims.run();
  const std::string expected =
      "errors 0\n"
      "--0 0.0 2509.0 90 0\n"
      "--1200 1200.0 2509.0 90 0\n"
      "--2359 3150.0 2359.0 0 0\n"
      "--3000 3000.0 2509.0 90 0\n"
      "0-- 0.0 -250.0 90 2\n"
      "1200-- -150.0 1200.0 0 2\n"
      "1200-- 1200.0 -250.0 90 2\n"
      "1800-- 1800.0 -250.0 90 2\n"
      "2359-- -150.0 2359.0 0 2\n"
      "2959-- 2959.0 -250.0 90 2\n"
      "600-- 600.0 -250.0 90 2\n"
      "note 100.0 -300.0 0 0\n";
  EXPECT_EQ(saved_dims(), expected);
  zf_add_dims again;
  again.run();
  EXPECT_EQ(saved_dims(), expected) << "a second run does not pile up";
}

TEST_F(DetailEdit, PanelIsFoundOnlyUnderTheViewCentreOfAViewWithTextHeight) {
  open_panel();
  panel_view view;
  ASSERT_EQ(find_panel_view(view), RTNORM);
  EXPECT_EQ(view.number, 1);
  EXPECT_EQ(view.text_height, 50);
  // A centre outside every numbered view: no panel, no texts, nothing erased.
  sds_command(RTSTR, "zoom", RTSTR, "c", RTSTR, "20000,0", RTREAL, 10.0, 0);
  EXPECT_EQ(find_panel_view(view), RTCAN);
  zf_add_dims dims;
  dims.run();
  EXPECT_NE(said().find("\nSorry...Insufficient Information...\n"), std::string::npos);
  EXPECT_NE(saved_dims().find("5-- 100.0 -200.0"), std::string::npos);
}

// Mirroring exchanges the corners of each end; a second run restores them; the dimensions follow.
TEST_F(DetailEdit, MirrorStudsTwiceRestoresTheCornerOrderAndRedrawsDimensions) {
  open_panel();
  const ent stud = member("JSTUD");
  const auto first = stud.points();
  script(pick(stud) + "\n");
  zf_ulit::run_ms();
  const auto mirrored = stud.points();
  ASSERT_EQ(mirrored.size(), 4u);
  EXPECT_EQ(mirrored[0], first[1]);
  EXPECT_EQ(mirrored[1], first[0]);
  EXPECT_EQ(mirrored[2], first[3]);
  EXPECT_EQ(mirrored[3], first[2]);
  EXPECT_NE(said().find("\nSelect Stud to Mirror...\n"), std::string::npos);
  EXPECT_NE(saved_dims().find("--3000 3000.0 2509.0"), std::string::npos);
  script(pick(stud) + "\n");
  zf_ulit::run_ms();
  EXPECT_EQ(stud.points(), first);
}

TEST_F(DetailEdit, CancelledStudMirrorStillRedrawsDimensions) {
  open_panel();
  script("<esc>\n");
  zf_ulit::run_ms();
  EXPECT_EQ(saved_dims().find("5--"), std::string::npos);
  EXPECT_NE(saved_dims().find("0-- 0.0 -250.0"), std::string::npos);
}

// The brace's centre (920, 1150): nearest stud centre lines 622.5 (the stud at 602) and 1220.5
// (the jamb stud), so it mirrors about x = 921.5.
TEST_F(DetailEdit, BraceMirrorsWithinItsBay) {
  open_panel();
  script(pick(member("BRACE")) + "\n");
  zf_ulit::run_mb();
  const ent brace = member("BRACE");
  std::vector<double> xs;
  for (auto [x, y] : brace.points()) xs.push_back(x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<double>{703, 743, 1103, 1143}));
  EXPECT_EQ(all("TRACE").size(), 10u) << "the picked brace is replaced";
}

// With no stud within 600 on one side the bay is unknown: mirroring about the middle of x = 0 (or
// 1,000,000) and the stud found would put the brace far off the panel and erase the one picked, so
// the brace stays where it is and the command says why.
TEST_F(DetailEdit, BraceWithoutAStudOnOneSideIsLeftAlone) {
  open_panel();
  const ent brace = trace({2050, 300, 2090, 300, 2250, 2000, 2290, 2000}, {{"detail material", "BRACE 0 EOL"}});
  const auto before = brace.points();
  script(pick(brace) + "\n");
  zf_ulit::run_mb();
  EXPECT_EQ(brace.points(), before);
  EXPECT_EQ(all("TRACE").size(), 11u);
  EXPECT_NE(said().find("No Stud Found"), std::string::npos);
}

// A head is lifted by 40 mm with the stud ends above it and copied back to its place; a sill is
// lowered by 32 mm. In an inch drawing the same millimetres are 40/25.4 and 32/25.4 inches.
TEST_F(DetailEdit, HeadsAndSillsAreDoubledByMillimetresInEveryDrawing) {
  struct Case {
    bool head;
    int lunits;
    double shift;  // drawing units
  } cases[] = {{true, 2, 40}, {false, 2, -32}, {true, 4, 40 / 25.4}, {false, 4, -32 / 25.4}};
  for (const Case& c : cases) {
    host::Host::reset();
    set_sysvar_integer("LUNITS", c.lunits);
    // A member 41 mm deep with a stud standing 4 mm off its corner 1-3 side, in drawing units.
    const double y = 100, d = c.head ? 1 : -1, mm = c.lunits == 2 ? 1 : 1 / 25.4, deep = 41 * mm;
    const ent member = trace({0, y, 0, y + d * deep, 40, y, 40, y + d * deep}, {{"detail material", "HEAD 0 EOL"}});
    const double foot = y + d * (deep + 4 * mm), top = y + d * 300;
    const ent stud = trace({10, foot, 14, foot, 10, top, 14, top}, {{"detail material", "CSTUD 0 EOL"}});
    script(pick(member) + "\n");
    if (c.head)
      zf_ulit::run_s40();
    else
      zf_ulit::run_s32();
    std::vector<double> lows;
    for (const ent& e : all("TRACE"))
      if (e.handle() != stud.handle()) lows.push_back(std::min(e.points()[0].second, e.points()[1].second));
    std::sort(lows.begin(), lows.end());
    const double low = c.head ? y : y - deep;
    std::vector<double> expected = {low, low + c.shift};
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(lows.size(), 2u) << c.lunits;
    EXPECT_NEAR(lows[0], expected[0], 1e-6) << c.head << " " << c.lunits;
    EXPECT_NEAR(lows[1], expected[1], 1e-6) << c.head << " " << c.lunits;
    EXPECT_NEAR(stud.points()[0].second, foot + c.shift, 1e-6) << "the stud end in the window follows";
  }
}

// The default height puts a picked horizontal line 900 above the bottom plate's underside; every
// member whose centre line it crosses gets a mark 1.5 times its width across it.
TEST_F(DetailEdit, ServiceHolesMarkEveryCrossedMemberAtTheHoleHeight) {
  open_panel();
  script("-100,500\n3100,500\n");
  zf_add_service().add_service_holes();
  EXPECT_NE(said().find("\nEnter New Height or Select Starting Point for Service Holes...< 900 >..."),
            std::string::npos);
  EXPECT_EQ(saved_marks(), expected_marks(900, 1, "900"));
  int ortho = -1;
  get_sysvar_integer("ORTHOMODE", ortho);
  EXPECT_EQ(ortho, 0);
}

TEST_F(DetailEdit, TypedServiceHeightIsStoredAndUsed) {
  open_panel();
  script("300\n-100,10\n3100,10\n");
  zf_add_service().add_service_holes();
  EXPECT_NE(said().find("\nSelect Starting Point for Service Holes...< 300 >..."), std::string::npos);
  std::string stored;
  read_setting("Zeltwall", "detail service", stored);
  EXPECT_EQ(stored, "300");
  EXPECT_EQ(saved_marks(), expected_marks(300, 1, "300"));
}

// A typed height that is no distance is told and stored nowhere, and no hole is marked; a stored
// height that is no number is refused naming the setting, never marked at its leading digits.
TEST_F(DetailEdit, ADamagedServiceHeightIsToldOrRefusedAndMarksNothing) {
  open_panel();
  const std::string before = saved_marks();
  script("3OO\n-100,10\n3100,10\n");
  zf_add_service().add_service_holes();
  EXPECT_NE(said().find("\nThe Height Must Be a Number...3OO...\n"), std::string::npos) << said();
  std::string stored;
  EXPECT_FALSE(read_setting("Zeltwall", "detail service", stored) && stored == "3OO");
  EXPECT_EQ(saved_marks(), before);

  write_setting("Zeltwall", "detail service", "9OO");
  std::string refused;
  try {
    zf_add_service().add_service_holes();
  } catch (const record_error& e) {
    refused = e.what();
  }
  EXPECT_EQ(refused, "the service hole settings (registry value \"detail service\"): the height \"9OO\" is no number");
}

// In an inch drawing the marks keep the members' proportions: the corners are in inches already.
TEST_F(DetailEdit, ServiceMarksInAnInchDrawingAreAsLongAsInAMillimetreOne) {
  open_panel("inch");
  script("-4,10\n122,10\n");
  zf_add_service().add_service_holes();
  EXPECT_EQ(saved_marks(), expected_marks(900, 1 / 25.4, "900"));
}

// A sloped line stays where it was picked and marks only what its own length crosses.
TEST_F(DetailEdit, SlopedServiceLineIsUsedAsPicked) {
  open_panel();
  script("500,1000\n1000,1500\n");
  zf_add_service().add_service_holes();
  const std::string marks = saved_marks();
  EXPECT_NE(marks.find("651.250 1120.500 589.750 1120.500 61 900"), std::string::npos) << marks;  // stud 600
  EXPECT_NE(marks.find("653.250 1122.500 591.750 1122.500 61 900"), std::string::npos) << marks;  // stud 602
  EXPECT_NE(marks.find("720.500 1251.250 720.500 1189.750 61 900"), std::string::npos) << marks;  // noggin
  EXPECT_EQ(std::count(marks.begin(), marks.end(), '\n'), 4) << marks;  // the brace is crossed past the end
}

TEST_F(DetailEdit, ServiceHolesNeedAPanelUnderTheViewCentre) {
  open_panel();
  sds_command(RTSTR, "zoom", RTSTR, "c", RTSTR, "20000,0", RTREAL, 10.0, 0);
  script("-100,500\n3100,500\n");
  zf_add_service().add_service_holes();
  EXPECT_EQ(saved_marks(), "errors 0\n");
}

// The commands that edit the panel end by redrawing its cutting list, replacing the one before:
// the dimensions list the fixture's members (one heading), and a stud added to the drawing is
// listed once adding studs beside an empty selection has run.
TEST_F(DetailEdit, EditsRedrawTheCuttingListOfThePanel) {
  open_panel();
  const auto list_texts = [this] {
    const std::string path = dir_ + "saved.dxf";
    host::save_drawing(h().drawing(), path);
    return python("read_list_texts.py", "'" + path + "'");
  };
  zf_add_dims().run();
  const std::string first = list_texts();
  EXPECT_EQ(first.find("errors 0\n%%uPanel Cutting List\n"), 0u) << first;
  EXPECT_EQ(first.find("Cutting List", first.find("Cutting List") + 1), std::string::npos) << first;
  EXPECT_EQ(first.find("\nMYSTUD\n"), std::string::npos) << first;
  trace({2000, 41, 2041, 41, 2000, 2359, 2041, 2359}, {{"detail material", "CSTUD 1 2 3 4 5 6 MYSTUD 8 1.5 EOL"}});
  sds_name none = {0, 0};
  zf_add_stud().add_studs_beside(none);
  const std::string second = list_texts();
  EXPECT_NE(second.find("\nMYSTUD\n2318\n1\n"), std::string::npos) << second;
  EXPECT_EQ(second.find("Cutting List", second.find("Cutting List") + 1), std::string::npos) << second;
}

class StudAdding : public DetailEdit {
 protected:
  // A stud 41 wide of a 76 x 41 x 9 section standing on the bottom plate at x 2000: corners 1 and
  // 2 at its foot, 3 and 4 at its head.
  ent add_stud() {
    return trace({2000, 41, 2041, 41, 2000, 2359, 2041, 2359},
                 {{"detail material", "CSTUD 1 2 3 4 5 6 7 8 9 10 \"76 41 9\" EOL"}});
  }
  // A selection set of the entities, freed by the caller.
  static void set_of(std::initializer_list<ent> members, sds_name ss) {
    ss[0] = ss[1] = 0;
    for (const ent& e : members) sds_ssadd(e.name, ss[0] || ss[1] ? ss : nullptr, ss);
  }
  std::string saved_sections() {
    const std::string path = dir_ + "saved.dxf";
    host::save_drawing(h().drawing(), path);
    return python("read_sections.py", "'" + path + "'");
  }
  std::size_t traces() { return all("TRACE").size(); }
};

// The copy lies on the stud's corner 1-3 side with its ends exchanged; the mark 2 text heights
// (100) under the base line has its web on the shared face x 2000 and opens away, to the left:
// flange 41, depth 76, lips 9.
TEST_F(StudAdding, StudAddedBesideGetsAMarkOpeningAwayFromTheFirst) {
  open_panel();
  const ent stud = add_stud(), plate = member("B_PLATE");
  const std::size_t before = traces();
  sds_name ss;
  set_of({stud, plate}, ss);
  zf_add_stud().add_studs_beside(ss);
  sds_ssfree(ss);
  ASSERT_EQ(traces(), before + 1) << "the plate is passed over";
  const ent copy = all("TRACE").back();
  EXPECT_EQ(corners(drawn("TRACE").back()), "(2000,2359)(1959,2359)(2000,41)(1959,41)");
  EXPECT_EQ(copy.record("detail material"), stud.record("detail material"));
  EXPECT_EQ(saved_sections(), "errors 0\n(1959,-109)(1959,-100)(2000,-100)(2000,-176)(1959,-176)(1959,-167) open\n");
}

// The boxed copy covers the stud with its corners reversed; its mark's web is on the far face.
TEST_F(StudAdding, BoxedStudFacesTheOtherWay) {
  open_panel();
  const ent stud = add_stud();
  sds_name ss;
  set_of({stud}, ss);
  zf_add_stud().box_studs(ss);
  sds_ssfree(ss);
  EXPECT_EQ(corners(drawn("TRACE").back()), "(2041,2359)(2000,2359)(2041,41)(2000,41)");
  EXPECT_EQ(saved_sections(), "errors 0\n(2000,-109)(2000,-100)(2041,-100)(2041,-176)(2000,-176)(2000,-167) open\n");
}

TEST_F(StudAdding, BoxingNeedsThePanelToAllowIt) {
  open_panel();
  for (const ent& e : all("TEXT"))
    if (has_xdata(e.name, "detail bdata"))
      set_xdata_text(e.name, "detail bdata", "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 0 EOL");
  const ent stud = add_stud();
  const std::size_t before = traces();
  sds_name ss;
  set_of({stud}, ss);
  zf_add_stud().box_studs(ss);
  sds_ssfree(ss);
  EXPECT_EQ(traces(), before);
  EXPECT_NE(said().find("\nSorry...Boxed Studs Not Allowed...\n"), std::string::npos);
}

// Without a panel under the view centre nothing is added; without a bottom plate the stud is
// added but no mark is drawn far above the panel.
TEST_F(StudAdding, NoPanelAddsNothingAndNoBottomPlateDrawsNoMark) {
  open_panel();
  const ent stud = add_stud();
  sds_command(RTSTR, "zoom", RTSTR, "c", RTSTR, "20000,0", RTREAL, 10.0, 0);
  const std::size_t before = traces();
  sds_name ss;
  set_of({stud}, ss);
  zf_add_stud().add_studs_beside(ss);
  EXPECT_EQ(traces(), before);
  EXPECT_NE(said().find("\nSorry...Insufficient Information...\n"), std::string::npos);
  sds_command(RTSTR, "zoom", RTSTR, "c", RTSTR, "1500,1200", RTREAL, 6000.0, 0);
  sds_entdel(member("B_PLATE").name);
  zf_add_stud().add_studs_beside(ss);
  sds_ssfree(ss);
  EXPECT_EQ(traces(), before);  // one added, the plate gone
  EXPECT_EQ(saved_sections(), "errors 0\n");
}

class BathRail : public DetailEdit {
 protected:
  // The panel's material text with its bath rail material key as field 11, split as the panel
  // build splits it: the first 200 characters and the rest. The wall system holds the BATH record
  // of depth 41, inset 0 and colour C for that key.
  void label_material(const std::string& key, std::size_t cut = 200) {
    const std::string material = std::string(174, 'W') + " 1 2 3 4 5 6 7 8 9 10 " + key + " EOL";
    for (const ent& e : all("TEXT"))
      if (has_xdata(e.name, "detail label")) {
        set_xdata_text(e.name, "detail mdata", material.substr(0, cut));
        if (material.size() > cut) set_xdata_text(e.name, "detail mdata b", material.substr(cut));
      }
    write_file("TestSystem", "LINTEL 1 2 EOL\r\nBATH X 41 0 a b C c d BATHRAIL41 EOL\r\n");
  }
  std::vector<ent> rails() {
    std::vector<ent> out;
    for (const ent& e : all("TRACE"))
      if (e.text(8) == zf_add_bath::kLayer) out.push_back(e);
    return out;
  }
};

// Studs at 1800 and 2959 (41 wide), bottom plate underside at 0: the rail runs from face 1800 to
// face 3000 between 500 and 541; it sits right of the middle, so the height goes right of the
// panel (3000 + 3 x 50). Either pick order gives the same rail. The key starts at character 196,
// so the build's split cuts it: joined as split it is still found.
TEST_F(BathRail, RailRunsBetweenOuterFacesAtTheBathHeight) {
  for (const char* picks : {"1820,1000\n2980,1000\n", "2980,1000\n1820,1000\n"}) {
    open_panel();
    label_material("BATHRAIL41");
    script(picks);
    zf_add_bath().add_bath_rail();
    const std::vector<ent> made = rails();
    ASSERT_EQ(made.size(), 1u) << said();
    // Groups 10, 12, 11, 13 in list order: lower left, lower right, upper left, upper right.
    EXPECT_EQ(made[0].points(),
              (std::vector<std::pair<double, double>>{{1800, 500}, {3000, 500}, {1800, 541}, {3000, 541}}));
    EXPECT_EQ(made[0].record("detail material"), "BATH X 41 0 a b C c d BATHRAIL41 EOL");
    EXPECT_EQ(made[0].record("detail side"), "N");
    EXPECT_EQ(made[0].integer(62), 140);
    EXPECT_NE(said().find("\nEnter New Bath Height or Select Left Hand Stud...< 500 >..."), std::string::npos);
    const std::string texts = saved_dims();
    EXPECT_NE(texts.find("--500 3150.0 500.0 0 0"), std::string::npos) << texts;
  }
}

TEST_F(BathRail, FarSideIsTypedStoredAndNoted) {
  open_panel();
  label_material("BATHRAIL41");
  script("1820,1000\nF\n2980,1000\n");
  zf_add_bath().add_bath_rail();
  EXPECT_NE(said().find("\nSelect Right Side...< F >..."), std::string::npos);
  std::string side;
  read_setting("Zeltwall", "bath_side", side);
  EXPECT_EQ(side, "F");
  ASSERT_EQ(rails().size(), 1u);
  EXPECT_EQ(rails()[0].record("detail side"), "F");
  bool noted = false;
  for (const ent& e : all("TEXT")) noted |= e.text(1) == "Far Side" && e.text(8) == "panel_notes";
  EXPECT_TRUE(noted);
}

TEST_F(BathRail, MissingMaterialOrRecordDrawsNothing) {
  const char* keys[] = {"Auto", "OTHERRAIL99"};  // too short to be a material; no BATH record for it
  for (const char* key : keys) {
    open_panel();
    label_material(key);
    script("1820,1000\n2980,1000\n");
    zf_add_bath().add_bath_rail();
    EXPECT_TRUE(rails().empty()) << key;
    EXPECT_NE(said().find("\nSorry...Insufficient Information...\n"), std::string::npos) << key;
  }
}

class Lintel : public DetailEdit {
 protected:
  void SetUp() override {
    DetailEdit::SetUp();
    write_file("TestSystem",
               "LINTEL 35 150 3 0 XXX 2 \"L150\" X 2.765 NO \"150 35 00 2 1.50\"\r\n"
               "LINTEL 35 250 3 0 XXX 4 \"L250\" X 2.765 NO \"250 35 00 2 1.50\"\r\n");
  }
  void open_job() {
    open_panel();
    set_layer_zero_text("panel trace", "TestSystem Generic 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
  }
  std::vector<ent> lintels() {
    std::vector<ent> out;
    for (const ent& e : all("TRACE"))
      if (e.text(8) == zf_add_lintel::kLayer && e.record("detail material").rfind("LINTEL", 0) == 0) out.push_back(e);
    return out;
  }
  std::string note() {
    for (const ent& e : all("TEXT"))
      if (e.text(8) == "panel_notes") return e.text(1);
    return "";
  }
  gui::THeadlessDriver driver_;
};

// The default lintel between the studs at 1800 and 2959: faces 1800 and 3000 inset 3, its top on
// the top plate's underside 2359 raised by the section's 1.5 ("LN"), 200 deep.
TEST_F(Lintel, DefaultLintelHangsUnderTheTopPlateBetweenTheStudFaces) {
  open_job();
  script("1820,2000\n2980,2000\n\n");  // Return after a lintel ends the run: no setup then
  zf_add_lintel().run();
  EXPECT_EQ(driver_.Report(), "");
  const std::vector<ent> made = lintels();
  ASSERT_EQ(made.size(), 1u) << said();
  // Groups 10, 12, 11, 13 in list order.
  EXPECT_EQ(made[0].points(),
            (std::vector<std::pair<double, double>>{{1803, 2360.5}, {2997, 2360.5}, {1803, 2160.5}, {2997, 2160.5}}));
  EXPECT_EQ(made[0].record("detail material"), zf_add_lintel::default_record());
  EXPECT_EQ(made[0].integer(62), 3);
  EXPECT_EQ(note(), "1 x Default Lintel");
  const std::string s = said();
  EXPECT_NE(s.find("\nReturn for Setup or Select Left Hand Stud for Lintel...< Default Lintel >..."),
            std::string::npos);
  EXPECT_NE(s.find("\nSelect Left Hand Stud for Lintel...< Default Lintel >..."), std::string::npos) << "second pick";
}

// Return opens the dialog: the chosen type and configuration are stored and drawn; "Double"
// gives two identical members and the note "2 x ". Picking the right stud first changes nothing.
TEST_F(Lintel, SetupChoosesTheLintelAndDoubleDrawsTwo) {
  open_job();
  install_string_table();
  driver_.OnModal("zf_add_lintel", [](gui::TFormDriver& u) {
    EXPECT_FALSE(u["1"].Enabled());
    // Explanations of the module's string table, under their title.
    EXPECT_EQ(u["1051"].Hint(), "Select the configuration of lintels required.");
    EXPECT_EQ(u["2"].Hint(), "Pressing this button will close this dialog box with no changes saved.");
    EXPECT_EQ(u["1050"].HintTitle(), "Explanation:");
    u.Choose("1050", "L250");
    u.Choose("1051", "Double");
    u.Click(1);
  });
  script("\n2980,2000\n1820,2000\n<esc>\n");
  zf_add_lintel().run();
  EXPECT_EQ(driver_.Report(), "");
  std::string stored;
  read_setting("Zeltwall", zf_add_lintel::kSetting, stored);
  EXPECT_EQ(stored, "LINTEL 35 250 3 0 XXX 4 \"L250\" X 2.765 NO \"250 35 00 2 1.50\" Double");
  const std::vector<ent> made = lintels();
  ASSERT_EQ(made.size(), 2u) << said();
  EXPECT_EQ(made[0].points(), made[1].points());
  EXPECT_EQ(made[0].points()[2], (std::pair<double, double>{1803, 2109}));  // no raise, 250 deep
  EXPECT_EQ(note(), "2 x L250");
}

// Under a top plate sloping 1 in 10 the depth is applied vertically: measured square to the
// lintel it is still 200.
TEST_F(Lintel, DepthOnASlopingTopPlateStaysSquareToTheLintel) {
  open_job();
  write_setting("Zeltwall", zf_add_lintel::kSetting,
                "LINTEL 35 200 3 0 XXX 2 \"LS\" X 2.765 NO \"200 35 00 2 1.50\" Single");
  sds_entdel(member("T_PLATE").name);
  trace({0, 2359, 0, 2400, 3000, 2659, 3000, 2700}, {{"detail material", "T_PLATE 0 EOL"}});
  // Studs reaching the plate's underside: tops at 2459 (x 1000) and 2559 (x 2000).
  trace({1000, 41, 1041, 41, 1000, 2459, 1041, 2459}, {{"detail material", "CSTUD 0 EOL"}});
  trace({2000, 41, 2041, 41, 2000, 2559, 2041, 2559}, {{"detail material", "CSTUD 0 EOL"}});
  script("1020,2000\n2020,2000\n\n");
  zf_add_lintel().run();
  const std::vector<ent> made = lintels();
  ASSERT_EQ(made.size(), 1u) << said();
  const auto p = made[0].points();  // groups 10, 12, 11, 13: top left, top right, bottom left, bottom right
  EXPECT_NEAR(p[0].first, 1003, 1e-6);
  EXPECT_NEAR(p[0].second, 2459, 1e-6);  // the plate's underside over the left stud's face
  EXPECT_NEAR(p[1].first, 2038, 1e-6);
  EXPECT_NEAR(p[1].second, 2563.1, 1e-6);  // over the right stud's face at 2041
  // Distance from the bottom left corner to the line along the plate (1 in 10) through the top
  // left corner, by the cross product.
  const double dx = 10, dy = 1;
  const double square =
      std::abs(dx * (p[2].second - p[0].second) - dy * (p[2].first - p[0].first)) / std::hypot(dx, dy);
  EXPECT_NEAR(square, 200, 1e-6);
  EXPECT_NEAR(p[2].first, 1003, 1e-6);
}

TEST_F(Lintel, CancelledSetupKeepsTheRecordAndAPickWithoutStudEndsTheRun) {
  open_job();
  driver_.OnModal("zf_add_lintel", [](gui::TFormDriver& u) { u.Click(2); });
  script("\n1500,1000\n2980,2000\n");  // no stud within 10 of the first pick
  zf_add_lintel().run();
  EXPECT_EQ(driver_.Report(), "");
  std::string stored;
  EXPECT_EQ(read_setting("Zeltwall", zf_add_lintel::kSetting, stored), 0);
  EXPECT_TRUE(lintels().empty());
}

// The dialog as a person sees it: every control inside the window, none overlapping another
// within its parent, every caption fitting.
TEST_F(Lintel, RenderedDialog) {
  open_job();
  gui::qt::Initialise();
  auto d = gui::CreateForm<zf_add_lintel>();
  d->panel_options = "TestSystem";
  d->lintel = zf_add_lintel::default_record();
  d->OnInitDialog();
  EXPECT_EQ(d->control(zf_add_lintel::kMaterial).Items().size(), 2u);
  ASSERT_TRUE(gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zeltseries_zf_add_lintel.png"));
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  std::function<void(const gui::TControl&, int, int)> check = [&](const gui::TControl& parent, int w, int h) {
    const gui::TRect window{0, 0, w, h};
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      const gui::TControl& c = parent.Child(i);
      const gui::TRect r = c.BoundsRect();
      EXPECT_EQ(r.Intersect(window), r) << c.Name();
      for (std::size_t j = 0; j < parent.ChildCount(); ++j)
        if (j != i) {
          EXPECT_TRUE(r.Intersect(parent.Child(j).BoundsRect()).IsEmpty()) << c.Name();
        }
      const int margin = c.Kind() == gui::TControlKind::Label ? 0 : 8;
      if (!c.Caption().empty()) {
        EXPECT_LE(m.Extent(c.Font(), c.Caption()).cx + margin, r.Width()) << c.Caption();
      }
      check(c, r.Width(), r.Height());
    }
  };
  check(*d, d->ClientWidth(), d->ClientHeight());
}

}  // namespace
