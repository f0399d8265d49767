// The viewer window played headless on the drawing made by ezdxf (data/make_fixtures.py): its runs
// in the three modes, picking and selecting with the mouse, the settings it keeps, opening,
// saving and printing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "DXFViewer.h"
#include "OemCharset.h"
#include "Recorder.h"
#include "cadfiles/DxfText.h"
#include "gui/Headless.h"
#include "gui/canvas/RecordingCanvas.h"
#include "testing/RunCommand.h"
#include "utf8ini/Utf8Ini.h"

namespace fs = std::filesystem;
using gui::TFormDriver;

namespace {

const std::string Drawing = MV_TEST_DATA_DIR "/entities.dxf";

class ViewerWindow : public ::testing::Test {
 protected:
  ViewerWindow() {
    Folder = fs::path(MV_BINARY_DIR) /
             ("viewer_window_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    ResetDXFConverter();
    ResetEnvelopeConverter();
    DXFConverter().CADFactory = [this] { return CAD; };
    EnvelopeConverter().CADFactory = [this] { return CAD; };
    DXFViewerHost() = {[this] { return &Settings; }, nullptr, &Last, {}, {}};
  }
  ~ViewerWindow() override {
    TDXFViewer::FreeDXFViewer();
    DXFViewerHost() = {};
    ResetDXFConverter();
    ResetEnvelopeConverter();
  }
  // Runs the viewer with the user's script; the viewer stays for the next run.
  void Run(TViewerMode Mode, const std::function<void(TFormDriver&, TDXFViewer&)>& Script) {
    D.OnModal("DXFViewer", [&](TFormDriver& u) { Script(u, static_cast<TDXFViewer&>(u.Form())); });
    TDXFViewer::Execute({7, 2, 0}, Mode);
  }
  static gui::TPoint At(TDXFViewer& V, const TDXFPoint& P) { return V.Picture().ToScreen(P); }
  // The mouse moves onto the point and clicks there.
  static void ClickOn(TFormDriver& U, TDXFViewer& V, const TDXFPoint& P) {
    const gui::TPoint s = At(V, P);
    U["pbImage"].InputMouseMove(0, s.X, s.Y);  // a move first: the snap follows
    U.ClickAt("pbImage", s.X, s.Y);
  }
  std::vector<std::string> Calls(const std::string& Name) const {
    std::vector<std::string> out;
    for (const std::string& c : CAD->Log)
      if (c.rfind(Name + "(", 0) == 0) out.push_back(c);
    return out;
  }

  gui::THeadlessDriver D;
  TUtf8Ini Settings{TUtf8Ini::TFromText{""}};
  std::string Last = Drawing;
  std::shared_ptr<TRecorder> CAD = std::make_shared<TRecorder>();
  fs::path Folder;
};

TEST_F(ViewerWindow, TheFirstRunOpensTheRememberedDrawingAndImportsEachSelectionOnce) {
  Run(vmPlanEntities, [&](TFormDriver& u, TDXFViewer& v) {
    EXPECT_TRUE(v.Loaded());  // before the window showed
    EXPECT_TRUE(u["sbFence"].Down());
    u.Click("sbPick");
    ClickOn(u, v, {24, 30, 7});  // on the circle's edge
    ASSERT_EQ(v.Selection().size(), 1u);
    EXPECT_EQ(v.Selection()[0]->EntName, "CIRCLE");
    u.Click("btnImport");
    EXPECT_TRUE(v.Selection().empty());
    // A fence round the line of the block inserted at (50, 50).
    u.Click("sbFence");
    const gui::TPoint a = At(v, {49, 52, 0}), b = At(v, {52, 49, 0});
    u.Mouse("pbImage", gui::TMouseButton::mbLeft, true, a.X, a.Y);
    u.Mouse("pbImage", gui::TMouseButton::mbLeft, false, b.X, b.Y);
    ASSERT_EQ(v.Selection().size(), 1u);
    EXPECT_EQ(v.Selection()[0]->EntName, "LINE");
    D.AnswerMessage("Use selected entities?", gui::mrYes);
    u.Click("btnDone2D");
  });
  EXPECT_EQ(Calls("PlaceCircle").size(), 1u);
  EXPECT_EQ(Calls("PlaceLineEx"), std::vector<std::string>{"PlaceLineEx(50, 50, 51, 51, DXFImport, true)"});
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, TheCloseBoxImportsNothingInAnyMode) {
  for (TViewerMode mode : {vm3DPolygons, vmPlanEntities, vmFrameEntities}) {
    Run(mode, [&](TFormDriver& u, TDXFViewer& v) {
      if (mode == vm3DPolygons) {
        for (const TDXFPoint& p : {TDXFPoint{10, 10, 0}, {10, 0, 5}, {10, 10, 0}}) ClickOn(u, v, p);
        EXPECT_EQ(v.Picker().FPolygons.size(), 1u);
      } else {
        u.Click("sbPick");
        ClickOn(u, v, {24, 30, 7});
        EXPECT_EQ(v.Selection().size(), 1u);
      }
      u.CloseWindow();
    });
    EXPECT_TRUE(TDXFViewer::Instance().Picker().FPolygons.empty()) << int(mode);
  }
  EXPECT_EQ(CAD->Log, std::vector<std::string>{});
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, PolygonsPickedOnSnappedPointsBecomeAFrame) {
  Run(vm3DPolygons, [&](TFormDriver& u, TDXFViewer& v) {
    EXPECT_TRUE(u["miSnap"].Checked());
    const TDXFPoint a{10, 10, 0}, b{10, 0, 5}, c{40, 20, 0};
    for (const TDXFPoint& p : {a, b, c}) ClickOn(u, v, p);
    EXPECT_EQ(v.Picker().FPolygonIndex, 3);
    EXPECT_EQ(D.Beeps(), 0);
    // A click away from every snap point adds nothing.
    u["pbImage"].InputMouseMove(0, 2, 2);
    EXPECT_FALSE(v.SnapMarker()->Snapped());
    u.ClickAt("pbImage", 2, 2);
    EXPECT_EQ(v.Picker().FPolygonIndex, 3);
    ClickOn(u, v, a);
    ASSERT_EQ(v.Picker().FPolygons.size(), 1u);
    EXPECT_EQ(D.Beeps(), 1);
    EXPECT_EQ(v.Picker().FPolygons[0]->Vertices[1].z, 5.0f);  // the line's end, snapped in 3D
    D.AnswerMessage("Use selected polygons?", gui::mrYes);
    u.Click("btnDone3D");
  });
  EXPECT_EQ(CAD->Frames.size(), 1u);
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, NewFrameBuildsEachGroupAndAConverterErrorKeepsThePolygons) {
  Run(vm3DPolygons, [&](TFormDriver& u, TDXFViewer& v) {
    for (const TDXFPoint& p : {TDXFPoint{10, 10, 0}, {10, 0, 5}, {40, 20, 0}, {10, 10, 0}}) ClickOn(u, v, p);
    u.Click("btnNewFrame");
    EXPECT_EQ(CAD->Frames.size(), 1u);
    EXPECT_TRUE(v.Picker().FPolygons.empty());
    // A polygon of one point spans no plane: the converter says so and the polygon stays.
    ClickOn(u, v, {40, 20, 0});
    ClickOn(u, v, {40, 20, 0});
    ASSERT_EQ(v.Picker().FPolygons.size(), 1u);
    D.AnswerMessage("Not enough co-linear vertices to calculate 2d transform from polygon", gui::mrOk);
    u.Click("btnNewFrame");
    EXPECT_EQ(v.Picker().FPolygons.size(), 1u);
    EXPECT_EQ(CAD->Frames.size(), 1u);
    u.CloseWindow();
  });
  EXPECT_TRUE(TDXFViewer::Instance().Picker().FPolygons.empty());  // freed with the run
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, WithSnapOffClicksAddNothingEvenOnAShownMarker) {
  Run(vm3DPolygons, [&](TFormDriver& u, TDXFViewer& v) {
    const gui::TPoint s = At(v, {40, 20, 0});
    u["pbImage"].InputMouseMove(0, s.X, s.Y);
    ASSERT_TRUE(v.SnapMarker()->Snapped());
    u.ClickMenu("miSnap");
    EXPECT_FALSE(u["miSnap"].Checked());
    u.ClickAt("pbImage", s.X, s.Y);
    EXPECT_EQ(v.Picker().FPolygonIndex, 0);
    u.CloseWindow();
  });
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, ZoomingRemovesTheMarkerUntilTheMouseSnapsAgain) {
  Run(vm3DPolygons, [&](TFormDriver& u, TDXFViewer& v) {
    auto markers = [&] {
      gui::TRecordingCanvas c({0, 0, 640, 480});
      v.PaintImage(c);
      int n = 0;
      for (const auto& op : c.Ops()) n += op.Pen.Mode == gui::TPenMode::pmNot;
      return n;
    };
    const gui::TPoint s = At(v, {40, 20, 0});
    u["pbImage"].InputMouseMove(0, s.X, s.Y);
    EXPECT_EQ(markers(), 1);
    u.Wheel("pbImage", 120, s.X, s.Y);
    EXPECT_EQ(markers(), 0);
    EXPECT_FALSE(v.SnapMarker()->HasPosition());
    const gui::TPoint again = At(v, {40, 20, 0});  // the zoom kept the mouse point in place
    EXPECT_LE(std::abs(again.X - s.X), 1);
    u["pbImage"].InputMouseMove(0, again.X, again.Y);
    EXPECT_EQ(markers(), 1);
    u.CloseWindow();
  });
}

TEST_F(ViewerWindow, DoneWithAnOpenPolygonWarnsAndBuildsNothing) {
  Run(vm3DPolygons, [&](TFormDriver& u, TDXFViewer& v) {
    for (const TDXFPoint& p : {TDXFPoint{10, 10, 0}, {10, 0, 5}, {10, 10, 0}, {40, 20, 0}}) ClickOn(u, v, p);
    EXPECT_TRUE(v.Picker().FGettingPoints);
    D.AnswerMessage("Use selected polygons?", gui::mrYes);
    D.AnswerMessage("The last polygon selected is incomplete. It will be ignored.", gui::mrOk);
    u.Click("btnDone3D");
  });
  EXPECT_TRUE(CAD->Frames.empty());
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, DoneWithNothingChosenAsksNothingAndImportsNothing) {
  Run(vmFrameEntities, [&](TFormDriver& u, TDXFViewer&) { u.Click("btnDone2D"); });
  EXPECT_FALSE(TDXFViewer::Instance().UseData());
  EXPECT_EQ(CAD->Log, std::vector<std::string>{});
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, SelectModeAndAxisMappingAreKeptBetweenRuns) {
  Run(vmPlanEntities, [&](TFormDriver& u, TDXFViewer&) {
    u.Click("sbPick");
    D.OnModal("dlgAxisMap", [](TFormDriver& a) { a.Choose("cbY", "Z").Click("btnOK"); });
    u.Click("btnSet");
    u.CloseWindow();
  });
  EXPECT_EQ(Settings.ReadInteger("DXFViewer", "SelectMode", -1), 0);
  EXPECT_EQ(Settings.ReadInteger("DXFViewer", "AxisMapping", -1), int(amX_X_Y_Z));
  TDXFViewer::FreeDXFViewer();
  Run(vmPlanEntities, [&](TFormDriver& u, TDXFViewer& v) {
    EXPECT_TRUE(u["sbPick"].Down());
    EXPECT_EQ(v.AxisMapping(), amX_X_Y_Z);
    u.CloseWindow();
  });
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, APartsSpinnerBelowTwoGoesBackToTwo) {
  Run(vmPlanEntities, [&](TFormDriver& u, TDXFViewer& v) {
    u.SetValue("seCircleParts", 1);
    EXPECT_EQ(u["seCircleParts"].Value(), 2);
    EXPECT_EQ(v.Picture().Options.CircleParts, 2);
    u.SetValue("seSplineParts", 0);
    EXPECT_EQ(u["seSplineParts"].Value(), 2);
    EXPECT_EQ(v.Picture().Options.SplineParts, 2);
    u.SetValue("seSplineParts", 40);
    EXPECT_EQ(v.Picture().Options.SplineParts, 40);
    u.SetValue("seCircleParts", 12);
    EXPECT_EQ(v.Picture().Options.CircleParts, 12);
    u.CloseWindow();
  });
}

TEST_F(ViewerWindow, OpeningNamesWhatItReadsAndKeepsNothingOfAFailedLoad) {
  const fs::path svg = Folder / "plan.svg", bad = Folder / "bad.dxf", notDwg = Folder / "notes.dwg";
  std::ofstream(svg) << "<svg/>";
  std::ofstream(notDwg) << "a text file, not a drawing\n";
  std::ofstream(bad) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nabc\n  0\nENDSEC\n  0\nEOF\n";
  TDXFViewer& v = TDXFViewer::Instance();
  const std::string layouts = MV_TEST_DATA_DIR "/layouts.dxf";
  ASSERT_TRUE(v.Open(layouts));
  EXPECT_FALSE(v.Open((Folder / "missing.dxf").string()));  // silently
  D.AnswerMessage("Only DXF and DWG drawings (*.dxf, *.dwg) can be opened here", gui::mrOk);
  EXPECT_FALSE(v.Open(svg.string()));
  D.AnswerMessage("expects a number", gui::mrOk);
  EXPECT_FALSE(v.Open(bad.string()));
  D.AnswerMessage(notDwg.string() + ": is not a DWG drawing", gui::mrOk);
  EXPECT_FALSE(v.Open(notDwg.string()));
  // Each failure leaves the drawing shown before; only a drawing opened is remembered.
  EXPECT_EQ(v.FileName(), layouts);
  EXPECT_EQ(v.Picture().Entities().size(), 1u);
  EXPECT_EQ(Last, layouts);
  // "Break loading" pressed while the drawing loads.
  D.OnWait([&] {
    gui::TForm* loading = nullptr;
    for (gui::TForm* f : gui::TForm::LiveForms())
      if (f->Name() == "fmLoading") loading = f;
    ASSERT_NE(loading, nullptr);
    D.Drive(*loading).Click("btnBreak");
  });
  EXPECT_FALSE(v.Open(Drawing));
  EXPECT_EQ(v.FileName(), layouts);
  EXPECT_EQ(v.Find("sbStatus").Item(2).Caption, "Loading was broken off");
  EXPECT_TRUE(v.Open(Drawing));
  EXPECT_EQ(Last, Drawing);
  EXPECT_EQ(D.Report(), "");
}

// A DWG opens as a DXF does ("DXF to Lines" with a remembered DWG), and what its entities hold
// reaches the plan: checked against ezdxf's reading of the DXF the viewer saves of it.
TEST_F(ViewerWindow, ADwgOpensAsADxfDoesAndItsLinesReachThePlan) {
  const std::string dwg = MV_DWG_DATA_DIR "/example_2010.dwg";
  if (!fs::exists(dwg)) {
    if (std::getenv("CI")) ADD_FAILURE() << "the shared DWG drawings are missing";
    GTEST_SKIP() << "no shared DWG drawings at " MV_DWG_DATA_DIR;
  }
  Last = dwg;
  std::map<std::string, std::string> ezdxf;  // "<key> <kind>" -> value
  Run(vmPlanEntities, [&](TFormDriver& u, TDXFViewer& v) {
    ASSERT_EQ(v.FileName(), dwg);
    std::vector<std::string> layouts;
    for (const gui::TItem& i : u["cbLayouts"].Items()) layouts.push_back(i.Caption);
    EXPECT_EQ(layouts, (std::vector<std::string>{"Model", "Layout1", "Layout2"}));
    EXPECT_EQ(v.Find("sbStatus").Item(2).Caption.find("EXAMPLE_2010.DWG"),
              v.Find("sbStatus").Item(2).Caption.size() - 16);
    ASSERT_TRUE(v.SaveAs((Folder / "site").string(), 4));
    std::istringstream in(testing_support::CommandOutput("/usr/bin/python3 " MV_SOURCE_DIR
                                                         "/platform/cadfiles/tests/data/dwg_summary.py '" +
                                                         (Folder / "site.dxf").string() + "'"));
    for (std::string line; std::getline(in, line);) {  // "<key> <kind> <value>"
      const auto a = line.find(' '), b = line.find(' ', a + 1);
      if (b != std::string::npos) ezdxf[line.substr(0, b)] = line.substr(b + 1);
    }
    for (const TDXFEntity& e : v.Picture().Entities()) v.Selection().push_back(&e);
    u.Click("btnImport");
    // "Break loading" while another DWG is converted stops the converter; this drawing stays.
    D.OnWait([&] {
      for (gui::TForm* f : gui::TForm::LiveForms())
        if (f->Name() == "fmLoading") D.Drive(*f).Click("btnBreak");
    });
    EXPECT_FALSE(v.Open(MV_DWG_DATA_DIR "/sample_2000.dwg"));
    EXPECT_EQ(v.FileName(), dwg);
    EXPECT_EQ(v.Find("sbStatus").Item(2).Caption, "Loading was broken off");
    u.CloseWindow();
  });
  EXPECT_EQ(ezdxf["audit 0"], "0");
  const auto lines = Calls("PlaceLineEx");
  ASSERT_EQ(std::to_string(lines.size()), ezdxf["expanded LINE"]);
  double length = 0;
  for (const std::string& c : lines) {
    double x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(c.c_str(), "PlaceLineEx(%lf, %lf, %lf, %lf", &x1, &y1, &x2, &y2), 4) << c;
    length += std::hypot(x2 - x1, y2 - y1);
  }
  EXPECT_NEAR(length, std::stod(ezdxf["length LINE"]), 1e-6 * length);
  // Circles, and light and 3D polylines and faces as faces; arcs give nothing.
  EXPECT_EQ(std::to_string(Calls("PlaceCircle").size()), ezdxf["expanded CIRCLE"]);
  EXPECT_EQ(int(CAD->Faces.size()), std::stoi(ezdxf["expanded LWPOLYLINE"]) + std::stoi(ezdxf["expanded POLYLINE"]) +
                                        std::stoi(ezdxf["expanded 3DFACE"]));
  EXPECT_EQ(ezdxf["expanded ARC"], "2");
  EXPECT_EQ(Calls("PlaceArc").size(), 0u);
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, TheMouseMapsToTheDrawingInEachView) {
  TDXFViewer& v = TDXFViewer::Instance();
  ASSERT_TRUE(v.Open(Drawing));
  const TDXFPoint p = v.GetMouseCoord(320, 240);
  const gui::TPoint back = v.Picture().ToScreen(p);
  EXPECT_EQ(back, (gui::TPoint{320, 240}));
  char text[128];
  std::snprintf(text, sizeof text, "(%.3f; %.3f;%.3f)", p.X, p.Y, p.Z);
  EXPECT_EQ(v.Find("sbStatus").Item(0).Caption, text);
  // From the front, Z is up the screen and Y goes into it.
  v.Picture().SetView(vFront);
  const gui::TPoint low = v.Picture().ToScreen({0, 0, 0}), high = v.Picture().ToScreen({0, 9, 5});
  EXPECT_EQ(low.X, high.X);
  EXPECT_LT(high.Y, low.Y);
  // The orbit: dragging down 180 pixels lowers the eye from straight above to level, facing north:
  // a point above another, one on top of the other from above, is now higher on the screen.
  v.Picture().SetView(vTop);
  TFormDriver u = D.Drive(v);
  u.Click("sb3DOrbit");
  u.Mouse("pbImage", gui::TMouseButton::mbLeft, true, 300, 120);
  u["pbImage"].InputMouseMove(gui::ssLeft, 300, 300);
  u.Mouse("pbImage", gui::TMouseButton::mbLeft, false, 300, 300);
  EXPECT_FALSE(v.Picture().PlanView());
  const gui::TPoint ground = v.Picture().ToScreen({0, 0, 0}), raised = v.Picture().ToScreen({0, 0, 5});
  EXPECT_EQ(ground.X, raised.X);
  EXPECT_LT(raised.Y, ground.Y);
  u.Click("sb3DOrbit");
  // Keys: Home scrolls to the drawing's left end, Esc drops the selection.
  v.Picture().SetView(vTop);
  v.Picture().ScrollBy(100, 0);
  int key = gui::VK_HOME;
  v.OnKeyDown(v, key, 0);
  EXPECT_EQ(v.Picture().ScreenBox().Left, 0);
  // In a spinner the keys are the spinner's.
  v.SetActiveControl(&v.Find("seCircleParts"));
  v.Picture().ScrollBy(100, 0);
  key = gui::VK_HOME;
  v.OnKeyDown(v, key, 0);
  EXPECT_EQ(key, gui::VK_HOME);
  EXPECT_EQ(v.Picture().ScreenBox().Left, -100);
}

TEST_F(ViewerWindow, TheStructureTabListsTheEntitiesWithInsertionsNested) {
  TDXFViewer& v = TDXFViewer::Instance();
  EXPECT_FALSE(v.Find("tsStructure").Visible());  // no drawing, no structure
  ASSERT_TRUE(v.Open(Drawing));
  TFormDriver u = D.Drive(v);
  u.ActivatePage("pcViewer", 1);
  gui::TControl& tree = v.Find("tvStructure");
  std::vector<std::string> top;
  for (std::size_t i = 0; i < tree.Root().Count(); ++i) top.push_back(tree.Root().Child(i).Text);
  EXPECT_EQ(top, (std::vector<std::string>{"LINE", "3DFACE", "3DFACE", "MTEXT", "TEXT", "ARC", "SPLINE", "INSERT",
                                           "CIRCLE", "LWPOLYLINE", "POLYLINE"}));
  ASSERT_EQ(tree.Root().Child(7).Count(), 1u);  // the block's line under its insertion
  u.SelectNode("tvStructure", "INSERT\\LINE");
  gui::TControl& data = v.Find("lvData");
  ASSERT_GE(data.ItemCount(), 4);
  EXPECT_EQ(data.Item(2).SubItems[0], "(50; 50; 0)");
  EXPECT_EQ(data.Item(3).SubItems[0], "(51; 51; 0)");
  // Closing the drawing hides the tab and takes the user back to the picture.
  v.CloseDrawing();
  EXPECT_FALSE(v.Find("tsStructure").Visible());
  EXPECT_EQ(v.Find("pcViewer").ActivePageIndex(), 0);
  EXPECT_EQ(tree.Root().Count(), 0u);
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, EachLayoutShowsItsOwnEntities) {
  TDXFViewer& v = TDXFViewer::Instance();
  ASSERT_TRUE(v.Open(MV_TEST_DATA_DIR "/layouts.dxf"));
  TFormDriver u = D.Drive(v);
  EXPECT_EQ(u["cbLayouts"].Items().size(), 3u);
  EXPECT_EQ(u["cbLayouts"].ItemIndex(), 0);
  const struct {
    const char* Layout;
    const char* Entity;
  } cases[] = {{"Layout1", "CIRCLE"}, {"Sheet 2", "TEXT"}, {"Model", "LINE"}};
  for (const auto& c : cases) {
    u.Choose("cbLayouts", c.Layout);
    std::vector<std::string> names;
    for (const TDXFEntity& e : v.Picture().Entities()) names.push_back(e.EntName);
    EXPECT_EQ(names, std::vector<std::string>{c.Entity}) << c.Layout;
    EXPECT_TRUE(v.Picture().Fitted());
  }
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, SaveAsWritesTheDrawingThatAnotherReaderOpens) {
  TDXFViewer& v = TDXFViewer::Instance();
  ASSERT_TRUE(v.Open(Drawing));
  ASSERT_TRUE(v.SaveAs((Folder / "copy").string(), 4));
  const fs::path copy = Folder / "copy.dxf";
  ASSERT_TRUE(fs::exists(copy));
  const std::string out =
      testing_support::CommandOutput("/usr/bin/python3 -c \"import ezdxf; d = ezdxf.readfile('" + copy.string() +
                                     "'); print(sorted(e.dxftype() for e in d.modelspace()))\" 2>&1");
  EXPECT_EQ(out,
            "['3DFACE', '3DFACE', 'ARC', 'CIRCLE', 'INSERT', 'LINE', 'LWPOLYLINE', 'MTEXT', 'POLYLINE', 'SPLINE', "
            "'TEXT']\n");
  // Pictures go through the program's surfaces, under the name with its extension.
  std::string saved;
  DXFViewerHost().SaveImage = [&](int W, int H, const std::function<void(gui::TCanvas&)>&, const std::string& P) {
    saved = P + " " + std::to_string(W) + "x" + std::to_string(H);
    return true;
  };
  EXPECT_TRUE(v.SaveAs((Folder / "view.jpeg").string(), 2));
  EXPECT_EQ(saved, (Folder / "view.jpeg").string() + " 640x480");
  EXPECT_TRUE(v.SaveAs((Folder / "view").string(), 1));
  EXPECT_EQ(saved, (Folder / "view.bmp").string() + " 640x480");
  EXPECT_EQ(D.Report(), "");
}

// A job on a page of 4000 x 3000 pixels at 600 pixels per inch, kept by the test.
struct TPrintJob : IDXFPrintJob {
  explicit TPrintJob(gui::TRecordingCanvas& P) : Page(P) {}
  bool Active() const override { return true; }
  gui::TCanvas& Canvas() override { return Page; }
  int PixelsPerInch() const override { return 600; }
  gui::TRecordingCanvas& Page;
};

TEST_F(ViewerWindow, PrintingFitsThePageOrDrawsAtHalfSizeInInches) {
  TDXFViewer& v = TDXFViewer::Instance();
  ASSERT_TRUE(v.Open(Drawing));
  gui::TRecordingCanvas page({0, 0, 4000, 3000});
  int jobs = 0;
  bool landscape = false;
  std::string title;
  DXFViewerHost().NewPrintJob = [&](const std::string& T, bool L) {
    ++jobs;
    page.Clear();
    title = T, landscape = L;
    return std::make_unique<TPrintJob>(page);
  };
  const auto before = v.Picture().SaveView();
  D.AnswerPrint(1);
  v.Find("miPrint").OnClick(v.Find("miPrint"));
  ASSERT_EQ(jobs, 1);
  EXPECT_TRUE(landscape);  // the drawing is wider than high
  int lines = 0;
  for (const auto& op : page.OpsOf(gui::TCanvasOpKind::Polyline)) {
    ++lines;
    EXPECT_EQ(op.Pen.Width, 3);  // lines without a width of their own
    for (const gui::TPoint& p : op.Points) {
      EXPECT_GE(p.X, 0);
      EXPECT_LE(p.X, 4000);
      EXPECT_GE(p.Y, 0);
      EXPECT_LE(p.Y, 3000);
    }
  }
  EXPECT_GT(lines, 5);
  EXPECT_EQ(v.Picture().Scale(), before.Scale);  // the screen's view is back
  // 1:1: the 10 units long line is 10 / 2 inches at 600 pixels per inch.
  D.AnswerPrint(1);
  v.Find("miPrintOneToOne").OnClick(v.Find("miPrintOneToOne"));
  EXPECT_EQ(title, "DXF Viewer printing 1:1");
  const auto polylines = page.OpsOf(gui::TCanvasOpKind::Polyline);
  ASSERT_FALSE(polylines.empty());
  const auto& first = polylines[0].Points;  // the LINE (0,0,5)-(10,0,5)
  EXPECT_EQ(first[1].X - first[0].X, 3000);
  // The view area: what the 640 x 480 window shows, zoomed in, enlarged 6.25 times onto the page.
  v.Picture().ZoomBy(2, v.Picture().Centre());
  const double shown = 10 * v.Picture().Scale();
  D.AnswerPrint(1);
  v.Find("miPrintViewArea").OnClick(v.Find("miPrintViewArea"));
  const auto area = page.OpsOf(gui::TCanvasOpKind::Polyline);
  ASSERT_FALSE(area.empty());
  EXPECT_NEAR(area[0].Points[1].X - area[0].Points[0].X, shown * 6.25, 1);
  EXPECT_EQ(page.ClipRect().Right, 4000);
  EXPECT_EQ(D.Report(), "");
}

}  // namespace

TEST_F(ViewerWindow, WithoutBorderTheFittedDrawingReachesTheImageEdge) {
  TDXFViewer& v = TDXFViewer::Instance();
  ASSERT_TRUE(v.Open(MV_TEST_DATA_DIR "/rectangle.dxf"));
  TFormDriver u = D.Drive(v);
  // 10000 x 6000 in 640 x 480: the width decides the scale.
  auto width = [&] { return v.Picture().ScreenBox().Width(); };
  EXPECT_LT(width(), 625);
  u.Click("sbWithoutBorder");
  EXPECT_TRUE(v.Picture().Fitted());
  EXPECT_NEAR(width(), 640, 1);
  u.Click("sbWithoutBorder");
  EXPECT_LT(width(), 625);
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, TheDrawingBoxShowsAllOfTheBoxAndStopsTheOrbit) {
  TDXFViewer& v = TDXFViewer::Instance();
  ASSERT_TRUE(v.Open(MV_TEST_DATA_DIR "/diagonal.dxf"));
  TFormDriver u = D.Drive(v);
  u.Click("miViewSW");
  // Seen from the south-west the line (0,0,0)-(10,10,10) stands upright, no width at all; its
  // box's corners (10,0,*) and (0,10,*) reach out to both sides, the base's diagonal 10 sqrt 2.
  auto across = [&] { return v.Picture().Right() - v.Picture().Left(); };
  const double lineScale = v.Picture().Scale();
  EXPECT_NEAR(across(), 0, 1e-9);
  EXPECT_TRUE(u["sb3DOrbit"].Enabled());
  u.Click("sbDrawingBox");
  EXPECT_TRUE(v.Picture().Fitted());
  EXPECT_NEAR(across(), 10 * std::sqrt(2.0), 1e-9);
  EXPECT_FALSE(u["sb3DOrbit"].Enabled());
  for (const TDXFPoint& corner : {TDXFPoint{10, 0, 0}, TDXFPoint{0, 10, 10}}) {
    const gui::TPoint s = v.Picture().ToScreen(corner);
    EXPECT_TRUE(s.X >= 0 && s.X <= 640 && s.Y >= 0 && s.Y <= 480) << s.X << "," << s.Y;
  }
  u.Click("sbDrawingBox");
  EXPECT_NEAR(across(), 0, 1e-9);
  EXPECT_NEAR(v.Picture().Scale(), lineScale, 1e-9);
  EXPECT_TRUE(u["sb3DOrbit"].Enabled());
  // A layout change drops the box; closing the drawing raises its button.
  u.Click("sbDrawingBox");
  u.Choose("cbLayouts", "Layout1");
  EXPECT_FALSE(u["sbDrawingBox"].Down());
  EXPECT_TRUE(u["sb3DOrbit"].Enabled());
  u.Click("sbDrawingBox");
  u.Click("miClose");
  EXPECT_FALSE(u["sbDrawingBox"].Down());
  EXPECT_FALSE(u["sbDrawingBox"].Enabled());
  ASSERT_TRUE(v.Open(MV_TEST_DATA_DIR "/diagonal.dxf"));
  EXPECT_TRUE(u["sb3DOrbit"].Enabled());
  EXPECT_FALSE(v.Picture().Boxed());
  EXPECT_EQ(D.Report(), "");
}

TEST_F(ViewerWindow, OemCharsetRereadsTheTextsInTheDosPageOfTheDrawing) {
  TDXFViewer& v = TDXFViewer::Instance();
  EXPECT_FALSE(v.Find("miOEMCharset").Enabled());
  // The text's bytes are "Привет" in the DOS page 866; read as Windows-1251 they are nonsense.
  ASSERT_TRUE(v.Open(MV_TEST_DATA_DIR "/oem.dxf"));
  TFormDriver u = D.Drive(v);
  auto text = [&] { return v.Picture().Entities().at(0).Text; };
  EXPECT_TRUE(v.Find("miOEMCharset").Enabled());
  EXPECT_FALSE(v.Find("miOEMCharset").Checked());
  EXPECT_EQ(text(), "ЏаЁўҐв");
  u.ActivatePage("pcViewer", 1);
  u.SelectNode("tvStructure", "TEXT");
  u.Click("miOEMCharset");
  EXPECT_TRUE(v.Find("miOEMCharset").Checked());
  EXPECT_EQ(text(), "Привет");
  gui::TControl& data = v.Find("lvData");  // the structure's list follows
  ASSERT_GE(data.ItemCount(), 4);
  EXPECT_EQ(data.Item(3).SubItems[0], "Привет");
  u.Click("miOEMCharset");
  EXPECT_EQ(text(), "ЏаЁўҐв");
  v.CloseDrawing();
  EXPECT_FALSE(v.Find("miOEMCharset").Enabled());
  // A header naming the DOS page itself opens in it.
  ASSERT_TRUE(v.Open(MV_TEST_DATA_DIR "/oem_dos.dxf"));
  EXPECT_TRUE(v.Find("miOEMCharset").Checked());
  EXPECT_EQ(text(), "Привет");
  u.Click("miOEMCharset");
  EXPECT_EQ(text(), "\u008F\u00E0\u00A8\u00A2\u00A5\u00E2");  // as Windows-1252 read the bytes
  EXPECT_EQ(D.Report(), "");
}

TEST(OemCharset, EachWindowsPageRereadsItsBytesInItsDosPage) {
  // A byte as the drawing's reader gives it in the Windows page, and the character that byte is in
  // the DOS page (the pages' published tables).
  const struct {
    int Ansi;
    unsigned char Byte;
    const char* Dos;
  } cases[] = {{1252, 0x82, "é"}, {1252, 0x81, "ü"}, {1251, 0x8F, "П"}, {1251, 0xE0, "р"},
               {1250, 0xA0, "á"}, {1253, 0x80, "Α"}, {1252, 'A', "A"}};
  for (const auto& c : cases) {
    const TDrawingCharset cs{c.Ansi, OemCodepageOf(c.Ansi), false};
    const std::string read = cadfiles::decode_value(std::string(1, char(c.Byte)), cadfiles::DxfEncoding::ansi(c.Ansi));
    EXPECT_EQ(OemText(read, cs), c.Dos) << c.Ansi << " " << int(c.Byte);
  }
  // Characters that were no byte of the page (escaped ones) stay; a UTF-8 drawing has no bytes to
  // reread; a double-byte page is its own DOS page.
  EXPECT_EQ(OemText("中éx", {1251, 866, false}), "中éx");
  EXPECT_EQ(OemText("ЏаЁ", {0, 0, false}), "ЏаЁ");
  EXPECT_EQ(OemCodepageOf(932), 932);
}
