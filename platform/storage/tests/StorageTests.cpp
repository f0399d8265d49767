#include "storage/CfbDirectory.h"
#include "storage/CfbFile.h"
#include "storage/StorageHandle.h"
#include "testing/RunCommand.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

using namespace stg;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 31 + seed * 7 + i / 251) & 0xFF);
  return b;
}

std::string Hex(const Bytes& b) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (auto c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

// The GUID text an independent reader shows for a class id ("" for the null id).
std::string GuidText(const ClassId& id) {
  if (id == ClassId{}) return "";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", id[3], id[2],
                id[1], id[0], id[5], id[4], id[7], id[6], id[8], id[9], id[10], id[11], id[12], id[13], id[14], id[15]);
  return buf;
}

std::string RunCommand(const std::string& cmd) {
  testing_support::CommandResult r = testing_support::RunCommand(cmd);
  EXPECT_EQ(r.exit_code, 0) << cmd;
  return r.output;
}

void Put(Storage& st, const std::string& name, const Bytes& data) {
  StreamPtr s;
  ASSERT_EQ(st.CreateStream(name, Access::ReadWrite, s), S_Ok) << name;
  std::size_t done = 0;
  ASSERT_EQ(s->Write(data.data(), data.size(), done), S_Ok);
  ASSERT_EQ(done, data.size());
}

Bytes Get(Storage& st, const std::string& name, Status* status = nullptr) {
  StreamPtr s;
  Status rc = st.OpenStream(name, Access::Read, s);
  if (status) *status = rc;
  if (rc != S_Ok) return {};
  std::uint64_t size = 0;
  s->GetSize(size);
  Bytes b(size);
  std::size_t done = 0;
  EXPECT_EQ(s->Read(b.data(), b.size(), done), S_Ok);
  b.resize(done);
  return b;
}

std::vector<std::string> Names(Storage& st) {
  std::vector<ElementInfo> list;
  EXPECT_EQ(st.List(list), S_Ok);
  std::vector<std::string> names;
  for (auto& e : list) names.push_back((e.isStorage ? "+" : "") + e.name);
  return names;
}

ClassId Id(std::uint8_t first) {
  ClassId id{};
  for (int i = 0; i < 16; ++i) id[i] = static_cast<std::uint8_t>(first + i);
  return id;
}

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "stgtest-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string File(const std::string& name) const { return (dir / name).string(); }

  StoragePtr Create(const std::string& name, bool transacted = false) {
    StoragePtr root;
    EXPECT_EQ(CreateRoot(File(name), Access::ReadWrite, Share::Exclusive, transacted, root), S_Ok);
    return root;
  }
  StoragePtr Open(const std::string& name, Access access = Access::Read, bool transacted = false) {
    StoragePtr root;
    EXPECT_EQ(OpenRoot(File(name), access, Share::Exclusive, transacted, root), S_Ok);
    return root;
  }

  fs::path dir;
};

}  // namespace

// A nested tree that we write is seen element by element and byte by byte by an independent
// reader, and reads back the same through our own reader.
TEST_F(StorageTest, NestedTreeIsReadBackByIndependentReader) {
  const std::string longName(31, 'L');
  struct Item {
    std::string path;
    std::size_t size;
  };
  const std::vector<Item> streams = {
      {"Info", 3},         {"12/Info", 4095}, {"12/7", 4096},  {"12/sub/big", 70000},
      {"12/sub/empty", 0}, {longName, 10},    {"Größe", 5000},
  };
  {
    StoragePtr root = Create("nested.mvp");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->SetClassId(Id(1)), S_Ok);
    StoragePtr s12, sub, emptyStore;
    ASSERT_EQ(root->CreateStorage("12", Access::ReadWrite, false, s12), S_Ok);
    ASSERT_EQ(s12->SetClassId(Id(100)), S_Ok);
    ASSERT_EQ(s12->CreateStorage("sub", Access::ReadWrite, true, sub), S_Ok);
    ASSERT_EQ(root->CreateStorage("emptystore", Access::ReadWrite, false, emptyStore), S_Ok);
    unsigned seed = 0;
    for (const auto& it : streams) {
      Storage* where = it.path.rfind("12/sub/", 0) == 0 ? sub.get()
                       : it.path.rfind("12/", 0) == 0   ? s12.get()
                                                        : root.get();
      Put(*where, it.path.substr(it.path.find_last_of('/') + 1), Pattern(it.size, ++seed));
    }
    ASSERT_EQ(sub->Commit(), S_Ok);
  }  // a direct root writes its file when released

  std::set<std::string> expected = {"S 12 " + GuidText(Id(100)), "S 12/sub ", "S emptystore "};
  unsigned seed = 0;
  for (const auto& it : streams)
    expected.insert("F " + it.path + " " + std::to_string(it.size) + " " + Hex(Pattern(it.size, ++seed)));
  std::istringstream out(RunCommand("/usr/bin/python3 " MV_TEST_DATA_DIR "/olelist.py '" + File("nested.mvp") + "'"));
  std::string line;
  std::getline(out, line);
  EXPECT_EQ(line, "R " + GuidText(Id(1)));
  std::set<std::string> seen;
  while (std::getline(out, line)) seen.insert(line);
  EXPECT_EQ(seen, expected);

  StoragePtr root = Open("nested.mvp");
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"+12", "Info", "Größe", "+emptystore", longName}));
  StoragePtr s12, sub;
  ASSERT_EQ(root->OpenStorage("12", Access::Read, false, s12), S_Ok);
  ClassId id{};
  EXPECT_EQ(s12->GetClassId(id), S_Ok);
  EXPECT_EQ(id, Id(100));
  ASSERT_EQ(s12->OpenStorage("SUB", Access::Read, false, sub), S_Ok);  // names compare without case
  EXPECT_EQ(Get(*sub, "big"), Pattern(70000, 4));
  EXPECT_EQ(Get(*s12, "Info"), Pattern(4095, 2));
  EXPECT_EQ(Get(*root, "Größe"), Pattern(5000, 7));
  EXPECT_EQ(Get(*root, "GRÖßE"), Pattern(5000, 7));
}

TEST_F(StorageTest, ReadsFileWrittenByAnotherWriter) {
  fs::create_directories(dir / "src/12/sub");
  std::ofstream(dir / "src/Info", std::ios::binary) << "abc";
  std::ofstream(dir / "src/12/Info", std::ios::binary) << "";
  const Bytes big = Pattern(5000, 3);
  std::ofstream(dir / "src/12/sub/big", std::ios::binary).write(reinterpret_cast<const char*>(big.data()), big.size());
  RunCommand("cd '" + (dir / "src").string() + "' && gsf createole '" + File("other.ole") +
             "' Info 12 >/dev/null 2>&1");

  EXPECT_EQ(IsStorageFile(File("other.ole")), S_Ok);
  StoragePtr root = Open("other.ole");
  ASSERT_TRUE(root);
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"+12", "Info"}));
  EXPECT_EQ(Get(*root, "Info"), (Bytes{'a', 'b', 'c'}));
  StoragePtr s12, sub;
  ASSERT_EQ(root->OpenStorage("12", Access::Read, false, s12), S_Ok);
  EXPECT_EQ(Names(*s12), (std::vector<std::string>{"+sub", "Info"}));
  EXPECT_TRUE(Get(*s12, "Info").empty());
  ASSERT_EQ(s12->OpenStorage("sub", Access::Read, false, sub), S_Ok);
  EXPECT_EQ(Get(*sub, "big"), big);
}

// A storage of ten thousand elements, as a project of as many frames holds, is opened by an
// independent reader at its default settings: every storage's elements form a red-black tree in
// the format's order. Storages of none to three elements are the small trees' edge cases.
TEST_F(StorageTest, ADirectoryOfTenThousandElementsIsABalancedTree) {
  NodePtr root = NewStorageNode("Root Entry");
  NodePtr plan = NewStorageNode("1");
  for (int i = 1; i <= 10000; ++i) {
    NodePtr n = NewStreamNode(std::to_string(i));
    n->data.Assign(Pattern(std::size_t(i % 5) * 40, unsigned(i)));
    InsertChild(*plan, n);
  }
  InsertChild(*root, plan);
  for (int k = 0; k < 4; ++k) {
    NodePtr s = NewStorageNode("small" + std::to_string(k));
    for (int j = 0; j < k; ++j) InsertChild(*s, NewStreamNode("e" + std::to_string(j)));
    InsertChild(*root, s);
  }
  ASSERT_EQ(SaveCompoundFile(File("big.mvp"), *root), S_Ok);
  Bytes image;
  ASSERT_EQ(SerializeCompoundFile(*root, image), S_Ok);
  std::ifstream in(File("big.mvp"), std::ios::binary);
  EXPECT_TRUE(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) == image);

  const std::string tree = RunCommand("/usr/bin/python3 " MV_TEST_DATA_DIR "/oletree.py '" + File("big.mvp") + "'");
  EXPECT_EQ(tree.rfind("elements 10011 deepest ", 0), 0u) << tree;
  // Some of its streams as that reader reads them (all of them took it seconds).
  std::string expected = "10011\n";
  for (int i : {1, 4, 777, 9999, 10000})
    expected += std::to_string(i) + " " + Hex(Pattern(std::size_t(i % 5) * 40, unsigned(i))) + "\n";
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c 'import olefile, sys; o = olefile.OleFileIO(sys.argv[1]); "
                       "print(len(o.listdir(streams=True, storages=True))); "
                       "[print(n, o.openstream(\"1/\" + n).read().hex()) for n in sys.argv[2:]]' '" +
                       File("big.mvp") + "' 1 4 777 9999 10000"),
            expected);

  // Our own reader reads it back in enumeration order.
  StoragePtr back = Open("big.mvp");
  ASSERT_TRUE(back);
  EXPECT_EQ(Names(*back), (std::vector<std::string>{"+1", "+small0", "+small1", "+small2", "+small3"}));
  StoragePtr frames;
  ASSERT_EQ(back->OpenStorage("1", Access::Read, false, frames), S_Ok);
  const std::vector<std::string> names = Names(*frames);
  ASSERT_EQ(names.size(), 10000u);
  EXPECT_EQ(names[0], "1");
  EXPECT_EQ(names[9], "10");
  EXPECT_EQ(names[9999], "10000");
  EXPECT_EQ(Get(*frames, "9999"), Pattern(4 * 40, 9999));
}

// Files saved before, and other writers, link a storage's elements as one long chain of right
// siblings: our reader still reads them.
TEST_F(StorageTest, ReadsAStorageWhoseElementsAreOneLongChain) {
  fs::create_directories(dir / "chain/1");
  for (int i = 1; i <= 3000; ++i) std::ofstream(dir / "chain/1" / std::to_string(i), std::ios::binary) << i;
  RunCommand("cd '" + (dir / "chain").string() + "' && gsf createole '" + File("chain.ole") + "' 1 >/dev/null 2>&1");
  const auto check =
      testing_support::RunCommand("/usr/bin/python3 " MV_TEST_DATA_DIR "/oletree.py '" + File("chain.ole") + "' 2>&1");
  EXPECT_NE(check.exit_code, 0) << "not a chain: " << check.output;
  StoragePtr root = Open("chain.ole");
  ASSERT_TRUE(root);
  StoragePtr frames;
  ASSERT_EQ(root->OpenStorage("1", Access::Read, false, frames), S_Ok);
  EXPECT_EQ(Names(*frames).size(), 3000u);
  EXPECT_EQ(Get(*frames, "2999"), (Bytes{'2', '9', '9', '9'}));
}

TEST_F(StorageTest, TransactedRootWritesOnlyOnCommit) {
  {
    StoragePtr r = Create("t.mvp", true);
    Put(*r, "A", {1});
    ASSERT_EQ(r->Commit(), S_Ok);
  }
  {
    StoragePtr r = Open("t.mvp", Access::ReadWrite, true);
    Put(*r, "B", {2});
  }  // released without commit: the change is lost
  EXPECT_EQ(Names(*Open("t.mvp")), (std::vector<std::string>{"A"}));

  StoragePtr r = Open("t.mvp", Access::ReadWrite, true);
  Put(*r, "B", {2});
  StreamPtr open;
  ASSERT_EQ(r->OpenStream("A", Access::ReadWrite, open), S_Ok);
  ASSERT_EQ(r->Revert(), S_Ok);
  EXPECT_EQ(Names(*r), (std::vector<std::string>{"A"}));
  std::size_t done = 1;
  std::uint8_t byte = 0;
  EXPECT_EQ(open->Read(&byte, 1, done), E_Reverted);  // elements open across a revert are dead
  EXPECT_EQ(done, 0u);
  Put(*r, "C", {3});
  ASSERT_EQ(r->Commit(), S_Ok);
  r.reset();
  open.reset();
  EXPECT_EQ(Names(*Open("t.mvp")), (std::vector<std::string>{"A", "C"}));

  {
    StoragePtr replacing = Create("t.mvp", true);  // replaces the file only when it commits
    Put(*replacing, "X", {9});
  }
  EXPECT_EQ(Names(*Open("t.mvp")), (std::vector<std::string>{"A", "C"}));
}

TEST_F(StorageTest, TransactedChildHandsChangesToItsParent) {
  StoragePtr root = Create("c.mvp", true);
  StoragePtr child;
  ASSERT_EQ(root->CreateStorage("7", Access::ReadWrite, true, child), S_Ok);
  Put(*child, "Info", {9, 9});
  ASSERT_EQ(child->Revert(), S_Ok);
  EXPECT_TRUE(Names(*child).empty());
  Put(*child, "Info", {7});
  ASSERT_EQ(child->Commit(), S_Ok);
  child.reset();
  ASSERT_EQ(root->OpenStorage("7", Access::Read, false, child), S_Ok);
  EXPECT_EQ(Get(*child, "Info"), Bytes{7});
  child.reset();
  root.reset();  // the transacted root was never committed
  StoragePtr again = Open("c.mvp");
  EXPECT_TRUE(Names(*again).empty());
}

TEST_F(StorageTest, DirectRootWritesThroughCommittedChild) {
  StoragePtr root = Create("d.mvp");
  StoragePtr child;
  ASSERT_EQ(root->CreateStorage("7", Access::ReadWrite, true, child), S_Ok);
  Put(*child, "Info", {5});
  ASSERT_EQ(child->Commit(), S_Ok);
  // Still open here, yet the file already holds the committed child.
  std::istringstream out(RunCommand("/usr/bin/python3 " MV_TEST_DATA_DIR "/olelist.py '" + File("d.mvp") + "'"));
  EXPECT_NE(out.str().find("F 7/Info 1 05"), std::string::npos) << out.str();
}

TEST_F(StorageTest, ElementOperations) {
  StoragePtr root = Create("e.mvp");
  StoragePtr a, b;
  ASSERT_EQ(root->CreateStorage("A", Access::ReadWrite, false, a), S_Ok);
  ASSERT_EQ(root->CreateStorage("B", Access::ReadWrite, false, b), S_Ok);
  Put(*a, "s1", {1});
  Put(*a, "s2", {2});

  StreamPtr s;
  EXPECT_EQ(a->OpenStream("missing", Access::Read, s), E_FileNotFound);
  EXPECT_EQ(a->OpenStream("s1", Access::Read, s), S_Ok);
  StreamPtr twice;
  EXPECT_EQ(a->OpenStream("s1", Access::Read, twice), E_AccessDenied);  // opened exclusive
  EXPECT_EQ(a->RenameElement("s1", "r1"), E_AccessDenied);
  s.reset();
  EXPECT_EQ(a->RenameElement("s1", "r1"), S_Ok);
  EXPECT_EQ(a->RenameElement("r1", "s2"), E_AccessDenied);
  EXPECT_EQ(a->RenameElement("r1", std::string(32, 'x')), E_InvalidName);
  EXPECT_EQ(a->CreateStream(std::string(32, 'x'), Access::ReadWrite, s), E_InvalidName);
  EXPECT_EQ(a->CreateStream("a/b", Access::ReadWrite, s), E_InvalidName);

  EXPECT_EQ(a->MoveElementTo("r1", *b, "m1", true), S_Ok);
  EXPECT_EQ(a->MoveElementTo("s2", *b, "c2", false), S_Ok);
  EXPECT_EQ(a->MoveElementTo("s2", *b, "c2", false), E_FileAlreadyExists);
  EXPECT_EQ(root->MoveElementTo("A", *a, "X", false), E_AccessDenied);  // into itself
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"s2"}));
  EXPECT_EQ(Names(*b), (std::vector<std::string>{"c2", "m1"}));
  EXPECT_EQ(Get(*b, "m1"), Bytes{1});

  EXPECT_EQ(b->DestroyElement("m1"), S_Ok);
  EXPECT_EQ(b->DestroyElement("m1"), E_FileNotFound);
  EXPECT_EQ(root->DestroyElement("B"), S_Ok);
  EXPECT_EQ(b->CreateStream("z", Access::ReadWrite, s), E_Reverted);  // its storage is gone
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"+A"}));
}

TEST_F(StorageTest, CopyToTemporaryRootCopiesEverything) {
  {
    StoragePtr root = Create("src.mvp");
    StoragePtr plan;
    ASSERT_EQ(root->CreateStorage("3", Access::ReadWrite, false, plan), S_Ok);
    Put(*plan, "Info", Pattern(600, 1));
    Put(*plan, "10", Pattern(9000, 2));
    Put(*root, "Info", Pattern(20, 3));
  }
  StoragePtr src = Open("src.mvp");
  StoragePtr tmp;
  ASSERT_EQ(CreateRoot("", Access::ReadWrite, Share::Exclusive, false, tmp), S_Ok);
  std::string tmpName;
  ASSERT_EQ(tmp->GetName(tmpName), S_Ok);
  EXPECT_TRUE(fs::exists(tmpName));
  ASSERT_EQ(src->CopyTo(*tmp), S_Ok);
  EXPECT_EQ(Names(*tmp), Names(*src));
  EXPECT_EQ(Get(*tmp, "Info"), Pattern(20, 3));
  StoragePtr plan;
  ASSERT_EQ(tmp->OpenStorage("3", Access::ReadWrite, false, plan), S_Ok);
  EXPECT_EQ(Get(*plan, "10"), Pattern(9000, 2));
  EXPECT_EQ(Get(*plan, "Info"), Pattern(600, 1));
  plan.reset();
  tmp.reset();
  EXPECT_FALSE(fs::exists(tmpName));  // a temporary file goes with its root
}

// Copies of a tree share their streams' bytes until one side writes: a write, an overwrite or a
// size change through one copy never shows in another (the revert base, a copy's source, the file).
TEST_F(StorageTest, ChangesToAStreamStayInTheCopyThatMadeThem) {
  {
    StoragePtr r = Create("w.mvp");
    Put(*r, "A", Pattern(5000, 1));
    Put(*r, "B", Pattern(70, 2));
  }
  StoragePtr r = Open("w.mvp", Access::ReadWrite, true);
  auto overwrite = [](Storage& st, const std::string& name, std::uint64_t size) {
    StreamPtr s;
    ASSERT_EQ(st.OpenStream(name, Access::ReadWrite, s), S_Ok);
    const Bytes b = Pattern(10, 9);
    std::size_t done = 0;
    ASSERT_EQ(s->Write(b.data(), b.size(), done), S_Ok);
    if (size) {
      ASSERT_EQ(s->SetSize(size), S_Ok);
    }
  };
  overwrite(*r, "A", 0);
  overwrite(*r, "B", 20);
  ASSERT_EQ(r->Revert(), S_Ok);
  EXPECT_EQ(Get(*r, "A"), Pattern(5000, 1));
  EXPECT_EQ(Get(*r, "B"), Pattern(70, 2));

  StoragePtr copy;
  ASSERT_EQ(CreateRoot("", Access::ReadWrite, Share::Exclusive, false, copy), S_Ok);
  ASSERT_EQ(r->CopyTo(*copy), S_Ok);
  overwrite(*r, "A", 0);
  ASSERT_EQ(r->Commit(), S_Ok);
  overwrite(*r, "B", 3);  // after the commit: not in the file
  const Bytes written = Pattern(10, 9);
  Bytes a = Pattern(5000, 1);
  std::copy(written.begin(), written.end(), a.begin());
  EXPECT_EQ(Get(*copy, "A"), Pattern(5000, 1));
  EXPECT_EQ(Get(*r, "B"), Bytes(written.begin(), written.begin() + 3));
  r.reset();
  StoragePtr file = Open("w.mvp");
  EXPECT_EQ(Get(*file, "A"), a);
  EXPECT_EQ(Get(*file, "B"), Pattern(70, 2));
}

TEST_F(StorageTest, StreamPositionsAndAccess) {
  StoragePtr root = Create("s.mvp");
  StreamPtr s, c;
  ASSERT_EQ(root->CreateStream("S", Access::ReadWrite, s), S_Ok);
  std::uint64_t pos = 0;
  std::size_t done = 0;
  ASSERT_EQ(s->Seek(4, SeekOrigin::Begin, pos), S_Ok);
  ASSERT_EQ(s->Write("xy", 2, done), S_Ok);
  Status second = S_Ok;
  Get(*root, "S", &second);
  EXPECT_EQ(second, E_AccessDenied);  // still open: a second open is refused
  ASSERT_EQ(s->Clone(c), S_Ok);
  ASSERT_EQ(c->Seek(0, SeekOrigin::Begin, pos), S_Ok);
  char buf[8] = {};
  ASSERT_EQ(c->Read(buf, sizeof buf, done), S_Ok);
  EXPECT_EQ(done, 6u);
  EXPECT_EQ(std::string(buf, 6), std::string("\0\0\0\0xy", 6));
  EXPECT_EQ(s->Seek(-7, SeekOrigin::End, pos), E_InvalidFunction);
  ASSERT_EQ(s->Seek(-1, SeekOrigin::End, pos), S_Ok);
  EXPECT_EQ(pos, 5u);
  // A write across the end overwrites what lies before it and grows the stream; one at the end appends.
  ASSERT_EQ(s->Write("pq", 2, done), S_Ok);
  ASSERT_EQ(s->Write("r", 1, done), S_Ok);
  ASSERT_EQ(c->Seek(0, SeekOrigin::Begin, pos), S_Ok);
  ASSERT_EQ(c->Read(buf, sizeof buf, done), S_Ok);
  EXPECT_EQ(std::string(buf, done), std::string("\0\0\0\0xpqr", 8));
  s.reset();
  c.reset();

  StreamPtr ro;
  ASSERT_EQ(root->OpenStream("S", Access::Read, ro), S_Ok);
  EXPECT_EQ(ro->Write("z", 1, done), E_AccessDenied);
  EXPECT_EQ(done, 0u);
  root.reset();
  ro.reset();
  StoragePtr readOnly = Open("s.mvp");
  EXPECT_EQ(readOnly->CreateStream("T", Access::ReadWrite, s), E_AccessDenied);
  EXPECT_EQ(readOnly->DestroyElement("S"), E_AccessDenied);
}

TEST_F(StorageTest, SharingModesKeepOtherOpenersOut) {
  StoragePtr a = Create("x.mvp");
  a.reset();
  StoragePtr first = Open("x.mvp", Access::ReadWrite);
  StoragePtr second;
  EXPECT_EQ(OpenRoot(File("x.mvp"), Access::Read, Share::DenyWrite, false, second), E_ShareViolation);
  first.reset();
  EXPECT_EQ(OpenRoot(File("x.mvp"), Access::Read, Share::DenyWrite, false, first), S_Ok);
  EXPECT_EQ(OpenRoot(File("x.mvp"), Access::Read, Share::DenyWrite, false, second), S_Ok);
}

TEST_F(StorageTest, DamagedAndForeignFilesAreRefused) {
  std::ofstream(File("plain.txt")) << "just some text\r\n";
  {
    StoragePtr r = Create("good.mvp");
    Put(*r, "Info", Pattern(10000, 1));
  }
  std::ifstream in(File("good.mvp"), std::ios::binary);
  const Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto write = [&](const std::string& name, Bytes b) {
    std::ofstream(File(name), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  };
  write("header-only.mvp", Bytes(good.begin(), good.begin() + 512));
  write("cut.mvp", Bytes(good.begin(), good.begin() + good.size() / 2));
  Bytes badFat = good;
  for (std::size_t i = 76; i < 512; ++i) badFat[i] = 0xEE;  // the sector table points nowhere
  write("badfat.mvp", badFat);

  const struct {
    const char* file;
    Status isStorage;
    Status open;
  } cases[] = {
      {"plain.txt", S_False, E_InvalidHeader},     {"missing.mvp", E_FileNotFound, E_FileNotFound},
      {"header-only.mvp", S_Ok, E_DocfileCorrupt}, {"cut.mvp", S_Ok, E_DocfileCorrupt},
      {"badfat.mvp", S_Ok, E_DocfileCorrupt},
  };
  // The refusal is the caller's to word: the compound-file library's own checks of a damaged file
  // say nothing on standard error ahead of it.
  ::testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    EXPECT_EQ(IsStorageFile(File(c.file)), c.isStorage) << c.file;
    StoragePtr r;
    EXPECT_EQ(OpenRoot(File(c.file), Access::Read, Share::DenyWrite, false, r), c.open) << c.file;
    EXPECT_FALSE(r);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(StatusText(E_DocfileCorrupt).find("corrupt"), std::string::npos);
}

// A FAT or mini FAT chain that turns back on itself within its stream's length would give the
// stream's first sectors again in place of its own: refused, naming the stream.
TEST_F(StorageTest, AChainThatLoopsWithinItsStreamIsRefusedNamingIt) {
  {
    StoragePtr r = Create("chains.mvp");
    Put(*r, "Big", Pattern(10000, 1));  // FAT sectors of 512
    Put(*r, "Small", Pattern(300, 2));  // mini sectors of 64
  }
  std::ifstream in(File("chains.mvp"), std::ios::binary);
  const Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [](const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
  };
  auto sector = [](std::uint32_t s) { return std::size_t(s + 1) * 512; };
  // The directory entry of the stream of that name (its first sector at byte 116).
  auto first_of = [&](const std::string& name) -> std::uint32_t {
    const std::size_t dir = sector(u32(good, 48));
    for (std::size_t e = dir; e + 128 <= dir + 512; e += 128) {
      std::string n;
      for (std::size_t k = 0; k + 2 < std::size_t(good[e + 64]); k += 2) n += char(good[e + k]);
      if (n == name) return u32(good, e + 116);
    }
    ADD_FAILURE() << name;
    return 0;
  };
  // The third sector of the chain made to lead back to the second.
  auto loop = [&](std::size_t table, std::uint32_t first) {
    Bytes b = good;
    const std::uint32_t second = u32(b, table + 4 * first), third = u32(b, table + 4 * second);
    for (int k = 0; k < 4; ++k) b[table + 4 * third + k] = std::uint8_t(second >> (8 * k));
    return b;
  };
  const std::size_t fat = sector(u32(good, 76)), miniFat = sector(u32(good, 60));
  const struct {
    Bytes bytes;
    const char* named;
  } cases[] = {
      {good, ""},
      {loop(fat, first_of("Big")), "the stream \"Big\" runs through sector"},
      {loop(miniFat, first_of("Small")), "the stream \"Small\" runs through sector"},
  };
  for (const auto& c : cases) {
    NodePtr tree;
    std::string problem;
    const Status s = ReadCompoundTree(c.bytes, tree, 32, &problem);
    if (*c.named == 0) {
      EXPECT_EQ(s, S_Ok);
      EXPECT_EQ(problem, "");
      continue;
    }
    EXPECT_EQ(s, E_DocfileCorrupt) << c.named;
    EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
  }
}

// A folder on a file system mounted read-only is told as that, not as a right refused: the user
// who reads "Access is denied." looks for the rights of a folder they may well have.
TEST_F(StorageTest, AReadOnlyFileSystemIsToldAsSuch) {
  {
    StoragePtr r = Create("kept.mvp");
    Put(*r, "Info", Pattern(100, 3));
  }
  // A child of its own mount namespace (a user namespace too where the test is not privileged)
  // mounts the folder read-only over itself; its exit code is the number of checks that failed.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0) {
      const uid_t uid = ::getuid();
      const gid_t gid = ::getgid();
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(100);
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
      std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    // Nothing mounted here may reach the namespace of the tests.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(100);
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      ::_exit(100);
    int failed = 0;
    StoragePtr r;
    failed += CreateRoot(File("new.mvp"), Access::ReadWrite, Share::Exclusive, false, r) != E_WriteProtect;
    failed += CreateRoot(File("kept.mvp"), Access::ReadWrite, Share::Exclusive, true, r) != E_WriteProtect;
    failed += OpenRoot(File("kept.mvp"), Access::ReadWrite, Share::Exclusive, false, r) != E_WriteProtect;
    failed += OpenRoot(File("kept.mvp"), Access::Read, Share::DenyWrite, false, r) != S_Ok;
    ::_exit(failed);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "no mount namespace may be made here to mount a folder read-only";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "checks failed on the read-only file system";
  EXPECT_EQ(StatusText(E_WriteProtect), "The media is write protected (a read-only file system).");
  EXPECT_EQ(StatusFromErrno(EROFS, E_WriteFault), E_WriteProtect);
  EXPECT_EQ(StatusFromErrno(EACCES, E_WriteFault), E_AccessDenied);
}

TEST_F(StorageTest, ConvertKeepsOldContentInContentsStream) {
  std::ofstream(File("old.txt"), std::ios::binary) << "old content";
  StoragePtr r;
  ASSERT_EQ(ConvertRoot(File("old.txt"), Access::ReadWrite, Share::Exclusive, false, r), S_Ok);
  r.reset();
  StoragePtr again;
  EXPECT_EQ(ConvertRoot(File("old.txt"), Access::ReadWrite, Share::Exclusive, false, again), E_FileAlreadyExists);
  StoragePtr root = Open("old.txt");
  const std::string text = "old content";
  EXPECT_EQ(Get(*root, "CONTENTS"), Bytes(text.begin(), text.end()));
}

// A file is written straight from the tree; it holds exactly the bytes of the tree's image in
// memory, whatever the mix of streams kept in small and in big sectors, and the independent reader
// sees every stream. A tree that cannot be written leaves the old file as it was and no other file.
TEST_F(StorageTest, SavedFileHoldsTheTreeImageByteForByte) {
  auto Stream = [](const std::string& name, std::size_t size, unsigned seed) {
    NodePtr n = NewStreamNode(name);
    n->data.Assign(Pattern(size, seed));
    return n;
  };
  struct Case {
    const char* what;
    std::vector<std::size_t> sizes;  // streams of one storage below the root
  } cases[] = {
      {"no streams", {}},
      {"an empty stream", {0}},
      {"either side of the small-sector limit", {4095, 4096, 4097}},
      {"small streams over many small sectors", std::vector<std::size_t>(300, 700)},
      {"big streams among small ones", {17000, 3, 2000000, 64, 65536, 65537, 4096 * 3 + 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NodePtr root = NewStorageNode("Root Entry");
    root->clsid = Id(1);
    NodePtr inner = NewStorageNode("frames");
    inner->clsid = Id(50);
    inner->modified = 133000000000000000ull;
    std::set<std::string> expected = {"S frames " + GuidText(Id(50))};
    unsigned seed = 0;
    for (std::size_t size : c.sizes) {
      const std::string name = "s" + std::to_string(++seed);
      InsertChild(*inner, Stream(name, size, seed));
      expected.insert("F frames/" + name + " " + std::to_string(size) + " " + Hex(Pattern(size, seed)));
    }
    InsertChild(*root, inner);
    InsertChild(*root, Stream("Info", 10, 99));
    expected.insert("F Info 10 " + Hex(Pattern(10, 99)));

    Bytes image;
    ASSERT_EQ(SerializeCompoundFile(*root, image), S_Ok);
    ASSERT_EQ(SaveCompoundFile(File("t.mvp"), *root), S_Ok);
    std::ifstream in(File("t.mvp"), std::ios::binary);
    const Bytes saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(saved.size(), image.size());
    EXPECT_TRUE(saved == image);

    std::istringstream out(RunCommand("/usr/bin/python3 " MV_TEST_DATA_DIR "/olelist.py '" + File("t.mvp") + "'"));
    std::string line;
    std::getline(out, line);
    EXPECT_EQ(line, "R " + GuidText(Id(1)));
    std::set<std::string> seen;
    while (std::getline(out, line)) seen.insert(line);
    EXPECT_EQ(seen, expected);
  }

  // A bad name deep in the tree is found only after the writing has begun.
  Bytes before;
  {
    std::ifstream in(File("t.mvp"), std::ios::binary);
    before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  NodePtr root = NewStorageNode("Root Entry");
  InsertChild(*root, Stream("big", 300000, 1));
  NodePtr bad = NewStreamNode("a/b");
  bad->data.Assign(Pattern(10, 2));
  root->children.push_back(bad);
  EXPECT_EQ(SaveCompoundFile(File("t.mvp"), *root), E_InvalidName);
  std::ifstream in(File("t.mvp"), std::ios::binary);
  const Bytes after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(after == before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}
