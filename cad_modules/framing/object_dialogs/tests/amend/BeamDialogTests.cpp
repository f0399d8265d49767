// The beam dialog on beams made in-process: the drawn width and the lap marker, the weight left
// as stored when untouched, a note written to beams of different heights, the webbing lists
// and the tools menu. The saved drawing is read back by ezdxf.
#include <gtest/gtest.h>

#include "AmendTestSupport.h"
#include "common/tests/output_records.h"
#include "framing/object_dialogs/zf_list_beam.h"
#include "gui/Dialogs.h"

using gui::TFormDriver;

namespace {

class BeamDialog : public AmendSession {
 protected:
  // A beam along x from 0 to 3000 (drawing units times u), `width` millimetres wide, with its
  // label text; the record's height is `height`.
  ent beam(double y, const std::string& height, const std::string& profile = "\"Lipped Cee\"", double u = 1) {
    sds_point at = {0, y - 200 * u, 0};
    ent text = make(sds_buildlist(RTDXF0, "TEXT", 8, "beam", 10, at, 40, 50 * u, 1, "B1", 0), {});
    std::string handle;
    get_entity_string(text.name, handle, 5);
    sds_point c[4] = {{0, y, 0}, {0, y + 75 * u, 0}, {3000 * u, y, 0}, {3000 * u, y + 75 * u, 0}};
    return make(sds_buildlist(RTDXF0, "TRACE", 8, "beam", 62, 3, 10, c[0], 11, c[1], 12, c[2], 13, c[3], 0),
                {{"panel beam", "\"LB 150\" P-0 " + height + " 75 0 " + profile + " \"Old note\" S1 None 5.63 2400 3 " +
                                    "0 0 B " + handle + " X X X EOL"}});
  }
};

// A 75 wide beam set to 100 in a decimal and an inch drawing: corners 1 and 3 move away from 2
// and 4 so that the trace is 100 mm wide; a LH lap of 150 adds a circle of radius 1.5 x 100 mm
// on "beam" at the first end of the centre line. The weight shown as 5.630 (3.783 plf) was not
// touched, so the stored 5.63 stays.
TEST_F(BeamDialog, WidthAndLapInDecimalAndInchDrawings) {
  const struct {
    int lunits;
    double u;
    const char *width, *lap, *weight, *trace, *circle;
  } cases[] = {
      {2, 1, "100", "150", "5.630", "(0.000,-25.000)(0.000,75.000)(3000.000,-25.000)(3000.000,75.000)",
       "(0.000,25.000) r150.000"},
      {2, 1 / 25.4, "3.937\"", "5.906\"", "3.783", "(0.000,-0.984)(0.000,2.953)(118.110,-0.984)(118.110,2.953)",
       "(0.000,0.984) r5.906"},
  };
  for (const auto& c : cases) {
    host::Host::reset();
    sys::Registry::Instance().SetFile(registry_);
    write_file("TestSystem", kTestSystem);
    set_layer_zero_text("panel trace", "Generic TestSystem 75 75 7500 0 1 1 1 1 1 10 None 100 100 EOL");
    set_sysvar_integer("lunits", c.u == 1 ? 2 : 4);
    set_sysvar_integer("luprec", 3);
    const ent b = beam(0, "150", "\"Lipped Cee\"", c.u);
    std::string weight;
    driver_.OnModal("zf_list_beam", [&](TFormDriver& u) {
      weight = u["1034"].Text();
      u.Type("1010", c.width).Type("1018", c.lap).Click(1);
    });
    zf_list_beam::run(pick({b}));
    EXPECT_EQ(weight, c.weight);
    const std::string traces = saved("TRACE beam");
    EXPECT_NE(traces.find(c.trace), std::string::npos) << traces;
    EXPECT_NE(
        traces.find("panel beam=\"LB 150\" P-0 150 100 0 \"Lipped Cee\" \"Old note\" S1 TestSystem 5.63 2400 3 150 0"),
        std::string::npos)
        << traces;
    EXPECT_EQ(saved("CIRCLE"), std::string("CIRCLE beam 3 ") + c.circle + " | panel lap=1\n");
    EXPECT_NE(said().find("\nBeam Width Adjusted...\n"), std::string::npos);
    EXPECT_EQ(said().find("Amend This"), std::string::npos);
  }
  EXPECT_EQ(driver_.Report(), "");
}

// Two beams of different heights: the height box shows pink-red; a new note with "A" at the
// first question goes into both without a second question, and each keeps its own height.
TEST_F(BeamDialog, ANoteGoesToBothBeamsWhichKeepTheirHeights) {
  const ent a = beam(0, "150"), b = beam(1000, "200");
  gui::TColor height_colour = 0;
  script("A\n");
  driver_.OnModal("zf_list_beam", [&](TFormDriver& u) {
    height_colour = u["1008"].Font().Color;
    u.Type("1014", "New note").Click(1);
  });
  zf_list_beam::run(pick({a, b}));
  EXPECT_EQ(height_colour, zf_object_dialog::pink_red());
  EXPECT_NE(a.record("panel beam").find("P-0 150 75 0 \"Lipped Cee\" \"New note\""), std::string::npos)
      << a.record("panel beam");
  EXPECT_NE(b.record("panel beam").find("P-0 200 75 0 \"Lipped Cee\" \"New note\""), std::string::npos)
      << b.record("panel beam");
  const std::string asked = said();
  EXPECT_EQ(asked.find("Amend This Panel"), asked.rfind("Amend This Panel")) << asked;
  EXPECT_EQ(saved("CIRCLE"), "");
  EXPECT_EQ(driver_.Report(), "");
}

// Choosing a library beam takes its values; the record gets the new name, part number, sizes,
// weight, colour and the library's extra data in field 18, and the trace its colour and width.
TEST_F(BeamDialog, ALibraryBeamReplacesTheValuesItCarries) {
  const ent b = beam(0, "150");
  driver_.OnModal("zf_list_beam", [](TFormDriver& u) { u.Choose("1051", "LB 200").Click(1); });
  zf_list_beam::run(pick({b}));
  EXPECT_EQ(b.record("panel beam"),
            "\"LB 200\" P-1 200 100 10 \"Lipped Cee\" \"Lib note\" S1 TestSystem 7.25 2400 5 0 0 B " +
                get_record_field(b.record("panel beam"), 15) + " X X EXTRA-LIB EOL");
  const std::string trace = saved("TRACE beam");
  EXPECT_EQ(trace.substr(0, 14), "TRACE beam 5 (") << trace;
  EXPECT_EQ(driver_.Report(), "");
}

// The webbing lists of a webbed beam list whole names ("C75" beside "C7510", which two lines
// give, once); copying the top plate down writes both plates into the materials, marked amended.
TEST_F(BeamDialog, WebbingMaterialsOfAWebbedBeam) {
  const ent b = beam(0, "300", "Webbed");
  set_xdata_text(b.name, "panel material", "Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto 0 EOL");
  set_xdata_text(b.name, "panel material b", "     X");
  std::vector<std::string> top;
  bool enabled = false;
  driver_.OnModal("zf_list_beam", [&](TFormDriver& u) {
    enabled = u["1052"].Enabled();
    for (const auto& item : u["1052"].Items()) top.push_back(item.Caption);
    u.Choose("1052", "C75").Click(1);
  });
  driver_.AnswerMessage("Do You Wish To Copy Down", gui::mrYes);
  zf_list_beam::run(pick({b}));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(top, (std::vector<std::string>{"Auto", "C7510", "C75"}));
  const std::string materials = get_panel_material_text(b);
  std::string fields;
  for (int n = 0; n <= 14; ++n) fields += get_record_field(materials, n) + " ";
  EXPECT_EQ(fields, "C75 C75 Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto 1 EOL ") << materials;
  EXPECT_EQ(driver_.Report(), "");
}

// "Show Redline" closes the dialog, marks the redlined panels and counts them.
TEST_F(BeamDialog, ShowRedlineFromTheToolsMenu) {
  const ent b = beam(0, "150");
  sds_point c[4] = {{0, 5000, 0}, {0, 5090, 0}, {3000, 5000, 0}, {3000, 5090, 0}};
  make(sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c[0], 11, c[1], 12, c[2], 13, c[3], 0),
       {{"panel code", "0 2400 2400 2400 0 X X E C X X 0 0 1 \"Check the head\" X 20 EOL"}});
  make(sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c[0], 11, c[1], 12, c[2], 13, c[3], 0),
       {{"panel code", "0 2400 2400 2400 0 X X E C X X 0 0 1 X X 20 EOL"}});
  driver_.OnModal("zf_list_beam", [](TFormDriver& u) {
    u.Click("1003");
    u.ClickMenu("32782");
  });
  zf_list_beam::run(pick({b}));
  EXPECT_NE(said().find("\nFound Total of 1 Items Redlined...\n"), std::string::npos) << said();
  EXPECT_EQ(driver_.Report(), "");
}

}  // namespace
