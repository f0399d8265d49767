#include "collections/Collections.h"
#include "compound/CompDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

class CompDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "compdoc-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string File(const std::string& n) const { return (dir / n).string(); }

  static void WriteText(TStorage& parent, const std::string& name, const std::string& text) {
    TStorageStream s(name, &parent, amReadWrite, true);
    ASSERT_TRUE(s.IsOpen()) << s.LastErrorMessage();
    s.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
  }
  static std::string ReadText(TStorage& parent, const std::string& name) {
    TStorageStream s(name, &parent, amRead, false);
    std::string text(static_cast<std::size_t>(s.GetSize()), '\0');
    s.ReadBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
  }

  // A project-like file: plan storages "1" and "2" and the streams "Info", "10", "11".
  void MakeProject(const std::string& name) {
    TRootStorage root(File(name), amReadWrite, smExclusive, tmTransacted, true);
    WriteText(root, "Info", "project");
    WriteText(root, "10", "ten");
    WriteText(root, "11", "eleven");
    for (const char* plan : {"1", "2"}) {
      TStorage s(plan, &root, amReadWrite, tmDirect, true);
      WriteText(s, "Info", std::string("plan ") + plan);
    }
    root.Commit();
  }

  fs::path dir;
};

std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ECompDocError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST_F(CompDocTest, ListsStoragesAndStreamsApart) {
  MakeProject("p.mvp");
  TRootStorage root(File("p.mvp"), amRead, smDenyWrite, tmDirect, false);
  std::vector<std::string> storages = {"kept"}, streams;
  root.ListStorages(storages);
  root.ListStreams(streams);
  EXPECT_EQ(storages, (std::vector<std::string>{"kept", "1", "2"}));
  EXPECT_EQ(streams, (std::vector<std::string>{"10", "11", "Info"}));
  TStorage plan("2", &root, amRead, tmDirect, false);
  EXPECT_EQ(ReadText(plan, "Info"), "plan 2");
  EXPECT_EQ(plan.GetName(), "2");
  EXPECT_EQ(plan.ParentStorage(), &root);
  EXPECT_EQ(root.GetName(), File("p.mvp"));
}

TEST_F(CompDocTest, FailuresCarryTheOperationAndTheReason) {
  std::ofstream(File("plain.txt")) << "not a compound file";
  MakeProject("p.mvp");
  std::ofstream(File("broken.mvp"), std::ios::binary)
      << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(600, 'x');
  const struct {
    std::function<void()> f;
    std::string begins;
  } cases[] = {
      {[&] { TRootStorage(File("plain.txt"), amRead, smDenyWrite, tmDirect, false); }, "not a storage file: "},
      {[&] { TRootStorage(File("broken.mvp"), amRead, smDenyWrite, tmDirect, false); },
       "root storage open failed: The compound file is corrupt."},
      {[&] { TRootStorage(File("missing.mvp"), amRead, smDenyWrite, tmDirect, false); },
       "root storage open failed: The system cannot find the file specified."},
      {[&] { TRootStorage("", amRead, smDenyWrite, tmDirect, false); }, "no storage name given"},
      {[&] { TRootStorage(File("no/folder.mvp"), amReadWrite, smExclusive, tmDirect, true); },
       "root storage create failed: "},
      {[&] { TRootStorage::Convert(File("p.mvp"), amReadWrite, smExclusive, tmDirect); }, "already a storage file"},
      {[&] { TRootStorage::Convert("", amReadWrite, smExclusive, tmDirect); }, "no storage name given"},
      {[&] { TStorage("1", nullptr, amRead, tmDirect, false); }, "no parent storage speciified"},
      {[&] {
         TRootStorage root(File("p.mvp"), amRead, smDenyWrite, tmDirect, false);
         TStorage("9", &root, amRead, tmDirect, false);
       },
       "storage open failed: The system cannot find the file specified."},
      {[&] {
         TRootStorage root(File("p.mvp"), amRead, smDenyWrite, tmDirect, false);
         root.DeleteElement("Info");
       },
       "failed to delete element: Access is denied."},
      {[&] {
         TRootStorage root(File("p.mvp"), amReadWrite, smExclusive, tmDirect, false);
         root.RenameElement("Info", std::string(32, 'n'));
       },
       "failed to rename element: "},
  };
  for (const auto& c : cases) {
    const std::string msg = MessageOf(c.f);
    EXPECT_EQ(msg.rfind(c.begins, 0), 0u) << msg;
  }
  // A caller tells a file it cannot reach from a damaged one by the error's kind, not its words.
  const struct {
    std::string File;
    bool Damaged;
    std::string Reason;
  } opens[] = {
      {"plain.txt", true, "The compound file header is not valid."},
      {"broken.mvp", true, "The compound file is corrupt."},
      {"missing.mvp", false, "The system cannot find the file specified."},
  };
  for (const auto& o : opens) {
    SCOPED_TRACE(o.File);
    try {
      TRootStorage(File(o.File), amRead, smDenyWrite, tmDirect, false);
      ADD_FAILURE() << "opened";
    } catch (const ECDRootOpenError& e) {
      EXPECT_EQ(e.Damaged(), o.Damaged);
      EXPECT_EQ(e.Reason(), o.Reason);
      EXPECT_NE(e.Status(), 0u);
    }
  }
  // Inside a file that opened, a failure is no failure to open the file.
  TRootStorage root(File("p.mvp"), amRead, smDenyWrite, tmDirect, false);
  try {
    TStorage("9", &root, amRead, tmDirect, false);
    ADD_FAILURE() << "opened";
  } catch (const ECDStorageError& e) {
    EXPECT_EQ(dynamic_cast<const ECDRootOpenError*>(&e), nullptr);
    EXPECT_FALSE(e.Damaged());
  }
}

TEST_F(CompDocTest, MissingStreamReportsWithoutRaising) {
  MakeProject("p.mvp");
  TRootStorage root(File("p.mvp"), amRead, smDenyWrite, tmDirect, false);
  TStorageStream missing("Nope", &root, amRead, false);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_NE(missing.LastError(), 0u);
  EXPECT_EQ(missing.LastErrorMessage().rfind("stream open failed: ", 0), 0u);
  char buf[4];
  EXPECT_EQ(missing.Read(buf, 4), 0);
  EXPECT_EQ(missing.Write(buf, 4), 0);
  EXPECT_EQ(missing.Seek(0, TSeekOrigin::soBeginning), -1);

  TStorageStream unnamed("", &root, amRead, false);
  EXPECT_EQ(unnamed.LastErrorMessage(), "no stream name given");
  TStorageStream nameless("", &root, amReadWrite, true);
  EXPECT_FALSE(nameless.IsOpen());
  EXPECT_NE(nameless.LastError(), 0u);
}

TEST_F(CompDocTest, CopyToTemporaryRoot) {
  MakeProject("p.mvp");
  TRootStorage src(File("p.mvp"), amRead, smDenyWrite, tmDirect, false);
  TRootStorage work("", amReadWrite, smExclusive, tmDirect, true);
  src.CopyTo(work);
  for (auto list : {&TStorage::ListStorages, &TStorage::ListStreams}) {
    std::vector<std::string> a, b;
    (src.*list)(a);
    (work.*list)(b);
    EXPECT_EQ(a, b);
  }
  EXPECT_EQ(ReadText(work, "11"), "eleven");
  TStorage plan("1", &work, amReadWrite, tmDirect, false);
  EXPECT_EQ(ReadText(plan, "Info"), "plan 1");
}

TEST_F(CompDocTest, TransactedStorageCommitAndRevert) {
  MakeProject("p.mvp");
  {
    TRootStorage root(File("p.mvp"), amReadWrite, smExclusive, tmTransacted, false);
    TStorage plan("1", &root, amReadWrite, tmTransacted, false);
    WriteText(plan, "20", "frame");
    plan.Revert();
    std::vector<std::string> streams;
    plan.ListStreams(streams);
    EXPECT_EQ(streams, (std::vector<std::string>{"Info"}));
    WriteText(plan, "21", "kept frame");
    plan.Commit();
    root.MoveElement("10", "12", plan);
    plan.Commit();
    root.Commit();
  }
  TRootStorage root(File("p.mvp"), amRead, smDenyWrite, tmDirect, false);
  TStorage plan("1", &root, amRead, tmDirect, false);
  std::vector<std::string> streams;
  plan.ListStreams(streams);
  EXPECT_EQ(streams, (std::vector<std::string>{"12", "21", "Info"}));
  EXPECT_EQ(ReadText(plan, "12"), "ten");
  std::vector<std::string> top;
  root.ListStreams(top);
  EXPECT_EQ(top, (std::vector<std::string>{"11", "Info"}));
}

TEST_F(CompDocTest, StorageStreamCarriesTheObjectStream) {
  {
    TRootStorage root(File("o.mvs"), amReadWrite, smExclusive, tmDirect, true);
    TDStream out(std::make_unique<TStorageStream>("Info", &root, amReadWrite, true), false);
    TDCollection items(10, 10);
    items.Insert(nullptr);
    out.Put(&items);
    out.WriteUnicodeStr("Größe");
  }
  TRootStorage root(File("o.mvs"), amRead, smDenyWrite, tmDirect, false);
  auto stream = std::make_unique<TStorageStream>("Info", &root, amRead, false);
  ASSERT_TRUE(stream->IsOpen());
  auto clone = TStorageStream::CloneFrom(*stream);
  TDStream in(std::move(stream), false);
  auto items = in.GetOwnedAs<TDCollection>();
  ASSERT_TRUE(items);
  EXPECT_EQ(items->Count(), 1);
  EXPECT_EQ(items->Limit(), 10);
  EXPECT_EQ(in.ReadUnicodeStr(), "Größe");
  EXPECT_EQ(clone->GetPosition(), 0);  // the clone keeps its own position
  EXPECT_EQ(clone->GetName(), "Info");
}
