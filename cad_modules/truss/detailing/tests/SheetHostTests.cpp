// End to end: the sheet commands of truss drawings (c:tntd, c:vv, c:vr, ztbor7, ztaddtoa) in
// cadhost on sheets made by ezdxf (data/make_detail_sheets.py: one "bor7" border with a title
// block and one named view per sheet, 20000 apart), with the take-off's exchange files in
// cadhost's temporary folder; the saved drawings read back by ezdxf (data/read_detail_sheets.py).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/read_back_lines.h"
#include "testing/RunCommand.h"
#include "truss/detailing/tests/temp_folder_test.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-sheets");
  return folder;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string kTakeoffGoldens = MV_TEST_DATA_DIR "/../../../plan/tests/data/golden/takeoff/";

class Sheets : public temp_folder_test {
 protected:
  Sheets() : temp_folder_test(dir(), "config-") {}
  // The script on a fresh drawing of the sheet arguments; the saved drawing as read back.
  std::string run(const std::string& name, const std::string& sheet_args, const std::string& script,
                  std::vector<std::string> options = {}) {
    const std::string in = dir() + "/" + name + ".dxf";
    MV_TEST_PYTHON("make_detail_sheets.py", "'" + in + "' " + sheet_args);
    cadhost_request r;
    r.folder = dir() + "/out";
    std::filesystem::create_directories(r.folder);
    r.name = name;
    r.script = script;
    r.modules = {MODULE_PATH};
    r.drawing = in;
    r.options = std::move(options);
    last = run_cadhost(r);
    EXPECT_EQ(last.exit_code, exit_code) << last.transcript << last.log;
    return MV_TEST_PYTHON("read_detail_sheets.py", "'" + last.saved + "'");
  }
  cadhost_run last;
  int exit_code = 0;  // the run's, which a cancelled command fails
};

std::string line_of(const std::string& sheet, const std::string& start) {
  const auto lines = lines_holding(sheet, {start});
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace

// Three take-off lines on views "1" to "3" (and a line too short to be one): each border is scaled
// to its truss's sheet width W = drop-off 1 + length + drop-off 2 + 2000 - (overhang 1 - overhang
// 2) by 1 / ceil(31920 / W), its view saved again over the scaled border and a temporary line
// W + 2000 long drawn at the view centre; the title blocks get the take-off's client file and
// "n of 3"; the insert after the last border keeps its attributes.
TEST_F(Sheets, TntdFitsEachSheetAndNumbersTheTitleBlocks) {
  std::ifstream golden(kTakeoffGoldens + "zelttruss_data.txt");
  std::string first;
  std::getline(golden, first);  // length 6000, no overhangs or drop-offs: W 8000, k 4
  write_temp("zelttruss_data.txt", first + "\n(short)\n" +
                                       "(Generic W35N-SHEET 1200 \"25000 25000\" STD 20000 0 N2 500 0 100 200 0 3)\n" +
                                       "(Generic W35N-SHEET 1200 \"25000 25000\" STD 8000 0 N3 0 0 0 0 0 1)\n");
  write_temp("zelttruss_client.tmp", "Acme Steel \nBuilder Co \nJob 42 \nmixed-in.dxf\n");
  const std::string sheet = run("tntd", "view2='2 of 5' extra=1", "tntd\n");

  // W 8000 and 10000 give k 4, W 21800 gives k 2.
  const double scales[] = {0.25, 0.5, 0.25};
  for (int i = 0; i < 3; ++i) {
    const std::string x = std::to_string(20000 * i), n = std::to_string(i + 1);
    const std::string border = line_of(sheet, "INSERT bor7 " + x + ",0 ");
    char scale[16];
    std::snprintf(scale, sizeof scale, " s%g ", scales[i]);
    EXPECT_TRUE(holds(border, scale)) << border;
    EXPECT_TRUE(holds(border, "COMPANY=Acme Steel  CLIENT=Builder Co  JOB=Job 42  DWG=tntd.dxf VIEW=" + n + " of 3"))
        << border;
    // The view over the scaled border: the window from (x, 0) to 16315 s at 35.39 degrees (the
    // host keeps its width and centre).
    double cx = 0, cy = 0, w = 0;
    ASSERT_EQ(std::sscanf(line_of(sheet, "VIEW " + n + " ").c_str(), "VIEW %*s %lf,%lf w%lf", &cx, &cy, &w), 3)
        << sheet;
    const double diagonal = 16315 * scales[i];
    EXPECT_NEAR(w, diagonal * std::cos(35.39 * M_PI / 180), 0.01);
    EXPECT_NEAR(cx, 20000 * i + w / 2, 0.01);
    EXPECT_NEAR(cy, diagonal * std::sin(35.39 * M_PI / 180) / 2, 0.01);
  }
  EXPECT_EQ(count_of(sheet, {"TEMPLINE"}), 3u) << sheet;
  EXPECT_TRUE(holds(sheet, "TEMPLINE -3337.44,1181.08 6662.56,1181.08")) << sheet;  // 10000 long
  EXPECT_TRUE(holds(sheet, "INSERT tag 0,20000 s1 COMPANY=keep VIEW=keep")) << sheet;
  EXPECT_TRUE(holds(sheet, "USERI2 3")) << sheet;
  EXPECT_TRUE(holds(last.log, "command regen")) << last.log;
}

// Without a data file nothing happens; without the view after USERI2 the run ends at once with
// the "Sorry" prompt; without a client file the title blocks stay and no regen is sent.
TEST_F(Sheets, TntdWithoutItsFilesOrViews) {
  const std::string none = run("tntd-nofile", "sheets=1", "tntd\n");
  EXPECT_TRUE(holds(none, "INSERT bor7 0,0 s1 ")) << none;
  EXPECT_FALSE(holds(last.log, "command view")) << last.log;

  write_temp("zelttruss_data.txt", "(Generic W35N-SHEET 1200 \"25000 25000\" STD 8000 0 N3 0 0 0 0 0 1)\n");
  const std::string past = run("tntd-past", "sheets=1", "tntd\n", {"--setvar", "USERI2=1"});
  EXPECT_TRUE(holds(last.transcript, "Sorry...A Named View Was Not Found...")) << last.transcript;
  EXPECT_TRUE(holds(past, "INSERT bor7 0,0 s1 COMPANY=old co")) << past;

  const std::string plain = run("tntd-noclient", "sheets=1", "tntd\n");
  EXPECT_TRUE(holds(plain, "INSERT bor7 0,0 s0.25 COMPANY=old co CLIENT=old client JOB=old job DWG=old.dwg VIEW=1\n"))
      << plain;
  EXPECT_FALSE(holds(last.log, "command regen")) << last.log;
}

// c:vv steps USERI2 on even past the last view; c:vr restores "a" and "1" and sets USERI2 to 0,
// or, without a view "1", leaves it.
TEST_F(Sheets, ViewStepping) {
  const std::string stepped = run("vv", "", "vv\nvv\n", {"--setvar", "USERI2=3"});
  EXPECT_TRUE(holds(stepped, "USERI2 5")) << stepped;
  EXPECT_EQ(count_of(last.transcript, {"Sorry...View Not Found..."}), 2u) << last.transcript;

  const std::string reset = run("vr", "views=a,1", "vr\nvv\n", {"--setvar", "USERI2=7"});
  const auto a = last.log.find("command view \"r\" \"a\""), one = last.log.find("command view \"r\" \"1\"");
  EXPECT_TRUE(a != std::string::npos && one != std::string::npos && a < one) << last.log;
  EXPECT_TRUE(holds(reset, "USERI2 1")) << reset;  // vr: 0, then vv shows view 1 again
  EXPECT_EQ(count_of(last.log, {"command view \"r\" \"1\""}), 2u) << last.log;

  const std::string without = run("vr-none", "views=a,2", "vr\n", {"--setvar", "USERI2=7"});
  EXPECT_TRUE(holds(without, "USERI2 7")) << without;
}

// ztbor7 fills every title block (drawing name without its last four characters) and the job
// record from the take-off's client file once: USERI1 1 stops a second call. Without the file
// nothing is written and USERI1 stays 0, so a run after the take-off still fills them. The walk
// ends at each border's SEQEND: the insert after the last border keeps its attributes.
TEST_F(Sheets, Bor7FillsTitleBlocksOnce) {
  const std::string without = run("JOB123", "sheets=2 extra=1", "(ztbor7)\n");
  EXPECT_TRUE(holds(without, "USERI1 0")) << without;
  EXPECT_EQ(count_of(without, {"COMPANY=old co CLIENT=old client JOB=old job DWG=old.dwg"}), 2u) << without;
  EXPECT_FALSE(holds(without, "JOB [vd_")) << without;

  write_temp("zelttruss_client.tmp", "Acme Steel\nBuilder Co\nJob 42\nignored\n");
  const std::string sheet = run("JOB123", "sheets=2 extra=1", "(ztbor7)\n");
  EXPECT_EQ(count_of(sheet, {"COMPANY=Acme Steel CLIENT=Builder Co JOB=Job 42 DWG=JOB123 VIEW="}), 2u) << sheet;
  EXPECT_TRUE(holds(sheet, "INSERT tag 0,20000 s1 COMPANY=keep VIEW=keep")) << sheet;
  EXPECT_TRUE(holds(sheet, "USERI1 1")) << sheet;
  EXPECT_TRUE(holds(sheet, "JOB [vd_company=Acme Steel]\nJOB [vd_client=Builder Co]\nJOB [vd_job=Job 42]")) << sheet;

  const std::string again = run("JOB123-again", "sheets=1 useri1=1", "(ztbor7)\n");
  EXPECT_TRUE(holds(again, "COMPANY=old co")) << again;
}

// ztaddtoa: lines longer than 5 characters become "toa part n" by their line number (0 and 2 of
// lines 0 to 3, line 1 empty and line 3 exactly 5 long); a shorter rerun removes the higher ones.
TEST_F(Sheets, AddToaRecords) {
  write_temp("zelttruss_toa.tmp", "(T1 BRACE 2)\n\n(T2 STRAP 4)\nabcde\n(T3 TIE 1)\n");
  const std::string sheet = run("toa", "sheets=1", "(ztaddtoa)\n");
  EXPECT_TRUE(holds(sheet, "JOB [toa part 0=(T1 BRACE 2)]\nJOB [toa part 2=(T2 STRAP 4)]\nJOB [toa part 4=(T3 TIE 1)]"))
      << sheet;
  EXPECT_FALSE(holds(sheet, "toa part 1=") || holds(sheet, "toa part 3=")) << sheet;

  write_temp("zelttruss_toa.tmp", "(T9 PLATE 1)\n");
  // The drawing of the first run, read again: only record 0 stays, rewritten.
  cadhost_request r;
  r.folder = dir() + "/out";
  r.name = "toa-rerun";
  r.script = "(ztaddtoa)\n";
  r.modules = {MODULE_PATH};
  r.drawing = last.saved;
  last = run_cadhost(r);
  ASSERT_EQ(last.exit_code, 0) << last.log;
  const std::string rerun = MV_TEST_PYTHON("read_detail_sheets.py", "'" + last.saved + "'");
  EXPECT_TRUE(holds(rerun, "JOB [toa part 0=(T9 PLATE 1)]")) << rerun;
  EXPECT_EQ(count_of(rerun, {"toa part"}), 1u) << rerun;
}

// c:tjd offers the system's three joint details (the system of the drawing's truss entity), each
// inserted at the picked point at the border's scale 50 and left out of the next offer; after
// the third the list is not offered again. EXPERT is put back as it was. c:tdd offers the other
// detail drawings.
TEST_F(Sheets, JointDetailsAtTheBordersScale) {
  const std::string root = dir() + "/out";
  std::filesystem::create_directories(root + "/c/zeltwall/library");
  std::filesystem::create_directories(root + "/c/zeltwall/blocks");
  std::ofstream(root + "/c/zeltwall/library/WEB.da6", std::ios::binary)
      << "TRUSS_SYSTEM WEB\r\nJOINT DETAIL \"Heel Joint\" J1\r\nJOINT DETAIL \"Apex Joint\" J2\r\n"
         "JOINT DETAIL \"Knee Joint\" J3\r\nDWG DETAIL \"Bracing\" D1\r\n";
  for (const char* part : {"J1", "J2", "J3", "D1"})
    MV_TEST_PYTHON("make_detail_sheets.py", "'" + root + "/c/zeltwall/blocks/WEB_" + part + ".dxf' sheets=0");
  const std::string images = root + "/tjd-images";
  const std::string sheet = run("tjd", "sheets=1 scale=50 system=WEB",
                                "tjd\n<dialog zt_joint_detail 1076=Knee Joint;1>\n1000,1000\n"
                                "<dialog zt_joint_detail 1076=Apex Joint;1>\n2000,2000\n"
                                "<dialog zt_joint_detail 1>\n3000,3000\n"
                                "tdd\n<dialog zt_joint_detail 1>\n4000,4000\n",
                                {"--setvar", "EXPERT=2", "--dialog-images", images});
  EXPECT_TRUE(holds(sheet, "INSERT WEB_J3 1000,1000 s50 ")) << sheet;
  EXPECT_TRUE(holds(sheet, "INSERT WEB_J2 2000,2000 s50 ")) << sheet;
  EXPECT_TRUE(holds(sheet, "INSERT WEB_J1 3000,3000 s50 ")) << sheet;
  EXPECT_TRUE(holds(sheet, "INSERT WEB_D1 4000,4000 s50 ")) << sheet;
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(std::filesystem::exists(images + "/zt_joint_detail-" + std::to_string(i) + ".png")) << i;
  EXPECT_FALSE(std::filesystem::exists(images + "/zt_joint_detail-5.png"));
  const auto last_expert = last.log.rfind("setvar EXPERT");
  ASSERT_NE(last_expert, std::string::npos) << last.log;
  EXPECT_EQ(last.log.substr(last_expert, 15), "setvar EXPERT 2") << last.log;
}

// btx on an outdated stored record: the default is written back and shown; "Build" with the left
// pitch 22.5 clears everything crossing the border's window but the border (a "bor7" insert),
// stores the type in upper case in double quotes, publishes zt_ty "STD" and the data record
// with the pitch pair "22500 22500", and sets USERI5 to 1. "Cancel" leaves the sheet and USERI5 0.
TEST_F(Sheets, BuildTrussHandsOverTheTruss) {
  std::string old =
      "\"Half Truss\" 9000 1 N1 1200 23 23 600 600 0 0 0 0 0 0 115 115 0 0 0 0 (0 9000) (0 0 0 0) "
      "(0 0 0 0) 0 0 11.396 1500";
  set_registry("Zelttruss", "Build Truss", old);
  const std::string images = dir() + "/out/btx-images";
  const std::string built = run("btx", "sheets=1 system=WEB extra=1",
                                "(btx)\n<dialog zt_build_truss 1004=22.5;1>\n!zt_ty\n!zt_data\n!zt_sp\n!zt_tpr\n",
                                {"--dialog-images", images});
  EXPECT_TRUE(holds(built, "INSERT bor7 0,0 s1 ")) << built;
  EXPECT_FALSE(holds(built, "LINE 100,100 200,100")) << built;
  EXPECT_TRUE(holds(built, "INSERT tag")) << built;  // outside the border
  EXPECT_TRUE(holds(built, "USERI5 1")) << built;
  EXPECT_TRUE(holds(last.transcript, "\"STD\"")) << last.transcript;
  EXPECT_TRUE(holds(last.transcript, "\"(Generic W35N-SHEET 1200 \"22500 22500\" STD 7500 0 N1 ")) << last.transcript;
  EXPECT_TRUE(holds(last.transcript, " X X \"115 115\" 1 1500)\"")) << last.transcript;
  EXPECT_TRUE(holds(last.transcript, "7500") && holds(last.transcript, "22.5")) << last.transcript;
  auto v = sys::Registry::Instance().GetValue(sys::RegRoot::CurrentUser, "Software\\Pellion\\Zelttruss", "Build Truss");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->AsText().substr(0, 24), "\"STANDARD TRUSS\" 7500 1 ");
  EXPECT_NE(v->AsText().find(" 22.5 22.5 "), std::string::npos) << v->AsText();
  EXPECT_TRUE(std::filesystem::exists(images + "/zt_build_truss-1.png"));

  exit_code = 1;  // cancelled: the run fails
  const std::string cancelled =
      run("btx-cancel", "sheets=1 system=WEB extra=1", "(btx)\n<dialog zt_build_truss 2>\n", {"--setvar", "USERI5=7"});
  EXPECT_TRUE(holds(cancelled, "LINE 100,100 200,100")) << cancelled;
  EXPECT_TRUE(holds(cancelled, "USERI5 0")) << cancelled;
}

// Inherit takes the data record of the code label inside the border: a pitch pair of one
// value gives that pitch on both sides, a toe pair of one value that toe on both.
TEST_F(Sheets, InheritTakesTheDrawnTruss) {
  const std::string spec =
      "(Generic W35N-SHEET 900 \\\"30000\\\" HALF 5000 0 T9 0 0 450 450 0 0 0 0 (0 5000) (0 0 0 0) (0 0 0 0)   0 0 0 0 "
      "0 "
      "X X \\\"130\\\" 2 0)";
  run("inherit", "sheets=1 \"spec=" + spec + "\"",
      "(btx)\n<dialog zt_build_truss 4;1>\n!zt_tp\n!zt_tpr\n!zt_th\n!zt_thr\n!zt_sp\n!zt_tn\n!zt_ty\n");
  EXPECT_TRUE(holds(last.transcript,
                    "!zt_tp\n30.0\nCommand: !zt_tpr\n30.0\nCommand: !zt_th\n130.0\n"
                    "Command: !zt_thr\n130.0\nCommand: !zt_sp\n5000.0\nCommand: !zt_tn\n\"T9\"\n"
                    "Command: !zt_ty\n\"HALF\""))
      << last.transcript;
}
