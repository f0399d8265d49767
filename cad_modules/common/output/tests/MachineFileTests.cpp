// The fields and the write every module's machine-output writers share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/output/machine_file.h"
#include "common/registry_key.h"
#include "common/tests/CommonTestSupport.h"
#include "host/HostPaths.h"
#include "testing/FileSizeLimit.h"

namespace {

class truss_file : public machine_file {
 protected:
  std::string refusal_place() const override { return "Truss T1"; }
};

std::string bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

using MachineFile = HostSession;

TEST_F(MachineFile, AFieldThatDoesNotFitRefusesTheWholeFile) {
  const std::string folder = ::testing::TempDir() + "/machine-file-" + std::to_string(::getpid()) + "/";
  std::filesystem::remove_all(folder);
  write_setting("Zeltseries", "cnc path", folder);
  make_cnc_folder();
  ASSERT_TRUE(std::filesystem::is_directory(folder));

  truss_file f;
  EXPECT_EQ(f.pad4(12), "0012");
  EXPECT_EQ(f.pad_field("AB", 4), "00AB");
  EXPECT_EQ(f.count_field(7, "lines"), "0007");
  const std::string path = f.output_path("job", "-T.cnc");
  EXPECT_EQ(path, folder + "job-T.cnc");
  ASSERT_TRUE(f.write_lines(path, {"0012,00AB"}));
  EXPECT_EQ(bytes(host::map_path(path)), "0012,00AB\r\n");

  EXPECT_EQ(f.pad4(12345), "????");  // not cut to "2345"
  EXPECT_EQ(f.refusal, "Truss T1: 12345 does not fit a four-digit field");
  f.refuse_unquoted("Name", "a,b");  // the first refusal stays
  EXPECT_FALSE(f.write_lines(path, {"changed"}));
  EXPECT_EQ(bytes(host::map_path(path)), "0012,00AB\r\n");  // the previous file is left as it was
  EXPECT_NE(h().transcript.text().find("was not written"), std::string::npos);

  // A disk that fills up as the file is written: the cause is named and the old file stays.
  {
    f.refusal.clear();
    bool written = true;
    {
      const testing_support::ScopedFileSizeLimit full(4096);
      ASSERT_TRUE(full.Set());
      written = f.write_lines(path, {std::string(5000, '1')});
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(bytes(host::map_path(path)), "0012,00AB\r\n");
    EXPECT_NE(h().transcript.text().find("Could not write " + path + ": File too large..."), std::string::npos)
        << h().transcript.text();
  }

  machine_file g;
  g.refuse_unquoted("Name", "a\"b");
  EXPECT_EQ(g.refusal, "Name \"a\"b\" holds a comma, quote or line end that would shift the file's fields");
  std::filesystem::remove_all(folder);
}
