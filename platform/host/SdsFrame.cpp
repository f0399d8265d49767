// SDS functions of the module frame, the command line, commands, functions, symbols, system
// variables and files.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <unistd.h>

#include "Commands.h"
#include "Host.h"
#include "HostPaths.h"
#include "Input.h"
#include "Modules.h"
#include "Names.h"
#include "Resbuf.h"
#include "SysVars.h"
#include "sds.h"

using namespace host;

std::vector<std::string> host::search_folders(Host& h) {
  std::vector<std::string> f{folder_of(h.drawing().path), current_folder()};
  f.insert(f.end(), h.support_path.begin(), h.support_path.end());
  for (const auto& m : h.modules().modules())
    if (!m->library)
      continue;
    else
      f.push_back(folder_of(m->path));
  return f;
}

namespace {

char g_main_window;  // stands for the host's main window: a stable, non-null handle

// The colour dialog: answered with a colour number from the script, or Escape.
int colour_dialog(Host& h, const GroupList& args, sds_resbuf** result) {
  int start = args.size() > 1 && args[1].kind == VKind::Int ? static_cast<int>(args[1].i) : 256;
  for (;;) {
    Answer a = h.input().ask("\nColour dialog: select a colour <" + std::to_string(start) + ">: ");
    if (a.kind == AnswerKind::Cancel || a.kind == AnswerKind::NoAnswer) {
      *result = rb_alloc(RTNIL);
      return RTNORM;
    }
    std::optional<int> n = a.kind == AnswerKind::Return ? std::optional<int>(start) : colour_number(a.text);
    if (n) {
      *result = rb_alloc(RTSHORT);
      (*result)->resval.rint = static_cast<short>(*n);
      return RTNORM;
    }
    if (!h.input().reject("A colour number from 0 to 256 is needed.")) {
      *result = rb_alloc(RTNIL);
      return RTNORM;
    }
  }
}

// One value (callers pass buffers on their stack whose rbnext is not set).
std::optional<Group> value_from_rb(const sds_resbuf* v) {
  if (!v) return std::nullopt;
  sds_resbuf one = *v;
  one.rbnext = nullptr;
  GroupList g = values_from_list(&one);
  if (g.empty()) return std::nullopt;
  Group x = g[0];
  x.code = static_cast<std::int16_t>(v->restype == RTLONG ? RTSHORT : v->restype);
  return x;
}

}  // namespace

extern "C" {

void SDS_GetGlobals(char* appname, void** main_window, void** instance) {
  Host& h = Host::instance();
  Module* m = h.modules().current_module();
  if (appname) {
    std::string name = m ? m->path : std::string("cadhost");
    std::size_t n = std::min<std::size_t>(name.size(), 511);
    std::memcpy(appname, name.data(), n);
    appname[n] = '\0';
  }
  if (main_window) *main_window = &g_main_window;
  if (instance) *instance = m ? (m->library ? m->library : static_cast<void*>(m)) : nullptr;
}

int sds_init(int, char*[]) { return RTNORM; }

int sds_link(int cbc) { return Host::instance().modules().link(cbc); }

int sds_defun(const char* name, short funcode) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  return Host::instance().modules().defun(name, funcode);
}

int sds_getfuncode(void) { return Host::instance().modules().funcode(); }

int sds_retvoid(void) { return RTNORM; }

void sds_exit(int status) { Host::instance().modules().exit_module(status); }

void* sds_getmainhwnd(void) {
  if (!Host::instance().sds_call_allowed(__func__)) return nullptr;
  return &g_main_window;
}

int sds_xload(const char* app) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!app) return RTERROR;
  auto path = find_file(app, search_folders(h));
  if (!path) {
    h.transcript.print("\nCannot find the application " + std::string(app) + ".\n");
    return RTERROR;
  }
  if (h.modules().loaded(*path)) {
    h.transcript.print("\n" + std::string(app) + " is already loaded.\n");
    return RTERROR;
  }
  std::string error;
  if (h.modules().load(*path, &error) != RTNORM) {
    h.transcript.print("\n" + error + "\n");
    return RTERROR;
  }
  return RTNORM;
}

int sds_post_to_host(void (*job)(void* data), void* data) {
  if (!job) return RTERROR;
  Host::instance().modules().post([job, data] { job(data); });
  return RTNORM;
}

int sds_readaliasfile(const char* file) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!file) return RTERROR;
  std::ifstream in(map_path(file));
  if (!in) return RTERROR;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    auto comma = line.find(',');
    auto star = line.find('*');
    if (comma == std::string::npos || star == std::string::npos || star < comma) continue;
    std::string alias = line.substr(0, comma);
    std::string command = line.substr(star + 1);
    while (!alias.empty() && alias.back() == ' ') alias.pop_back();
    while (!command.empty() && (command.back() == ' ' || command.back() == '\t')) command.pop_back();
    if (!alias.empty() && !command.empty()) h.commands().alias(alias, command);
  }
  return RTNORM;
}

int sds_prompt(const char* text) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  if (text) Host::instance().transcript.print(text);
  return RTNORM;
}

int sds_progress_start(const char* caption, long total) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  // A bar only where a person watches the session at a terminal.
  InputSource* src = h.input().source();
  std::ostream* terminal =
      src && src->interactive() && h.transcript.echo && ::isatty(STDOUT_FILENO) ? h.transcript.echo : nullptr;
  return h.progress.start(h.transcript, caption ? caption : "", total, terminal);
}

int sds_progress_step(long done) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  return Host::instance().progress.step(Host::instance().transcript, done);
}

int sds_progress_end(void) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  return Host::instance().progress.end(Host::instance().transcript);
}

int sds_printf(const char* format, ...) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  if (!format) return RTERROR;
  va_list ap;
  va_start(ap, format);
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string s(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(s.data(), s.size() + 1, format, ap);
  va_end(ap);
  Host::instance().transcript.print(s);
  return RTNORM;
}

int sds_alert(const char* text) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  h.transcript.alert(text ? text : "");
  h.log("alert " + std::string(text ? text : ""));
  return RTNORM;
}

int sds_command(int rtype, ...) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  std::vector<Token> tokens;
  va_list ap;
  va_start(ap, rtype);
  for (int t = rtype; t != 0; t = va_arg(ap, int)) {
    Token k;
    switch (t) {
      case RTSTR: {
        const char* s = va_arg(ap, const char*);
        std::string v = s ? s : "";
        if (v == "\\")
          k.kind = Token::Pause;
        else
          k = Token::text(v);
        break;
      }
      case RTREAL:
      case RTANG:
      case RTORINT:
        k.kind = Token::Real;
        k.r = va_arg(ap, double);
        break;
      case RTSHORT:
        k.kind = Token::Int;
        k.i = va_arg(ap, int);
        break;
      case RTLONG:
        k.kind = Token::Int;
        k.i = va_arg(ap, long);
        break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        k.kind = Token::Point;
        k.p = {p[0], p[1], t == RT3DPOINT ? p[2] : 0.0};
        break;
      }
      case RTENAME:
      case RTPICKS: {
        const long* n = va_arg(ap, const long*);
        k.kind = t == RTENAME ? Token::Name : Token::Set;
        k.name[0] = n[0];
        k.name[1] = n[1];
        break;
      }
      case RTNONE:
      case RTNIL: k.kind = Token::Return; break;
      default:
        va_end(ap);
        Host::instance().transcript.print("\nsds_command: value type " + std::to_string(t) + " is not accepted.\n");
        return RTERROR;
    }
    tokens.push_back(std::move(k));
  }
  va_end(ap);
  return run_command_tokens(Host::instance(), std::move(tokens));
}

int sds_cmd(const sds_resbuf* args) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  std::vector<Token> tokens;
  if (!tokens_from_list(args, tokens)) return RTERROR;
  return run_command_tokens(Host::instance(), std::move(tokens));
}

int sds_invoke(const sds_resbuf* args, sds_resbuf** result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (result) *result = nullptr;
  if (!args || args->restype != RTSTR || !args->resval.rstring) return RTERROR;
  std::string name = args->resval.rstring;
  h.log("invoke " + name);
  GroupList values = values_from_list(args);
  if (iequals(name, "acad_colordlg")) {
    sds_resbuf* r = nullptr;
    int status = colour_dialog(h, values, &r);
    if (result)
      *result = r;
    else
      rb_free(r);
    return status;
  }
  const ModuleFunction* f = h.modules().find(name);
  if (!f) {
    h.transcript.print("\nno function " + name + "\n");
    return RTERROR;
  }
  std::string error;
  if (h.modules().call(*f, &error) != RTNORM) {
    h.transcript.print("\n" + error + "\n");
    return RTERROR;
  }
  if (result) *result = rb_alloc(RTVOID);
  return RTNORM;
}

int sds_getsym(const char* name, sds_resbuf** value) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!name || !value) return RTERROR;
  auto it = h.symbols.find(upper(name));
  *value = it == h.symbols.end() || it->second.empty() ? rb_alloc(RTNIL) : list_from_values(it->second);
  return RTNORM;
}

int sds_putsym(const char* name, sds_resbuf* value) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!name || !*name) return RTERROR;
  GroupList v = values_from_list(value);
  if (v.empty() || (v.size() == 1 && v[0].code == RTNIL))
    h.symbols.erase(upper(name));
  else
    h.symbols[upper(name)] = std::move(v);
  return RTNORM;
}

int sds_getvar(const char* name, sds_resbuf* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!name || !result) return RTERROR;
  auto g = h.sysvars().get(name);
  if (!g) return RTERROR;
  result->restype = g->code;
  switch (g->kind) {
    case VKind::Int: result->resval.rint = static_cast<short>(g->i); break;
    case VKind::Real: result->resval.rreal = g->v[0]; break;
    case VKind::Point: {
      const Point3 p = g->pt();
      result->resval.rpoint[0] = p.x;
      result->resval.rpoint[1] = p.y;
      result->resval.rpoint[2] = p.z;
      break;
    }
    case VKind::Str: {
      char* s = static_cast<char*>(std::malloc(g->s.size() + 1));
      if (!s) return RTERROR;
      std::memcpy(s, g->s.data(), g->s.size());
      s[g->s.size()] = '\0';
      result->resval.rstring = s;
      break;
    }
    default: return RTERROR;
  }
  return RTNORM;
}

int sds_setvar(const char* name, const sds_resbuf* value) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  auto v = value_from_rb(value);
  if (!name || !v) return RTERROR;
  std::string error;
  if (h.sysvars().set(name, *v, &error) != RTNORM) {
    h.log("failed setvar " + upper(name) + ": " + error);
    return RTERROR;
  }
  return RTNORM;
}

int sds_findfile(const char* name, char* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!name || !result) return RTERROR;
  auto p = find_file(name, search_folders(h));
  // Drawings are kept as DXF files: a ".dwg" name finds the ".dxf" of that name, as "insert" does.
  if (!p && extension_of(name) == ".dwg") p = find_file(with_extension(name, ".dxf"), search_folders(h));
  if (!p || p->size() >= SDS_MAX_PATH) return RTERROR;
  std::memcpy(result, p->c_str(), p->size() + 1);
  return RTNORM;
}

int sds_getfiled(const char* title, const char* default_name, const char* extension, int, sds_resbuf* result) {
  if (!Host::instance().sds_call_allowed(__func__)) return RTERROR;
  Host& h = Host::instance();
  if (!result) return RTERROR;
  std::string prompt = "\n" + std::string(title ? title : "File") + " <" + (default_name ? default_name : "") + ">" +
                       (extension && *extension ? " (*." + std::string(extension) + ")" : "") + ": ";
  Answer a = h.input().ask(prompt);
  if (a.kind == AnswerKind::Cancel || a.kind == AnswerKind::NoAnswer) {
    result->restype = RTNONE;
    return RTERROR;
  }
  std::string name = a.kind == AnswerKind::Return ? (default_name ? default_name : "") : a.text;
  if (extension && *extension && extension_of(name).empty()) name += "." + std::string(extension);
  name = map_path(name);
  result->restype = RTSTR;
  char* s = static_cast<char*>(std::malloc(name.size() + 1));
  if (!s) return RTERROR;
  std::memcpy(s, name.c_str(), name.size() + 1);
  result->resval.rstring = s;
  return RTNORM;
}

}  // extern "C"
