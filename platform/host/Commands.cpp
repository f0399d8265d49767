#include "Commands.h"

#include <algorithm>
#include <cstring>

#include "Geometry.h"
#include "Hatch.h"
#include "Host.h"
#include "Input.h"
#include "Lisp.h"
#include "Modules.h"
#include "Names.h"
#include "Resbuf.h"
#include "Selection.h"
#include "SysVars.h"
#include "cadfiles/DxfCodes.h"

namespace host {
namespace {

std::string pt_text(const Point3& p) {
  return "(" + cadfiles::format_real(p.x) + "," + cadfiles::format_real(p.y) + "," + cadfiles::format_real(p.z) + ")";
}

// A typed answer as a token: entity picks by handle become names.
Token token_from_answer(Host& h, const std::string& text) {
  if (text.size() > 9 && text.front() == '<' && text.back() == '>' && istarts_with(text, "<handle ")) {
    std::string body = text.substr(8, text.size() - 9);
    std::string handle = body.substr(0, body.find(' '));
    Token t;
    auto hv = cadfiles::parse_handle(handle);
    std::uint32_t id = hv ? h.drawing().by_handle(*hv) : kNoObject;
    if (id == kNoObject) return Token::text(text);
    t.kind = Token::Name;
    h.make_name(h.drawing(), id, t.name);
    return t;
  }
  return Token::text(text);
}

}  // namespace

Token Token::text(std::string s) {
  Token t;
  t.kind = s.empty() ? Return : Str;
  t.s = std::move(s);
  return t;
}

bool tokens_from_list(const sds_resbuf* rb, std::vector<Token>& out) {
  for (; rb; rb = rb->rbnext) {
    Token t;
    switch (rb->restype) {
      case RTSTR: {
        std::string s = rb->resval.rstring ? rb->resval.rstring : "";
        t = s == "\\" ? Token{} : Token::text(s);
        if (s == "\\") t.kind = Token::Pause;
        break;
      }
      case RTREAL:
      case RTANG:
      case RTORINT:
        t.kind = Token::Real;
        t.r = rb->resval.rreal;
        break;
      case RTSHORT:
        t.kind = Token::Int;
        t.i = rb->resval.rint;
        break;
      case RTLONG:
        t.kind = Token::Int;
        t.i = rb->resval.rlong;
        break;
      case RTPOINT:
      case RT3DPOINT:
        t.kind = Token::Point;
        t.p = {rb->resval.rpoint[0], rb->resval.rpoint[1], rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0};
        break;
      case RTENAME:
        t.kind = Token::Name;
        std::memcpy(t.name, rb->resval.rlname, sizeof t.name);
        break;
      case RTPICKS:
        t.kind = Token::Set;
        std::memcpy(t.name, rb->resval.rlname, sizeof t.name);
        break;
      case RTNONE:
      case RTNIL: t.kind = Token::Return; break;
      default: return false;
    }
    out.push_back(std::move(t));
  }
  return true;
}

std::string describe(const Token& t, Host& h) {
  switch (t.kind) {
    case Token::Str: return "\"" + t.s + "\"";
    case Token::Return: return "\"\"";
    case Token::Real: return cadfiles::format_real(t.r);
    case Token::Int: return std::to_string(t.i);
    case Token::Point: return pt_text(t.p);
    case Token::Name: {
      Drawing* d = nullptr;
      std::uint32_t id = 0;
      if (h.resolve(t.name, d, id)) return "<" + cadfiles::format_handle(d->obj(id).handle) + ">";
      return "<bad name>";
    }
    case Token::Set: return "<selection>";
    case Token::Pause: return "\\";
    case Token::None: return "nil";
  }
  return "?";
}

CommandContext::CommandContext(Host& host, std::string n, std::vector<Token>& args, std::size_t& pos, bool from_user)
    : h(host), d(host.drawing()), name(std::move(n)), args_(args), pos_(pos), from_user_(from_user) {}

void CommandContext::error(std::string message) const { throw CommandError{std::move(message)}; }

Token CommandContext::next(std::string_view prompt, bool required) {
  if (!from_user_ && pos_ < args_.size() && args_[pos_].kind != Token::Pause) return args_[pos_++];
  if (!from_user_ && pos_ < args_.size())
    ++pos_;  // a pause: the user answers
  else if (!from_user_ && !required)
    return Token::text("");
  Answer a = h.input().ask(prompt);
  switch (a.kind) {
    case AnswerKind::Return: return Token::text("");
    case AnswerKind::Text: return token_from_answer(h, a.text);
    default: throw CommandCancelled{};
  }
}

std::optional<Point3> CommandContext::as_point(const Token& t, const Point3& last) {
  Point3 o = ucs_origin(h);
  auto shifted = [&](Point3 p) { return Point3{p.x + o.x, p.y + o.y, p.z + o.z}; };
  if (t.kind == Token::Point) return shifted(t.p);
  if (t.kind != Token::Str) return std::nullopt;
  std::string s = t.s;
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  if (!s.empty() && s[0] == '@') return parse_point(s, last, h.sysvars().integer("LUNITS", 2));
  auto p = parse_point(s, {}, h.sysvars().integer("LUNITS", 2));
  if (!p) return std::nullopt;
  return shifted(*p);
}

bool CommandContext::yes_no(std::string_view prompt, bool fallback) {
  Token t = next(prompt, false);
  if (t.kind == Token::Return) return fallback;
  if (is_word(t, {"y", "yes"})) return true;
  if (is_word(t, {"n", "no"})) return false;
  error("answer Yes or No, not " + describe(t, h));
}

std::optional<Point3> CommandContext::point(std::string_view prompt, bool required) {
  for (;;) {
    Token t = next(prompt, required);
    if (t.kind == Token::Return) {
      if (!required) return std::nullopt;
      if (!h.input().reject("A point is needed.")) throw CommandCancelled{};
      continue;
    }
    Point3 last = h.sysvars().point("LASTPOINT");
    std::optional<Point3> p = as_point(t, last);
    if (p) {
      h.sysvars().set("LASTPOINT", Group::point(RT3DPOINT, *p));
      return p;
    }
    if (!h.input().reject("Invalid point: " + describe(t, h))) throw CommandCancelled{};
    if (!from_user_) error("invalid point " + describe(t, h));
  }
}

std::optional<double> CommandContext::number(std::string_view prompt, bool required, const Point3* base) {
  for (;;) {
    Token t = next(prompt, required);
    if (t.kind == Token::Return) {
      if (!required) return std::nullopt;
      if (!h.input().reject("A value is needed.")) throw CommandCancelled{};
      continue;
    }
    if (t.kind == Token::Real) return t.r;
    if (t.kind == Token::Int) return static_cast<double>(t.i);
    if (t.kind == Token::Point && base) return distance_of(*base, t.p);
    if (t.kind == Token::Str) {
      if (auto v = parse_number(t.s, h.sysvars().integer("LUNITS", 2))) return v;
      if (base)
        if (auto p = parse_point(t.s, h.sysvars().point("LASTPOINT"), h.sysvars().integer("LUNITS", 2)))
          return distance_of(*base, *p);
    }
    if (!from_user_) error("invalid number " + describe(t, h));
    if (!h.input().reject("Invalid number: " + describe(t, h))) throw CommandCancelled{};
  }
}

std::optional<std::int64_t> CommandContext::integer(std::string_view prompt, bool required) {
  auto v = number(prompt, required);
  if (!v) return std::nullopt;
  return static_cast<std::int64_t>(*v >= 0 ? *v + 0.5 : *v - 0.5);
}

std::optional<std::string> CommandContext::text(std::string_view prompt, bool required) {
  Token t = next(prompt, required);
  switch (t.kind) {
    case Token::Str: return t.s;
    case Token::Return: return required ? std::optional<std::string>(std::string()) : std::nullopt;
    case Token::Real: return cadfiles::format_real(t.r);
    case Token::Int: return std::to_string(t.i);
    default: error("a text is needed, not " + describe(t, h));
  }
}

std::vector<std::uint32_t> CommandContext::selection(std::string_view prompt) {
  EntitySet ids;
  bool removing = false;
  auto take = [&](std::uint32_t id) {
    if (id == kNoObject) return;
    if (removing)
      ids.remove(id);
    else
      ids.add(id);
  };
  auto take_all = [&](const std::vector<std::uint32_t>& v) {
    for (std::uint32_t id : v) take(id);
  };
  for (;;) {
    Token t = next(prompt, false);
    if (t.kind == Token::Return || t.kind == Token::None) break;
    if (t.kind == Token::Name) {
      Drawing* od = nullptr;
      std::uint32_t id = 0;
      if (h.resolve(t.name, od, id) && od == &d && !d.obj(id).erased && d.obj(id).cls == ObjClass::Entity &&
          d.obj(id).block < 0)
        take(d.obj(id).is_sub_entity() ? d.obj(id).parent : id);
      continue;
    }
    if (t.kind == Token::Set) {
      if (SelectionSet* s = h.find_set(t.name); s && s->drawing == d.serial()) take_all(s->ids.list());
      continue;
    }
    if (t.kind == Token::Point) {
      take(pick_at(h, d, *as_point(t, {}), nullptr));
      continue;
    }
    if (t.kind != Token::Str) error("invalid selection " + describe(t, h));
    std::string k = upper(t.s);
    if (k == "L" || k == "LAST") {
      take(last_entity(d));
    } else if (k == "P" || k == "PREVIOUS") {
      if (h.previous_selection.drawing == d.serial()) take_all(h.previous_selection.ids.list());
    } else if (k == "ALL") {
      take_all(select_all(d, nullptr));
    } else if (k == "R" || k == "REMOVE") {
      removing = true;
    } else if (k == "A" || k == "ADD") {
      removing = false;
    } else if (k == "W" || k == "C") {
      Point3 a = *point("\nFirst corner: ", true), b = *point("\nOther corner: ", true);
      take_all(select_window(h, d, a, b, k == "C", nullptr));
    } else if (k == "WP" || k == "CP" || k == "F") {
      std::vector<Point3> pts;
      while (auto p = point("\nNext point: ", false)) pts.push_back(*p);
      take_all(k == "F" ? select_fence(h, d, pts, nullptr) : select_polygon(h, d, pts, k == "CP", nullptr));
    } else if (auto p = as_point(t, h.sysvars().point("LASTPOINT"))) {
      take(pick_at(h, d, *p, nullptr));
    } else {
      if (!from_user_) error("invalid selection " + describe(t, h));
      if (!h.input().reject("Invalid selection: " + t.s)) throw CommandCancelled{};
    }
  }
  // Kept in the drawing's order.
  std::vector<std::uint32_t> out = ids.list();
  std::sort(out.begin(), out.end(), [&](std::uint32_t a, std::uint32_t b) { return d.obj(a).pos < d.obj(b).pos; });
  if (!out.empty()) h.previous_selection = {d.serial(), out};
  return out;
}

std::uint32_t CommandContext::make_raw(std::string type, GroupList groups) {
  const bool paper = h.sysvars().integer("TILEMODE", 1) == 0;
  std::string layer;
  for (const Group& g : groups)
    if (g.code == 8) layer = g.s;
  if (layer.empty()) layer = h.sysvars().text("CLAYER");
  DbObject o;
  o.type = std::move(type);
  o.raw_layout = true;
  o.groups = {Group::handle(330, paper ? d.block_record_handle(d.find_block("*Paper_Space")) : d.model_space_record()),
              Group::str(100, "AcDbEntity")};
  if (paper) o.groups.push_back(Group::integer(67, 1));
  o.groups.push_back(Group::str(8, d.layer_name(layer.empty() ? "0" : layer)));
  for (Group& g : groups)
    if (g.code != 8 && g.code != 67) o.groups.push_back(std::move(g));
  std::uint32_t id = d.add_object(std::move(o));
  d.place_entity(id);
  return id;
}

std::uint32_t CommandContext::make(std::string type, GroupList groups) {
  DbObject o;
  o.type = std::move(type);
  o.groups = std::move(groups);
  std::string layer = o.str(8);
  if (layer.empty()) layer = h.sysvars().text("CLAYER");
  o.set(Group::str(8, d.layer_name(layer.empty() ? "0" : layer)));
  // TILEMODE 0: new entities go to paper space (the layout's block).
  if (h.sysvars().integer("TILEMODE", 1) == 0 && !o.get(67)) o.set(Group::integer(67, 1));
  std::uint32_t id = d.add_object(std::move(o));
  d.place_entity(id);
  return id;
}

// ---- the table ----

CommandTable::CommandTable() {
  add_drawing_commands(*this);
  add_editing_commands(*this);
  add_other_commands(*this);
  add_session_commands(*this);
  add_hatch_commands(*this);
  add_modify_commands(*this);
  add_view_commands(*this);
}

std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> out;
  for (const auto& [n, fn] : commands_)
    if (!undefined_.count(n)) out.push_back(n);
  for (const auto& [a, target] : aliases_)
    if (!undefined_.count(target)) out.push_back(a);
  std::sort(out.begin(), out.end());
  return out;
}

void CommandTable::add(std::string_view name, CommandFn fn) { commands_[upper(name)] = fn; }

void CommandTable::alias(std::string_view a, std::string_view command) { aliases_[upper(a)] = upper(command); }

void CommandTable::undefine(std::string_view name) { undefined_[resolve(name)] = true; }

void CommandTable::redefine(std::string_view name) { undefined_.erase(resolve(name)); }

std::string CommandTable::resolve(std::string_view name) const {
  std::string n = upper(name);
  while (!n.empty() && (n[0] == '_' || n[0] == '.')) n.erase(0, 1);
  if (auto it = aliases_.find(n); it != aliases_.end()) return it->second;
  return n;
}

CommandFn CommandTable::find(std::string_view name) const {
  std::string n = upper(name);
  bool forced = n.find('.') == 0 || n.find("_.") == 0;  // ".line" runs the built-in even when undefined
  std::string r = resolve(name);
  if (!forced && undefined_.count(r)) return nullptr;
  auto it = commands_.find(r);
  return it == commands_.end() ? nullptr : it->second;
}

// ---- running ----

namespace {

int run_one(Host& h, const std::string& name, std::vector<Token>& args, std::size_t& pos, bool from_user) {
  CommandFn fn = h.commands().find(name);
  if (!fn) {
    h.transcript.print("\nUnknown command \"" + name + "\".\n");
    h.log("failed unknown command " + name);
    return RTERROR;
  }
  CommandContext c(h, lower(h.commands().resolve(name)), args, pos, from_user);
  // A command that fails leaves nothing it made behind (entities, blocks, records).
  Drawing& d = h.drawing();
  const std::size_t objects_before = d.objects.size();
  try {
    fn(c);
    return RTNORM;
  } catch (const CommandCancelled&) {
    h.log("cancelled " + c.name);
    return RTCAN;
  } catch (const CommandError& e) {
    for (std::size_t id = objects_before; id < d.objects.size(); ++id) d.objects[id].erased = true;
    h.transcript.print("\n" + c.name + ": " + e.message + "\n");
    h.log("failed " + c.name + ": " + e.message);
    return RTERROR;
  }
}

}  // namespace

int run_command_tokens(Host& h, std::vector<Token> tokens) {
  std::size_t pos = 0;
  int result = RTNORM;
  while (pos < tokens.size()) {
    Token t = tokens[pos++];
    if (t.kind == Token::Return) continue;  // Return at the command prompt
    if (t.kind != Token::Str) {
      h.transcript.print("\nA command name is needed, not " + describe(t, h) + ".\n");
      return RTERROR;
    }
    std::string line = "command " + lower(t.s);
    for (std::size_t k = pos; k < tokens.size(); ++k) line += " " + describe(tokens[k], h);
    h.log(line);
    if (h.sysvars().integer("CMDECHO", 1) == 1) h.transcript.print("\nCommand: " + t.s + "\n");
    if (!t.s.empty() && t.s[0] == '(') {
      result = eval_lisp(h, t.s);
      if (result != RTNORM) return result;
      continue;
    }
    if (const ModuleFunction* f = h.modules().find(t.s); f && !h.commands().find(t.s)) {
      std::string error;
      result = h.modules().call(*f, &error);
      if (result != RTNORM) h.transcript.print("\n" + error + "\n");
      continue;
    }
    result = run_one(h, t.s, tokens, pos, false);
    if (result != RTNORM) return result;
  }
  return result;
}

int run_typed_command(Host& h, std::string_view line_in) {
  // What modules' worker threads handed back runs first, on this thread.
  h.modules().drain();
  std::string line(line_in);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.erase(0, 1);
  if (line.empty()) return RTNORM;
  InputSource* src = h.input().source();
  if (src && src->typed_on_screen())
    h.transcript.record(line + "\n");
  else if (src && src->interactive())
    h.transcript.print(line + "\n");  // piped: the prompt is out already
  else
    h.transcript.print("Command: " + line + "\n");
  // A blank ends an answer as Return does: "setvar lunits" is the command and its first answer.
  if (line[0] != '(' && line[0] != '!' && line.find_first_of(" \t") != std::string::npos && !h.commands().find(line) &&
      !h.modules().find("c:" + line) && !h.modules().find(line)) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
      std::size_t end = line.find_first_of(" \t", at);
      words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end;
    }
    line = words[0];
    words.erase(words.begin());
    h.input().queue_answers(std::move(words));
  }
  struct ClearQueue {  // words the command did not take are dropped with it
    Host& h;
    ~ClearQueue() { h.input().clear_queued(); }
  } clear_queue{h};
  if (line[0] == '(' || line[0] == '!') {
    h.log("lisp " + line);
    int r = line[0] == '!' ? print_symbol(h, line.substr(1)) : eval_lisp(h, line);
    if (r != RTNORM) h.fail("the LISP expression failed: " + line);
    return r;
  }
  // A module's command: "jex" runs c:jex; a function name runs that function.
  const ModuleFunction* f = h.commands().find(line) ? nullptr : h.modules().find("c:" + line);
  if (!f && istarts_with(line, "c:")) f = h.modules().find(line);
  if (f) {
    h.log("run " + f->name);
    std::string error;
    int r = h.modules().call(*f, &error);
    if (r != RTNORM) h.fail(f->name + ": " + error);
    h.autosave(false);
    return r;
  }
  h.log("run " + lower(line));
  std::vector<Token> none;
  std::size_t pos = 0;
  int r = run_one(h, line, none, pos, true);
  if (r == RTERROR)
    h.fail("command " + line + " failed");
  else if (r == RTCAN)
    ++h.failures;
  h.autosave(false);
  return r;
}

// ---- helpers ----

std::uint32_t copy_entity(Drawing& d, std::uint32_t id) {
  auto clone = [&](std::uint32_t src, std::uint32_t parent) {
    DbObject o = d.obj(src);
    o.handle = 0;
    o.parent = parent;
    // Reactors and owner links belong to the original.
    GroupList kept;
    bool in_brace = false;
    for (const Group& g : o.groups) {
      if (g.code == 102) {
        in_brace = !g.s.empty() && g.s[0] == '{';
        continue;
      }
      if (in_brace || g.code == 330 || g.code == 360) continue;
      kept.push_back(g);
    }
    o.groups = std::move(kept);
    std::uint32_t nid = d.add_object(std::move(o));
    d.place_entity(nid, d.obj(src).block);
    return nid;
  };
  std::uint32_t first = clone(id, kNoObject);
  const DbObject& src = d.obj(id);
  const std::vector<std::uint32_t>& list =
      src.block < 0 ? d.entities : d.blocks[static_cast<std::size_t>(src.block)].entities;
  std::vector<std::uint32_t> subs;
  for (std::size_t i = src.pos + 1; i < list.size() && d.obj(list[i]).parent == id; ++i) subs.push_back(list[i]);
  for (std::uint32_t s : subs) clone(s, first);
  return first;
}

void erase_entity(Drawing& d, std::uint32_t id, bool erased) {
  d.obj(id).erased = erased;
  const DbObject& o = d.obj(id);
  const std::vector<std::uint32_t>& list =
      o.block < 0 ? d.entities : d.blocks[static_cast<std::size_t>(o.block)].entities;
  for (std::size_t i = o.pos + 1; i < list.size() && d.obj(list[i]).parent == id; ++i) d.obj(list[i]).erased = erased;
}

bool is_word(const Token& t, std::initializer_list<const char*> words) {
  if (t.kind != Token::Str) return false;
  for (const char* w : words)
    if (iequals(t.s, w)) return true;
  return false;
}

Point3 ucs_origin(Host& h) { return h.sysvars().point("UCSORG"); }

std::optional<int> colour_number(std::string_view text) {
  std::string t = lower(text);
  static const char* const kNames[] = {"byblock", "red", "yellow", "green", "cyan", "blue", "magenta", "white"};
  for (int i = 0; i < 8; ++i)
    if (t == kNames[i]) return i;
  if (t == "bylayer") return 256;
  auto v = cadfiles::parse_integer(t);
  if (v && *v >= 0 && *v <= 256) return static_cast<int>(*v);
  return std::nullopt;
}

}  // namespace host
