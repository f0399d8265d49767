// The tabbed job settings sheet of c:xset against the host in-process, driven by the headless
// driver: the records it reads and the defaults it shows, Cancel, the one TRUSS_SET layout it
// shares with c:tset (both ways round), the loading record it shares with c:tlset, the lengths of
// an imperial drawing, the lists, the system defaults, the materials and each page as a person
// sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "TrussLibrarySession.h"
#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Dialogs.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "host/Modules.h"
#include "truss/dialogs/truss_set.h"
#include "truss/dialogs/zt_loads.h"
#include "truss/dialogs/zt_prefix.h"
#include "truss/dialogs/zt_truss_set.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

using namespace zelttruss;

namespace {

class JobSheet : public TrussLibrarySession {
 protected:
  JobSheet() : TrussLibrarySession("truss-sheet-") {}
  // c:xset with the user's actions; a job without TRUSS_SET and VERANDAH_SET records is warned of
  // both.
  void run_xset(const std::function<void(gui::TFormDriver&)>& user, bool warned = false) {
    for (int i = 0; warned && i < 2; ++i) driver_.AnswerMessage("No current settings were found", gui::IDOK);
    driver_.OnModal("truss_set", user);
    truss_set::run_xset();
  }
  std::string stored(const std::string& name, const std::string& section = "Zelttruss") {
    std::string text;
    read_setting(section, name, text);
    return text;
  }
  // Every record of a job, stored as c:tset and c:tlset leave them.
  void stored_job() {
    set_layer_zero_text("zt_main",
                        "TRUSS_SET Generic 900 900 900 1500 W35N-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
    set_layer_zero_text("zt_ver", "VERANDAH_SET Generic STANDARD N2-SHEET 1500 7500 1 1 2440");
    set_layer_zero_text("zt_load_SHEET",
                        "\"AS/NZS 4600:2005-N\" \"SHEET\" 0.250 0.000 0.120 0.00 0.140 600 20 20 0.9 1 0.000 0.2 1 0 0 "
                        "1 1 0.3 1");
    set_layer_zero_text("zt_batten_SHEET", "\"TS40\" \"TS40\" 6100 200 6100 200 900 1200 \"None\" 7500 200 EOL");
    set_layer_zero_text("zt_batten_ceiling batten", "NONE NONE 6100 200 4800 200 600 600 EOL");
    set_layer_zero_text("zt_valley_SHEET", "\"VS1\" \"None\" 6100 200 6100 200 EOL");
    write_setting("zelttruss", "truss prefix",
                  "N GI R S G T D HD TI TS TG HN HT HA HS HG HB HC HE GF PC V J H RH LH CJ HR O Br 0 0 Vs EOL");
    write_setting("Zelttruss", "Material Selection", "Auto Auto Auto 0 EOL");
    write_setting("Zelttruss", "on_page_options", "T B H W R 0 1 1 2 3 4 5 0 1 ENDCL");
  }
  gui::THeadlessDriver driver_;
};

const truss_set& sheet_of(gui::TFormDriver& u) { return static_cast<const truss_set&>(u.Form()); }
std::string tab(gui::TFormDriver& u, int i) { return u["1040"].Item(i).Caption; }
// The user chooses the page's tab.
gui::TFormDriver& on_page(gui::TFormDriver& u, int i) { return u.Choose("1040", i); }

}  // namespace

// A job without settings: a warning for TRUSS_SET and one for VERANDAH_SET, the pages of the
// defaulted records marked and red, Save enabled; Cancel leaves the drawing and registry as they
// were.
TEST_F(JobSheet, AnEmptyJobShowsTheDefaultsAndCancelStoresNothing) {
  std::vector<std::string> tabs, loads;
  bool save_enabled = false;
  gui::TColor roof_live = 0, design_code = 0, batten = 0;
  run_xset(
      [&](gui::TFormDriver& u) {
        for (int i = 0; i < 5; ++i) tabs.push_back(tab(u, i));
        save_enabled = u["1"].Enabled();
        on_page(u, 1);
        for (const char* id : {"1045", "1046", "1047", "1052", "1050"})
          loads.push_back(u[std::string("page1.") + id].Text());
        roof_live = sheet_of(u).loadings.colour(truss_set2::kRoofLive);
        design_code = sheet_of(u).layouts.colour(truss_set1::kDesignCode);
        batten = sheet_of(u).battens.colour(truss_set3::kFirstType);
        on_page(u, 0).Type("page0.1004", "2000").Click(2);
      },
      true);
  const std::vector<std::string> messages = driver_.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0],
            "No current settings were found...Default values are being used...Please proceed with caution...");
  EXPECT_TRUE(driver_.Shown()[0].TopMost);
  EXPECT_EQ(tabs, (std::vector<std::string>{"Layouts *", "Loadings *", "Roof Battens *", "Labels *", "Options *"}));
  EXPECT_TRUE(save_enabled);
  EXPECT_EQ(loads, (std::vector<std::string>{"0.250", "0.000", "0.120", "0.140", "600"}));
  EXPECT_EQ(roof_live, kRed);
  EXPECT_EQ(design_code, kRed);
  EXPECT_EQ(batten, kRed);
  EXPECT_EQ(layer_zero_text("zt_main"), "");
  EXPECT_EQ(layer_zero_text("zt_load_SHEET"), "");
  for (const char* value : {"Zt_main", "zt_load_SHEET", "zt_batten_SHEET", "Material Selection", "on_page_options"})
    EXPECT_EQ(stored(value), "") << value;
  EXPECT_EQ(stored("truss prefix", "zelttruss"), "");
  EXPECT_EQ(driver_.Report(), "");
}

// Save of the defaults unchanged: each record in its layout, every page stored.
TEST_F(JobSheet, SavingTheDefaultsStoresEveryRecord) {
  std::string layout_colour, first_trunc_caption, pitch_type;
  run_xset(
      [&](gui::TFormDriver& u) {
        layout_colour = u["page0.1013"].Text();
        first_trunc_caption = u["page0.1142"].Caption();
        pitch_type = u["page0.1059"].Text();
        u.Click(1);
      },
      true);
  EXPECT_EQ(layout_colour, "256");
  EXPECT_EQ(first_trunc_caption, "First Trunc Truss (S)");
  EXPECT_EQ(pitch_type, "Single");
  EXPECT_EQ(layer_zero_text("zt_main"),
            "TRUSS_SET Generic 1500 1500 1500 1500 W35N-SHEET 25000 0001 200 3 200 1600 1 1500 2440 0 0 0 EOL 0 0 0");
  EXPECT_EQ(stored("Zt_main"), layer_zero_text("zt_main"));
  EXPECT_EQ(stored("truss layout colour", "zelttruss"), "256");
  // The loading record is c:tlset's one layout: the shown fields set, the others kept, the
  // deflection limit 20 and the slenderness factor 1 as c:tlset's defaults have them.
  EXPECT_EQ(layer_zero_text("zt_load_SHEET"),
            "\"AS/NZS 4600:2005-N\" SHEET 0.250 0.000 0.120 0 0.140 600 20 20 1 1 0.000 1 1 0 0 1.0 1.0 0.3 1.0");
  EXPECT_EQ(layer_zero_text("zt_batten_SHEET"),
            "\"Tophat 41\" \"Tophat 41\" 6100 200 6100 200 900 1200 \"None\" 7500 200 EOL");
  EXPECT_EQ(layer_zero_text("zt_batten_ceiling batten"),
            "\"NONE\" \"NONE\" 6100 200 4800 200 600 600 None 7500 200 EOL");
  EXPECT_EQ(layer_zero_text("zt_valley_SHEET"), "\"Topspan 41\" \"None\" 6100 200 6100 200 EOL");
  EXPECT_EQ(stored("truss prefix", "zelttruss"),
            "N GI R S G T D HD TI TS TG HN HT HA HS HG HB HC HE GF PC V J H RH LH CJ HR O Br 0 0 Vs EOL");
  EXPECT_EQ(stored("on_page_options"), "T B H W R 0 1 1 2 3 4 5 0 1 ENDCL");
  EXPECT_EQ(stored("Material Selection"), "Auto Auto Auto 0 EOL");
  EXPECT_EQ(driver_.Report(), "");
}

// The one TRUSS_SET layout: a record c:tset saved comes back from the sheet unchanged, and one
// the sheet saved (a second pitch, the first truncated truss "N", the construction of c:tset)
// comes back from c:tset unchanged.
TEST_F(JobSheet, TrussSetRecordsRoundTripBetweenTheSheetAndTset) {
  stored_job();
  set_layer_zero_text(
      "zt_main",
      "TRUSS_SET Generic 900 600 900 1500 W35N-SHEET@0.500 22500 1010 200 2 200 1100 0 0 2440 0 5 0 EOL 0 0 0");
  driver_.OnModal("zt_truss_set", [](gui::TFormDriver& u) { u.Click(1); });
  zt_truss_set::run_tset();
  const std::string by_tset = layer_zero_text("zt_main");
  std::vector<std::string> shown;
  std::string caption;
  bool save = true;
  run_xset([&](gui::TFormDriver& u) {
    save = u["1"].Enabled();
    for (const char* id : {"1004", "1005", "1000", "1002", "1003", "1058", "1060", "1059"})
      shown.push_back(u[std::string("page0.") + id].Text());
    caption = u["page0.1142"].Caption();
    // A value typed and typed back as it was: the sheet stores what it read.
    u.Type("page0.1004", "901").Type("page0.1004", "900").Click(1);
  });
  EXPECT_FALSE(save) << "every record was found";
  EXPECT_EQ(shown,
            (std::vector<std::string>{"900", "600", "22.500", "0.000", "0.500", "Truss Style", "Frames", "Single"}));
  EXPECT_EQ(caption, "First Trunc Truss (N)");
  EXPECT_EQ(layer_zero_text("zt_main"), by_tset);

  // The other way: the sheet's own record through c:tset.
  run_xset([&](gui::TFormDriver& u) {
    u.Type("page0.1000", "30").Type("page0.1002", "15");
    u.Click("page0.1142");
    u.Choose("page0.1059", "Dual");
    u.Click(1);
  });
  const std::string by_sheet = layer_zero_text("zt_main");
  EXPECT_EQ(get_record_field(by_sheet, 7), "30000 15000");
  EXPECT_EQ(get_record_field(by_sheet, 8), "1011");
  EXPECT_EQ(get_record_field(by_sheet, 17), "5") << "c:tset's construction kept";
  EXPECT_EQ(get_record_field(by_sheet, 18), "1");
  driver_.OnModal("zt_truss_set", [](gui::TFormDriver& u) { u.Click(1); });
  zt_truss_set::run_tset();
  EXPECT_EQ(layer_zero_text("zt_main"), by_sheet);
  EXPECT_EQ(driver_.Report(), "");
}

// The loading record c:tlset wrote keeps the fields the sheet does not show; a dead load from the
// calculator comes in blue and marks the tab; and c:tlset reads the sheet's record back.
TEST_F(JobSheet, TheLoadingRecordIsOneLayoutWithTlset) {
  stored_job();
  std::string error;
  ASSERT_EQ(h().modules().load(TOOLS_MODULE_PATH, &error), RTNORM) << error;
  std::string dead, loadings_tab;
  gui::TColor colour = 0;
  run_xset([&](gui::TFormDriver& u) {
    script("0.35\n");
    on_page(u, 1).Click("page1.1092");
    dead = u["page1.1047"].Text();
    colour = sheet_of(u).loadings.colour(truss_set2::kRoofDead);
    loadings_tab = tab(u, 1);
    u.Type("page1.1050", "900").Click(1);
  });
  EXPECT_EQ(dead, "0.350");
  EXPECT_EQ(colour, kBlue);
  EXPECT_EQ(loadings_tab, "Loadings *");
  const std::string saved = layer_zero_text("zt_load_SHEET");
  EXPECT_EQ(saved,
            "\"AS/NZS 4600:2005-N\" SHEET 0.250 0.000 0.350 0.00 0.140 900 20 20 0.9 1 0.000 0.2 1 0 0 1 1 0.3 1");
  EXPECT_EQ(stored("zt_load_SHEET"), saved);
  std::string restraints, roof_dead;
  driver_.OnModal("zt_loads", [&](gui::TFormDriver& u) {
    restraints = u["1043"].Text();
    roof_dead = u["1047"].Text();
    u.Click(2);
  });
  zt_loads::run_load_settings();
  EXPECT_EQ(restraints, "900");
  EXPECT_EQ(roof_dead, "0.350");
  EXPECT_EQ(driver_.Report(), "");
}

// A drawing in feet and inches: loads in psf and lengths in its units, all stored back metric,
// in the record's own form whatever the drawing's zero suppression (new drawings suppress
// trailing zeros).
TEST_F(JobSheet, AnImperialDrawingStoresMetric) {
  stored_job();
  set_layer_zero_text(
      "zt_main", "TRUSS_SET Generic 900 900 900 1500 W35N-SHEET@0.500 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 3);
  set_sysvar_integer("dimzin", 8);
  std::string live, units, snow_caption, snow, lap;
  run_xset([&](gui::TFormDriver& u) {
    snow = u["page0.1003"].Text();
    on_page(u, 1);
    live = u["page1.1045"].Text();
    units = u["page1.1141"].Caption();
    snow_caption = u["page0.1089"].Caption();
    on_page(u, 2);
    lap = u["page2.1055"].Text();
    u.Type("page2.1055", "10\"").Click(1);
  });
  EXPECT_EQ(live, "5.221");
  EXPECT_EQ(units, "All loads are measured in psf");
  EXPECT_EQ(snow_caption, "Snow Load (psf)");
  EXPECT_EQ(snow, "10.443");
  EXPECT_EQ(get_record_field(layer_zero_text("zt_main"), 6), "W35N-SHEET@0.500");
  EXPECT_EQ(lap, "7 7/8\"");
  EXPECT_EQ(get_record_field(layer_zero_text("zt_load_SHEET"), 2), "0.250");
  EXPECT_EQ(get_record_field(layer_zero_text("zt_batten_SHEET"), 3), "254");
  EXPECT_EQ(get_record_field(layer_zero_text("zt_batten_SHEET"), 2), "6100");
  EXPECT_EQ(get_record_field(layer_zero_text("zt_main"), 2), "900");
  EXPECT_EQ(driver_.Report(), "");
}

// An empty length keeps that record as it was while the others are saved; a two-word prefix is
// stored as its first word.
TEST_F(JobSheet, ARecordThatDoesNotReadIsNotStored) {
  stored_job();
  const std::string valleys = layer_zero_text("zt_valley_SHEET");
  run_xset([&](gui::TFormDriver& u) {
    on_page(u, 2).Type("page2.1048", "").Type("page2.1044", "5000");
    on_page(u, 3).Type("page3.1000", "NS extra").Click(1);
  });
  EXPECT_EQ(layer_zero_text("zt_valley_SHEET"), valleys);
  EXPECT_EQ(get_record_field(layer_zero_text("zt_batten_SHEET"), 2), "5000");
  EXPECT_EQ(get_record_field(stored("truss prefix", "zelttruss"), 0), "NS");
  EXPECT_EQ(driver_.Report(), "");
}

// A stored load or spacing that is no number is shown as it stands, never as its leading digits,
// and its record is not stored with it; a typed snow load "0,5" keeps the settings as they were.
TEST_F(JobSheet, ANumberThatIsNoneIsShownAsItStandsAndNotStored) {
  stored_job();
  set_layer_zero_text("zt_load_SHEET",
                      "\"AS/NZS 4600:2005-N\" \"SHEET\" 0.25O 0.000 0.120 0.00 0.140 600 20 20 0.9 1 0.000 0.2 1 0 0 "
                      "1 1 0.3 1");
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Generic 9OO 900 900 1500 W35N-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  const std::string loads = layer_zero_text("zt_load_SHEET"), settings = layer_zero_text("zt_main");
  std::string live, spacing;
  run_xset([&](gui::TFormDriver& u) {
    spacing = on_page(u, 0)["page0.1004"].Text();
    on_page(u, 0).Type("page0.1005", "1000");
    live = on_page(u, 1)["page1.1045"].Text();
    on_page(u, 1).Type("page1.1050", "700").Click(1);
  });
  EXPECT_EQ(live, "0.25O");
  EXPECT_EQ(spacing, "9OO");
  EXPECT_EQ(layer_zero_text("zt_load_SHEET"), loads);
  EXPECT_EQ(layer_zero_text("zt_main"), settings);

  stored_job();
  const std::string good = layer_zero_text("zt_main");
  run_xset([&](gui::TFormDriver& u) { on_page(u, 0).Type("page0.1003", "0,5").Click(1); });
  EXPECT_EQ(layer_zero_text("zt_main"), good);
}

// The batten lists compare whole names once each; a new roof load takes the system's batten
// default, red, and marks the tab.
TEST_F(JobSheet, BattenListsAndSystemDefaults) {
  stored_job();
  std::vector<std::string> items;
  std::string first, battens_tab;
  gui::TColor colour = 0;
  run_xset([&](gui::TFormDriver& u) {
    on_page(u, 2).DropDown("page2.1051");
    for (const auto& item : u["page2.1051"].Items()) items.push_back(item.Caption);
    u.DropDown("page2.1051");
    EXPECT_EQ(u["page2.1051"].ItemCount(), static_cast<int>(items.size()));
    on_page(u, 0).DropDown("page0.1056").Choose("page0.1056", "TILE");
    u.DropDown("page0.1056").Choose("page0.1056", "SHEET");
    first = u["page2.1051"].Text();
    colour = sheet_of(u).battens.colour(truss_set3::kFirstType);
    battens_tab = tab(u, 2);
    u.Click(2);
  });
  EXPECT_EQ(items, (std::vector<std::string>{"None", "TS4", "TS40"}));
  EXPECT_EQ(first, "TS40");
  EXPECT_EQ(colour, kRed);
  EXPECT_EQ(battens_tab, "Roof Battens *");
  EXPECT_EQ(driver_.Report(), "");
}

// A panel spacing is the job's only: the drawing copy holds it, the registry copy 0, and "zt_ws"
// takes it. A stored key the list shows by its entry, or does not offer, is kept on Save.
TEST_F(JobSheet, MaterialsKeepTheirKeysAndThePanelSpacingIsTheJobs) {
  stored_job();
  std::ofstream(library_ + "Generic.da6", std::ios::app)
      << "MATERIAL_C7510 75 C75-10 0 0 x 0 0 0 0 0 0 0 0 0 0 2007\n"
      << "MATERIAL_OLD 90 0 0 0 Old-90 0 0 0 0 0 0 0 0 0 0 1999\n"
      << "MATERIAL_GONE 90 SPARE 0 0 SPARE 0 0 0 0 0 0 0 0 0 0 2007\n";
  set_layer_zero_text("Material Selection", "C7510 KEPT Auto 0 EOL");
  std::string bottom;
  std::vector<std::string> items;
  run_xset([&](gui::TFormDriver& u) {
    on_page(u, 4);
    bottom = u["page4.1109"].Text();
    for (const auto& item : u["page4.1111"].Items()) items.push_back(item.Caption);
    u.Choose("page4.1111", "Old-90   (90)").Type("page4.1003", "600").Click(1);
  });
  EXPECT_EQ(bottom, "C75-10   (75)");
  EXPECT_EQ(items, (std::vector<std::string>{"Auto", "C75-10   (75)", "Old-90   (90)"}));
  EXPECT_EQ(layer_zero_text("Material Selection"), "C7510 KEPT OLD 600 EOL");
  EXPECT_EQ(stored("Material Selection"), "C7510 KEPT OLD 0 EOL");
  double spacing = 0;
  ASSERT_TRUE(lisp_real("zt_ws", spacing));
  EXPECT_EQ(spacing, 600);
  std::string wm;
  read_lisp_symbol("zt_wm", wm);
  EXPECT_EQ(wm, "OLD");
  EXPECT_EQ(driver_.Report(), "");
}

// Each page as a person sees it, with the red of the defaults and the blue of a typed value.
TEST_F(JobSheet, RendersEachPage) {
  // The job's TRUSS_SET and VERANDAH_SET (no warning boxes); every other record its default.
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Generic 900 900 900 1500 W35N-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  set_layer_zero_text("zt_ver", "VERANDAH_SET Generic STANDARD N2-SHEET 1500 7500 1 1 2440");
  gui::qt::Initialise();
  auto sheet = gui::CreateForm<truss_set>();
  sheet->OnInitDialog();
  const auto has_colour = [](const gui::TRasterImage& img, const gui::TControl& c, gui::TColor colour) {
    // The pages' controls sit in their area of the sheet, 15 and 35 pixels in.
    for (int y = 35 + c.Top(); y < 35 + c.Top() + c.Height(); ++y)
      for (int x = 15 + c.Left(); x < 15 + c.Left() + c.Width(); ++x) {
        const std::uint32_t p = img.At(x, y);
        const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (colour == kRed ? r > 180 && g < 90 && b < 90 : b > 180 && r < 90 && g < 90) return true;
      }
    return false;
  };
  sheet->layouts.control(truss_set1::kMinEave).SetText("250");
  const int red_of[5] = {truss_set1::kDesignCode, truss_set2::kRoofLive, truss_set3::kFirstLength,
                         truss_set4::kPrefixIds[0], truss_set5::kBottom};
  for (int i = 0; i < truss_set::kPages; ++i) {
    sheet->show_page(i);
    ASSERT_TRUE(gui::qt::SaveFormImage(
        *sheet, std::string(MV_BINARY_DIR) + "/zelttruss_xset_page" + std::to_string(i) + ".png"));
    const gui::TRasterImage image = gui::qt::GrabForm(*sheet);
    EXPECT_TRUE(has_colour(image, sheet->page(i).control(red_of[i]), kRed)) << i;
    if (i == 0) {
      EXPECT_TRUE(has_colour(image, sheet->layouts.control(truss_set1::kMinEave), kBlue));
    }
  }
}

// The label prefixes are one record with the prefix dialog: the sheet keeps the dialog's shorter
// record (no valley support) rather than taking the defaults, and the dialog keeps the sheet's
// valley support prefix.
TEST_F(JobSheet, LabelPrefixesAreOneRecordWithThePrefixDialog) {
  stored_job();
  write_setting("zelttruss", "truss prefix",
                "A GI R S G T D HD TI TS TG HN HT HA HS HG HB HC HE GF PC V J H RH LH CJ HR O Br 1 0");
  std::string first, labels_tab;
  run_xset([&](gui::TFormDriver& u) {
    on_page(u, 3);
    first = u["page3.1000"].Text();
    labels_tab = tab(u, 3);
    u.Type("page3.1030", "VX").Click(1);
  });
  EXPECT_EQ(first, "A");
  EXPECT_EQ(labels_tab, "Labels *");
  EXPECT_EQ(stored("truss prefix", "zelttruss"),
            "A GI R S G T D HD TI TS TG HN HT HA HS HG HB HC HE GF PC V J H RH LH CJ HR O Br 1 0 VX EOL");
  driver_.OnModal("zt_prefix", [](gui::TFormDriver& u) { u.Type("1000", "B").Click(1); });
  zt_prefix::run_prefix_labels();
  EXPECT_EQ(stored("truss prefix", "zelttruss"),
            "B GI R S G T D HD TI TS TG HN HT HA HS HG HB HC HE GF PC V J H RH LH CJ HR O Br 1 0 VX EOL");
  EXPECT_EQ(driver_.Report(), "");
}

// A new system takes its file's layout line (the roof load's, else SHEET's), red, with the
// design code of its loading line; the loads, battens and materials follow and mark their tabs.
// The pitch calculator's transferred pitch comes in blue.
TEST_F(JobSheet, ANewSystemRefreshesThePagesThatFollowIt) {
  stored_job();
  set_layer_zero_text("zt_load_SHEET", "\"AS 1170\" SHEET 1 0 1 0 1 900 20 20 0.9 1 0.000 0.2 1 0 0 1 1 0.3 1");
  std::vector<std::string> tabs;
  std::string spacing, design_code, live, pitch;
  gui::TColor spacing_colour = 0, material_colour = 0, pitch_colour = 0;
  run_xset([&](gui::TFormDriver& u) {
    u.DropDown("page0.1050").Choose("page0.1050", "Generic");
    spacing = u["page0.1004"].Text();
    design_code = u["page0.1055"].Text();
    spacing_colour = sheet_of(u).layouts.colour(truss_set1::kTrussSpacing);
    material_colour = sheet_of(u).options.colour(truss_set5::kBottom);
    driver_.OnModal("calc_pitch", [](gui::TFormDriver& c) { c.Type("1000", "1000").Type("1001", "1000").Click(1); });
    u.Click("page0.1090");
    pitch = u["page0.1000"].Text();
    pitch_colour = sheet_of(u).layouts.colour(truss_set1::kRoofPitch);
    on_page(u, 1);
    live = u["page1.1045"].Text();
    for (int i = 0; i < 5; ++i) tabs.push_back(tab(u, i));
    u.Click(2);
  });
  EXPECT_EQ(spacing, "600");
  EXPECT_EQ(spacing_colour, kRed);
  EXPECT_EQ(design_code, "AS/NZS 4600:2005-N");
  EXPECT_EQ(live, "0.250") << "the loads of the new design code's line";
  EXPECT_EQ(material_colour, kRed);
  EXPECT_EQ(pitch, "45.000");
  EXPECT_EQ(pitch_colour, kBlue);
  EXPECT_EQ(tabs, (std::vector<std::string>{"Layouts *", "Loadings *", "Roof Battens *", "Labels", "Options *"}));
  EXPECT_EQ(driver_.Report(), "");
}

// A job record or the material selection given twice on layer "0" is refused naming the layer and
// the record, never read as its first copy.
TEST_F(JobSheet, AJobRecordGivenTwiceIsRefused) {
  for (const char* app : {"zt_main", "Material Selection"}) {
    SCOPED_TRACE(app);
    stored_job();
    sds_name layer;
    ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
    const std::string kept = std::string(app) == "zt_main" ? layer_zero_text("zt_main") : "Auto Auto Auto 0 EOL";
    set_xdata_texts(layer, app, {kept, kept});
    std::string refused;
    try {
      run_xset([&](gui::TFormDriver& u) {
        on_page(u, 4);
        u.Click(2);
      });
    } catch (const record_error& error) {
      refused = error.what();
    }
    EXPECT_NE(refused.find(std::string("the drawing's layer \"0\": the \"") + app + "\" record is given twice"),
              std::string::npos)
        << refused;
    set_xdata_texts(layer, app, {kept});
  }
}

// The stored layout colour is read whole: a damaged one is refused naming the setting, never shown
// as by layer; the intact one shows as stored.
TEST_F(JobSheet, ADamagedLayoutColourIsRefused) {
  stored_job();
  const struct {
    const char* stored;
    const char* shown;  // empty: refused
  } cases[] = {{"9OO", ""}, {"1,5", ""}, {"nan", ""}, {"12", "12"}};
  for (const auto& k : cases) {
    write_setting("zelttruss", "truss layout colour", k.stored);
    std::string shown, refused;
    // A damaged one must not open the sheet: only the intact one is given a user.
    if (*k.shown)
      driver_.OnModal("truss_set", [&](gui::TFormDriver& u) {
        shown = u["page0.1013"].Text();
        u.Click(2);
      });
    try {
      truss_set::run_xset();
    } catch (const record_error& error) {
      refused = error.what();
    }
    if (*k.shown) {
      EXPECT_EQ(shown, k.shown) << k.stored;
      EXPECT_EQ(refused, "") << k.stored;
    } else {
      EXPECT_EQ(shown, "") << k.stored;
      EXPECT_EQ(refused,
                std::string("the truss setting \"truss layout colour\": colour \"") + k.stored + "\" is no number")
          << k.stored;
    }
  }
}
