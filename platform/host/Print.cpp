// "-print" and "plot": the command-line print. The answers come in a fixed order (model space:
// 19 after the command, a layout: 21); each is checked, and a wrong one fails the command
// before anything is printed. A print job goes to the command log, and the entities of its
// window go into a DXF file of the spool folder (the host's stand-in for a printer queue).
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "BlockImport.h"
#include "Commands.h"
#include "DrawingIo.h"
#include "Host.h"
#include "HostPaths.h"
#include "Names.h"
#include "Selection.h"
#include "SysVars.h"
#include "cadfiles/DxfCodes.h"

namespace host {
namespace {

// The corners decide what goes into the file; device, paper, scale and style table reach the log
// line as text and do not change the entities.
struct PrintJob {
  std::string layout, device, paper, units, orientation, area, scale, offset, style_table;
  Point3 corner1, corner2;
  bool upside_down = false, styles = false, lineweights = false, proceed = false;
};

std::string needed_text(CommandContext& c, std::string_view prompt, std::string_view what) {
  // No answer and an empty one are treated alike. c.error does not come back, as strict_yes_no
  // relies on too, so a caller can use the result unchecked.
  std::string s = c.text(prompt, true).value_or("");
  if (s.empty()) c.error(std::string(what) + " is needed");
  return s;
}

// Yes or No, nothing else (Return is a missing answer here).
bool strict_yes_no(CommandContext& c, std::string_view prompt) {
  Token t = c.next(prompt, true);
  if (is_word(t, {"y", "yes"})) return true;
  if (is_word(t, {"n", "no"})) return false;
  // substr(1) drops the line break that opens a prompt, so each prompt passed here must begin with
  // one.
  c.error("answer Yes or No to \"" + std::string(prompt.substr(1)) + "\", not " + describe(t, c.h));
}

std::string one_of(CommandContext& c, std::string_view prompt, std::initializer_list<const char*> allowed) {
  Token t = c.next(prompt, true);
  if (!is_word(t, allowed))
    c.error("invalid answer " + describe(t, c.h) + " to \"" + std::string(prompt.substr(1)) + "\"");
  // The word comes back in lower case but short or long as typed: "L" gives "l", "Landscape" gives
  // "landscape".
  return lower(t.s);
}

// Answers are matched to questions by position, so a question added or moved shifts all that
// follow. Fifteen are common, then come two for model space or four for a layout, then two more:
// 15 + 2 + 2 = 19 and 15 + 4 + 2 = 21. A "?" for the style table adds one each time.
PrintJob ask_job(CommandContext& c) {
  PrintJob j;
  if (!strict_yes_no(c, "\nDetailed print configuration? [Yes/No] <No>: "))
    c.error("only the detailed print configuration is available in this host");
  j.layout = needed_text(c, "\nEnter a layout name or [?] <Model>: ", "a layout name");
  bool model = iequals(j.layout, "model");
  j.device = needed_text(c, "\nEnter an output device name: ", "a printer name");
  j.paper = needed_text(c, "\nEnter paper size: ", "a paper size");
  j.units = one_of(c, "\nEnter paper units [Inches/Millimeters]: ", {"m", "millimeters", "i", "inches"});
  j.orientation = one_of(c, "\nEnter drawing orientation [Portrait/Landscape]: ", {"p", "portrait", "l", "landscape"});
  j.upside_down = strict_yes_no(c, "\nPrint upside down? [Yes/No]: ");
  // The prompt names five areas, but a window alone is accepted; another answer ends the command.
  j.area = one_of(c, "\nEnter print area [Display/Extents/Limits/View/Window]: ", {"w", "window"});
  j.corner1 = *c.point("\nEnter lower left corner of window: ", true);
  j.corner2 = *c.point("\nEnter upper right corner of window: ", true);
  Token scale = c.next("\nEnter print scale [Fit] or a scale such as 1:100: ", true);
  // Text with ":" or "=" passes as a scale without being parsed: "1:100" does, a bare "100" does
  // not.
  if (!is_word(scale, {"f", "fit"}) && !(scale.kind == Token::Str && scale.s.find_first_of(":=") != std::string::npos))
    c.error("invalid print scale " + describe(scale, c.h));
  j.scale = scale.s;
  Token offset = c.next("\nEnter print offset (x,y) or [Center]: ", true);
  if (!is_word(offset, {"c", "center"}) && !c.as_point(offset, {}))
    c.error("invalid print offset " + describe(offset, c.h));
  // An offset may come as a token that is not text; its description is kept then.
  j.offset = offset.kind == Token::Str ? offset.s : describe(offset, c.h);
  j.styles = strict_yes_no(c, "\nPrint with print styles? [Yes/No]: ");
  j.style_table = needed_text(c, "\nEnter print style table name or [?] or [.] for none: ", "a print style table");
  while (j.style_table == "?") {
    // The tables the support folders hold; then the question again.
    std::vector<std::string> found;
    for (const std::string& folder : c.h.support_path) {
      std::error_code ec;
      // With ec, a folder that is missing or cannot be opened gives an empty listing, where the
      // form without it would throw.
      for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string ext = lower(extension_of(e.path().filename().string()));
        if (e.is_regular_file(ec) && (ext == ".ctb" || ext == ".stb")) found.push_back(e.path().filename().string());
      }
    }
    std::sort(found.begin(), found.end());
    // unique removes only equal neighbours, hence the sort; a table found in two support folders
    // is listed once.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    c.h.transcript.print("\nPrint style tables:\n");
    for (const std::string& f : found) c.h.transcript.print("  " + f + "\n");
    if (found.empty()) c.h.transcript.print("  (none)\n");
    j.style_table = needed_text(c, "\nEnter print style table name or [?] or [.] for none: ", "a print style table");
  }
  if (j.style_table != "." && extension_of(j.style_table) != ".ctb" && extension_of(j.style_table) != ".stb")
    c.error("the print style table must be a .ctb or .stb file, not " + j.style_table);
  j.lineweights = strict_yes_no(c, "\nPrint with lineweights? [Yes/No]: ");
  if (model) {
    // The answer is checked and dropped, but it must be read here or it would be taken for the
    // next question's.
    strict_yes_no(c, "\nRemove hidden lines? [Yes/No]: ");
    strict_yes_no(c, "\nWrite the print to a file? [Yes/No]: ");
  } else {
    strict_yes_no(c, "\nScale lineweights with print scale? [Yes/No]: ");
    strict_yes_no(c, "\nPrint paper space first? [Yes/No]: ");
    strict_yes_no(c, "\nHide paperspace objects? [Yes/No]: ");
    strict_yes_no(c, "\nWrite the print to a file? [Yes/No]: ");
  }
  strict_yes_no(c, "\nSave changes to page setup? [Yes/No]: ");
  j.proceed = strict_yes_no(c, "\nProceed with print? [Yes/No]: ");
  return j;
}

std::string point_text(const Point3& p) { return cadfiles::format_real(p.x) + "," + cadfiles::format_real(p.y); }

void print_cmd(CommandContext& c) {
  PrintJob j = ask_job(c);
  if (!j.proceed) return;
  std::vector<std::uint32_t> ids = select_window(c.h, c.d, j.corner1, j.corner2, true, nullptr);
  std::string folder = c.h.spool_folder.empty() ? user_temp_folder() + "spool/" : c.h.spool_folder;
  // The file name is appended directly, so the slash is needed. back() is valid, since an empty
  // setting was replaced above.
  if (folder.back() != '/') folder += '/';
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Whether the folder was just made or existed before does not matter, so the folder itself is
  // tested and ec is left aside.
  if (!is_directory(folder)) c.error("cannot make the spool folder " + folder);
  int number = ++c.h.print_jobs;
  std::string stem =
      c.d.path.empty() ? "Drawing" + std::to_string(c.d.untitled) : file_name_of(with_extension(c.d.path, ""));
  // The job number keeps prints of one drawing apart: untitled drawing 2 as job 3 gives
  // "Drawing2-3.dxf".
  std::string file = folder + stem + "-" + std::to_string(number) + ".dxf";
  // The corners may come in any order: (10,2) and (4,8) give the base (4,2).
  Point3 base{std::min(j.corner1.x, j.corner2.x), std::min(j.corner1.y, j.corner2.y), 0};
  try {
    save_drawing(*extract_drawing(c.d, ids, base, 0), file, cadfiles::DxfVersion::R2000, false);
  } catch (const std::exception& e) {
    // Gives the number back, so that a failed job leaves no gap: if job 5 fails, the next one is 5
    // again.
    --c.h.print_jobs;
    c.error(std::string("cannot write the print job: ") + e.what());
  }
  // Logged after the file is written, so a failed job leaves no such line.
  c.h.log("print job " + std::to_string(number) + ": " + j.device + " \"" + j.paper + "\" " + j.orientation + " " +
          j.layout + " window " + point_text(j.corner1) + " " + point_text(j.corner2) + " scale " + j.scale +
          " styles " + j.style_table + " -> " + file + " (" + std::to_string(ids.size()) + " objects)");
}

}  // namespace

void add_print_commands(CommandTable& t) {
  t.add("-print", print_cmd);
  // The plain names plot and print lead to the same command-line questions as the names with a
  // dash.
  t.alias("-plot", "-print");
  t.alias("plot", "-print");
  t.alias("print", "-print");
}

}  // namespace host
