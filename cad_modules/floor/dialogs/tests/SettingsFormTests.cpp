// The floor settings form as the designer drives it: what it opens on and from where, the member
// lists, the layout picture, the change colours, Save, the system defaults, the "More" menu and
// the saved models.
#include <gtest/gtest.h>

#include "common/controls/tests/TestColours.h"
#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "common/text/text_helpers.h"
#include "floor/dialogs/floor_pictures.h"
#include "floor/dialogs/zj_jset.h"
#include "floor/library/floor_settings.h"
#include "floor/library/tests/FloorLibrarySession.h"
#include "gui/Headless.h"
#include "gui/canvas/RecordingCanvas.h"

using gui::TFormDriver;

namespace {

class SettingsForm : public FloorLibrary {
 protected:
  void SetUp() override {
    FloorLibrary::SetUp();
    set_sysvar_integer("dimzin", 0);
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
  }
  void TearDown() override {
    EXPECT_EQ(driver_.Report(), "");
    FloorLibrary::TearDown();
  }
  static zj_jset& form(TFormDriver& u) { return static_cast<zj_jset&>(u.Form()); }
  static std::string items(TFormDriver& u, const char* id) {
    std::string text;
    for (int i = 0; i < u[id].ItemCount(); ++i) text += u[id].Item(i).Caption + "|";
    return text;
  }
  static std::string stored() {
    std::string text;
    read_setting("Zeltfloor", "Zf_main", text);
    return text;
  }
  gui::THeadlessDriver driver_;
};

// A saved record of the system "Generic" with every load 0.
const char* const kZeroLoads =
    "Set \"Generic\" \"C20019\" \"C20019\" \"C20015\" \"C20015\" 450 3300 1 1 1 1 0 2450 X 0 0 0 0 0  x x x ENDDV";

}  // namespace

TEST_F(SettingsForm, ZeroLoadsOpenAsTheBuiltInLoadsAndSaveStoresThem) {
  write_setting("Zeltfloor", "Zf_main", kZeroLoads);
  driver_.OnModal("zj_jset", [](TFormDriver& u) {
    EXPECT_EQ(u["1011"].Text() + " " + u["1013"].Text() + " " + u["1014"].Text() + " " + u["1016"].Text() + " " +
                  u["1010"].Text(),
              "0.200 1.500 0.110 0.000 1.500");
    EXPECT_EQ(u["1021"].Caption(), "Floor Settings Retrieved From Registers...");
    EXPECT_EQ(u["1001"].Text() + " " + u["1002"].Text() + " " + u["1005"].Text(), "Generic C20019 C20015");
    EXPECT_EQ(u["1006"].Text(), "450");
    u.Click(1);
  });
  zj_jset::show_floor_settings();
  const std::string saved = stored();
  EXPECT_EQ(saved.substr(0, 4), "Set ");
  EXPECT_EQ(get_record_field(saved, 15) + " " + get_record_field(saved, 16) + " " + get_record_field(saved, 17) + " " +
                get_record_field(saved, 18) + " " + get_record_field(saved, 19),
            "0.200 1.500 0.110 0.000 1.500");
  // The drawing now holds the record: the next opening says so.
  driver_.OnModal("zj_jset", [](TFormDriver& u) {
    EXPECT_EQ(u["1021"].Caption(), "Floor Settings Retrieved From Current Drawing...");
    u.Click(2);
  });
  zj_jset::show_floor_settings();
}

TEST_F(SettingsForm, ABuiltInRecordSaysSoAndCancelStoresNothing) {
  driver_.OnModal("zj_jset", [](TFormDriver& u) {
    EXPECT_EQ(u["1021"].Caption(), "Floor Settings Retrieved From Defaults...");
    EXPECT_EQ(form(u).picture, 1301);  // inline end bearers, doubled internal bearers, shown at once
    u.Type("1006", "600").Click(2);
  });
  zj_jset::show_floor_settings();
  EXPECT_EQ(stored(), "");
}

// A damaged record is mended in the form: the refusal is told, the form opens on the built-in
// settings, and Save writes them over the damaged record (the other floor commands refuse it).
TEST_F(SettingsForm, ADamagedRecordOpensTheBuiltInSettingsToMendIt) {
  write_setting(
      "Zeltfloor", "Zf_main",
      "Set \"Generic\" \"C20019\" \"C20019\" \"C20015\" \"C20015\" 45O 3300 1 1 1 1 0 2450 X 0.2 1.5 0.11 0 1.5  x x x "
      "ENDDV");
  driver_.OnModal("zj_jset", [](TFormDriver& u) {
    EXPECT_EQ(u["1021"].Caption(), "Floor Settings Retrieved From Defaults...");
    EXPECT_EQ(u["1006"].Text(), "450");
    u.Click(1);
  });
  zj_jset::show_floor_settings();
  EXPECT_NE(h().transcript.text().find("has a field 6 (joist spacing, \"45O\") that is no number"), std::string::npos)
      << h().transcript.text();
  EXPECT_EQ(get_record_field(stored(), 6), "450");
}

TEST_F(SettingsForm, ATypedSpacingTurnsBlueAndIsSaved) {
  driver_.OnModal("zj_jset", [](TFormDriver& u) {
    EXPECT_NE(form(u).coloured[zj_jset::kJoistSpacing].text_colour(), kBlue);
    u.Type("1006", "450");  // the same text: no change
    EXPECT_NE(form(u).coloured[zj_jset::kJoistSpacing].text_colour(), kBlue);
    u.Type("1006", "300");
    EXPECT_EQ(form(u).coloured[zj_jset::kJoistSpacing].text_colour(), kBlue);
    EXPECT_NE(form(u).coloured[zj_jset::kDatum].text_colour(), kBlue);
    u.Click(1);
  });
  zj_jset::show_floor_settings();
  EXPECT_EQ(get_record_field(stored(), 6), "300");
}

// A length or load typed that is no number ("45O", "1,5", "0.2kPa") is refused on Save with the
// field named and the form left open, what was typed kept; the spacing was saved as 0 and the
// load as its leading digits. Mended, Save keeps what is typed.
TEST_F(SettingsForm, ATypedLengthOrLoadThatIsNoNumberIsRefusedWithTheFormOpen) {
  const struct {
    const char *id, *typed, *alert;
  } cases[] = {
      {"1006", "45O", "The \"Joist Spacing\" is not a length to amend"},
      {"1008", "", "The \"Floor Datum\" is not a length to amend"},
      {"1011", "1,5", "The \"Dead Load (kpa)\" is not a number to amend"},
      {"1013", "0.2kPa", "The \"Live Load (kpa)\" is not a number to amend"},
      {"1010", "", "The \"Design Point Load (kN)\" is empty to amend"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.typed);
    h().transcript.clear();
    std::string kept;
    driver_.OnModal("zj_jset", [&](TFormDriver& u) {
      const std::string shown = u[c.id].Text();
      u.Type(c.id, c.typed).Click(1);
      kept = u[c.id].Text();
      u.Type(c.id, shown).Click(1);
    });
    zj_jset::show_floor_settings();
    EXPECT_EQ(kept, c.typed);
    EXPECT_NE(h().transcript.text().find(c.alert), std::string::npos) << h().transcript.text();
  }
  EXPECT_EQ(get_record_field(stored(), 6) + " " + get_record_field(stored(), 15), "450 0.200");
}

TEST_F(SettingsForm, MemberListsFollowTheUsageLettersAndNoneDisablesItsChoices) {
  write_file("Generic",
             "[MEMBER]\r\n"
             "MEMBER \"SI\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 SI 0000 NA 4.44 75 1 x ENDMV\r\n"
             "MEMBER \"E\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 E 0000 NA 4.44 75 1 x ENDMV\r\n"
             "MEMBER \"J\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 J 0000 NA 4.44 75 1 x ENDMV\r\n");
  driver_.OnModal("zj_jset", [](TFormDriver& u) {
    u.DropDown("1004");
    EXPECT_EQ(items(u, "1004"), "NONE|SI|");
    EXPECT_EQ(form(u).picture, 1302);  // the internal bearers in red
    u.DropDown("1002");
    EXPECT_EQ(items(u, "1002"), "E|NONE|");
    u.Choose("1002", "NONE");
    EXPECT_FALSE(u["1017"].Enabled());
    EXPECT_EQ(form(u).values.end_bearers, 0);
    // No end bearers, internal bearers in line and single: the end-bearer highlight is 101.
    u.Check("1018", true).Check("1019", false);
    u.Focus("1002");
    EXPECT_EQ(form(u).picture, 101);
    // Internal bearers in line and doubled have no picture: it stays as it was.
    u.Check("1019", true);
    EXPECT_EQ(form(u).picture, 101);
    u.DropDown("1004");
    u.Choose("1004", "NONE");
    EXPECT_FALSE(u["1018"].Enabled() || u["1019"].Enabled());
    EXPECT_TRUE(u["1007"].ReadOnly());
    EXPECT_EQ(form(u).picture, 701);
    u.Click(1);
  });
  zj_jset::show_floor_settings();
  const std::string saved = stored();
  EXPECT_EQ(get_record_field(saved, 2) + " " + get_record_field(saved, 8) + " " + get_record_field(saved, 10),
            "NONE 0 0");
}

TEST_F(SettingsForm, LayoutPicturesFollowTheTable) {
  struct Case {
    bool end, internal, inline_end, inline_internal, double_internal, side;
    framing_kind kind;
    int picture;
  };
  using k = framing_kind;
  const Case cases[] = {{true, true, false, false, false, true, k::none, 1001},
                        {true, true, false, false, true, true, k::side_bearer, 1105},
                        {true, true, false, true, true, true, k::joist, 0},
                        {true, true, true, true, true, true, k::end_bearer, 404},
                        {true, false, false, true, true, true, k::internal_bearer, 601},
                        {true, false, true, false, false, true, k::side_bearer, 504},
                        {false, true, false, false, false, true, k::end_bearer, 0},
                        {false, true, true, false, true, true, k::side_bearer, 904},
                        {false, true, false, true, false, true, k::end_bearer, 101},
                        {false, false, true, true, true, true, k::side_bearer, 703},
                        {true, true, false, false, false, false, k::side_bearer, 1001}};
  for (const Case& c : cases) {
    EXPECT_EQ(layout_picture(c.end, c.internal, c.inline_end, c.inline_internal, c.double_internal, c.side, c.kind),
              c.picture)
        << c.picture;
    framing_art art;
    if (c.picture) {
      EXPECT_TRUE(framing_art_of(c.picture, art)) << c.picture;
    }
  }
  // 58 pictures in all, each painted with its highlighted kind in red.
  int pictures = 0;
  for (int n = 100; n < 1400; ++n) {
    framing_art art;
    const bool option_picture = (n >= 165 && n <= 169) || (n >= 188 && n <= 199);
    if (option_picture || !framing_art_of(n, art)) continue;
    ++pictures;
    gui::TRecordingCanvas canvas;
    paint_framing_picture(canvas, {0, 0, 225, 125}, art);
    bool red = false;
    for (const gui::RCanvasOp& op : canvas.Ops()) red = red || op.Pen.Color == kRed;
    EXPECT_EQ(red, art.highlight != framing_kind::none) << n;
  }
  EXPECT_EQ(pictures, 58);
}

TEST_F(SettingsForm, ImperialDrawingsShowPoundsPerSquareFoot) {
  set_sysvar_integer("lunits", 4);
  write_setting("Zeltfloor", "Zf_main", kZeroLoads);
  driver_.OnModal("zj_jset", [](TFormDriver& u) {
    EXPECT_EQ(u["1011"].Text(), "4.177");  // 0.200 kPa
    EXPECT_EQ(u["1111"].Caption(), "Dead Load (psf)");
    EXPECT_EQ(u["1110"].Caption(), "Point Load (kip)");
    u.Click(1);
  });
  zj_jset::show_floor_settings();
  EXPECT_EQ(get_record_field(stored(), 15), "0.200");
  // The point load left as shown, 0.337 kips, keeps its 1.500 kN (0.337 kips are 1.499 kN).
  EXPECT_EQ(get_record_field(stored(), 19), "1.500");
  // 450 mm shows as 1'-6" with no decimals; left as shown it keeps its 450, not the 457 of 18".
  EXPECT_EQ(get_record_field(stored(), 6), "450");
  EXPECT_EQ(get_record_field(stored(), 13), "2450");
}

TEST_F(SettingsForm, ChoosingASystemLoadsItsDefaults) {
  install("Generic.da7", "Generic");
  write_file("Other",
             "FLOOR_DEFAULT \"Other\" C1 C2 C3 NONE 500 3000 1 0 0 0 0 1900 1 0.300 2.000 0.150 0.500 "
             "9.000 0 x x ENDDV\r\n");
  driver_.OnModal("zj_jset", [](TFormDriver& u) {
    u.DropDown("1001");
    EXPECT_EQ(items(u, "1001"), "Generic|Other|");
    u.Choose("1001", "Other");
    EXPECT_EQ(u["1021"].Caption(), "Floor Settings Retrieved From System Defaults...");
    EXPECT_EQ(u["1006"].Text() + " " + u["1008"].Text() + " " + u["1004"].Text(), "500 1900 NONE");
    EXPECT_EQ(form(u).coloured[zj_jset::kJoistSpacing].text_colour(), kBlue);  // changed
    EXPECT_EQ(u["1010"].Text(), "1.500");                                      // the point load stays
    u.Type("1006", "700").Click(zj_jset::kDefaults);
    EXPECT_EQ(u["1006"].Text(), "500");
    u.Click(2);
  });
  zj_jset::show_floor_settings();
}

TEST_F(SettingsForm, TheMoreMenuOpensTheOptionFormsOverTheSettings) {
  install("Generic.da7", "Generic");
  driver_.OnModal("zj_jset", [this](TFormDriver& u) {
    const struct {
      const char* item;
      const char* form;
    } menu[] = {{"32772", "zf_prefix"}, {"32773", "zj_colour"}, {"228", "zj_bpset"}, {"32778", "zj_jus_options"}};
    for (const auto& m : menu) {
      driver_.OnModal(m.form, [](TFormDriver& o) { o.Click(2); });
      u.Click(zj_jset::kMore).ClickMenu(m.item);
    }
    // Save As Default writes the current settings over the system's FLOOR_DEFAULT record.
    u.Type("1006", "550").Click(zj_jset::kMore).ClickMenu("32774");
    u.Click(2);
  });
  zj_jset::show_floor_settings();
  EXPECT_NE(file_bytes("Generic").find("FLOOR_DEFAULT \"Generic\" \"C20019\" \"C20019\" \"C20015\" \"C20015\" 550 "),
            std::string::npos);
  EXPECT_NE(transcript().find("\nDefaults Restored...\n"), std::string::npos);
}

TEST_F(SettingsForm, ModelsAreSavedRestoredAndDeleted) {
  write_file("Generic",
             "MEMBER \"Garage\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 J 0000 NA 4.44 75 1 x ENDMV\r\n"
             "SMODEL \"GARAGE\" \"Generic\" \"A\" \"B\" \"C\" \"D\" 1 2 1 1 1 1 1 3 X 0.900 1 1 1 1 x x x ENDDV\r\n"
             "\r\n");
  driver_.OnModal("zj_jset", [this](TFormDriver& u) {
    // "Garage" replaces the model "GARAGE"; a double click takes a listed description over.
    driver_.OnModal("zj_model", [](TFormDriver& m) {
      EXPECT_EQ(items(m, "1001"), "GARAGE|");
      m.Type("1000", "Garage").Click(1);
    });
    u.Type("1011", "0.400").Click(zj_jset::kMore).ClickMenu("32775");
    driver_.OnModal("zj_model", [](TFormDriver& m) { m.Type("1000", "Deck").Click(1); });
    u.Type("1011", "0.500").Click(zj_jset::kMore).ClickMenu("32775");
    driver_.OnModal("zj_model", [](TFormDriver& m) { m.Choose("1001", "Deck").DblClick("1001").Click(1); });
    u.Type("1011", "0.600").Click(zj_jset::kMore).ClickMenu("32775");
    // Restoring "garage" brings its dead load back.
    driver_.OnModal("zj_options", [](TFormDriver& l) { l.Choose("1033", "Garage").Click(1); });
    u.Click(zj_jset::kMore).ClickMenu("32776");
    EXPECT_EQ(u["1011"].Text(), "0.400");
    EXPECT_EQ(u["1021"].Caption(), "Floor Settings Retrieved From a Saved Model...");
    driver_.OnModal("zj_options", [](TFormDriver& l) { l.Choose("1033", "Deck").Click(1); });
    u.Click(zj_jset::kMore).ClickMenu("32777");
    u.Click(2);
  });
  zj_jset::show_floor_settings();
  const std::string bytes = file_bytes("Generic");
  EXPECT_EQ(bytes.find("GARAGE"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("Deck"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("MEMBER \"Garage\""), std::string::npos);
  EXPECT_NE(bytes.find("[SAVED MODELS]\r\nSMODEL \"Garage\" \"Generic\" "), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos) << bytes;  // empty lines gone with the deletion
  EXPECT_NE(transcript().find("\nModel Deleted from Data File...\n"), std::string::npos);
}
