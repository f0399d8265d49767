// The wall panel dialog on picked panels: what it shows (drawing units, differing boxes, words for
// codes), what "Change" writes into each confirmed panel's own records, the edits that recompute
// other boxes, and the menu commands that keep the dialog open or run a panel command.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "ObjectDialogTestSupport.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/tests/output_records.h"
#include "framing/object_dialogs/zf_list.h"
#include "framing/object_dialogs/zf_list_frame.h"
#include "gui/Dialogs.h"
#include "host/DrawingIo.h"
#include "host/Modules.h"
#include "testing/RunCommand.h"

using gui::TFormDriver;

namespace {

constexpr const char* kWallTraceRecord = "STD90 STD90 90 90 6000 0 X 0000 X X X 0 Default 0 0 EOL";
constexpr const char* kWallCodeRecord = "0 2400 2400 0 0 W 1 E C X X 0 0 X X X 256 EOL";
constexpr const char* kWallLoadRecord =
    "Sheet L N2 0 \"6000 0 0 1.5 0.5 0.2 0.3 0.4 0.1 4000 0.6 0.7\" 0 600 0 900 \"900 1800\" 0 0.3 0.4 0 EOL";

class WallPanelDialog : public ObjectDialogSession {
 protected:
  object panel(double y, const std::string& trace_rec = kWallTraceRecord, const std::string& code_rec = kWallCodeRecord,
               const std::string& load_rec = kWallLoadRecord, double length = 3000) {
    return trace(0, y, length, y, 90, {{"panel trace", trace_rec}, {"panel code", code_rec}, {"panel load", load_rec}});
  }
  // queue_next queues what the dialog opens in its turn (a message box, another dialog).
  void run(const std::vector<object>& panels, std::function<void(TFormDriver&)> act,
           const std::function<void()>& queue_next = {}) {
    driver_.OnModal("zf_list_frame", std::move(act));
    if (queue_next) queue_next();
    zf_list_frame::run(pick(panels));
    EXPECT_EQ(driver_.Report(), "");
  }
  static zf_list_frame& dialog(TFormDriver& u) { return static_cast<zf_list_frame&>(u.Form()); }
  // The designer drops a list down (the list is filled then) and chooses an entry.
  static void choose(TFormDriver& u, int id, const char* entry) {
    u.DropDown(std::to_string(id));
    u.Choose(std::to_string(id), entry);
  }
  static void set_colour(const object& o, int colour) {
    sds_resbuf* list = sds_entget(o.n());
    sds_resbuf* last = list;
    while (last->rbnext) last = last->rbnext;
    last->rbnext = sds_buildlist(62, colour, 0);
    sds_entmod(list);
    sds_relrb(list);
  }
  static bool pink(TFormDriver& u, const char* id) { return u[id].Font().Color == zf_object_dialog::pink_red(); }
  static void layer_zero_record(const char* app, const char* text) {
    sds_name layer;
    ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
    set_xdata_text(layer, app, text);
  }
  static std::string flags() {
    std::string out;
    const std::string status = layer_zero_text("panel Status");
    for (int n = 0; n < 8; ++n) out += (n ? " " : "") + field(status, n);
    return out;
  }
  static std::string layer_zero_text(const char* app) {
    sds_name layer;
    std::string text;
    if (sds_tblobjname("LAYER", "0", layer) == RTNORM) get_xdata_text(layer, text, 1000, app);
    return text;
  }
};

// ---- what the dialog shows

// Only the box of the field that differs turns pink-red; the loading record is compared whole, so
// a difference in the joist span flags the truss span box too.
TEST_F(WallPanelDialog, DifferingFieldsFlagTheirBoxes) {
  struct row {
    std::string trace2, load2;
    std::vector<const char*> pink;
  };
  const std::string spans9 = with(kWallLoadRecord, {{4, "6000 0 0 1.5 0.5 0.2 0.3 0.4 0.1 3000 0.6 0.7"}});
  const row rows[] = {{with(kWallTraceRecord, {{3, "70"}}), kWallLoadRecord, {"1004"}},
                      {kWallTraceRecord, spans9, {"1017"}},
                      {kWallTraceRecord, kWallLoadRecord, {}}};
  const char* boxes[] = {"1003", "1004", "1005", "1006", "1007", "1008", "1009", "1010", "1011",
                         "1012", "1013", "1017", "1021", "1022", "1031", "1032", "1038"};
  for (const row& r : rows) {
    run({panel(0), panel(200, r.trace2, kWallCodeRecord, r.load2)}, [&](TFormDriver& u) {
      for (const char* box : boxes) {
        const bool expected = std::find(r.pink.begin(), r.pink.end(), std::string_view(box)) != r.pink.end();
        EXPECT_EQ(pink(u, box), expected) << box;
      }
      u.Click("2");
    });
  }
}

TEST_F(WallPanelDialog, DecimalDrawingShowsRecordsAndWords) {
  layer_zero_record("panel Status", "1 1 1 1 1 1 1 EOL");
  run({panel(0)}, [](TFormDriver& u) {
    EXPECT_EQ(u["1038"].Text(), "Not Redlined");
    EXPECT_EQ(u["1057"].Text(), "External");
    EXPECT_EQ(u["1052"].Text(), "Concrete");
    EXPECT_EQ(u["1055"].Text(), "Load Bearing");
    EXPECT_EQ(u["1053"].Text(), "Single Absolute");
    EXPECT_EQ(u["1007"].Text(), "3000");
    EXPECT_EQ(u["1017"].Text(), "6000");
    EXPECT_EQ(u["1029"].Text(), "4000");
    EXPECT_EQ(u["1010"].Text(), "0.3");  // external: field 11
    EXPECT_EQ(u["1031"].Text(), "900 1800");
    EXPECT_EQ(u["1048"].Caption(), "Wall Panel Loads Current");
    EXPECT_FALSE(u["32813"].Checked());
    u.Click("2");
  });
  // An internal panel shows field 12 as its wall mass; a missing status record means not current.
  layer_zero_record("panel Status", "1 0 1 1 1 1 1 EOL");
  run({panel(0, kWallTraceRecord, with(kWallCodeRecord, {{7, "I"}, {14, "Check frame"}}))}, [](TFormDriver& u) {
    EXPECT_EQ(u["1010"].Text(), "0.4");
    EXPECT_EQ(u["1038"].Text(), "Check frame");
    EXPECT_EQ(u["1048"].Caption(), "Wall Panel Loads Not Current");
    u.Click("2");
  });
}

// In an inch drawing lengths show in inches, kPa loads in psf (1 kPa = 20.8854 psf) and spans in
// the drawing's units: 6000 / 25.4 / 3.28084 = 72.
TEST_F(WallPanelDialog, InchDrawingShowsImperialUnits) {
  set_sysvar_integer("lunits", 4);
  run({panel(0, kWallTraceRecord, kWallCodeRecord, with(kWallLoadRecord, {{3, "1"}}))}, [](TFormDriver& u) {
    EXPECT_EQ(u["1032"].Text(), "20.885");
    EXPECT_EQ(u["1047"].Caption(), "Snow Load (psf)");
    EXPECT_EQ(u["1066"].Caption(), "Wall Mass (psf)");
    EXPECT_EQ(u["1044"].Caption(), "Truss Span (ft/ft)");
    EXPECT_EQ(u["1010"].Text(), "6.266");          // 0.3 kPa
    EXPECT_EQ(u["1005"].Text(), "7'-10 31/64\"");  // 2400 / 25.4 = 94.488 in
    EXPECT_EQ(u["1017"].Text(), "6'");
    u.Click("2");
  });
}

// The panel shown is marked in green at the middle of its start edge, (0,0) for a panel along y = 0.
TEST_F(WallPanelDialog, FirstPanelIsMarked) {
  run({panel(0), panel(200)}, [this](TFormDriver& u) {
    int at_start = 0;
    for (const auto& m : h().markers)
      if (m.colour == 3 && std::abs(m.from.x) < 1e-9 && std::abs(m.from.y) < 1e-9) ++at_start;
    EXPECT_EQ(at_start, 12);
    u.Click("2");
  });
}

TEST_F(WallPanelDialog, StoredStudLockOpensChecked) {
  layer_zero_record("stud lock", "1");
  run({panel(0)}, [](TFormDriver& u) {
    EXPECT_TRUE(u["32813"].Checked());
    u.Click("2");
  });
}

// A vertical load beginning with "A" greys the wind list and the six loading boxes.
TEST_F(WallPanelDialog, AutomaticVerticalLoadDisablesLoadBoxes) {
  run({panel(0, kWallTraceRecord, kWallCodeRecord, with(kWallLoadRecord, {{0, "Auto"}}))}, [](TFormDriver& u) {
    for (const char* id : {"1051", "1032", "1017", "1029", "1021", "1022"}) EXPECT_FALSE(u[id].Enabled()) << id;
    EXPECT_TRUE(u["1004"].Enabled());
    u.Click("2");
  });
}

// ---- "Change"

TEST_F(WallPanelDialog, TypedValueGoesToEveryConfirmedPanelAndTheShownValueToNone) {
  std::vector<object> panels = {panel(0), panel(200, with(kWallTraceRecord, {{3, "70"}}))};
  script("A\n");
  run(panels, [](TFormDriver& u) { u.Type("1004", "89").Click("1"); });
  EXPECT_EQ(field(panels[0].record("panel trace"), 3), "89");
  EXPECT_EQ(field(panels[1].record("panel trace"), 3), "89");
  EXPECT_EQ(questions(), 1);
  // The amended panels stay marked in colour 5 after "Change".
  int amended_marks = 0;
  for (const auto& m : h().markers) amended_marks += m.colour == 5;
  EXPECT_GT(amended_marks, 0);

  std::vector<object> again = {panel(400), panel(600, with(kWallTraceRecord, {{3, "70"}}))};
  run(again, [](TFormDriver& u) { u.Type("1004", "91").Type("1004", "90").Click("1"); });
  EXPECT_EQ(field(again[0].record("panel trace"), 3), "90");
  EXPECT_EQ(field(again[1].record("panel trace"), 3), "70");
  EXPECT_EQ(questions(), 1);
}

// Other fields keep each panel's own value: the red line "X" stays "X" (it is shown as "Not
// Redlined") and the second panel keeps its own red line, spans and loads.
TEST_F(WallPanelDialog, UntouchedFieldsKeepEachPanelsOwnValues) {
  const std::string code2 = with(kWallCodeRecord, {{14, "Hold for client"}, {1, "2700"}});
  const std::string load2 = with(kWallLoadRecord, {{3, "0.5"}, {4, "5000 0 0 9 9 9 9 9 9 3000 9 9"}});
  std::vector<object> panels = {panel(0), panel(200, kWallTraceRecord, code2, load2)};
  script("A\n");
  run(panels, [](TFormDriver& u) { u.Type("1013", "EW").Click("1"); });
  EXPECT_EQ(panels[0].record("panel code"), with(kWallCodeRecord, {{5, "EW"}}));
  EXPECT_EQ(panels[1].record("panel code"), with(code2, {{5, "EW"}}));
  EXPECT_EQ(panels[0].record("panel load"), kWallLoadRecord);
  EXPECT_EQ(panels[1].record("panel load"), load2);
}

// The records as another reader finds them in the saved drawing: the changed width in both
// panels, every other text of each panel as it was.
TEST_F(WallPanelDialog, SavedDrawingHoldsTheAmendedRecords) {
  const std::string code2 = with(kWallCodeRecord, {{14, "Hold for client"}});
  std::vector<object> panels = {panel(0), panel(200, kWallTraceRecord, code2)};
  script("A\n");
  run(panels, [](TFormDriver& u) { u.Type("1004", "89").Click("1"); });
  const std::string path = library_ + "amended.dxf";
  host::save_drawing(h().drawing(), path);
  const std::string read =
      testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_panel_records.py '" + path + "' 2>&1");
  const std::string trace89 = with(kWallTraceRecord, {{3, "89"}});
  for (const auto& [p, code] : {std::pair{panels[0], std::string(kWallCodeRecord)}, std::pair{panels[1], code2}}) {
    EXPECT_NE(read.find(p.handle() + " panel trace " + trace89 + "\n"), std::string::npos) << read;
    EXPECT_NE(read.find(p.handle() + " panel code " + code + "\n"), std::string::npos) << read;
    EXPECT_NE(read.find(p.handle() + " panel load " + std::string(kWallLoadRecord) + "\n"), std::string::npos) << read;
  }
}

// A new label prefix goes into the record and into the panel's label text (prefix and wall number).
TEST_F(WallPanelDialog, LabelUpdatesTheLabelText) {
  sds_point at = {100, 100, 0};
  sds_resbuf* l = sds_buildlist(RTDXF0, "TEXT", 8, "0", 10, at, 40, 100.0, 1, "W1", 0);
  ASSERT_EQ(sds_entmake(l), RTNORM);
  sds_relrb(l);
  object text;
  sds_entlast(text.name.data());
  object p = panel(0, kWallTraceRecord, with(kWallCodeRecord, {{6, "7"}, {15, text.handle()}}));
  run({p}, [](TFormDriver& u) { u.Type("1013", "EW").Click("1"); });
  std::string shown;
  get_entity_string(text.n(), shown, 1);
  EXPECT_EQ(shown, "EW7");
  EXPECT_EQ(field(p.record("panel code"), 5), "EW");
}

// The wall mass goes to field 11 of an external panel and field 12 of others, by each panel's
// location as amended.
TEST_F(WallPanelDialog, WallMassByLocation) {
  struct row {
    const char* location;
    const char* choose;
    int field;
  };
  const row rows[] = {{"E", nullptr, 11}, {"I", nullptr, 12}, {"E", "Internal", 12}};
  for (const row& r : rows) {
    object p = panel(0, kWallTraceRecord, with(kWallCodeRecord, {{7, r.location}}));
    run({p}, [&r](TFormDriver& u) {
      if (r.choose) choose(u, zf_list_frame::kLocation, r.choose);
      u.Type("1010", "0.9").Click("1");
    });
    const std::string load = p.record("panel load");
    EXPECT_EQ(field(load, r.field), "0.9") << r.location;
    EXPECT_EQ(field(load, r.field == 11 ? 12 : 11), r.field == 11 ? "0.4" : "0.3") << r.location;
  }
}

// A truss span edit changes only the span of each panel's own loading record.
TEST_F(WallPanelDialog, SpanEditKeepsEachPanelsAppliedLoads) {
  const std::string load2 = with(kWallLoadRecord, {{4, "5000 0 0 9 9 9 9 9 9 3000 9 9"}});
  std::vector<object> panels = {panel(0), panel(200, kWallTraceRecord, kWallCodeRecord, load2)};
  script("A\n");
  run(panels, [](TFormDriver& u) { u.Type("1017", "7200").Click("1"); });
  EXPECT_EQ(field(panels[0].record("panel load"), 4), "7200 0 0 1.5 0.5 0.2 0.3 0.4 0.1 4000 0.6 0.7");
  EXPECT_EQ(field(panels[1].record("panel load"), 4), "7200 0 0 9 9 9 9 9 9 3000 9 9");
}

// "Auto" spacing: both spacings "0", the kind code "1" and the fixed-spacing flag back to "0".
TEST_F(WallPanelDialog, AutoStudSpacing) {
  object p = panel(0);
  run({p}, [](TFormDriver& u) {
    choose(u, zf_list_frame::kSpacingKind, "Auto");
    EXPECT_EQ(u["1021"].Text(), "0");
    EXPECT_EQ(u["1022"].Text(), "0");
    u.Click("1");
  });
  const std::string load = p.record("panel load");
  EXPECT_EQ(field(load, 6), "0");
  EXPECT_EQ(field(load, 7), "1");
  EXPECT_EQ(field(load, 8), "0");
  EXPECT_EQ(field(load, 13), "0");
  EXPECT_EQ(questions(), 0);
}

// A typed spacing fixes the spacing; a kind other than "Auto" is stored by its code.
TEST_F(WallPanelDialog, TypedSpacingAndKind) {
  object p = panel(0);
  run({p}, [](TFormDriver& u) {
    u.Type("1021", "450");
    choose(u, zf_list_frame::kSpacingKind, "Boxed Even");
    u.Click("1");
  });
  const std::string load = p.record("panel load");
  EXPECT_EQ(field(load, 6), "450");
  EXPECT_EQ(field(load, 7), "3");
  EXPECT_EQ(field(load, 13), "1");
}

// Typing "0" as the actual spacing sets the nominal one to "0" and the kind to "Auto"; typing
// 600 afterwards changes neither back.
TEST_F(WallPanelDialog, ZeroSpacingMeansAuto) {
  run({panel(0)}, [](TFormDriver& u) {
    u.Type("1021", "0");
    EXPECT_EQ(u["1022"].Text(), "0");
    EXPECT_EQ(u["1053"].Text(), "Auto");
    u.Type("1021", "600");
    EXPECT_EQ(u["1022"].Text(), "0");
    EXPECT_EQ(u["1053"].Text(), "Auto");
    u.Click("2");
  });
}

// In an inch drawing a typed height goes back as whole millimetres (8' = 2438.4) and psf as kPa
// (20.885 / 20.8854 = 1.000); the loads and wall mass the designer left alone stay as stored.
TEST_F(WallPanelDialog, InchDrawingWritesMetric) {
  set_sysvar_integer("lunits", 4);
  object p = panel(0, kWallTraceRecord, kWallCodeRecord, with(kWallLoadRecord, {{11, "1"}}));
  run({p}, [](TFormDriver& u) { u.Type("1005", "8'-0\"").Type("1032", "20.885").Click("1"); });
  EXPECT_EQ(field(p.record("panel code"), 1), "2438");
  EXPECT_EQ(field(p.record("panel load"), 3), "1.000");
  EXPECT_EQ(field(p.record("panel load"), 11), "1");
  EXPECT_EQ(field(p.record("panel load"), 2), "N2");
}

TEST_F(WallPanelDialog, RedLineTexts) {
  const std::pair<const char*, const char*> rows[] = {
      {"Hold for client", "\"Hold for client\""}, {"AB", "X"}, {"None", "X"}, {"Not Redlined", "X"}};
  for (const auto& [typed, stored] : rows) {
    object p = panel(0, kWallTraceRecord, with(kWallCodeRecord, {{14, "Check frame"}}));
    run({p}, [&](TFormDriver& u) { u.Type("1038", typed).Click("1"); });
    EXPECT_EQ(field(p.record("panel code"), 14), typed == std::string("Hold for client") ? typed : "X") << typed;
    EXPECT_NE(p.record("panel code").find(stored), std::string::npos) << typed;
  }
}

// The job status flags but the loads flag are cleared when a panel is amended, and stay when the
// designer declines every panel.
TEST_F(WallPanelDialog, JobStatusFlagsClearedOnlyWhenAPanelIsAmended) {
  layer_zero_record("panel Status", "1 1 1 1 1 1 1 EOL");
  std::vector<object> panels = {panel(0), panel(200)};
  script("N\nN\n");
  run(panels, [](TFormDriver& u) { u.Type("1004", "89").Click("1"); });
  EXPECT_EQ(flags(), "1 1 1 1 1 1 1 EOL");
  EXPECT_EQ(field(panels[0].record("panel trace"), 3), "90");
  script("Y\nN\n");
  run(panels, [](TFormDriver& u) { u.Type("1004", "89").Click("1"); });
  EXPECT_EQ(flags(), "0 1 0 0 0 0 0 EOL");
  EXPECT_EQ(field(panels[0].record("panel trace"), 3), "89");
  EXPECT_EQ(field(panels[1].record("panel trace"), 3), "90");
}

// "Auto" noggin heights are not stored as typed: the noggin update runs over the amended panels
// and gives them rows for their heights.
TEST_F(WallPanelDialog, AutoNogginsRunTheNogginUpdateOverTheAmendedPanels) {
  std::vector<object> panels = {panel(0),
                                panel(200, kWallTraceRecord, kWallCodeRecord, with(kWallLoadRecord, {{9, "700"}}))};
  object left = panel(400);
  script("A\n");
  run(panels, [](TFormDriver& u) { u.Type("1031", "Auto").Click("1"); });
  for (const object& p : panels) {
    const std::string heights = field(p.record("panel load"), 9);
    EXPECT_NE(heights, "Auto");
    EXPECT_NE(heights, "900 1800");
    EXPECT_NE(heights, "700");
    EXPECT_EQ(heights, field(panels[0].record("panel load"), 9));
  }
  EXPECT_EQ(left.record("panel load"), kWallLoadRecord);
}

// A usage list dropped down and closed without a choice changes nothing; a new usage sets the
// noggins to "Auto" and the usage colour.
TEST_F(WallPanelDialog, UsageChoice) {
  object p = panel(0);
  set_colour(p, 20);
  ASSERT_EQ(p.colour(), 20);
  run({p}, [](TFormDriver& u) {
    u.DropDown(std::to_string(zf_list_frame::kUsage));
    EXPECT_EQ(u["1055"].ItemCount(), 3);
    EXPECT_EQ(u["1031"].Text(), "900 1800");
    EXPECT_TRUE(u["1"].Enabled());
    u.Click("1");
  });
  EXPECT_EQ(p.record("panel load"), kWallLoadRecord);
  EXPECT_EQ(questions(), 0);
  EXPECT_EQ(said().find("Marked Item Amended"), std::string::npos);
  run({p}, [](TFormDriver& u) {
    u.DropDown(std::to_string(zf_list_frame::kUsage));
    u.Choose("1055", "Structural");
    EXPECT_EQ(u["1031"].Text(), "Auto");
    u.Click("1");
  });
  EXPECT_EQ(field(p.record("panel load"), 1), "S");
  EXPECT_EQ(p.colour(), 212);
}

// A new system resets the panel's materials and its spacing back to the design.
TEST_F(WallPanelDialog, NewSystemResetsMaterials) {
  object p = panel(0);
  set_xdata_text(p.n(), "panel material", "C75 C75 C75 C75 C75 C75 C75 C75 C75 C75 C75 C75 C75 1 EOL");
  run({p}, [](TFormDriver& u) { u.Type("1050", "STD150").Click("1"); });
  EXPECT_EQ(field(p.record("panel trace"), 0), "STD150");
  EXPECT_EQ(field(p.record("panel trace"), 12), "X");
  EXPECT_EQ(p.record("panel material"), "Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto 0 EOL");
  for (int n : {6, 8, 13}) EXPECT_EQ(field(p.record("panel load"), n), "0") << n;
}

// A damaged loading record is not written, with an alert; the other records are.
TEST_F(WallPanelDialog, DamagedLoadRecordIsNotWritten) {
  const std::string damaged = "Sheet L N2 0 \"6000 0\" 0 600 0 900 X";
  object p = panel(0, kWallTraceRecord, kWallCodeRecord, damaged);
  run({p}, [](TFormDriver& u) { u.Type("1032", "0.5").Type("1004", "89").Click("1"); });
  EXPECT_EQ(p.record("panel load"), damaged);
  EXPECT_EQ(field(p.record("panel trace"), 3), "89");
  EXPECT_NE(log().find("alert Error in Panel Loading Data..."), std::string::npos) << log();
}

// ---- editing

// Finishing height = 2400 + 3000 * tan(10 deg) = 2400 + 528.98 = 2928.98; back, atan(528.98 / 3000)
// is 10.000 degrees.
TEST_F(WallPanelDialog, RakingAngleAndFinishingHeightFollowEachOther) {
  set_sysvar_integer("luprec", 2);
  object p = panel(0);
  run({p}, [](TFormDriver& u) {
    u.Type("1011", "10");
    EXPECT_EQ(u["1006"].Text(), "2928.98");
    EXPECT_EQ(u["1031"].Text(), "Auto");
    u.Type("1011", "0").Type("1006", "2928.98");
    EXPECT_EQ(u["1011"].Text(), "10.000");
    u.Click("1");
  });
  EXPECT_EQ(field(p.record("panel code"), 2), "2928.98");
  EXPECT_EQ(field(p.record("panel code"), 4), "10.000");
}

// A panel of no length cannot rake: the edit is refused and the finishing height stays.
TEST_F(WallPanelDialog, NoLengthRefusesTheRake) {
  run({panel(0, kWallTraceRecord, kWallCodeRecord, kWallLoadRecord, 0)}, [](TFormDriver& u) {
    u.Type("1011", "10");
    EXPECT_EQ(u["1006"].Text(), "2400");
    u.Click("2");
  });
  EXPECT_NE(said().find("The panel has no length"), std::string::npos);
}

TEST_F(WallPanelDialog, LoadCalculatorSetsTheWallMass) {
  std::string error;
  ASSERT_EQ(h().modules().load(TOOLS_MODULE_PATH, &error), RTNORM) << error;
  const std::pair<int, const char*> rows[] = {{2, "0.350"}, {4, "7.310"}};  // 0.35 * 20.8854 = 7.30989
  for (const auto& [units, shown] : rows) {
    set_sysvar_integer("lunits", units);
    script("0.35\n");
    run({panel(0)}, [&](TFormDriver& u) {
      u.Click("1014");
      EXPECT_EQ(u["1010"].Text(), shown) << units;
      EXPECT_TRUE(u["1"].Enabled());
      EXPECT_EQ(u["1048"].Caption(), "Wall Panel Loads Not Current");
      u.Click("2");
    });
  }
  EXPECT_NE(said().find("\nValue Transfered OK...\n"), std::string::npos);
  // An answer of 0 leaves the wall mass alone.
  set_sysvar_integer("lunits", 2);
  script("0\n");
  run({panel(0)}, [](TFormDriver& u) {
    u.Click("1014");
    EXPECT_EQ(u["1010"].Text(), "0.3");
    u.Click("2");
  });
}

// The vertical load list comes from the system file's AVAILABLE_LOAD line, sorted, up to its
// first one-character entry; a system without a file offers Tile and Sheet.
TEST_F(WallPanelDialog, VerticalLoadListFromTheSystemFile) {
  {
    std::ofstream wal(library_ + "STD90.wal");
    wal << "MATERIAL X\nAVAILABLE_LOAD Tile Sheet 0 Heavy\nAVAILABLE_WIND N1 N2 C1\n";
  }
  const std::pair<const char*, std::vector<std::string>> rows[] = {{kWallTraceRecord, {"Sheet", "Tile"}},
                                                                   {"NOFILE NOFILE 90 90 6000 EOL", {"Sheet", "Tile"}}};
  for (const auto& [trace_rec, expected] : rows) {
    run({panel(0, trace_rec)}, [&](TFormDriver& u) {
      u.DropDown(std::to_string(zf_list_frame::kVerticalLoad));
      std::vector<std::string> items;
      for (const auto& item : u["1054"].Items()) items.push_back(item.Caption);
      EXPECT_EQ(items, expected);
      EXPECT_EQ(u["1054"].Text(), "Sheet");
      u.DropDown(std::to_string(zf_list_frame::kWind));
      EXPECT_EQ(u["1051"].ItemCount(), trace_rec == kWallTraceRecord ? 3 : 0);
      u.Click("2");
    });
  }
}

// The load and wind lists each read the system's file: a record it gives twice is told once in
// the dialog, and neither list offers anything.
TEST_F(WallPanelDialog, ARecordGivenTwiceIsToldOncePerDialog) {
  {
    std::ofstream wal(library_ + "STD90.wal");
    wal << "MATERIAL X\nAVAILABLE_LOAD Tile Sheet 0 Heavy\nAVAILABLE_WIND N1 N2 C1\nAVAILABLE_WIND N3\n";
  }
  run({panel(0)}, [&](TFormDriver& u) {
    u.DropDown(std::to_string(zf_list_frame::kVerticalLoad));
    u.DropDown(std::to_string(zf_list_frame::kWind));
    EXPECT_EQ(u["1051"].ItemCount(), 0);
    u.DropDown(std::to_string(zf_list_frame::kWind));
    u.Click("2");
  });
  const std::string refusal = library_ + "STD90.wal, lines 3 and 4: the AVAILABLE_WIND record is given twice";
  const std::size_t at = said().find(refusal);
  ASSERT_NE(at, std::string::npos) << said();
  EXPECT_EQ(said().find("is given twice", at + refusal.size()), std::string::npos) << said();
}

// Ignored noggin heights are neither written nor sent to the noggin update.
TEST_F(WallPanelDialog, IgnoredNoggins) {
  object p = panel(0);
  run({p}, [](TFormDriver& u) {
    u.Click("1001");
    EXPECT_EQ(u["1001"].Caption(), "Ignored");
    EXPECT_TRUE(u["1031"].ReadOnly());
    u.Click("1001");
    EXPECT_EQ(u["1001"].Caption(), "Press to Ignore");
    EXPECT_FALSE(u["1031"].ReadOnly());
    u.Click("1001");
    u.Type("1005", "2700");  // would make the heights "Auto"
    u.Click("1");
  });
  EXPECT_EQ(field(p.record("panel load"), 9), "900 1800");
  EXPECT_EQ(field(p.record("panel code"), 1), "2700");
}

// ---- menu and buttons

TEST_F(WallPanelDialog, StudLockChosenTwiceReturnsToItsFirstState) {
  layer_zero_record("stud lock", "0");
  run({panel(0)}, [this](TFormDriver& u) {
    u.ClickMenu("32813");
    EXPECT_TRUE(u["32813"].Checked());
    EXPECT_EQ(layer_zero_text("stud lock"), "1");
    u.ClickMenu("32813");
    EXPECT_FALSE(u["32813"].Checked());
    EXPECT_EQ(layer_zero_text("stud lock"), "0");
    u.Click("2");
  });
}

// Show Redline counts panels with a red line and "r_line" entities; a red line "X" is none.
TEST_F(WallPanelDialog, ShowRedlineCounts) {
  object p = panel(0);
  panel(200, kWallTraceRecord, with(kWallCodeRecord, {{14, "X"}}));
  trace(0, 500, 100, 500, 10, {{"r_line", "1"}});
  run({p}, [](TFormDriver& u) { u.ClickMenu("32782"); });
  EXPECT_NE(said().find("\nFound Total of 1 Items Redlined...\n"), std::string::npos) << said();
}

// With nothing edited "Reverse" asks nothing; with an edit the save question comes first and
// "Yes" amends before the command runs.
TEST_F(WallPanelDialog, ReverseAndTheSaveQuestion) {
  object p = panel(0);
  const std::string before = p.points();
  run({p}, [](TFormDriver& u) { u.Click("1015"); });
  EXPECT_NE(p.points(), before);
  EXPECT_TRUE(driver_.Messages().empty());

  object q = panel(200);
  run(
      {q}, [](TFormDriver& u) { u.Type("1004", "89").ClickMenu("32782"); },
      [this] { driver_.AnswerMessage("Other changes have been made", gui::IDYES); });
  EXPECT_EQ(field(q.record("panel trace"), 3), "89");
  EXPECT_NE(said().find("Items Redlined"), std::string::npos);
  object r = panel(400);
  run(
      {r}, [](TFormDriver& u) { u.Type("1004", "89").ClickMenu("32782"); },
      [this] { driver_.AnswerMessage("Other changes have been made", gui::IDNO); });
  EXPECT_EQ(field(r.record("panel trace"), 3), "90");
}

// "Stud Array" ends the dialog and runs the stud array command, which asks for its settings first
// in a drawing that has none.
TEST_F(WallPanelDialog, StudArrayRunsAfterTheDialog) {
  script("<esc>\n<esc>\n");
  run(
      {panel(0)}, [](TFormDriver& u) { u.ClickMenu("32786"); },
      [this] { driver_.OnModal("zf_qset", [](TFormDriver& q) { q.CloseWindow(); }); });
}

TEST_F(WallPanelDialog, ViewLoadsShowsTheFirstPanelsLoads) {
  auto loads = [this] {
    driver_.OnModal("zf_list_load", [](TFormDriver& u) {
      EXPECT_EQ(u["1008"].Text(), "1.500");  // sub-field 3
      EXPECT_EQ(u["1007"].Text(), "0.400");  // sub-field 7
      EXPECT_EQ(u["1013"].Text(), "0.600");  // sub-field 10
      EXPECT_EQ(u["1015"].Text(), "0.700");  // sub-field 11
      u.Click("2");
    });
  };
  run(
      {panel(0)},
      [](TFormDriver& u) {
        u.ClickMenu("32808");
        EXPECT_TRUE(u.Form().IsShowing());
        u.Click("2");
      },
      loads);
}

// The object list command opens this dialog for a coded wall panel.
TEST_F(WallPanelDialog, ObjectListOpensIt) {
  object p = panel(0);
  script("<handle " + p.handle() + ">\n\n");
  driver_.OnModal("zf_list_frame", [](TFormDriver& u) {
    EXPECT_EQ(u["1004"].Text(), "90");
    u.Click("2");
  });
  zf_list::run_cf();
  EXPECT_EQ(driver_.Report(), "");
}

}  // namespace
