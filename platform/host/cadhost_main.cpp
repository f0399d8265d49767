// cadhost: the CAD host program. Opens a DXF drawing (or starts an empty one), loads modules,
// runs the commands of a script (or of the terminal), and saves the drawing as DXF.
#include <unistd.h>
#include <cctype>
#include <charconv>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QScreen>

#include "Commands.h"
#include "DrawingIo.h"
#include "DrawingNames.h"
#include "Host.h"
#include "HostPaths.h"
#include "Input.h"
#include "Modules.h"
#include "SysVars.h"
#include "cadhost_dialogs.h"

namespace {

const char* kUsage =
    "usage: cadhost [options] [drawing.dxf | drawing.dwg]\n"
    "  --load MODULE        load a module (shared library); may be repeated\n"
    "  --script FILE        run the commands of a script; without it, commands are read\n"
    "                       from the terminal\n"
    "  --save FILE          save the drawing as DXF (R2000) when the commands are done (a\n"
    "                       DWG drawing is read only: it is saved as DXF too); as\n"
    "                       R2007 (UTF-8) when a text holds what no code page keeps (a\n"
    "                       character beyond U+FFFF, a literal \\U+XXXX), which is then said\n"
    "  --r12                save as DXF R12 instead (entities R12 lacks are named and left out)\n"
    "  --log FILE           write the command log to FILE\n"
    "  --transcript FILE    write the command-line transcript to FILE\n"
    "  --quiet              do not echo the transcript on the standard output\n"
    "  --root DIR           folder that stands for the Windows drives (c:\\ is DIR/c/)\n"
    "  --support DIR        a folder where files are searched; may be repeated\n"
    "  --clock \"YYYY-MM-DD HH:MM:SS\"  a fixed date and time for CDATE and DATE\n"
    "  --dialog-images DIR  render each dialog shown to DIR/<dialog>-<n>.png, and each of\n"
    "                       its other tab pages to DIR/<dialog>-<n>-<tab>.png (a tab that\n"
    "                       would close the dialog is left unchosen and not rendered)\n"
    "  --spool DIR          folder for print jobs (a DXF file per job)\n"
    "  --autosave-now       write the automatic save (SAVEFILEPATH) at once\n"
    "  --setvar NAME=VALUE  set a system variable before the commands run; read-only ones\n"
    "                       (_VENDORNAME, SCREENSIZE ...) keep the value for the session;\n"
    "                       may be repeated\n"
    "  -h, --help           show this text;  --version  show the version\n"
    "At the terminal, \"help\" lists the commands and \"quit\" (or \"exit\", or the end of\n"
    "the input) ends the session; quit offers to save a changed drawing.\n"
    "The exit code is 0 when every command succeeded, 1 when a command failed or was\n"
    "cancelled, 2 when the drawing, a module or the script could not be read. Typing errors\n"
    "at the terminal do not count when the session ends with its drawing saved.\n";

#ifndef CADHOST_VERSION
#define CADHOST_VERSION ""
#endif

struct Options {
  std::string drawing, script, save, log, transcript, clock, dialog_images, spool;
  std::vector<std::string> modules, support, setvars;
  bool r12 = false, quiet = false, autosave_now = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--load" && value(v))
      o.modules.push_back(v);
    else if (a == "--support" && value(v))
      o.support.push_back(v);
    else if (a == "--setvar" && value(v))
      o.setvars.push_back(v);
    else if (a == "--script" && value(o.script))
      continue;
    else if (a == "--save" && value(o.save))
      continue;
    else if (a == "--log" && value(o.log))
      continue;
    else if (a == "--transcript" && value(o.transcript))
      continue;
    else if (a == "--clock" && value(o.clock))
      continue;
    else if (a == "--dialog-images" && value(o.dialog_images))
      continue;
    else if (a == "--spool" && value(o.spool))
      continue;
    else if (a == "--autosave-now")
      o.autosave_now = true;
    else if (a == "--root" && value(v))
      host::set_windows_root(v);
    else if (a == "--r12")
      o.r12 = true;
    else if (a == "--quiet")
      o.quiet = true;
    else if (!a.empty() && a[0] != '-' && o.drawing.empty())
      o.drawing = a;
    else
      return false;
  }
  return true;
}

bool set_clock(host::Host& h, const std::string& text) {
  // "YYYY-MM-DD HH:MM:SS" exactly, each part whole digits within its range: "2026-1-1 9:00:00x"
  // or "2026-13-01 ..." is no time.
  std::tm t{};
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return false;
  const auto part = [&text](std::size_t at, std::size_t width, int least, int most, int& out) {
    const char* first = text.data() + at;
    const auto [stop, error] = std::from_chars(first, first + width, out);
    return error == std::errc() && stop == first + width && std::isdigit(static_cast<unsigned char>(*first)) &&
           out >= least && out <= most;
  };
  if (!part(0, 4, 1900, 9999, t.tm_year) || !part(5, 2, 1, 12, t.tm_mon) || !part(8, 2, 1, 31, t.tm_mday) ||
      !part(11, 2, 0, 23, t.tm_hour) || !part(14, 2, 0, 59, t.tm_min) || !part(17, 2, 0, 60, t.tm_sec))
    return false;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  h.clock = [t] { return t; };
  h.clock_fixed = true;
  return true;
}

std::string program_path() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

bool write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (a == "--version") {
      std::cout << "cadhost " << (*CADHOST_VERSION ? CADHOST_VERSION : "(version not recorded)") << "\n";
      return 0;
    }
  }
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << kUsage;
    return 2;
  }
  // Modules find their temporary files in a folder of the user's own.
  std::string temp = host::user_temp_folder();
  ::setenv("TEMP", temp.c_str(), 1);
  ::setenv("TMP", temp.c_str(), 1);
  host::Host& h = host::Host::instance();
  if (!o.quiet) h.transcript.echo = &std::cout;
  h.support_path = o.support;
  // The pattern, linetype and template files are installed beside the program.
  h.support_path.push_back(host::folder_of(program_path()));
  h.spool_folder = o.spool;
  if (!o.dialog_images.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.dialog_images, ec);
  }
  // A person at a terminal with a display answers dialogs in windows; a script answers them.
  bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const bool windows = o.script.empty() && display;
  auto dialogs = cadhost::install_dialogs(o.dialog_images, windows);
  if (windows)
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      h.screen_width = screen->size().width();
      h.screen_height = screen->size().height();
    }
  if (!o.clock.empty() && !set_clock(h, o.clock)) {
    std::cerr << "cadhost: the clock must be written \"YYYY-MM-DD HH:MM:SS\"\n";
    return 2;
  }
  if (!o.drawing.empty()) {
    try {
      h.open_drawing(host::drawing_to_open(o.drawing));
    } catch (const std::exception& e) {
      // The reader's errors name the line or byte; the file is named here when they do not.
      const std::string why = e.what();
      std::cerr << "cadhost: " << (why.find(o.drawing) == std::string::npos ? o.drawing + ": " : "") << why << "\n";
      return 2;
    }
  }
  for (const std::string& s : o.setvars) {
    std::string error;
    auto eq = s.find('=');
    if (eq == std::string::npos || eq == 0) error = "--setvar needs NAME=VALUE, not " + s;
    if (error.empty()) h.sysvars().set_from_text(s.substr(0, eq), s.substr(eq + 1), &error);
    if (!error.empty()) {
      std::cerr << "cadhost: " << error << "\n";
      return 2;
    }
  }
  try {
    if (!o.script.empty())
      h.input().set_source(host::ScriptInput::from_file(o.script));
    else
      h.input().set_source(
          std::make_unique<host::TerminalInput>(std::cin, std::cout, o.quiet, ::isatty(STDIN_FILENO) != 0));
  } catch (const std::exception& e) {
    std::cerr << "cadhost: " << e.what() << "\n";
    return 2;
  }
  int status = 0;
  for (const std::string& m : o.modules) {
    std::string error;
    if (h.modules().load(host::map_path(m), &error) != RTNORM) {
      std::cerr << "cadhost: " << error << "\n";
      h.log("failed load " + m + ": " + error);
      status = 2;
    }
  }
  if (status == 0 && o.autosave_now && !h.autosave(true)) status = 1;
  if (status == 0) {
    host::InputSource* src = h.input().source();
    for (;;) {
      if (src->interactive()) h.transcript.print("\nCommand: ");
      auto line = src->next_line("\nCommand: ");
      if (!line) break;
      host::run_typed_command(h, *line);
      if (h.quit_requested) break;
    }
    h.modules().drain();  // results handed back after the last command
  }
  bool saved_at_end = false;  // the drawing as it stands went to --save
  if (status == 0 && !o.save.empty()) {
    try {
      const std::string save = host::drawing_to_save(host::map_path(o.save));
      if (save != host::map_path(o.save))
        std::cerr << "cadhost: DWG drawings are not written: " << o.save << " is saved as DXF, " << save << "\n";
      // Nothing asks about unsaved changes after this save: the fingerprint is not taken.
      if (host::save_drawing(h.drawing(), save, o.r12 ? cadfiles::DxfVersion::R12 : cadfiles::DxfVersion::R2000, false))
        std::cerr << "cadhost: " << o.save
                  << " is written as DXF R2007 (UTF-8): a text holds what no code page keeps\n";
      saved_at_end = true;
      const std::string lost = o.r12 ? host::left_out_of_r12(h.drawing()) : std::string();
      if (!lost.empty())
        std::cerr << "cadhost: R12 has no such entities, left out of " << o.save << ": " << lost << "\n";
      const std::string layouts = o.r12 ? host::layouts_left_out_of_r12(h.drawing()) : std::string();
      if (!layouts.empty())
        std::cerr << "cadhost: R12 holds one paper-space layout; left out of " << o.save
                  << " with their entities: " << layouts << "\n";
    } catch (const std::exception& e) {
      std::cerr << "cadhost: " << e.what() << "\n";
      status = 1;
    }
  }
  // Typing errors at the terminal are corrected as the session goes on: they do not count when
  // it ends with nothing left unsaved. (The fingerprint walks the whole drawing: it is taken
  // only when it decides something.)
  bool terminal = o.script.empty();
  if (status == 0 && h.failures > 0 &&
      !(terminal && (saved_at_end || h.drawing().saved_state == host::content_state(h.drawing()))))
    status = 1;
  if (h.live_resbufs != 0 || h.live_sets() != 0)
    std::cerr << "cadhost: not released: " << h.live_resbufs << " result buffer(s), " << h.live_sets()
              << " selection set(s)\n";
  if (!o.log.empty()) {
    std::string text;
    for (const std::string& l : h.command_log) text += l + "\n";
    if (!write_text(o.log, text)) std::cerr << "cadhost: cannot write " << o.log << "\n";
  }
  if (!o.transcript.empty() && !write_text(o.transcript, h.transcript.text()))
    std::cerr << "cadhost: cannot write " << o.transcript << "\n";
  h.modules().unload_all();
  h.keep_drawings_to_exit();  // the process ends here
  return status;
}
