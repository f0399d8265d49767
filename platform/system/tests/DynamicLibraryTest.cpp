#include "system/DynamicLibrary.h"

#include <gtest/gtest.h>

using sys::DynamicLibrary;

TEST(DynamicLibrary, LoadsByFullPathAndFindsExports) {
  std::string error;
  auto lib = DynamicLibrary::Load(TEST_LIBRARY, error);
  ASSERT_NE(lib, nullptr) << error;
  EXPECT_EQ(error, "");
  auto answer = reinterpret_cast<int (*)()>(lib->Symbol("TestLibraryAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(lib->Symbol("NoSuchExport"), nullptr);
  // The loaded file an address lies in: the library's export, not some other file; a stack
  // address lies in none.
  EXPECT_EQ(DynamicLibrary::FileOf(reinterpret_cast<const void*>(answer)), TEST_LIBRARY);
  int local = 0;
  EXPECT_EQ(DynamicLibrary::FileOf(&local), "");
  EXPECT_EQ(DynamicLibrary::FileOf(nullptr), "");
}

TEST(DynamicLibrary, RefusesWhatItCannotLoadWithAReason) {
  // A bare name would go through the system's library search: refused before any search.
  for (const std::string path : {"libm.so.6", "./system_test_library.so", "", "/no/such/library.so"}) {
    std::string error;
    EXPECT_EQ(DynamicLibrary::Load(path, error), nullptr) << path;
    EXPECT_NE(error, "") << path;
  }
}
