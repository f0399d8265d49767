// The truss workflow end to end: cadhost with the truss module runs its README's route on an 8 m
// wide outline (settings, layout, supports, labels, take-off, the builder drawing every truss, the
// machine output) on a system whose name chooses the detailing application's XML import file and
// whose members are all 75 mm channels; scripts/demo-wall-to-machine then imports that file into
// Morvanta and writes the roll-former database, on a roll-former whose sections list holds the
// 75 x 40 channel the trusses are designed in. xmllint reads the import file, ezdxf the members'
// material records of the truss sheets, isql-fb the database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "collections/Collections.h"
#include "sections/Sections.h"
#include "testing/RunCommand.h"

namespace fs = std::filesystem;
using testing_support::RunCommand;

namespace {

std::string FileText(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TrussToMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::path(::testing::TempDir()) / "chain-truss";
    fs::remove_all(Dir);
    fs::create_directories(Dir / "drives/c/zeltwall/library");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(Dir);
  }
  fs::path Dir;
};

}  // namespace

// Every truss's frame carries the section of its members, 75 x 40 (C7512 chords and C7510 webs,
// "75 40 10 ..."), and the roll-former database made from the file holds every stick in that
// section. With the shipped system's sections the frames would be of two (89 x 41 chords): the
// truss module refuses them itself.
TEST_F(TrussToMachine, EveryTrussReachesTheDatabaseInTheSectionItsMembersAreDesignedIn) {
  const std::string shipped = FileText(CHAIN_BIN_DIR "/zelttruss/library/Generic.da6");
  ASSERT_FALSE(shipped.empty());
  std::string system = std::regex_replace(shipped, std::regex("SYS_NAME \"Generic\""), "SYS_NAME \"Morvanta\"");
  system = std::regex_replace(system, std::regex(" C8912 C8912 C7510 C7510 "), " C7512 C7512 C7510 C7510 ");
  std::ofstream(Dir / "drives/c/zeltwall/library/Morvanta.da6", std::ios::binary) << system;
  const std::string outline = (Dir / "outline.dxf").string(), sheets = (Dir / "sheets.dxf").string();
  ASSERT_EQ(RunCommand("/usr/bin/python3 '" TRUSS_DATA_DIR "/make_outline.py' '" + outline + "' 2>&1").output, "");
  const auto cadhost =
      RunCommand("HOME='" + Dir.string() +
                 "' '" CHAIN_BIN_DIR "/cadhost' --load '" CHAIN_BIN_DIR "/zelttruss.so' --script '" TRUSS_DATA_DIR
                 "/xml_job.scr' --root '" +
                 (Dir / "drives").string() + "' --save '" + sheets + "' --quiet '" + outline + "' 2>&1");
  ASSERT_EQ(cadhost.exit_code, 0) << cadhost.output;
  const fs::path xml = Dir / "drives/c/zeltwall/cnc/outline-T.xml";
  ASSERT_TRUE(fs::exists(xml)) << cadhost.output;

  // The file's frames and their sections, and the members' material records on the sheets: the
  // section description (field 13) of every member outline begins with its web and flange.
  const std::string frames = RunCommand("xmllint --xpath 'count(//FRAME)' '" + xml.string() + "'").output;
  ASSERT_NE(frames.substr(0, frames.find('\n')), "0");
  EXPECT_EQ(RunCommand("xmllint --xpath '//FRAME/SECTION/text()' '" + xml.string() + "' | sort | uniq -c").output,
            "     " + frames.substr(0, frames.find('\n')) + "  75,40 \n");
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import ezdxf, shlex\nm = ezdxf.readfile('" + sheets +
                       "').modelspace()\nkinds = ('truss bchord', 'truss tchord', 'truss hchord', 'truss rchord', "
                       "'truss wchord')\nprint(sorted({','.join(shlex.split(next(v for c, v in e.get_xdata(k) if c == "
                       "1000))[13].split()[:2]) for e in m.query('LWPOLYLINE') for k in kinds if e.has_xdata(k)}))\" "
                       "2>&1")
                .output,
            "['75,40']\n");

  // The truss plant's roll-former: the starter sections with its 75 mm channel (number 5, the
  // one the chain's machine rolls) 40 wide with a lip of 10.
  RegisterSectionTypes();
  TDCollection list(10, 10);
  list.Insert(std::make_unique<TCSection>(41, 41, 89, 12, 1, false));
  list.Insert(std::make_unique<TCSection>(41, 41, 70, 10, 2, false));
  list.Insert(std::make_unique<TCSection>(41, 41, 150, 15, 3, false));
  list.Insert(std::make_unique<TUSection>(41, 41, 92, 4, false));
  list.Insert(std::make_unique<TCSection>(40, 40, 75, 10, 5, false));
  const fs::path sections = Dir / "Sections.mvs";
  WriteSectionsFile(sections.string(), list);
  const auto chain = RunCommand("'" DEMO_SCRIPT "' --bin '" CHAIN_BIN_DIR "' --from-xml '" + xml.string() +
                                "' --sections '" + sections.string() + "' '" + (Dir / "run").string() + "' 2>&1");
  ASSERT_EQ(chain.exit_code, 0) << chain.output;

  // Every stick of the database by its section number, read back through the sections file.
  const auto rows = RunCommand(
      "printf 'SET HEADING OFF;\\nSELECT P.SECTION_ID, COUNT(*) FROM STICKS S JOIN PROFILE P ON "
      "S.PROFILE_ID = P.PK_ID GROUP BY P.SECTION_ID;\\n' | FIREBIRD_LOCK='" +
      (Dir / "run/tmp/firebird").string() + "' isql-fb -q -user SYSDBA '" + (Dir / "run/house.rfd").string() +
      "' 2>&1");
  ASSERT_EQ(rows.exit_code, 0) << rows.output;
  std::istringstream in(rows.output);
  int id = 0, count = 0, groups = 0;
  while (in >> id >> count) ++groups;
  EXPECT_EQ(groups, 1) << rows.output;
  const std::string sticks = RunCommand("xmllint --xpath 'count(//STICK)' '" + xml.string() + "'").output;
  EXPECT_EQ(std::to_string(count) + "\n", sticks) << rows.output;
  const std::unique_ptr<TDCollection> read = ReadSectionsFile(sections.string());
  const TUSection* rolled = nullptr;
  for (TObject* o : *read)
    if (static_cast<const TUSection*>(o)->ID() == std::uint32_t(id)) rolled = static_cast<const TUSection*>(o);
  ASSERT_NE(rolled, nullptr) << rows.output;
  EXPECT_EQ(std::to_string(int(rolled->Web())) + "," + std::to_string(int(rolled->Flange())), "75,40");

  // The saved project opened by a script and written by the blind export of scripting: the same
  // sticks reach the database, with no one to answer the export's selection window.
  const fs::path run = Dir / "run", again = Dir / "again";
  fs::create_directories(again);
  std::ofstream(Dir / "export.vbs") << "Set m = CreateObject(\"Morvanta.Morvanta_\")\n"
                                       "m.OpenProject \"" +
                                           (run / "house.mvp").string() +
                                           "\"\n"
                                           "WScript.Echo \"written \" & m.ExportRFD(\"" +
                                           again.string() + "\")\n";
  const auto blind =
      RunCommand("cd '" + run.string() + "' && XDG_CONFIG_HOME='" + (run / "config").string() + "' TMPDIR='" +
                 (run / "tmp").string() + "' FIREBIRD_LOCK='" + (run / "tmp/firebird").string() + "' '" +
                 (run / "program/vbsrun_desk").string() + "' '" + (Dir / "export.vbs").string() + "' 2>&1");
  ASSERT_EQ(blind.exit_code, 0) << blind.output;
  EXPECT_NE(blind.output.find("written True"), std::string::npos) << blind.output;
  std::vector<fs::path> written;
  for (const fs::directory_entry& e : fs::directory_iterator(again))
    if (e.path().extension() == ".rfd") written.push_back(e.path());
  ASSERT_EQ(written.size(), 1u) << blind.output;
  const auto counted =
      RunCommand("printf 'SET HEADING OFF;\\nSELECT COUNT(*) FROM STICKS;\\n' | FIREBIRD_LOCK='" +
                 (run / "tmp/firebird").string() + "' isql-fb -q -user SYSDBA '" + written[0].string() + "' 2>&1");
  ASSERT_EQ(counted.exit_code, 0) << counted.output;
  std::istringstream number(counted.output);
  int blind_count = 0;
  number >> blind_count;
  EXPECT_EQ(blind_count, count) << counted.output;
}
