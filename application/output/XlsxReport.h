// Spreadsheet reports from a template workbook (Office Open XML, ".xlsx"): the template is
// copied, the rows of its named ranges repeated once per record of their tables, and the tags
// in its cells replaced by the values a data source supplies.
//
// The tag language (texts typed into the template's cells):
// - `<#Name>`: a report value of the source.
// - `<#Table.Field>`: a field of the current record of Table, in a row of a range of Table.
// - A range is a defined name of the workbook `__Table__` (for example `__Plan__`) naming whole
//   rows of one sheet (`Sheet1!$5:$6` or a cell area `Sheet1!$A$5:$N$6`; only its rows count).
//   Its rows are written once per record of the table and not at all when the table has no
//   records. A range inside another one is a detail of it: its table is asked for its records
//   while the outer range's record is the current one. Ranges may nest but not overlap otherwise.
//   The `__Table__` names are left out of the result.
// - A cell holding a single tag takes the value's own type: a number, a text, or a date and time
//   (a serial day number, shown as the cell's format says); a tag inside other text is replaced
//   by the value's text, dates as "dd/mm/yyyy hh:mm". An empty value empties the cell.
// - Merged cells move with their rows; a merge across several rows of a repeated range is
//   dropped. Formulas are copied as they are: their references do not move.
#pragma once

#include <stdexcept>
#include <string>

// A template the report cannot be made from (not a workbook, a damaged part, a bad range or
// tag); the message names the cause. Nothing is written when it is raised.
class EXlsxReport : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TReportCell {
  enum class TKind { Empty, Number, Text, DateTime };
  TKind Kind = TKind::Empty;
  double Number = 0;  // a number, or a date and time as days since 30 December 1899
  std::string Text;

  static TReportCell Num(double Value) { return {TKind::Number, Value, {}}; }
  static TReportCell Str(std::string Value) { return {TKind::Text, 0, std::move(Value)}; }
  static TReportCell Date(double Days) { return {TKind::DateTime, Days, {}}; }
};

// "dd/mm/yyyy hh:mm" of a date and time given as days since 30 December 1899.
std::string ReportDateTimeText(double Days);

class IReportData {
 public:
  virtual ~IReportData() = default;
  // A report value by name; false for a name the source does not know.
  virtual bool ReportValue(const std::string& Name, TReportCell& Value) = 0;
  // The number of records of Table for the current records of its masters; -1 for a table the
  // source does not know.
  virtual int RecordCount(const std::string& Table) = 0;
  // Makes record Index (from 0) the current record of Table.
  virtual void SetRecord(const std::string& Table, int Index) = 0;
  // A field of the current record of Table.
  virtual TReportCell FieldValue(const std::string& Table, const std::string& Field) = 0;
};

// Fills the template Template with Data into Dest, which is replaced only once the whole
// workbook has been written. Raises EXlsxReport for a template it cannot use, and the file
// layer's errors (EFOpenError, EFCreateError) for files it cannot read or write.
void RunXlsxReport(const std::string& Template, const std::string& Dest, IReportData& Data);
