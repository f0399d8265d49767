// End to end: the host loads zeltfloor.so, registers its 53 commands under their function codes
// and runs each inside the frame's undo group with the snaps handed back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "floor_host_fixture.h"
#include "host/Host.h"
#include "host/Modules.h"
#include "host/sds.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

namespace {

// The command table in the order of its function codes.
const char* const kCommands[53] = {"addhatch", "jex",  "jsc", "uru",  "qst", "usp", "usi", "use", "uli",  "ule", "ulp",
                                   "uset",     "jcnc", "jur", "jua",  "jus", "jem", "jwb", "jjd", "jto",  "jp1", "jp2",
                                   "jss",      "jsw",  "jis", "jid",  "jbp", "doh", "dov", "djh", "djv",  "jap", "jam",
                                   "jas",      "jad",  "jlr", "jset", "j3d", "jim", "jli", "jla", "jsv",  "jdf", "jd",
                                   "jic",      "jeg",  "jjm", "jjc",  "jos", "jof", "job", "jfj", "fjset"};

std::string dir() {
  static const std::string folder = process_test_folder("zeltfloor-module");
  return folder;
}

class Zeltfloor : public private_registry_test {
 protected:
  Zeltfloor() : private_registry_test(dir(), "config-") {}
};

}  // namespace

TEST_F(Zeltfloor, RegistersEveryRowUnderItsFunctionCode) {
  host::Host::reset();
  host::Host& h = host::Host::instance();
  std::string error;
  ASSERT_EQ(h.modules().load(MODULE_PATH, &error), RTNORM) << error;
  EXPECT_EQ(h.modules().function_names().size(), 53u);
  for (int code = 0; code < 53; ++code) {
    const host::ModuleFunction* f = h.modules().find(std::string("c:") + kCommands[code]);
    ASSERT_NE(f, nullptr) << kCommands[code];
    EXPECT_EQ(f->code, code) << kCommands[code];
  }
  EXPECT_EQ(h.modules().find("c:jset")->code, 36);
  EXPECT_EQ(h.modules().find("c:jss")->code, 22);
  EXPECT_EQ(h.modules().find("c:jsw")->code, 23);
  EXPECT_NE(h.transcript.text().find("\nZelt Series Framing Module Floor Module Loaded...\n"), std::string::npos)
      << h.transcript.text();
  host::Host::reset();
}

TEST_F(Zeltfloor, EveryCommandRunsInsideAnUndoGroupAndRestoresTheSnaps) {
  // The built commands' first questions, answered by Return, Escape or Cancel.
  const std::map<std::string, std::string> answers = {{"jex", "\n"},
                                                      {"jd", "<esc>\n"},
                                                      {"jjc", "<esc>\n"},
                                                      {"jim", "<dialog zf_add 2>\n"},
                                                      {"jli", "<esc>\n"},
                                                      {"jsv", "<esc>\n"},
                                                      {"jeg", "<esc>\n"},
                                                      {"doh", "<esc>\n"},
                                                      {"dov", "<esc>\n"},
                                                      {"djh", "<esc>\n"},
                                                      {"djv", "<esc>\n"},
                                                      {"jjm", "<esc>\n"},
                                                      {"jic", "\n"},
                                                      {"jfj", "<esc>\n"},
                                                      {"jis", "<esc>\n"},
                                                      {"jss", ""},
                                                      {"jsw", ""},
                                                      {"jam", "<dialog zj_member 2>\n"},
                                                      {"jsc", "<dialog zj_colour 2>\n"},
                                                      {"jap", "<dialog zj_parts 2>\n"},
                                                      {"jas", "<dialog zj_section 2>\n"},
                                                      {"jset", "<dialog zj_jset 2>\n"},
                                                      {"jua", ""},
                                                      {"jus", ""},
                                                      {"jcnc", ""},
                                                      {"jem", "<esc>\n"},
                                                      {"jwb", "<dialog zj_wbeam 2>\n"},
                                                      {"jjd", ""},
                                                      {"jto", "<esc>\n"},
                                                      {"jla", "<esc>\n"},
                                                      {"addhatch", ""},
                                                      {"uru", "\n<dialog zj_roughin 2>\n<esc>\n"},
                                                      {"usp", "\n<dialog zj_ufloor 2>\n<esc>\n"},
                                                      {"usi", "\n<dialog zj_ufloor 2>\n<esc>\n"},
                                                      {"use", "\n<dialog zj_ufloor 2>\n<esc>\n"},
                                                      {"uli", "\n<dialog zj_ufloor 2>\n<esc>\n"},
                                                      {"ule", "\n<dialog zj_ufloor 2>\n<esc>\n"},
                                                      {"ulp", "\n<dialog zj_ufloor 2>\n<esc>\n"},
                                                      {"uset", "<dialog zj_ufloor 2>\n"},
                                                      {"jid", "<dialog zj_insert 2>\n"},
                                                      {"jad", "<dialog zj_add_dwg 2>\n"},
                                                      {"j3d", ""},
                                                      {"jdf", "<esc>\n"},
                                                      {"fjset", "<dialog zj_sheet_set 2>\n"},
                                                      {"qst", "<dialog zj_steel 2>\n"},
                                                      {"jp1", "<dialog zj_purlin 2>\n"},
                                                      {"jp2", "<dialog zj_holes 2>\n"},
                                                      {"job", "<esc>\n"},
                                                      {"jos", "<esc>\n"},
                                                      {"jof", "<esc>\n"},
                                                      {"jur", "<esc>\n"},
                                                      {"jlr", "<esc>\n"},
                                                      {"jbp", "<esc>\n"}};
  const std::map<std::string, std::string> snaps = {{"jis", "setvar OSMODE 33\n"},
                                                    {"jd", "setvar COPYMODE 1\n"},
                                                    {"jjc", "setvar OSMODE 512\nsetvar OSMODE 0\n"},
                                                    {"doh", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                                    {"dov", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                                    {"djh", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                                    {"djv", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                                    {"ule", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                                    {"uli", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                                    {"ulp", "setvar OSMODE 33\nsetvar OSMODE 0\n"},
                                                    {"use", "setvar OSMODE 545\nsetvar OSMODE 0\n"},
                                                    {"usi", "setvar OSMODE 545\nsetvar OSMODE 0\n"},
                                                    {"usp", "setvar OSMODE 545\nsetvar OSMODE 0\n"},
                                                    {"qst", "setvar PLINEWID 0.0\nsetvar OSMODE 0\nsetvar OSMODE 37\n"},
                                                    {"jbp", "command zoom \"E\"\n"}};
  std::string script = "setvar\nosmode\n37\n";
  for (const char* c : kCommands) {
    script += std::string(c) + "\n";
    if (auto a = answers.find(c); a != answers.end()) script += a->second;
  }
  // c:addhatch appends to the pattern file it finds first: a copy, never the one beside cadhost.
  const std::string support = dir() + "/all-commands-support";
  std::filesystem::create_directories(support);
  std::filesystem::copy_file(MV_TEST_DATA_DIR "/../../../../platform/host/support/icad.pat", support + "/icad.pat",
                             std::filesystem::copy_options::overwrite_existing);
  const cadhost_run r = run_cadhost({dir(), "all-commands", script, {MODULE_PATH}, {}, true, {"--support", support}});
  // On an empty drawing the commands that work on members find none, say so and fail: the run
  // goes on to the next command and ends with status 1.
  ASSERT_EQ(r.exit_code, 1) << r.transcript;
  for (const char* c : kCommands) {
    auto snap = snaps.find(c);
    const std::string expected = std::string("run c:") + c + "\ncommand undo \"be\"\nsetvar CMDECHO 0\n" +
                                 (snap == snaps.end() ? "" : snap->second) + "setvar OSMODE 37\ncommand undo \"e\"\n";
    EXPECT_NE(r.log.find(expected), std::string::npos) << c << "\n" << r.log;
    // A row not built yet says so under the name the user typed and changes nothing.
    const bool said = r.transcript.find(std::string("\n") + c + " is not built yet...\n") != std::string::npos;
    EXPECT_EQ(said, !answers.contains(c)) << c;
  }
  // Cancel in the settings form and in the webbed beam form ends its command with nothing done: it fails.
  for (const char* c : {"jset", "jwb"})
    EXPECT_NE(r.log.find(std::string("zeltfloor.so reported that c:") + c + " failed"), std::string::npos) << c;
  // What failed is a module command that was cancelled or found nothing to work on, and said so;
  // no host command the module ran failed.
  std::istringstream log(r.log);
  for (std::string line; std::getline(log, line);) {
    if (line.find("failed") != std::string::npos) {
      EXPECT_NE(line.find(": zeltfloor.so reported that c:"), std::string::npos) << line;
    }
  }
}

namespace {

std::string python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

}  // namespace

// A member drawn 50 wide whose section is 75 wide: c:jex widens it from its 10-12 edge and back;
// c:jic finds the 10500 long member over its section's 10000.
TEST_F(Zeltfloor, MemberUtilitiesOnADrawingMadeByEzdxf) {
  const std::string in = dir() + "/members-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 10500:50:75:10000 9000:75:75:10000"), "");
  cadhost_run r = run_cadhost({dir(), "jex-once", "jex\n\njic\n\n", {MODULE_PATH}, in});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("trace_widths.py", "'" + r.saved + "'"),
            "0.0,0.0 10500.0,0.0 75.000\n0.0,500.0 9000.0,500.0 75.000\n");
  EXPECT_NE(r.log.find("alert Found 1 Members Over Maximum Length..."), std::string::npos) << r.log;
  r = run_cadhost({dir(), "jex-twice", "jex\n\njex\n\n", {MODULE_PATH}, in});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("trace_widths.py", "'" + r.saved + "'"),
            "0.0,0.0 10500.0,0.0 50.000\n0.0,500.0 9000.0,500.0 75.000\n");
}

namespace {

std::string library_folder(const std::string& root) { return root + "/c/zeltwall/library/"; }

// A root folder for cadhost of the test's own, emptied, whose floor system library holds the
// Generic.da7 given.
std::string library_root(const std::string& name, const std::string& generic) {
  const std::string root = dir() + "/" + name;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(library_folder(root));
  std::ofstream(library_folder(root) + "Generic.da7", std::ios::binary) << generic;
  return root;
}

// A floor system of two members 75 wide, C20019 and C20015, each for every kind of member (ESIJ).
const char* const kBearersAndJoists =
    "[MEMBER]\r\n"
    "MEMBER \"C20019\" \"Lipped Cee\" 75 12000 0 0 0 0 0 1 200 ESIJ 1000 \"NA\" 4.44 75 1 x ENDMV\r\n"
    "MEMBER \"C20015\" \"Lipped Cee\" 75 10000 0 0 0 0 0 2 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV\r\n"
    "[PARTS]\r\n[SECTIONAL PROPERTIES]\r\n";

}  // namespace

// The three library editors as a designer uses them, on a drawing made by ezdxf: each form is
// answered from the script, writes its record below its header and is rendered to a picture.
TEST_F(Zeltfloor, TheLibraryEditorsWriteTheirRecordsFromTheScript) {
  const std::string in = dir() + "/library-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "'"), "");
  const std::string root = library_root("library-root", "[MEMBER]\r\n[PARTS]\r\n[SECTIONAL PROPERTIES]\r\n");
  const std::string images = dir() + "/library-images";
  std::filesystem::remove_all(images);
  const cadhost_run r = run_cadhost({root,
                                     "library",
                                     "jam\n<dialog zj_member 1000=C25024;1002=200.6;1013=10;1014=5;1016=0;"
                                     "1022=0;1024=0;4;2>\njap\n<dialog zj_parts 4;2>\n"
                                     "jas\n<dialog zj_section 1017=1.07e9;1;2>\n",
                                     {MODULE_PATH},
                                     in,
                                     true,
                                     {"--dialog-images", images, "--setvar", "DIMZIN=0"}});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(
      crlf_file_lines(library_folder(root) + "Generic.da7"),
      (std::vector<std::string>{
          "[MEMBER]", "MEMBER \"C25024\" \"Lipped Cee\" 75 10000 10 5 10 5 0 255 201 J 0000 \"NA\" 4.44 75 1 x ENDMV",
          "[PARTS]", "FIXING SCX \"Tek Screw #12x35\" \"P/N\" 1.0 \"ea\" 10 x x ENDPD", "[SECTIONAL PROPERTIES]",
          "PROPERTIES \"C15015\" \"Lipped Cee\" 152 64 16 1.5 444.0 1610000 237000 60.2 23.1 18.4 26.0 46.9 0.0 "
          "332.0 1070000000 17100 267.0 450 450 255 \"NA\" ENDSP"}));
  for (const char* form : {"zj_member", "zj_parts", "zj_section"})
    EXPECT_TRUE(std::filesystem::exists(images + "/" + form + "-1.png")) << form;
}

// A member library giving a member twice takes no record from the member form: the refusal names
// the file and both lines, the file keeps every byte and the command fails; the same form on the
// file with the member once adds its record below the header.
TEST_F(Zeltfloor, TheMemberFormRefusesAFileGivingAMemberTwiceBeforeChangingIt) {
  const std::string in = dir() + "/twice-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "'"), "");
  const std::string member =
      "MEMBER \"C20015\" \"Lipped Cee\" 75 10000 0 0 0 0 0 255 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV";
  const std::string script = "jam\n<dialog zj_member 1000=C25024;4;2>\n";
  for (const bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "twice" : "once");
    const std::string text = "[MEMBER]\r\n" + member + "\r\n" + (twice ? member + "\r\n" : "");
    const std::string root = library_root(twice ? "twice-root" : "once-root", text);
    const cadhost_run r = run_cadhost({root, "twice", script, {MODULE_PATH}, in, true, {}});
    const std::vector<std::string> lines = crlf_file_lines(library_folder(root) + "Generic.da7");
    if (!twice) {
      ASSERT_EQ(r.exit_code, 0) << r.transcript;
      ASSERT_EQ(lines.size(), 3u);
      EXPECT_EQ(lines[1].rfind("MEMBER \"C25024\" ", 0), 0u) << lines[1];
      EXPECT_EQ(lines[2], member);
      continue;
    }
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("Generic.da7, lines 2 and 3: the MEMBER record \"C20015\" is given twice; the floor "
                                "system file is not changed..."),
              std::string::npos)
        << r.transcript;
    EXPECT_EQ(r.transcript.find("Sectional Details Added"), std::string::npos) << r.transcript;
    EXPECT_EQ(lines, (std::vector<std::string>{"[MEMBER]", member, member}));
  }
}

// The settings form end to end on a drawing made by ezdxf: "G" closes it for a member's level and
// opens it again, "C" takes the dead load from the load calculator (a cancelled one takes nothing),
// "More" opens the member colours over it, and Save leaves the record on the drawing.
TEST_F(Zeltfloor, TheSettingsFormTakesTheDatumAndLoadsAndSavesOnTheDrawing) {
  const std::string in = dir() + "/settings-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 4000:75:75:10000:1800"), "");
  const std::string images = dir() + "/settings-images";
  std::filesystem::remove_all(images);
  const std::string script =
      "jset\n<dialog zj_jset 1009>\n100,20\n\n"                           // G: the member's level 1800
      "<dialog zj_jset 1012;1031;32773;1>\n0.35\n<dialog zj_colour 2>\n"  // C: 0.35 kPa; More: colours
      // The other forms of the "More" menu, each closed, and the settings saved.
      "jset\n<dialog zj_jset 1031;32772;1031;228;1031;32778;1031;32775;1>\n<dialog zf_prefix 2>\n"
      "<dialog zj_bpset 2>\n<dialog zj_jus_options 2>\n<dialog zj_model 2>\n"
      // A cancelled calculator takes nothing: the typed 0.5 is saved.
      "jset\n<dialog zj_jset 1011=0.5;1012;1>\n<esc>\n";
  const cadhost_run r = run_cadhost({dir(),
                                     "settings",
                                     script,
                                     {MODULE_PATH, TOOLS_MODULE_PATH},
                                     in,
                                     true,
                                     {"--dialog-images", images, "--setvar", "DIMZIN=0", "--setvar", "LUPREC=0"}});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nSelect Member to Aquire RL...\n"), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("\nValue Transfered OK...\n"), std::string::npos);
  EXPECT_EQ(python("../../library/tests/data/layer_zero_app.py", "'" + r.saved + "' zf_main"),
            "Set \"Generic\" \"C20019\" \"C20019\" \"C20015\" \"C20015\" 450 3300 1 1 1 1 0 1800 X 0.500 1.500 "
            "0.110 0.000 1.500  x x x ENDDV\n");
  for (const char* image : {"zj_jset-1", "zj_jset-2", "zj_colour-1", "zj_jset-3", "zf_prefix-1", "zj_bpset-1",
                            "zj_jus_options-1", "zj_model-1"})
    EXPECT_TRUE(std::filesystem::exists(images + "/" + image + ".png")) << image;
}

// c:jjc and c:jjm as a designer runs them: a 3000 joist cut 150 from its start keeps the 2850
// piece; a fence across two joists cuts both in the middle.
TEST_F(Zeltfloor, MembersAreCutAtAPointAndAlongAFence) {
  const std::string in = dir() + "/cut-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 3000:75:75:10000 3000:75:75:10000"), "");
  const cadhost_run r =
      run_cadhost({dir(), "cut", "jjc\n1000,0\n150,37.5\njjm\n1500,-100\n1500,700\n", {MODULE_PATH}, in});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("trace_widths.py", "'" + r.saved + "'"),
            "0.0,500.0 1500.0,500.0 75.000\n150.0,0.0 1500.0,0.0 75.000\n1500.0,500.0 3000.0,500.0 75.000\n"
            "1500.0,0.0 3000.0,0.0 75.000\n");
}

// c:djh on joists made by ezdxf, then c:jeg over everything: the dimension goes, the members stay.
TEST_F(Zeltfloor, DimensionsAreDrawnAndGuideLinesErased) {
  const std::string in = dir() + "/dims-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 3000:75:75:10000 3000:75:75:10000"), "");
  cadhost_run r = run_cadhost({dir(), "dims", "djv\n-500,0\nall\n\n", {MODULE_PATH}, in});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("entity_types.py", "'" + r.saved + "'"), "DIMENSION:1 TRACE:2\n");
  r = run_cadhost({dir(), "guides", "jeg\nall\n\n", {MODULE_PATH}, r.saved});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("entity_types.py", "'" + r.saved + "'"), "TRACE:2\n");
}

// c:jim as a designer runs it: the section chosen from the floor system's list, an RL of 2450.6
// saved as 2451, a doubled member with Return at the side prompt gives two members 75 wide
// sharing the picked line; then "Show as Line" ticked after "Cut In Member" leaves only the
// line, drawn one unit wide.
TEST_F(Zeltfloor, MembersAreAddedFromTheForm) {
  const std::string in = dir() + "/add-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "'"), "");
  const std::string root =
      library_root("add-root",
                   "[MEMBER]\r\n"
                   "MEMBER \"B75\" \"Lipped Cee\" 75 12000 0 0 0 0 0 3 200 EI 1000 \"NA\" 4.44 75 1 x ENDMV\r\n"
                   "MEMBER \"J90\" \"Lipped Cee\" 90 12000 0 0 0 0 0 2 250 J 1000 \"NA\" 4.44 90 1 x ENDMV\r\n");
  const std::string images = dir() + "/add-images";
  std::filesystem::remove_all(images);
  const std::string script =
      "jim\n<dialog zf_add 1010;1004=2450.6;1015=1;1008;1>\n<dialog zj_options 1033=Internal Bearer;1>\n"
      "<dialog zj_options 1033=B75;1>\n0,0\n3000,0\n\n"
      "jim\n<dialog zf_add 1015=0;1013;1012;1>\n0,1000\n3000,1000\n\n";
  const cadhost_run r = run_cadhost({root, "add", script, {MODULE_PATH}, in, true, {"--dialog-images", images}});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("trace_widths.py", "'" + r.saved + "'"),
            "0.0,75.0 3000.0,75.0 75.000\n0.0,0.0 3000.0,0.0 75.000\n0.0,1000.5 3000.0,1000.5 1.000\n");
  EXPECT_EQ(python("../../library/tests/data/layer_zero_app.py", "'" + r.saved + "' zf_last_add"),
            "\"B75\" \"Lipped Cee\" \"200h x 75w\" 1\n");
  EXPECT_TRUE(std::filesystem::exists(images + "/zf_add-1.png"));
}

// c:jli on members A, B and C (A listed): the RL changed from 2400 to 2500 and the answers Y for
// B, N for C and Y for A, asked last, change A and B only.
TEST_F(Zeltfloor, ListedChangesAreAmendedOnTheMembersConfirmed) {
  const std::string in = dir() + "/list-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 3000:75:75:10000:2400 3000:75:75:10000:2400 3000:75:75:10000:2400"),
            "");
  const std::string images = dir() + "/list-images";
  std::filesystem::remove_all(images);
  const cadhost_run r = run_cadhost({dir(),
                                     "list",
                                     "jli\nall\n\n<dialog zj_list 1004=2500;1>\nY\nN\nY\n",
                                     {MODULE_PATH},
                                     in,
                                     true,
                                     {"--dialog-images", images}});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("member_levels.py", "'" + r.saved + "'"), "0 2500\n500 2500\n1000 2400\n");
  // Nothing else changed: the section and its width stay.
  EXPECT_EQ(python("trace_widths.py", "'" + r.saved + "'"),
            "0.0,0.0 3000.0,0.0 75.000\n0.0,500.0 3000.0,500.0 75.000\n0.0,1000.0 3000.0,1000.0 75.000\n");
  EXPECT_NE(r.transcript.find("\nMembers Now Updated...\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(images + "/zj_list-1.png"));
}

// The listing shows and may write back a member's level, sizes and floor loads: each is read
// whole, and a damaged one ("1,5", "24OO", a record cut before its loads or given twice) fails
// c:jli naming the member, the record and the field before the form opens, where its leading
// digits (or 0) were shown and written on every member amended.
TEST_F(Zeltfloor, TheListingRefusesADamagedMemberRecordNamingIt) {
  const std::string in = dir() + "/list-damage-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 3000:75:75:10000:2400 3000:75:75:10000:2400"), "");
  const struct {
    const char *app, *text, *how, *refusal;
  } cases[] = {
      {"zeltfloor", "1,5", "15", "the \"zeltfloor\" record has a field 15 (dead load, \"1,5\") that is no number"},
      {"zeltfloor", "FLOOR_DEFAULT x ENDDV", "", "the \"zeltfloor\" record is cut short: its field 15 (dead load)"},
      {"zf_rl", "24OO", "", "the \"zf_rl\" record has a field 0 (level, \"24OO\") that is no number"},
      {"zf_rl", "2500", "--twice", "the \"zf_rl\" record is given twice"},
      {"zf_member", "7S", "16", "(actual width, \"7S\") that is no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " " + c.text);
    const std::string damaged = dir() + "/list-damaged.dxf";
    ASSERT_EQ(testing_support::CommandOutput(
                  "/usr/bin/python3 " MV_TEST_DATA_DIR "/../../../truss/tests/data/damage_record.py '" + in + "' '" +
                  damaged + "' " + c.app + " '" + c.text + "' " + c.how + " 2>&1"),
              "");
    const cadhost_run r = run_cadhost(
        {dir(), "list-damaged", "jli\nall\n\n<dialog zj_list 1004=2500;1>\nY\nY\n", {MODULE_PATH}, damaged, true});
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("the floor member (handle "), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find(c.refusal), std::string::npos) << r.transcript;
    EXPECT_EQ(r.transcript.find("not released"), std::string::npos) << r.transcript;
    EXPECT_EQ(python("member_levels.py", "'" + r.saved + "'"), python("member_levels.py", "'" + damaged + "'"));
  }
}

// The take-off writes each member's system, kind and section for the machine's exchange file: a
// member record cut before them, or a floor record cut before its system or given twice, fails c:jto
// naming the member, the record and the field, where the empty fields were written as the member's.
TEST_F(Zeltfloor, TheTakeoffRefusesAMemberRecordCutShortNamingIt) {
  const std::string in = dir() + "/takeoff-damage-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 3000:75:75:10000:2400 3000:75:75:10000:2400"), "");
  const cadhost_run intact = run_cadhost({dir(), "takeoff-intact", "jto\n\n", {MODULE_PATH}, in, true});
  ASSERT_EQ(intact.exit_code, 0) << intact.transcript;
  EXPECT_NE(intact.transcript.find("Takeoff Complete..."), std::string::npos) << intact.transcript;
  const struct {
    const char *app, *text, *how, *refusal;
  } cases[] = {
      {"zf_member", "MEMBER \"C20015\"", "", "the \"zf_member\" record is cut short: its field 2 (kind) is missing"},
      {"zeltfloor", "Set", "", "the \"zeltfloor\" record is cut short: its field 1 (floor system) is missing"},
      {"zeltfloor", "Set \"Generic\"", "--twice", "the \"zeltfloor\" record is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " " + c.text);
    const std::string damaged = dir() + "/takeoff-damaged.dxf";
    ASSERT_EQ(testing_support::CommandOutput(
                  "/usr/bin/python3 " MV_TEST_DATA_DIR "/../../../truss/tests/data/damage_record.py '" + in + "' '" +
                  damaged + "' " + c.app + " '" + c.text + "' " + c.how + " 2>&1"),
              "");
    const cadhost_run r = run_cadhost({dir(), "takeoff-damaged", "jto\n\n", {MODULE_PATH}, damaged, true});
    EXPECT_EQ(r.exit_code, 1) << r.transcript;
    EXPECT_NE(r.transcript.find("the floor member"), std::string::npos) << r.transcript;
    EXPECT_NE(r.transcript.find(c.refusal), std::string::npos) << r.transcript;
    EXPECT_EQ(r.transcript.find("Takeoff Complete"), std::string::npos) << r.transcript;
  }
}

// c:jli on a floor laid out by c:jd (design point load 4.5 kN), every member listed by Return:
// the live load 3.0 kPa and point load 9.0 kN typed are written on every member, read back by
// ezdxf; the services load typed with them, which no member keeps, is refused first and the form
// stays open until it is cleared.
TEST_F(Zeltfloor, TheListingWritesEveryLoadItTakesOnEveryMember) {
  const std::string in = dir() + "/list-floor-in.dxf";
  ASSERT_EQ(python("make_outlines.py", "'" + in + "' 'poly:0,0 4000,0 4000,3600 0,3600'"), "");
  const std::string root = library_root("list-floor-root", kBearersAndJoists);
  const std::string script =
      "jd\n\n<dialog zj_jset 1010=4.5;1>\nw\n-10,-10\n4010,3610\n\n0,0\n0\n"
      "jli\n\n<dialog zj_list 1011=3.000;1015=9.000;1016=0.750;1;1016=;1>\nA\n";
  const cadhost_run r = run_cadhost({root, "list-floor", script, {MODULE_PATH}, in});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Sorry...The \"Services Load (kPa)\" is kept on no floor member"), std::string::npos)
      << r.transcript;
  EXPECT_NE(r.transcript.find("\nMembers Now Updated...\n"), std::string::npos);
  // Dead, live, ceiling and snow loads, then the point load (written as the drawing's DIMZIN
  // writes numbers): every member of the floor.
  EXPECT_EQ(python("member_loads.py", "'" + r.saved + "'"),
            "zf_ebearer 0.2 3 0.11 0 9 x2\n"
            "zf_ibearer 0.2 3 0.11 0 9 x2\n"
            "zf_joist 0.2 3 0.11 0 9 x7\n"
            "zf_sbearer 0.2 3 0.11 0 9 x2\n");
}

// c:jsv across two joists made by ezdxf: two section profiles on "zf_section", the joists kept.
TEST_F(Zeltfloor, SectionsAreDrawnAcrossTheJoists) {
  const std::string in = dir() + "/section-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 3000:75:75:10000 3000:75:75:10000"), "");
  const cadhost_run r = run_cadhost({dir(), "section", "jsv\n5000,0\n1500,-200\n1500,800\n\n", {MODULE_PATH}, in});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("entity_types.py", "'" + r.saved + "'"), "LWPOLYLINE:2 TRACE:2\n");
}

// In a drawing in inches the member utilities draw a 75 section 75/25.4 wide.
TEST_F(Zeltfloor, AnImperialDrawingTakesSectionWidthsInInches) {
  const std::string in = dir() + "/imperial-in.dxf";
  ASSERT_EQ(python("make_members.py", "'" + in + "' 10500:50:75:10000"), "");
  const cadhost_run r = run_cadhost({dir(), "imperial", "jex\n\n", {MODULE_PATH}, in, true, {"--setvar", "LUNITS=4"}});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(python("trace_widths.py", "'" + r.saved + "'"), "0.0,0.0 10500.0,0.0 2.953\n");
}

// c:jd as a designer runs it on a drawing made by ezdxf, the internal bearers' colour set by
// c:jsc first: Return at the first prompt opens the settings (the level set to 2400 there), the
// rectangle drawn as one closed polyline is laid out; a second run on the L-shape drawn as lines
// takes the settings of its time. ezdxf and shapely read the result: only the two set-out
// circles and the members stay, every member inside its outline with its colour and level.
TEST_F(Zeltfloor, TheLayoutGeneratorOnTwoOutlinesMadeByEzdxf) {
  const std::string in = dir() + "/layout-in.dxf";
  const std::string rectangle = "0,0 9000,0 9000,3600 0,3600",
                    l_shape = "20000,0 29000,0 29000,3000 24500,3000 24500,6000 20000,6000";
  ASSERT_EQ(python("make_outlines.py", "'" + in + "' 'poly:" + rectangle + "' '" + l_shape + "'"), "");
  const std::string root = library_root("layout-root", kBearersAndJoists);
  const std::string images = dir() + "/layout-images";
  std::filesystem::remove_all(images);
  const std::string script =
      "jsc\n<dialog zj_colour 1012;1>\n3\n"  // internal bearers in colour 3, the others their section's
      "jd\n\n<dialog zj_jset 1008=2400;1>\nw\n-10,-10\n9010,3610\n\n0,0\n0\n"
      "jset\n<dialog zj_jset 1008=2500;1>\n"
      "jd\nw\n19990,-10\n29010,6010\n\n20000,0\n0\n";
  const cadhost_run r = run_cadhost({root, "layout", script, {MODULE_PATH}, in, true, {"--dialog-images", images}});
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("\nSelect Boundaries for Floor or Return for Setup...\n"), std::string::npos);
  EXPECT_NE(r.transcript.find("\nSelect Boundaries for Floor...\n"), std::string::npos) << r.transcript;
  EXPECT_EQ(python("floor_layout.py", "'" + r.saved + "' '" + rectangle + "' '" + l_shape + "'"),
            "CIRCLE:2 TRACE:38\n"
            "circle 0,0 r100 level 2400\n"
            "circle 20000,0 r100 level 2500\n"
            // Rows 450 .. 3150; bearers under the joists, doubled, at 3000 and 6000, 200 lower.
            "zf_ebearer:2@1/2400 zf_ibearer:4@3/2200 zf_joist:7@2/2400 zf_sbearer:2@1/2400 astray:0\n"
            // Six rows through both wings, seven in the upper one; bearers at 3000 and 6000 along.
            "zf_ebearer:3@1/2500 zf_ibearer:4@3/2300 zf_joist:13@2/2500 zf_sbearer:3@1/2500 astray:0\n");
  EXPECT_TRUE(std::filesystem::exists(images + "/zj_jset-1.png"));
}
