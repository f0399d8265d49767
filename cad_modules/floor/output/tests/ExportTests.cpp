// The XML import file's frames per joist copy and its escaped texts, and the Vandrel export's
// state code, quoted fields and the job file's name.
#include <filesystem>

#include "JoistTestSupport.h"
#include "common/output/writer_registry.h"
#include "floor/output/zj_vandrel.h"

namespace {

class Exports : public JoistSession {
 protected:
  std::string lint(const std::string& path) const {
    std::filesystem::copy_file(MV_SOURCE_DIR "/plugins/xml_import/Morvanta Import.dtd",
                               folder_ + "cnc/Morvanta%20Import.dtd",
                               std::filesystem::copy_options::overwrite_existing);
    return testing_support::CommandOutput("xmllint --noout --valid '" + path + "' 2>&1; echo rc=$?");
  }
};

TEST_F(Exports, EachJoistCopyIsAFrameAtItsPlacement) {
  // View 1 is empty; J2 of quantity 3 in view 2, its copies placed along y 1000, 2000 and 3000;
  // the third with pair B (its first point lies lower) running from (9000, 3000) toward -x.
  view(1, 5000, 5000, 5100, 5100);
  small_joist(2, 0, "MORVANTA", "J2", "3", "C15015", "CNC", "C7510", "CNC");
  sds_name v;
  ASSERT_EQ(sds_tblobjname("VIEW", "2", v), RTNORM);
  set_xdata_text(v, "J2-1", "J2 0 1000 2400 0 1000 2400 1000 1000 2400 1000 1000 2400");
  set_xdata_text(v, "J2-2", "J2 0 2000 2400 0 2000 2400 1000 2000 2400 1000 2000 2400");
  set_xdata_text(v, "J2-3", "J2 0 3000 2400 9000 2999 2400 1000 3000 2400 0 2999 2400");
  layer_zero({{"vd_job", "J<7> & \"q\""}, {"vd_client", "Smith & <Sons>"}});
  run_writer("zj_morvanta", "MORVANTA");
  const std::string xml = bytes(cnc("Job7-J.xml"));
  EXPECT_NE(xml.find("<JOBNUM> \"J&lt;7&gt; &amp; &apos;q&apos;\" </JOBNUM>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<CLIENT> \"Smith _ &lt;Sons&gt;\" </CLIENT>"), std::string::npos);
  std::vector<std::string> frames;
  for (std::size_t at = 0; (at = xml.find("<FRAME Name=", at)) != std::string::npos; ++at)
    frames.push_back(xml.substr(at, xml.find("</VERTEX>", at) - at));
  ASSERT_EQ(frames.size(), 3u);
  const char* const want[] = {
      "J2-1\" Type=\"Subfloor\">\r\n<SECTION> 75,41 </SECTION>\r\n\r\n <ENVELOPE>\r\n"
      "   <VERTEX>0.0,2400.0,1000.0 ",
      "J2-2\" Type=\"Subfloor\">\r\n<SECTION> 75,41 </SECTION>\r\n\r\n <ENVELOPE>\r\n"
      "   <VERTEX>0.0,2400.0,2000.0 ",
      "J2-3\" Type=\"Subfloor\">\r\n<SECTION> 75,41 </SECTION>\r\n\r\n <ENVELOPE>\r\n"
      "   <VERTEX>9000.0,2400.0,2999.0 "};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(frames[k], std::string("<FRAME Name=\"") + want[k]);
  // The third copy runs toward -x: the web 500 from the joist's left end stands at x 8500.
  EXPECT_NE(xml.find(" <STICK Name=\"W1\" Type=\"Stud\">\r\n   <START>8500.0,2070.0,2999.0 </START>"),
            std::string::npos);
  EXPECT_EQ(lint(cnc("Job7-J.xml")), "rc=0\n");
}

// Each frame takes its joist's section from the chords' and webs' sectional properties (web and
// flange, fields 3 and 4): a joist of two sections, 75 x 41 chords with 40 x 40 webs, writes no
// file and is named with its sections.
TEST_F(Exports, AJoistOfTwoSectionsWritesNoFile) {
  small_joist(1, 0, "MORVANTA", "J2", "1", "C15015", "CNC", "C7510", "CNC");
  member(200, -15, 200, 315, 41,
         {{"zf_web", "PROPERTIES W40 \"Lipped Cee\" 40 40 10 1.0 120 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 CNC ENDSP"},
          {"zf_bdata", build_data("MORVANTA", "J2", "1")},
          {"zj_cnc_marker", "W2"}});
  run_writer("zj_morvanta", "MORVANTA");
  EXPECT_NE(said().find("Sorry...Joist J2: its sticks are of two sections, 75 x 41 (C15015) and 40 x 40 (W40), and the "
                        "machine rolls a frame from one section: no XML import file was written..."),
            std::string::npos)
      << said();
  EXPECT_FALSE(std::filesystem::exists(cnc("Job7-J.xml")));
}

TEST_F(Exports, MarksAndNamesHoldingMarkupStayValidXml) {
  view(1, -100, -100, 1100, 400);
  bottom_chord(0, 1000, 0, 41,
               {{"zf_bchord", section("C15015", "CNC")},
                {"zf_bdata", build_data("MORVANTA", "J<&\"1", "1")},
                {"zj_cnc_marker", "B<1>&'\""}});
  run_writer("zj_morvanta", "MORVANTA");
  const std::string xml = bytes(cnc("Job7-J.xml"));
  EXPECT_NE(xml.find("<STICK Name=\"B&lt;1&gt;&amp;&apos;&quot;\" Type=\"Plate\">"), std::string::npos) << xml;
  EXPECT_EQ(lint(cnc("Job7-J.xml")), "rc=0\n");
}

TEST_F(Exports, VandrelStateQuotesAndJobFileName) {
  EXPECT_EQ(zj_vandrel::find_state("\"Co \" \"NSW Homes \" \"1\" x 1-1-2026 \"Perth WA\""), "NSW");
  EXPECT_EQ(zj_vandrel::find_state("NT \"Co\""), "SA");  // only past the first character
  EXPECT_EQ(zj_vandrel::find_state("\"Co\" \"VIC\" \"NZ\""), "NZ");
  // An empty client ("Client Name" is the default: set a blank one) names the job file "f.x1j";
  // a label holding a quote is doubled inside its quoted field.
  member(0, 0, 3000, 0, 75,
         {{"zf_member", "MEMBER \"C15012\" \"Open Cee\" 75 12000 0 0 0 0 0 255 150 J 0000 CNCS 3.2 64 ENDMV"},
          {"zf_label", "J\"1"}});
  layer_zero({{"vd_client", " "}});
  run_writer("zj_vandrel", "");
  EXPECT_EQ(cnc_files(), (std::vector<std::string>{"Job7f.x1p", "f.x1j"})) << said();
  EXPECT_NE(csv_rows(cnc("f.x1j")).find("EF|CNCS|J\"1-C15012|lm|1|3000|#FALSE#|#FALSE#|0|38|0|-27|3000|38|3000|-27"),
            std::string::npos)
      << csv_rows(cnc("f.x1j"));
  // A client that would lead the job file out of the cnc folder writes neither file.
  std::filesystem::remove(cnc("Job7f.x1p"));
  std::filesystem::remove(cnc("f.x1j"));
  layer_zero({{"vd_client", "../up"}});
  run_writer("zj_vandrel", "");
  EXPECT_TRUE(cnc_files().empty());
  EXPECT_NE(said().find("The client \"../up\" cannot name the job file"), std::string::npos) << said();
  EXPECT_NE(said().find("CNC NOT Complete"), std::string::npos);
}

}  // namespace
