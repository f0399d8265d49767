// End to end: a gable roof laid out by c:tdt on a drawing whose job names the system and the
// client (data/make_job_drawing.py), labelled by c:tl, then c:tcnc in cadhost; the take-off's
// files go to cadhost's TEMP under the test's own TMPDIR. The job file is read by Python's csv.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/tests/cadhost_runner.h"
#include "common/tests/module_test_fixture.h"
#include "common/tests/read_back_lines.h"
#include "testing/RunCommand.h"
#include "testing/ScopedEnvironment.h"

namespace {

std::string dir() {
  static const std::string folder = process_test_folder("zelttruss-job-writers");
  return folder;
}

class JobWriterHost : public private_registry_test {
 protected:
  JobWriterHost() : private_registry_test(dir(), "config-") {}
  void SetUp() override {
    private_registry_test::SetUp();
    tmp_ = config_ + "/tmp";
    std::filesystem::create_directories(tmp_);
    tmpdir_.Set(tmp_);
  }
  // The gable roof of `name`.dxf for the system, laid out, labelled and written out.
  std::string run(const std::string& name, const std::string& system, const std::string& output_answers) {
    std::filesystem::create_directories(dir() + "/c/zeltwall/library");
    const std::string in = dir() + "/" + name + ".dxf";
    EXPECT_EQ(MV_TEST_PYTHON("make_job_drawing.py", "'" + in + "' '" + system + "' Oakdale"), "");
    cadhost_request r;
    r.folder = dir();
    r.name = name + "-run";
    r.script = "tdt\n0,0\n8000,0\n8000,10000\nG\nG\ntl\n\ntcnc\n" + output_answers;
    r.modules = {MODULE_PATH};
    r.drawing = in;
    r.save = false;
    const cadhost_run run = run_cadhost(r);
    EXPECT_EQ(run.exit_code, 0) << run.transcript << run.log;
    return run.transcript;
  }
  std::string cnc(const std::string& file) const { return dir() + "/c/zeltwall/cnc/" + file; }
  // Python's csv rows of a file, fields joined by "|".
  static std::string csv_rows(const std::string& path) {
    return testing_support::CommandOutput(
        "/usr/bin/python3 -c \"import csv,sys\n"
        "for row in csv.reader(open(sys.argv[1], newline='')): print('|'.join(row))\" '" +
        path + "' 2>&1");
  }
  std::string tmp_;
  testing_support::ScopedEnvironmentVariable tmpdir_{"TMPDIR"};
};

}  // namespace

// Two distinct trusses (the commons and the gables): one block each, the header first, and the
// project file naming the drawing and the job file.
TEST_F(JobWriterHost, VandrelJobAndProjectFiles) {
  const std::string said = run("house", "VANDREL", "");
  EXPECT_NE(said.find("CNC in Now Complete..."), std::string::npos) << said;
  const std::string rows = csv_rows(cnc("Oakdalet.x1j"));
  EXPECT_EQ(rows.rfind("J|Oakdale|SA|Company Name|NA|NA|Address1|Address2|Address3|#", 0), 0u) << rows;
  const std::size_t first_end = rows.find('\n');
  EXPECT_EQ(std::count(rows.begin(), rows.begin() + first_end, '|'), 31) << rows;  // 31 fields and the end comma
  EXPECT_NE(rows.find("\nF|SATRUSS|\nBF|10X16Screw|10X16Screw|10X16Screw|\nWMT|0|\nT|Standard|N1|6\nP|Pitch|25"),
            std::string::npos)
      << rows;
  EXPECT_NE(rows.find("\nEOT\nT|Gable|G1|2\n"), std::string::npos) << rows;
  std::size_t blocks = 0, ends = 0;
  for (std::size_t at = rows.find("\nT|"); at != std::string::npos; at = rows.find("\nT|", at + 1)) ++blocks;
  for (std::size_t at = rows.find("\nEOT\n"); at != std::string::npos; at = rows.find("\nEOT\n", at + 1)) ++ends;
  EXPECT_EQ(blocks, 2u);
  EXPECT_EQ(ends, 2u);
  EXPECT_EQ(read_file_text(cnc("houset.x1p")), " \"P\",\"houset\",\"\"\r\n \"J\",\"Oakdalet\"\r\n");
}

// c:tto asks for the trusses (Return takes all): both trusses in the truss block, none a girder.
TEST_F(JobWriterHost, MelkoJobFile) {
  const std::string said = run("roof", "MELKO-TRUSS", "\n");
  EXPECT_NE(said.find("Melko Output Now Complete..."), std::string::npos) << said;
  const std::string job = read_file_text(cnc("roof.job"));
  EXPECT_EQ(job.rfind("JOBDATA:\r\n JOBID=", 0), 0u) << job;
  EXPECT_NE(job.find(" SITENAME1=Oakdale\r\n"), std::string::npos) << job;
  EXPECT_NE(job.find(" LOADING=SHEET-W35N\r\n"), std::string::npos) << job;
  EXPECT_NE(job.find("MELKOTRUSSDATA:\r\n TYPE=STANDARD ID=N1 PITCH=25 SPAN=8000 TRUSSSPACING=1429 LHOVERHANG=0"
                     " RHOVERHANG=0 QTY=6\r\n TYPE=STANDARD ID=G1 "),
            std::string::npos)
      << job;
  EXPECT_NE(job.find("QTY=2\r\nEND\r\n\r\nMELKOGIRDERDATA:\r\nEND\r\n\r\n"), std::string::npos) << job;
  EXPECT_EQ(job.size() - job.rfind("END\r\n\r\n"), 7u);
}
