// The roll-former database's file operations on the embedded Firebird engine: a private working
// database made from the schema script, one transaction for the rows of an export, then a
// back-up and a read-only restore through the services manager, written into the export folder
// by a temporary file and a rename. No password is needed or kept: the embedded engine trusts
// the user SYSDBA.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// An error of the database engine, with the engine's own text.
class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A statement parameter: a whole number, a floating-point number, a text (UTF-8) or blob bytes.
struct TBlobBytes {
  std::string Bytes;
};
using TParam = std::variant<std::int64_t, double, std::string, TBlobBytes>;

class TdmSQL {
 public:
  TdmSQL();
  ~TdmSQL();
  TdmSQL(const TdmSQL&) = delete;
  TdmSQL& operator=(const TdmSQL&) = delete;

  // Makes a new working database from the schema script in a private folder of the work folder
  // (removing folders that earlier exports left behind) and chooses the export file from the
  // export folder and the project name. False, after telling the user, when the name cannot be a
  // file name, the database cannot be made, or the user keeps an existing export file.
  bool MakeDB(const std::string& ProjectName);
  // Connects to the working database and starts the export's transaction.
  bool OpenDB();
  // Commits the export's transaction.
  void Commit();
  // Ends the transaction (rolling back what was not committed) and disconnects.
  void CloseDB();
  // Backs the working database up (the back-up file beside it).
  void GBakDB();
  // Restores the back-up as a read-only database beside it.
  void MakeRO();
  // Writes the read-only database to the export file through a temporary file and a rename.
  bool CopyDB();
  // Removes the working folder and everything in it.
  void DeleteDB();

  // Runs a statement with the parameters; the first column of the first row returned (by
  // RETURNING or a SELECT), when there is one. Raises EDatabaseError.
  std::optional<std::int64_t> Execute(const std::string& Sql, const std::vector<TParam>& Params = {});

  std::string TempDBFile;  // the working database
  std::string ExportFile;  // chosen by MakeDB
  std::string ExportDir;   // set by the export driver
  bool Blind = false;      // no question before replacing an export file
  bool EncryptedTooling = false;

  // The folder under which working folders are made (the user's application-data folder).
  static std::string WorkFolder();
  // Where the schema script lies: beside the plug-in, else beside the program.
  static std::string SchemaFile();
  // Whether a project name can name the export file.
  static bool ValidProjectName(const std::string& Name);

 private:
  struct TEngine;
  std::unique_ptr<TEngine> FEngine;
  std::string FWorkDir;
  void RunSchema();
  void RemoveStaleWorkDirs();
};

// The data module of the plug-in (made on first use) and its finalisation.
TdmSQL& dmSQL();
void FreeDataModule();

// Sets FIREBIRD_LOCK to a private folder unless the environment already names one; the embedded
// engine reads it on its first attachment.
void EnsureFirebirdEnvironment();
