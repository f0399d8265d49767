// The fabrication view on the recording canvas, mapped as the main dialog maps its preview, and as
// PNG; the web pattern diagrams in the property pages' frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TrussFixture.h"
#include "common/record_error.h"
#include "gui/canvas/DeviceContext.h"
#include "gui/canvas/RecordingCanvas.h"
#include "gui/qt/PaintCanvas.h"
#include "truss/drawing/truss_fabrication.h"
#include "truss/drawing/web_diagram.h"

using drawing_tests::member_record;

namespace {

// The preview's mapping: millimetres, y up, the truss in the middle of a 1000 x 600 view.
void map_preview(gui::TDeviceContext& dc) {
  dc.SetMapMode(gui::TMapMode::Isotropic);
  dc.SetWindowExt(11000, -6600);
  dc.SetViewportExt(1000, 600);
  dc.SetViewportOrg(250, 450);
}

truss_globals fabrication_truss() {
  truss_globals t = drawing_tests::truss(6000, 1500);
  t.view_scale = 11;
  t.bottom_chord_members.add_member({0, 0}, {6000, 0}, member_record("B-B1"), "", 0, 0);
  t.web_members.add_member({1000, 90}, {1000, 288.9}, member_record("W-W1", "S", "3", 40), "", 0, 0);
  t.web_members.add_member({2000, 90}, {2000, 289}, member_record("W-W2", "S", "3", 40), "", 0, 0);
  t.web_members.add_member({3000, 90}, {3000, 1000}, member_record("T-W7", "D", "3", 40), "", 0, 0);
  t.bearing_members.add_member({0, 0}, {0, 0}, "FFR", "", 0, 0);
  t.bearing_members.add_member({6000, 0}, {6000, 0}, "ffr", "", 0, 0);
  return t;
}

std::vector<gui::RCanvasOp> texts(const gui::TRecordingCanvas& c) { return c.OpsOf(gui::TCanvasOpKind::Text); }

const gui::RCanvasOp* text(const std::vector<gui::RCanvasOp>& ops, const std::string& start) {
  for (const gui::RCanvasOp& op : ops)
    if (op.Text.rfind(start, 0) == 0) return &op;
  return nullptr;
}

}  // namespace

// Labels from 199 mm, both labels of a doubled member, the status and weight red for a failed or
// suspect truss (any letter case), the weight in pounds in an inch drawing, a support symbol only
// for an exact label.
TEST(FabricationView, LabelsStatusAndWeight) {
  const struct {
    const char* status;
    double factor, weight;
    bool red;
    const char* shown;
  } cases[] = {{"Passed 57%", 1, 12.5, false, "Calculated Weight  12.50(kg)"},
               {"Failed 120%", 1, 12.5, true, "Calculated Weight  12.50(kg)"},
               {"suspect 2%", 1 / 25.4, 45.36, true, "Calculated Weight  100.00(lbs)"}};
  for (const auto& c : cases) {
    truss_globals t = fabrication_truss();
    t.drawing_unit_factor = c.factor;
    t.status_text = c.status;
    t.truss_weight = c.weight;
    gui::TRecordingCanvas canvas(gui::TRect{0, 0, 1000, 600});
    gui::TDeviceContext dc(canvas);
    map_preview(dc);
    truss_fabrication view;
    view.draw_fabrication_view(t, dc);
    const std::vector<gui::RCanvasOp> ops = texts(canvas);
    std::vector<std::string> shown;
    for (const auto& op : ops) shown.push_back(op.Text);
    const auto has = [&](const std::string& s) { return std::find(shown.begin(), shown.end(), s) != shown.end(); };
    EXPECT_FALSE(has("W1"));
    EXPECT_TRUE(has("W2"));
    EXPECT_TRUE(has("W7"));
    EXPECT_TRUE(has("W8"));
    EXPECT_TRUE(has("Mark As T1 Qty = 3"));
    const gui::RCanvasOp* status = text(ops, "Engineering Status = ");
    const gui::RCanvasOp* weight = text(ops, "Calculated Weight");
    ASSERT_TRUE(status && weight);
    EXPECT_EQ(weight->Text, c.shown);
    const gui::TColor colour = c.red ? gui::RGB(255, 0, 0) : gui::clWhite;
    EXPECT_EQ(status->Font.Color, colour) << c.status;
    EXPECT_EQ(weight->Font.Color, colour) << c.status;
    // One pinned support ("ffr" draws none): its two triangles as one filled polygon of six points.
    EXPECT_EQ(canvas.OpsOf(gui::TCanvasOpKind::Polygon).size(), 2u);  // the support and the fill
  }
}

// The doubled web's fill runs from 50 inside each end; a doubled chord is filled end to end.
TEST(FabricationView, DoubledMembersAreFilledInsideTheInset) {
  truss_globals t = drawing_tests::truss(6000, 1500);
  t.view_scale = 11;
  t.web_members.add_member({3000, 0}, {3000, 1000}, member_record("W-W3", "D", "3", 40), "", 0, 0);
  t.bottom_chord_members.add_member({0, 0}, {6000, 0}, member_record("B-B1", "D"), "", 0, 0);
  gui::TRecordingCanvas canvas(gui::TRect{0, 0, 6000, 2000});
  gui::TDeviceContext dc(canvas);
  dc.SetMapMode(gui::TMapMode::Anisotropic);
  dc.SetWindowExt(1, -1);
  dc.SetViewportExt(1, 1);
  dc.SetViewportOrg(0, 1500);
  truss_fabrication view;
  view.draw_member_outlines(t, dc, t.web_members, 50);
  view.draw_member_outlines(t, dc, t.bottom_chord_members, 0);
  const std::vector<gui::RCanvasOp> fills = canvas.OpsOf(gui::TCanvasOpKind::Polygon);
  ASSERT_EQ(fills.size(), 2u);
  const auto span = [](const gui::RCanvasOp& op, bool vertical) {
    int low = 1 << 30, high = -(1 << 30);
    for (const gui::TPoint& p : op.Points)
      low = std::min(low, vertical ? p.Y : p.X), high = std::max(high, vertical ? p.Y : p.X);
    return high - low;
  };
  EXPECT_EQ(span(fills[0], true), 900);
  EXPECT_EQ(fills[0].Brush.Color, gui::RGB(50, 50, 50));
  EXPECT_EQ(span(fills[1], false), 6000);
}

// The view as a person sees it.
TEST(FabricationView, RendersToPng) {
  truss_globals t = fabrication_truss();
  t.status_text = "Failed 120%";
  t.truss_weight = 54.3;
  t.dimension_tables[0].add_node({3000, -150}, "3000");
  gui::qt::TImageSurface image(1000, 600, gui::clBlack);
  gui::TDeviceContext dc(image.Canvas());
  map_preview(dc);
  truss_fabrication view;
  view.draw_fabrication_view(t, dc);
  EXPECT_TRUE(image.SaveToFile(std::string(MV_BINARY_DIR) + "/zelttruss_fabrication_view.png"));
}

// The web pattern diagrams in a frame of 224 x 96 pixels: 2240 x 960 logical units from the frame's
// bottom-left corner, the outline and webs of each pattern, the caption always.
TEST(WebDiagram, Patterns) {
  const struct {
    const char* pattern;
    std::size_t polylines, lines;
  } cases[] = {{"Type 1", 2, 0}, {"Type 2", 1, 7}, {"Type 3", 1, 13}, {"Type 4", 2, 7}, {"Type 5", 2, 7},
               {"Type 6", 2, 7}, {"Type 7", 2, 0}, {"Type 8", 2, 0},  {"", 1, 0},       {"Type 9", 1, 0}};
  const gui::TRect frame{20, 30, 244, 126};
  for (const auto& c : cases) {
    gui::TRecordingCanvas canvas(gui::TRect{0, 0, 300, 200});
    gui::TDeviceContext dc(canvas);
    web_diagram::draw(dc, frame, c.pattern);
    EXPECT_EQ(canvas.OpsOf(gui::TCanvasOpKind::Polyline).size(), c.polylines) << c.pattern;
    EXPECT_EQ(canvas.OpsOf(gui::TCanvasOpKind::Line).size(), c.lines) << c.pattern;
    ASSERT_EQ(canvas.OpsOf(gui::TCanvasOpKind::Text).size(), 1u);
    EXPECT_EQ(canvas.OpsOf(gui::TCanvasOpKind::Text)[0].Text, "Diagramatic Only");
    EXPECT_EQ(dc.DPtoLP(gui::TPoint{244, 30}), (gui::TPoint{2240, 960}));
    EXPECT_EQ(dc.LPtoDP(gui::TPoint{100, 200}), (gui::TPoint{30, 106}));
  }
  for (const char* pattern : {"Type 1", "Type 4", "Type 7", "Type 9"}) {
    gui::qt::TImageSurface image(264, 136, gui::RGB(212, 208, 200));
    gui::TDeviceContext dc(image.Canvas());
    web_diagram::draw(dc, frame, pattern);
    std::string name = pattern;
    std::replace(name.begin(), name.end(), ' ', '_');
    EXPECT_TRUE(image.SaveToFile(std::string(MV_BINARY_DIR) + "/zelttruss_web_" + name + ".png"));
  }
}

// The preview reads every number it draws by before it draws: a member's depth or a fixing's
// radius or count that is no number is refused naming the truss's record (the main dialog says
// it), and nothing of the view is drawn, where its leading digits were drawn.
TEST(FabricationView, ADamagedNumberDrawsNothing) {
  const struct {
    const char* what;
    const char* refused;
  } cases[] = {
      {"", ""},
      {"depth", "the material record MATERIAL_C9010: field 1 (depth) \"9O\" is no number"},
      {"radius", "truss T1, joint 1: the \"joint fixing\" record has a field 7 (radius, \"5,5\") that is no number"},
      {"count", "truss T1, joint 1: the \"joint fixing\" record has a field 9 (count, \"nan\") that is no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    truss_globals t = fabrication_truss();
    t.truss_label = "T1";
    if (std::string(c.what) == "depth") {
      std::string chord = member_record("B-B1");
      chord.replace(chord.find(" 90.000000 "), 11, " 9O ");
      t.bottom_chord_members.add_member({0, 0}, {6000, 0}, chord, "", 0, 0);
    }
    std::string fixing = drawing_tests::fixing_record(2, 4);
    if (std::string(c.what) == "radius") fixing.replace(fixing.find(" 5.000000 "), 10, " 5,5 ");
    if (std::string(c.what) == "count") fixing.replace(fixing.find(" 0 4 \"Bolt"), 4, " 0 nan");
    t.joint_nodes.add_node({100, 100}, fixing);
    gui::TRecordingCanvas canvas(gui::TRect{0, 0, 1000, 600});
    gui::TDeviceContext dc(canvas);
    map_preview(dc);
    truss_fabrication view;
    std::string refused;
    try {
      view.draw_fabrication_view(t, dc);
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(refused, "");
      EXPECT_FALSE(canvas.OpsOf(gui::TCanvasOpKind::Polyline).empty());
    } else {
      EXPECT_EQ(refused, c.refused);
      EXPECT_TRUE(canvas.OpsOf(gui::TCanvasOpKind::Polyline).empty());
      EXPECT_TRUE(texts(canvas).empty());
    }
  }
}
