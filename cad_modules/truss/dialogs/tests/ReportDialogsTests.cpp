// The report forms against the host in-process, driven by the headless driver: the print options
// (338), the stored reports of c:tpa (321) and the analysis report window (327) on a results file
// made by hand; what they print goes to PDF files read by pdfinfo and pdftotext, and each form is
// rendered to PNG beside the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "gui/Backend.h"
#include "gui/Headless.h"
#include "gui/qt/QtBackend.h"
#include "testing/RunCommand.h"
#include "truss/analysis/tests/private_temp.h"
#include "truss/dialogs/truss_poptions.h"
#include "truss/dialogs/zt_preport.h"
#include "truss/dialogs/zt_printall.h"

namespace {

std::string run_tool(const std::string& command) { return testing_support::CommandOutput(command); }

int pdf_pages(const std::string& path) {
  std::smatch m;
  const std::string info = run_tool("pdfinfo '" + path + "' 2>&1");
  return std::regex_search(info, m, std::regex("Pages: +([0-9]+)")) ? std::stoi(m[1]) : -1;
}

class ReportForms : public PrivateTemp {
 protected:
  void SetUp() override {
    PrivateTemp::SetUp();
    gui::SetBackend(&driver_);
    pdf_ = (temp_ / "printed.pdf").string();
    driver_.AddPrinter({"PDF", "pdf", pdf_});
  }
  void TearDown() override {
    gui::SetBackend(&driver_);
    PrivateTemp::TearDown();
  }
  // The form as it shows, through a Qt view made beside the driver's.
  void render(gui::TForm& form, const std::string& name) {
    gui::IBackend* driver = &gui::Backend();
    gui::qt::Initialise();
    std::unique_ptr<gui::IFormView> view = gui::Backend().CreateView(form);
    gui::SetBackend(driver);
    EXPECT_TRUE(gui::qt::SaveViewImage(*view, std::string(MV_BINARY_DIR) + "/" + name + ".png"));
  }
  std::string text() { return run_tool("pdftotext -layout '" + pdf_ + "' - 2>&1"); }
  std::string transcript() { return h().transcript.text(); }
  gui::THeadlessDriver driver_;
  std::string pdf_;
};

}  // namespace

// ---- Print options ----

// Nothing stored shows the default; "1 EOL" turns on flag 0 only; a stored text without " EOL"
// is the default again.
TEST_F(ReportForms, PrintOptionsShowWhatIsStored) {
  const struct {
    const char* stored;
    std::vector<int> on;
  } cases[] = {{nullptr, {0, 2}}, {"1 EOL", {0}}, {"111111111111111111", {0, 2}}, {"000000010000000001 EOL", {7, 17}}};
  for (const auto& c : cases) {
    if (c.stored) write_setting("Zelttruss", "print_options", c.stored);
    std::vector<std::string> rows;
    driver_.OnModal("truss_poptions", [&](gui::TFormDriver& u) {
      for (const gui::TItem& item : u["1077"].Items()) rows.push_back(item.Caption);
      u.Click(2);
    });
    std::string options;
    EXPECT_EQ(truss_poptions::choose(options), module_dialog::kCancel);
    ASSERT_EQ(rows.size(), 18u);
    for (int i = 0; i < 18; ++i) {
      const bool on = std::find(c.on.begin(), c.on.end(), i) != c.on.end();
      EXPECT_EQ(rows[static_cast<std::size_t>(i)], on ? truss_poptions::kItems[i] : "") << i;
    }
  }
  EXPECT_EQ(driver_.Report(), "");
}

// "Select All" then "Continue" stores eighteen "1" and " EOL", "Select None" eighteen "0"; a double
// click puts "Shear Diagram" into row 7 and takes it out again; "Cancel" stores nothing.
TEST_F(ReportForms, PrintOptionsChosenAndStored) {
  auto choose = [&](const std::function<void(gui::TFormDriver&)>& user) {
    driver_.OnModal("truss_poptions", user);
    std::string options;
    const int result = truss_poptions::choose(options);
    std::string stored;
    read_setting("Zelttruss", "print_options", stored);
    return std::make_tuple(result, options, stored);
  };
  EXPECT_EQ(choose([](gui::TFormDriver& u) { u.Click(truss_poptions::kSelectAll).Click(1); }),
            std::make_tuple(int(module_dialog::kOk), std::string("111111111111111111 EOL"),
                            std::string("111111111111111111 EOL")));
  EXPECT_EQ(std::get<2>(choose([](gui::TFormDriver& u) { u.Click(truss_poptions::kSelectNone).Click(1); })),
            "000000000000000000 EOL");
  EXPECT_EQ(std::get<2>(choose([](gui::TFormDriver& u) {
              u.Choose("1076", 7).DblClick("1076");
              EXPECT_EQ(u["1077"].Item(7).Caption, "Shear Diagram");
              u.Choose("1076", 0).DblClick("1076");
              u.Choose("1077", 0).DblClick("1077");
              EXPECT_EQ(u["1077"].Item(0).Caption, "");
              u.Click(1);
            })),
            "000000010000000000 EOL");
  // Cancel keeps what was stored and hands back what the dialog read.
  const auto cancelled = choose([](gui::TFormDriver& u) { u.Click(truss_poptions::kSelectAll).Click(2); });
  EXPECT_EQ(std::get<0>(cancelled), module_dialog::kCancel);
  EXPECT_EQ(std::get<1>(cancelled), "000000010000000000 EOL");
  EXPECT_EQ(std::get<2>(cancelled), "000000010000000000 EOL");
  driver_.OnModal("truss_poptions", [&](gui::TFormDriver& u) {
    render(u.Form(), "zelttruss_print_options");
    u.Click(2);
  });
  std::string options;
  truss_poptions::choose(options);
  EXPECT_EQ(driver_.Report(), "");
}

// ---- Stored reports ----

namespace {

class StoredReports : public ReportForms {
 protected:
  void SetUp() override {
    ReportForms::SetUp();
    h().drawing().path = (temp_ / "JOB12.dwg").string();
    for (const auto& [name, body] :
         std::vector<std::pair<std::string, std::string>>{{"JOB12--T2.txt", "Truss T2 check\nMember 1 Passed\n"},
                                                          {"JOB12--T1.txt", "Truss T1 check\nMember 1 Failed 104%\n"},
                                                          {"JOB12--A--T1.txt", "Truss A--T1 check\n"},
                                                          {"JOB123--T1.txt", "another drawing's truss\n"},
                                                          {"JOB12--T3.dat", "not a report\n"}})
      std::ofstream(temp_ / name, std::ios::binary) << body;
  }
};

}  // namespace

// The drawing's reports list by name, sorted: A--T1, T1, T2; JOB123's is not one of them.
TEST_F(StoredReports, ListedByName) {
  std::vector<std::string> entries;
  driver_.OnModal("zt_printall", [&](gui::TFormDriver& u) {
    for (const gui::TItem& item : u["1076"].Items()) entries.push_back(item.Caption);
    EXPECT_TRUE(u["1076"].MultiSelect());
    render(u.Form(), "zelttruss_stored_reports");
    u.Click(2);
  });
  zt_printall::show();
  EXPECT_EQ(entries, (std::vector<std::string>{"A--T1", "T1", "T2"}));
  // A Cancel prints nothing and says so.
  EXPECT_NE(transcript().find("No Engineering Reports Printed..."), std::string::npos) << transcript();
  EXPECT_EQ(pdf_pages(pdf_), -1);
  EXPECT_EQ(driver_.Report(), "");
}

// T2 and T1 picked: printed in list order, each from a new page, in Courier; T1 is its own file
// and not A--T1's. A report whose file has gone since is skipped and said.
TEST_F(StoredReports, PickedReportsPrintInListOrder) {
  driver_.OnModal("zt_printall", [&](gui::TFormDriver& u) {
    u.SelectItems("1076", {2, 1});
    std::filesystem::remove(temp_ / "JOB12--T2.txt");
    std::ofstream(temp_ / "JOB12--T2.txt.gone");
    driver_.AnswerPrint(1);
    u.Click(1);
  });
  zt_printall::show();
  EXPECT_EQ(pdf_pages(pdf_), 1);
  const std::string printed = text();
  EXPECT_NE(printed.find("Truss T1 check"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Member 1 Failed 104%"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("A--T1"), std::string::npos) << printed;
  EXPECT_NE(transcript().find("1 Engineering Reports Printed..."), std::string::npos) << transcript();
  EXPECT_NE(transcript().find("No stored report T2 was found..."), std::string::npos) << transcript();
  const std::string fonts = run_tool("pdffonts '" + pdf_ + "' 2>&1");
  EXPECT_TRUE(fonts.find("Courier") != std::string::npos || fonts.find("Mono") != std::string::npos) << fonts;
  EXPECT_EQ(driver_.Report(), "");

  // All three: three pages, A--T1 first.
  std::ofstream(temp_ / "JOB12--T2.txt", std::ios::binary) << "Truss T2 check\n";
  driver_.OnModal("zt_printall", [&](gui::TFormDriver& u) {
    u.SelectItems("1076", {0, 1, 2});
    driver_.AnswerPrint(1);
    u.Click(1);
  });
  zt_printall::show();
  EXPECT_EQ(pdf_pages(pdf_), 3);
  const std::string all = text();
  const std::size_t a = all.find("Truss A--T1 check"), t1 = all.find("Truss T1 check"), t2 = all.find("Truss T2 check");
  ASSERT_NE(t2, std::string::npos) << all;
  EXPECT_LT(a, t1);
  EXPECT_LT(t1, t2);
  EXPECT_EQ(driver_.Report(), "");
}
