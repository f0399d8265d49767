// The job truss settings dialog against the host in-process, driven by the headless driver: the
// spacings carried over, the units of the snow load, the pitch checks of Save, the one record
// layout both editors read, the system defaults, and the form as a person sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TrussLibrarySession.h"
#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "truss/dialogs/zt_truss_set.h"

using namespace zelttruss;

namespace {

class TrussSetDialog : public TrussLibrarySession {
 protected:
  TrussSetDialog() : TrussLibrarySession("truss-set-") {}
  // c:tset with the user's actions; answers the saved TRUSS_SET record of the drawing.
  std::string run_tset(const std::function<void(gui::TFormDriver&)>& user) {
    driver_.OnModal("zt_truss_set", user);
    zt_truss_set::run_tset();
    return layer_zero_text("zt_main");
  }
  std::string file_text() {
    std::ifstream in(library_ + "Generic.da6", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  gui::THeadlessDriver driver_;
};

const zt_truss_set& form_of(gui::TFormDriver& u) { return static_cast<const zt_truss_set&>(u.Form()); }

}  // namespace

// A new truss spacing carries over to the truncated trusses and the jacks, shown red; the typed
// one is blue.
TEST_F(TrussSetDialog, ANewTrussSpacingCarriesOverToTheJacks) {
  layer_zero_text("zt_main");
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Generic 600 600 600 1500 N2-SHEET 22500 0001 200 3 200 800 1 0 2440 0 0 0 EOL 0 0");
  std::string trunc, jacks, next;
  gui::TColor typed = 0, carried = 0, next_colour = 0;
  const std::string saved = run_tset([&](gui::TFormDriver& u) {
    u.Type("1031", "900");
    trunc = u["1006"].Text();
    jacks = u["1002"].Text();
    next = u["1011"].Text();
    typed = form_of(u).state(zt_truss_set::kTrussSpacing).text_colour();
    carried = form_of(u).state(zt_truss_set::kTruncSpacing).text_colour();
    next_colour = form_of(u).state(zt_truss_set::kNextJack).text_colour();
    u.Click(1);
  });
  EXPECT_EQ(trunc, "900");
  EXPECT_EQ(jacks, "900");
  EXPECT_EQ(next, "1100");
  EXPECT_EQ(typed, kBlue);
  EXPECT_EQ(carried, kRed);
  EXPECT_EQ(next_colour, kRed);
  EXPECT_EQ(saved, "TRUSS_SET Generic 900 600 900 1500 N2-SHEET 22500 0001 200 3 200 1100 1 900 2440 0 0 0 EOL 0 0");
  std::string stored;
  read_setting("Zelttruss", "Zt_main", stored);
  EXPECT_EQ(stored, saved);
  EXPECT_EQ(driver_.Report(), "");
}

// OK stores only numbers: a stored spacing "9OO" is shown as it stands and refused, as are a typed
// snow load "0,5" and a roof pitch "22.5x", naming the field; the settings stay as they were,
// where "9OO" was shown as 9 and a typed text that did not read kept the stored value unsaid.
TEST_F(TrussSetDialog, OkRefusesAValueThatIsNoNumberNamingIt) {
  const std::string good =
      "TRUSS_SET Generic 600 600 600 1500 N2-SHEET 22500 0001 200 3 200 800 1 0 2440 0 0 0 EOL 0 0";
  const struct {
    const char *stored_spacing, *id, *typed, *alert;
  } cases[] = {{"9OO", "", "", "alert Sorry...Truss Spacing is Incorrect..."},
               {"600", "1035", "0,5", "alert Sorry...Snow Load is Incorrect..."},
               {"600", "1007", "22.5x", "alert Sorry...Roof Pitch is Incorrect..."},
               {"600", "1031", "6OO", "alert Sorry...Truss Spacing is Incorrect..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    std::string record = good;
    record.replace(record.find(" 600 "), 5, std::string(" ") + c.stored_spacing + " ");
    set_layer_zero_text("zt_main", record);
    h().command_log.clear();
    std::string spacing;
    const std::string saved = run_tset([&](gui::TFormDriver& u) {
      spacing = u["1031"].Text();
      if (*c.id) u.Type(c.id, c.typed);
      u.Click(1);
      u.Click(2);
    });
    EXPECT_EQ(spacing, c.stored_spacing);
    EXPECT_NE(log().find(c.alert), std::string::npos) << log();
    EXPECT_EQ(saved, record);
  }
}

// Stored in kPa, shown in psf in a drawing that is not decimal; lengths in its units, and a length
// left as shown keeps its stored millimetres (the shown text is rounded to the drawing's places).
TEST_F(TrussSetDialog, AnImperialDrawingShowsPsfAndInchesAndStoresMetric) {
  set_sysvar_integer("lunits", 4);
  set_sysvar_integer("luprec", 3);
  set_layer_zero_text(
      "zt_main",
      "TRUSS_SET Generic 1500 1500 1500 1500 W35N-SHEET@0.500 25000 000 200 3 200 1600 1 0 2440 0 0 0 EOL 0");
  std::string snow, label, wind_label, spacing;
  const std::string saved = run_tset([&](gui::TFormDriver& u) {
    snow = u["1035"].Text();
    label = u["1133"].Caption();
    wind_label = u["1132"].Caption();
    spacing = u["1031"].Text();
    u.Click(1);
  });
  EXPECT_EQ(snow, "10.443");
  EXPECT_EQ(label, "Snow Load (psf)");
  EXPECT_EQ(wind_label, "Wind Load (mph)");
  EXPECT_EQ(spacing, "4'-11\"") << "59.055 inches to the nearest eighth";
  EXPECT_EQ(get_record_field(saved, 6), "W35N-SHEET@0.500");
  EXPECT_EQ(get_record_field(saved, 2), "1500");
  EXPECT_EQ(get_record_field(saved, 15), "2440");
}

// Save needs both pitches above one degree; a refused Save leaves the drawing and the registry.
TEST_F(TrussSetDialog, SaveNeedsBothPitchesAboveOneDegree) {
  const struct {
    const char* roof;
    const char* verandah;
    const char* alert;
  } cases[] = {{"0.5", "7.5", "Sorry...Roof Pitch is Incorrect..."},
               {"22.5", "0.5", "Sorry...Verandah Pitch is Incorrect..."},
               {"22.5", "7.5", nullptr}};
  for (const auto& c : cases) {
    host::Host::reset();
    write_setting("Zeltseries", "library path", library_);
    const std::string before = read_job_truss_settings();
    bool stayed = false;
    const std::string saved = run_tset([&](gui::TFormDriver& u) {
      u.Click(zt_truss_set::kShowLess);
      u.Type("1007", c.roof).Type("1008", c.verandah).Click(1);
      stayed = u.Form().ModalResult() == gui::mrNone;
      if (stayed) u.Click(2);
    });
    EXPECT_EQ(stayed, c.alert != nullptr) << c.roof << " " << c.verandah;
    EXPECT_EQ(log().find(std::string("alert ") + (c.alert ? c.alert : "Sorry")) != std::string::npos,
              c.alert != nullptr)
        << log();
    if (c.alert) {
      EXPECT_EQ(saved, before);
    } else {
      EXPECT_EQ(get_record_field(saved, 7), "22500");
      EXPECT_EQ(get_record_field(read_job_verandah_settings(), 5), "7500");
    }
    EXPECT_EQ(driver_.Report(), "") << c.roof << " " << c.verandah;
  }
}

// What the dialog does not show goes back as it was read: the sheet's second pitch and pitch
// mode, and a stored index whose text was typed over with one the list does not hold.
TEST_F(TrussSetDialog, FieldsTheDialogDoesNotShowGoBackAsRead) {
  const std::string sheet =
      "TRUSS_SET \"Generic\" 900 900 900 1500 N2-SHEET \"22500 30000\" 0001 200 2 200 1100 0 0 2440 0 5 2 EOL 0 0";
  set_layer_zero_text("zt_main", sheet);
  std::string pitch, construction;
  const std::string saved = run_tset([&](gui::TFormDriver& u) {
    pitch = u["1007"].Text();
    construction = u["1113"].Text();
    u.Type("1112", "Something typed");
    u.Click(1);
  });
  EXPECT_EQ(pitch, "22.500");
  EXPECT_EQ(construction, "Rammed Earth");
  EXPECT_EQ(get_record_field(saved, 1), "Generic");
  EXPECT_EQ(get_record_field(saved, 7), "22500 30000");
  EXPECT_EQ(get_record_field(saved, 10), "2");
  EXPECT_EQ(get_record_field(saved, 17), "5");
  EXPECT_EQ(get_record_field(saved, 18), "2");
  EXPECT_EQ(get_record_field(saved, 19), "EOL");
  EXPECT_EQ(get_record_field(saved, 21), "0");

  // And a record of the dialog's own reads back the same after a second Save.
  EXPECT_EQ(run_tset([](gui::TFormDriver& u) { u.Click(1); }), saved);
}

// A system chosen from the list brings its default line, shown red; "Make System Default" run
// twice leaves the file as long as it was.
TEST_F(TrussSetDialog, SystemDefaultsComeFromAndGoToTheDataFile) {
  set_layer_zero_text("zt_main",
                      "TRUSS_SET Generic 600 600 600 1500 W35N-SHEET 22500 0001 200 3 200 800 1 0 2440 0 0 0 EOL 0");
  const auto line_count = [this] {
    const std::string t = file_text();
    return static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n'));
  };
  const std::size_t lines = line_count();
  std::string spacing;
  gui::TColor colour = 0;
  run_tset([&](gui::TFormDriver& u) {
    // A new system's loadings and battens are offered for restore after each save.
    for (int i = 0; i < 2; ++i) driver_.OnModal("zt_restore", [](gui::TFormDriver& r) { r.Click(2); });
    u.DropDown("1109").Choose("1109", "Generic");
    spacing = u["1031"].Text();
    colour = form_of(u).state(zt_truss_set::kTrussSpacing).text_colour();
    u.Click(zt_truss_set::kMore).ClickMenu(std::to_string(zt_truss_set::kMakeDefault));
    u.Click(zt_truss_set::kMore).ClickMenu(std::to_string(zt_truss_set::kMakeDefault));
    u.Click(2);
  });
  EXPECT_EQ(spacing, "900");  // the W35N line of the system
  EXPECT_EQ(colour, kRed);
  EXPECT_EQ(line_count(), lines);
  EXPECT_NE(file_text().find("\nSHEET_TRUSS GENERIC 900 900 900 1500 W35N-SHEET 22500"), std::string::npos)
      << file_text();
}

// As a person sees it: the short form without the verandah rows, the long one with them, the
// stored values red and a typed one blue on white.
TEST_F(TrussSetDialog, RendersBothFormsWithTheRedAndBlueLooks) {
  gui::qt::Initialise();
  auto d = gui::CreateForm<zt_truss_set>();
  d->settings.load_job_settings();
  d->settings.load_verandah_settings();
  d->OnInitDialog();
  ASSERT_TRUE(gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zelttruss_truss_set_short.png"));
  gui::TRasterImage image = gui::qt::GrabForm(*d);
  EXPECT_EQ(image.Width, 456);
  EXPECT_EQ(image.Height, 365);
  EXPECT_FALSE(d->control(zt_truss_set::kVerandahPitch).Visible());
  // Text pixels of the colour inside the control (its letters are smoothed: the channel dominates).
  const auto has_colour = [](const gui::TRasterImage& img, const gui::TControl& c, gui::TColor colour) {
    for (int y = c.Top(); y < c.Top() + c.Height(); ++y)
      for (int x = c.Left(); x < c.Left() + c.Width(); ++x) {
        const std::uint32_t p = img.At(x, y);
        const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (colour == kRed ? r > 180 && g < 90 && b < 90 : b > 180 && r < 90 && g < 90) return true;
      }
    return false;
  };
  for (int id : {zt_truss_set::kTrussSpacing, zt_truss_set::kEaveSearch, zt_truss_set::kRoofRl})
    EXPECT_TRUE(has_colour(image, d->control(id), kRed)) << id;
  d->control(zt_truss_set::kShowLess).OnClick(d->control(zt_truss_set::kShowLess));
  EXPECT_TRUE(d->long_form());
  d->control(zt_truss_set::kMinEave).SetText("250");
  ASSERT_TRUE(gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zelttruss_truss_set_long.png"));
  image = gui::qt::GrabForm(*d);
  EXPECT_EQ(image.Height, 431);
  EXPECT_TRUE(d->control(zt_truss_set::kVerandahPitch).Visible());
  EXPECT_TRUE(has_colour(image, d->control(zt_truss_set::kMinEave), kBlue));
  EXPECT_TRUE(has_colour(image, d->control(zt_truss_set::kVerandahSpacing), kRed));
}
