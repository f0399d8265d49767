// The main truss dialog against the host in-process, driven by the headless driver: a plan of
// truss lines on two walls taken off, the status pass building one truss per tick, the buttons of
// a single truss, stepping, wheel zoom, the print sheet count and its question, "To Cad" with and
// without a selection, the window size, the drawn truss read back ("Update"), and the views,
// diagrams and tables rendered to PNG files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/printing/print_surfaces.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Backend.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "testing/RunCommand.h"
#include "truss/dialogs/tests/pdf_pages.h"
#include "truss/dialogs/truss_main.h"

namespace {

class TrussMain : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    library_ = ::testing::TempDir() + "/truss-main-" + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(library_);
    std::filesystem::create_directories(library_);
    write_setting("Zeltseries", "library path", library_);
    std::filesystem::copy_file(ENGINEERING_DATA_DIR "/E.da6", library_ + "E.da6");
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
  }
  void TearDown() override {
    std::filesystem::remove_all(library_);
    HostSession::TearDown();
  }
  static void line(double x1, double y1, double x2, double y2, sds_name out) {
    const sds_point a = {x1, y1, 0}, b = {x2, y2, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
    sds_entmake(list);
    sds_relrb(list);
    sds_entlast(out);
  }
  // Walls at x 0, 7000 and 16000 and a truss line of each span, 1200 apart, labelled T1, T2, ..., with
  // heels of 100.
  void plan(const std::vector<double>& spans) {
    sds_name wall;
    for (double x : {0.0, 7000.0, 16000.0}) {
      line(x, -1000, x, 20000, wall);
      set_xdata_text(wall, "support_line", "1");
    }
    for (std::size_t i = 0; i < spans.size(); ++i) {
      sds_name truss;
      const double y = 1200.0 * static_cast<double>(i);
      line(0, y, spans[i], y, truss);
      for (const auto& [app, text] :
           std::vector<std::pair<const char*, std::string>>{{"zt_sy", "E"},
                                                            {"zt_labeled", "T" + std::to_string(i + 1)},
                                                            {"zt_wl", "N2-SHEET"},
                                                            {"zt_ty", "STD"},
                                                            {"zt_sp", "600"},
                                                            {"zt_pi", "20"},
                                                            {"zt_toe", "100"}})
        set_xdata_text(truss, app, text);
      const sds_point a = {0, y, 0}, b = {spans[i], y, 0};
      set_xdata_point(truss, "tstart", a);
      set_xdata_point(truss, "tend", b);
    }
  }
  // The dialog with the user's actions; the status pass has run when the actions begin.
  int run(truss_main& d, const std::function<void(gui::TFormDriver&, truss_main&)>& user, bool finish_pass = true) {
    driver_.OnModal("truss_main", [&](gui::TFormDriver& u) {
      if (finish_pass) driver_.AdvanceTime(100 * truss_main::kPassInterval);
      user(u, d);
    });
    return d.DoModal();
  }
  std::string transcript() { return h().transcript.text(); }
  std::string library_;
  gui::THeadlessDriver driver_;
};

// The form as it shows, through a Qt view made beside the driver's (as cadhost renders its forms).
bool render(gui::TForm& form, const std::string& path) {
  gui::IBackend* driver = &gui::Backend();
  gui::qt::Initialise();
  std::unique_ptr<gui::IFormView> view = gui::Backend().CreateView(form);
  gui::SetBackend(driver);
  return gui::qt::SaveViewImage(*view, path);
}

const int kManyTrussButtons[] = {truss_main::kLocate,   truss_main::kSelectAll, truss_main::kDeselectAll,
                                 truss_main::kPrevious, truss_main::kNext,      truss_main::kCheck};

}  // namespace

// The status pass builds one truss per tick with the list and the buttons disabled; then every
// truss has its status, the failed one is marked and the first is selected and shown again.
TEST_F(TrussMain, TheStatusPassBuildsOneTrussPerTick) {
  plan({7000, 16000, 7000});
  truss_main d;
  std::vector<std::string> entries;
  bool list_enabled_during = true, to_cad_enabled_during = true;
  run(
      d,
      [&](gui::TFormDriver& u, truss_main& m) {
        // Before the first tick the dialog is the designer's; at it the pass begins.
        EXPECT_TRUE(m.pass_running());
        EXPECT_TRUE(u["1"].Enabled());
        driver_.AdvanceTime(truss_main::kPassInterval);
        EXPECT_TRUE(m.pass_running());  // one truss built, two to go
        list_enabled_during = u["1076"].Enabled();
        to_cad_enabled_during = u["1"].Enabled();
        driver_.AdvanceTime(2 * truss_main::kPassInterval);
        EXPECT_FALSE(m.pass_running());
        for (const gui::TItem& item : u["1076"].Items()) entries.push_back(item.Caption);
        EXPECT_EQ(u["1076"].ItemIndex(), 0);
        EXPECT_TRUE(u["1076"].Enabled());
        u.Click(2);
      },
      false);
  ASSERT_EQ(d.record.engineer_records.size(), 3u) << transcript() << driver_.Report();
  EXPECT_FALSE(list_enabled_during);
  EXPECT_FALSE(to_cad_enabled_during);
  EXPECT_EQ(entries,
            (std::vector<std::string>{"T1   Standard Truss", "** T2   Standard Truss **", "T3   Standard Truss"}));
  EXPECT_EQ(get_record_field(d.record.engineer_records[1], 0), "F");
  EXPECT_EQ(get_record_field(d.record.engineer_records[0], 0), "P");
  EXPECT_EQ(d.record.truss_label, "T1");  // the first truss is the one in the record
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(TrussMain, OneTrussLeavesTheButtonsOfManyDisabled) {
  plan({7000});
  truss_main d;
  run(d, [&](gui::TFormDriver& u, truss_main&) {
    for (int id : kManyTrussButtons) EXPECT_FALSE(u[std::to_string(id)].Enabled()) << id;
    EXPECT_TRUE(u["1"].Enabled());
    EXPECT_EQ(u["1"].Caption(), "To Cad");
    u.Click(2);
  });
  EXPECT_EQ(driver_.Report(), "");
}

// "Next >>" after the last truss comes to the first, "<< Previous" before the first to the last;
// ten turns of the wheel down leave the zoom at 1, three up make it 2.5.
TEST_F(TrussMain, SteppingWrapsAndTheWheelZooms) {
  plan({7000, 7000, 8000});
  truss_main d;
  std::vector<int> carets;
  run(d, [&](gui::TFormDriver& u, truss_main& m) {
    u.Click(truss_main::kPrevious);
    carets.push_back(u["1076"].ItemIndex());
    u.Click(truss_main::kNext);
    carets.push_back(u["1076"].ItemIndex());
    u.Click(truss_main::kNext);
    carets.push_back(u["1076"].ItemIndex());
    for (int k = 0; k < 10; ++k) u.Wheel("1136", -120, 200, 200);
    EXPECT_EQ(m.zoom, 1.0);
    for (int k = 0; k < 3; ++k) u.Wheel("1136", 120, 200, 200);
    EXPECT_EQ(m.zoom, 2.5);
    // The step timer of "Check" moves on by one truss every 900 ms.
    u.Click(truss_main::kCheck);
    EXPECT_EQ(u["1014"].Caption(), "Stop");
    EXPECT_FALSE(u["1"].Enabled());
    driver_.AdvanceTime(900);
    carets.push_back(u["1076"].ItemIndex());
    u.Click(truss_main::kCheck);
    EXPECT_EQ(u["1014"].Caption(), "Check");
    u.Click(2);
  });
  EXPECT_EQ(carets, (std::vector<int>{2, 0, 1, 2}));
  EXPECT_EQ(d.record.truss_label, "T3");
  EXPECT_EQ(driver_.Report(), "");
}

// The count asked about is the count printed: the sheet, materials usage and design summary once
// a truss, each diagram and table once a load case (every case of each truss with flag 17), and a
// table as many pages as it runs over. Of 150 sheets nothing is asked; more asks, and "No" prints
// nothing.
TEST_F(TrussMain, PrintSheetsAndTheQuestionOfMany) {
  plan({7000, 7000, 7000, 16000});
  const std::string pdf = library_ + "printed.pdf";
  driver_.AddPrinter({"PDF", "pdf", pdf});
  truss_main d;
  run(d, [&](gui::TFormDriver& u, truss_main& m) {
    u.SelectItems("1076", {0, 1, 2});
    const int cases = m.record.load_case_count;
    ASSERT_GT(cases, 1);
    EXPECT_EQ(m.count_print_sheets("111000000000000001 EOL"), 9);  // once a truss, whatever the cases
    EXPECT_EQ(m.count_print_sheets("100000000000000000 EOL"), 3);
    EXPECT_EQ(m.count_print_sheets("000100000000000000 EOL"), 3);  // the load case shown
    EXPECT_EQ(m.count_print_sheets("000100000010000001 EOL"), 3 * 2 * cases);
    const auto printed = [&](const std::string& options) {
      write_setting("Zelttruss", "print_options", options);
      driver_.OnModal("truss_poptions", [](gui::TFormDriver& o) { o.Click(1); });
      driver_.AnswerPrint(1);
      u.Click(truss_main::kPrint);
      gui::SetBackend(&driver_);
      const std::size_t pages = pdf_page_sizes(pdf).size();
      std::filesystem::remove(pdf);
      return pages;
    };
    // One truss: the sheet, summary, bending diagram and compliance table of every case, on paper.
    u.SelectItems("1076", {0});
    EXPECT_EQ(printed("101000100000000011 EOL"),
              static_cast<std::size_t>(m.count_print_sheets("101000100000000011 EOL")));
    EXPECT_EQ(m.count_print_sheets("101000100000000011 EOL"), 2 + 2 * cases);
    // The 16 m truss on three bearings: its member inputs run over a page in every case, and its
    // point load cases are its own; the count is the pages printed.
    u.SelectItems("1076", {3});
    const std::string long_tables = "000000000001000001 EOL";
    const int long_count = m.count_print_sheets(long_tables);
    const int long_cases = m.record.load_case_count;
    EXPECT_GT(long_count, long_cases);
    ASSERT_LE(long_count, 150);
    EXPECT_EQ(printed(long_tables), static_cast<std::size_t>(long_count));
    // Few sheets: no question before the print dialog (cancelled here).
    u.SelectItems("1076", {0});
    write_setting("Zelttruss", "print_options", "000100000000000001 EOL");
    ASSERT_LE(m.count_print_sheets("000100000000000001 EOL"), 150);
    driver_.OnModal("truss_poptions", [](gui::TFormDriver& o) { o.Click(1); });
    driver_.AnswerPrint(std::nullopt);
    u.Click(truss_main::kPrint);
    gui::SetBackend(&driver_);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // Many: asked, with the count printed, and "No" prints nothing.
    u.SelectItems("1076", {0, 1, 2, 3});
    const std::string many = "000111111100000001 EOL";
    write_setting("Zelttruss", "print_options", many);
    const int count = m.count_print_sheets(many);
    ASSERT_GT(count, 150);
    driver_.OnModal("truss_poptions", [](gui::TFormDriver& o) { o.Click(1); });
    driver_.AnswerMessage(
        "You have elected to print out " + std::to_string(count) + " sheets... Do you wish to continue...", gui::mrNo);
    u.Click(truss_main::kPrint);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // "Cancel" in the print options prints nothing either.
    driver_.OnModal("truss_poptions", [](gui::TFormDriver& o) { o.Click(2); });
    u.Click(truss_main::kPrint);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(u["1010"].Enabled());
    u.Click(2);
  });
  EXPECT_EQ(driver_.Report(), "");
}

// A selected truss whose records do not build stops the print before anything is asked, and the
// truss shown is the one in the record again: the next print or click works on it, not on the
// part-built truss that failed.
TEST_F(TrussMain, AFailedPageCountLeavesTheShownTrussInTheRecord) {
  plan({7000, 9000});
  const std::string pdf = library_ + "printed.pdf";
  driver_.AddPrinter({"PDF", "pdf", pdf});
  truss_main d;
  run(d, [&](gui::TFormDriver& u, truss_main& m) {
    u.SelectItems("1076", {1, 0});  // both, the first shown
    ASSERT_EQ(m.record.truss_label, "T1");
    const std::string shown_takeoff = m.record.takeoff_record;
    m.record.geometry_records[1] = "short";  // T2 cannot be built
    for (const char* options : {"010000000000000000 EOL", "000000000001000000 EOL", "000100000000000001 EOL"}) {
      write_setting("Zelttruss", "print_options", options);
      driver_.OnModal("truss_poptions", [](gui::TFormDriver& o) { o.Click(1); });
      u.Click(truss_main::kPrint);
      EXPECT_EQ(m.record.truss_label, "T1") << options;
      EXPECT_EQ(m.record.takeoff_record, shown_takeoff) << options;
      EXPECT_TRUE(u["1010"].Enabled()) << options;
    }
    u.Click(2);
  });
  EXPECT_NE(transcript().find("geometry record of 1 fields, 17 needed"), std::string::npos) << transcript();
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(driver_.Report(), "");
}

// "To Cad" with nothing selected keeps the dialog open after the progress meter ran; with a
// truss selected it closes, and the truss is drawn once the dialog has gone.
TEST_F(TrussMain, ToCadDrawsTheSelectedTrusses) {
  plan({7000, 7000});
  truss_main d;
  const int result = run(d, [&](gui::TFormDriver& u, truss_main& m) {
    u.SelectItems("1076", {});
    u.Click(1);
    EXPECT_EQ(m.ModalResult(), gui::mrNone);
    u.SelectItems("1076", {1});
    u.Click(1);
  });
  ASSERT_EQ(result, truss_main::kOk);
  EXPECT_EQ(d.chosen, std::vector<int>{1});
  d.draw_selected();
  EXPECT_EQ(layer_zero_text("zt_2010"), "2010");
  sds_name ss;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LWPOLYLINE", -3, 1001, "takeoff data", 0);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, filter, ss), RTNORM);
  sds_relrb(filter);
  long count = 0;
  sds_sslength(ss, &count);
  EXPECT_EQ(count, 1);
  sds_ssfree(ss);
  EXPECT_NE(transcript().find("To Cad"), std::string::npos) << transcript();
  EXPECT_EQ(driver_.Report(), "");
}

namespace {

// "To Cad" after a change: the sheets drawn (their borders) and their texts.
class TrussMainChanged : public TrussMain {
 protected:
  long to_cad_after(const std::function<void(gui::TFormDriver&, truss_main&)>& change,
                    std::vector<std::string>& texts) {
    plan({7000, 9000});
    truss_main d;
    const int result = run(d, [&](gui::TFormDriver& u, truss_main& m) {
      u.SelectItems("1076", {1, 0});
      change(u, m);
      u.Click(1);
    });
    EXPECT_EQ(result, truss_main::kOk);
    d.draw_selected();
    const long sheets = drawn("LWPOLYLINE", "takeoff data", texts);
    drawn("TEXT", nullptr, texts);
    drawn("MTEXT", nullptr, texts);
    return sheets;
  }
  // The drawn entities of a kind (with the application's record, when named), their texts kept.
  static long drawn(const char* kind, const char* app, std::vector<std::string>& texts) {
    sds_resbuf* filter = app ? sds_buildlist(RTDXF0, kind, -3, 1001, app, 0) : sds_buildlist(RTDXF0, kind, 0);
    sds_name ss;
    long n = 0;
    if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
      sds_sslength(ss, &n);
      for (long i = 0; i < n; ++i) {
        sds_name e;
        sds_ssname(ss, i, e);
        sds_resbuf* data = sds_entget(e);
        for (sds_resbuf* r = data; r; r = r->rbnext)
          if (r->restype == 1 || r->restype == 3) texts.push_back(r->resval.rstring);
        sds_relrb(data);
      }
      sds_ssfree(ss);
    }
    sds_relrb(filter);
    return n;
  }
  static bool imperial(const std::vector<std::string>& texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::string& t) { return t.find("'-") != std::string::npos; });
  }
};

}  // namespace

// "To Cad" draws each truss as the builder last built it, and builds again one whose records or
// units have changed since: T2's geometry record cut short after the status pass is refused, named
// and not drawn (T1 drawn), and after "To Imperial" both sheets give their lengths in feet and
// inches.
TEST_F(TrussMainChanged, ToCadBuildsAgainATrussWhoseRecordsChanged) {
  std::vector<std::string> texts;
  EXPECT_EQ(to_cad_after([](gui::TFormDriver&, truss_main& m) { m.record.geometry_records[1] = "short"; }, texts), 1)
      << transcript();
  EXPECT_FALSE(imperial(texts));
  EXPECT_NE(transcript().find("Truss T2 cannot be built, and gets no sheet: "), std::string::npos) << transcript();
  EXPECT_EQ(transcript().find("Truss T1 cannot be built"), std::string::npos) << transcript();
  EXPECT_EQ(driver_.Report(), "");
}

TEST_F(TrussMainChanged, ToCadBuildsAgainAfterTheUnitsChanged) {
  std::vector<std::string> texts;
  EXPECT_EQ(to_cad_after([](gui::TFormDriver& u, truss_main&) { u.Click(truss_main::kUnits); }, texts), 2)
      << transcript();
  EXPECT_TRUE(imperial(texts)) << testing::PrintToString(texts);
  EXPECT_EQ(transcript().find("cannot be built"), std::string::npos) << transcript();
  EXPECT_EQ(driver_.Report(), "");
}

// A stored window wider than 0.95 of the screen opens maximised; a smaller one where it was.
TEST_F(TrussMain, TheStoredWindowSize) {
  plan({7000});
  const struct {
    const char* stored;
    gui::TWindowState state;
  } rows[] = {{"100 700 10 1910", gui::TWindowState::wsMaximized},
              {"100 700 50 850", gui::TWindowState::wsNormal},
              {"", gui::TWindowState::wsMaximized}};
  for (const auto& r : rows) {
    write_setting("Zelttruss", "TTD Size", r.stored);
    truss_main d;
    gui::TWindowState state{};
    gui::TRect bounds;
    run(d, [&](gui::TFormDriver& u, truss_main& m) {
      state = m.WindowState();
      bounds = m.WindowBounds();
      u.Click(2);
    });
    EXPECT_EQ(state, r.state) << r.stored;
    if (r.state == gui::TWindowState::wsNormal) {
      EXPECT_EQ(bounds, (gui::TRect{50, 100, 850, 700}));
    }
  }
  // Cancel keeps the window's rectangle as top, bottom, left and right.
  std::string stored;
  read_setting("Zelttruss", "TTD Size", stored);
  EXPECT_EQ(get_record_field(stored, 3).empty(), false) << stored;
  EXPECT_EQ(driver_.Report(), "");
}

// A drawn truss and no plan: the dialog reads it back with the recheck ("Update") and builds
// nothing when an item is chosen.
TEST_F(TrussMain, ADrawnTrussIsReadBackForAnUpdate) {
  plan({7000});
  {
    truss_main d;
    run(d, [&](gui::TFormDriver& u, truss_main&) { u.Click(1); });
    d.draw_selected();
  }
  // The plan goes: only the drawn truss is left.
  sds_name ss;
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", 0);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, filter, ss), RTNORM);
  sds_relrb(filter);
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name e;
    sds_ssname(ss, i, e);
    sds_entdel(e);
  }
  sds_ssfree(ss);
  truss_main d;
  std::string caption;
  run(d, [&](gui::TFormDriver& u, truss_main& m) {
    caption = u["1"].Caption();
    EXPECT_EQ(m.record.build_mode, 3);
    u.Click(2);
  });
  EXPECT_EQ(caption, "Update");
  EXPECT_EQ(d.record.takeoff_records.size(), 1u);
  EXPECT_EQ(d.record.status_text.rfind("Passed ", 0), 0u) << d.record.status_text;
  EXPECT_EQ(driver_.Report(), "");
}

// The fabrication view, the eight diagrams and the seven tables of a truss as a person sees them.
TEST_F(TrussMain, RendersTheViewsDiagramsAndTables) {
  plan({7000, 7000});
  truss_main d;
  const std::string out = std::string(MV_BINARY_DIR) + "/zelttruss_ttd";
  run(d, [&](gui::TFormDriver& u, truss_main& m) {
    m.SetWindowState(gui::TWindowState::wsNormal);
    ASSERT_TRUE(render(m, out + "_fabrication.png"));
    u.Choose("1042", 1);
    EXPECT_GT(u["1090"].ItemCount(), 0);
    ASSERT_TRUE(render(m, out + "_materials.png"));
    u.Choose("1042", 2);
    for (int item = 0; item < 15; ++item) {
      u.DropDown("1109").Choose("1109", item);
      EXPECT_EQ(u["1090"].Visible(), item >= 8) << item;
      if (item == 3) u.DropDown("1110").Choose("1110", 0);
      ASSERT_TRUE(render(m, out + "_item" + std::to_string(item) + ".png"));
      if (item == 14) {
        EXPECT_EQ(u["1090"].ListColumns().size(), 13u);
      }
    }
    u.Click(2);
  });
  EXPECT_EQ(driver_.Report(), "");
}

// ---- The print job ----

namespace {

class TrussPrint : public TrussMain {
 protected:
  void SetUp() override {
    TrussMain::SetUp();
    pdf_ = library_ + "truss-details.pdf";
    driver_.AddPrinter({"PDF", "pdf", pdf_});
  }
  // Prints the selected trusses with the options; the record holds `cases` load cases when the
  // print begins (0: as built).
  void print(gui::TFormDriver& u, truss_main&, const std::string& options, bool asks = true) {
    std::filesystem::remove(pdf_);
    write_setting("Zelttruss", "print_options", options);
    driver_.OnModal("truss_poptions", [](gui::TFormDriver& o) { o.Click(1); });
    if (asks) driver_.AnswerPrint(1);
    u.Click(truss_main::kPrint);
    gui::SetBackend(&driver_);
  }
  std::string page_text(int page) {
    return testing_support::CommandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                          std::to_string(page) + " '" + pdf_ + "' - 2>&1");
  }
  // The page as a picture beside the tests, to look at.
  void picture(int page, const std::string& name) {
    testing_support::CommandOutput("pdftoppm -r 60 -png -singlefile -f " + std::to_string(page) + " -l " +
                                   std::to_string(page) + " '" + pdf_ + "' '" + std::string(MV_BINARY_DIR) +
                                   "/zelttruss_print_" + name + "'");
  }
  std::string all_text() { return testing_support::CommandOutput("pdftotext -layout '" + pdf_ + "' - 2>&1"); }
  std::vector<std::string> page_sizes() { return pdf_page_sizes(pdf_); }
  std::string pdf_;
};

}  // namespace

// Three trusses: three landscape sheets "1 of 3" to "3 of 3" with their member lists in kg, then
// the materials usage (portrait), the summaries (landscape, numbered on their own) and the Node
// Inputs and Node Results tables (portrait), all in one document.
TEST_F(TrussPrint, SheetsMaterialsSummariesAndTablesInOneJob) {
  plan({7000, 7000, 7000});
  truss_main d;
  run(d, [&](gui::TFormDriver& u, truss_main& m) {
    u.Click(truss_main::kSelectAll);
    print(u, m, "111000000010010000 EOL");
    const std::vector<std::string> sizes = page_sizes();
    ASSERT_EQ(sizes.size(), 15u) << all_text();
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(sizes[static_cast<std::size_t>(p)], "842x595") << p;
      const std::string sheet = page_text(p + 1);
      EXPECT_NE(sheet.find("Sheet " + std::to_string(p + 1) + " of 3"), std::string::npos) << sheet;
      EXPECT_NE(sheet.find("Truss Members"), std::string::npos) << sheet;
      EXPECT_NE(sheet.find("(kg)"), std::string::npos) << sheet;
      EXPECT_NE(sheet.find("Mark As T" + std::to_string(p + 1)), std::string::npos) << sheet;
      EXPECT_NE(sheet.find("Pitch = 20.000"), std::string::npos) << sheet;
    }
    for (int p = 3; p < 6; ++p) {
      EXPECT_EQ(sizes[static_cast<std::size_t>(p)], "595x842") << p;
      EXPECT_NE(page_text(p + 1).find("Materials Usage Report for Truss T" + std::to_string(p - 2)), std::string::npos);
      EXPECT_NE(page_text(p + 1).find("Page " + std::to_string(p - 2)), std::string::npos);
    }
    for (int p = 6; p < 9; ++p) {
      EXPECT_EQ(sizes[static_cast<std::size_t>(p)], "842x595") << p;
      const std::string summary = page_text(p + 1);
      EXPECT_NE(summary.find("Design Summary for Truss T" + std::to_string(p - 5)), std::string::npos) << summary;
      EXPECT_NE(summary.find("Sheet " + std::to_string(p - 5) + " of 3"), std::string::npos) << summary;
      EXPECT_NE(summary.find("Reactions shown are the maximum of all load cases"), std::string::npos);
      // The status's percentage is one the page prints: the members', the load cases', or the
      // deflection or joint ratio that fails a truss whatever its members read.
      EXPECT_NE(summary.find("Deflection Ratio:"), std::string::npos) << summary;
      EXPECT_NE(summary.find("Joint Failure Ratio:"), std::string::npos) << summary;
      std::smatch status;
      ASSERT_TRUE(std::regex_search(summary, status, std::regex(R"(Engineering Status = \w+ (\d+%))"))) << summary;
      EXPECT_NE(summary.find(status[1].str(), static_cast<std::size_t>(status.position(0) + status.length(0))),
                std::string::npos)
          << summary;
      // It names the member, the load case and the check whose ratio that percentage is.
      std::smatch governing;
      ASSERT_TRUE(std::regex_search(
          summary, governing,
          std::regex(
              R"(Governed by Member \d+ \((?:(?:Top|Bottom|Horizontal) Chord|Web|Rail)\), Load Case \d+ \([^)]*\): [A-Za-z ]+ (\d+%))")))
          << summary;
      EXPECT_EQ(governing[1].str(), status[1].str()) << summary;
    }
    for (int p = 9; p < 15; ++p) EXPECT_EQ(sizes[static_cast<std::size_t>(p)], "595x842") << p;
    picture(1, "sheet");
    picture(4, "materials");
    picture(7, "summary");
    picture(10, "node_inputs");
    const std::string tables = page_text(10);
    EXPECT_NE(tables.find("Truss Engineering Report for Truss T1"), std::string::npos) << tables;
    // The load case shown in the dialog: the governing one.
    EXPECT_NE(tables.find("Node Inputs for Load Case " + get_record_field(m.load_case_text, 2) + " ("),
              std::string::npos)
        << tables;
    EXPECT_NE(tables.find("X Coordinate (mm)"), std::string::npos) << tables;
    EXPECT_NE(tables.find("To err is human and to blame it on a computer is even more so."), std::string::npos);
    EXPECT_NE(page_text(11).find("Force Dn (kN)"), std::string::npos) << page_text(11);
    EXPECT_NE(page_text(11).find("Page 2"), std::string::npos);
    // Imperial units: pounds on the sheet, inches and kips in the tables.
    u.Click(truss_main::kUnits);
    u.SelectItems("1076", {0});
    print(u, m, "100000000010010000 EOL");
    EXPECT_NE(page_text(1).find("(lbs)"), std::string::npos) << page_text(1);
    EXPECT_EQ(page_text(1).find("Pitch ="), std::string::npos) << "no pitch triangles in imperial drawings";
    EXPECT_NE(page_text(2).find("X Coordinate (in)"), std::string::npos) << page_text(2);
    EXPECT_NE(page_text(3).find("Force Dn (kip)"), std::string::npos) << page_text(3);
    u.Click(2);
  });
  EXPECT_EQ(driver_.Report(), "");
}

// Two trusses, the summary and the node and member diagrams of every one of their load cases:
// landscape pages numbered 1 to their total, each truss its summary first, then load case 1, 2, ...
// of its own cases.
TEST_F(TrussPrint, DiagramsOfEveryLoadCase) {
  plan({7000, 7000});
  truss_main d;
  run(d, [&](gui::TFormDriver& u, truss_main& m) {
    u.Click(truss_main::kSelectAll);
    const int cases = m.record.load_case_count;
    ASSERT_GT(cases, 1);
    const int per_truss = 1 + 2 * cases, total = 2 * per_truss;
    print(u, m, "001110000000000001 EOL");
    ASSERT_EQ(page_sizes(), std::vector<std::string>(static_cast<std::size_t>(total), "842x595")) << all_text();
    picture(2, "node_diagram");
    for (int p = 1; p <= total; ++p) {
      const std::string page = page_text(p);
      const int k = (p - 1) % per_truss;
      const std::string title = k == 0 ? "Design Summary" : k % 2 == 1 ? "Node Diagram" : "Member Diagram";
      EXPECT_NE(page.find("Sheet " + std::to_string(p) + " of " + std::to_string(total)), std::string::npos)
          << p << page;
      EXPECT_NE(page.find(title + " for Truss T" + std::to_string(p <= per_truss ? 1 : 2)), std::string::npos)
          << p << page;
      if (k > 0) {
        EXPECT_NE(page.find("Load Case " + std::to_string((k + 1) / 2) + " ("), std::string::npos) << page;
      }
    }
    // Flag 17 off: the load case shown only; nothing chosen: no print dialog and no job.
    u.SelectItems("1076", {0});
    print(u, m, "000001000000000000 EOL");
    ASSERT_EQ(page_sizes().size(), 1u);
    EXPECT_NE(page_text(1).find("Deflection Scaled 30x"), std::string::npos) << page_text(1);
    picture(1, "deflection");
    print(u, m, "000000110000000000 EOL");
    picture(1, "bending");
    picture(2, "shear");
    print(u, m, "000000000000000000 EOL", false);
    EXPECT_FALSE(std::filesystem::exists(pdf_));
    u.Click(2);
  });
  EXPECT_EQ(driver_.Report(), "");
}

// A table longer than its page goes on under its subtitle and " cont.", without headings, and
// the footer counts the pages on (small paper makes the Node Results of a 7 m truss run over).
TEST_F(TrussPrint, TablesContinueOnTheNextPage) {
  plan({7000});
  truss_main d;
  run(d, [&](gui::TFormDriver& u, truss_main& m) {
    {
      auto surface = make_pdf_surface(pdf_, 150, 120, 600);
      gui::SetBackend(&driver_);
      m.ereport.print_tables(m.record, *surface, {0}, "000000000000010000 EOL", 2);
      surface->end_document();
    }
    const int pages = static_cast<int>(page_sizes().size());
    ASSERT_GE(pages, 2) << all_text();
    const std::string first = page_text(1), second = page_text(2);
    EXPECT_NE(first.find("Node Results for Load Case 2 ("), std::string::npos) << first;
    EXPECT_EQ(first.find(" cont."), std::string::npos);
    EXPECT_NE(first.find("Displacment (mm)"), std::string::npos) << first;
    EXPECT_NE(second.find("Node Results for Load Case 2 (" + m.record.case_names.at(2) + ") cont."), std::string::npos)
        << second;
    EXPECT_EQ(second.find("Displacment"), std::string::npos) << second;
    EXPECT_EQ(second.find("Truss Engineering Report"), std::string::npos) << second;
    EXPECT_NE(second.find("Page 2"), std::string::npos) << second;
    EXPECT_NE(page_text(pages).find("Page " + std::to_string(pages)), std::string::npos);
    // Every node once, across the pages.
    const std::string all = all_text();
    EXPECT_NE(all.find("\n" + std::to_string(m.record.node_count) + " "), std::string::npos) << all;
    picture(2, "continued");
    u.Click(2);
  });
  EXPECT_EQ(driver_.Report(), "");
}
