// The Vandrel wall files on walls drawn by hand: the project and job files' golden bytes (the
// numbers read off the traces drawn), the state code by whole words, the wall totals, the client
// named job file that stays in the output folder, and one record per member.
#include <cstdio>
#include <ctime>

#include "OutputTestSupport.h"
#include "framing/output/zf_vandrel.h"

namespace {

class Vandrel : public OutputSession {
 protected:
  void SetUp() override {
    OutputSession::SetUp();
    h().drawing().path = folder_ + "plan.dwg";
    h().clock = [] {
      std::tm t{};
      t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 18, t.tm_hour = 9;
      return t;
    };
    h().clock_fixed = true;
    set_layer_zero_text("vd_company", "Acme Steel");
    set_layer_zero_text("vd_client", " Smith Homes ");
  }
  static std::string vmat(const std::string& kind, const std::string& profile, const std::string& group = "x") {
    return kind + " 41 41 0 0 " + profile + " 0 " + group + " EOL";
  }
  // The wall's data text: label prefix and number (cdata fields 5 and 6) and the outline.
  static void wall_text(double x, double y, const std::string& prefix, const std::string& number,
                        const sds_point outline[4]) {
    sds_name t;
    text(x, y, {{"detail label", "1"}, {"detail cdata", "0 2400 0 x x " + prefix + " " + number + " x C EOL"}}, t);
    const char* apps[] = {"corner_a", "corner_b", "corner_c", "corner_d"};
    for (int i = 0; i < 4; ++i) set_xdata_point(t, apps[i], outline[i]);
  }
  static std::vector<std::string> sorted_marks() {
    std::vector<std::string> m = marks();
    std::sort(m.begin(), m.end());
    return m;
  }
  static const std::string j_line(const std::string& client, const std::string& state) {
    return "\"J\",\"" + client + "\",\"Acme Steel\",\"" + state + "WALL\",\"" + state +
           "WALL\",0,\"Address\",\"Address\",\" \",#18-12-2026#,\"10X16Screw\",\"14X20Screw\",\"Steel\",23,1200,33,"
           "#FALSE#,600,\"Brick Veneer\",85.700,110,3,40,54,2000,600,600,182,#FALSE#,0,0,\r\n\"F\",\"" +
           state + "WALL\",\r\n";
  }
};

TEST_F(Vandrel, AWallGivesTheProjectAndJobFilesAndClosesOnce) {
  // "CENTRAL" and "WALL" name no state; the whole word NT does.
  set_layer_zero_text("vd_address", "1 CENTRAL WALL ST");
  set_layer_zero_text("vd_address1", "DARWIN NT 0800");
  view(1, -100, -100, 3100, 2600, 40);
  const sds_point outline[4] = {{0, 0, 0}, {3000, 0, 0}, {3000, 2400, 0}, {0, 2400, 0}};
  wall_text(100, 1500, "L", "12", outline);
  trace(0, 20.5, 3000, 20.5, 41, {{"detail material", vmat("B_PLATE", "P7510")}});
  trace(0, 2379.5, 3000, 2379.5, 41, {{"detail material", vmat("T_PLATE", "P7510")}});
  trace(500, 41, 500, 2359, 90, {{"detail material", vmat("STUD", "S7510")}});
  // Its record names both STUD and WEB: one record, one number.
  trace(1500, 41, 1500, 2359, 90, {{"detail material", vmat("WEBSTUD", "S7510")}});
  trace(545, 1200, 1455, 1200, 40, {{"detail material", vmat("N_NOGGIN", "P7510")}});
  trace(2000, 2000, 2800, 2000, 100, {{"detail material", vmat("LINTEL", "L100", "GRP1")}});
  trace(2000, 1000, 2400, 1000, 50, {{"detail beam", "BEAM x x x x B150 EOL"}});
  trace(2500, 1000, 2900, 1000, 50, {{"detail beam", "BEAM x x x x B150 EOL"}});
  zf_vandrel writer;
  writer.write_output();
  EXPECT_EQ(bytes(cnc("planw.x1p")), " \"P\",\"planw\",\"\"\r\n \"J\",\"Smith Homesw\"\r\n");
  // Corners c1, c2, c3, c4: c1 and c3 on the left of each trace's run (a plate's upper side, a
  // stud's side toward -x). Only the bottom plate counts, in the L (external) total.
  const std::string job = j_line("Smith Homes", "NT") +
                          "WALL,W12,1\r\n"
                          "PLATE,W12-P1,P7510,1,3000,0,41,0,0,3000,41,3000,0\r\n"
                          "EPLATE\r\n"
                          "PLATE,W12-P2,P7510,1,3000,0,2400,0,2359,3000,2400,3000,2359\r\n"
                          "EPLATE\r\n"
                          "STUD,W12-S1,S7510,1,2318,455,41,545,41,455,2359,545,2359\r\n"
                          "ESTUD\r\n"
                          "STUD,W12-S2,S7510,1,2318,1455,41,1545,41,1455,2359,1545,2359\r\n"
                          "ESTUD\r\n"
                          "NOG,W12-N1,P7510,1,910,545,1220,545,1180,1455,1220,1455,1180\r\n"
                          "ENOG\r\n"
                          "EW,L100,GRP1,1,800,#TRUE#,#FALSE#,2000,2050,2000,1950,2800,2050,2800,1950\r\n"
                          "BEAM,W12-B,1,B150,1,,400,2000,1025,2000,975,2400,1025,2400,975\r\n"
                          "BEAM,W12-B,2,B150,1,,400,2500,1025,2500,975,2900,1025,2900,975\r\n"
                          "WL,L12,0,0,3000,0,3000,2400,0,2400\r\n"
                          "EWALL\r\n"
                          "\"EJ\",\"WFABE\",\"External Wall Fabrication\",\"mm\",1,3000,#TRUE#,#FALSE#\r\n";
  EXPECT_EQ(bytes(cnc("Smith Homesw.x1j")), job);
  // Plates 1 and 2, studs 1 and 2; with the state NT the noggin is numbered but not marked.
  EXPECT_EQ(sorted_marks(), (std::vector<std::string>{"1", "1", "2", "2"}));
  EXPECT_NE(said().find("\nCNC in Now Complete...\n"), std::string::npos);
  zf_vandrel again;
  again.write_output();
  EXPECT_EQ(bytes(cnc("Smith Homesw.x1j")), job);  // overwritten, not appended to
  EXPECT_EQ(sorted_marks().size(), 4u);
}

TEST_F(Vandrel, OnlyBottomPlatesCountAndEachKindWritesItsTotal) {
  set_layer_zero_text("vd_address", "SYDNEY NSW");
  set_layer_zero_text("vd_address1", "or AUCKLAND NZ");
  const sds_point outline[4] = {{0, 0, 0}, {1000, 0, 0}, {1000, 2400, 0}, {0, 2400, 0}};
  view(1, -100, -100, 1100, 2600, 40);
  wall_text(100, 1500, "S", "3", outline);
  trace(0, 20.5, 1000, 20.5, 41, {{"detail material", vmat("B_PLATE", "P7510")}});
  trace(0, 2379.5, 1000, 2379.5, 41, {{"detail material", vmat("T_PLATE", "P7510")}});
  view(2, 1900, -100, 3100, 2600, 40);  // no data text: W, internal
  trace(2000, 20.5, 2600, 20.5, 41, {{"detail material", vmat("B_PLATE", "P7510")}});
  trace(2000, 1000, 2500, 1000, 41, {{"detail material", vmat("HEAD", "P7510")}});
  zf_vandrel writer;
  writer.write_output();
  const std::string job = bytes(cnc("Smith Homesw.x1j"));
  EXPECT_EQ(job.substr(0, job.find("WALL,W3,1")), j_line("Smith Homes", "NZ"));  // NZ is later than NSW
  EXPECT_NE(job.find("\r\nWALL,W,1\r\nPLATE,W-P1,P7510,1,600,"), std::string::npos) << job;
  EXPECT_EQ(job.substr(job.rfind("EWALL\r\n") + 7),
            "\"EJ\",\"WFABS\",\"Shear Wall Fabrication\",\"mm\",1,1000,#TRUE#,#FALSE#\r\n"
            "\"EJ\",\"WFABI\",\"Internal Wall Fabrication\",\"mm\",1,600,#TRUE#,#FALSE#\r\n");
}

TEST_F(Vandrel, StateCodesAreWholeWordsOfTheAddress) {
  struct row {
    const char *address, *address1, *code;
  };
  const row rows[] = {{"1 CENTRAL WALL ST", "", "SA"},
                      {"Perth WA 6000", "", "WA"},
                      {"Sydney NSW", "Auckland NZ", "NZ"},
                      {"12 Queen St", "Brisbane QLD", "QLD"},
                      {"Darwin, NT", "", "NT"}};
  for (const row& r : rows) EXPECT_EQ(zf_vandrel::state_code_of(r.address, r.address1), r.code) << r.address;
}

TEST_F(Vandrel, AClientNameThatIsNoFileNameIsReplacedAndNothingOutsideTheOutputFolderGoes) {
  set_layer_zero_text("vd_client", "../x/Jo:bs");
  // Files of the drawing's name in the host's current folder are not the writer's to delete.
  for (const char* decoy : {"planw.x1j", "planw.x1p"}) std::fclose(std::fopen(decoy, "w"));
  view(1, -100, -100, 3100, 2600, 40);
  const sds_point outline[4] = {{0, 0, 0}, {3000, 0, 0}, {3000, 2400, 0}, {0, 2400, 0}};
  wall_text(100, 1500, "L", "12", outline);
  trace(0, 20.5, 3000, 20.5, 41, {{"detail material", vmat("B_PLATE", "P7510")}});
  zf_vandrel writer;
  writer.write_output();
  // The files open with the job's lines; the wall follows.
  EXPECT_EQ(bytes(cnc(".._x_Jo_bsw.x1j")).rfind(j_line("../x/Jo:bs", "SA"), 0), 0u) << bytes(cnc(".._x_Jo_bsw.x1j"));
  EXPECT_EQ(bytes(cnc("planw.x1p")).rfind(" \"P\",\"planw\",\"\"\r\n \"J\",\".._x_Jo_bsw\"\r\n", 0), 0u)
      << bytes(cnc("planw.x1p"));
  EXPECT_EQ(bytes(folder_ + "x/Jo:bsw.x1j"), "<missing>");
  EXPECT_NE(said().find("The client name \"../x/Jo:bs\" holds characters a file name cannot hold; the job file is "
                        ".._x_Jo_bsw.x1j"),
            std::string::npos)
      << said();
  for (const char* decoy : {"planw.x1j", "planw.x1p"}) {
    EXPECT_NE(bytes(decoy), "<missing>") << decoy;
    std::remove(decoy);
  }
}

}  // namespace
