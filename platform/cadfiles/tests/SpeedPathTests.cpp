// The paths that only large files take: text written in several buffers by a thread of its own
// (directly to the disk where the file system allows it), and their failures.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cadfiles/DxfReader.h"
#include "cadfiles/DxfWriter.h"

using namespace cadfiles;

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Some megabytes of records of uneven sizes, so that buffers end inside a line and a block, and
// one value longer than a whole buffer.
DxfFile large_file(std::size_t bytes) {
  DxfFile f;
  f.sections.push_back({"ENTITIES", {}, {}});
  auto& recs = f.sections[0].records;
  std::size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    DxfRecord r;
    r.pairs = {{0, "TEXT"},
               {8, "layer-" + std::to_string(i % 13)},
               {10, std::to_string(i) + ".25"},
               {1, std::string(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26))}};
    if (i == 3000) r.pairs.push_back({1000, std::string((std::size_t(9) << 19) + 5, 'L')});
    for (const DxfPair& p : r.pairs) size += p.value.size() + 7;
    recs.push_back(std::move(r));
  }
  return f;
}

}  // namespace

// The file on disk holds exactly the text made in memory, whatever the sizes of the pieces it
// went out in: the carried bytes of an unfinished block, the long value across buffers, the last
// part written the ordinary way. Written twice over the same path, the second write replaces the
// first whole.
TEST(DxfLargeWrite, FileHoldsExactlyTheTextMadeInMemory) {
  const std::string path = ::testing::TempDir() + "/speed-large.dxf";
  for (std::size_t bytes : {std::size_t(4) << 20, std::size_t(23) << 20}) {
    const DxfFile f = large_file(bytes);
    const std::string want = format_dxf(f);
    write_dxf(f, path);
    const std::string got = slurp(path);
    ASSERT_EQ(got.size(), want.size()) << bytes;
    EXPECT_TRUE(got == want) << "first difference at byte "
                             << std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin();
  }
  // And it reads back as the records written.
  DxfReadLimits limits;
  limits.max_line_bytes = std::size_t(8) << 20;
  const DxfFile back = read_dxf(path, limits);
  EXPECT_EQ(back.sections.at(0).records.size(), large_file(std::size_t(23) << 20).sections[0].records.size());
  std::remove(path.c_str());
}

// A write that fails while later buffers are being filled (here: a file size limit, as a full
// disk would) is reported, and the old file stays as it was with no temporary file left beside it.
TEST(DxfLargeWrite, FailedWriteLeavesTheOldFile) {
  const std::string folder = ::testing::TempDir() + "/speed-fail";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/old.dxf";
  DxfFile small;
  small.sections.push_back({"ENTITIES", {}, {}});
  write_dxf(small, path);
  const std::string old = slurp(path);

  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG
  rlimit limit = before;
  limit.rlim_cur = rlim_t(6) << 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string message;
  try {
    write_dxf(large_file(std::size_t(20) << 20), path);
  } catch (const DxfError& e) {
    message = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_NE(message.find("cannot write " + path), std::string::npos) << message;
  EXPECT_EQ(slurp(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(folder);
}
