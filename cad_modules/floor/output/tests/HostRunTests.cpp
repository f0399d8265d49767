// End to end: cadhost loads zeltfloor.so and runs c:jcnc on joists and floor layouts written by
// ezdxf (tests/data/make_joists.py) for each writer's system; the cnc folder is compared byte for
// byte with the golden files of tests/data/golden/<writer>/, worked out by hand in the comments
// below, and read by outside readers: `file` for the CR LF ends, Python's csv module for the CSV
// files and xmllint against the importer's document type for the XML import file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "floor/tests/floor_host_fixture.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zeltfloor-output");
  return folder;
}

// The standard joist (make_joists.py): B1 0..3000 at y 0..41 with a 45 notch at its start, T1
// 0..3000 at y 259..300 with a 45 notch at its end, W1 centred on x 1000 from y -15 to 315, W2 from
// (1500, 10) to (1780, 290) at 45 degrees, both 41 wide; part circles at (1000, 20.5) and
// (1000, 279.5); a "detail service" line at x 2500.
//
// Kelmarsh (2 copies): reference lines 21 in for "P" (B1 y 21, T1 y 279), 17.5 for "S" (W1 x 997,
// W2 from (1497.878, 12.122) at 45 degrees). B1 meets W1 at 997 and W2 at 1497.878 + 8.878 =
// 1506.8 -> 1507; its start notch 18; W1 crosses its edge y 0 at 1000. T1: 997, 1497.878 + 266.878
// -> 1765, the end notch 3000 - 18. W1 (330 long, its line from y -15) meets T1's line at 294 and
// B1's at 36; W2 (396): (279 - 12.122) * sqrt 2 = 377.4 and (21 - 12.122) * sqrt 2 = 12.6.
//
// Wendo (CNCW, 2 copies): B1 runs left to right, c1 low. Its side y 0 meets W1 (pulled in 10,
// still through it) from 979.5, 41 wide: 041O-979.5; its second side y 41 meets W1 again (CX-) and
// W2 from 1502.0 to 1560.0: 058CX-1502.0; the 45 start notch on both: 045O-0.0, 045CX-0.0; the
// circle at 1000 (E-), the service line at 2500 (SH-). T1 runs right to left from x 3000: W1 at
// 3000 - 1020.5 = 1979.5, W2 on y 259 from 3000 - 1778.0 = 1222.0, its notch at the right end
// (x 3000), now its start: 045O-0.0 and 045CX-0.0; the circle at 2000, the service line at 500. W1 (CNCW) overlaps both CNCW chords: y 0..41 is
// 15..56 from its start y -15, y 259..300 is 274..315, 41 wide; W2: from its start 0.0 (the
// overlap begins behind it) and 331.6 to its end 396, both 64.3 -> 064. The circles inside W1
// lie 35.5 and 294.5 from its start edge. Layout factor 450 x 1.5.
//
// Generic (quantity 2, mode 1): reference line 20 in; B1 dimples at W1 1000, W2 1510, the
// service line 2500; lip cuts on y 41: W1 977.5..1022.5 (widened by 2) -> one at 1000, W2
// 1500.0..1562.0 -> 1522.5 and 1539.5 (clamped to hi - 22.5), the line 2498..2502 -> 2479.5;
// notches measured along y 0 from (-1000, 0): W1 979.5..1020.5 -> 1000.0, the line -> 2479.5, the
// start notch 22.5. T1 turned to run from x 3000 with corner 10 above: 2000, 1230, 500 and the
// mirrored lip cuts and notches; its notch at the right end, now its start: 22.5. W1 vertical: swages 13..58 -> 33
// (hi - 25), 272..317 -> 292. W2 inclined between the Scrap lines: its sides cross B1 from -36.6
// to 66.3 after widening: 3 swages, 20.5 (the low clamp), 41.3 (hi - 25) and a third equal one
// dropped; T1 from 329.6 to 432.6: 354.6 and 373.0 (length - 23). Each copy's names are tagged.
//
// The other writers' values are worked out beside their rows.
struct writer_case {
  const char* writer;
  const char* drawing;  // the drawing's name
  const char* args;     // make_joists.py's arguments after the output file
  const char* library;  // a floor system file the writer reads ("" none): name
};

const writer_case kCases[] = {
    {"cnc_kelmarsh", "J7", "joist J7 KELMARSH_X P7515 NA S7510 NA 2", ""},
    {"cnc_wendo", "J7", "joist J7 WENDO_J C15015 CNCW C7510 CNCW 2", "WENDO_J"},
    {"zj_zeltseries_cnc", "J7", "joist J7 GENERIC C15015 CNC C7510 CNC 2", ""},
    // DMR: inset 20.5 for "LP", 20 for the notches (20 and 2980), W1's crossings 35.5 -> 0036
    // and 294.5 -> 0295 from its start, W2's 12 and 378.
    {"cnc_dmr", "J7", "joist J7 DMR_X LP7515 NA S7510 NA 1", ""},
    // Gorsen: a lower-case drawing name and key; the stem in capitals, QTY=3 once, web inset 18
    // (W1's line at x 997.5 meets B1's at 997.5 -> 0998).
    {"gorsen_cnc", "j7", "joist j7 gorsens_x P7515 NA S7510 NA 3", ""},
    // Bmoore: B1's circle at 1000 (code 1) and notch at 20 (code 5), T1's at 1000 and 2980, W1's
    // circles 35.5 and 294.5 from its start edge y -15; quantity 2 each; the stem padded to 15.
    {"cnc_bmoore", "J7", "joist J7 BRACKMOORE_X P7515 P7515 S7510 S7510 2", ""},
    // Pelmorn: the webs of C7510 (75C10, stock 12000): 396, 396, 330, 330 after a scrap cut (the
    // first piece is under 1200): 11990 - 1210 - 406 - 406 - 340 - 340 = 9288, waste 9288 + 10.
    {"cnc_pelmorn", "J7", "joist J7 PELMORN_X P7510 NA C7510 NA 2", ""},
    // Fintrow: B1's dimple line 23.5 in meets W1 at 1000 and W2 at 1513.5, its start notch 22.5
    // -> 23; T1's line at y 276.5: 1000 and 1766.5, end notch 3000 - 22.5 -> 2978; W1 meets the
    // chords' lines 38.5 and 291.5 from y -15, W2 13.5 and 266.5 times sqrt 2 from (1500, 10).
    {"cnc_fintrow", "J7", "joist J7 FINTROW_X P7515 P7515 S7510 S7510 2", ""},
    // Tesk: as the frameset CSV's, with the service line's SERVICE_HOLE and the crossings it
    // makes as a member of the view (dimple 2520.5, lip cut and notch 2478.5 on B1), the notches
    // measured along the edge (999.0), END_TRUSS on the webs.
    {"zj_tesk", "J7", "joist J7 TESK_X C15015 CNC C7510 CNC 2", ""},
    // Frameset CSV: B1 dimples 1000 and 1510.5 on y 20.5; notch from W1 measured along y 0 from
    // (-1000, 0): 979.5 + 21.5 clamped to 1020.5 - 21.5 = 999.0, the start notch 24; lip cuts on
    // y 41: 999.0, 1523.5, 1538.5. Webs: swages 32 and 291 on W1, 30.4, 40.3 and 372.0 on W2.
    {"zj_csv_one", "J7", "joist J7 GELLOW_X C15015 CNC C7510 CNC 1", ""},
    // BRX: B1's line 24 in meets W1 at 1000 and W2 at 1514; its notches 22.5 and W1 on its edge
    // at 1000; T1's line y 276: 1000 and 1766, notches 2977.5 and 1000; W1 from y -15 meets
    // y 24 and 276 at 39 and 291; W2 19.8 and 376.2. Client "Smit", job 4711.
    {"zj_brx", "J7", "joist J7 BRX_X C15015 1023 C7510 0853 2", ""},
    // XML: placed on P (1000, 2000, 2400) toward Q (4000, 2000, 2400), the second copy 600 further
    // in y; the drawn joist's left end x 0 on P, its top y 315 at P's height 2400.
    {"zj_morvanta", "J7", "joist J7 MORVANTA_X C15015 CNC C7510 CNC 2", ""},
    // Dolv: B1 and B2 (bearers first) crossed by J1, J2 and J3 at 100, 700 and 1300 (their lines
    // lengthened by 75 reach the bearers' centre lines); J2 and J1 (C15012, Open Cee) crossed by
    // the service line at 1970; J3 ("NA") not written; thickness 15 / 10 and 12 / 10.
    {"cnc_dolv", "J7", "layout J7 WENDO_F", "WENDO_F"},
    // Vandrel: client trimmed in the names and the job record, WA from the address, the second
    // long side 64 (the actual width) from the first, piers and the reference mark.
    {"zj_vandrel", "J7", "layout J7 Vandrel", ""},
};

class FloorOutputRun : public floor_host_test {
 protected:
  FloorOutputRun() : floor_host_test(dir()) {}
  std::string cnc_folder() const { return root_ + "/c/zeltwall/cnc/"; }
  static std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> out;
    if (std::filesystem::exists(folder))
      for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string shell(const std::string& command) { return testing_support::CommandOutput(command + " 2>&1"); }
};

TEST_F(FloorOutputRun, EveryWriterWritesItsGoldenFiles) {
  // The Wendo and Dolv writers hand their file to the customer's converter: one that starts and
  // does nothing, so that the run can finish its work.
  const std::string exe = root_ + "/c/zeltwall/exe/";
  std::filesystem::create_directories(exe);
  std::ofstream(exe + "Wendo_Utility.exe") << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(exe + "Wendo_Utility.exe", std::filesystem::perms::owner_all);
  for (const writer_case& c : kCases) {
    SCOPED_TRACE(c.writer);
    std::filesystem::remove_all(cnc_folder());
    const std::string drawing = root_ + "/" + c.drawing + ".dxf";
    std::string args = c.args;
    args.replace(args.find(' ') + 1, std::string(c.drawing).size(), "'" + drawing + "'");
    ASSERT_EQ(floor_python("make_joists.py", args), "");
    if (*c.library) library_file(c.library, "FLOOR_LAYOUT x 1 450 1.5\r\n");
    const cadhost_run r = run(c.writer, "jcnc\n", drawing, {"--clock", "2026-12-18 09:00:00"});
    EXPECT_EQ(r.exit_code, 0) << r.transcript;
    const std::string golden = std::string(MV_TEST_DATA_DIR "/golden/") + c.writer + "/";
    ASSERT_EQ(names_in(cnc_folder()), names_in(golden)) << r.transcript;
    for (const std::string& name : names_in(golden)) {
      const std::string written = cnc_folder() + name;
      EXPECT_EQ(read_file_text(written), read_file_text(golden + name)) << name;
      EXPECT_NE(shell("file -e csv '" + written + "'").find("with CRLF line terminators"), std::string::npos) << name;
      if (name.ends_with(".csv") || name.ends_with(".x1j") || name.ends_with(".x1p")) {
        // Every line one row of Python's csv module.
        const std::string rows = shell(
            "/usr/bin/python3 -c \"import csv,sys\nprint(sum(1 for r in "
            "csv.reader(open(sys.argv[1], newline=''))))\" '" +
            written + "'");
        EXPECT_EQ(rows, std::to_string(crlf_file_lines(written).size()) + "\n") << name;
      }
    }
  }
}

TEST_F(FloorOutputRun, TheXmlImportFileIsValidForTheImporter) {
  const std::string drawing = root_ + "/plan.v2.dxf";
  ASSERT_EQ(floor_python("make_joists.py", "joist '" + drawing + "' GWN_X C15015 CNC C7510 CNC 1"), "");
  const cadhost_run r = run("xml", "jcnc\n", drawing);
  EXPECT_EQ(r.exit_code, 0) << r.transcript;
  // The two dots of the name stay in the file name; the root element's Name has "_" for them.
  const std::string xml = cnc_folder() + "plan.v2-J.xml";
  EXPECT_NE(read_file_text(xml).find("<MORVANTA_IMPORT Name=\"plan_v2\">"), std::string::npos);
  std::filesystem::copy_file(MV_SOURCE_DIR "/plugins/xml_import/Morvanta Import.dtd",
                             cnc_folder() + "Morvanta%20Import.dtd");
  EXPECT_EQ(shell("xmllint --noout --valid '" + xml + "'; echo rc=$?"), "rc=0\n");
}

}  // namespace
