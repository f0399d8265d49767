// The library editors of the wall system file: the detail drawing, beam, member material, post and
// special noggin libraries. Each is a modal dialog that shows one kind of record of a system file
// and stores or deletes one record at a time through the wall system file's shared path (read the
// file again, drop the records of the name, insert the new one below its header, rewrite whole).
// The two drawing libraries also cut a drawing out of the current drawing into the block folder.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "common/dialogs/zf_dialog.h"
#include "common/drawing/detail_drawings.h"
#include "common/text/record_texts.h"
#include "framing/settings/wall_system_file.h"
#include "host/sds.h"

class library_editor : public zf_dialog {
 public:
  using zf_dialog::zf_dialog;

 protected:
  // The caption and the drawing's unit settings.
  void read_units();
  // Offers the systems of the library folder; true and the new system when one of at least two
  // characters was accepted.
  bool choose_system();
  // The shared store and delete: false, with the reason on the command line, when nothing was
  // written.
  bool store(const record_editor& editor, const std::string& name, const std::string& record);
  bool remove(const record_editor& editor, const std::string& name);
  // Writes the header (and the default records) into the system file when it lacks it. When that
  // cannot be written (a full disk), the cause is told now and kept: a record stored afterwards is
  // refused for it, not for the header that could not be written. False then.
  bool ensure(const std::string& header, const std::vector<std::string>& default_records = {});
  // Tells the user when a rewrite of the system file failed; answers `written`.
  bool rewritten(bool written);
  // Labelled edits in rows down the left column, 18 units apart from `top`.
  struct field_row {
    int id;
    const char* label;
    bool read_only;
  };
  void add_field_rows(std::initializer_list<field_row> rows, int top = 16);
  // A list box's entries, sorted as the sorted list box shows them.
  void fill_sorted(int id, std::vector<std::string> items);
  // A drop-down list's choices, with the value added when they do not offer it (a record may
  // name what the list does not hold); the writing runs no handlers.
  void fill_choices(int id, std::vector<std::string> items, const std::string& value);
  // True when the text reads as a length in the drawing's units.
  bool is_length(const std::string& text) const;

  std::string system_;
  double factor_ = 1;  // 1 in decimal drawings, 1/25.4 otherwise
  int lunits_ = 2, luprec_ = 0;
  // Why the header the editor stores below could not be written; empty when it could.
  std::string header_refusal_;
};

std::string quoted(std::string text);  // by value: std::quoted would be the better match for a text that is not const
// True when a blank, tab or line break stands between other characters: in an unquoted record
// field it would split the field and shift every later one.
bool has_blank_inside(const std::string& text);

// The wall module's detail drawings live in the block folder's "zeltwall" folder
// (common/drawing/detail_drawings).
inline constexpr const char* kDetailFolder = "zeltwall";
