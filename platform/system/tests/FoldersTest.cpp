#include "system/AtomicFile.h"
#include "system/Folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "folders-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path dir;
};

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvGuard() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace

TEST_F(FileSystemTest, PerUserFoldersFollowTheXdgVariables) {
  EnvGuard home("HOME", dir.c_str());
  {
    EnvGuard config("XDG_CONFIG_HOME", "/somewhere/config");
    EnvGuard data("XDG_DATA_HOME", "/somewhere/data/");
    EXPECT_EQ(sys::UserConfigHome(), "/somewhere/config/");
    EXPECT_EQ(sys::UserDataHome(), "/somewhere/data/");
  }
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    EnvGuard config("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(sys::UserConfigHome(), dir.string() + "/.config/");
  }
  const std::string program = sys::ProgramDir();
  EXPECT_EQ(program.back(), '/');
  EXPECT_TRUE(sys::DirectoryExists(program));
}

TEST_F(FileSystemTest, FolderAndFileQueries) {
  const std::string deep = (dir / "a" / "b c" / "d").string() + "/";
  EXPECT_FALSE(sys::DirectoryExists(deep));
  EXPECT_TRUE(sys::ForceDirectories(deep));
  EXPECT_TRUE(sys::DirectoryExists(deep));
  EXPECT_TRUE(sys::ForceDirectories(deep));  // already there
  EXPECT_FALSE(sys::FileExists(deep));
  std::ofstream(deep + "f") << "x";
  EXPECT_TRUE(sys::FileExists(deep + "f"));
  EXPECT_FALSE(sys::ForceDirectories(deep + "f/g"));  // a file stands in the way
  EXPECT_TRUE(sys::DeleteFile(deep + "f"));
  EXPECT_TRUE(sys::DeleteFile(deep + "f"));
  EXPECT_EQ(sys::IncludeTrailingPathDelimiter("/x"), "/x/");
  EXPECT_EQ(sys::IncludeTrailingPathDelimiter("/x/"), "/x/");
}

TEST_F(FileSystemTest, UniqueFoldersAreNewAndPrivate) {
  const std::string prefix = (dir / "export-7-").string();
  const std::string a = sys::CreateUniqueFolder(prefix), b = sys::CreateUniqueFolder(prefix);
  for (const std::string& made : {a, b}) {
    ASSERT_EQ(made.size(), prefix.size() + 6) << made;
    EXPECT_EQ(made.compare(0, prefix.size(), prefix), 0) << made;
    EXPECT_TRUE(sys::DirectoryExists(made));
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  EXPECT_NE(a, b);
  EXPECT_EQ(sys::CreateUniqueFolder((dir / "missing" / "x-").string()), "");
}

TEST_F(FileSystemTest, AtomicWriteReplacesWholeAndKeepsWhatTheFileWas) {
  const fs::path target = dir / "settings.ini";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0640);
  fs::create_symlink(target, dir / "link.ini");

  ASSERT_EQ(sys::WriteFileAtomic((dir / "link.ini").string(), "new content", 11), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));  // the link still points at the file
  EXPECT_EQ(Read(target), "new content");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // no temporary left

  EXPECT_EQ(sys::WriteFileAtomic((dir / "missing" / "x").string(), "x", 1), ENOENT);
  EXPECT_THROW(sys::WriteFileOrThrow((dir / "missing" / "x").string(), "x", 1), EFCreateError);
  EXPECT_EQ(sys::CheckFolderWritable((dir / "missing" / "x").string()), ENOENT);
  EXPECT_EQ(sys::CheckFolderWritable(target.string()), 0);

  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(sys::ReadWholeFile(target.string(), bytes), 0);
  EXPECT_EQ(bytes.size(), 11u);
  EXPECT_EQ(sys::ReadWholeFile(target.string(), bytes, 10), EFBIG);
  EXPECT_EQ(sys::ReadWholeFile(dir.string(), bytes), EISDIR);
  try {
    sys::ReadFileOrThrow((dir / "none").string());
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + (dir / "none").string() + "\". ", 0), 0u);
  }
}
