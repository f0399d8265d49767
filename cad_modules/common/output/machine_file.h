// What every module's machine-output writer shares when it writes a file: the fixed-width fields
// a machine reads, which refuse the run rather than cut a value to its last digits, the file's
// path in the cnc folder, and the one-pass write of the gathered lines through a temporary file.
#pragma once

#include <string>
#include <vector>

class machine_file {
 public:
  virtual ~machine_file() = default;

  // A drawing name less its extension: only a last ".xxx" goes, so a name without one keeps all
  // of its characters.
  static std::string name_without_extension(const std::string& name);
  // The stem the Wendo converters read: the drawing name's last 12 characters, trimmed of blanks,
  // less the extension.
  static std::string last_12_stem(const std::string& dwgname);

  // A four-digit field of a whole number (0 decimals). A value that does not fit is not cut to
  // its last digits: the first such field is kept in `refusal` (with `refusal_place()`) and the
  // run then writes no file.
  std::string pad4(double value);
  // A fixed-width field of any text (zeros in front when shorter); a longer text refuses the run
  // as `pad4` does.
  std::string pad_field(const std::string& text, int width);
  // A file's four-digit count of its `what` (say "member lines"); a count that does not fit
  // refuses the run as `pad4` does.
  std::string count_field(int count, const std::string& what);
  // A text written unquoted into a comma-separated field: one holding a comma, quote or line end
  // would shift the fields after it, so it refuses the run ("what" names it).
  void refuse_unquoted(const std::string& what, const std::string& text);
  bool refused() const { return !refusal.empty(); }

  // cnc folder + name part + suffix.
  std::string output_path(const std::string& name_part, const std::string& suffix) const;
  // Writes the lines, each ended by CR LF, through a temporary file; reports a file that could
  // not be written. A refused run writes nothing and reports the refusal. True when written.
  bool write_lines(const std::string& path, const std::vector<std::string>& lines);

  std::string refusal;

 protected:
  // Where the writer stands, for a refusal: "Frame F1, member S3".
  virtual std::string refusal_place() const { return "A field"; }
};

// Makes the "cnc path" folder when it is missing, so the commands that write there can run on a
// fresh set-up. Only the last level is made: a missing parent stays missing, and the writer then
// reports the file it could not write.
void make_cnc_folder();
