// End to end: c:tto and c:tl in cadhost on labelled plans made by ezdxf
// (data/make_takeoff_plan.py) and on a layout of c:tdt; the exchange files of cadhost's TEMP
// (under the test's own TMPDIR) against hand-written golden files (data/golden/takeoff/).
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/tests/module_test_fixture.h"
#include "plan_host_support.h"
#include "testing/ScopedEnvironment.h"

namespace {

const char* const kFiles[] = {"zelttruss_points.txt",   "zelttruss_client.tmp", "zelttruss_far_loc.tmp",
                              "zelttruss_near_loc.tmp", "zelttruss_data.txt",   "zelttruss_loads.tmp",
                              "zelttruss_toa.tmp"};

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-takeoff");
  return folder;
}

class TakeoffCommand : public private_registry_test {
 protected:
  TakeoffCommand() : private_registry_test(dir(), "config-") {}
  void SetUp() override {
    private_registry_test::SetUp();
    tmp_ = config_ + "/tmp";
    std::filesystem::create_directories(tmp_);
    tmpdir_.Set(tmp_);
    temp_ = tmp_ + "/cadhost-" + std::to_string(::getuid()) + "/";
    std::filesystem::create_directories(temp_);
  }
  std::string plan(const std::string& name, const std::string& kind) {
    return make_plan_drawing("make_takeoff_plan.py", dir(), name, kind);
  }
  cadhost_run run(const std::string& name, const std::string& script, const std::string& drawing) {
    return run_truss_module(dir(), name, script, drawing);
  }
  std::string temp(const char* file) const { return read_file_text(temp_ + file); }
  std::string tmp_, temp_;
  testing_support::ScopedEnvironmentVariable tmpdir_{"TMPDIR"};
};

}  // namespace

// Three identical trusses and one other: two data lines, 3 and 1, in record order; the vertical
// support has its points line but no data line; one loading line for the five trusses.
TEST_F(TakeoffCommand, ExchangeFilesMatchTheGoldenFiles) {
  cadhost_run r = run("mixed", "tto\n\n", plan("mixed", "mixed"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("Takeoff Complete..."), std::string::npos);
  for (const char* file : kFiles)
    EXPECT_EQ(temp(file), read_file_text(std::string(MV_TEST_DATA_DIR "/golden/takeoff/") + file)) << file;
}

// The girder's near file names the trusses on its right side at their places; its far file is empty.
TEST_F(TakeoffCommand, GirderSupportFiles) {
  cadhost_run r = run("girder", "tto\n\n", plan("girder", "girder"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_EQ(temp("zelttruss_near_loc.tmp"), "(G1 T4-1050 T5-2250 )\n");
  EXPECT_EQ(temp("zelttruss_far_loc.tmp"), "");
}

// Lengths are millimetres whatever the drawing's units: 100 inches are 2540.
TEST_F(TakeoffCommand, ImperialLengthsInMillimetres) {
  cadhost_run r = run("imperial", "tto\n\n", plan("imperial", "imperial"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(temp("zelttruss_data.txt").find(" STD 2540 0 N1 "), std::string::npos) << temp("zelttruss_data.txt");
  EXPECT_EQ(temp("zelttruss_points.txt").substr(0, 20), "N1 0 0 2440 0 90 244");
  EXPECT_NE(temp("zelttruss_points.txt").find(" 2540 0 2440 2540 90 2440 "), std::string::npos);
}

// Escape at the selection: the apology and no file.
TEST_F(TakeoffCommand, EscapeFindsNoTrusses) {
  cadhost_run r = run("escape", "tto\n<esc>\n", plan("escape", "mixed"));
  EXPECT_NE(r.transcript.find("Sorry...No Trusses Were Found..."), std::string::npos) << r.transcript;
  for (const char* file : kFiles) EXPECT_FALSE(std::filesystem::exists(temp_ + file)) << file;
}

// The labels' silent take-off leaves the files of the last run as they were.
TEST_F(TakeoffCommand, LabellingWritesNoFile) {
  for (const char* file : kFiles) std::ofstream(temp_ + file) << "earlier run\n";
  cadhost_run r = run("silent", "tl\n\n", plan("silent", "mixed"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  for (const char* file : kFiles) EXPECT_EQ(temp(file), "earlier run\n") << file;
}

// A file that cannot be written is named, the others are written, and the run is not reported
// complete.
TEST_F(TakeoffCommand, UnwritableFileIsSaid) {
  std::filesystem::create_directories(temp_ + "zelttruss_data.txt");
  cadhost_run r = run("unwritable", "tto\n\n", plan("unwritable", "mixed"));
  EXPECT_NE(r.transcript.find("Could not write " + temp_ + "zelttruss_data.txt..."), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("Takeoff Complete"), std::string::npos);
  EXPECT_EQ(temp("zelttruss_toa.tmp"), "N1 3 6000\n");
}

// A gable roof laid out by c:tdt, labelled and taken off: the common trusses are N1 and one data
// line with their count, the two gables another.
TEST_F(TakeoffCommand, LayoutLabelledAndTakenOff) {
  std::filesystem::create_directories(dir() + "/c/zeltwall/library");
  cadhost_run r = run("layout", "tdt\n0,0\n8000,0\n8000,10000\nG\nG\ntl\n\ntto\n\n", plan("layout", "empty"));
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string data = temp("zelttruss_data.txt");
  EXPECT_NE(data.find(" STD 8000 0 N1 "), std::string::npos) << data;
  EXPECT_NE(data.find(" GABLE 8000 0 G1 "), std::string::npos) << data;
  EXPECT_NE(data.find("\"115 115\" 6)\n"), std::string::npos) << data;
  EXPECT_NE(data.find("\"115 115\" 2)\n"), std::string::npos) << data;
  EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 2);
}
