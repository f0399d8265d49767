// End to end: the floor's reports on drawings made by ezdxf (tests/data/floor_reports.py): the joist
// material usage c:jur and the floor framing report c:jlr, their menus clicked by id and their
// files named from the script, the text and CSV files against golden files (the CSV read by
// Python's csv module), the printout read by pdftotext; the on-page summaries c:jos, c:jof and
// c:job, and the bracket plan c:jbp, read back by ezdxf.
#include <filesystem>
#include <string>

#include "floor_host_fixture.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zeltfloor-reports");
  return folder;
}

class FloorReports : public floor_host_test {
 protected:
  FloorReports() : floor_host_test(dir()) {}
  void SetUp() override {
    floor_host_test::SetUp();
    std::filesystem::create_directories(root_ + "/c/jobs");
  }
  std::string jobs(const std::string& name) const { return root_ + "/c/jobs/" + name; }
  // The lines of a report file with its date line's date taken out (the report is dated today).
  std::vector<std::string> undated(const std::string& path) const {
    std::vector<std::string> lines = crlf_file_lines(path);
    for (std::string& l : lines)
      if (l.compare(0, 12, "Current Date") == 0) l = l.substr(0, 20) + "<date>";
    return lines;
  }
  static std::vector<std::string> golden(const std::string& name) {
    std::vector<std::string> out;
    const std::string text = read_file_text(MV_TEST_DATA_DIR "/" + name);
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
      out.push_back(text.substr(start, at - start));
    return out;
  }
  static std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
  }
};

}  // namespace

// c:jur over the whole drawing: "To Text File" by material (1200 sorted before 950, the chord of a
// joist built three times counted three times), "To CSV File" (12 fixings of 1.0 in packs of 10
// give 20; a web without a marker or build data keeps its columns), "Print" into a PDF file, then
// "By Joist" saved again and "Summary Only" kept for the next run; the window rendered.
TEST_F(FloorReports, TheJoistUsageReportIsSavedPrintedAndViewed) {
  const std::string in = make_drawing("floor_reports.py", "jur", "jur");
  const std::string images = root_ + "/images";
  const cadhost_run r = run("jur",
                            "jur\n\n<dialog zj_jur 32802;249;32783;32798;32802;32799;32785>\n"
                            "c:\\jobs\\material.txt\nc:\\jobs\\usage.csv\n"
                            "<print c:\\jobs\\usage.pdf>\nc:\\jobs\\joist.txt\n",
                            in, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_TRUE(std::filesystem::exists(images + "/zj_jur-1.png")) << r.transcript;
  EXPECT_EQ(joined(undated(jobs("material.txt"))), joined(golden("jur-material.txt")));
  EXPECT_EQ(joined(undated(jobs("joist.txt"))), joined(golden("jur-joist.txt")));
  EXPECT_EQ(floor_python("csv_rows.py", "'" + jobs("usage.csv") + "'"), joined(golden("jur-csv.txt")));
  EXPECT_NE(r.transcript.find("CSV File Created and Complete..."), std::string::npos);
  const std::string pdf = testing_support::CommandOutput("pdftotext -layout '" + jobs("usage.pdf") + "' - 2>&1");
  EXPECT_NE(pdf.find("Joist Material Usage Report"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("Material Usage by Material"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find(" Page 1"), std::string::npos) << pdf;
  EXPECT_EQ(registry("Zj_jur"), "BySummary");
}

namespace {

const char* const kReportSystem =
    "SIBCON C15015 JH1 1 A1 NONE 0 0 NONE 0 x NONE 0 x NONE 0 x NONE 0 x NONE 0 x NONE 0 x NONE 0 x NONE 0 x NONE 0 "
    "x NONE 0 x NONE 0 x NONE 0 x\r\n"
    "FIXING JH1 \"Joist Hanger\" \"JH-1\" 1 ea 1 x x ENDPD\r\n";

}  // namespace

// c:jlr over the whole drawing, first without a kept report type: every section with lines and
// the purlin punchings, saved as text and CSV (read by Python's csv module) and printed into a PDF
// file; then "Purlin Punchings" saved (the hole list 35 1200 2400 3600 4765 wrapped at its blank
// from position 17) and "Parts Only" kept, so that the next c:jlr opens with the brackets alone.
// Weights 12.4 and 30.3 give "Total Weight" 43 at column 50 and "kg" at 58.
TEST_F(FloorReports, TheFloorFramingReportIsSavedPrintedAndViewed) {
  library_file("Generic", kReportSystem);
  const std::string in = make_drawing("floor_reports.py", "jlr", "jlr");
  const std::string images = root_ + "/images";
  const cadhost_run r = run("jlr",
                            "jlr\n\n<dialog zj_report 32802;249;32783;137;32802;32798;32785>\n"
                            "c:\\jobs\\report.txt\nc:\\jobs\\report.csv\n<print c:\\jobs\\report.pdf>\n"
                            "c:\\jobs\\punchings.txt\n"
                            "jlr\n\n<dialog zj_report 32802;32785>\nc:\\jobs\\parts.txt\n",
                            in, {"--dialog-images", images});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_TRUE(std::filesystem::exists(images + "/zj_report-1.png"));
  EXPECT_EQ(joined(undated(jobs("report.txt"))), joined(golden("jlr-report.txt")));
  EXPECT_EQ(joined(undated(jobs("punchings.txt"))), joined(golden("jlr-punchings.txt")));
  EXPECT_EQ(joined(undated(jobs("parts.txt"))), joined(golden("jlr-parts.txt")));
  EXPECT_EQ(floor_python("csv_rows.py", "'" + jobs("report.csv") + "'"), joined(golden("jlr-csv.txt")));
  const std::string pdf = testing_support::CommandOutput("pdftotext -layout '" + jobs("report.pdf") + "' - 2>&1");
  EXPECT_NE(pdf.find("Floor Framing Report"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("Floor Brackets Summary"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find(" Page 1"), std::string::npos) << pdf;
  EXPECT_EQ(registry("Report Type"), "010000");
}

// Escape at the report's file prompt writes no file and the command fails.
TEST_F(FloorReports, EscapeAtTheReportFilePromptFails) {
  library_file("Generic", kReportSystem);
  const std::string in = make_drawing("floor_reports.py", "jlr", "jlr");
  const cadhost_run r = run("jlr-escape", "jlr\n\n<dialog zj_report 32802;32785>\n<esc>\n", in);
  EXPECT_EQ(r.exit_code, 1) << r.transcript;
  EXPECT_NE(r.transcript.find("*Cancel*"), std::string::npos) << r.transcript;
  EXPECT_TRUE(std::filesystem::is_empty(root_ + "/c/zeltwall/cnc"));
}

// c:jos over the whole drawing at "R" (h 50): the table of (W + 18) h, W the widest name (15 at
// least), lying left of the picked point; "Angle Double" counts 2 but weighs once (1 m x 3 kg/m),
// an unlabelled member counts as "?1" and shows no label; the total weight under the last row;
// every entity of the table one group.
TEST_F(FloorReports, TheMemberSummaryTable) {
  const std::string in = make_drawing("floor_reports.py", "onpage", "onpage");
  const cadhost_run r = run("jos", "jos\n\nR\n20000,10000\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(floor_python("table_texts.py", "'" + r.saved + "' 50"),
            "LWPOLYLINE 15 points 33 x 8.884 at 18350,10000\n"
            "TEXT m 16.5,1.11 %%uFloor Member Summary\n"
            "TEXT ml 0.556,3.121 P2\n"
            "TEXT ml 5.556,3.121 C10010\n"
            "TEXT mr 27.444,3.121 1000\n"
            "TEXT mr 32.444,3.121 3\n"
            "TEXT ml 0.556,4.787 P1\n"
            "TEXT ml 5.556,4.787 C15015\n"
            "TEXT mr 27.444,4.787 4800\n"
            "TEXT mr 32.444,4.787 1\n"
            "TEXT ml 5.556,6.453 C20019\n"
            "TEXT mr 27.444,6.453 2000\n"
            "TEXT mr 32.444,6.453 1\n"
            "TEXT ml 0.556,8.119 A1\n"
            "TEXT ml 5.556,8.119 L75\n"
            "TEXT mr 27.444,8.119 1000\n"
            "TEXT mr 32.444,8.119 2\n"
            "TEXT ml 0.556,9.785 Total Member Weight (kg)\n"
            "TEXT mr 32.444,9.785 46\n"
            "group 19: LWPOLYLINE TEXT\n");
  EXPECT_EQ(registry("JOS align"), "R");
}

// c:jof over the whole drawing: the sheets (the sheet drawn as a HATCH among them, a length "0"
// not shown), the edge formers (one without a length counted under 0), the screws (130 in packs
// of 50: 150) and the glue, in a table (W + 11) h wide, W the widest description (25 at least).
TEST_F(FloorReports, TheSheetSummaryTable) {
  const std::string in = make_drawing("floor_reports.py", "onpage", "onpage");
  const cadhost_run r = run("jof", "jof\n\n20000,10000\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(floor_python("table_texts.py", "'" + r.saved + "' 50"),
            "LWPOLYLINE 12 points 36 x 12.216 at 20000,10000\n"
            "TEXT m 18,1.11 %%uFloor Sheet Summary\n"
            "TEXT ml 0.556,3.121 22mm Sheet\n"
            "TEXT mr 29.444,3.121 15\n"
            "TEXT ml 0.556,4.787 Deck Sheet\n"
            "TEXT mr 29.444,4.787 4\n"
            "TEXT mr 35.444,4.787 2400\n"
            "TEXT ml 0.556,6.453 Edge 90\n"
            "TEXT mr 29.444,6.453 1\n"
            "TEXT ml 0.556,8.119 Edge 90\n"
            "TEXT mr 29.444,8.119 1\n"
            "TEXT mr 35.444,8.119 3000\n"
            "TEXT ml 0.556,9.785 #14x45 Tek\n"
            "TEXT mr 29.444,9.785 150\n"
            "TEXT ml 0.556,11.451 300g Adhesive\n"
            "TEXT mr 29.444,11.451 19\n"
            "group 16: LWPOLYLINE TEXT\n");
}

// The summaries count and place by numbers read whole from the drawing's records: a sheet's
// quantities, its screws' pack size, an edge former's length and a member's label. Each damage ("13O", "1,5", "nan", a
// record cut short or given twice) fails the command naming the entity, the record and the field, and draws no table,
// where its leading digits (or 0, or the first copy) were counted.
TEST_F(FloorReports, TheSummariesRefuseADamagedRecordNamingIt) {
  const std::string in = make_drawing("floor_reports.py", "onpage-damage", "onpage");
  const struct {
    const char *command, *app, *text, *how, *refusal;
  } cases[] = {
      {"jof", "fsheet_qty", "13O", "2",
       "the \"fsheet_qty\" record has a field 2 (screw count, \"13O\") that is no number"},
      {"jof", "fsheet_qty", "1,5", "0",
       "the \"fsheet_qty\" record has a field 0 (sheet count, \"1,5\") that is no number"},
      {"jof", "fsheet_qty", "nan", "3", "the \"fsheet_qty\" record has a field 3 (adhesive count, \"nan\")"},
      {"jof", "fsheet_qty", "15 0", "", "the \"fsheet_qty\" record is cut short: its field 2 (screw count) is missing"},
      {"jof", "fsheet_qty", "15 0 130 19", "--twice", "the \"fsheet_qty\" record is given twice"},
      {"jof", "fsheet_type", "5O", "17", "(screws per pack, \"5O\") that is no number"},
      {"jof", "edge_length", "3OOO", "", "the edge former (handle "},
      {"jos", "zf_label", "P9", "--twice", "the \"zf_label\" record is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " " + c.text + " " + c.how);
    const std::string damaged = root_ + "/damaged.dxf";
    ASSERT_EQ(testing_support::CommandOutput(
                  "/usr/bin/python3 " MV_TEST_DATA_DIR "/../../../truss/tests/data/damage_record.py '" + in + "' '" +
                  damaged + "' " + c.app + " '" + c.text + "' " + c.how + " 2>&1"),
              "");
    const std::string script =
        std::string(c.command) + (std::string(c.command) == "jos" ? "\n\nR\n20000,10000\n" : "\n\n20000,10000\n");
    const cadhost_run r = run(std::string("damaged-") + c.command, script, damaged);
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find(c.refusal), std::string::npos) << r.transcript;
    EXPECT_EQ(floor_python("table_texts.py", "'" + r.saved + "' 50"), "") << "no table is drawn";
  }
}

namespace {

const char* const kPlanSystem =
    "SIBCON J1 JH1 1 A1 NONE 0 0 NONE 0 x CR1 1 CB NONE 0 x NONE 0 x NONE 0 x NONE 0 x NONE 0 x NONE 0 x NONE 0 x "
    "NONE 0 x NONE 0 x NONE 0 x NONE 0 x\r\n"
    "FIXING JH1 \"Joist Hanger\" \"JH-1\" 1 ea 1 x x ENDPD\r\n"
    "FIXING CR1 \"Cross Bracket\" \"CR-1\" 1 ea 1 x x ENDPD\r\n";

}  // namespace

// c:jbp without bracket options: "111111 180" is kept; the joists recalculated and copied into the
// target border as dotted lines on "zf_bplan", with their end brackets and the crossing at 1200
// (1198 to the crossing bearer's side); drawn again, the earlier plan is replaced while the user's
// line and circle in the target window and the border stay. With Return at the first prompt the
// options form opens; saved as "0100", only the intermediate connections are drawn.
TEST_F(FloorReports, TheBracketPlanShowsTheMarksOfTheChosenKinds) {
  library_file("Generic", kPlanSystem);
  const std::string in = root_ + "/plan-in.dxf";
  ASSERT_EQ(floor_python("bracket_plan.py", "write '" + in + "'"), "");
  cadhost_run r = run("jbp", "jbp\n0,100\n100000,100\njbp\n0,100\n100000,100\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(registry("bracket options"), "111111 180");
  EXPECT_NE(r.transcript.find("\nBracket Plan Now Complete....\n"), std::string::npos);
  // In the order of their position from the top left: the upper joist, the bearer, the lower joist.
  EXPECT_EQ(floor_python("bracket_plan.py", "read '" + r.saved + "'"),
            "LINE 101000,8000 104000,8000 zf_bplan DOT 4\n"
            "CIRCLE 102198,8000 r100\n"
            "TEXT --CB r-45\n"
            "CIRCLE 101000,8000 r100\n"
            "TEXT --A1 r45\n"
            "CIRCLE 104000,8000 r100\n"
            "TEXT --A1 r45\n"
            "LINE 102200,4000 102200,9000 zf_bplan DOT 4\n"
            "LINE 101000,5000 104000,5000 zf_bplan DOT 4\n"
            "CIRCLE 102198,5000 r100\n"
            "TEXT --CB r-45\n"
            "CIRCLE 101000,5000 r100\n"
            "TEXT --A1 r45\n"
            "CIRCLE 104000,5000 r100\n"
            "TEXT --A1 r45\n"
            "others in the target: LINE CIRCLE borders: 2\n");

  r = run("jbp-options", "jbp\n\n<dialog zj_bpset 1012=0;1013=1;1014=0;1015=0;1>\n0,100\n100000,100\n", in);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(registry("bracket options"), "0100 150");
  EXPECT_EQ(floor_python("bracket_plan.py", "read '" + r.saved + "'"),
            "LINE 101000,8000 104000,8000 zf_bplan DOT 4\n"
            "CIRCLE 102198,8000 r100\n"
            "TEXT --CB r-45\n"
            "LINE 102200,4000 102200,9000 zf_bplan DOT 4\n"
            "LINE 101000,5000 104000,5000 zf_bplan DOT 4\n"
            "CIRCLE 102198,5000 r100\n"
            "TEXT --CB r-45\n"
            "others in the target: LINE CIRCLE borders: 2\n");
}
