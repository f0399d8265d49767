// The panel drawing, earthquake and brace options page: records resolved and written, the
// design-code rules, a system change and a refused save.
#include <gtest/gtest.h>

#include <algorithm>

#include "SheetSession.h"
#include "common/data_records.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/tests/output_records.h"
#include "framing/settings/panel_records.h"

namespace {

using Page0 = zf_qset0;

class PanelOptionsPage : public SheetSession {
 protected:
  // Two systems: "NZS" offers New Zealand and IBC codes, single straps and two models;
  // "S89" has a DEFAULT line, no codes and only K braces.
  void SetUp() override {
    SheetSession::SetUp();
    write_file("NZS",
               "AVAILABLE_CODE NZS3604 IBC2006 AS1170 X\r\n"
               "BRACE_MATERIAL 1 STRAP 3\r\n"
               "MODEL-M1 First SOM NZS NZS 70 70 5000 0 1 1 0 0 0 5 M1 80 80 EOL\r\n"
               "MODEL-M12 Second SOM NZS NZS 90 90 6000 0 1 1 1 0 1 5 M12 90 90 EOL\r\n");
    write_file("S89",
               "DEFAULT S89 S89 89 92 6000 5 1 1 0 1 0 12 M7 120 130 EOL\r\n"
               "MODEL-M7 Standard SOM S89 S89 89 89 6000 0 1 1 1 1 1 10 M7 100 100 EOL\r\n"
               "BRACE_MATERIAL 1 SOLID 3\r\n");
    write_file("Plain", "BRACE_MATERIAL 1 STRAP 3\r\n");
  }
  static std::string c(int id) { return at(0, id); }
  std::string registry(const std::string& name) {
    std::string text;
    read_setting("Zeltwall", name, text);
    return text;
  }
};

}  // namespace

TEST_F(PanelOptionsPage, AnEmptyJobTakesTheDefaultsInRedAndSavesThem) {
  std::vector<gui::TColor> colours;
  std::string caption, system;
  open(0, [&](gui::TFormDriver& u, zf_qset& sheet) {
    // The defaults are on the drawing before the user does anything.
    EXPECT_EQ(layer_zero_text("panel trace"), "Generic Generic 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
    EXPECT_EQ(layer_zero_text("panel earthquake"), "None C 1 6 0.12 0.12 0");
    EXPECT_EQ(layer_zero_text("Brace Options"), "\"Single Strap\" 1 1 EOL");
    for (int id : {Page0::kSystem, Page0::kModel, Page0::kDraftingWidth, Page0::kJoistTolerance, Page0::kNlbClusters,
                   Page0::kDesignCode, Page0::kPeriod, Page0::kBraceType, Page0::kBayLimit})
      colours.push_back(sheet.page0.colour(id));
    caption = sheet.control(zf_qset::kTabs).Item(0).Caption;
    system = sheet.page0.control(Page0::kSystem).Text();
    EXPECT_EQ(sheet.page0.model, "Default");
    EXPECT_FALSE(sheet.page0.control(Page0::kBayLimit).Enabled());  // single straps take no limit
    u.Click(1);
  });
  for (gui::TColor colour : colours) EXPECT_EQ(colour, qset_page::kRed);
  EXPECT_EQ(caption, "Panels *");
  EXPECT_EQ(system, "Generic");
  // Two blanks before "EOL"; "Default" is stored as the model "X".
  const std::string trace = "\"Generic\" \"Generic\" 75 75 7500 0 1 1 1 1 1 10 \"X\" 100 100  EOL";
  EXPECT_EQ(layer_zero_text("panel trace"), trace);
  EXPECT_EQ(registry("panel trace"), trace);
  EXPECT_EQ(registry("panel earthquake"), "\"None\" C 1 6 0.12 0.12 0");
  EXPECT_EQ(registry("Brace Options"), "\"Single Strap\" 1 1 EOL");
  EXPECT_NE(said().find("\nSettings Saved as Required...\n"), std::string::npos);

  // Opened again with every record in place: nothing is red, Save waits for the first change.
  bool save_at_open = true, save_after_change = false;
  gui::TColor system_colour = 0;
  open(0, [&](gui::TFormDriver& u, zf_qset& sheet) {
    save_at_open = sheet.control(zf_qset::kSave).Enabled();
    system_colour = sheet.page0.colour(Page0::kSystem);
    EXPECT_FALSE(sheet.changed(0));
    u.Check(c(Page0::kCodeAsYouGo), true);  // the trace command reads it at once
    int cag = 0;
    EXPECT_EQ(read_lisp_symbol_int("M_CAG", cag), RTNORM);
    EXPECT_EQ(cag, 1);
    u.Type(c(Page0::kOffset), "10");
    save_after_change = sheet.control(zf_qset::kSave).Enabled();
    EXPECT_TRUE(sheet.changed(0));
    EXPECT_EQ(sheet.page0.colour(Page0::kOffset), qset_page::kBlue);
    u.Click(2);
  });
  EXPECT_FALSE(save_at_open);
  EXPECT_NE(system_colour, qset_page::kRed);
  EXPECT_TRUE(save_after_change);
  EXPECT_EQ(get_record_field(registry("panel trace"), 5), "0");  // cancelled
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(PanelOptionsPage, DesignCodesSetTheirEarthquakeValues) {
  write_setting("Zeltwall", "panel trace", "NZS NZS 90 90 6000 0 1 1 1 1 1 10 M12 100 100 EOL");
  write_setting("Zeltwall", "panel earthquake", "None C 1 6 0.12 0.12 0");
  write_setting("Zeltwall", "Brace Options", "\"K Brace\" 1 3 EOL");
  open(0, [&](gui::TFormDriver& u, zf_qset& sheet) {
    Page0& p = sheet.page0;
    EXPECT_EQ(p.model, "Second");  // M12, not M1
    EXPECT_FALSE(p.control(Page0::kImportance).Enabled());
    EXPECT_FALSE(p.control(Page0::kSpectralResponse).Enabled());
    u.Choose(c(Page0::kDesignCode), "IBC2006");
    EXPECT_EQ(p.structural_response, "4");
    EXPECT_EQ(p.ground_acceleration, "39");
    EXPECT_EQ(p.spectral_response, "10");
    EXPECT_EQ(p.control(Page0::kGroundLabel).Caption(), "0.2s Spectral Response (%)");
    EXPECT_TRUE(p.control(Page0::kImportance).Enabled());
    EXPECT_TRUE(p.control(Page0::kSpectralResponse).Enabled());
    u.Choose(c(Page0::kDesignCode), "NZS3604");
    EXPECT_EQ(p.structural_response, "4");
    EXPECT_EQ(p.ground_acceleration, "0.18");
    EXPECT_EQ(p.control(Page0::kGroundLabel).Caption(), "Ground Acceleration");
    EXPECT_EQ(p.colour(Page0::kDesignCode), qset_page::kBlue);
    EXPECT_EQ(p.colour(Page0::kStructuralResponse), qset_page::kRed);
    u.Type(c(Page0::kGroundAcceleration), "0.1");
    EXPECT_EQ(p.control(Page0::kGroundAcceleration).Text(), "0.13");
    EXPECT_EQ(p.colour(Page0::kGroundAcceleration), qset_page::kBlue);
    u.Type(c(Page0::kGroundAcceleration), "0.25");
    EXPECT_EQ(p.ground_acceleration, "0.25");
    u.Choose(c(Page0::kFoundation), "Class E");
    u.Type(c(Page0::kBayLimit), "abc");
    u.Click(1);
  });
  EXPECT_EQ(registry("panel earthquake"), "\"NZS3604\" E 1 4 0.25 10 0");
  EXPECT_EQ(registry("Brace Options"), "\"K Brace\" 1 1 EOL");
  EXPECT_EQ(get_record_field(registry("panel trace"), 12), "M12");
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(PanelOptionsPage, ASystemChangeTakesTheSystemsDefaultsAndIsSaved) {
  write_setting("Zeltwall", "panel trace", "NZS NZS 90 90 6000 0 1 1 1 1 1 10 M12 100 100 EOL");
  write_setting("Zeltwall", "panel earthquake", "NZS3604 C 1 4 0.18 0.12 0");
  write_setting("Zeltwall", "Brace Options", "\"Single Strap\" 1 3 EOL");
  std::string material;
  gui::TColor material_colour = 0;
  open(0, [&](gui::TFormDriver& u, zf_qset& sheet) {
    Page0& p = sheet.page0;
    u.Choose(c(Page0::kSystem), "S89");
    EXPECT_EQ(p.drafting_width, "89");
    EXPECT_EQ(p.actual_width, "92");
    EXPECT_EQ(p.offset, "5");
    EXPECT_FALSE(p.lb_clusters);
    EXPECT_EQ(p.joist_tolerance, "130");
    EXPECT_EQ(p.model, "Standard");  // the DEFAULT line's model of the new system
    EXPECT_EQ(p.colour(Page0::kSystem), qset_page::kBlue);
    EXPECT_EQ(p.colour(Page0::kDraftingWidth), qset_page::kRed);
    EXPECT_EQ(p.design_code, "None");  // S89 offers no codes
    EXPECT_EQ(p.brace_type, "K Brace");
    EXPECT_EQ(p.bay_limit, "1");
    EXPECT_TRUE(p.control(Page0::kBayLimit).Enabled());
    EXPECT_EQ(sheet.control(zf_qset::kTabs).Item(6).Caption, "Ceiling Panels *");
    EXPECT_EQ(sheet.page6.system_name, "S89");
    material = sheet.page6.material_type;
    material_colour = sheet.page6.colour(zf_qset6::kMaterialType);
    u.Click(1);
  });
  EXPECT_EQ(material, "Auto");
  EXPECT_EQ(material_colour, qset_page::kRed);
  EXPECT_EQ(registry("panel trace"), "\"S89\" \"S89\" 89 92 6000 5 1 1 0 1 0 12 \"M7\" 120 130  EOL");
  EXPECT_EQ(registry("Brace Options"), "\"K Brace\" 1 1 EOL");

  // A system whose file has no DEFAULT line is still saved with the page.
  open(0, [&](gui::TFormDriver& u, zf_qset& sheet) {
    u.Choose(c(Page0::kSystem), "Plain");
    EXPECT_TRUE(sheet.changed(0));
    u.Click(1);
  });
  EXPECT_EQ(get_record_field(registry("panel trace"), 0), "Plain");
  EXPECT_EQ(get_record_field(registry("panel trace"), 2), "89");
  EXPECT_EQ(driver_.Report(), "");
}

// Each list is made again as it drops down: a system file added while the page is open is listed
// then, and the field keeps its text.
TEST_F(PanelOptionsPage, ListsAreMadeAgainAsTheyDropDown) {
  write_setting("Zeltwall", "panel trace", "NZS NZS 90 90 6000 0 1 1 1 1 1 10 M12 100 100 EOL");
  std::vector<std::string> before, after, foundation;
  std::string text;
  open(0, [&](gui::TFormDriver& u, zf_qset& sheet) {
    Page0& p = sheet.page0;
    const auto items = [&p](int id) {
      std::vector<std::string> v;
      for (const auto& item : p.control(id).Items()) v.push_back(item.Caption);
      return v;
    };
    write_file("Later", "BRACE_MATERIAL 1 STRAP 3\r\n");
    before = items(Page0::kSystem);
    u.DropDown(c(Page0::kSystem));
    after = items(Page0::kSystem);
    text = p.control(Page0::kSystem).Text();
    u.DropDown(c(Page0::kFoundation));
    foundation = items(Page0::kFoundation);
    u.Click(2);
  });
  EXPECT_EQ(std::count(before.begin(), before.end(), "Later"), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), "Later"), 1);
  EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
  EXPECT_EQ(text, "NZS");
  EXPECT_EQ(foundation, (std::vector<std::string>{"Class A", "Class B", "Class C", "Class D", "Class E"}));
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(PanelOptionsPage, AnEmptyLengthRefusesThePanelOptionsAndSaysSo) {
  const std::string trace = "NZS NZS 90 90 6000 0 1 1 1 1 1 10 M1 100 100 EOL";
  write_setting("Zeltwall", "panel trace", trace);
  write_setting("Zeltwall", "Brace Options", "\"X Brace\" 1 4 EOL");
  open(0, [&](gui::TFormDriver& u, zf_qset&) {
    u.Type(c(Page0::kDraftingWidth), "");
    u.Type(c(Page0::kBayLimit), "0");
    u.Click(1);
  });
  EXPECT_EQ(registry("panel trace"), trace);
  EXPECT_EQ(layer_zero_text("panel trace"), trace);
  EXPECT_EQ(registry("Brace Options"), "\"X Brace\" 1 1 EOL");  // stored anyway, the limit at least 1
  const std::string t = said();
  EXPECT_NE(t.find("Error Panel Trace Settings..."), std::string::npos);
  EXPECT_EQ(t.find("Settings Saved as Required"), std::string::npos);
  EXPECT_NE(t.find("\nSome Settings Were Not Saved...\n"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// A cluster flag is "1" or "0" as the page writes it: any other text is refused naming the setting
// and the field, never read as off.
TEST_F(PanelOptionsPage, ADamagedClusterFlagIsRefused) {
  const struct {
    const char* flag;
    bool on;
  } cases[] = {{"9OO", false}, {"1,5", false}, {"nan", false}, {"1", true}};
  for (const auto& k : cases) {
    // The job's copy on the drawing is the one read.
    const std::string trace = std::string("NZS NZS 90 90 6000 0 1 1 ") + k.flag + " 0 0 10 M12 100 100 EOL";
    write_setting("Zeltwall", "panel trace", trace);
    set_layer_zero_text("panel trace", trace);
    const bool damaged = std::string(k.flag) != "1";
    bool on = false;
    if (!damaged)  // a damaged one must not open the sheet
      open(0, [&](gui::TFormDriver& u, zf_qset& sheet) {
        on = sheet.page0.lb_clusters;
        u.Click(2);
      });
    std::string refused;
    try {
      if (damaged) zf_qset::show_page(0);
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (damaged) {
      EXPECT_EQ(refused, std::string("the wall settings: the \"panel trace\" record has a field 8 (load bearing "
                                     "clusters, \"") +
                             k.flag + "\") that is neither 1 nor 0")
          << k.flag;
    } else {
      EXPECT_EQ(refused, "");
      EXPECT_TRUE(on);
    }
  }
}

// The stored stud-bay limit is read whole: a damaged one is refused naming the setting and the
// field, never shown as 1.
TEST_F(PanelOptionsPage, ADamagedBayLimitIsRefused) {
  write_setting("Zeltwall", "panel trace", "NZS NZS 90 90 6000 0 1 1 1 1 1 10 M12 100 100 EOL");
  for (const char* limit : {"9OO", "1,5", "nan", "3"}) {
    const std::string brace = std::string("\"K Brace\" 1 ") + limit + " EOL";
    write_setting("Zeltwall", "Brace Options", brace);
    set_layer_zero_text("Brace Options", brace);
    const bool damaged = std::string(limit) != "3";
    std::string shown;
    if (!damaged)  // a damaged one must not open the sheet
      open(0, [&](gui::TFormDriver& u, zf_qset& sheet) {
        shown = sheet.page0.bay_limit;
        u.Click(2);
      });
    std::string refused;
    try {
      if (damaged) zf_qset::show_page(0);
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (damaged)
      EXPECT_EQ(refused, std::string("the wall settings: the \"Brace Options\" record has a field 2 (bay limit, \"") +
                             limit + "\") that is no number");
    else
      EXPECT_EQ(shown, "3") << refused;
  }
}
