// The loading, batten, prefix and restore dialogs against the host in-process, driven by the
// headless driver; the dead load calculator is the tools module's stand-in, loaded as a module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TrussLibrarySession.h"
#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "host/Modules.h"
#include "truss/dialogs/calc_pitch.h"
#include "truss/dialogs/code_as_truss.h"
#include "truss/dialogs/zt_battens.h"
#include "truss/dialogs/zt_loads.h"
#include "truss/dialogs/zt_panel_settings.h"
#include "truss/dialogs/zt_prefix.h"
#include "truss/dialogs/zt_restore.h"
#include "truss/settings/job_records.h"
#include "truss/settings/truss_settings.h"

using namespace zelttruss;

namespace {

class JobDialogs : public TrussLibrarySession {
 protected:
  JobDialogs() : TrussLibrarySession("truss-dialogs-") {}
  void SetUp() override {
    TrussLibrarySession::SetUp();
    set_layer_zero_text("zt_main",
                        "TRUSS_SET Generic 900 900 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 0 2440 0 0 0 EOL 0");
  }
  std::string stored(const std::string& name, const std::string& section = "Zelttruss") {
    std::string text;
    read_setting(section, name, text);
    return text;
  }
  std::string file_text() {
    std::ifstream in(library_ + "Generic.da6", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  gui::THeadlessDriver driver_;
};

template <class D>
const D& form_of(gui::TFormDriver& u) {
  return static_cast<const D&>(u.Form());
}

}  // namespace

// A new job's loads come from the system's line of its roof load; an imperial drawing shows psf.
TEST_F(JobDialogs, LoadingsShowTheSystemsLoadsInTheDrawingsUnits) {
  const struct {
    int lunits;
    std::vector<std::string> loads;
    const char* unit;
  } cases[] = {{2, {"0.250", "0.000", "0.120", "0.140"}, "kpa"}, {4, {"5.221", "0.000", "2.506", "2.924"}, "psf"}};
  for (const auto& c : cases) {
    host::Host::reset();
    write_setting("Zeltseries", "library path", library_);
    write_setting("Zelttruss", "zt_load_SHEET", "");
    set_sysvar_integer("lunits", c.lunits);
    set_sysvar_integer("luprec", 0);
    std::vector<std::string> shown;
    std::string unit, group, restraints;
    driver_.OnModal("zt_loads", [&](gui::TFormDriver& u) {
      for (const char* id : {"1045", "1046", "1047", "1052"}) shown.push_back(u[id].Text());
      unit = u["1116"].Caption();
      group = u["1134"].Caption();
      restraints = u["1043"].Text();
      u.Click(zt_loads::kSave);
    });
    zt_loads::run_load_settings();
    EXPECT_EQ(shown, c.loads) << c.lunits;
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(group, "Loading Setting Defaults Found and Restored");
    EXPECT_EQ(restraints, c.lunits == 2 ? "600" : "2'") << "23.6 inches to the drawing's whole inches";
    // Saved unchanged, the loads go back in kPa as they were.
    const std::string saved = stored("zt_load_SHEET");
    EXPECT_EQ(get_record_field(saved, 2), "0.250") << saved;
    EXPECT_EQ(get_record_field(saved, 4), "0.120");
    EXPECT_EQ(get_record_field(saved, 7), "600");
    EXPECT_EQ(get_record_field(saved, 10), "0.9");
    EXPECT_EQ(get_record_field(saved, 13), "0.2");
    EXPECT_EQ(layer_zero_text("zt_load_SHEET"), saved);
    EXPECT_EQ(driver_.Report(), "");
  }
}

// Suspended ceilings want bottom chord restraints of 750 or more; the dead load calculator's
// answer comes in blue.
TEST_F(JobDialogs, LoadingsCheckTheRestraintsAndTakeTheDeadLoad) {
  std::string error;
  ASSERT_EQ(h().modules().load(TOOLS_MODULE_PATH, &error), RTNORM) << error;
  const struct {
    const char* restraints;
    bool alert;
  } cases[] = {{"600", true}, {"750", false}};
  for (const auto& c : cases) {
    h().command_log.clear();
    std::string dead;
    gui::TColor colour = 0;
    driver_.OnModal("zt_loads", [&](gui::TFormDriver& u) {
      u.Type("1043", c.restraints).Check("1036", true);
      script("0.35\n");
      u.Click(zt_loads::kRoofDeadCalc);
      dead = u["1047"].Text();
      colour = form_of<zt_loads>(u).state(zt_loads::kRoofDead).text_colour();
      u.Click(2);
    });
    zt_loads::run_load_settings();
    EXPECT_EQ(log().find("alert Bottom Chord Restraint Setting Appear To Be") != std::string::npos, c.alert)
        << c.restraints;
    EXPECT_EQ(dead, "0.350");
    EXPECT_EQ(colour, kBlue);
    EXPECT_EQ(stored("zt_load_SHEET"), "") << "Close writes nothing";
  }
}

// An older record is completed on show; another roof load chosen saves under its own name.
TEST_F(JobDialogs, LoadingsSaveUnderTheRoofLoadShown) {
  set_layer_zero_text("zt_load_SHEET", "\"AS 1170\" SHEET 1 0 1 0 1 1000 20 20 1");
  std::string slenderness, acceleration;
  driver_.OnModal("zt_loads", [&](gui::TFormDriver& u) {
    slenderness = u["1058"].Text();
    acceleration = u["1062"].Text();
    u.DropDown("1125").Choose("1125", "SHEET");
    u.Type("1125", "TILE").Click(zt_loads::kSave);
  });
  zt_loads::run_load_settings();
  EXPECT_EQ(slenderness, "1.0");
  EXPECT_EQ(acceleration, "0.3");
  EXPECT_EQ(layer_zero_text("zt_load_SHEET"), "\"AS 1170\" SHEET 1 0 1 0 1 1000 20 20 1");
  EXPECT_EQ(get_record_field(stored("zt_load_TILE"), 1), "TILE");
}

// Save writes only numbers: a load "0,25", a restraint spacing "6OO" or a slenderness "nan" is named
// and nothing is saved, where its leading digits (or the stored value, without a word) were
// written. A stored load that is no number is shown as it stands, and so refused.
TEST_F(JobDialogs, LoadingsSaveRefusesAValueThatIsNoNumber) {
  const std::string kept = "\"AS 1170\" SHEET 1 0 1 0 1 1000 20 20 1 1 0 1 1 0 0 1 1 0.3 1";
  const struct {
    const char *id, *typed, *stored_live, *alert;
  } cases[] = {{"1045", "0,25", "1", "alert Sorry...Roof Live Load is not a Number..."},
               {"1043", "6OO", "1", "alert Sorry...Bottom Chord Restraints is not a Number..."},
               {"1058", "nan", "1", "alert Sorry...Slenderness Factor is not a Number..."},
               {"", "", "1O", "alert Sorry...Roof Live Load is not a Number..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    h().command_log.clear();
    const std::string record =
        "\"AS 1170\" SHEET " + std::string(c.stored_live) + kept.substr(kept.find(" 0 1 0 1 1000"));
    set_layer_zero_text("zt_load_SHEET", record);
    std::string live;
    driver_.OnModal("zt_loads", [&](gui::TFormDriver& u) {
      live = u["1045"].Text();
      if (*c.id) u.Type(c.id, c.typed);
      u.Click(zt_loads::kSave);
      u.Click(2);
    });
    zt_loads::run_load_settings();
    EXPECT_NE(log().find(c.alert), std::string::npos) << log();
    EXPECT_EQ(layer_zero_text("zt_load_SHEET"), record);
    EXPECT_EQ(stored("zt_load_SHEET"), "");
    if (!*c.id) {
      EXPECT_EQ(live, "1O");
    }
  }
}

// What was ticked is remembered; the ticked parts are restored.
TEST_F(JobDialogs, RestoreRemembersWhatWasTicked) {
  std::string code;
  driver_.OnModal("zt_restore", [&](gui::TFormDriver& u) {
    code = u["1109"].Text();
    EXPECT_TRUE(u["1034"].Checked());
    EXPECT_TRUE(u["1035"].Checked());
    u.Check("1034", false).Click(1);
  });
  zt_restore::run_restore();
  EXPECT_EQ(code, "AS/NZS 4600:2005-N");
  EXPECT_EQ(stored("load defaults"), "0 1");
  EXPECT_EQ(stored("zt_load_SHEET"), "");
  EXPECT_EQ(stored("zt_batten_SHEET"), "\"TS40\" \"TS40\" 6100 200 6100 200 900 1200  \"None\" 7500 200 EOL");
  bool loadings = true, battens = false;
  driver_.OnModal("zt_restore", [&](gui::TFormDriver& u) {
    loadings = u["1034"].Checked();
    battens = u["1035"].Checked();
    u.Click(2);
  });
  zt_restore::run_restore();
  EXPECT_FALSE(loadings);
  EXPECT_TRUE(battens);
}

// An older batten record shows its safety batten; Save As Default twice keeps one line a usage.
TEST_F(JobDialogs, BattensShowTheRecordAndSaveAsTheSystemDefault) {
  set_layer_zero_text("zt_batten_SHEET", " None None 6100 200 6100 200 900 1200");
  std::string safety, safety_length, system;
  std::vector<std::string> types;
  driver_.OnModal("zt_battens", [&](gui::TFormDriver& u) {
    system = u["1026"].Text();
    safety = u["1110"].Text();
    safety_length = u["1061"].Text();
    u.DropDown("1125");
    for (const auto& item : u["1125"].Items()) types.push_back(item.Caption);
    u.Choose("1125", "TS4").Type("1052", "1100");
    u.Click(zt_battens::kMore).ClickMenu(std::to_string(zt_battens::kSaveAsDefault));
    u.Click(zt_battens::kMore).ClickMenu(std::to_string(zt_battens::kSaveAsDefault));
    u.Click(2);
  });
  zt_battens::run_batten_settings();
  EXPECT_EQ(system, "Generic");
  EXPECT_EQ(safety, "None");
  EXPECT_EQ(safety_length, "6100");
  EXPECT_EQ(types, (std::vector<std::string>{"None", "TS4", "TS40"}));
  const std::string batten = "\"TS4\" \"None\" 6100 200 6100 200 900 1100  \"None\" 6100 200 EOL";
  EXPECT_EQ(layer_zero_text("zt_batten_SHEET"), batten);
  const std::string text = file_text();
  EXPECT_NE(text.find("[BATTEN LIBRARY]\r\nBATTEN_DEFAULT SHEET " + batten + "\r\n"), std::string::npos) << text;
  std::size_t n = 0;
  for (std::size_t at = text.find("BATTEN_DEFAULT SHEET "); at != std::string::npos;
       at = text.find("BATTEN_DEFAULT SHEET ", at + 1))
    ++n;
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(JobDialogs, PrefixesAreSavedOnlyInTheirFormat) {
  driver_.OnModal("zt_prefix", [](gui::TFormDriver& u) { u.Check("1034", true).Click(1); });
  zt_prefix::run_prefix_labels();
  const std::string saved = stored("truss prefix", "zelttruss");
  EXPECT_EQ(get_record_field(saved, 30), "1");
  EXPECT_EQ(get_record_field(saved, 31), "0");
  EXPECT_EQ(get_record_field(saved, 32), "");
  driver_.OnModal("zt_prefix", [](gui::TFormDriver& u) { u.Type("1000", "N X").Click(1); });
  zt_prefix::run_prefix_labels();
  EXPECT_EQ(stored("truss prefix", "zelttruss"), saved);
  EXPECT_NE(log().find("alert Sorry...The Data Format is Incorrent..."), std::string::npos);
  driver_.OnModal("zt_prefix", [](gui::TFormDriver& u) { u.Click(zt_prefix::kDefaults).Click(2); });
  zt_prefix::run_prefix_labels();
  EXPECT_EQ(stored("truss prefix", "zelttruss"), saved);
  EXPECT_EQ(driver_.Report(), "");
}

// Registry only: the built-in sheet options when none (or a short record) is stored, sizes kept
// from 1 to 50, and a saved record with its first eight fields "x".
TEST_F(JobDialogs, SheetSettingsAndDetailingOptions) {
  bool deleting = false;
  driver_.OnModal("zt_panel_options", [&](gui::TFormDriver& u) {
    deleting = u["1034"].Checked();
    u.Check("1034", false).Click(1);
  });
  zt_panel_options::run_panel_options();
  EXPECT_TRUE(deleting);
  EXPECT_EQ(stored("delete last view"), "0");

  write_setting("Zelttruss", "sheet options", "x x x x x x x 1 7 Hidden 9 20");
  std::vector<std::string> shown;
  std::vector<bool> open;
  driver_.OnModal("zt_panel_settings", [&](gui::TFormDriver& u) {
    for (const char* id : {"1008", "1010", "1109", "1011", "1012"}) shown.push_back(u[id].Text());
    for (const char* size : {"0", "51"}) {
      u.Type("1011", size).Click(1);
      open.push_back(u.Form().ModalResult() == gui::mrNone);
    }
    u.Type("1011", "12").Click(1);
  });
  zt_panel_settings::run_sheet_settings();
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "30", "Dot", "8", "8"}));
  EXPECT_EQ(open, (std::vector<bool>{true, true}));
  EXPECT_EQ(stored("sheet options"), "x x x x x x x x  4 Dot 30 12 8");
  EXPECT_EQ(read_sheet_settings(), "x x x x x x x x  4 Dot 30 12 8");
  EXPECT_EQ(driver_.Report(), "");
}

// The sheet options' sizes are counts: a stored one that is no whole number is refused naming its
// field, never cut or read by its leading digits; "8.0" typed is the size 8.
TEST_F(JobDialogs, TheSheetSizesAreWholeNumbers) {
  const struct {
    const char* aperture;
    const char* refusal;  // empty: read
  } cases[] = {{"9OO", "has a field 11 (aperture size, \"9OO\") that is no number"},
               {"1,5", "has a field 11 (aperture size, \"1,5\") that is no number"},
               {"nan", "has a field 11 (aperture size, \"nan\") that is no number"},
               {"8.5", "has a field 11 (aperture size, \"8.5\") that is no whole number"},
               {"8.0", ""},
               {"9", ""}};
  for (const auto& k : cases) {
    write_setting("Zelttruss", "sheet options", std::string("x x x x x x x x  4 Dot 30 ") + k.aperture + " 8");
    std::string shown, refused;
    if (!*k.refusal)  // a damaged one must not open the dialog
      driver_.OnModal("zt_panel_settings", [&](gui::TFormDriver& u) {
        shown = u["1011"].Text();
        u.Click(2);
      });
    try {
      zt_panel_settings::run_sheet_settings();
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (*k.refusal) {
      EXPECT_NE(refused.find(k.refusal), std::string::npos) << k.aperture << ": " << refused;
      EXPECT_NE(refused.find("the panel settings dialog"), std::string::npos) << refused;
    } else {
      EXPECT_EQ(refused, "") << k.aperture;
      EXPECT_EQ(shown, std::to_string(std::atoi(k.aperture))) << k.aperture;
    }
  }
  // Typed, "8.0" is the size 8 and "8.5" is refused as no integer.
  std::vector<bool> open;
  driver_.OnModal("zt_panel_settings", [&](gui::TFormDriver& u) {
    u.Type("1011", "8.5").Click(1);
    open.push_back(u.Form().ModalResult() == gui::mrNone);
    u.Type("1011", "8.0").Click(1);
  });
  zt_panel_settings::run_sheet_settings();
  EXPECT_EQ(open, std::vector<bool>{true});
  EXPECT_EQ(stored("sheet options"), "x x x x x x x x  4 Dot 30 8 8");
}

// A job without stored coding settings opens with the standard truss; Cancel stores nothing, a
// pick button stores the settings shown.
TEST_F(JobDialogs, CodeAsTrussOpensWithTheDefaultsAndKeepsTheLastSettings) {
  std::vector<std::string> shown;
  bool height_editable = true, rail_editable = true;
  driver_.OnModal("code_as_truss", [&](gui::TFormDriver& u) {
    for (const char* id : {"1111", "1005", "1006", "1007", "1109", "1001", "1002"}) shown.push_back(u[id].Text());
    height_editable = !u["1005"].ReadOnly();
    rail_editable = !u["1006"].ReadOnly();
    u.Click(2);
  });
  code_as_truss::run_ct();
  EXPECT_EQ(shown, (std::vector<std::string>{"Standard Truss", "900", "900", "115", "Auto", "22.500", "900"}));
  EXPECT_FALSE(height_editable);
  EXPECT_FALSE(rail_editable);
  EXPECT_EQ(stored("Code as Truss"), "");

  // "Inherit" leaves the dialog with what is shown kept, then shows it again.
  std::string reopened;
  driver_.OnModal("code_as_truss", [&](gui::TFormDriver& u) {
    u.Choose("1111", "Half Dutch Truss").Type("1006", "450");
    EXPECT_FALSE(u["1006"].ReadOnly());
    script("<esc>\n");
    u.Click(code_as_truss::kInherit);
  });
  driver_.OnModal("code_as_truss", [&](gui::TFormDriver& u) {
    reopened = u["1006"].Text();
    u.Click(2);
  });
  code_as_truss::run_ct();
  EXPECT_EQ(stored("Code as Truss"), "\"Half Dutch Truss\" 900 450 \"Auto\" 0 0 115 0 EOL");
  EXPECT_EQ(reopened, "450");
  EXPECT_EQ(driver_.Report(), "");
}

// OK codes only numbers: a pitch "22,5" or a spacing "9OO" typed, or a toe inherited from a line
// as "11O", is named and the dialog stays open, coding nothing, where the text was written onto the
// line as typed.
TEST_F(JobDialogs, CodeAsTrussRefusesAValueThatIsNoNumber) {
  sds_name from, plain;
  add_line(0, 5000, 7000, 5000, from);
  set_xdata_text(from, "zt_toe", "11O");
  add_line(0, 0, 7000, 0, plain);
  const struct {
    const char *id, *typed, *alert;
    bool inherit;
  } cases[] = {{"1001", "22,5", "alert Sorry...Roof Pitch is not a Number...", false},
               {"1002", "9OO", "alert Sorry...Truss Spacing is not a Number...", false},
               {"", "", "alert Sorry...Toe Height is not a Number...", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    h().command_log.clear();
    if (c.inherit) {
      driver_.OnModal("code_as_truss", [&](gui::TFormDriver& u) {
        script("100,5000\n");
        u.Click(code_as_truss::kInherit);
      });
    }
    driver_.OnModal("code_as_truss", [&](gui::TFormDriver& u) {
      if (*c.id) u.Type(c.id, c.typed);
      u.Click(1);
      u.Click(2);
    });
    code_as_truss::run_ct();
    EXPECT_NE(log().find(c.alert), std::string::npos) << log();
    EXPECT_FALSE(has_xdata(plain, "zt_pi")) << "nothing is coded";
  }
}

// A drawing in inches: the heights taken from a coded line (millimetres) are shown in inches, and
// a length left as shown is coded with the millimetres it was shown from, not those of its
// rounded text.
TEST_F(JobDialogs, CodeAsTrussKeepsTheMillimetresOfAnImperialDrawing) {
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 4);
  sds_name from, plain;
  add_line(0, 5000, 7000, 5000, from);
  set_xdata_text(from, "zt_toe", "120.000");
  set_xdata_text(from, "zt_rheight1", "450");
  add_line(0, 0, 7000, 0, plain);
  std::string toe, rail;
  driver_.OnModal("code_as_truss", [&](gui::TFormDriver& u) {
    u.Choose("1111", "Half Dutch Truss");
    script("100,5000\n6900,0\n<esc>\n");
    u.Click(code_as_truss::kInherit);
  });
  driver_.OnModal("code_as_truss", [&](gui::TFormDriver& u) {
    toe = u["1007"].Text();
    rail = u["1006"].Text();
    u.Click(1);
  });
  code_as_truss::run_ct();
  EXPECT_EQ(toe, "4 3/4\"");
  EXPECT_EQ(rail, "1'-5 11/16\"");
  struct line {
    sds_name name;
  };
  std::string coded_toe, coded_rail, level, spacing;
  for (line& l : entities_of_type<line>("LINE")) {
    std::string truss;
    if (!get_xdata_text(l.name, truss, 1000, "zt_truss")) continue;
    get_xdata_text(l.name, coded_toe, 1000, "zt_toe");
    get_xdata_text(l.name, coded_rail, 1000, "ZT_RHEIGHT1");
    get_xdata_text(l.name, level, 1000, "zt_rl");
    get_xdata_text(l.name, spacing, 1000, "zt_sp");
  }
  EXPECT_EQ(coded_toe, "120.000");
  EXPECT_EQ(coded_rail, "450");
  EXPECT_EQ(level, "2440");
  EXPECT_EQ(spacing, "900");
  EXPECT_EQ(stored("Code as Truss"), "\"Half Dutch Truss\" 900 450 \"Auto\" 0 0 120.000 0 EOL");
  EXPECT_EQ(driver_.Report(), "");
}

// First use opens at rise 1000 and run 2000; Transfer hands back the pitch and keeps the run and
// rise for the next opening, Close hands back the caller's text and keeps nothing.
TEST_F(JobDialogs, PitchCalculatorTransfersThePitchOfTheRunAndRise) {
  std::vector<std::string> first;
  gui::TColor run_colour = 0, pitch_colour = 0;
  driver_.OnModal("calc_pitch", [&](gui::TFormDriver& u) {
    for (const char* id : {"1001", "1000", "1002"}) first.push_back(u[id].Text());
    EXPECT_EQ(form_of<calc_pitch>(u).state(calc_pitch::kRun).text_colour(), kRed);
    u.Type("1000", "1000");
    run_colour = form_of<calc_pitch>(u).state(calc_pitch::kRun).text_colour();
    pitch_colour = form_of<calc_pitch>(u).state(calc_pitch::kPitch).text_colour();
    u.Click(1);
  });
  EXPECT_EQ(run_pitch_calculator("12.5"), "45.000");
  EXPECT_EQ(first, (std::vector<std::string>{"1000", "2000", "26.565"}));
  EXPECT_EQ(run_colour, kBlue);
  EXPECT_EQ(pitch_colour, kRed);
  EXPECT_EQ(stored("truss angle", "Zeltwall"), "1000 1000");
  std::string reopened;
  driver_.OnModal("calc_pitch", [&](gui::TFormDriver& u) {
    reopened = u["1002"].Text();
    u.Type("1001", "3000").Click(2);
  });
  EXPECT_EQ(run_pitch_calculator("12.5"), "12.5");
  EXPECT_EQ(reopened, "45.000");
  EXPECT_EQ(stored("truss angle", "Zeltwall"), "1000 1000");
  EXPECT_EQ(driver_.Report(), "");
}

// Each form as a person sees it.
TEST_F(JobDialogs, RenderEachForm) {
  gui::qt::Initialise();
  auto loads = gui::CreateForm<zt_loads>();
  loads->system = "Generic";
  loads->record = read_loads_record("Generic", "SHEET").record;
  loads->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*loads, std::string(MV_BINARY_DIR) + "/zelttruss_loads.png"));
  auto battens = gui::CreateForm<zt_battens>();
  battens->system = "Generic";
  battens->usage = "SHEET";
  battens->batten_record = kDefaultBattens;
  battens->valley_record = kDefaultValleys;
  battens->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*battens, std::string(MV_BINARY_DIR) + "/zelttruss_battens.png"));
  auto prefix = gui::CreateForm<zt_prefix>();
  prefix->prefix_record = load_prefix_labels();
  prefix->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*prefix, std::string(MV_BINARY_DIR) + "/zelttruss_prefix.png"));
  auto restore = gui::CreateForm<zt_restore>();
  restore->design_code = "AS/NZS 4600:2005-N";
  restore->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*restore, std::string(MV_BINARY_DIR) + "/zelttruss_restore.png"));
  auto sheet = gui::CreateForm<zt_panel_settings>();
  sheet->roof_colour = "4";
  sheet->line_type = "Dot";
  sheet->support_colour = "30";
  sheet->aperture = sheet->pick_box = "8";
  sheet->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*sheet, std::string(MV_BINARY_DIR) + "/zelttruss_sheet.png"));
  auto options = gui::CreateForm<zt_panel_options>();
  options->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*options, std::string(MV_BINARY_DIR) + "/zelttruss_options.png"));
  auto code = gui::CreateForm<code_as_truss>();
  code->settings = read_job_truss_settings();
  code->defaults = code_as_truss::kDefaultRecord;
  code->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*code, std::string(MV_BINARY_DIR) + "/zelttruss_code_as_truss.png"));
  auto pitch = gui::CreateForm<calc_pitch>();
  pitch->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*pitch, std::string(MV_BINARY_DIR) + "/zelttruss_calc_pitch.png"));
  (void)kRed;
}
