/*
 * Checks line-end conversion on text and files, and the mapping of Windows paths onto a folder
 * tree built under the test temp folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/HostFiles.h"
#include "host/HostPaths.h"

TEST(HostFiles, LinesEndInCrLfAndReadEitherWay) {
  EXPECT_EQ(host::crlf_text("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(host::text_lines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A blank line inside the text counts, but a final line end opens no further line: three line
  // ends give three lines, not four.
  EXPECT_EQ(host::text_lines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  std::string path = ::testing::TempDir() + "/crlf.txt";
  ASSERT_TRUE(host::write_text_file(path, "1\n2\n"));
  // Binary mode keeps the stream from turning CR LF back into LF before the comparison.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "1\r\n2\r\n");
  EXPECT_FALSE(host::write_text_file("/nonexistent-folder-x/y.txt", "z"));
}

TEST(HostPaths, WindowsPathsLandUnderTheRootWithoutLetterCase) {
  namespace fs = std::filesystem;
  std::string root = ::testing::TempDir() + "/paths-root";
  // Folders left by an earlier run could change the expected paths.
  fs::remove_all(root);
  fs::create_directories(root + "/c/ZeltWall/Library");
  std::ofstream(root + "/c/ZeltWall/Library/Walls.WAL") << "x";
  host::set_windows_root(root);
  EXPECT_EQ(host::map_path("C:\\zeltwall\\library\\walls.wal"), root + "/c/ZeltWall/Library/Walls.WAL");
  EXPECT_EQ(host::map_path("c:/ZELTWALL/library/"), root + "/c/ZeltWall/Library/");
  // Folders found on disk take the spelling there (ZeltWall); from the first missing name on, the
  // given spelling stays.
  EXPECT_EQ(host::map_path("c:\\zeltwall\\data\\new.txt"), root + "/c/ZeltWall/data/new.txt");  // not there yet
  EXPECT_EQ(host::map_path("d:\\x"), root + "/d/x");
  EXPECT_EQ(host::find_file("WALLS.wal", {"c:\\zeltwall\\LIBRARY\\"}), root + "/c/ZeltWall/Library/Walls.WAL");
  std::ofstream(root + "/c/ZeltWall/Library/zelttools.so") << "x";
  // A .dll name is answered by the .so with the same base name, whatever its letter case.
  EXPECT_EQ(host::find_file("c:\\zeltwall\\library\\ZeltTools.dll", {}), root + "/c/ZeltWall/Library/zelttools.so");
  EXPECT_FALSE(host::find_file("none.txt", {"c:\\zeltwall\\library\\"}));
  std::string temp = host::user_temp_folder();
  EXPECT_EQ(fs::status(temp).permissions() & fs::perms::all, fs::perms::owner_all);
  host::set_windows_root("");
}
