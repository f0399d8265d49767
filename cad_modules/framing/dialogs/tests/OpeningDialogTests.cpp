// The opening library browser and the window head calculator against the host in-process: the
// library's tree and sizes, the code handed back by each way of closing, the head calculation
// and its stored record in decimal and imperial drawings, the diagram, and both as people see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "common/views/view_helpers.h"
#include "framing/dialogs/zf_calc_head.h"
#include "framing/dialogs/zf_view_open.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "gui/Headless.h"
#include "gui/canvas/RecordingCanvas.h"
#include "gui/qt/QtBackend.h"

using gui::TFormDriver;

namespace {

constexpr const char* kWindowSettings = "WINDOW BORAL 2160 25 25 25 25 0 25 2160 5 5 5 5 5 5 0 66";

class OpeningDialogs : public LibrarySession {
 protected:
  void SetUp() override {
    LibrarySession::SetUp();
    std::filesystem::copy_file(MV_TEST_DATA_DIR "/Windows.da2", library_ + "Windows.da2");
    set_layer_zero_text("window settings", kWindowSettings);
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
  }
  // The browser on the library "Windows" at a code; the user acts and closes it.
  std::string browse(const std::string& kind, std::string code, const std::function<void(TFormDriver&)>& act,
                     const std::string& library = "Windows") {
    driver_.OnModal("zf_view_open", act);
    zf_view_open::run_dialog(library, kind, code);
    return code;
  }
  static std::string window_calc() {
    std::string text;
    read_setting("Zeltwall", "window calc", text);
    return text;
  }
  gui::THeadlessDriver driver_;
};

std::string tree_text(gui::TControl& tree) {
  std::string text;
  for (std::size_t i = 0; i < tree.Root().Count(); ++i) {
    const gui::TTreeNode& series = tree.Root().Child(i);
    text += series.Text + ":";
    for (std::size_t j = 0; j < series.Count(); ++j) text += " " + series.Child(j).Text;
    text += "\n";
  }
  return text;
}

// The seven properties as shown, joined by "|".
std::string properties(TFormDriver& u) {
  std::string text;
  for (const char* id : {"1000", "1001", "1012", "1006", "1007", "1013", "1009"}) text += u[id].Text() + "|";
  return text;
}

}  // namespace

// Two height and two width entries make two series of two codes; blank and short lines, the
// other kinds' sections and the text after a size's number are no codes. The starting code is
// selected with its sizes: nominal plus the window settings' clearances.
TEST_F(OpeningDialogs, TheLibraryOfAKindAsATreeWithTheSizesOfTheCode) {
  std::string tree, shown, selected;
  browse("AW", "1212", [&](TFormDriver& u) {
    tree = tree_text(u["1017"]);
    shown = properties(u);
    selected = u["1017"].Selected() ? u["1017"].Selected()->Text : "none";
    u.SelectNode("1017", "09    AW Series\\0906");
    shown += "\n" + properties(u);
    u.SelectNode("1017", "12    AW Series");  // a series keeps the sizes of the code before it
    shown += "\n" + properties(u);
    u.Click(2);
  });
  EXPECT_EQ(tree, "09    AW Series: 0906 0912\n12    AW Series: 1206 1212\n");
  EXPECT_EQ(selected, "1212");
  EXPECT_EQ(shown,
            "Windows|Aluminium Window|1200|1210 (nominal)|2160|1250|1260|\n"
            "Windows|Aluminium Window|900|610|2160|950|660|\n"
            "Windows|Aluminium Window|900|610|2160|950|660|");
  // A door stands on the floor: its head is its opening height.
  browse("AD", "2108", [&](TFormDriver& u) {
    shown = properties(u);
    u.Click(2);
  });
  EXPECT_EQ(shown, "Windows|Aluminium Door|2100|820|2125|2125|870|");
  EXPECT_EQ(driver_.Report(), "");
}

// The code selected last comes back whichever way the browser closes; a series is no code.
TEST_F(OpeningDialogs, TheCodeHandedBackByEachWayOfClosing) {
  const struct {
    const char* what;
    std::function<void(TFormDriver&)> user;
    const char* code;
  } cases[] = {
      {"Close after a click", [](TFormDriver& u) { u.SelectNode("1017", "09    AW Series\\0906").Click(2); }, "0906"},
      {"Close untouched", [](TFormDriver& u) { u.Click(2); }, "1212"},
      {"Select", [](TFormDriver& u) { u.SelectNode("1017", "12    AW Series\\1206").Click(1); }, "1206"},
      {"double click", [](TFormDriver& u) { u.SelectNode("1017", "09    AW Series\\0912").DblClick("1017"); }, "0912"},
      {"Select on a series",
       [](TFormDriver& u) {
         u.SelectNode("1017", "09    AW Series\\0906").SelectNode("1017", "12    AW Series").Click(1);
       },
       "0906"},
      {"double click on a series",
       [](TFormDriver& u) {
         u.SelectNode("1017", "12    AW Series").DblClick("1017");
         EXPECT_EQ(u.Form().ModalResult(), 0);
         u.Click(2);
       },
       "1212"},
      {"Escape", [](TFormDriver& u) { u.SelectNode("1017", "09    AW Series\\0912").Key(gui::VK_ESCAPE); }, "0912"},
  };
  for (const auto& c : cases) EXPECT_EQ(browse("AW", "1212", c.user), c.code) << c.what;
  EXPECT_EQ(driver_.Report(), "");
}

// A missing library, a name that would leave the library folder and a kind the library lacks
// leave the tree empty, and "Select" then hands back no code; a drawing without window settings
// shows the nominal sizes with no clearances.
TEST_F(OpeningDialogs, NoLibraryNoKindAndNoWindowSettings) {
  std::ofstream(library_ + "../Outside.da2", std::ios::binary) << "H_AW\r\n12 1200\r\nW_AW\r\n12 1210\r\n";
  const std::pair<const char*, const char*> cases[] = {
      {"Missing", "AW"}, {"../Outside", "AW"}, {"..\\Outside", "AW"}, {"Windows", "TW"}};
  for (auto [library, kind] : cases) {
    std::size_t items = 99;
    const std::string code = browse(
        kind, "1212",
        [&](TFormDriver& u) {
          items = u["1017"].Root().Count();
          u.Click(1);
        },
        library);
    EXPECT_EQ(items, 0u) << library << " " << kind;
    EXPECT_EQ(code, "") << library << " " << kind;
  }
  std::remove((library_ + "../Outside.da2").c_str());
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  clear_xdata(layer, "window settings");
  std::string shown;
  browse("AW", "0906", [&](TFormDriver& u) {
    shown = properties(u);
    u.Click(2);
  });
  EXPECT_EQ(shown, "Windows|Aluminium Window|900|610||900|610|");
  EXPECT_EQ(driver_.Report(), "");
}

// A length that is no length ("6OO" for the eave width, "1,5" for the fascia gap) gives no head
// either: the results stay empty and the stored record keeps the last eave width that was one (610).
TEST_F(OpeningDialogs, ALengthThatIsNoLengthGivesNoHead) {
  const struct {
    const char* id;
    const char* typed;
  } cases[] = {{"1016", "6OO"}, {"1016", "nan"}, {"1012", "1,5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.typed);
    std::string shown, worked;
    driver_.OnModal("zf_calc_head", [&](TFormDriver& u) {
      u.Type("1016", "610");
      worked = u["1010"].Text();
      u.Type(c.id, c.typed);
      shown = u["1010"].Text() + "|" + u["1009"].Text();
      u.Key(gui::VK_ESCAPE);
    });
    zf_calc_head::run_dialog(0);
    EXPECT_NE(worked, "");
    EXPECT_EQ(shown, "|");
    EXPECT_EQ(get_record_field(window_calc(), 8), "610");
  }
  EXPECT_EQ(driver_.Report(), "");
}

// First use in a decimal drawing: the stored defaults show until the first calculation, which
// gives B = 630 tan 23 + 170 - 40 / cos 23 - 115 - 25 = 253.96 and J = 2186, and stores the ten
// values with a blank after each; with two places the same numbers show to the hundredth.
TEST_F(OpeningDialogs, FirstUseTransfersTheHeadOfTheDefaults) {
  std::string before, caption;
  bool insert = true;
  driver_.OnModal("zf_calc_head", [&](TFormDriver& u) {
    caption = u.Form().Caption();
    insert = u["1043"].Enabled();
    for (const char* id : {"1000", "1010", "1017", "1016", "1015", "1014", "1013", "1011", "1012", "1009"})
      before += u[id].Text() + " ";
    u.Click(1);
  });
  EXPECT_EQ(zf_calc_head::run_dialog(0), "2186");
  EXPECT_EQ(before, "2440 190 23.0 600 115 170 40 25 30 2250 ");
  EXPECT_EQ(caption, get_dialog_title());
  EXPECT_FALSE(insert);
  EXPECT_EQ(window_calc(), "2440 2186 254 25 30 40 170 115 600 23.0 ");

  set_sysvar_integer("luprec", 2);
  std::string b;
  driver_.OnModal("zf_calc_head", [&](TFormDriver& u) {
    u.Click(1);
    b = u["1010"].Text();
  });
  EXPECT_EQ(zf_calc_head::run_dialog(1), "2186.04");
  EXPECT_EQ(b, "253.96");
  EXPECT_EQ(window_calc(), "2440 2186 254 25 30 40 170 115 600 23.0 ");
  EXPECT_EQ(driver_.Report(), "");
}

// Each change of C to I calculates at once, colours the changed field and the results, and is
// stored whatever ends the dialog; a change of A waits for the next calculation. Pitch 0 leaves
// B = F - G - E - H, whatever D and I are.
TEST_F(OpeningDialogs, ChangesCalculateAndAreStoredAtOnce) {
  std::string shown;
  const CReadOnlyEdit* pitch = nullptr;
  gui::TColor pitch_colour = 0, result_colour = 0, frame_colour = 1;
  driver_.OnModal("zf_calc_head", [&](TFormDriver& u) {
    auto& d = static_cast<zf_calc_head&>(u.Form());
    u.Type("1017", "0");
    shown = u["1010"].Text() + " " + u["1009"].Text();
    u.Type("1016", "900").Type("1012", "45");
    shown += " | " + u["1010"].Text() + " " + u["1009"].Text();
    u.Type("1000", "2700");  // no calculation yet
    shown += " | " + u["1010"].Text() + " " + u["1009"].Text();
    pitch = &d.state(zf_calc_head::kRoofPitch);
    pitch_colour = pitch->text_colour();
    result_colour = d.state(zf_calc_head::kHeadHeight).text_colour();
    frame_colour = d.state(zf_calc_head::kFrameHeight).text_colour();
    u.Key(gui::VK_ESCAPE);
  });
  EXPECT_EQ(zf_calc_head::run_dialog(0), " ");
  EXPECT_EQ(shown, "-10 2450 | -10 2450 | -10 2450");
  EXPECT_EQ(pitch_colour, gui::RGB(0, 0, 255));
  EXPECT_EQ(result_colour, gui::RGB(255, 0, 0));
  EXPECT_EQ(frame_colour, 0);
  EXPECT_EQ(window_calc(), "2440 2450 -10 25 45 40 170 115 900 0 ");
  // The next start shows what was stored; "Transfer" takes the new A.
  driver_.OnModal("zf_calc_head", [&](TFormDriver& u) {
    shown = u["1016"].Text() + " " + u["1017"].Text();
    u.Type("1000", "2700").Click(1);
  });
  EXPECT_EQ(zf_calc_head::run_dialog(0), "2710");
  EXPECT_EQ(shown, "900 0");
  EXPECT_EQ(driver_.Report(), "");
}

// An imperial drawing shows the stored millimetres in its own units and stores millimetres; the
// head comes back in millimetres. A length the host cannot read gives no head and keeps nothing,
// never worked out as 0.
TEST_F(OpeningDialogs, ImperialDrawingsAndUnreadableLengths) {
  set_sysvar_integer("lunits", 4);
  std::string a, b;
  driver_.OnModal("zf_calc_head", [&](TFormDriver& u) {
    a = u["1000"].Text();
    u.Click(1);
    b = u["1010"].Text();
  });
  // 2440 mm = 96.063 in; B = 253.96 mm = 9.998 in, shown as 10 in; J = 86.06 in, shown 86 in.
  EXPECT_EQ(zf_calc_head::run_dialog(0), "2184");
  EXPECT_EQ(a, "8'-0 1/16\"");
  EXPECT_EQ(b, "10\"");
  EXPECT_EQ(window_calc(), "2440 2184 254 25 30 40 170 115 600 23.0 ");

  set_sysvar_integer("lunits", 2);
  driver_.OnModal("zf_calc_head", [&](TFormDriver& u) { u.Type("1014", "tall").Click(1); });
  EXPECT_EQ(zf_calc_head::run_dialog(0), "");  // as 0 it gave B = 253.96 - 170 and J = 2356
  EXPECT_EQ(window_calc(), "2440 2184 254 25 30 40 170 115 600 23.0 ");
  EXPECT_EQ(driver_.Report(), "");
}

// The diagram in the frame's isotropic mapping: 35 logical units a pixel from the lower left,
// clipped to the frame, the building white, the head red, the dimensions blue, and the yellow
// letters, the note and the pitch as typed.
TEST_F(OpeningDialogs, TheDiagramOfTheCalculator) {
  auto d = gui::CreateForm<zf_calc_head>();
  d->roof_pitch = "22.5";
  const gui::TRect frame{0, 0, 261, 263};
  gui::TRecordingCanvas canvas(frame);
  d->paint_diagram(canvas, frame);
  const auto clips = canvas.OpsOf(gui::TCanvasOpKind::Clip);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].Rect, frame);
  std::map<gui::TColor, int> pens;
  std::vector<gui::TPoint> first;
  for (const gui::RCanvasOp& op : canvas.Ops())
    if (op.Kind == gui::TCanvasOpKind::Polyline || op.Kind == gui::TCanvasOpKind::Line ||
        op.Kind == gui::TCanvasOpKind::Rectangle) {
      ++pens[op.Pen.Color];
      if (first.empty() && op.Kind == gui::TCanvasOpKind::Polyline) first = op.Points;
    }
  EXPECT_GT(pens[gui::RGB(255, 255, 255)], 0);
  EXPECT_GT(pens[gui::RGB(255, 0, 0)], 0);
  EXPECT_GT(pens[gui::RGB(0, 0, 255)], 0);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0], (gui::TPoint{148, 228}));  // (5184, 1231): the foot of the wall frame
  const auto texts = canvas.OpsOf(gui::TCanvasOpKind::Text);
  std::string said;
  for (const auto& t : texts) said += t.Text + "|";
  EXPECT_EQ(said, "A|B|D|E|F|G|H|I|J|Diagramatic Only|Roof Pitch = 22.5\u00B0|");
  ASSERT_EQ(texts.size(), 11u);
  EXPECT_EQ(texts[9].Font.Name, "Arial");
  EXPECT_EQ(texts[9].Font.Color, gui::RGB(255, 255, 0));
  EXPECT_EQ(texts[9].Points[0], (gui::TPoint{6, 6}));  // (200, 9000)
}

// Both dialogs as a person sees them: every control inside its window and group, none over
// another, each caption fitting its control; the browser opened on a code, the calculator with
// its diagram.
TEST_F(OpeningDialogs, RenderedLayouts) {
  gui::qt::Initialise();
  auto browser = gui::CreateForm<zf_view_open>();
  browser->library_name = "Windows";
  browser->kind_label = "AW";
  browser->code = "1212";
  browser->OnInitDialog();
  auto calculator = gui::CreateForm<zf_calc_head>();
  calculator->OnInitDialog();
  gui::ITextMeasurer& m = gui::InstalledFontMeasurer();
  const auto check = [&](const gui::TControl& parent, const std::string& png) {
    const gui::TRect inside{0, 0, parent.ClientRect().Width(), parent.ClientRect().Height()};
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      const gui::TControl& c = parent.Child(i);
      const gui::TRect r = c.BoundsRect();
      EXPECT_EQ(r.Intersect(inside), r) << png << " " << c.Name() << " " << c.Caption();
      EXPECT_FALSE(r.IsEmpty()) << png << " " << c.Name();
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_TRUE(r.Intersect(parent.Child(j).BoundsRect()).IsEmpty())
            << png << " " << c.Name() << c.Caption() << " " << parent.Child(j).Name() << parent.Child(j).Caption();
      const int margin = c.Kind() == gui::TControlKind::Label ? 0 : 8;
      const std::string shown = c.Kind() == gui::TControlKind::Edit ? c.Text() : c.Caption();
      if (c.Kind() != gui::TControlKind::GroupBox && !shown.empty()) {
        EXPECT_LE(m.Extent(c.Font(), shown).cx + margin, r.Width()) << png << " " << shown;
      }
    }
  };
  for (auto [form, png] : {std::pair<gui::TForm*, const char*>{browser.get(), "zeltseries_view_open.png"},
                           {calculator.get(), "zeltseries_calc_head.png"}}) {
    ASSERT_TRUE(gui::qt::SaveFormImage(*form, std::string(MV_BINARY_DIR) + "/" + png));
    check(*form, png);
    for (std::size_t i = 0; i < form->ChildCount(); ++i)
      if (form->Child(i).Kind() == gui::TControlKind::GroupBox) check(form->Child(i), png);
  }
  EXPECT_EQ(browser->control(zf_view_open::kTree).Selected()->Text, "1212");
  // The diagram fills its frame at the size the picture was drawn for.
  const gui::TControl& frame = calculator->control(zf_calc_head::kDiagram);
  EXPECT_GE(frame.ClientRect().Width() * 35, 8800);
  EXPECT_GE(frame.ClientRect().Height() * 35, 9000);
}

// A pitch that is no number gives no head: the results stay empty and the stored record keeps the
// last pitch that was one, where "3O" was worked out at 3 degrees.
TEST_F(OpeningDialogs, APitchThatIsNoNumberGivesNoHead) {
  for (const char* typed : {"3O", "22,5", "nan", "90"}) {
    SCOPED_TRACE(typed);
    std::string shown;
    driver_.OnModal("zf_calc_head", [&](TFormDriver& u) {
      u.Type("1017", "0");
      u.Type("1017", typed);
      shown = u["1010"].Text() + "|" + u["1009"].Text();
      u.Key(gui::VK_ESCAPE);
    });
    zf_calc_head::run_dialog(0);
    EXPECT_EQ(shown, "|");
    EXPECT_EQ(get_record_field(window_calc(), 9), "0");
  }
  EXPECT_EQ(driver_.Report(), "");
}
