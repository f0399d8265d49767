// The on-page tables against the host in-process: the items of the current sheet, the location
// prompt and its remembered alignment, the frame's vertices, the row texts and their order. The
// expected positions are worked from the picked point, the text height and the column widths.
#include <cmath>

#include "MaterialReportSupport.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "framing/reports/zf_onpage_beams.h"
#include "framing/reports/zf_onpage_design.h"
#include "framing/reports/zf_onpage_openings.h"
#include "framing/reports/zf_onpage_post.h"
#include "framing/reports/zf_onpage_summary.h"

namespace {

// Fixture for runs of the table commands. Each test places traces carrying panel records, queues
// the prompt's answers with script(), runs one command, then compares what texts(), frames() and
// stored() read back from the drawing and the settings. The records and the script must be in
// place before the command runs.
class OnpageTables : public ReportSession {
 protected:
  void SetUp() override {
    ReportSession::SetUp();
    // Sheet "A" is the window (0,0)-(10000,10000) and holds the view centre.
    h().drawing().add_record("VIEW", "A",
                             {host::Group::str(2, "A"), host::Group::integer(70, 0), host::Group::real(40, 10000),
                              host::Group::point(10, {5000, 5000, 0}, 2), host::Group::real(41, 10000)});
    sds_point centre = {5000, 5000, 0};
    // The tables go on the page that holds the view centre, so the view is moved inside sheet "A"
    // here. A test that wants another page, or none, zooms again.
    sds_command(RTSTR, "zoom", RTSTR, "c", RTPOINT, centre, RTREAL, 1000.0, 0);
    // Text height for every expected position: column widths, row pitch and margins scale with it.
    // At 100, a column 5.4 heights wide measures 540.
    set_sysvar_real("DIMTXT", 100);
  }
  // The texts the table drew, in drawing order: "<alignment> <x> <y> <text>" at whole units.
  static std::string texts() {
    std::string out;
    for (auto& e : entities_of_type<named>("TEXT")) {
      std::string layer, text;
      get_entity_string(e.name, layer, 8);
      // Texts on other layers are skipped, so a test can compare the whole result with what the
      // table drew.
      if (layer != "report") continue;
      get_entity_string(e.name, text, 1);
      int align = -1;
      // Group 72 is the horizontal justification: 0 left, 1 centre, 2 right. It becomes the first
      // number of each line.
      get_entity_integer(e.name, align, 72);
      sds_point at;
      // Group 11 is the alignment point, which positions centred and right-justified text. It is
      // read for left-justified text too, so those rows must carry it as well.
      get_entity_point(e.name, at, 11);
      char line[200];
      // Whole units hide fractions, and an exact half goes to the even neighbour: a title at
      // 8912.5 reads 8912, while a row at 8737.5 reads 8738. Expected values must follow that.
      std::snprintf(line, sizeof line, "%d %.0f %.0f %s\n", align, at[0], at[1], text.c_str());
      out += line;
    }
    return out;
  }
  // The frame's vertices "x,y" joined by blanks, one line per frame.
  static std::string frames() {
    // Polylines are taken from any layer, so a test using this must draw none of its own. A vertex
    // is followed by a blank even at the end of its line, and the expected strings include it.
    std::string out;
    for (auto& e : entities_of_type<named>("LWPOLYLINE")) {
      sds_resbuf* list = sds_entget(e.name);
      for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == 10) {
          char p[64];
          std::snprintf(p, sizeof p, "%.0f,%.0f ", rb->resval.rpoint[0], rb->resval.rpoint[1]);
          out += p;
        }
      // The list is freed from its head after the walk, because rb has run to null by then.
      sds_relrb(list);
      out += "\n";
    }
    return out;
  }
  static std::string stored(const char* key) {
    std::string value;
    read_setting("Zeltwall", key, value);
    return value;
  }
  // sds_name is an array type and cannot be a container element by itself. Wrapping it in a struct
  // makes it copyable.
  struct named {
    sds_name name;
  };
};

TEST_F(OnpageTables, PostsInLabelOrderCentredOnThePickedPointAndTheAlignmentKept) {
  // In a post record the ninth field is the length and the tenth the label number. Label 0 means
  // unlabelled, and such a post gets no row.
  trace(1000, 1000, 1090, 1000, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 12 EOL"}});
  trace(2000, 1000, 2090, 1000, 90, {{"panel post", "0 0 0 0 \"75 x 75\" 0 0 0 2400 3 EOL"}});
  trace(3000, 1000, 3090, 1000, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 0 EOL"}});    // no label
  trace(12000, 1000, 12090, 1000, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 4 EOL"}});  // another sheet
  trace(0, 1000, 90, 1000, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 5 EOL"}});         // on the sheet's edge
  // The keyword C answers the first prompt and makes it ask again with C as the default. The point
  // then answers the second prompt, which is why both prompt texts are expected below.
  script("C\n5000,5000\n");
  zf_onpage_post::run_pop();
  EXPECT_EQ(stored("Onpage align"), "C");
  EXPECT_NE(said().find("Select Location for Report...Left, Centre, Right < L >..."), std::string::npos) << said();
  EXPECT_NE(said().find("Select Location for Report...< C >..."), std::string::npos) << said();
  // Lengths in the drawing's units and precision (LUPREC 4).
  // Width (5.4 + 22 + 6.7) th = 3410, centred on x 5000; title band 175 deep, rows 166.6 apart.
  const double left = 5000 - 3410 / 2.0, sep = 5000 - 175, margin = 100 / 1.8;
  char expected[400];
  // The doubled percent signs leave "%%u", the host's underline code, in the title. P3 comes
  // before P12 although it was drawn later, so posts sort by number and not as text. The
  // unlabelled post, the one on another sheet and the one touching the sheet's edge have no rows.
  std::snprintf(expected, sizeof expected,
                "1 5000 4912 %%%%uPost Summary\n"
                "0 %.0f %.0f P3\n0 %.0f %.0f 75 x 75\n2 %.0f %.0f 2400.0000\n"
                "0 %.0f %.0f P12\n0 %.0f %.0f SHS89\n2 %.0f %.0f 2700.0000\n",
                left + margin, sep - 83.3, left + 540 + margin, sep - 83.3, left + 3410 - margin, sep - 83.3,
                left + margin, sep - 249.9, left + 540 + margin, sep - 249.9, left + 3410 - margin, sep - 249.9);
  EXPECT_EQ(texts(), expected);
  // One polyline draws the whole grid in a single stroke: round the outline, down to the title
  // separator, across it, back to the third column's line, down, along the bottom and up the
  // second column's line. Two rows of 166.6 put the bottom 333.2 below the separator.
  std::snprintf(expected, sizeof expected,
                "%.0f,5000 %.0f,5000 %.0f,%.0f %.0f,%.0f %.0f,5000 %.0f,4825 %.0f,4825 %.0f,4825 %.0f,%.0f %.0f,%.0f "
                "%.0f,4825 \n",
                left, left + 3410, left + 3410, sep - 333.2, left, sep - 333.2, left, left, left + 3410, left + 2740,
                left + 2740, sep - 333.2, left + 540, sep - 333.2, left + 540);
  EXPECT_EQ(frames(), expected);
  EXPECT_NE(log().find("-group"), std::string::npos) << log();
}

TEST_F(OnpageTables, BeamsInTextOrderFromTheTopRightCorner) {
  // The script below gives a point and no keyword, so the alignment has to come from this stored
  // value.
  write_setting("Zeltwall", "Onpage align", "R");
  // The eighth field is the label. The length shown is the trace's length less the fifth field
  // plus the thirteenth and fourteenth.
  trace(1000, 1000, 4000, 1000, 90, {{"panel beam", "C150 1 300 75 100 Webbed X 3 Mat X 0 0 50 25 B EOL"}});
  trace(1000, 2000, 3000, 2000, 90, {{"panel beam", "C150 1 300 75 0 Webbed X 12 Mat X 0 0 0 0 B EOL"}});
  script("9000,9000\n");
  zf_onpage_beams::run_pob();
  std::string seen = texts();
  // B12 before B3 (text order); 3000 - 100 + 50 + 25 = 2975; the table ends at the picked x.
  EXPECT_NE(seen.find(" B12\n0 6186 8742 C150\n2 8944 8742 2000.0000\n0 5646 8575 B3"), std::string::npos) << seen;
  EXPECT_NE(seen.find("2 8944 8575 2975.0000\n"), std::string::npos) << seen;
  // With R the picked point is the top right corner, so the left edge is 9000 - 3410 = 5590.
  EXPECT_EQ(frames().substr(0, 20), "5590,9000 9000,9000 ");
}

TEST(OnpageColumns, ALongProfileWidensTheSecondColumn) {
  struct Case {
    const char* profile;
    int lunits;
    double col2, col3;
  } cases[] = {{"SHS89", 2, 22, 6.7}, {"SHS89", 4, 17, 11.7}, {"A profile of 25 characters", 2, 26, 6.7}};
  for (const Case& c : cases) {
    double col2 = 0, col3 = 0;
    // A row text is the sort key, the quoted profile and the length. Unit mode 4 moves 5 text
    // heights from the second column to the third, and both pairs add up to 28.7. A long profile
    // widens the second column to 26 and leaves the third at 6.7, so the table itself grows.
    zf_onpage_post::size_columns({std::string("00003  \"") + c.profile + "\" 2400"}, c.lunits, col2, col3);
    EXPECT_EQ(col2, c.col2) << c.profile;
    EXPECT_EQ(col3, c.col3) << c.profile;
  }
}

TEST_F(OnpageTables, OpeningsCountedByDescriptionTheRarestFirst) {
  for (double x : {1000.0, 2000.0, 3000.0})
    trace(x, 1000, x + 900, 1000, 90, {{"panel opening", "Lib w1 2100 2100 0 0 EOL"}});
  trace(4000, 1000, 4600, 1000, 90, {{"panel opening", "Lib W2 1200 900 0 1 EOL"}});
  trace(5000, 1000, 5600, 1000, 90, {{"panel opening", "User U1 1200 900 0 0 EOL"}});
  // Differs from the previous opening in letter case alone. The two are counted together under the
  // first spelling, giving U1 a count of 2.
  trace(6000, 1000, 6600, 1000, 90, {{"panel opening", "User u1 1200 900 0 0 EOL"}});
  script("1000,9000\n");
  zf_onpage_openings::run_poo();
  // Counts run 1, 2, 3 down the table. User openings show no size, and W2, whose last number is 1,
  // is underlined. This table's rows are 175 apart and its margins 100 / 3: 1000 + 33.3 reads
  // 1033, and 1000 + 3410 - 33.3 reads 4377.
  EXPECT_EQ(texts(),
            "1 2705 8912 %%uOpening Summary\n"
            "0 1033 8738 %%uW2\n2 4377 8738  [900h x 600w]   1\n"
            "0 1033 8562 U1\n2 4377 8562      2\n"
            "0 1033 8388 w1\n2 4377 8388  [2100h x 900w]   3\n");
}

TEST_F(OnpageTables, OpeningSizesInInchesInAnImperialDrawing) {
  // The fourth field is the height, 2032 / 25.4 = 80.0 inches. The width is the length passed in,
  // 914.4 / 25.4 = 36.0 inches; the record's 2100 is not used.
  EXPECT_EQ(zf_onpage_openings::describe("Lib W1 2100 2032 0 0 EOL", 914.4, 4), "\"W1\" \" [80.0h x 36.0w]\"");
}

TEST_F(OnpageTables, WallSummaryCountsByKindAndKeepsItsOwnAlignment) {
  const std::string load = " W35 0 \"0 0 23\" EOL";
  // The letter after the sheet name picks the row: L for load bearing, S for structural. Lengths
  // add up within a kind, here 3000 + 2000 = 5000.
  trace(1000, 1000, 4000, 1000, 90, {{"panel load", "Sheet L" + load}});
  trace(1000, 2000, 3000, 2000, 90, {{"panel load", "Sheet L" + load}});
  trace(1000, 3000, 2000, 3000, 90, {{"panel load", "Sheet S" + load}});
  // The beam's length is adjusted as in the beam table: 1000 - 100 + 50 + 25 = 975.
  trace(1000, 4000, 2000, 4000, 90, {{"panel beam", "C150 1 300 75 100 Webbed X 3 Mat X 0 0 50 25 B EOL"}});
  trace(1000, 5000, 1090, 5000, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 3 EOL"}});
  // Stored beforehand with a different value, so that a summary writing to the other tables' key
  // would show up as a changed "Onpage align".
  write_setting("Zeltwall", "Onpage align", "R");
  script("C\n1000,9000\n");
  zf_onpage_summary::run_pos();
  EXPECT_EQ(stored("POS align"), "C");
  EXPECT_EQ(stored("Onpage align"), "R");
  // Columns 2200, 340 and 870 wide from x 1000 - 3410 / 2 = -705, margins 100 / 1.8; the count
  // ends at -705 + 2540 - 55.6, the length at -705 + 3410 - 55.6; rows 166.6 apart.
  EXPECT_EQ(texts(),
            "1 1000 8912 %%uWall Summary\n"
            "0 -649 8742 Load Bearing Walls\n2 1779 8742 2\n2 2649 8742 5000\n"
            "0 -649 8575 Structural Walls\n2 1779 8575 1\n2 2649 8575 1000\n"
            "0 -649 8408 Support Beams\n2 1779 8408 1\n2 2649 8408 975\n"
            "0 -649 8242 Support Posts\n2 1779 8242 1\n");
}

TEST_F(OnpageTables, DesignSummaryListsDistinctValuesUnderTheirHeadings) {
  auto wall = [&](double y, const char* wind, const char* snow, const char* floor) {
    trace(1000, y, 3000, y, 90,
          {{"panel trace", "Sys75 X EOL"},
           {"panel code", std::string("0 2400 2400 2400 0 L 1 E ") + floor + " EOL"},
           {"panel load", std::string("Sheet L ") + wind + " " + snow + " \"0 0 23\" EOL"}});
  };
  wall(1000, "W35", "0", "C");
  // "w35" repeats the first wall's wind value in another letter case and must not add a row.
  wall(2000, "w35", "0.5", "C");
  wall(3000, "W41", "0", "T");
  trace(4000, 1000, 4900, 1000, 90, {{"panel opening", "Windows W1 2100 2100 EOL"}});
  trace(4000, 2000, 4900, 2000, 90, {{"panel opening", "\"Robe Settings\" R1 2100 2100 EOL"}});
  script("1000,9000\n");
  zf_onpage_design::run_pod();
  std::string seen = texts();
  // Consecutive y values 175 apart also show that nothing else was listed between these rows: the
  // snow value 0 has no row of its own. A heading is repeated for each further value under it, as
  // W41 shows. Floor codes C and T appear as Concrete and Timber.
  for (const char* row : {"System Types Found\n2 4377 8738 Sys75\n", "Wind Load Found (m/s)\n2 4377 8562 W35\n",
                          "Wind Load Found (m/s)\n2 4377 8388 W41\n", "Snow Loads Found (kPa)\n2 4377 8212 0.5\n",
                          "Load Types Found\n2 4377 8038 Sheet\n", "Floor Types Found\n2 4377 7862 Concrete\n",
                          "Floor Types Found\n2 4377 7688 Timber\n", "Opening Library's Found\n2 4377 7512 Windows\n"})
    EXPECT_NE(seen.find(row), std::string::npos) << row << seen;
  EXPECT_EQ(seen.find("Robe"), std::string::npos);
  // The script gave no keyword, yet the default alignment is stored after the run.
  EXPECT_EQ(stored("POD align"), "L");
}

TEST_F(OnpageTables, NothingIsDrawnWithoutASheetOrWhenThePromptIsCancelled) {
  trace(1000, 1000, 1090, 1000, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 12 EOL"}});
  // The first run has a page and a post to list, so the cancelled prompt is what keeps the drawing
  // empty. The second run has a point scripted but no page under the view centre.
  script("<esc>\n");
  zf_onpage_post::run_pop();
  sds_point elsewhere = {50000, 50000, 0};
  sds_command(RTSTR, "zoom", RTSTR, "c", RTPOINT, elsewhere, RTREAL, 1000.0, 0);
  script("1000,9000\n");
  zf_onpage_post::run_pop();
  EXPECT_EQ(texts(), "");
  EXPECT_EQ(frames(), "");
  // Away from every page the table says what it looks for.
  EXPECT_NE(said().find("No page in view: the table goes on the page (a saved view) that holds the centre of the "
                        "view, and no saved view does."),
            std::string::npos)
      << said();
}

// A page saved under another name than "A".."AZ" (the panel sheet's own "1", a page the host's
// view command saved as "W1") holds its table; items off the page are not counted.
TEST_F(OnpageTables, APageOfAnyNameHoldsItsTable) {
  const struct {
    const char* name;
    double x;
  } pages[] = {{"1", 55000}, {"W1", 75000}};
  for (const auto& page : pages) {
    h().drawing().add_record("VIEW", page.name,
                             {host::Group::str(2, page.name), host::Group::integer(70, 0), host::Group::real(40, 10000),
                              host::Group::point(10, {page.x, 5000, 0}, 2), host::Group::real(41, 10000)});
    sds_point centre = {page.x, 5000, 0};
    sds_command(RTSTR, "zoom", RTSTR, "c", RTPOINT, centre, RTREAL, 1000.0, 0);
    trace(page.x - 4000, 1000, page.x - 3910, 1000, 90, {{"panel post", "0 0 0 0 SHS89 0 0 0 2700 12 EOL"}});
    // Tables from earlier passes stay in the drawing. New texts follow the old ones, so cutting
    // off this prefix keeps the first page's SHS89 from satisfying the second page's check.
    const std::string before = texts();
    script(std::to_string(page.x - 4000) + ",9000\n");
    zf_onpage_post::run_pop();
    EXPECT_NE(texts().substr(before.size()).find("SHS89"), std::string::npos) << page.name << "\n" << said();
  }
  // On a page with no post the table names what it looked for.
  h().drawing().add_record("VIEW", "2",
                           {host::Group::str(2, "2"), host::Group::integer(70, 0), host::Group::real(40, 10000),
                            host::Group::point(10, {95000, 5000, 0}, 2), host::Group::real(41, 10000)});
  sds_point empty = {95000, 5000, 0};
  sds_command(RTSTR, "zoom", RTSTR, "c", RTPOINT, empty, RTREAL, 1000.0, 0);
  // No answer is scripted for this run; the page spans x 90000 to 100000 and the posts drawn above
  // all lie outside it.
  zf_onpage_post::run_pop();
  EXPECT_NE(said().find("No items for the table on page 2 (trace,circle carrying panel post)"), std::string::npos)
      << said();
}

}  // namespace
