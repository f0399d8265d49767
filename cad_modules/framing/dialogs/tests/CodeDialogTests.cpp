// The code frame and code beam dialogs against the host in-process: the dead load calculator of
// the tools module, coding panels and beams, the tab between the two, and both as people see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "framing/dialogs/zf_add_beam.h"
#include "framing/dialogs/zf_code_beam.h"
#include "framing/dialogs/zf_code_frame.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "host/DrawingIo.h"
#include "host/Modules.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace pr = panel_records;
using gui::TFormDriver;

namespace {

constexpr const char* kSystem =
    "AVAILABLE_WIND N1 N2 W35\r\n"
    "AVAILABLE_LOAD Sheet Tile\r\n"
    "MODEL-M1 \"Frame One\" 1 2 3 4 70 6 7 8 EOL\r\n"
    "BEAM \"B1\" \"None\" 200 75 0 \"Lipped Cee\" \"None\" \"None\" 0 \"Sys\" 2440 122\r\n"
    "BEAM \"W1\" \"P2\" 250 90 0 \"Webbed\" \"Web note\" \"None\" 0 \"Sys\" 2440 5\r\n"
    "BUILD_SETTINGS 1 2 3 4 5 6 7 8 9 10 11 12 YES 14 15 16 17 18 1010\r\n";
constexpr const char* kSysTrace = "Sys Sys 75 75 7500 0 1 1 1 1 1 10 X 100 100 EOL";

class CodeDialog : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    write_file("Sys", kSystem);
    set_layer_zero_text(pr::kTrace, kSysTrace);
    set_sysvar_integer("luprec", 0);
  }
  void load_tools() {
    std::string error;
    ASSERT_EQ(h().modules().load(TOOLS_MODULE_PATH, &error), RTNORM) << error;
  }
  // Every entity of the drawing, as a selection.
  static void all(sds_name ss) { ASSERT_EQ(sds_ssget("X", nullptr, nullptr, nullptr, ss), RTNORM); }
  std::string transcript() { return h().transcript.text(); }
  std::string saved_traces() {
    const std::string path = library_ + "coded.dxf";
    host::save_drawing(h().drawing(), path);
    return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_traces.py '" + path + "' 2>&1");
  }
  gui::THeadlessDriver driver_;
};

std::string registry_text(const char* name) {
  std::string text;
  read_setting(pr::kRegistrySection, name, text);
  return text;
}

}  // namespace

// The dead load calculator answers in kPa; the dialog shows kPa in metric drawings and psf in
// imperial ones, and leaves the mass alone when the answer is no load or the calculator is
// cancelled (an earlier run's answer is not taken again).
TEST_F(CodeDialog, DeadLoadOfTheToolsModuleInTheDrawingsUnits) {
  load_tools();
  struct Case {
    int lunits;
    const char* answer;
    const char* shown;
  } cases[] = {{2, "0.5", "0.500"}, {4, "0.5", "10.443"}, {2, "<esc>", "0.11"}, {2, "0", "0.11"}, {2, "-1", "0.11"}};
  for (const Case& c : cases) {
    set_sysvar_integer("lunits", c.lunits);
    script(std::string(c.answer) + "\n");
    std::string external, internal;
    driver_.OnModal("zf_code_frame", [&](TFormDriver& u) {
      u.Click(zf_code_frame::kExternalCalculator);
      external = u.Form().Item(zf_code_frame::kExternalMass).Text();
      u.Click(zf_code_frame::kCancel);
    });
    zf_code_frame::edit_defaults();
    const std::string expected = c.lunits == 2 || std::string(c.shown) != "0.11" ? c.shown : "";
    EXPECT_EQ(external, expected) << c.lunits << " " << c.answer;
  }
  EXPECT_NE(transcript().find("\nValue Transfered OK...\n"), std::string::npos);
  EXPECT_EQ(driver_.Report(), "");
}

// "Code Frame" on two traces: each gets the five records and the wall layer of its support
// type, the colour 256 of a structural wall becomes 212, and every regeneration step is due again.
TEST_F(CodeDialog, CodingTwoTracesAsStructuralWalls) {
  set_layer_zero_text(pr::kCode, "0 2400 2400 2400 0 X X E C X X 0 0 1 X X 256 EOL");
  set_layer_zero_text("panel Status", "1 1 1 1 1 1 1 EOL");
  sds_name first, second, ss;
  add_trace(90, first);
  set_xdata_text(first, pr::kTrace, kSysTrace);
  set_xdata_text(first, pr::kCode, "0 2400 2400 2400 0 W 17 E C X X 0 0 1 X X 256 EOL");
  add_trace(90, second);
  set_xdata_text(second, pr::kBeam, pr::kDefaultBeam);
  all(ss);
  std::string label;
  driver_.OnModal("zf_code_frame", [&](TFormDriver& u) {
    label = u.Form().Item(code_dialog::kSourceLabel).Caption();
    u.Choose("1054", "Structural").Type("1007", "2700").Click(zf_code_frame::kOk);
  });
  zf_code_frame::code_picked(ss);
  sds_ssfree(ss);
  EXPECT_EQ(label, "WARNING...Default Values");  // the picked panel has no load of its own
  EXPECT_EQ(driver_.Report(), "");

  for (const sds_name* e : {&first, &second}) {
    EXPECT_EQ(fields_of(text_of(*e, pr::kTrace)), "Sys Sys 75 75 7500 0 1 1010 1 1 1 10 X 100 100 EOL");
    EXPECT_EQ(get_record_field(text_of(*e, pr::kCode), pr::code::kColour), "212");
    EXPECT_EQ(get_record_field(text_of(*e, pr::kCode), pr::code::kStartHeight), "2700");
    EXPECT_EQ(get_record_field(text_of(*e, pr::kLoad), pr::load::kSupportType), "S");
    EXPECT_EQ(text_of(*e, pr::kMaterial), pr::kDefaultLongMaterial);
    EXPECT_EQ(text_of(*e, pr::kMaterialB), "     X");
    EXPECT_EQ(text_of(*e, pr::kBeam), "");
  }
  EXPECT_EQ(get_record_field(text_of(first, pr::kCode), pr::code::kLabelNumber), "17");  // keeps its label
  EXPECT_EQ(fields_of(layer_zero_text("panel Status")), "0 0 0 0 0 0 0 EOL");
  // The defaults: the drawing keeps the roof group, the user's copy has none.
  EXPECT_EQ(get_record_field(layer_zero_text(pr::kCode), pr::code::kColour), "212");
  EXPECT_EQ(get_record_field(layer_zero_text(pr::kLoad), pr::load::kLoadGroup), "0 0 23.000 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(get_record_field(registry_text(pr::kLoad), pr::load::kLoadGroup), "0");
  EXPECT_EQ(saved_traces(),
            "trace stwall 212 90.000 90.000 panel code,panel load,panel material,panel material b,panel trace\n"
            "trace stwall 212 90.000 90.000 panel code,panel load,panel material,panel material b,panel trace\n");
}

// A wind the system does not list keeps the dialog open; Cancel then codes nothing.
TEST_F(CodeDialog, AnUnlistedWindKeepsTheDialogOpen) {
  write_file("Sys", "AVAILABLE_WIND N1 N2\r\n");
  sds_name trace, ss;
  add_trace(90, trace);
  set_xdata_text(trace, pr::kTrace, kSysTrace);
  all(ss);
  bool open_after_ok = false;
  driver_.OnModal("zf_code_frame", [&](TFormDriver& u) {
    u.Click(zf_code_frame::kOk);
    open_after_ok = u.Form().ModalResult() == gui::mrNone;
    u.Click(zf_code_frame::kCancel);
  });
  zf_code_frame::code_picked(ss);
  sds_ssfree(ss);
  EXPECT_TRUE(open_after_ok);
  EXPECT_NE(transcript().find("Sorry...Wind Load Incorrect..."), std::string::npos);
  EXPECT_EQ(text_of(trace, pr::kLoad), "");
  EXPECT_EQ(driver_.Report(), "");
}

// The lists are made as they open: what the system files hold then is listed, and the fields keep
// their texts. The beam dialog, reached through the tab, does the same.
TEST_F(CodeDialog, ListsAreMadeAsTheyOpen) {
  sds_name trace, ss;
  add_trace(90, trace);
  set_xdata_text(trace, pr::kTrace, kSysTrace);
  set_xdata_text(trace, pr::kLoad, pr::kDefaultLoad);
  all(ss);
  const auto listed = [](const TFormDriver& u, const char* id) {
    std::vector<std::string> out;
    for (const gui::TItem& i : u[id].Items()) out.push_back(i.Caption);
    return out;
  };
  std::vector<std::string> systems, winds, beam_systems;
  std::string system, wind;
  driver_.OnModal("zf_code_frame", [&](TFormDriver& u) {
    write_file("Later", kSystem);
    write_file("Sys",
               "AVAILABLE_WIND N1 N2 W35 W41\r\n" + std::string(kSystem).substr(std::string(kSystem).find("\r\n") + 2));
    wind = u["1051"].Text();
    u.DropDown("1050").DropDown("1051");
    systems = listed(u, "1050");
    winds = listed(u, "1051");
    system = u["1050"].Text();
    EXPECT_EQ(u["1051"].Text(), wind);
    u.Choose("1040", "Code Beam");
  });
  driver_.OnModal("zf_code_beam", [&](TFormDriver& u) {
    write_file("Latest", kSystem);
    u.DropDown("1050");
    beam_systems = listed(u, "1050");
    u.Click(2);  // Cancel
  });
  zf_code_frame::code_picked(ss);
  sds_ssfree(ss);
  EXPECT_EQ(std::count(systems.begin(), systems.end(), "Later"), 1);
  EXPECT_EQ(system, "Sys");
  EXPECT_EQ(winds, (std::vector<std::string>{"N1", "N2", "W35", "W41"}));
  EXPECT_EQ(std::count(beam_systems.begin(), beam_systems.end(), "Latest"), 1);
  EXPECT_EQ(driver_.Report(), "");
}

// A beam TRACE 90 wide coded as the library's 75 wide beam: corners 10 and 12 move towards 11 and
// 13, the panel records come off and the trace goes onto "Beam". Reached through the frame's tab.
TEST_F(CodeDialog, CodingATraceAsANarrowerBeam) {
  sds_name trace, ss;
  add_trace(90, trace);
  set_xdata_text(trace, pr::kTrace, kSysTrace);
  set_xdata_text(trace, pr::kLoad, pr::kDefaultLoad);
  all(ss);
  driver_.OnModal("zf_code_frame", [&](TFormDriver& u) { u.Choose("1040", "Code Beam"); });
  std::string model_enabled;
  driver_.OnModal("zf_code_beam", [&](TFormDriver& u) {
    u.Choose("1051", "B1");
    model_enabled = u.Form().Item(zf_code_beam::kModel).Enabled() ? "on" : "off";
    u.Click(zf_code_beam::kOk);
  });
  zf_code_frame::code_picked(ss);
  sds_ssfree(ss);
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(model_enabled, "off");  // no models for a lipped cee
  const std::string beam = text_of(trace, pr::kBeam);
  EXPECT_EQ(beam, "\"B1\" \"None\" 200 75 0 \"Lipped Cee\" \"None\" 0 \"Sys\" X 0 122 X X 0 X X X X X X EOL");
  EXPECT_NE(transcript().find("\nBeam Width Adjusted...\n"), std::string::npos);
  EXPECT_EQ(saved_traces(), "trace Beam 122 75.000 75.000 panel beam\n");
  EXPECT_EQ(layer_zero_text(pr::kBeam), beam);
}

// A webbed beam takes a model's width, shown in red; the record carries the model's code.
TEST_F(CodeDialog, AWebbedBeamTakesItsModelsWidth) {
  sds_name trace, ss;
  add_trace(90, trace);
  set_xdata_text(trace, pr::kBeam, "\"B1\" X 200 75 0 \"Lipped Cee\" X 0 \"Sys\" X 0 256 X X 0 X X X X X X EOL");
  all(ss);
  std::string width;
  gui::TColor colour = 0;
  driver_.OnModal("zf_code_beam", [&](TFormDriver& u) {
    EXPECT_EQ(u.Form().Item(code_dialog::kSourceLabel).Caption(), "Settings From Entity");
    u.Choose("1051", "W1").Choose("1052", "Frame One");
    width = u.Form().Item(zf_code_beam::kWidth).Text();
    colour = static_cast<const zf_code_beam&>(u.Form()).state(zf_code_beam::kWidth).text_colour();
    u.Click(zf_code_beam::kOk);
  });
  zf_code_beam::code_picked(ss);
  sds_ssfree(ss);
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(width, "70");
  EXPECT_EQ(colour, gui::RGB(255, 0, 0));
  EXPECT_EQ(get_record_field(text_of(trace, pr::kBeam), pr::beam::kModel), "M1");
  EXPECT_EQ(get_record_field(text_of(trace, pr::kBeam), pr::beam::kWidth), "70");
}

// "Add Beam" stores the beam shown as the default before the beam library opens; Cancel then
// codes nothing.
TEST_F(CodeDialog, AddBeamStoresTheShownBeamFirst) {
  sds_name trace, ss;
  add_trace(90, trace);
  set_xdata_text(trace, pr::kTrace, kSysTrace);
  all(ss);
  const auto names = [](const gui::TControl& list) {
    std::vector<std::string> out;
    for (const gui::TItem& i : list.Items()) out.push_back(i.Caption);
    return out;
  };
  std::vector<std::string> library, offered;
  driver_.OnModal("zf_code_beam", [&](TFormDriver& u) {
    u.Choose("1051", "W1").Click(zf_code_beam::kAddBeam);
    offered = names(u["1051"]);
    u.Click(2);  // Cancel
  });
  // The beam added in the library is offered when the editor closes.
  write_file("Sys", std::string(kSystem) + "[BEAM LIST]\r\n");
  driver_.OnModal("zf_add_beam", [&](TFormDriver& b) {
    library = names(b["1033"]);
    b.Type("1001", "New Beam").Type("1003", "300").Type("1004", "90").Choose("1051", "Lipped Cee");
    b.Click(zf_add_beam::kAdd).Click(zf_add_beam::kClose);
  });
  zf_code_beam::code_picked(ss);
  sds_ssfree(ss);
  EXPECT_EQ(driver_.Report(), "");
  EXPECT_EQ(library, (std::vector<std::string>{"B1", "W1"}));
  EXPECT_EQ(offered, (std::vector<std::string>{"B1", "W1", "New Beam"}));
  EXPECT_EQ(layer_zero_text(pr::kBeam),
            "\"W1\" \"P2\" 250 90 0 \"Webbed\" \"Web note\" 0 \"Sys\" X 0 5 X X 0 X X X X X X EOL");
  EXPECT_EQ(text_of(trace, pr::kBeam), "");
  EXPECT_EQ(text_of(trace, pr::kTrace), kSysTrace);
}

// Both dialogs as a person sees them: every control inside the window, none overlapping another,
// every caption fitting its control.
TEST_F(CodeDialog, RenderedLayouts) {
  gui::qt::Initialise();
  set_sysvar_integer("lunits", 4);  // the longest labels
  auto frame = gui::CreateForm<zf_code_frame>();
  frame->OnInitDialog();
  auto beam = gui::CreateForm<zf_code_beam>();
  beam->OnInitDialog();
  EXPECT_EQ(frame->state(zf_code_frame::kWallHeight).text_colour(), 0);
  EXPECT_EQ(beam->state(zf_code_beam::kProfile).text_colour(), 0);
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  for (module_dialog* d : std::initializer_list<module_dialog*>{frame.get(), beam.get()}) {
    ASSERT_TRUE(gui::qt::SaveFormImage(*d, std::string(MV_BINARY_DIR) + "/zeltseries_" + d->Name() + ".png"));
    const gui::TRect window{0, 0, d->ClientWidth(), d->ClientHeight()};
    std::vector<const gui::TControl*> controls;
    for (std::size_t i = 0; i < d->ChildCount(); ++i) controls.push_back(&d->Child(i));
    for (const gui::TControl* c : controls) {
      const gui::TRect r = c->BoundsRect();
      EXPECT_EQ(r.Intersect(window), r) << d->Name() << " " << c->Name();
      for (const gui::TControl* o : controls)
        if (o != c) {
          EXPECT_TRUE(r.Intersect(o->BoundsRect()).IsEmpty()) << c->Name() << " " << o->Name();
        }
      const std::string caption = c->Kind() == gui::TControlKind::TabControl ? "" : c->Caption();
      const int margin = c->Kind() == gui::TControlKind::Label ? 0 : 8;  // buttons keep a border
      if (!caption.empty()) {
        EXPECT_LE(m.Extent(c->Font(), caption).cx + margin, r.Width()) << caption;
      }
    }
  }
}
