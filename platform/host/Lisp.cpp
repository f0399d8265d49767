#include "Lisp.h"

#include <fstream>
#include <sstream>

#include "Commands.h"
#include "Host.h"
#include "HostPaths.h"
#include "Modules.h"
#include "Names.h"
#include "SysVars.h"
#include "cadfiles/DxfCodes.h"
#include "sds.h"

namespace host {
namespace {

// Forms nested deeper than this, or files loaded inside each other deeper, are refused.
constexpr int kMaxDepth = 64;

struct LispError {
  std::string message;
};

struct Form {
  enum Kind { List, Int, Real, Str, Sym } kind = Sym;
  std::string text;  // string value or symbol name
  long long i = 0;
  double r = 0;
  std::vector<Form> items;
};

// ---- reading ----

class Reader {
 public:
  explicit Reader(std::string_view t) : t_(t) {}
  bool at_end() {
    skip();
    return p_ >= t_.size();
  }
  Form read(int depth = 0) {
    skip();
    if (p_ >= t_.size()) throw LispError{"unexpected end of the expression"};
    if (depth > kMaxDepth) throw LispError{"the expression is nested too deeply"};
    char c = t_[p_];
    if (c == '(') {
      ++p_;
      Form f;
      f.kind = Form::List;
      for (;;) {
        skip();
        if (p_ >= t_.size()) throw LispError{"a \"(\" is not closed"};
        if (t_[p_] == ')') {
          ++p_;
          return f;
        }
        f.items.push_back(read(depth + 1));
      }
    }
    if (c == ')') throw LispError{"a \")\" closes nothing"};
    if (c == '\'') {
      ++p_;
      Form q;
      q.kind = Form::List;
      q.items.push_back(symbol("quote"));
      q.items.push_back(read(depth + 1));
      return q;
    }
    if (c == '"') return string();
    return atom();
  }

 private:
  static Form symbol(std::string name) {
    Form f;
    f.text = std::move(name);
    return f;
  }
  void skip() {
    while (p_ < t_.size()) {
      if (t_[p_] == ';') {
        while (p_ < t_.size() && t_[p_] != '\n') ++p_;
      } else if (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\r' || t_[p_] == '\n') {
        ++p_;
      } else {
        break;
      }
    }
  }
  Form string() {
    Form f;
    f.kind = Form::Str;
    for (++p_; p_ < t_.size(); ++p_) {
      char c = t_[p_];
      if (c == '"') {
        ++p_;
        return f;
      }
      if (c == '\\' && p_ + 1 < t_.size()) {
        char e = t_[++p_];
        f.text += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
      } else {
        f.text += c;
      }
    }
    throw LispError{"a string is not closed"};
  }
  Form atom() {
    std::size_t start = p_;
    while (p_ < t_.size() && t_[p_] != '(' && t_[p_] != ')' && t_[p_] != ' ' && t_[p_] != '\t' && t_[p_] != '\r' &&
           t_[p_] != '\n' && t_[p_] != '"' && t_[p_] != ';' && t_[p_] != '\'')
      ++p_;
    std::string s(t_.substr(start, p_ - start));
    Form f;
    if (auto i = cadfiles::parse_integer(s); i && s.find_first_of(".eE") == std::string::npos) {
      f.kind = Form::Int;
      f.i = *i;
    } else if (auto r = cadfiles::parse_real(s)) {
      f.kind = Form::Real;
      f.r = *r;
    } else {
      f.text = s;
    }
    return f;
  }
  std::string_view t_;
  std::size_t p_ = 0;
};

// ---- values: sds lists, as the symbols keep them ----

Group atom_value(int code) {
  Group g;
  g.code = static_cast<std::int16_t>(code);
  return g;
}

GroupList nil() { return {atom_value(RTNIL)}; }

bool is_nil(const GroupList& v) { return v.empty() || (v.size() == 1 && v[0].code == RTNIL); }

bool is_number(const GroupList& v) {
  return v.size() == 1 && (v[0].code == RTSHORT || v[0].code == RTLONG || v[0].code == RTREAL);
}

// Two or three numbers make a point; anything else a list.
GroupList make_list(const std::vector<GroupList>& items) {
  bool numbers = items.size() == 2 || items.size() == 3;
  for (const GroupList& v : items) numbers = numbers && is_number(v);
  if (numbers) {
    Point3 p{items[0][0].real(), items[1][0].real(), items.size() == 3 ? items[2][0].real() : 0};
    return {Group::point(items.size() == 3 ? RT3DPOINT : RTPOINT, p, static_cast<int>(items.size()))};
  }
  if (items.empty()) return nil();
  GroupList out{atom_value(RTLB)};
  for (const GroupList& v : items) out.insert(out.end(), v.begin(), v.end());
  out.push_back(atom_value(RTLE));
  return out;
}

std::string number_text(const Group& g) {
  return g.code == RTREAL ? cadfiles::format_real(g.real()) : std::to_string(g.i);
}

// Writes a value as the LISP side prints it (strings quoted unless printed plainly).
std::string value_text(const GroupList& v, bool quoted) {
  std::string out;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const Group& g = v[k];
    if (!out.empty() && out.back() != '(' && g.code != RTLE) out += ' ';
    switch (g.code) {
      case RTLB: out += '('; break;
      case RTLE: out += ')'; break;
      case RTNIL: out += "nil"; break;
      case RTT: out += 'T'; break;
      case RTSTR: out += quoted ? "\"" + g.s + "\"" : g.s.str(); break;
      case RTSHORT:
      case RTLONG:
      case RTREAL: out += number_text(g); break;
      case RTPOINT:
      case RT3DPOINT:
        out += "(" + cadfiles::format_real(g.v[0]) + " " + cadfiles::format_real(g.v[1]);
        if (g.code == RT3DPOINT) out += " " + cadfiles::format_real(g.z());
        out += ")";
        break;
      default: out += "<" + std::to_string(g.code) + ">";
    }
  }
  return out;
}

// ---- evaluation ----

class Evaluator {
 public:
  explicit Evaluator(Host& h) : h_(h) {}

  GroupList eval(const Form& f, int depth = 0) {
    switch (f.kind) {
      case Form::Int: {
        Group g = Group::integer(f.i >= -32768 && f.i <= 32767 ? RTSHORT : RTLONG, f.i);
        return {g};
      }
      case Form::Real: return {Group::real(RTREAL, f.r)};
      case Form::Str: return {Group::str(RTSTR, f.text)};
      case Form::Sym: return symbol(f.text);
      case Form::List: return call(f, depth);
    }
    return nil();
  }

  GroupList load(const std::string& name, int depth) {
    if (depth > kMaxDepth) throw LispError{"load: files load each other too deeply"};
    std::vector<std::string> folders{folder_of(h_.drawing().path), current_folder()};
    folders.insert(folders.end(), h_.support_path.begin(), h_.support_path.end());
    auto path = find_file(map_path(name), folders);
    if (!path && extension_of(name).empty()) path = find_file(map_path(name + ".lsp"), folders);
    if (!path) throw LispError{"load: cannot find the file " + name};
    std::ifstream in(*path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in) throw LispError{"load: cannot read " + *path};
    h_.log("lisp load " + *path);
    return eval_all(ss.str(), depth + 1);
  }

  GroupList eval_all(std::string_view text, int depth) {
    Reader r(text);
    GroupList last = nil();
    while (!r.at_end()) last = eval(r.read(), depth);
    return last;
  }

 private:
  GroupList symbol(const std::string& name) {
    if (iequals(name, "nil")) return nil();
    if (iequals(name, "t")) return {atom_value(RTT)};
    auto it = h_.symbols.find(upper(name));
    return it == h_.symbols.end() ? nil() : it->second;
  }

  GroupList quoted(const Form& f) {
    if (f.kind == Form::Sym) {
      if (iequals(f.text, "nil")) return nil();
      return {Group::str(RTSTR, f.text)};
    }
    if (f.kind != Form::List) return eval(f);
    std::vector<GroupList> items;
    for (const Form& x : f.items) items.push_back(quoted(x));
    return make_list(items);
  }

  std::string text_arg(const Form& f, const std::string& fn, int depth) {
    GroupList v = eval(f, depth + 1);
    if (v.size() != 1 || v[0].code != RTSTR) throw LispError{fn + ": a string is needed, not " + value_text(v, true)};
    return v[0].s;
  }

  void arity(const Form& f, std::size_t lo, std::size_t hi) {
    std::size_t n = f.items.size() - 1;
    if (n < lo || n > hi) throw LispError{f.items[0].text + ": wrong number of arguments"};
  }

  GroupList call(const Form& f, int depth) {
    if (depth > kMaxDepth) throw LispError{"the expression is nested too deeply"};
    if (f.items.empty()) return nil();
    if (f.items[0].kind != Form::Sym) throw LispError{"bad function in " + describe_form(f)};
    std::string fn = lower(f.items[0].text);
    if (fn == "quote") {
      arity(f, 1, 1);
      return quoted(f.items[1]);
    }
    if (fn == "list") {
      std::vector<GroupList> items;
      for (std::size_t k = 1; k < f.items.size(); ++k) items.push_back(eval(f.items[k], depth + 1));
      return make_list(items);
    }
    if (fn == "setq") return setq(f, depth);
    if (fn == "load") {
      arity(f, 1, 2);
      return load(text_arg(f.items[1], "load", depth), depth);
    }
    if (fn == "princ") {
      arity(f, 0, 1);
      if (f.items.size() == 1) return {Group::str(RTSTR, "")};
      GroupList v = eval(f.items[1], depth + 1);
      h_.transcript.print(value_text(v, false));
      return v;
    }
    if (fn == "getvar") {
      arity(f, 1, 1);
      auto g = h_.sysvars().get(text_arg(f.items[1], "getvar", depth));
      return g ? GroupList{*g} : nil();
    }
    if (fn == "setvar") return setvar(f, depth);
    if (fn == "command") return command(f, depth);
    return module_call(f, fn);
  }

  GroupList setq(const Form& f, int depth) {
    if (f.items.size() < 3 || f.items.size() % 2 == 0) throw LispError{"setq: symbols and values must come in pairs"};
    GroupList last = nil();
    for (std::size_t k = 1; k + 1 < f.items.size(); k += 2) {
      const Form& s = f.items[k];
      if (s.kind != Form::Sym || iequals(s.text, "nil") || iequals(s.text, "t"))
        throw LispError{"setq: " + describe_form(s) + " is not a symbol that can be set"};
      last = eval(f.items[k + 1], depth + 1);
      if (is_nil(last))
        h_.symbols.erase(upper(s.text));
      else
        h_.symbols[upper(s.text)] = last;
    }
    return last;
  }

  GroupList setvar(const Form& f, int depth) {
    arity(f, 2, 2);
    std::string name = text_arg(f.items[1], "setvar", depth);
    GroupList v = eval(f.items[2], depth + 1);
    if (v.size() != 1) throw LispError{"setvar: " + value_text(v, true) + " is no value for " + upper(name)};
    Group g = v[0];
    if (g.code == RTLONG) g.code = RTSHORT;
    std::string error;
    if (h_.sysvars().set(name, g, &error) != RTNORM) throw LispError{"setvar: " + error};
    return v;
  }

  GroupList command(const Form& f, int depth) {
    std::vector<Token> tokens;
    for (std::size_t k = 1; k < f.items.size(); ++k) {
      GroupList v = eval(f.items[k], depth + 1);
      if (v.size() != 1) throw LispError{"command: " + value_text(v, true) + " is no answer"};
      Token t;
      const Group& g = v[0];
      switch (g.code) {
        case RTSTR: t = Token::text(g.s); break;
        case RTSHORT:
        case RTLONG:
          t.kind = Token::Int;
          t.i = static_cast<long>(g.i);
          break;
        case RTREAL:
          t.kind = Token::Real;
          t.r = g.real();
          break;
        case RTPOINT:
        case RT3DPOINT:
          t.kind = Token::Point;
          t.p = g.pt();
          break;
        case RTNIL: t.kind = Token::Return; break;
        default: throw LispError{"command: " + value_text(v, true) + " is no answer"};
      }
      tokens.push_back(std::move(t));
    }
    if (run_command_tokens(h_, std::move(tokens)) != RTNORM) throw LispError{"command: the command failed"};
    return nil();
  }

  GroupList module_call(const Form& f, const std::string& fn) {
    const ModuleFunction* mf = h_.modules().find(fn);
    if (!mf) mf = h_.modules().find("c:" + fn);
    if (!mf) throw LispError{"the form " + describe_form(f) + " is not evaluated by this host"};
    if (f.items.size() > 1)
      throw LispError{fn + ": functions of modules take their values from symbols, not arguments"};
    h_.log("lisp call " + mf->name);
    std::string error;
    if (h_.modules().call(*mf, &error) != RTNORM) throw LispError{error};
    return nil();
  }

  static std::string describe_form(const Form& f) {
    switch (f.kind) {
      case Form::List: {
        std::string s = "(";
        for (std::size_t k = 0; k < f.items.size() && k < 2; ++k) s += (k ? " " : "") + describe_form(f.items[k]);
        return s + (f.items.size() > 2 ? " ...)" : ")");
      }
      case Form::Int: return std::to_string(f.i);
      case Form::Real: return cadfiles::format_real(f.r);
      case Form::Str: return "\"" + f.text + "\"";
      case Form::Sym: return f.text;
    }
    return "?";
  }

  Host& h_;
};

}  // namespace

int eval_lisp(Host& h, std::string_view text) {
  try {
    Evaluator e(h);
    GroupList v = e.eval_all(text, 0);
    h.transcript.print("\n" + value_text(v, true) + "\n");
    return RTNORM;
  } catch (const LispError& e) {
    h.transcript.print("\nerror: " + e.message + "\n");
    h.log("failed lisp: " + e.message);
    return RTERROR;
  }
}

int print_symbol(Host& h, std::string_view name) {
  auto it = h.symbols.find(upper(name));
  h.transcript.print((it == h.symbols.end() ? std::string("nil") : value_text(it->second, true)) + "\n");
  return RTNORM;
}

}  // namespace host
