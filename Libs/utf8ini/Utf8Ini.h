// Settings and data files in the shape of an ini file, held in memory and kept in UTF-8.
//
// The whole file is read once at creation. Every WriteString (and every typed write, which goes
// through it) rewrites the whole file at once, so each single change lasts even if the program
// stops right after; the file is replaced in one step and is never seen half-written.
// Section and key names compare without letter case.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TUtf8Ini {
 public:
  // A missing file is an empty ini; it is created on the first write.
  explicit TUtf8Ini(std::string FileName);
  // An ini read from text held in memory, such as a deciphered file whose plain text must not
  // reach the disk. It has no file: writes change the copy in memory only (UpdateFile does
  // nothing) and Text gives the content as a file would hold it.
  struct TFromText {
    std::string_view Text;
  };
  explicit TUtf8Ini(TFromText Source);
  virtual ~TUtf8Ini() = default;
  TUtf8Ini(const TUtf8Ini&) = delete;
  TUtf8Ini& operator=(const TUtf8Ini&) = delete;

  const std::string& FileName() const { return FFileName; }
  bool InMemory() const { return FInMemory; }
  // The whole content in the form it is written: a UTF-8 byte-order mark, then each section with
  // its lines, CR LF line ends.
  std::string Text() const;

  std::string ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const;
  int ReadInteger(std::string_view Section, std::string_view Ident, int Default) const;
  bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;
  double ReadFloat(std::string_view Section, std::string_view Ident, double Default) const;

  // Sets the value and writes the whole file; a failed write raises EFCreateError and keeps the
  // value changed in memory.
  void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
  void WriteInteger(std::string_view Section, std::string_view Ident, int Value);
  void WriteBool(std::string_view Section, std::string_view Ident, bool Value);
  void WriteFloat(std::string_view Section, std::string_view Ident, double Value);

  // Key names of a section in file order; the list is cleared first.
  void ReadSection(std::string_view Section, std::vector<std::string>& Strings) const;
  void ReadSections(std::vector<std::string>& Strings) const;
  // The lines of a section as they stand ("key=value"); the list is cleared first.
  void ReadSectionValues(std::string_view Section, std::vector<std::string>& Strings) const;
  // A section exists when it holds at least one key.
  bool SectionExists(std::string_view Section) const;
  bool ValueExists(std::string_view Section, std::string_view Ident) const;

  // These change the copy in memory only; the next write or UpdateFile stores them.
  void EraseSection(std::string_view Section);
  void DeleteKey(std::string_view Section, std::string_view Ident);

  void UpdateFile();

  // Told by the typed reads when a key is there but its value does not convert to the type
  // ("integer", "Boolean" or "number"); the read gives its default all the same. A settings file
  // warns of such values, where a default taken in silence would hide the damage.
  using TBadValueHandler =
      std::function<void(std::string_view Section, std::string_view Ident, std::string_view Value, const char* Type)>;
  void SetBadValueHandler(TBadValueHandler Handler) { FBadValue = std::move(Handler); }

  // Drops every line of a section that is not of the form "key=value" (the reader keeps them,
  // and the next write would write them back) and every line holding a control character other
  // than a tab; returns them with their sections, "[section] line", in file order.
  std::vector<std::string> RemoveLinesThatAreNoValues();

 protected:
  // Appends the key names of one section to the list.
  void AppendKeys(std::string_view Section, std::vector<std::string>& Strings) const;

 private:
  struct TSection {
    std::string Name;
    std::vector<std::string> Lines;
  };

  void Load(std::string_view Text);
  const TSection* SectionByName(std::string_view Section) const;
  TSection* SectionByName(std::string_view Section);
  static int IndexOfName(const TSection& Section, std::string_view Ident);

  bool BadValue(std::string_view Section, std::string_view Ident, const char* Type) const;

  std::string FFileName;
  bool FInMemory = false;
  std::vector<TSection> FSections;
  TBadValueHandler FBadValue;
};

// Reads a key from the first section of an ordered list (most specific first) that holds it.
class TMultiSectionUtf8Ini : public TUtf8Ini {
 public:
  using TUtf8Ini::ReadBool;
  using TUtf8Ini::ReadFloat;
  using TUtf8Ini::ReadInteger;
  using TUtf8Ini::ReadSection;
  using TUtf8Ini::ReadString;
  using TUtf8Ini::TUtf8Ini;

  // The first section of the list that holds the key (also with an empty value), or "".
  std::string FindSection(const std::vector<std::string>& Sections, std::string_view Ident) const;

  // The value from the section FindSection names, read as the single-section read of the same
  // type reads it (so the default applies to a value that does not convert); the default when
  // no section holds the key.
  std::string ReadString(const std::vector<std::string>& Sections, std::string_view Ident,
                         std::string_view Default) const;
  int ReadInteger(const std::vector<std::string>& Sections, std::string_view Ident, int Default) const;
  bool ReadBool(const std::vector<std::string>& Sections, std::string_view Ident, bool Default) const;
  double ReadFloat(const std::vector<std::string>& Sections, std::string_view Ident, double Default) const;

  // Appends the key names of each section in turn; the list is not cleared, and a key of several
  // sections is listed once for each.
  void ReadSection(const std::vector<std::string>& Sections, std::vector<std::string>& Strings) const;
  // Appends the key names of one section; the list is not cleared.
  void AppendSection(std::string_view Section, std::vector<std::string>& Strings) const;
};

// The length of the UTF-8 sequence at At, or 0 when it is none (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate or beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view Text, std::size_t At);

// Locale-free conversions of the values in the files.
bool IniTextToInt(std::string_view Text, int& Value);
bool IniTextToFloat(std::string_view Text, double& Value);
std::string IniFloatToText(double Value);
