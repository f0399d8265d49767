// Folders, registry numbers and LISP symbols of the modules.
#include "module_settings.h"

#include <array>
#include <charconv>
#include <memory>
#include <system_error>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "host/sds.h"

namespace {

std::string zeltseries_folder(const char* name, const char* built_in) {
  std::string path;
  if (!read_setting("Zeltseries", name, path)) path = built_in;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path;
}

}  // namespace

std::string get_main_path() { return zeltseries_folder("main path", "c:\\zeltwall\\"); }
std::string get_menu_path() { return zeltseries_folder("menu path", "c:\\zeltwall\\menu\\"); }
std::string get_print_path() { return zeltseries_folder("print path", "c:\\zeltwall\\menu\\"); }

int read_setting_real(const std::string& section, const std::string& name, double& value) {
  return read_setting_number(section, name, value);
}

int read_setting_number(const std::string& section, const std::string& name, double& value) {
  std::string text;
  if (!read_setting(section, name, text)) return 0;
  double read = 0;
  const std::string why = number_refusal(text, read);
  if (!why.empty()) {
    sds_printf("\nThe registry's setting \"%s\" of \"%s\" (\"%s\")%s: it is not used...\n", name.c_str(),
               section.c_str(), text.c_str(), why.c_str());
    return 0;
  }
  value = read;
  return 1;
}

int write_setting_real(const std::string& section, const std::string& name, double value) {
  // Always twelve decimals: the host's real-to-text conversion would drop trailing zeros in a
  // drawing that suppresses them (DIMZIN), and the locale's decimal comma must not reach it.
  std::array<char, 400> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 12);
  if (error != std::errc()) return 0;
  return write_setting(section, name, std::string(text.data(), end));
}

void set_lisp_integer(const std::string& symbol, int value) {
  resbuf_owner rb(sds_buildlist(RTLONG, static_cast<long>(value), 0), sds_relrb);
  sds_putsym(symbol.c_str(), rb.get());
}

int read_lisp_symbol_int(const std::string& symbol, int& value) {
  sds_resbuf* raw = nullptr;
  int status = sds_getsym(symbol.c_str(), &raw);
  resbuf_owner rb(raw, sds_relrb);
  if (status != RTNORM || !rb) return status;
  switch (rb->restype) {
    case RTSTR: {
      // A text symbol is read whole; one that is no number leaves the integer as it was and is
      // answered as rejected, never read as its leading digits or 0.
      double read = 0;
      if (!rb->resval.rstring || read_number_text(rb->resval.rstring, read) != number_reading::number) return RTREJ;
      value = truncate_to_int(read);
      break;
    }
    case RTREAL: {
      // The real as six decimals show it, so that one within half a millionth of a whole number is it.
      double shown = rb->resval.rreal;
      read_number_text(format_real(rb->resval.rreal, 2, 6), shown);
      value = truncate_to_int(shown);
      break;
    }
    case RTSHORT: value = rb->resval.rint; break;
    case RTLONG: value = static_cast<int>(rb->resval.rlong); break;
    default: break;
  }
  return status;
}

bool lisp_real(const std::string& symbol, double& value) {
  sds_resbuf* raw = nullptr;
  const bool found = sds_getsym(symbol.c_str(), &raw) == RTNORM && raw;
  resbuf_owner rb(raw, sds_relrb);
  if (!found) return false;
  switch (rb->restype) {
    case RTREAL: value = rb->resval.rreal; return true;
    case RTSHORT: value = rb->resval.rint; return true;
    case RTLONG: value = static_cast<double>(rb->resval.rlong); return true;
    default: return false;
  }
}

void set_lisp_real(const std::string& symbol, double value) {
  resbuf_owner rb(sds_buildlist(RTREAL, value, 0), sds_relrb);
  sds_putsym(symbol.c_str(), rb.get());
}

void set_lisp_string(const std::string& symbol, const std::string& value) {
  resbuf_owner rb(sds_buildlist(RTSTR, value.c_str(), 0), sds_relrb);
  sds_putsym(symbol.c_str(), rb.get());
}

void clear_lisp_symbol(const std::string& symbol) {
  resbuf_owner rb(sds_buildlist(RTNIL, 0), sds_relrb);
  sds_putsym(symbol.c_str(), rb.get());
}

void invoke(const std::string& command) {
  resbuf_owner args(sds_buildlist(RTSTR, command.c_str(), RTNIL, 0), sds_relrb);
  sds_resbuf* result = nullptr;
  sds_invoke(args.get(), &result);
  sds_relrb(result);
}

bool ask_dead_load(double& kpa) {
  clear_lisp_symbol("Dead_load");
  invoke("c:cdl");
  double load = 0;
  if (!lisp_real("Dead_load", load) || !(load > 0)) return false;
  kpa = load;
  return true;
}

void list_files_with_extension(const std::string& folder, const std::string& extension,
                               std::vector<std::string>& names) {
  names.clear();
  for (const std::string& name : list_module_files(folder, "*." + extension))
    names.push_back(name.size() > 4 ? name.substr(0, name.size() - 4) : std::string());
}
