// End-to-end runs of cadhost on a drawing written by a python fixture: a fresh folder holding
// the configuration and the c:\zeltwall root, the drawing made by ezdxf, cadhost loading
// zeltseries.so with a script, then the files written and the saved drawing read back.
// Each test target defines MODULE_PATH and CADHOST_PATH.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "testing/RunCommand.h"

namespace output_host {

// A file's bytes, or "<missing>" so that an absent file never equals an empty golden one.
inline std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A golden file of the test data.
inline std::string golden(const std::string& name) { return read(std::string(MV_TEST_DATA_DIR "/") + name); }

// Whether `file` sees CR LF line ends in the file. Its CSV test is left out: it names a longer
// CSV file "CSV text" without its line ends.
inline bool has_crlf(const std::string& path) {
  return testing_support::CommandOutput("file -e csv '" + path + "'").find("with CRLF line terminators") !=
         std::string::npos;
}

// One cadhost session in its own folder under the test's temporary directory; the folder and
// XDG_CONFIG_HOME are cleared again when the run ends, whatever the test's outcome.
class CadhostRun {
 public:
  // `name` keeps the folders of concurrent test programs apart; `drawing` is the file's stem.
  CadhostRun(const std::string& name, const std::string& drawing)
      : dir_(::testing::TempDir() + "/zeltseries-" + name + "-" + std::to_string(::getpid())),
        in_(dir_ + "/" + drawing + ".dxf"),
        out_(dir_ + "/saved.dxf") {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/config/Morvanta");
    std::filesystem::create_directories(dir_ + "/c/zeltwall");  // c:pcnc makes the cnc folder itself
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
  }
  ~CadhostRun() {
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir_);
  }
  CadhostRun(const CadhostRun&) = delete;
  CadhostRun& operator=(const CadhostRun&) = delete;

  // Writes the drawing with a fixture of the test data, passing `args` after its path; returns
  // what the fixture printed (nothing when it succeeded).
  std::string make_drawing(const std::string& fixture, const std::string& args = "") const {
    return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + fixture + " '" + in_ + "'" +
                                          (args.empty() ? "" : " " + args) + " 2>&1");
  }
  // Runs the script's commands on the drawing and saves it; `options` go before the drawing.
  int run(const std::string& commands, const std::vector<std::string>& options = {}) const {
    cadhost_request request{dir_, "run", commands, {MODULE_PATH}, in_};
    request.save = false;
    request.options = options;
    request.options.insert(request.options.end(), {"--save", out_});
    return run_cadhost(request).exit_code;
  }
  std::string transcript() const { return read(dir_ + "/run.txt"); }
  // A file's path in the machine output folder.
  std::string cnc(const std::string& name) const { return dir_ + "/c/zeltwall/cnc/" + name; }
  // What a reader script of the test data prints about the saved drawing.
  std::string read_saved(const std::string& reader) const {
    return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + reader + " '" + out_ + "' 2>&1");
  }

 private:
  std::string dir_, in_, out_;
};

// One customer system's end-to-end run: the customer frame naming `system`, c:pcnc once, the
// one file it writes and the marks of the saved drawing (as read_mark_layers.py prints them).
struct customer_run {
  const char* system;
  const char* written;  // in the cnc folder
  const char* golden;   // in the test data
  const char* marks;
  // 1 where the run cannot finish its work (a converter that cannot start), though it writes the file.
  int exit_code = 0;
};

// Runs `run` in a folder named after `area` and the system, and checks the file written (bytes
// and CR LF) and the marks.
inline void expect_customer_run(const std::string& area, const customer_run& run) {
  CadhostRun host(area + "-" + run.system, "Cust7");
  EXPECT_EQ(host.make_drawing("make_customer_frame.py", run.system), "");
  ASSERT_EQ(host.run("pcnc\n"), run.exit_code) << host.transcript();
  if (run.exit_code != 0) {
    EXPECT_NE(host.transcript().find("could not be started"), std::string::npos);
  }
  const std::string written = host.cnc(run.written);
  EXPECT_EQ(read(written), golden(run.golden)) << host.transcript();
  EXPECT_TRUE(has_crlf(written)) << run.written;
  EXPECT_EQ(host.read_saved("read_mark_layers.py"), run.marks);
}

}  // namespace output_host
