// Steel section classes: the roll-formed profiles that frames are made of.
//
//   TSection (5032)              identity and the dual-section flag
//   TSegmentableSection (5033)   adds nothing yet
//   TLightGaugeSection (5034)    adds nothing yet
//   TUSection (5035)             channel: web and two flanges (mm)
//   TCSection (5036)             channel with lips (mm)
//
// Sections are kept in the sections file "Sections.mvs" (a compound file whose stream "Info"
// holds one collection of sections) and are shown and compared as key-value rows.
#pragma once

#include "collections/Collections.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The rows of a key-value list editor as the section classes fill and read them; a dialog shows
// them in its property grid and hands the edited rows back.
class TKeyValueList {
 public:
  void Clear() { FRows.clear(); }
  void InsertRow(const std::string& Key, const std::string& Value, bool Append);
  // The value of the first row with this key; empty when there is none.
  std::string Value(std::string_view Key) const;
  void SetValue(std::string_view Key, const std::string& Value);
  const std::vector<std::pair<std::string, std::string>>& Rows() const { return FRows; }

 private:
  std::vector<std::pair<std::string, std::string>> FRows;
};

class TSection : public TObject {
 public:
  TSection(std::uint32_t ID, bool DualSection) : FID(ID), FDualSection(DualSection) {}
  TSection() = default;  // the default section: ID 0, not dual
  explicit TSection(TDStream& S);
  void Store(TDStream& S) const;

  std::uint32_t ID() const { return FID; }
  bool DualSection() const { return FDualSection; }
  bool IsDefault() const { return FID == 0; }
  std::string Caption() const { return GetCaption(); }
  // The name of the section's class, as the section type lists group sections.
  virtual std::string ClassName() const { return "TSection"; }

  // Implemented by the U and C sections; here they raise EAbstractError.
  virtual std::string GetCaption() const;
  // Clears the editor and adds the rows of the section's dimensions with empty values.
  virtual void PopulateKeyProps(TKeyValueList& Editor) const;
  // Clears the editor and adds the rows with the section's values.
  virtual void PopulateProps(TKeyValueList& Editor) const;
  // The editor's values describe this section (only the larger flange takes part); a value that
  // is not a number raises EConvertError.
  virtual bool PropsEquals(const TKeyValueList& Editor) const;

 protected:
  std::uint32_t FID = 0;
  bool FDualSection = false;
};

class TSegmentableSection : public TSection {
 public:
  using TSection::TSection;
  explicit TSegmentableSection(TDStream& S) : TSection(S) {}
  std::string ClassName() const override { return "TSegmentableSection"; }
};

class TLightGaugeSection : public TSegmentableSection {
 public:
  using TSegmentableSection::TSegmentableSection;
  explicit TLightGaugeSection(TDStream& S) : TSegmentableSection(S) {}
  std::string ClassName() const override { return "TLightGaugeSection"; }
};

class TUSection : public TLightGaugeSection {
 public:
  TUSection(double LeftFlange, double RightFlange, double Web, std::uint32_t ID, bool DualSection);
  TUSection();  // the default U section: web 89, flanges 41 and 40
  explicit TUSection(TDStream& S);
  void Store(TDStream& S) const;

  double LeftFlange() const { return FLeftFlange; }
  double RightFlange() const { return FRightFlange; }
  double Web() const { return FWeb; }
  // The larger of the two flanges (the right one when they are equal).
  double Flange() const { return GetFlange(); }
  double GetFlange() const;

  std::string ClassName() const override { return "TUSection"; }
  std::string GetCaption() const override;
  void PopulateKeyProps(TKeyValueList& Editor) const override;
  void PopulateProps(TKeyValueList& Editor) const override;
  bool PropsEquals(const TKeyValueList& Editor) const override;

 protected:
  double FLeftFlange = 41;
  double FRightFlange = 40;
  double FWeb = 89;
};

class TCSection : public TUSection {
 public:
  TCSection(double LeftFlange, double RightFlange, double Web, double Lip, std::uint32_t ID, bool DualSection);
  TCSection() = default;  // the default C section: the default U section with lip 10
  explicit TCSection(TDStream& S);
  void Store(TDStream& S) const;

  double Lip() const { return FLip; }

  std::string ClassName() const override { return "TCSection"; }
  std::string GetCaption() const override;
  void PopulateKeyProps(TKeyValueList& Editor) const override;
  void PopulateProps(TKeyValueList& Editor) const override;
  bool PropsEquals(const TKeyValueList& Editor) const override;

 protected:
  double FLip = 10;
};

// Registers the section classes (type ids 5032 to 5036) after the collection types.
void RegisterSectionTypes();

// A number in the platform's general format: up to 15 significant digits, no trailing zeros.
std::string FormatG(double Value);

// ---- the sections file ----

// The collection stored in the stream "Info" of a sections file. Raises ECompDocError when the
// file cannot be opened and EGetPutError when its stream is damaged or holds something other
// than a collection of sections, or two sections with one ID (the first would be taken for both);
// their messages name the file.
std::unique_ptr<TDCollection> ReadSectionsFile(const std::string& FileName);
// Writes the collection as a new sections file, replacing the old file in one step.
void WriteSectionsFile(const std::string& FileName, const TDCollection& Sections);

// The sections of the file grouped by class name, each with its caption.
struct TSectionTypeList {
  std::string ClassName;
  std::vector<std::pair<std::string, TSection*>> Sections;  // caption, section (not owned)
};
using TSectionTypeLists = std::vector<TSectionTypeList>;

// The program's section list: the sections of the file when it exists (else an empty collection
// of limit 10 and delta 10), then a default C section inserted at position 0, so that item 0 is
// always the default section. TypeLists, when given, receives the file's sections by class.
std::unique_ptr<TDCollection> MakeSectionCollection(const std::string& FileName, TSectionTypeLists* TypeLists);
