// The analysis report window on the hand-made results file of the engineering report tests:
// opening on the governing load case, the layout on resize, the pages, the check box, the prints
// of its "Printing" menu (pdfinfo, pdftotext) and the window rendered to PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "gui/Backend.h"
#include "gui/Headless.h"
#include "gui/canvas/RecordingCanvas.h"
#include "gui/qt/QtBackend.h"
#include "testing/RunCommand.h"
#include "truss/analysis/tests/private_temp.h"
#include "truss/dialogs/tests/pdf_pages.h"
#include "truss/dialogs/zt_preport.h"

namespace {

class ReportWindow : public PrivateTemp {
 protected:
  void SetUp() override {
    PrivateTemp::SetUp();
    gui::SetBackend(&driver_);
    std::filesystem::copy_file(REPORT_DATA_DIR "/trussoutput.txt", temp_ / "trussoutput.txt");
    pdf_ = (temp_ / "printed.pdf").string();
    driver_.AddPrinter({"PDF", "pdf", pdf_});
  }
  void TearDown() override {
    gui::SetBackend(&driver_);
    PrivateTemp::TearDown();
  }
  void open(const std::function<void(gui::TFormDriver&, zt_preport&)>& user) {
    driver_.OnModal("zt_preport", [&](gui::TFormDriver& u) { user(u, dynamic_cast<zt_preport&>(u.Form())); });
    show_analysis_report();
  }
  // A print from the menu: what pdfinfo says of the pages and what pdftotext reads.
  std::string print(gui::TFormDriver& u, int item, bool asks = true) {
    std::filesystem::remove(pdf_);
    if (asks) driver_.AnswerPrint(1);
    u.ClickMenu(std::to_string(item));
    gui::SetBackend(&driver_);
    return std::filesystem::exists(pdf_) ? testing_support::CommandOutput("pdftotext -layout '" + pdf_ + "' - 2>&1")
                                         : std::string();
  }
  std::vector<std::string> page_sizes() { return pdf_page_sizes(pdf_); }
  // The printed page as a picture beside the tests, to look at.
  void picture(int page, const std::string& name) {
    testing_support::CommandOutput("pdftoppm -r 60 -png -singlefile -f " + std::to_string(page) + " -l " +
                                   std::to_string(page) + " '" + pdf_ + "' '" + std::string(MV_BINARY_DIR) +
                                   "/zelttruss_analysis_print_" + name + "'");
  }
  gui::THeadlessDriver driver_;
  std::string pdf_;
};

}  // namespace

// Maximised on "Line Diagram" with the governing (earlier of two equal) load case; resizing keeps
// the lists and the box 175 pixels from the right and the status line 25 above the bottom.
TEST_F(ReportWindow, OpensOnTheGoverningCaseAndLaysOut) {
  open([&](gui::TFormDriver& u, zt_preport& w) {
    EXPECT_EQ(w.WindowState(), gui::TWindowState::wsMaximized);
    EXPECT_EQ(u["1124"].ActivePageIndex(), 8);
    EXPECT_EQ(u["1125"].ItemIndex(), 0);
    ASSERT_EQ(u["1125"].ItemCount(), 2);
    EXPECT_EQ(u["1125"].Item(0).Caption, "Load Case 1 (1.2G + 1.5Q) Service");
    EXPECT_EQ(u["1127"].Item(7).Caption, "Member Releases");
    EXPECT_TRUE(u["1127"].Visible());
    EXPECT_FALSE(u["1089"].Visible());
    EXPECT_EQ(u["1116"].Caption(),
              "Truss = T1     System = GEN     Status = Passed 85%     Code = AS/NZS 4600:2005-N   Case Status = 100%");
    w.layout_ready = false;
    w.OnSize(1200, 700);  // the first message only arms the layout
    EXPECT_NE(u["1125"].Left(), 1025);
    w.OnSize(1200, 700);
    for (const char* id : {"1125", "1127", "1034"}) EXPECT_EQ(u[id].Left(), 1200 - 175) << id;
    EXPECT_EQ(u["1125"].Top(), 31);
    EXPECT_EQ(u["1116"].Top(), 700 - 25);
    EXPECT_EQ(u["1089"].Width(), 1200 - 25);
    w.OnSize(900, 600);
    EXPECT_EQ(u["1125"].Left(), 900 - 175);
    u.CloseWindow();
  });
  EXPECT_EQ(driver_.Report(), "");
}

// The window's first paint, before any resize reaches it, draws the diagram on its black panel.
TEST_F(ReportWindow, TheFirstPaintDrawsTheDiagram) {
  auto w = gui::CreateForm<zt_preport>();
  w->OnInitDialog();
  gui::TControl& panel = w->control(zt_preport::kPanel);
  gui::TRecordingCanvas canvas({0, 0, panel.Width(), panel.Height()});
  panel.OnPaint(panel, canvas);
  bool labelled = false;
  for (const gui::RCanvasOp& op : canvas.Ops()) labelled = labelled || op.Text == "Over Max Load";
  EXPECT_TRUE(labelled) << canvas.Ops().size() << " drawing steps";
  EXPECT_EQ(driver_.Report(), "");
}

// A page for the chosen case; the check box works for the member diagram only.
TEST_F(ReportWindow, PagesCasesAndTheCheckBox) {
  open([&](gui::TFormDriver& u, zt_preport& w) {
    EXPECT_TRUE(u["1034"].Enabled());
    u.Choose("1127", 1);
    EXPECT_FALSE(u["1034"].Enabled());
    u.Choose("1127", 0);
    u.Check("1034", true);
    EXPECT_TRUE(w.hide_member_text);
    u.Choose("1124", 5);
    EXPECT_TRUE(u["1089"].Visible());
    EXPECT_FALSE(u["1127"].Visible());
    ASSERT_EQ(u["1089"].ListColumns().size(), 14u);
    EXPECT_EQ(u["1089"].Item(1).SubItems.at(5), "1235");
    u.Choose("1125", 1);
    EXPECT_EQ(u["1089"].Item(1).SubItems.at(5), "0");  // case 2: 1000 in tension
    EXPECT_EQ(u["1116"].Caption().substr(u["1116"].Caption().size() - 18), "Case Status = 100%");
    u.Choose("1124", 0);
    EXPECT_EQ(u["1089"].ListColumns().size(), 8u);
    EXPECT_EQ(u["1089"].Item(2).SubItems.at(5), "4000.00");
    u.CloseWindow();
  });
  EXPECT_EQ(driver_.Report(), "");
}

// The drawings print only from "Line Diagram": all kinds on eight landscape pages, the last the
// member releases; the summary on one portrait page. Text: nothing from "Line Diagram" for the
// current page; all eight pages from any tab, leaving the window on "Node Input".
TEST_F(ReportWindow, PrintingMenu) {
  open([&](gui::TFormDriver& u, zt_preport&) {
    std::string text = print(u, zt_preport::kPrintCaseDwgs);
    EXPECT_EQ(page_sizes(), std::vector<std::string>(8, "842x595"));
    EXPECT_TRUE(std::regex_search(text, std::regex("Member Releases for Load Case 1 \\(1.2G \\+ 1.5Q\\) Service - "
                                                   "100% of Full Capacity for this Load Case Only")))
        << text;
    EXPECT_NE(text.find("Relative Scale"), std::string::npos);
    picture(5, "axial");
    picture(8, "releases");
    EXPECT_NE(text.find("Design Code = AS/NZS 4600:2005-N"), std::string::npos);
    text = print(u, zt_preport::kPrintDwg);
    EXPECT_EQ(page_sizes(), std::vector<std::string>{"842x595"});
    EXPECT_NE(text.find("Member Diagram for Load Case 1"), std::string::npos) << text;
    text = print(u, zt_preport::kPrintSummary);
    EXPECT_EQ(page_sizes(), std::vector<std::string>{"595x842"});
    EXPECT_NE(text.find("Engineering Design Summary"), std::string::npos) << text;
    picture(1, "summary");
    EXPECT_TRUE(std::regex_search(text, std::regex("Reactions Up \\(L>R\\) +5,5,"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Reactions Dn \\(L>R\\) +1,0,"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Materials Used +C7512, +C7508,"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Wind Speed +N2"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Roof Load +SHEET"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("Load Case 2 +0.9G \\+ Wu +100%"))) << text;

    EXPECT_EQ(print(u, zt_preport::kPrintText, false), "");  // "Line Diagram": nothing
    u.Choose("1124", 3);
    EXPECT_EQ(print(u, zt_preport::kPrintSummary, false), "");  // a table tab: no drawings
    text = print(u, zt_preport::kPrintText);
    EXPECT_NE(text.find("Section Properties for Load Case 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("Node Input for"), std::string::npos) << text;
    text = print(u, zt_preport::kPrintCaseText);
    for (const char* page : {"Node Input", "Members Input", "Section Data", "Section Properties", "Node Results",
                             "Member Results", "Member Capacities", "Code Compliance"})
      EXPECT_NE(text.find(std::string(page) + " for Load Case 1 (1.2G + 1.5Q) Service"), std::string::npos) << page;
    EXPECT_NE(text.find("Company Name"), std::string::npos);
    EXPECT_EQ(u["1124"].ActivePageIndex(), 0);
    u.CloseWindow();
  });
  EXPECT_EQ(driver_.Report(), "");
}

// A member naming a node the file does not hold: the drawing stops with the reason said, the
// window stays; printing it ends the job, which is given up, and tells why.
TEST_F(ReportWindow, ANodeOutsideTheRecords) {
  std::ifstream in(temp_ / "trussoutput.txt");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  in.close();
  lines[25] = "FF 1 9 0 0 0 3000 3000 0 0 0 -0.5 2500";
  write_file("trussoutput.txt", lines);
  open([&](gui::TFormDriver& u, zt_preport&) {
    driver_.AnswerPrint(1);
    driver_.AnswerMessage("The results name node 9, which they do not hold", gui::mrOk);
    u.ClickMenu(std::to_string(zt_preport::kPrintCaseDwgs));
    gui::SetBackend(&driver_);
    EXPECT_TRUE(pdf_page_sizes(pdf_).empty()) << "no finished document";
    u.CloseWindow();
  });
  EXPECT_EQ(driver_.Report(), "");
}

// As a person sees it: the line diagram in four kinds and the member results page.
TEST_F(ReportWindow, RenderedToPng) {
  gui::qt::Initialise();
  gui::SetBackend(&driver_);
  auto w = gui::CreateForm<zt_preport>();
  w->OnInitDialog();
  w->SetWindowState(gui::TWindowState::wsNormal);
  w->SetClientSize(1000, 420);
  w->OnSize(1000, 420);
  w->OnSize(1000, 420);
  for (const auto& [kind, name] :
       std::vector<std::pair<int, std::string>>{{0, "members"}, {4, "axial"}, {5, "bending"}, {2, "loads"}}) {
    w->diagram_kind = kind;
    w->show_diagram();
    EXPECT_TRUE(gui::qt::SaveFormImage(*w, std::string(MV_BINARY_DIR) + "/zelttruss_analysis_report_" + name + ".png"));
    gui::SetBackend(&driver_);
  }
  w->select_page(5);
  EXPECT_TRUE(gui::qt::SaveFormImage(*w, std::string(MV_BINARY_DIR) + "/zelttruss_analysis_report_table.png"));
  gui::SetBackend(&driver_);
  EXPECT_EQ(driver_.Report(), "");
}
