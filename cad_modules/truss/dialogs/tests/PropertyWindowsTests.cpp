// The truss builder's modeless windows against the host in-process, driven by the headless driver:
// the truss property window (its Properties, Materials and Loadings pages and what Save stores)
// and the member window (materials in both units, the section calculator's properties), each
// rendered as a person sees it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "TrussLibrarySession.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "common/text/text_functions.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/dialogs/truss_members.h"
#include "truss/dialogs/truss_props.h"

namespace {

constexpr const char* kTakeoff =
    "TAKEOFF X T1 N2-SHEET@0.00 LH-HIP 600 \"22.5 22.5\" \"10 10\" 6000 0 0 2500 -1 450 \"0 0\" \"0 0\" \"100 100\" 0 "
    "\"0 6000\" 0 7 8 9 10 3 EOL";
constexpr const char* kShape =
    "SHAPE_STD 3 3 x C9010 C9010 C7510 C7510 1 2 900 0 1200 3 2 1 4 x M12 M12 M12 M12 M12 50 300";
constexpr const char* kLoad =
    "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.12 0.5 0.14 600 20 21 22 23 0.1 1.5 2.5 0 0 7 7 7 7 7 7 7 7";
constexpr const char* kBatten = "\"TS40\" \"TS40\" 6100 200 6100 200 900 1200 EOL";

class PropertyWindows : public TrussLibrarySession {
 protected:
  PropertyWindows() : TrussLibrarySession("truss-props-") {}
  void SetUp() override {
    TrussLibrarySession::SetUp();
    std::ofstream(library_ + "X.da6") << "MATERIAL_C9010 90 \"C Section 90\" LC LC 3 1.5 x None x x 0 x \"90 40 10 "
                                         "1.5 1.0 350 450\" 00000 X 2007\n"
                                         "MATERIAL_C7510 75 \"C Section 75\" LC LC 3 1.2 x None x x 0 x \"75 40 10 "
                                         "1.5 0.95 350 450\" 00000 X 2007\n"
                                         "FIXING_M12 \"Bolt M12\" x x x x 5 5\n"
                                         "SHAPE_TRUNC 2 2 x C7510 C7510 C7510 C7510 1 1 800 0 1200 2 2 1 4 x M12 M12 "
                                         "M12 M12 M12 50 300\n";
    t.lunits = 2, t.luprec = 0;
    t.takeoff_records = {kTakeoff};
    t.shape_records = {kShape};
    t.load_records = {kLoad};
    t.batten_records = {kBatten};
    t.wind_class = "N2";
    // Whole material lines (17 fields): a member record adds its own fields from 17 on.
    t.material_library = {
        "MATERIAL_C9010 90 \"C Section 90\" LC LC 3 1.5 x None x x 0 x \"90 40 10 1.5 1.0 350 450\" 00000 X 2007",
        "MATERIAL_C7510 75 \"C Section 75\" LC LC 3 1.2 x x x x 0 x \"75 40 10 1.5 0.95 350 450\" 00000 X 2007"};
    t.fixing_library = {"FIXING_M12 \"Bolt M12\" x x x x 5 5"};
    t.load_library = {"AVAILABLE_WIND N2", "AVAILABLE_WIND C2", "AVAILABLE_LOAD SHEET \"AS/NZS 4600:2005-N\" x"};
  }
  // The window with the truss loaded and shown, and the owner's requests it made.
  void open(truss_props& w) {
    w.initialise();
    w.owner_request = [this, &w](int r) {
      requests.push_back(r);
      if (r == 0) w.save_truss(t, 0);
      if (r == 1) w.materials.load_shape_from_system(t);
    };
    w.show_truss(t, 0);
    w.Show();
  }
  std::string tab(truss_props& w, int i) { return w.control(truss_props::kTabs).Item(i).Caption; }

  truss_globals t;
  std::vector<int> requests;
  gui::THeadlessDriver driver_;
};

}  // namespace

// The first change stars its tab and enables Save, a second leaves it; the dependent values follow
// their fields in red: supports the span, the right pitch and toe height the left, the height the
// toe; a left eave of -1 shows 0 with its bridge bracket and is saved as -1.
TEST_F(PropertyWindows, ThePropertiesPage) {
  auto w = gui::CreateForm<truss_props>();
  open(*w);
  gui::TFormDriver u(driver_, *w);
  truss_props1& p = w->properties;
  EXPECT_EQ(p.left_eave, "0");
  EXPECT_TRUE(p.left_bridge);
  EXPECT_EQ(p.type_name, "Hip Rafter");
  EXPECT_FALSE(u["1"].Enabled());
  u.Type("page0.1004", "9000");
  EXPECT_EQ(tab(*w, 0), "Properties *");
  EXPECT_TRUE(u["1"].Enabled());
  EXPECT_EQ(p.supports, "0 9000");
  EXPECT_EQ(p.colour(truss_props1::kSupports), kRed);
  EXPECT_EQ(p.colour(truss_props1::kSpan), kBlue);
  u.Type("page0.1005", "25");
  EXPECT_EQ(p.right_pitch, "25");
  EXPECT_EQ(p.colour(truss_props1::kRightPitch), kRed);
  u.Type("page0.1011", "150");
  EXPECT_EQ(p.right_toe, "150");
  EXPECT_EQ(p.height, "2550");
  EXPECT_EQ(tab(*w, 1), "Materials");
  u.Type("page0.1014", "T 1");
  u.Click(1);
  ASSERT_EQ(requests, (std::vector<int>{0, 2}));
  const std::string saved = t.takeoff_records[0];
  // Pitches as shown, the label quoted, the stored code kept, the bridge bracket, fields 20-23.
  EXPECT_EQ(get_record_field(saved, 2), "T 1");
  EXPECT_EQ(get_record_field(saved, 3), "N2-SHEET@0.00");
  EXPECT_EQ(get_record_field(saved, 4), "LH-HIP");
  EXPECT_EQ(get_record_field(saved, 6), "25.000 25.000");
  EXPECT_EQ(get_record_field(saved, 8), "9000");
  EXPECT_EQ(get_record_field(saved, 12), "-1");
  EXPECT_EQ(get_record_field(saved, 16), "150 150");
  EXPECT_EQ(get_record_field(saved, 18), "0 9000");
  for (int f = 20; f <= 23; ++f) EXPECT_EQ(get_record_field(saved, f), std::to_string(f - 13)) << f;
  EXPECT_EQ(get_record_field(saved, 24), "3");
  EXPECT_EQ(get_record_field(saved, 25), "EOL");
  EXPECT_EQ(tab(*w, 0), "Properties");
  EXPECT_EQ(p.colour(truss_props1::kSpan), gui::clBlack);
}

// Save takes only numbers: a pitch "25,5" or a load "0.3O" typed is refused naming the field
// before any page saves, and the truss keeps its records, where its leading digits were saved. A
// stored pitch that is no number is shown as it stands.
TEST_F(PropertyWindows, SaveRefusesATypedValueThatIsNoNumber) {
  const struct {
    const char *id, *typed, *refused;
  } cases[] = {{"page0.1005", "25,5", "the truss properties: LH Pitch \"25,5\" is no number"},
               {"page2.1026", "0.3O", "the truss properties: Load \"0.3O\" is no number"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    t.takeoff_records = {kTakeoff};
    t.load_records = {kLoad};
    auto w = gui::CreateForm<truss_props>();
    open(*w);
    gui::TFormDriver u(driver_, *w);
    std::string refused;
    w->owner_request = [&](int r) {
      if (r != 0) return;
      try {
        w->save_truss(t, 0);
      } catch (const record_error& e) {
        refused = e.what();
      }
    };
    if (std::string(c.id).rfind("page2", 0) == 0) u.Choose("1040", 2);
    u.Type(c.id, c.typed);
    u.Click(1);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(t.takeoff_records[0], kTakeoff);
    EXPECT_EQ(t.load_records[0], kLoad);
  }
  std::string damaged = kTakeoff;
  damaged.replace(damaged.find("\"22.5 22.5\""), 11, "\"22.5 2O\"");
  t.takeoff_records = {damaged};
  auto w = gui::CreateForm<truss_props>();
  open(*w);
  EXPECT_EQ(w->properties.right_pitch, "2O");
}

// A type change stars Properties and Materials and loads the system's shape line of the new type;
// the locks follow the type; the new code is saved.
TEST_F(PropertyWindows, ATypeChangeLoadsTheShapeOfTheType) {
  auto w = gui::CreateForm<truss_props>();
  open(*w);
  gui::TFormDriver u(driver_, *w);
  EXPECT_FALSE(u["page0.1000"].Enabled());  // a hip rafter: no ceiling pitch
  u.DropDown("page0.1055").Choose("page0.1055", "Truncated Truss");
  EXPECT_EQ(tab(*w, 0), "Properties *");
  EXPECT_EQ(tab(*w, 1), "Materials *");
  EXPECT_EQ(requests, (std::vector<int>{1}));
  EXPECT_EQ(w->materials.record.rfind("SHAPE_TRUNC ", 0), 0u);
  EXPECT_EQ(w->materials.panel_spacing, "800");
  EXPECT_TRUE(u["page0.1001"].Enabled());
  EXPECT_FALSE(u["page0.1000"].Enabled());
  u.Click(1);
  EXPECT_EQ(get_record_field(t.takeoff_records[0], 4), "TRUNC");
  EXPECT_EQ(get_record_field(t.shape_records[0], 0), "SHAPE_TRUNC");
  EXPECT_EQ(get_record_field(t.shape_records[0], 1), "2");
}

// Save with nothing changed (Save stays enabled after the first) stores all three records and asks
// for the rebuild; the loads page keeps the fields it does not edit and the restraint spacing it
// shows.
TEST_F(PropertyWindows, SaveWithoutAChange) {
  auto w = gui::CreateForm<truss_props>();
  open(*w);
  gui::TFormDriver u(driver_, *w);
  u.Type("page0.1014", "T2").Click(1);
  t.shape_records = {"x"}, t.load_records = {"x"}, t.batten_records = {"x"};
  w->Show();
  u.Click(1);
  EXPECT_EQ(requests, (std::vector<int>{0, 2, 0, 2}));
  EXPECT_EQ(get_record_field(t.takeoff_records[0], 2), "T2");
  EXPECT_EQ(t.shape_records[0], kShape);
  const std::string load = t.load_records[0];
  EXPECT_EQ(get_record_field(load, 0), "AS/NZS 4600:2005-N");
  EXPECT_EQ(get_record_field(load, 2), "0.25");
  for (int f : {5, 8, 9, 10, 11, 13, 14, 17, 24}) EXPECT_EQ(get_record_field(load, f), get_record_field(kLoad, f)) << f;
  EXPECT_EQ(get_record_field(t.batten_records[0], 7), "1200");
  EXPECT_EQ(w->loadings.top_restraints, "1200");
}

// The top chord restraint spacing shown is the one saved (the batten record's field 7); a system
// name that would leave the library folder loads no shape.
TEST_F(PropertyWindows, RestraintsAndTheSystemFile) {
  auto w = gui::CreateForm<truss_props>();
  open(*w);
  gui::TFormDriver u(driver_, *w);
  u.Choose("1040", 2).Type("page2.1030", "900").Click(1);
  EXPECT_EQ(get_record_field(t.batten_records[0], 7), "900");
  EXPECT_EQ(get_record_field(t.batten_records[0], 6), "900");
  w->materials.system_name = "../X";
  w->materials.type_code = "TRUNC";
  w->materials.load_shape_from_system(t);
  EXPECT_EQ(w->materials.record, t.shape_records[0]);
  // A shape short of a field (the rest would land on the page shifted), rails 4 mm apart (the
  // builder would draw thousands of them), a file cut inside its last line or one giving the
  // shape twice (the builder and this window would each take a copy of their own) loads nothing,
  // and the last says which lines; the whole file loads its shape.
  const std::string trunc =
      "SHAPE_TRUNC 2 2 x C7510 C7510 C7510 C7510 1 1 800 0 1200 2 2 1 4 x M12 M12 M12 M12 M12 50 300";
  w->materials.system_name = "X";
  for (const std::string& damaged :
       {trunc.substr(0, trunc.find(" M12")) + trunc.substr(trunc.find(" M12") + 4) + "\n",
        std::regex_replace(trunc, std::regex(" 0 1200 "), " 0 4 ") + "\n", trunc.substr(0, trunc.size() - 1),
        trunc + "\n" + std::regex_replace(trunc, std::regex(" 800 "), " 1600 ") + "\n"}) {
    std::ofstream(library_ + "X.da6", std::ios::binary | std::ios::trunc) << damaged;
    w->materials.load_shape_from_system(t);
    EXPECT_EQ(w->materials.record, t.shape_records[0]) << damaged;
  }
  EXPECT_NE(h().transcript.text().find("X.da6, lines 1 and 2: the SHAPE_TRUNC record is given twice"),
            std::string::npos)
      << h().transcript.text();
  std::ofstream(library_ + "X.da6", std::ios::binary | std::ios::trunc) << trunc << "\n";
  w->materials.load_shape_from_system(t);
  EXPECT_EQ(w->materials.record, trunc);
}

// Wind N2 gives 0.960 kPa; a cyclonic speed the cyclonic internal coefficients, shuttered ones
// the ordinary; a drawing that is not decimal shows kPa in psf by one factor.
TEST_F(PropertyWindows, WindPressureAndCoefficients) {
  auto w = gui::CreateForm<truss_props>();
  open(*w);
  gui::TFormDriver u(driver_, *w);
  truss_props3& l = w->loadings;
  EXPECT_EQ(l.pressure, "0.960");
  EXPECT_EQ(l.internal_up, "-0.20");
  u.Choose("1040", 2).Choose("page2.1056", "C2");
  EXPECT_EQ(l.pressure, format_real(0.0006 * 61 * 61, 2, 3));
  EXPECT_EQ(l.internal_up, "-0.70");
  EXPECT_EQ(l.internal_down, "+0.65");
  EXPECT_EQ(l.external_up, "-0.90");
  EXPECT_EQ(tab(*w, 2), "Loadings *");
  u.Check("page2.1034", true);
  EXPECT_EQ(l.internal_up, "-0.20");
  EXPECT_EQ(l.internal_down, "+0.30");

  t.lunits = 4, t.luprec = 4;
  auto inch = gui::CreateForm<truss_props>();
  open(*inch);
  EXPECT_EQ(inch->loadings.pressure, "20.050");
  EXPECT_EQ(inch->loadings.top_live, "5.221");
  EXPECT_EQ(inch->control(1).Caption(), "Save");
  EXPECT_EQ(inch->loadings.control(1117).Caption(), "Top Chord Live Load (psf)");
  // Positions in feet and inches, one from the next by a comma, back to millimetres.
  EXPECT_EQ(inch->properties.supports, "0\", 19'-8 7/32\"");
  inch->properties.save_page(t, 0);
  EXPECT_EQ(get_record_field(t.takeoff_records[0], 18), "0 6000");
  inch->loadings.save_page(t, 0);
  EXPECT_EQ(get_record_field(t.load_records[0], 2), "0.250");
}

// ---- the member window

namespace {

member_table one_member(const std::string& record, double length) {
  member_table m;
  m.add_member({0, 0}, {length, 0}, record, "", 0, 0);
  return m;
}

constexpr const char* kMember =
    "MATERIAL_C9010 90 \"C Section 90\" LC LC 3 1.5 x C9010B x LCB 1.5 x \"90 40 10 1.5 1.0 350 450\" x x x S "
    "000001-B1";

}  // namespace

// The windows as a person sees them.
TEST_F(PropertyWindows, Render) {
  gui::qt::Initialise();
  auto w = gui::CreateForm<truss_props>();
  open(*w);
  for (int page = 0; page < 3; ++page) {
    w->show_page(page);
    EXPECT_TRUE(gui::qt::SaveFormImage(
        *w, std::string(MV_BINARY_DIR) + "/zelttruss_props" + std::to_string(page + 1) + ".png"));
  }
  auto m = gui::CreateForm<truss_members>();
  m->initialise();
  m->set_member(t, one_member(kMember, 3000), 0, "Bottom Chord");
  for (int page = 0; page < 2; ++page) {
    m->show_page(page);
    EXPECT_TRUE(gui::qt::SaveFormImage(
        *m, std::string(MV_BINARY_DIR) + "/zelttruss_members" + std::to_string(page + 1) + ".png"));
  }
}

// A member in both units: 3000 mm at 1.5 kg/m weighs 4.500 kg, 9.000 doubled; in an inch drawing
// 1.5 kg/m, 350 and 450 MPa show 1.008, 51 and 65 under their imperial labels. A material choice
// enables Save and refreshes the properties.
TEST_F(PropertyWindows, TheMemberWindow) {
  auto w = gui::CreateForm<truss_members>();
  w->initialise();
  truss_globals t2 = t;
  w->set_member(t2, one_member(kMember, 3000), 0, "Bottom Chord");
  w->Show();
  truss_members1& m = w->materials;
  EXPECT_EQ(m.weight, "4.500");
  EXPECT_EQ(m.length_text, "3000");
  EXPECT_EQ(m.material, "C Section 90 [90]");
  EXPECT_EQ(m.usage, "Bottom Chord");
  std::string doubled = kMember;
  set_record_field(doubled, "D", 17);
  w->set_member(t2, one_member(doubled, 3000), 0, "Bottom Chord");
  EXPECT_EQ(m.weight, "9.000");
  EXPECT_EQ(m.quantity, "Double");
  EXPECT_EQ(m.profile, "LCB");
  gui::TFormDriver u(driver_, *w);
  EXPECT_FALSE(u["1"].Enabled());
  u.Choose("page0.1050", "C Section 75 [75]");
  EXPECT_TRUE(u["1"].Enabled());
  EXPECT_EQ(m.colour(truss_members1::kMaterial), kBlue);
  EXPECT_EQ(m.quantity, "Single");  // the new material has no second piece

  t2.lunits = 4, t2.luprec = 4;
  w->set_member(t2, one_member(kMember, 3000), 0, "Web");
  EXPECT_EQ(m.mass, "1.008");
  EXPECT_EQ(m.yield, "51");
  EXPECT_EQ(m.tensile, "65");
  EXPECT_EQ(m.control(truss_members1::kMassLabel).Caption(), "Material Mass (lbs/ft)");
  EXPECT_EQ(m.control(truss_members1::kYieldLabel).Caption(), "Yield Strength (ksi)");
  EXPECT_EQ(m.control(truss_members1::kTensileLabel).Caption(), "Tensile Strength (ksi)");
}

// A member whose mass per metre is no number ("1,5") is refused naming its record, where its
// weight was worked from the leading 1.
TEST_F(PropertyWindows, AMemberWhoseMassIsNoNumberIsRefused) {
  auto w = gui::CreateForm<truss_members>();
  w->initialise();
  std::string damaged = kMember;
  set_record_field(damaged, "1,5", 6);
  std::string refused;
  try {
    w->set_member(t, one_member(damaged, 1000), 0, "Web");
  } catch (const record_error& e) {
    refused = e.what();
  }
  EXPECT_EQ(refused,
            "the member's material record: the \"zt_mt\" record has a field 6 (mass per metre, \"1,5\") that is no "
            "number");
}

// Property values as the page shows them; a profile the section calculator does not know shows
// 0 with 3 decimals; refreshing keeps two columns and 21 rows.
TEST_F(PropertyWindows, SectionProperties) {
  const std::pair<const char*, const char*> values[] = {
      {"99.5", "99.500"}, {"100", "100.000"}, {"100.25", "100.25"}, {"1000", "1000.00"}, {"1234.5678", "1235"}};
  for (const auto& [v, shown] : values) EXPECT_EQ(section_property_text(v), shown) << v;
  auto w = gui::CreateForm<truss_members>();
  w->initialise();
  std::string unknown = kMember;
  set_record_field(unknown, "ZZ", 4);
  for (int n = 0; n < 3; ++n) w->set_member(t, one_member(unknown, 1000), 0, "Web");
  const gui::TControl& list = w->properties.control(truss_members2::kList);
  ASSERT_EQ(list.ListColumns().size(), 2u);
  ASSERT_EQ(list.ItemCount(), 21);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(list.Item(i).SubItems.at(0), "0.000") << i;
  EXPECT_EQ(list.Item(20).Caption, "Second Moment Iyy (Simple)");
  w->set_member(t, one_member(kMember, 1000), 0, "Web");
  EXPECT_NE(list.Item(1).SubItems.at(0), "0.000");
}
