// The host session: open drawings, selection sets, LISP symbols, system variables, the
// transcript of the command line and the logs, the input source, loaded modules. One session
// per process; the SDS functions act on it. Tests start from a clean session with reset().
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Database.h"
#include "EntitySet.h"
#include "Group.h"
#include "Progress.h"

namespace host {

class Input;
class ModuleManager;
class SysVars;
class CommandTable;

// The text of the command line: prompts, printed text, alerts and the answers given.
class Transcript {
 public:
  void print(std::string_view text);
  // Kept in the transcript without echo (what a person typed at the terminal is on the screen).
  void record(std::string_view text) { text_ += text; }
  void alert(std::string_view text);
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }
  std::ostream* echo = nullptr;  // also written here as it happens

 private:
  std::string text_;
};

// A selection set: entities of one drawing, in the order they were added.
struct SelectionSet {
  std::uint32_t drawing = 0;
  EntitySet ids;
};

// Marker vectors drawn with sds_grdraw and sds_grvecs; a redraw clears them.
struct MarkerVector {
  Point3 from, to;
  int colour = 0;
  bool highlight = false;
};

class Host {
 public:
  static Host& instance();
  // Ends every module, closes every drawing and starts a clean session.
  static void reset();

  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Drawings. The current drawing is the one commands and the SDS functions work on; other
  // open drawings stay readable through their entity names.
  Drawing& drawing() { return *current_; }
  Drawing* drawing_by_serial(std::uint32_t serial);
  Drawing& new_drawing();
  // Reads a DXF file into a new current drawing; throws cadfiles::DxfError.
  Drawing& open_drawing(const std::string& path);
  Drawing& adopt(std::unique_ptr<Drawing> d);  // becomes current
  // For a host that ends with the process: its drawings are then not freed object by object
  // (a tenth of a second for a million entities) but left to go with the process's memory.
  // They stay reachable, so that a leak checker does not count them.
  void keep_drawings_to_exit() { keep_drawings_ = true; }
  // Serials stay unique across sessions, so that nothing kept for a drawing of an ended session
  // is taken for a drawing of a new one.
  std::uint32_t next_serial();

  // Entity names.
  void make_name(const Drawing& d, std::uint32_t id, long name[2]) const;
  // The drawing and object named, or false for a name that names nothing.
  bool resolve(const long name[2], Drawing*& d, std::uint32_t& id);

  // Selection sets.
  long add_set(SelectionSet s);
  SelectionSet* find_set(const long name[2]);
  void name_set(long id, long name[2]) const;
  bool free_set(const long name[2]);
  std::size_t live_sets() const { return sets_.size(); }
  SelectionSet previous_selection;

  // LISP symbols (names without letter case).
  std::map<std::string, GroupList> symbols;

  // Result buffers the host handed out that were not released yet.
  long live_resbufs = 0;

  Transcript transcript;
  std::vector<std::string> command_log;
  void log(std::string line);  // safe from any thread
  // SDS calls are served on the thread whose turn it is; a call from any other thread (a
  // module's worker thread) is refused and logged. False when refused.
  bool sds_call_allowed(const char* function);
  std::vector<MarkerVector> markers;

  SysVars& sysvars() { return *sysvars_; }
  Input& input() { return *input_; }
  ModuleManager& modules() { return *modules_; }
  CommandTable& commands() { return *commands_; }

  // Local time for CDATE, DATE and the names made from the clock; replaceable in tests.
  std::function<std::tm()> clock;
  bool clock_fixed = false;  // set with the clock: then only reads move CDATE on
  std::tm now() const;
  // CDATE (YYYYMMDD.HHMMSSmmm): strictly greater at every read, by at least 1 ms, so that
  // names made from it never repeat.
  double cdate();

  // Automatic save: "<drawing>.sv$" in SAVEFILEPATH once SAVETIME minutes of the host clock
  // have passed since the last one (or the start); at once when forced. False when writing failed.
  bool autosave(bool force);
  std::string autosave_path();

  // The viewing direction set by "vpoint" (VIEWDIR) and the UCS origins "ucs" "p" goes back to.
  Point3 view_dir{0, 0, 1};
  std::vector<Point3> previous_ucs;

  // Undo groups opened and not yet closed.
  int undo_depth = 0;
  // Set when a command run from the script or the terminal failed or was cancelled.
  int failures = 0;
  // Set by quit/exit: the session ends after the command.
  bool quit_requested = false;
  void fail(std::string_view why);

  // Entities erased by the last erase or wblock, for "oops".
  std::vector<std::pair<std::uint32_t, std::uint32_t>> last_erased;  // drawing serial, id

  // Paths and settings of the host program.
  std::string vendor_name = "cadhost";
  // The screen in pixels (SCREENSIZE): the GUI back end's when windows are shown, else fixed.
  int screen_width = 1000, screen_height = 750;
  std::vector<std::string> support_path;  // folders sds_findfile searches
  std::string spool_folder;               // where print jobs go ("" for the user's temp folder)
  int print_jobs = 0;
  ProgressMeter progress;  // the modules' progress meter

 private:
  std::vector<std::unique_ptr<Drawing>> drawings_;
  bool keep_drawings_ = false;
  Drawing* current_ = nullptr;
  int untitled_ = 0;
  std::unordered_map<long, SelectionSet> sets_;
  long next_set_ = 1;
  std::unique_ptr<SysVars> sysvars_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<ModuleManager> modules_;
  std::unique_ptr<CommandTable> commands_;
  std::mutex log_lock_;
  std::int64_t last_cdate_ms_ = 0;
  double last_cdate_ = 0;
  std::int64_t autosave_from_ = -1;
};

// The folders a file named without one is looked for in, in order: the drawing's, the current
// folder, the support path, the folders of the loaded modules. sds_findfile and the hatch
// patterns search the same, so that a file a module finds is the file the host reads.
std::vector<std::string> search_folders(Host& h);

}  // namespace host
