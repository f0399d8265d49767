// The writers on detailed sheets drawn through the host: the XML import file read by xmllint
// against the importer's document type, the generic machine CSV file and the stock-length
// cutting list read by Python's csv module, positions worked out by hand.
#include <algorithm>

#include "TrussOutputSupport.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "truss/output/engineering_gate.h"
#include "truss/output/zt_morvanta.h"
#include "truss/output/zt_pelmorn.h"
#include "truss/output/zt_zeltseries_cnc.h"

namespace {

std::vector<std::string> holding(const std::vector<std::string>& lines, const std::string& part) {
  std::vector<std::string> out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
               [&](const std::string& l) { return l.find(part) != std::string::npos; });
  return out;
}

std::size_t index_of(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
  return std::find(lines.begin() + from, lines.end(), line) - lines.begin();
}

// A member's applications: kind, section code, mark, and more; its material record as the shipped
// system's (C89.. members 89 x 41, the others 75 x 40).
apps member(const char* kind, const std::string& code, const std::string& mark, const std::string& type = "STD") {
  const std::string section = code.rfind("C89", 0) == 0   ? "89 41 11 1.5 1.2"
                              : code.rfind("C14", 0) == 0 ? "140 51 12.5 1.5 1.5"
                                                          : "75 40 10 1.5 1.0";
  return {{kind, "1"},
          {"zt_mc", code},
          {"zt_cnc_mark", mark},
          {"zt_type", type},
          {"zt_mt", "MATERIAL_" + code + " 75 \"" + code + "\" \"" + code + "\" LC 3 1.34 12000 XX XX XX 0 0 \"" +
                        section + " 550 550\" 00000 X 2007"}};
}

class XmlImport : public TrussOutputSession {
 protected:
  std::vector<std::string> run_xml() {
    zt_morvanta writer;
    writer.run();
    return crlf_lines(bytes(cnc("job12-T.xml")));
  }
  std::string lint(const char* options) const {
    std::filesystem::copy_file(MV_SOURCE_DIR "/plugins/xml_import/Morvanta Import.dtd",
                               folder_ + "cnc/Morvanta%20Import.dtd",
                               std::filesystem::copy_options::overwrite_existing);
    return testing_support::CommandOutput("xmllint " + std::string(options) + " '" + cnc("job12-T.xml") +
                                          "' 2>&1; echo rc=$?");
  }
};

TEST_F(XmlImport, FramesPerCopyWithSticksBeforeToolActions) {
  // Sheet 1, T1 twice: a bottom chord 4500 long with a left notch of 300, a web, a top chord of a
  // section the importer does not take.
  view(1, -500, -500, 5000, 3000);
  label_text(100, 2500, truss_record("T1", "2"));
  trace(0, 1000, 2000, 1000, 90, member("top_chord", "C1050", "TC"));
  trace(1000, 45, 1000, 955, 75, member("web", "C7510", "W<1>&"));
  sds_name chord;
  trace(0, 0, 4500, 0, 90, member("bottom_chord", "C7510", "B1"), chord);
  set_xdata_text(chord, "zt_lhnotch", "300");
  // Sheet 2: a bottom chord 2000 long, no web lines.
  view(2, 9500, -500, 12500, 3000);
  label_text(9600, 2500, truss_record("T2", "1"));
  trace(10000, 0, 12000, 0, 90, member("bottom_chord", "C7510", "B2"));
  set_sysvar_integer("DIMZIN", 8);  // a drawing that drops trailing zeros: the file keeps its decimals
  const std::vector<std::string> lines = run_xml();
  int dimzin = 0;
  get_sysvar_integer("DIMZIN", dimzin);
  EXPECT_EQ(dimzin, 8);
  EXPECT_EQ(lint("--noout"), "rc=0\n");
  EXPECT_EQ(lint("--noout --valid"), "rc=0\n");
  EXPECT_NE(said().find("Morvanta CNC Now Complete"), std::string::npos);

  EXPECT_EQ(holding(lines, "<FRAME").size(), 3u);
  const std::size_t first = index_of(lines, "<FRAME Name=\"T1-1\" Type=\"Roof\">"),
                    second = index_of(lines, "<FRAME Name=\"T1-2\" Type=\"Roof\">"),
                    third = index_of(lines, "<FRAME Name=\"T2-1\" Type=\"Roof\">");
  ASSERT_LT(first, second);
  ASSERT_LT(second, third);
  ASSERT_LT(third, lines.size());
  // No placement record: the default line 2000 long, grown to the 4500 chord it must hold.
  // The section is the members' own: 75 x 40, from their material records.
  const std::vector<std::string> envelope = {"<SECTION> 75,40 </SECTION>",
                                             "",
                                             " <ENVELOPE>",
                                             "   <VERTEX>0.0,0,0.0 </VERTEX>",
                                             "   <VERTEX>4500.0,0,0.0 </VERTEX>",
                                             "   <VERTEX>4500.0,3000,0.0 </VERTEX>",
                                             "   <VERTEX>0.0,3000,0.0 </VERTEX>",
                                             " </ENVELOPE>",
                                             ""};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + first + 1, lines.begin() + first + 10), envelope);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + second + 1, lines.begin() + second + 10), envelope);
  // T2's chord of 2000 fits the default line as it is.
  EXPECT_EQ(lines[third + 5], "   <VERTEX>2000.0,0,0.0 </VERTEX>");

  // Frame T1-1: the bottom chord's stick, then the web's; the top chord is not written.
  const std::vector<std::string> frame(lines.begin() + first, lines.begin() + second);
  const std::vector<std::string> sticks = holding(frame, "<STICK");
  EXPECT_EQ(sticks, (std::vector<std::string>{" <STICK Name=\"B1\" Type=\"Plate\">",
                                              " <STICK Name=\"W&lt;1&gt;&amp;\" Type=\"Stud\">"}));
  const std::size_t b1 = index_of(frame, sticks[0]);
  // Heights from the lowest chord end y = 0, plan x from the lowest chord x = 0.
  EXPECT_EQ(std::vector<std::string>(frame.begin() + b1 + 1, frame.begin() + b1 + 6),
            (std::vector<std::string>{"   <START>0.0,0.0,0.0 </START>", "   <END>4500.0,0.0,0.0 </END>",
                                      "   <FLIPPED> TRUE </FLIPPED>", " </STICK>", ""}));
  const std::size_t last_stick = index_of(frame, sticks[1]);
  const std::size_t first_tool =
      std::find_if(frame.begin(), frame.end(), [](const std::string& l) { return l.rfind("<TOOL_ACTION", 0) == 0; }) -
      frame.begin();
  EXPECT_LT(last_stick, first_tool);
  // Notch and Lip 150 from the start, 100 long across the chord; Web lines at 1500 and 3000.
  const auto action = [](const char* name, const char* x) {
    return std::vector<std::string>{std::string("<TOOL_ACTION Name=\"") + name + "\">",
                                    std::string("   <START>") + x + ",50.0,0.0 </START>",
                                    std::string("   <END>") + x + ",-50.0,0.0 </END>", "</TOOL_ACTION>"};
  };
  std::vector<std::string> tools(frame.begin() + first_tool, frame.end() - 2);
  std::vector<std::string> want;
  for (auto part :
       {action("Notch", "150.0"), action("Lip", "150.0"), {""}, action("Web", "1500.0"), action("Web", "3000.0"), {""}})
    want.insert(want.end(), part.begin(), part.end());
  EXPECT_EQ(tools, want);
  EXPECT_EQ(std::vector<std::string>(frame.end() - 2, frame.end()), (std::vector<std::string>{"</FRAME>", ""}));

  // Frame T2-1: no web lines on a chord of 2000, only the empty line after them.
  const std::vector<std::string> short_frame(lines.begin() + third, lines.end());
  EXPECT_TRUE(holding(short_frame, "<TOOL_ACTION").empty());
  EXPECT_EQ(lines.back(), "</MORVANTA_IMPORT>");
}

TEST_F(XmlImport, RightHandTrussesTakeTheirPlacementSwappedAndShifted) {
  view(1, -500, -500, 3000, 3000);
  label_text(100, 2500, truss_record("R1", "1"));
  trace(0, 0, 2000, 0, 90, member("bottom_chord", "C7510", "B1", "RH-STD"));
  sds_name v;
  ASSERT_EQ(sds_tblobjname("VIEW", "1", v), RTNORM);
  set_xdata_text(v, "R1-1", "P 1000 2000 0 9 9 9 5000 2000 0 9 9 9");
  const std::vector<std::string> lines = run_xml();
  // The line 1000,2000 -> 5000,2000 runs back from 5000, moved 90 to the left of its old direction.
  const std::size_t frame = index_of(lines, "<FRAME Name=\"R1-1\" Type=\"Roof\">");
  ASSERT_LT(frame + 5, lines.size());
  EXPECT_EQ(lines[frame + 4], "   <VERTEX>5000.0,0,2090.0 </VERTEX>");
  EXPECT_EQ(lines[frame + 5], "   <VERTEX>1000.0,0,2090.0 </VERTEX>");
  EXPECT_EQ(holding(lines, "<START>5000.0,0.0,2090.0 </START>").size(), 1u);
  EXPECT_EQ(holding(lines, "<END>3000.0,0.0,2090.0 </END>").size(), 1u);
}

// A frame is rolled from one section: a truss of two (89 x 41 chords, 75 x 40 webs) or three writes
// no file and names the truss and every section it is of, each with its first member's material.
TEST_F(XmlImport, ATrussOfTwoSectionsWritesNoFile) {
  view(1, -500, -500, 5000, 3000);
  label_text(100, 2500, truss_record("T1", "1"));
  trace(0, 0, 4500, 0, 90, member("bottom_chord", "C8912", "B1"));
  trace(1000, 45, 1000, 955, 75, member("web", "C7510", "W1"));
  trace(2000, 45, 2000, 955, 75, member("web", "C7510", "W2"));
  // Then a web of a third section joins them.
  for (const char* sections : {"two sections, 89 x 41 (C8912) and 75 x 40 (C7510)",
                               "three sections, 89 x 41 (C8912), 75 x 40 (C7510) and 140 x 51 (C14015)"}) {
    h().transcript.clear();
    zt_morvanta writer;
    writer.run();
    EXPECT_NE(said().find(std::string("Sorry...Truss T1: its sticks are of ") + sections +
                          ", and the machine rolls a frame from one section: no XML import file was written..."),
              std::string::npos)
        << said();
    EXPECT_FALSE(std::filesystem::exists(cnc("job12-T.xml")));
    trace(3000, 45, 3000, 955, 75, member("web", "C14015", "W3"));
  }
}

TEST_F(XmlImport, AMemberWithoutASectionWritesNoFile) {
  view(1, -500, -500, 5000, 3000);
  label_text(100, 2500, truss_record("T1", "1"));
  trace(0, 0, 4500, 0, 90, member("bottom_chord", "C7510", "B1"));
  trace(1000, 45, 1000, 955, 75,
        {{"web", "1"}, {"zt_mc", "C7510"}, {"zt_cnc_mark", "W1"}, {"zt_mt", "MATERIAL_C7510 75 \"C7510\" \"C7510\""}});
  zt_morvanta writer;
  writer.run();
  EXPECT_NE(said().find("Sorry...Truss T1: its C7510 member W1 has no section (web and flange) in its material "
                        "record: no XML import file was written..."),
            std::string::npos)
      << said();
  EXPECT_FALSE(std::filesystem::exists(cnc("job12-T.xml")));
}

// A notch width that is no number (once "3OO" notched at 3 mm), or a member's mark given twice
// (once whichever copy came first), is refused naming the member and the record, and no file is
// written; the intact chord's notch is the one of the first test (150 from the start).
TEST_F(XmlImport, ADamagedNotchOrMarkWritesNoFile) {
  const struct {
    const char* app;
    std::vector<std::string> texts;
    const char* refused;
  } cases[] = {
      {"zt_lhnotch", {"300"}, ""},
      {"zt_lhnotch", {"3OO"}, "\"zt_lhnotch\" record has a field 0 (its value, \"3OO\") that is no number"},
      {"zt_cnc_mark", {"B1", "B7"}, "\"zt_cnc_mark\" record is given twice"},
  };
  view(1, -500, -500, 5000, 3000);
  label_text(100, 2500, truss_record("T1", "1"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    std::filesystem::remove(cnc("job12-T.xml"));
    sds_name chord;
    trace(0, 0, 4500, 0, 90, member("bottom_chord", "C7510", "B1"), chord);
    set_xdata_texts(chord, c.app, c.texts);
    zt_morvanta writer;
    std::string refused;
    try {
      writer.run();
    } catch (const record_error& e) {
      refused = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(refused, "");
      const std::vector<std::string> lines = crlf_lines(bytes(cnc("job12-T.xml")));
      EXPECT_EQ(holding(lines, "<TOOL_ACTION Name=\"Notch\">").size(), 1u);
    } else {
      EXPECT_EQ(refused.rfind("the truss member (handle ", 0), 0u) << refused;
      EXPECT_NE(refused.find(c.refused), std::string::npos) << refused;
      EXPECT_FALSE(std::filesystem::exists(cnc("job12-T.xml")));
    }
    sds_entdel(chord);  // the next case's chord in its place
  }
}

// A member's web or flange in its material record that is no number ("7S", "4,0") is refused
// naming the material and the member, where its leading digits were rolled; a material record
// given twice is refused naming the member; no file is written.
TEST_F(XmlImport, ADamagedSectionOfAMemberWritesNoFile) {
  const std::string intact = "MATERIAL_C7510 75 \"C7510\" \"C7510\" LC 3 1.34 12000 XX XX XX 0 0 ";
  const struct {
    std::vector<std::string> texts;
    const char* refused;
  } cases[] = {
      {{intact + "\"7S 40 10 1.5 1.0\""},
       "the material record MATERIAL_C7510 of member B1: the web (word 0 of field 13) \"7S\" is no number"},
      {{intact + "\"75 4,0 10 1.5 1.0\""},
       "the material record MATERIAL_C7510 of member B1: the flange (word 1 of field 13) \"4,0\" is no number"},
      {{intact + "\"75 40 10 1.5 1.0\"", intact + "\"89 41 11 1.5 1.2\""}, "the \"zt_mt\" record is given twice"},
  };
  view(1, -500, -500, 5000, 3000);
  label_text(100, 2500, truss_record("T1", "1"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    sds_name chord;
    trace(0, 0, 4500, 0, 90, member("bottom_chord", "C7510", "B1"), chord);
    set_xdata_texts(chord, "zt_mt", c.texts);
    zt_morvanta writer;
    std::string refused;
    try {
      writer.run();
    } catch (const record_error& e) {
      refused = e.what();
    }
    EXPECT_NE(refused.find(c.refused), std::string::npos) << refused;
    EXPECT_FALSE(std::filesystem::exists(cnc("job12-T.xml")));
    sds_entdel(chord);
  }
}

TEST_F(XmlImport, AFileThatCannotBeWrittenIsReportedNotCompleted) {
  write_setting("Zeltseries", "cnc path", folder_ + "missing/");
  view(1, -500, -500, 5000, 3000);
  label_text(100, 2500, truss_record("T1", "1"));
  trace(0, 0, 4500, 0, 90, member("bottom_chord", "C7510", "B1"));
  zt_morvanta writer;
  writer.run();
  EXPECT_NE(said().find("Could not write"), std::string::npos) << said();
  EXPECT_EQ(said().find("Now Complete"), std::string::npos) << said();
}

class GenericCsv : public TrussOutputSession {
 protected:
  static apps cnc_member(const char* kind, const std::string& mark) {
    return {{kind, "1"}, {"zt_mc", "CNC"}, {"zt_ma", "C7510"}, {"zt_mt", "M 75 x x W"}, {"zt_cnc_mark", mark}};
  }
  // The values of one operation on a component line.
  static std::vector<double> values(const std::string& line, const std::string& op) {
    std::vector<double> out;
    std::stringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    for (std::size_t i = 13; i + 1 < fields.size(); i += 2)
      if (fields[i] == op) out.push_back(std::stod(fields[i + 1]));
    return out;
  }
};

TEST_F(GenericCsv, CopiesNumberedNotchesFromCrossingsAndEnds) {
  // Sheet 1, three copies: a bottom chord 3000 x 90 crossed by two webs 200 wide, one over its
  // first 200 (its first side at x = 200), one over 1000..1200 (its first side at x = 1000).
  view(1, -500, -600, 3500, 600);
  label_text(2000, 300, truss_record("T1", "3"));
  trace(0, 0, 3000, 0, 90, cnc_member("bottom_chord", "B1"));
  trace(100, 500, 100, -500, 200, cnc_member("web", "W1"));
  trace(1100, -500, 1100, 500, 200, cnc_member("web", "W2"));
  // Sheet 2, once: a chord with both end notches.
  view(2, 5000, -600, 9000, 600);
  label_text(6000, 300, truss_record("T2", "1"));
  sds_name notched;
  trace(5500, 0, 8500, 0, 90, cnc_member("bottom_chord", "B2"), notched);
  set_xdata_text(notched, "zt_lhnotch", "1");
  set_xdata_text(notched, "zt_rhnotch", "1");
  set_layer_zero_text("vd_client", "Smith");
  set_layer_zero_text("vd_job", "J12");
  zt_zeltseries_cnc writer;
  writer.run("ACME");
  const std::vector<std::string> lines = crlf_lines(bytes(cnc("job12.csv")));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "VERSION 16.0.0");
  EXPECT_EQ(lines[1], "DETAILS,Smith ,J12 ");
  const std::string rows = csv_rows(cnc("job12.csv"));
  for (const char* copy : {"T1[1]-B1", "T1[2]-B1", "T1[3]-B1"}) {
    const std::vector<std::string> b1 = holding(lines, std::string("COMPONENT,") + copy + ",");
    ASSERT_EQ(b1.size(), 1u) << copy << "\n" << rows;
    EXPECT_EQ(b1[0].rfind(std::string("COMPONENT,") + copy + ",C7510,Bottom Chord,", 0), 0u) << b1[0];
    EXPECT_NE(rows.find(std::string("COMPONENT|") + copy + "|C7510|Bottom Chord|"), std::string::npos);
    // Field 6: one line per copy of quantity 1. Crossing notches: lo 0 raised to 22.5, then 45
    // apart up to hi - 20; lo 1000: 1020 to 1180.
    EXPECT_NE(b1[0].find(",Bottom Chord,RIGHT,1,0,3000.0,"), std::string::npos) << b1[0];
    EXPECT_EQ(values(b1[0], "NOTCH"),
              (std::vector<double>{22.5, 67.5, 112.5, 157.5, 180, 1020, 1065, 1110, 1155, 1180}));
  }
  // The W scrap lines carry no copy number; the end line follows every sheet once the start was
  // written (three copies of sheet 1, then sheet 2).
  EXPECT_EQ(holding(lines, "COMPONENT,Scrap,C7510,Web,RIGHT,1,0,75,0,0,75,0,1,MITRE,-5").size(), 4u);
  const std::vector<std::string> b2 = holding(lines, "COMPONENT,T2[1]-B2,");
  ASSERT_EQ(b2.size(), 1u);
  EXPECT_EQ(values(b2[0], "NOTCH"), (std::vector<double>{22.5, 2977.5}));
}

TEST_F(GenericCsv, ListsTidiedCopyNumbersInTheNameOnlyOptionsFromTheirDefaults) {
  std::array<std::vector<double>, zt_zeltseries_cnc::kLists> lists;
  lists[zt_zeltseries_cnc::DIMPLE] = {14, 10, 11.5};    // 11.5 within 2 of 10; 14 more than 2 above 11.5
  lists[zt_zeltseries_cnc::LIP] = {100, 102.5};         // 2.5 apart: both stay
  lists[zt_zeltseries_cnc::LNOTCH] = {180, 100};        // 80 apart: their midpoint added
  lists[zt_zeltseries_cnc::RNOTCH] = {100, 200};        // 100 apart: none
  lists[zt_zeltseries_cnc::NOTCH] = {100, 145, 170.5};  // 45 (not more than 2 x 22.5), 25.5
  zt_zeltseries_cnc::tidy_lists(lists);
  EXPECT_EQ(lists[zt_zeltseries_cnc::DIMPLE], (std::vector<double>{10, 14}));
  EXPECT_EQ(lists[zt_zeltseries_cnc::LIP], (std::vector<double>{100, 102.5}));
  EXPECT_EQ(lists[zt_zeltseries_cnc::LNOTCH], (std::vector<double>{100, 140, 180}));
  EXPECT_EQ(lists[zt_zeltseries_cnc::RNOTCH], (std::vector<double>{100, 200}));
  EXPECT_EQ(lists[zt_zeltseries_cnc::NOTCH], (std::vector<double>{100, 145, 170.5}));

  const std::pair<const char*, const char*> numbered[] = {
      {"COMPONENT,T1-B1,C7510-X,Web", "COMPONENT,T1[2]-B1,C7510-X,Web"},
      {"COMPONENT,-B1,C7510", "COMPONENT,-B1,C7510"},  // an empty truss label: no number
      {"COMPONENT,Scrap,C7510,Web,RIGHT,1,0,75,0,0,75,0,1,MITRE,-5",
       "COMPONENT,Scrap,C7510,Web,RIGHT,1,0,75,0,0,75,0,1,MITRE,-5"},  // never before the minus sign
  };
  for (const auto& [line, want] : numbered) EXPECT_EQ(zt_zeltseries_cnc::with_copy_number(line, 2), want);

  // Side notches: an overlap of 60 gives one, 37.5 inside the end nearer the middle; 100 gives two.
  std::vector<double> notches;
  zt_zeltseries_cnc::side_notch_positions(1000, 1060, 3000, notches);
  zt_zeltseries_cnc::side_notch_positions(2000, 2060, 3000, notches);
  zt_zeltseries_cnc::side_notch_positions(1000, 1100, 3000, notches);
  EXPECT_EQ(notches, (std::vector<double>{1024.5, 2035.5, 1035.5, 1064.5}));

  std::ofstream(folder_ + "library/OPTS.da6") << "X 1\r\nCNC_OPTIONS 0 0 1 9 1\r\n";
  zt_zeltseries_cnc writer;
  writer.option5 = 2, writer.s_gauge = 70.0;  // as a run of a drawing of 90 chords leaves them
  writer.read_cnc_options("NONE");
  EXPECT_EQ(writer.option5, 0);
  EXPECT_EQ(writer.s_gauge, 57.5);
  writer.read_cnc_options("OPTS");
  EXPECT_EQ(std::vector<int>({writer.option1, writer.option2, writer.option3, writer.option5}),
            std::vector<int>({0, 0, 1, 1}));
  writer.read_cnc_options("../OPTS");  // not a file of the library folder
  EXPECT_EQ(writer.option1, 1);
  // A file cut short, options short of a field or holding a text for a number, or given twice
  // (the last copy would decide without a word), stop the output naming the file, the line(s) and
  // the record: a cut option would read as 0.
  const std::pair<const char*, const char*> damaged[] = {
      {"X 1\r\nCNC_OPTIONS 0 1 0 9 2\r\nCNC_OPTIONS 0 0 1 9 ", "OPTS.da6: the last line (line 3) has no line end"},
      {"X 1\r\nCNC_OPTIONS 0 1 0 9 2\r\nCNC_OPTIONS 0 0 1 9 1\r\n",
       "OPTS.da6, lines 2 and 3: the CNC_OPTIONS record is given twice"},
      {"X 1\r\nCNC_OPTIONS 0 0 1\r\n", "OPTS.da6, line 2: field 5 of the CNC_OPTIONS record is missing"},
      {"X 1\r\nCNC_OPTIONS 0 one 1 9 1\r\n",
       "OPTS.da6, line 2: field 2 of the CNC_OPTIONS record (\"one\") is no number"},
  };
  for (const auto& [bytes, said] : damaged) {
    std::ofstream(folder_ + "library/OPTS.da6", std::ios::binary | std::ios::trunc) << bytes;
    try {
      writer.read_cnc_options("OPTS");
      ADD_FAILURE() << said << ": read";
    } catch (const record_error& e) {
      EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
    }
  }
}

TEST(StockLengths, BestFitOnBarsWithScrapAndWaste) {
  using piece = zt_pelmorn::piece;
  struct Case {
    std::vector<double> lengths;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{7000, 4000}, {"***,", "7000,P1,,", "4000,P2,,", "***,", "Expected Waste >> 980,,,"}},
      {{500}, {"***,", "1200,Scrap,,", "500,P1,,", "***,", "Expected Waste >> 10280,,,"}},
      {{11995, 11995}, {"***,", "11995,P1,,", "***,", "11995,P2,,", "***,", "Expected Waste >> 10,,,"}},
  };
  for (const Case& c : cases) {
    std::vector<piece> pieces;
    for (double l : c.lengths) pieces.push_back({"P" + std::to_string(pieces.size() + 1), "75C10", 0, 0, l});
    pieces.push_back({"other", "75C08", 0, 0, 3000});
    std::vector<std::string> out;
    zt_pelmorn::pack_section("75C10", 12000, pieces, out);
    std::vector<std::string> want = {"New Material Start >> 75C10,,,", "Stock Length >> 12000,,,"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    want.push_back("");
    EXPECT_EQ(out, want);
    ASSERT_EQ(pieces.size(), 1u);  // only the other section's piece is left
  }
  const std::pair<const char*, const char*> names[] = {
      {"C7506", "75C06"}, {"C7510R", "75C10"}, {"C7512", "75C12"}, {"c7510", "c7510"}, {"C75", "C75"}};
  for (const auto& [in, want] : names) EXPECT_EQ(zt_pelmorn::section_of(in), want);
}

class StockLengthFile : public TrussOutputSession {};

TEST_F(StockLengthFile, SectionsOnTheirStockAndUnlistedMembersNamed) {
  const auto piece = [](const char* mark, const char* material, const char* quantity) -> apps {
    return {{"zt_cnc_mark", mark}, {"BOTTOM_CHORD", "1"}, {"zt_tn", "T1"}, {"zt_ma", material}, {"zt_qty", quantity}};
  };
  set_layer_zero_text("vd_client", "Smith");
  trace(0, 0, 3000, 0, 90, piece("B1", "C7506", "1"));
  trace(0, 500, 2500, 500, 90, piece("B2", "C7512R", "1"));
  trace(0, 1000, 150, 1000, 90, piece("S1", "C7506", "1"));  // shorter than 200
  trace(0, 1500, 1500, 1500, 90, piece("B3", "C7510", "2.5"));
  zt_pelmorn writer;
  writer.run();
  const std::string rows = csv_rows(cnc("job12-CH.csv"));
  EXPECT_EQ(rows,
            "Trusses|||\nClient:   Smith |||\nAddress:|||\nLength|Label|Notches|Bearing\n"
            "New Material Start >> 75C06|||\nStock Length >> 10000|||\n***|\n3000|T1 B1||\n***|\n"
            "Expected Waste >> 6990|||\n\n"
            "New Material Start >> 75C10|||\nStock Length >> 12000|||\n***|\n1500|T1 B3||\n1500|T1 B3||\n"
            "1500|T1 B3||\n***|\nExpected Waste >> 7470|||\n\n\nEND\n");
  EXPECT_NE(said().find("T1 B2 (75C12)"), std::string::npos) << said();
  EXPECT_NE(said().find("CNC Takeoff Complete"), std::string::npos) << said();
}

// The writer of the whole drawing walks no sheets: the members of a sheet the user left out of the
// run (a truss that did not pass its engineering) are left out by where they lie.
TEST_F(StockLengthFile, TheMembersOfAHeldSheetAreLeftOut) {
  const auto piece = [](const char* mark, const char* truss) -> apps {
    return {{"zt_cnc_mark", mark}, {"BOTTOM_CHORD", "1"}, {"zt_tn", truss}, {"zt_ma", "C7510"}, {"zt_qty", "1"}};
  };
  view(1, -500, -500, 5000, 3000);
  view(2, 5500, -500, 11000, 3000);
  trace(0, 0, 3000, 0, 90, piece("B1", "T1"));
  trace(6000, 0, 9000, 0, 90, piece("B1", "T2"));
  truss_output::set_held_sheets({2});
  zt_pelmorn writer;
  writer.run();
  truss_output::set_held_sheets({});
  const std::string rows = csv_rows(cnc("job12-CH.csv"));
  EXPECT_NE(rows.find("3000|T1 B1||"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("T2"), std::string::npos) << rows;
}

}  // namespace
