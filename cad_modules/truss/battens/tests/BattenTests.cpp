// The roof batten check and its report against the host in-process, driven by the headless
// driver, and the batten hold-down design's uplift rules; numbers against hand-worked beams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/battens/zt_batten_holddown.h"
#include "truss/battens/zt_roof_batten_check.h"

namespace {

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* const kJob = "TRUSS_SET Generic 900 900 900 1500 W35N-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0";
const char* const kLoads = "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.1 2000 20 20 0.9 1 0 1 1 0 0 1 1 0.3 1";
const char* const kBattens = "\"TS61\" \"TS40\" 6100 200 6100 200 900 1200 \"None\" 6100 200 EOL";

class Battens : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    folder_ = ::testing::TempDir() + "/truss-battens-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(BATTEN_DATA_DIR "/Generic.da6", folder_ + "Generic.da6");
    write_setting("Zeltseries", "library path", folder_);
    set_layer_zero_text("zt_main", kJob);
    set_layer_zero_text("zt_load_SHEET", kLoads);
    set_layer_zero_text("zt_batten_SHEET", kBattens);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    HostSession::TearDown();
  }
  // A check of the job's defaults without a window.
  std::unique_ptr<zt_roof_batten_check> check() {
    auto c = gui::CreateForm<zt_roof_batten_check>();
    EXPECT_EQ(c->read_batten_settings(), 1);
    EXPECT_EQ(c->read_loading_settings(), 1);
    c->take_records();
    c->OnInitDialog();
    return c;
  }
  gui::THeadlessDriver driver_;
  std::string folder_;
};

}  // namespace

// The beam of the defaults (span 900, three supports, no overhang): nodes at 0, S/2, S and 2S,
// three members; two supports give two members, four give four; an overhang adds its tip node
// and member, a negative one as its size.
TEST_F(Battens, TheBeamOfTheEntries) {
  auto c = check();
  c->UpdateData(true);
  ASSERT_EQ(c->read_batten_record(), RTNORM);
  ASSERT_TRUE(c->calculate_section());
  std::vector<std::string> nodes, members;
  c->build_beam("", "", 0, nodes, members);
  EXPECT_EQ(nodes,
            (std::vector<std::string>{"0 0 FFR 0 0 0", "450 0 RRR 0 0 0", "900 0 RFR 0 0 0", "1800 0 RFR 0 0 0"}));
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0], "1 2 200000 86.000000 22206.000000 0.675000 0 0");
  const struct {
    const char *supports, *overhang;
    std::size_t nodes, members;
    const char* tip;
  } cases[] = {{"2", "0", 3, 2, "900 0 RFR 0 0 0"},
               {"4", "0", 5, 4, "2700 0 RFR 0 0 0"},
               {"3", "-300", 5, 4, "2100 0 RRR 0 0 0"}};
  for (const auto& k : cases) {
    c->supports = k.supports;
    c->overhang = k.overhang;
    nodes.clear(), members.clear();
    c->build_beam("", "", -0.12, nodes, members);
    EXPECT_EQ(nodes.size(), k.nodes) << k.supports;
    EXPECT_EQ(members.size(), k.members) << k.supports;
    EXPECT_EQ(nodes.back(), k.tip) << k.supports << " " << k.overhang;
    EXPECT_EQ(members.back().substr(members.back().size() - 9), " 0 -0.120") << members.back();
  }
}

// Quantities outside 1 to 4 and supports outside 2 to 4 are brought back into them as typed; two
// battens double Ixx, A and the capacities.
TEST_F(Battens, QuantitiesSupportsAndTheSection) {
  std::vector<std::string> shown;
  driver_.OnModal("zt_roof_batten_check", [&](gui::TFormDriver& u) {
    for (const char* q : {"0", "", "7", "2.5"}) {
      u.Type("1008", q);
      shown.push_back(u["1008"].Text());
    }
    for (const char* s : {"1", "9", "3"}) {
      u.Type("1011", s);
      shown.push_back(u["1011"].Text());
    }
    u.Click(zt_roof_batten_check::kCancel);
  });
  zt_roof_batten_check::run_tbe();
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "4", "2.5", "2", "4", "3"}));

  auto c = check();
  ASSERT_EQ(c->read_batten_record(), RTNORM);
  ASSERT_TRUE(c->calculate_section());
  const double one[] = {c->total_ixx, c->total_area, c->mb_sagging, c->mb_hogging, c->mass};
  c->quantity = "2";
  ASSERT_TRUE(c->calculate_section());
  EXPECT_DOUBLE_EQ(c->total_ixx, 2 * one[0]);
  EXPECT_DOUBLE_EQ(c->total_area, 2 * one[1]);
  EXPECT_DOUBLE_EQ(c->mb_sagging, 2 * one[2]);
  EXPECT_DOUBLE_EQ(c->mb_hogging, 2 * one[3]);
  EXPECT_NEAR(c->mass, 2 * one[4], 0.0011);  // each written to 3 decimals
}

// A typed count that is no number is refused naming its field, and the count typed before it is
// kept: never taken as the least count.
TEST_F(Battens, ATypedCountThatIsNoNumberIsRefused) {
  const struct {
    const char *id, *field, *before;
  } fields[] = {{"1008", "Quantity of Battens", "2"}, {"1011", "Number Support Points", "4"}};
  for (const auto& f : fields) {
    std::vector<std::string> shown;
    driver_.OnModal("zt_roof_batten_check", [&](gui::TFormDriver& u) {
      u.Type(f.id, f.before);
      for (const char* typed : {"9OO", "1,5", "nan", "3"}) {
        u.Type(f.id, typed);
        shown.push_back(u[f.id].Text());
      }
      u.Click(zt_roof_batten_check::kCancel);
    });
    zt_roof_batten_check::run_tbe();
    EXPECT_EQ(shown, (std::vector<std::string>{f.before, f.before, f.before, "3"})) << f.field;
    for (const char* typed : {"9OO", "1,5", "nan"})
      EXPECT_NE(log().find(std::string("alert Sorry...the roof batten check: ") + f.field + " \"" + typed +
                           "\" is no number..."),
                std::string::npos)
          << f.field << " " << typed << log();
  }
}

// The TS40 top hat (40 deep over a 40 top, 20 brims, 0.55 G550, inside radius 0.55) by hand to
// AS/NZS 4600, on its centre lines with round corners (rm 0.825, each arc 1.296 long):
// sagging, the crown's 37.8 flat (b/t 68.7) at f* = fy: lambda = 1.052 / 2 x 68.7 x sqrt(fy / E),
// rho = (1 - 0.22 / lambda) / lambda; the webs, in a stress gradient, fully effective; the neutral
// axis, iterated, and Ze to the crown (the farther fibre). Hogging, the brims' 18.9 flats (k 0.43,
// b/t 34.4) likewise. At fy 550: crown 17.6 effective, Ze 754.1, phi Ms 373.3 kN mm; brims 6.0
// each, Ze 655.1, 324.3. The sheet under 0.9 mm of a steel whose fu is not 1.08 fy is designed at
// 0.75 fy, at most 410 MPa, under both AS/NZS 4600 editions: crown 18.8, Ze 796.3, 293.8;
// brims 6.8, Ze 686.0, 253.1. BS 5950 takes the steel as it is.
TEST_F(Battens, TheTopHatsEffectiveSectionInEachCode) {
  const struct {
    const char* code;
    double fy, sagging, hogging;
  } cases[] = {
      {"AS/NZS 4600:2005-N", 410, 293840, 253119}, {"AS/NZS 4600:1996", 410, 293840, 253119}, {"BS5950", 550, 0, 0}};
  for (const auto& k : cases) {
    auto c = check();
    c->design_code = k.code;
    ASSERT_EQ(c->read_batten_record(), RTNORM);
    ASSERT_TRUE(c->calculate_section()) << k.code << log();
    EXPECT_EQ(c->brim, "20.0") << k.code;
    EXPECT_DOUBLE_EQ(c->design_fy, k.fy) << k.code;
    if (k.sagging == 0) {
      EXPECT_GT(c->mb_sagging, c->mb_hogging) << k.code;  // the crown holds more than the brims
      continue;
    }
    EXPECT_NEAR(c->mb_sagging, k.sagging, 0.01 * k.sagging) << k.code;
    EXPECT_NEAR(c->mb_hogging, k.hogging, 0.01 * k.hogging) << k.code;
  }
  // A code the section calculator does not hold checks nothing: it would run as its default.
  {
    auto c = check();
    c->design_code = "AS/NZS 4600:2018-N";
    ASSERT_EQ(c->read_batten_record(), RTNORM);
    EXPECT_FALSE(c->calculate_section());
    EXPECT_NE(log().find("names the design code \"AS/NZS 4600:2018-N\", which the section calculator does not hold"),
              std::string::npos)
        << log();
  }
  // The shipped thickness: a 0.95 mm sheet of the same top hat keeps its 550 MPa.
  auto c = check();
  c->batten_record = "AVAILABLE_BATTEN \"T\" \"T\" SC1 14 6100 1 2 \"TH 40 40 20 0.95 550 37600 148.2\" ENDB";
  ASSERT_TRUE(c->calculate_section()) << log();
  EXPECT_DOUBLE_EQ(c->design_fy, 550);
}

// A record whose Ixx and area are not those of one top hat, or a section the check does not know,
// is said and checks nothing.
TEST_F(Battens, SectionsTheCheckCannotTake) {
  const struct {
    const char *section, *said;
  } cases[] = {{"TH 40 40 20 0.55 550 19800 52", "are not those of one top hat"},
               {"TH 40 40 20 0.55 550 30000 86.0", "its Ixx at that area is 22201"},
               {"LC 40 40 20 0.55 550 22206 86.0", "the check knows the top hat (TH)"}};
  for (const auto& k : cases) {
    auto c = check();
    c->batten_record = std::string("AVAILABLE_BATTEN \"TS40\" \"TS40\" SC1 14 6100 1 2 \"") + k.section + "\" ENDB";
    EXPECT_FALSE(c->calculate_section()) << k.section;
    EXPECT_NE(log().find(k.said), std::string::npos) << k.section << log();
  }
}

// A batten whose record lacks the check's section values stops with a message and checks nothing;
// one with no record at all says its data is in the old format.
TEST_F(Battens, BattenRecordsWithoutTheirValues) {
  auto c = check();
  c->material = "TS20";
  c->show_values();
  c->on_do_check();
  EXPECT_EQ(c->strength_status, "Strength = Failed");
  EXPECT_TRUE(c->report.empty());
  EXPECT_NE(log().find("alert Sorry...The Batten Record Lacks Its Section Values"), std::string::npos) << log();
  c->material = "OLDB";
  c->show_values();
  c->on_do_check();
  EXPECT_NE(log().find("alert Sorry...Batten Data Still In OLD format..."), std::string::npos) << log();
}

// A job whose battens were never set checks its system's defaults of the roof load: the shipped
// system's TS40 at 1200. Before a check there is no report to export or print. Over trusses at
// 1200 the point load's 1.65 kN at the middle of the first of two spans gives 13 P L / 64 under it
// and the factored dead load with the batten's own weight w L^2 / 16 more there: M* = 416 kN mm
// sagging, above the crown's 293.8 (and the gross section's 0.9 fy Ixx / y = 550 it passed at
// before): the batten fails; over trusses at 600 it holds.
TEST_F(Battens, AJobNotSetChecksTheShippedSystemsDefaults) {
  std::filesystem::copy_file(BATTEN_DATA_DIR "/../../../shipped/library/Generic.da6", folder_ + "Generic.da6",
                             std::filesystem::copy_options::overwrite_existing);
  set_layer_zero_text("zt_batten_SHEET", "");
  auto c = check();
  EXPECT_EQ(c->material, "TS40");
  EXPECT_EQ(c->spacing, "1200");
  ASSERT_EQ(c->read_batten_record(), RTNORM);
  ASSERT_TRUE(c->calculate_section());
  EXPECT_NEAR(c->mb_sagging, 293840, 0.01 * 293840);
  EXPECT_NEAR(c->mb_hogging, 253119, 0.01 * 253119);
  c->on_export_txt();
  c->on_print_report();
  EXPECT_NE(log().find("alert Sorry...No Batten Check to Export: press Do Check first..."), std::string::npos) << log();
  EXPECT_NE(log().find("alert Sorry...No Batten Check to Print: press Do Check first..."), std::string::npos) << log();
  const struct {
    const char *span, *status;
    bool moment;
  } spans[] = {{"1200", "Strength = Failed", true}, {"600", "Strength = Passed", false}};
  for (const auto& k : spans) {
    c->span = k.span;
    c->show_values();
    c->on_do_check();
    EXPECT_EQ(c->strength_status, k.status) << k.span;
    if (!k.moment) continue;
    const double l = 1200, w = 1.25 * std::fabs(c->dead_load) + 0.675 * 0.00981;
    EXPECT_NEAR(c->max_sagging, 13 * 1650 * l / 64 + w * l * l / 16, 50) << k.span;
  }
}

// A job without battens or loadings whose system holds no defaults of its roof load: each is said
// and the check does not open.
TEST_F(Battens, NoBattensOrLoadsOfTheJobOrItsSystem) {
  set_layer_zero_text("zt_batten_SHEET", "");
  auto c = gui::CreateForm<zt_roof_batten_check>();
  EXPECT_EQ(c->read_batten_settings(), 0);
  EXPECT_NE(log().find("Sorry...Batten Spacings Don't Appear to be Set"), std::string::npos) << log();
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  set_xdata_texts(layer, "zt_load_SHEET", {});  // no loading set at all
  EXPECT_EQ(c->read_loading_settings(), 0);
  EXPECT_NE(log().find("Sorry...Truss Loadings Appear to be Incorrect"), std::string::npos) << log();
}

// The batten check and the hold-down read the job's loading set whole: a damaged copy is refused
// naming the layer, the record and the field, never checked with a load read as its leading
// digits or as 0.
TEST_F(Battens, ADamagedLoadingSetIsRefused) {
  const struct {
    std::vector<std::string> texts;
    std::string refused;
  } cases[] = {
      {{"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0,1 0 0.1 2000 20 20 0.9 1"}, "field 4 (roof dead load, \"0,1\")"},
      {{"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.1 2000 20 20 nan 1"}, "field 10 (field 10, \"nan\")"},
      {{"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1"}, "is cut short"},
      {{""}, "is empty"},
      {{kLoads, kLoads}, "is given twice"},
  };
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  const std::string named = "the drawing's layer \"0\": the \"zt_load_SHEET\" record ";
  for (const auto& c : cases) {
    set_xdata_texts(layer, "zt_load_SHEET", c.texts);
    auto check = gui::CreateForm<zt_roof_batten_check>();
    ASSERT_EQ(check->read_batten_settings(), 1);
    EXPECT_EQ(check->read_loading_settings(), 0);
    EXPECT_NE(log().find(named), std::string::npos) << log();
    EXPECT_NE(log().find(c.refused), std::string::npos) << c.refused << "\n" << log();
    std::string said;
    try {
      zt_batten_holddown().read_loading_data();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_EQ(said.rfind(named, 0), 0u) << said;
    EXPECT_NE(said.find(c.refused), std::string::npos) << c.refused << "\n" << said;
  }
}

// "Do Check", then "Export Txt": the report as a golden text. Combination 1 puts 1.1 kN at the
// middle of the first of two 900 spans: 23 P L^3 / 1536 EI = 2.7037 mm there, and the battens'
// own weight (0.675 kg/m, 0.0066 N/mm) w L^4 / 192 EI = 0.0051 mm more. The wind of combination 6
// grows with the spacing: 1200 x (0.9 + 0.2) x 35^2 x 6e-7 = 0.9702 N/mm.
TEST_F(Battens, TheCheckAndItsExportedReport) {
  const std::string out = folder_ + "report.txt";
  script(out + "\n");  // the file prompt
  driver_.OnModal("zt_roof_batten_check", [&](gui::TFormDriver& u) {
    u.Click(zt_roof_batten_check::kDoCheck);
    EXPECT_EQ(u["1006"].Text(), "-2.7");
    EXPECT_EQ(u["1092"].Caption(), "Strength = Failed");  // 309 kN mm sagging, above 293.8
    EXPECT_EQ(u["1093"].Caption(), "Service = Passed");
    u.ClickMenu("276");
    u.Click(zt_roof_batten_check::kCancel);
  });
  zt_roof_batten_check::run_tbe();
  EXPECT_EQ(driver_.Report(), "");
  // The print date is today's: the golden text holds DD-MM-YYYY in its place.
  std::string text = read_bytes(out);
  const std::size_t date = text.find(format_current_date());
  ASSERT_NE(date, std::string::npos) << text;
  text.replace(date, 10, "DD-MM-YYYY");
  const double ei = 200000.0 * 22206, l = 900, w = 0.675 * 0.00981;
  const double expected = 23 * 1100 * l * l * l / (1536 * ei) + w * l * l * l * l / (192 * ei);
  const std::size_t table = text.find("Nodal Results for Combination No.1\r\n");
  ASSERT_NE(table, std::string::npos) << text;
  std::istringstream rows(text.substr(table));
  std::string line;
  for (int i = 0; i < 4; ++i) std::getline(rows, line);  // title, heading, node 1, node 2
  EXPECT_NEAR(std::fabs(text_to_real(get_record_field(line, 3))), expected, 0.0006) << line;
  EXPECT_NE(text.find(zt_roof_batten_check::pad_line("Applied Wind Load", "0.97", 55)), std::string::npos) << text;
  EXPECT_EQ(text, read_bytes(BATTEN_DATA_DIR "/golden/batten_report.txt"));
  if (::testing::Test::HasFailure()) std::ofstream(folder_ + "../batten_report.txt", std::ios::binary) << text;
  auto shown = check();
  shown->show_values();
  ASSERT_TRUE(gui::qt::SaveFormImage(*shown, std::string(MV_BINARY_DIR) + "/zelttruss_roof_batten_check.png"));
}

// The rule of the pad: a right text ends at its column; a left text too long for the room is cut.
TEST_F(Battens, PaddedLines) {
  EXPECT_EQ(zt_roof_batten_check::pad_line("1", "450", 13), "1         450");
  EXPECT_EQ(zt_roof_batten_check::pad_line("123456789012", "450", 13), "1234567890450");
  EXPECT_EQ(zt_roof_batten_check::pad_line("1", "12345678901234", 13), "12345678901234");
}

// The uplift at an intermediate and an end crossing by the code's family, hand-worked for
// W35N (q = 0.6 x 35^2 = 735 Pa), cpe 0.9, cpi 0.2, G 0.1 kPa, spacings 1200 and 900 over trusses
// 900 apart (Ai = 1.08, Ae = 0.81 m^2): AS/NZS Ui = 0.9 x 0.1 x 1.08 - (0.6615 + 0.147) x 1.08 =
// -0.776, Ue = 0.0729 - (0.147 + 1.323) x (1.08 - 0.405) = -0.919; BS Ui = 0.108 - 1.4 x 0.8085
// x 1.08 = -1.1145, Ue = 0.0729 - 1.5 x 1.47 x 0.675 = -1.4155. A code of another family gives an
// alert and no table.
TEST_F(Battens, UpliftByTheCodesFamily) {
  const struct {
    const char* code;
    double ui, ue;
    int status;
  } cases[] = {{"AS/NZS 4600:2005-N", -0.77598, -0.91935, RTNORM},
               {"AS/NZS 4600:1996", -0.77598, -0.91935, RTNORM},
               {"BS5950-5:1998-N", -1.114452, -1.415475, RTNORM},
               {"SASFA:2007", 0, 0, -5002},
               // The AS/NZS rule, but screws the section calculator cannot design in that edition.
               {"AS/NZS 4600:2018-N", -0.77598, -0.91935, -5002}};
  for (const auto& c : cases) {
    set_layer_zero_text("zt_load_SHEET", std::string("\"") + c.code + "\" SHEET 0.25 0 0.1 0 0.1 2000 20 20 0.9 1");
    zt_batten_holddown h;
    ASSERT_EQ(h.read_loading_data(), 1);
    ASSERT_EQ(h.read_batten_data(), 1);
    h.truss_spacing = 900;
    EXPECT_EQ(h.calculate_uplift(), c.status) << c.code;
    EXPECT_NEAR(h.ui, c.ui, 1e-5) << c.code;
    EXPECT_NEAR(h.ue, c.ue, 1e-5) << c.code;
    if (c.code == std::string("AS/NZS 4600:2018-N")) {
      EXPECT_EQ(h.missing,
                "The loading set SHEET names the design code \"AS/NZS 4600:2018-N\", which the section calculator "
                "does not hold");
    }
  }
  EXPECT_NE(log().find("alert Sorry...No Batten Holddown Rule for the Design Code \"SASFA:2007\"..."),
            std::string::npos)
      << log();
}

// The fixings: the first listed fastener that resists the uplift and fits is taken: Tek 10 (its
// design pull-out from the 1.0 mm chord 0.5 x 0.85 x 1.0 x 4.8 x 550 = 1.122 kN a screw, below the
// pull-over of the 0.55 and 0.75 mm battens under its 9.5 mm head at 0.75 fu, 1.616 and 2.204) once
// at both crossings; a bigger uplift takes two.
TEST_F(Battens, TheFirstFastenerThatHolds) {
  zt_batten_holddown h;
  ASSERT_EQ(h.read_loading_data(), 1);
  ASSERT_EQ(h.read_batten_data(), 1);
  h.truss_spacing = 900;
  ASSERT_EQ(h.calculate_uplift(), RTNORM);
  ASSERT_EQ(h.read_load_key_record(), RTNORM);
  ASSERT_EQ(h.read_material_record(), RTNORM);
  ASSERT_EQ(h.read_battens_and_screws(), RTNORM);
  ASSERT_EQ(h.design_intermediate_fixing(), RTNORM);
  ASSERT_EQ(h.design_end_fixing(), RTNORM);
  EXPECT_EQ(h.intermediate_fixing, "\"Tek 10\" 1 1.122 0.776 \"W35N-SHEET\"");
  EXPECT_EQ(h.end_fixing, "\"Tek 10\" 1 1.122 0.919");
  h.ui = -2.0;
  ASSERT_EQ(h.design_intermediate_fixing(), RTNORM);
  EXPECT_EQ(h.intermediate_fixing, "\"Tek 10\" 2 2.244 2.000 \"W35N-SHEET\"");
  h.ui = -30.0;
  EXPECT_EQ(h.design_intermediate_fixing(), -5002);
  EXPECT_NE(log().find("alert No Solution To Batten Holddowns Found..."), std::string::npos) << log();
}
