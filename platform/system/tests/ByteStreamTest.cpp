#include "system/ByteStream.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteStream, MemoryStreamReadsWritesSeeksAndChecksShortReads) {
  TMemoryStream M;
  M.WriteBuffer("abcdef", 6);
  EXPECT_EQ(M.GetSize(), 6);
  EXPECT_EQ(M.Seek(2, TSeekOrigin::soBeginning), 2);
  EXPECT_EQ(M.Remaining(), 4);
  char Buf[8] = {};
  EXPECT_EQ(M.Read(Buf, 8), 4);
  EXPECT_EQ(std::string(Buf, 4), "cdef");
  EXPECT_EQ(M.Read(Buf, 1), 0);
  EXPECT_EQ(M.Seek(-1, TSeekOrigin::soBeginning), -1);
  M.SetPosition(4);
  EXPECT_THROW(M.ReadBuffer(Buf, 3), EReadError);

  M.Seek(8, TSeekOrigin::soBeginning);  // writing past the end fills with zeros
  M.WriteBuffer("z", 1);
  EXPECT_EQ(M.GetSize(), 9);
  EXPECT_EQ(M.Bytes()[7], 0);

  TMemoryStream Copy;
  EXPECT_EQ(Copy.CopyFrom(M, 0), 9);
  EXPECT_EQ(Copy.Bytes(), M.Bytes());
}

}  // namespace
