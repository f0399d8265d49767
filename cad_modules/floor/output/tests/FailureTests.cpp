// What every floor writer does when its file cannot be written, and the fixed-width fields that
// refuse the run rather than keep only their last digits.
#include "JoistTestSupport.h"
#include "common/output/writer_registry.h"
#include "common/record_error.h"
#include "floor/output/zj_cnc.h"

namespace {

class WriterFailures : public LauncherSession {
 protected:
  // A floor member of the layout writers, B1 along x from 0 to `length`.
  static void floor_member(double y, double length, const std::string& label, const char* usage,
                           const std::string& most = "12000") {
    member(0, y, length, y, 75,
           {{"zf_member",
             "MEMBER \"C20015\" \"Lipped Cee\" 75 " + most + " 0 0 0 0 0 2 200 J 0000 CNCP 4.44 64 1 x ENDMV"},
            {"zf_label", label},
            {usage, "1"},
            {"zeltfloor", "FLOOR_DEFAULT \"WENDO_F\" x ENDDV"}});
  }

  // Runs `writer` on a fresh drawing `draw` makes, with an empty cnc folder and no converter started yet.
  void run_on_fresh_drawing(const char* writer, void (*draw)()) {
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    std::filesystem::remove_all(folder_ + "cnc");
    std::filesystem::create_directories(folder_ + "cnc");
    draw();
    launcher_.started.clear();
    run_writer(writer, "");
  }
};

TEST_F(WriterFailures, AFileThatCannotBeWrittenIsNamedAndTheRunEndsNotComplete) {
  const char* const writers[] = {"cnc_fintrow", "zj_tesk",    "zj_csv_one", "cnc_bmoore",       "zj_morvanta",
                                 "cnc_wendo",   "cnc_dmr",    "gorsen_cnc", "cnc_kelmarsh",     "zj_brx",
                                 "cnc_pelmorn", "zj_vandrel", "cnc_dolv",   "zj_zeltseries_cnc"};
  for (const char* writer : writers) {
    SCOPED_TRACE(writer);
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    // The cnc folder's parent is missing: c:jcnc makes only its last level.
    write_setting("Zeltseries", "cnc path", folder_ + "gone/cnc/");
    small_joist(1, 0, "ANY", "J1", "1", "P7510", "CNC", "S7510", "CNC");
    // Chords of the part codes the Brackmoore and take-off writers make, so that each has a file to write.
    bottom_chord(0, 1000, 0, 41,
                 {{"zf_bchord", section("P7510", "P7510")},
                  {"zf_bdata", build_data("ANY", "J1", "1")},
                  {"zj_cnc_marker", "B2"}});
    bottom_chord(0, 1000, 0, 41,
                 {{"zf_bchord", section("C15015", "1023")},
                  {"zf_bdata", build_data("ANY", "J1", "1")},
                  {"zj_cnc_marker", "B3"}});
    floor_member(1000, 4000, "B1", "zf_ebearer");
    launcher_.started.clear();
    reset_writer_registry();
    run_writer(writer, "ANY");
    EXPECT_NE(said().find("Could not write " + folder_ + "gone/cnc/"), std::string::npos) << said();
    EXPECT_NE(said().find("CNC NOT Complete"), std::string::npos) << said();
    EXPECT_EQ(said().find("Complete...\n", said().find("NOT Complete") + 12), std::string::npos) << said();
    // A converter is never started on a file that is not there.
    EXPECT_TRUE(launcher_.started.empty());
  }
}

TEST_F(WriterFailures, AValueTooWideForItsFieldRefusesTheRun) {
  struct row {
    const char* writer;
    void (*draw)();
    const char* refusal;
  };
  const row rows[] = {
      {"cnc_wendo",
       [] {
         small_joist(1, 0, "WENDO", "J1", "1", "C15015", "CNC", "C7510", "CNC");
         bottom_chord(0, 4200, 100, 41,
                      {{"zf_bchord", section("C15015", "CNC")},
                       {"zf_bdata", build_data("WENDO", "J1", "1")},
                       {"zj_cnc_marker", "B2"},
                       {"zf_lhnotch", "1200"}});
       },
       "View 1, member B2: 1200 does not fit a 3-character field"},
      {"cnc_dolv",
       [] {
         floor_member(0, 130000, "B1", "zf_ebearer", "200000");
         member(
             123456, -500, 123456, 500, 75,
             {{"zf_member", "MEMBER \"C15012\" \"Open Cee\" 75 12000 0 0 0 0 0 255 150 J 0000 CNCS 3.2 75 1 x ENDMV"},
              {"zf_label", "J1"},
              {"zf_joist", "1"}});
       },
       "Member B1: 123456 does not fit a 5-character field"},
      {"cnc_dmr",
       [] {
         view(1, -100, -100, 12500, 400);
         bottom_chord(0, 12345, 0, 41,
                      {{"zf_bchord", section("P7510", "NA")}, {"zf_bdata", build_data("DMR", "J1", "1")}});
       },
       "View 1, member J1-1: 12345 does not fit a four-digit field"},
      {"cnc_kelmarsh",
       [] {
         view(1, -100, -100, 10100, 400);
         top_chord(0, 10000, 300, 41,
                   {{"zf_tchord", section("P7510", "NA")}, {"zf_bdata", build_data("KELMARSH", "J1", "1")}});
       },
       "View 1, member J1-1: 10000 does not fit a four-digit field"},
      {"zj_brx",
       [] {
         small_joist(1, 0, "BRX", "J1", "1", "C15015", "1023", "C7510", "0853");
         layer_zero({{"vd_job", "12345"}});
       },
       "The job number 12345 does not fit the take-off's four-character field"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.writer);
    run_on_fresh_drawing(r.writer, r.draw);
    EXPECT_NE(said().find(r.refusal), std::string::npos) << said();
    EXPECT_NE(said().find("CNC NOT Complete"), std::string::npos);
    EXPECT_TRUE(cnc_files().empty());
    EXPECT_TRUE(launcher_.started.empty());
  }
}

// A writer that finds nothing of its kind to write says so and writes nothing, rather than a file of
// its frame alone (the Dolv file went to the converter holding only [START] and [END]).
TEST_F(WriterFailures, AWriterWithNoMemberToWriteSaysSoAndWritesNothing) {
  struct row {
    const char* writer;
    void (*draw)();
    const char* message;
  };
  const row rows[] = {
      {"cnc_dolv",
       [] {
         // Bearer and joist of a part number, not a machine code.
         member(0, 0, 4000, 0, 75,
                {{"zf_member",
                  "MEMBER \"C20019\" \"Lipped Cee\" 75 12000 0 0 0 0 0 255 200 ESIJ 0000 NA 5.62 75 1 x ENDMV"},
                 {"zf_label", "E1"},
                 {"zf_ebearer", "1"}});
         member(100, -500, 100, 500, 75,
                {{"zf_member",
                  "MEMBER \"C20015\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 ESIJ 0000 CNC 4.44 75 1 x ENDMV"},
                 {"zf_label", "J1"},
                 {"zf_joist", "1"}});
       },
       "No machine-made bearers or joists (a MEMBER part number of CNCP or CNCS) to make: no machine file was written"},
      // A joist whose chords and web are of a part number, not a machine code.
      {"cnc_wendo", [] { small_joist(1, 0, "WENDO", "J1", "1", "P7510", "NA", "S7510", "NA"); },
       "No webbed joists with machine-made chords or webs to make: no machine file was written"},
      {"zj_vandrel", [] { small_joist(1, 0, "VANDREL", "J1", "1", "P7510", "CNC", "S7510", "CNC"); },
       "No floor members (traces carrying their MEMBER record) to write: no job file was written"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.writer);
    run_on_fresh_drawing(r.writer, r.draw);
    EXPECT_NE(said().find(r.message), std::string::npos) << said();
    EXPECT_EQ(said().find("Complete..."), std::string::npos) << said();
    EXPECT_TRUE(cnc_files().empty());
    EXPECT_TRUE(launcher_.started.empty());
  }
}

// A floor member longer than its MEMBER record's maximum cannot be rolled in one piece: the job
// file and the Dolv file are not written, each such member is named, and the run fails; a member
// of its maximum to the millimetre (12000.4 is written 12000) is written.
TEST_F(WriterFailures, AFloorMemberOverItsMaximumLengthReachesNoMachineFile) {
  for (const char* writer : {"zj_vandrel", "cnc_dolv"}) {
    SCOPED_TRACE(writer);
    run_on_fresh_drawing(writer, [] {
      floor_member(0, 12450, "J5", "zf_joist", "10000");
      floor_member(1000, 12600, "E1", "zf_ebearer");
      floor_member(2000, 12000.4, "E2", "zf_ebearer");
    });
    EXPECT_NE(said().find("2 floor member(s) longer than the maximum length of their MEMBER record"), std::string::npos)
        << said();
    EXPECT_NE(said().find("\n  J5, joist C20015 from 0,0: 12450 long, 10000 at most"), std::string::npos) << said();
    EXPECT_NE(said().find("\n  E1, end bearer C20015 from 0,1000: 12600 long, 12000 at most"), std::string::npos);
    EXPECT_EQ(said().find("E2,"), std::string::npos) << said();
    EXPECT_EQ(said().find("Complete..."), std::string::npos) << said();
    EXPECT_TRUE(cnc_files().empty());
    EXPECT_TRUE(launcher_.started.empty());
    run_on_fresh_drawing(writer, [] { floor_member(2000, 12000.4, "E2", "zf_ebearer"); });
    EXPECT_EQ(said().find("longer than the maximum"), std::string::npos) << said();
    EXPECT_FALSE(cnc_files().empty()) << said();
  }
}

// Every joist writer on a drawing whose view holds no member to make: said, nothing written, no
// converter started (a file of headers alone went to the machine, or "Complete" was said over
// nothing).
TEST_F(WriterFailures, AJoistWriterWithAnEmptyViewSaysSoAndWritesNothing) {
  for (const char* writer : {"cnc_fintrow", "zj_tesk", "zj_csv_one", "cnc_bmoore", "zj_morvanta", "cnc_wendo",
                             "cnc_dmr", "gorsen_cnc", "cnc_kelmarsh", "zj_brx", "cnc_pelmorn", "zj_zeltseries_cnc"}) {
    SCOPED_TRACE(writer);
    host::Host::reset();
    h().drawing().path = folder_ + "Job7.dwg";
    std::filesystem::remove_all(folder_ + "cnc");
    std::filesystem::create_directories(folder_ + "cnc");
    view(1, -100, -100, 1100, 400);
    launcher_.started.clear();
    run_writer(writer, "");
    EXPECT_NE(said().find("to make: no machine file was written..."), std::string::npos) << said();
    EXPECT_EQ(said().find("Complete..."), std::string::npos) << said();
    EXPECT_TRUE(cnc_files().empty());
    EXPECT_TRUE(launcher_.started.empty());
  }
}

}  // namespace

// A number a writer takes from a member's record (a notch length, the joist quantity, a section's
// thickness or depth, a member's width) is read whole: a damaged one, one the record is cut before,
// or a record given twice refuses the run naming the member, the record and the field, and no file
// is written, where it was read as its leading digits or 0 (a notch "45O" cut at 45, a quantity "2,5"
// making 2 joists, a thickness "1.O0" written as 1.00).
TEST_F(WriterFailures, ADamagedNumberOfAMembersRecordRefusesTheRunNamingIt) {
  struct row {
    const char* writer;
    void (*draw)();
    const char* refusal;
  };
  // B2 of part `part` with the extra records; an application named twice holds both texts.
  static const auto chord = [](const char* part, std::vector<std::pair<std::string, std::string>> extra) {
    view(1, -100, -100, 1100, 400);
    bottom_chord(0, 1000, 0, 41,
                 {{"zf_bchord", section("C15015", part)},
                  {"zf_bdata", build_data("WENDO", "J1", "1")},
                  {"zj_cnc_marker", "B2"}});
    sds_name last;
    sds_entlast(last);
    sds_resbuf* list = sds_entget(last);
    sds_resbuf* end = list;
    while (end->rbnext) end = end->rbnext;
    for (std::size_t i = 0; i < extra.size(); ++i) {
      sds_regapp(extra[i].first.c_str());
      if (i == 0 || extra[i].first != extra[i - 1].first) {
        end = end->rbnext = sds_buildlist(-3, 1001, extra[i].first.c_str(), 0);
        while (end->rbnext) end = end->rbnext;
      }
      end = end->rbnext = sds_buildlist(1000, extra[i].second.c_str(), 0);
    }
    sds_entmod(list);
    sds_relrb(list);
  };
  const row rows[] = {
      {"cnc_wendo",
       [] {
         chord("CNC", {{"zf_lhnotch", "45O"}});
       },
       ": the \"zf_lhnotch\" record has a field 0 (its value, \"45O\") that is no number"},
      {"zj_brx",
       [] {
         chord("1023", {{"zf_rhnotch", "-45"}});
       },
       ": the \"zf_rhnotch\" record has a field 0 (its value, \"-45\") that is less than 0"},
      {"cnc_wendo",
       [] {
         chord("CNC", {{"zf_lhnotch", "45"}, {"zf_lhnotch", "90"}});
       },
       ": the \"zf_lhnotch\" record is given twice"},
      {"cnc_wendo",
       [] {
         view(1, -100, -100, 1100, 400);
         bottom_chord(0, 1000, 0, 41,
                      {{"zf_bchord", section("C15015", "CNC")},
                       {"zf_bdata", build_data("WENDO", "J1", "2,5")},
                       {"zj_cnc_marker", "B2"}});
       },
       ": the \"zf_bdata\" record has a field 20 (quantity, \"2,5\") that is no number"},
      {"cnc_fintrow",
       [] {
         view(1, -100, -100, 1100, 400);
         bottom_chord(0, 1000, 0, 41,
                      {{"zf_bchord", section("P7510", "P7510")},
                       {"zf_bdata", "ANY \"Webbed Joist\" RA2515 4000 J1"},
                       {"zj_cnc_marker", "B2"}});
       },
       ": the \"zf_bdata\" record is cut short: its field 20 (quantity) is missing"},
      {"cnc_wendo",
       [] {
         view(1, -100, -100, 1100, 400);
         bottom_chord(0, 1000, 0, 41,
                      {{"zf_bchord", section("C15015", "CNC", "1.O0")},
                       {"zf_bdata", build_data("WENDO", "J1", "1")},
                       {"zj_cnc_marker", "B2"}});
       },
       ": the \"zf_bchord\" record has a field 6 (thickness, \"1.O0\") that is no number"},
      {"zj_morvanta",
       [] {
         view(1, -100, -100, 1100, 400);
         std::string damaged = section("C7510", "CNC");
         damaged.replace(damaged.find(" 75 "), 4, " 7S ");
         bottom_chord(
             0, 1000, 0, 41,
             {{"zf_bchord", damaged}, {"zf_bdata", build_data("MORVANTA", "J1", "1")}, {"zj_cnc_marker", "B2"}});
       },
       ": the \"zf_bchord\" record has a field 3 (web depth, \"7S\") that is no number"},
      {"zj_vandrel",
       [] {
         member(0, 0, 4000, 0, 75,
                {{"zf_member",
                  "MEMBER \"C20019\" \"Lipped Cee\" 75 12000 0 0 0 0 0 255 200 ESIJ 0000 NA 5.62 7,5 1 x ENDMV"},
                 {"zf_label", "E1"},
                 {"zf_ebearer", "1"}});
       },
       ": the \"zf_member\" record has a field 16 (actual width, \"7,5\") that is no number"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.writer + std::string(" ") + r.refusal);
    std::string refusal;
    try {
      run_on_fresh_drawing(r.writer, r.draw);
    } catch (const record_error& e) {
      refusal = e.what();
    }
    EXPECT_NE(refusal.find("the floor member "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(r.refusal), std::string::npos) << refusal << "\n" << said();
    EXPECT_TRUE(cnc_files().empty());
    EXPECT_TRUE(launcher_.started.empty());
  }
}
