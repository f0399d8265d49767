// The roll-former database on the embedded Firebird engine (the client library's object API).
#include "DataModule.h"

#include <cerrno>
#include <charconv>

#include <firebird/Interface.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "interface/PluginHelpers.h"
#include "system/AtomicFile.h"
#include "system/Folders.h"
#include "system/Process.h"

namespace fs = std::filesystem;
using Firebird::FbException;
using Firebird::IStatus;
using Firebird::ThrowStatusWrapper;

namespace {

constexpr const char* User = "SYSDBA";
constexpr int CharSetUtf8 = 4;

template <class T>
void Free(T* p) {
  p->release();
}
void Free(Firebird::IXpbBuilder* p) { p->dispose(); }

// Releases a Firebird interface on every path.
template <class T>
class TRef {
 public:
  explicit TRef(T* p = nullptr) : FP(p) {}
  ~TRef() { reset(); }
  TRef(const TRef&) = delete;
  TRef& operator=(const TRef&) = delete;
  void reset(T* p = nullptr) {
    if (FP) Free(FP);
    FP = p;
  }
  T* get() const { return FP; }
  T* operator->() const { return FP; }
  T* release() {
    T* p = FP;
    FP = nullptr;
    return p;
  }

 private:
  T* FP;
};

// Parameter blocks of the services manager.
class TBlock {
 public:
  explicit TBlock(std::initializer_list<unsigned char> start) : FBytes(start) {}
  TBlock& Tag(unsigned char t) {
    FBytes.push_back(t);
    return *this;
  }
  TBlock& String1(unsigned char t, const std::string& s) {  // one-byte length
    if (s.size() > 255) throw EDatabaseError("Parameter too long: " + s);
    FBytes.push_back(t);
    FBytes.push_back(static_cast<unsigned char>(s.size()));
    FBytes.insert(FBytes.end(), s.begin(), s.end());
    return *this;
  }
  TBlock& String2(unsigned char t, const std::string& s) {  // two-byte length
    if (s.size() > 65535) throw EDatabaseError("Parameter too long");
    FBytes.push_back(t);
    FBytes.push_back(static_cast<unsigned char>(s.size() & 0xFF));
    FBytes.push_back(static_cast<unsigned char>(s.size() >> 8));
    FBytes.insert(FBytes.end(), s.begin(), s.end());
    return *this;
  }
  TBlock& Int4(unsigned char t, std::uint32_t v) {
    FBytes.push_back(t);
    for (int i = 0; i < 4; ++i) FBytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
  TBlock& Byte(unsigned char t, unsigned char v) {
    FBytes.push_back(t);
    FBytes.push_back(v);
    return *this;
  }
  unsigned Length() const { return unsigned(FBytes.size()); }
  const unsigned char* Data() const { return FBytes.data(); }

 private:
  std::vector<unsigned char> FBytes;
};

// The statements of a schema script: ";" ends a statement unless "SET TERM" chose another
// terminator; "--" starts a comment line.
std::vector<std::string> SplitScript(const std::string& text) {
  std::vector<std::string> out;
  std::string term = ";", cur;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line.compare(first, 2, "--") == 0) continue;
    if (cur.empty() && (line.compare(first, 8, "SET TERM") == 0 || line.compare(first, 8, "set term") == 0)) {
      std::istringstream words(line.substr(first + 8));
      words >> term;
      continue;
    }
    cur += line + "\n";
    const auto end = cur.find_last_not_of(" \t\r\n");
    if (end != std::string::npos && end + 1 >= term.size() &&
        cur.compare(end + 1 - term.size(), term.size(), term) == 0) {
      out.push_back(cur.substr(0, end + 1 - term.size()));
      cur.clear();
    }
  }
  return out;
}

}  // namespace

// ---- engine

struct TdmSQL::TEngine {
  Firebird::IMaster* Master = Firebird::fb_get_master_interface();
  Firebird::IProvider* Provider = Master->getDispatcher();
  Firebird::IUtil* Util = Master->getUtilInterface();
  TRef<Firebird::IAttachment> Attachment;
  TRef<Firebird::ITransaction> Transaction;
  std::map<std::string, Firebird::IStatement*> Statements;

  ~TEngine() {
    Disconnect();
    Provider->release();
  }

  std::string Text(const FbException& e) const {
    char buf[2048];
    Util->formatStatus(buf, sizeof buf, e.getStatus());
    return buf;
  }

  std::vector<unsigned char> Dpb(bool create) {
    ThrowStatusWrapper st(Master->getStatus());
    TRef<Firebird::IXpbBuilder> b(Util->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0));
    b->insertString(&st, isc_dpb_user_name, User);
    b->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    if (create) b->insertString(&st, isc_dpb_set_db_charset, "UTF8");
    const unsigned char* p = b->getBuffer(&st);
    std::vector<unsigned char> out(p, p + b->getBufferLength(&st));
    st.dispose();
    return out;
  }

  void Connect(const std::string& path, bool create) {
    ThrowStatusWrapper st(Master->getStatus());
    try {
      const auto dpb = Dpb(create);
      Attachment.reset(create ? Provider->createDatabase(&st, path.c_str(), unsigned(dpb.size()), dpb.data())
                              : Provider->attachDatabase(&st, path.c_str(), unsigned(dpb.size()), dpb.data()));
      Transaction.reset(Attachment->startTransaction(&st, 0, nullptr));
    } catch (const FbException& e) {
      const std::string text = Text(e);
      st.dispose();
      Disconnect();
      throw EDatabaseError(text);
    }
    st.dispose();
  }

  void Disconnect() {
    for (auto& [sql, s] : Statements) s->release();
    Statements.clear();
    Transaction.reset();  // releasing an active transaction rolls it back
    if (Attachment.get()) {
      ThrowStatusWrapper st(Master->getStatus());
      try {
        Attachment->detach(&st);
        Attachment.release();
      } catch (const FbException&) {
        Attachment.reset();
      }
      st.dispose();
    }
  }

  void Commit(bool retain) {
    ThrowStatusWrapper st(Master->getStatus());
    try {
      if (retain)
        Transaction->commitRetaining(&st);
      else {
        Transaction->commit(&st);
        Transaction.release();
      }
    } catch (const FbException& e) {
      const std::string text = Text(e);
      st.dispose();
      throw EDatabaseError(text);
    }
    st.dispose();
  }

  Firebird::IStatement* Prepare(ThrowStatusWrapper& st, const std::string& sql) {
    auto it = Statements.find(sql);
    if (it != Statements.end()) return it->second;
    Firebird::IStatement* s =
        Attachment->prepare(&st, Transaction.get(), 0, sql.c_str(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Statements[sql] = s;
    return s;
  }

  void PutBlob(ThrowStatusWrapper& st, const std::string& bytes, ISC_QUAD& id) {
    TRef<Firebird::IBlob> blob(Attachment->createBlob(&st, Transaction.get(), &id, 0, nullptr));
    for (std::size_t at = 0; at < bytes.size(); at += 32768) {
      const auto n = std::min<std::size_t>(32768, bytes.size() - at);
      blob->putSegment(&st, unsigned(n), bytes.data() + at);
    }
    blob->close(&st);
    blob.release();  // closing released it
  }

  // The input message: each parameter's type is set from the value given.
  Firebird::IMessageMetadata* InputMetadata(ThrowStatusWrapper& st, Firebird::IStatement* s,
                                            const std::vector<TParam>& params) {
    TRef<Firebird::IMessageMetadata> meta(s->getInputMetadata(&st));
    if (meta->getCount(&st) != params.size()) throw EDatabaseError("Wrong number of parameters");
    TRef<Firebird::IMetadataBuilder> b(meta->getBuilder(&st));
    for (unsigned i = 0; i < params.size(); ++i) {
      const TParam& p = params[i];
      b->setScale(&st, i, 0);
      if (std::holds_alternative<std::int64_t>(p)) {
        b->setType(&st, i, SQL_INT64 + 1);
        b->setLength(&st, i, 8);
      } else if (std::holds_alternative<double>(p)) {
        b->setType(&st, i, SQL_DOUBLE + 1);
        b->setLength(&st, i, 8);
      } else if (const auto* t = std::get_if<std::string>(&p)) {
        if (t->size() > 32765) throw EDatabaseError("Text too long for the database");
        b->setType(&st, i, SQL_VARYING + 1);
        b->setCharSet(&st, i, CharSetUtf8);
        b->setLength(&st, i, unsigned(std::max<std::size_t>(t->size(), 1)));
      } else {
        b->setType(&st, i, SQL_BLOB + 1);
        b->setSubType(&st, i, 0);
        b->setLength(&st, i, sizeof(ISC_QUAD));
      }
    }
    return b->getMetadata(&st);
  }

  void Fill(ThrowStatusWrapper& st, Firebird::IMessageMetadata* meta, const std::vector<TParam>& params,
            std::vector<unsigned char>& buf) {
    buf.assign(meta->getMessageLength(&st), 0);
    for (unsigned i = 0; i < params.size(); ++i) {
      unsigned char* at = buf.data() + meta->getOffset(&st, i);
      const short notNull = 0;
      std::memcpy(buf.data() + meta->getNullOffset(&st, i), &notNull, sizeof notNull);
      const TParam& p = params[i];
      if (const auto* n = std::get_if<std::int64_t>(&p))
        std::memcpy(at, n, 8);
      else if (const auto* d = std::get_if<double>(&p))
        std::memcpy(at, d, 8);
      else if (const auto* t = std::get_if<std::string>(&p)) {
        const auto len = static_cast<std::uint16_t>(t->size());
        std::memcpy(at, &len, 2);
        std::memcpy(at + 2, t->data(), t->size());
      } else {
        ISC_QUAD id{};
        PutBlob(st, std::get<TBlobBytes>(p).Bytes, id);
        std::memcpy(at, &id, sizeof id);
      }
    }
  }

  std::optional<std::int64_t> Execute(const std::string& sql, const std::vector<TParam>& params) {
    ThrowStatusWrapper st(Master->getStatus());
    try {
      auto result = Run(st, sql, params);
      st.dispose();
      return result;
    } catch (const FbException& e) {
      const std::string text = Text(e);
      st.dispose();
      throw EDatabaseError(text);
    }
  }

  std::optional<std::int64_t> Run(ThrowStatusWrapper& st, const std::string& sql, const std::vector<TParam>& params) {
    if (!Transaction.get()) throw EDatabaseError("The database is not open");
    Firebird::IStatement* s = Prepare(st, sql);
    TRef<Firebird::IMessageMetadata> in(InputMetadata(st, s, params));
    std::vector<unsigned char> inBuf;
    Fill(st, in.get(), params, inBuf);
    TRef<Firebird::IMessageMetadata> outMeta(s->getOutputMetadata(&st));
    if (outMeta->getCount(&st) == 0) {
      s->execute(&st, Transaction.get(), in.get(), inBuf.data(), nullptr, nullptr);
      return std::nullopt;
    }
    TRef<Firebird::IMetadataBuilder> ob(outMeta->getBuilder(&st));
    for (unsigned i = 0; i < outMeta->getCount(&st); ++i) {
      ob->setType(&st, i, SQL_INT64 + 1);
      ob->setLength(&st, i, 8);
      ob->setScale(&st, i, 0);
    }
    TRef<Firebird::IMessageMetadata> out(ob->getMetadata(&st));
    std::vector<unsigned char> outBuf(out->getMessageLength(&st));
    std::int64_t value = 0;
    short isNull = 0;
    if (s->getType(&st) == isc_info_sql_stmt_select) {
      TRef<Firebird::IResultSet> rs(s->openCursor(&st, Transaction.get(), in.get(), inBuf.data(), out.get(), 0));
      const bool row = rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK;
      rs->close(&st);
      rs.release();
      if (!row) return std::nullopt;
    } else {
      s->execute(&st, Transaction.get(), in.get(), inBuf.data(), out.get(), outBuf.data());
    }
    std::memcpy(&isNull, outBuf.data() + out->getNullOffset(&st, 0), sizeof isNull);
    if (isNull) return std::nullopt;
    std::memcpy(&value, outBuf.data() + out->getOffset(&st, 0), 8);
    return value;
  }

  // Starts a service action and waits for its end, reading its output.
  void RunService(const TBlock& action) {
    ThrowStatusWrapper st(Master->getStatus());
    try {
      TBlock attach({isc_spb_version, isc_spb_current_version});
      attach.String1(isc_spb_user_name, User);
      TRef<Firebird::IService> svc(Provider->attachServiceManager(&st, "service_mgr", attach.Length(), attach.Data()));
      svc->start(&st, action.Length(), action.Data());
      const unsigned char items[] = {isc_info_svc_line};
      unsigned char out[4096];
      for (bool more = true; more;) {
        svc->query(&st, 0, nullptr, sizeof items, items, sizeof out, out);
        more = false;
        for (const unsigned char* p = out; p < out + sizeof out && *p != isc_info_end;) {
          const unsigned char tag = *p++;
          if (tag == isc_info_truncated) {
            more = true;
            break;
          }
          if (tag != isc_info_svc_line || p + 2 > out + sizeof out) break;
          const unsigned len = p[0] | (p[1] << 8);
          p += 2 + len;
          if (len > 0) more = true;
        }
      }
      svc->detach(&st);
      svc.release();
    } catch (const FbException& e) {
      const std::string text = Text(e);
      st.dispose();
      throw EDatabaseError(text);
    }
    st.dispose();
  }
};

// ---- process-wide state

void EnsureFirebirdEnvironment() {
  if (!sys::GetEnvironmentVariable("FIREBIRD_LOCK").empty()) return;
  const std::string lock = sys::CreateUniqueFolder(sys::IncludeTrailingPathDelimiter(sys::TempDir()) + "morvanta-fb-");
  if (!lock.empty()) sys::SetEnvironmentVariable("FIREBIRD_LOCK", lock);
}

namespace {
std::unique_ptr<TdmSQL> GDataModule;
}

TdmSQL& dmSQL() {
  if (!GDataModule) GDataModule = std::make_unique<TdmSQL>();
  return *GDataModule;
}

void FreeDataModule() { GDataModule.reset(); }

TdmSQL::TdmSQL() {
  EnsureFirebirdEnvironment();
  FEngine = std::make_unique<TEngine>();
}

TdmSQL::~TdmSQL() {
  FEngine.reset();
  DeleteDB();
}

// ---- files and folders

std::string TdmSQL::WorkFolder() {
  return sys::IncludeTrailingPathDelimiter(sys::UserConfigHome()) + "Morvanta/Plandry/";
}

std::string TdmSQL::SchemaFile() {
  for (const std::string& dir : {PluginFolder(), sys::ProgramDir()}) {
    const std::string path = sys::IncludeTrailingPathDelimiter(dir) + "MakeFactoryDB.sql";
    if (!dir.empty() && sys::FileExists(path)) return path;
  }
  return {};
}

bool TdmSQL::ValidProjectName(const std::string& Name) {
  if (Name.empty() || Name == "." || Name.find("..") != std::string::npos) return false;
  for (unsigned char c : Name)
    if (c == '/' || c == '\\' || c < 0x20) return false;
  return true;
}

// Working folders are named "export-<process id>-XXXXXX"; one whose process has ended is stale.
void TdmSQL::RemoveStaleWorkDirs() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(WorkFolder(), ec)) {
    const std::string name = e.path().filename().string();
    if (name == "rfd$$$") {
      fs::remove(e.path(), ec);
      continue;
    }
    if (name.rfind("export-", 0) != 0) continue;
    // Only a folder named as this program names its own: the process id in whole digits, then
    // "-" and the six characters mkdtemp made. "export-12abc" is someone else's, never removed
    // as process 12's.
    const std::size_t dash = name.find('-', 7);
    if (dash == std::string::npos || dash == 7 || name.size() != dash + 7) continue;
    long pid = 0;
    const auto [stop, error] = std::from_chars(name.data() + 7, name.data() + dash, pid);
    if (error != std::errc() || stop != name.data() + dash) continue;
    if (pid > 0 && pid <= INT_MAX && !sys::ProcessExists(int(pid))) fs::remove_all(e.path(), ec);
  }
}

bool TdmSQL::MakeDB(const std::string& ProjectName) {
  if (!ValidProjectName(ProjectName)) {
    gui::MessageDlg(
        FormatText(gui::Translate("The project name \"%s\" cannot name the roll-former file: it must not be "
                                  "empty or hold \"/\", \"\\\", \"..\" or control characters"),
                   ProjectName),
        gui::TMsgDlgType::mtError, gui::mbOK);
    return false;
  }
  const std::string schema = SchemaFile();
  if (schema.empty()) throw std::runtime_error("TdmSQL.MakeDB could not find MakeFactoryDB.sql");
  ExportFile = sys::IncludeTrailingPathDelimiter(ExportDir) + ProjectName + (EncryptedTooling ? ".rfdx" : ".rfd");
  if (!Blind && sys::FileExists(ExportFile) &&
      gui::MessageDlg(gui::Translate("Rollformer file already exists - replace?"), gui::TMsgDlgType::mtConfirmation,
                      gui::mbYesNo) != gui::mrYes)
    return false;
  DeleteDB();
  sys::ForceDirectories(WorkFolder());
  RemoveStaleWorkDirs();
  const std::string dir =
      sys::CreateUniqueFolder(WorkFolder() + "export-" + std::to_string(sys::CurrentProcessId()) + "-");
  if (dir.empty()) {
    gui::MessageDlg(gui::Translate("Failed to create export file"), gui::TMsgDlgType::mtError, gui::mbOK);
    return false;
  }
  FWorkDir = dir + "/";
  TempDBFile = FWorkDir + "rfd.fdb";
  try {
    FEngine->Connect(TempDBFile, true);
    RunSchema();
    FEngine->Disconnect();
  } catch (const std::exception& e) {
    FEngine->Disconnect();
    gui::MessageDlg(gui::Translate("Failed to create export file") + "\n" + e.what(), gui::TMsgDlgType::mtError,
                    gui::mbOK);
    return false;
  }
  return true;
}

void TdmSQL::RunSchema() {
  std::ifstream in(SchemaFile(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  for (const auto& statement : SplitScript(text.str())) FEngine->Execute(statement, {});
  FEngine->Commit(false);
}

bool TdmSQL::OpenDB() {
  try {
    FEngine->Connect(TempDBFile, false);
    return true;
  } catch (const EDatabaseError& e) {
    gui::ShowMessage(e.what());
    return false;
  }
}

void TdmSQL::Commit() { FEngine->Commit(false); }
void TdmSQL::CloseDB() { FEngine->Disconnect(); }

std::optional<std::int64_t> TdmSQL::Execute(const std::string& Sql, const std::vector<TParam>& Params) {
  return FEngine->Execute(Sql, Params);
}

void TdmSQL::GBakDB() {
  CloseDB();
  TBlock action({isc_action_svc_backup});
  action.String2(isc_spb_dbname, TempDBFile).String2(isc_spb_bkp_file, TempDBFile + "gbak").Tag(isc_spb_verbose);
  FEngine->RunService(action);
  if (!sys::FileExists(TempDBFile + "gbak")) throw EDatabaseError("The back-up of the roll-former database failed");
}

void TdmSQL::MakeRO() {
  const std::string target = FWorkDir + "export.rfd";
  TBlock action({isc_action_svc_restore});
  action.String2(isc_spb_bkp_file, TempDBFile + "gbak")
      .String2(isc_spb_dbname, target)
      .Int4(isc_spb_options, isc_spb_res_create)
      .Byte(isc_spb_res_access_mode, isc_spb_res_am_readonly)
      .Tag(isc_spb_verbose);
  FEngine->RunService(action);
  if (!sys::FileExists(target)) throw EDatabaseError("The restore of the roll-former database failed");
  // The services manager may finish without reporting a failed restore: open what it made.
  FEngine->Connect(target, false);
  FEngine->Execute("SELECT COUNT(*) FROM PROJECT", {});
  FEngine->Disconnect();
  TempDBFile = target;
}

bool TdmSQL::CopyDB() {
  std::vector<std::uint8_t> bytes;
  int err = sys::ReadWholeFile(TempDBFile, bytes, std::uint64_t(1) << 40);
  if (err == 0) err = sys::WriteFileAtomic(ExportFile, bytes.data(), bytes.size());
  if (err != 0) {
    // "Busy" only where another program holds the file; otherwise the system's own cause (a full
    // disk, a folder that may not be written).
    const bool busy = err == EBUSY || err == ETXTBSY;
    gui::MessageDlg(busy ? ExportFile + gui::Translate(" busy - not created") + "\n" + sys::ErrnoText(err)
                         : ExportFile + gui::Translate(" not created: ") + sys::ErrnoText(err),
                    gui::TMsgDlgType::mtError, gui::mbOK);
    return false;
  }
  return true;
}

void TdmSQL::DeleteDB() {
  if (FEngine) FEngine->Disconnect();
  if (!FWorkDir.empty()) {
    std::error_code ec;
    fs::remove_all(FWorkDir, ec);
  }
  FWorkDir.clear();
  TempDBFile.clear();
}
