// The first job's shipped records dropped in turn: each record of the truss system, the portal
// system and its names file is needed by the job or its loss is told by name. A program of its own
// beside the first job's, so that ctest runs the long halves side by side.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/record_drop.h"
#include "system/Registry.h"
#include "testing/RunCommand.h"

#include "first_job_support.h"

namespace {

// What a drawing holds, layer by layer and kind by kind (ezdxf): a label or screw lost shows.
std::string drawing_census(const std::string& drawing) {
  return run_text(
      "/usr/bin/python3 -c \"import collections, ezdxf, sys\n"
      "c = collections.Counter((e.dxf.layer, e.dxftype()) for e in ezdxf.readfile(sys.argv[1]).modelspace())\n"
      "print(sorted(c.items()))\" '" +
      drawing + "'");
}

}  // namespace

// Every record of the shipped truss system, and of the portal system and its names file, dropped in
// turn: the first job makes what it makes with the whole file (the drawn sheets, their members,
// labels and status, the machine file, the summary and the usage reports; the portal building's
// drawing), or it fails naming the file and the record.
TEST_F(FirstTrussJob, EachRecordOfTheShippedSystemsIsNeededOrTold) {
  const std::string shipped = std::filesystem::path(MODULE_PATH).parent_path().string() + "/zelttruss/";
  const std::string outline = dir() + "/drop-outline.dxf", empty = dir() + "/drop-empty.dxf";
  ASSERT_EQ(run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/make_outline.py '" + outline + "'"), "");
  ASSERT_EQ(run_text("/usr/bin/python3 -c \"import ezdxf; ezdxf.new('R2010').saveas('" + empty + "')\""), "");
  const std::string registry = config_ + "/Morvanta/Registry.txt";
  record_drop_job trusses{"c/zeltwall/library/Generic.da6",
                          read_file_text(shipped + "library/Generic.da6"),
                          {"", "job", kJob, {MODULE_PATH}, outline},
                          {},
                          {},
                          4};
  trusses.prepare = [&](const std::string& root) {
    std::filesystem::create_directories(root + "/c/jobs");
    sys::Registry::Instance().SetFile(root + "/config/Morvanta/Registry.txt");
    set_registry("Zelttruss", "print_options", "000000000001100111 EOL");
    sys::Registry::Instance().SetFile(registry);
  };
  trusses.outputs = [](const std::string& root, const cadhost_run& r) {
    const std::string cnc = root + "/c/zeltwall/cnc/";
    return run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_first_job.py '" + r.saved + "' '" + cnc +
                    "drop-outline.csv'") +
           drawing_census(r.saved) + read_file_text(cnc + "drop-outline.csv") +
           read_file_text(cnc + "drop-outline-parts.csv") + read_file_text(root + "/c/jobs/summary.csv") +
           read_file_text(root + "/c/jobs/usage.csv");
  };
  const record_drop_result truss = drop_each_record(trusses, dir() + "/drop-truss");
  ASSERT_EQ(truss.intact_exit_code, 0);
  EXPECT_NE(truss.intact_outputs.find("sheet N1 quantity"), std::string::npos) << truss.intact_outputs;
  EXPECT_EQ(truss.faults, std::vector<std::string>{});

  // The portal building, from the portal system and from its names file.
  for (const char* file : {"library/Generic.lch", "data/vd_0002.da1"}) {
    record_drop_job portal{std::string("c/zeltwall/") + file,
                           read_file_text(shipped + file),
                           {"", "portal", "lch\n<dialog zt_lcset 1>\n", {MODULE_PATH}, empty},
                           {},
                           {},
                           4};
    // The portal system's files are copied together or not at all: the others as shipped.
    portal.prepare = [&](const std::string& root) {
      for (const char* other : {"library/Generic.lch", "data/vd_0002.da1", "blocks/LCH_Border.dxf"}) {
        const std::string to = root + "/c/zeltwall/" + other;
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        if (!std::filesystem::exists(to)) std::filesystem::copy_file(shipped + other, to);
      }
    };
    portal.outputs = [](const std::string&, const cadhost_run& r) {
      return run_text("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_portal_job.py '" + r.saved + "'") +
             drawing_census(r.saved);
    };
    const record_drop_result result = drop_each_record(portal, dir() + "/drop-portal");
    ASSERT_EQ(result.intact_exit_code, 0) << file;
    EXPECT_NE(result.intact_outputs.find("borders 9"), std::string::npos) << result.intact_outputs;
    EXPECT_EQ(result.faults, std::vector<std::string>{}) << file;
  }
}
