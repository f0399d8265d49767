// Host commands: the commands a module runs through sds_command and a user types at the command
// line or in a script. A command takes its answers as typed values: from sds_command's
// arguments first; a pause ("\\") or a required answer the arguments no longer hold is asked of
// the user (script or terminal); an optional answer they no longer hold counts as Return. A
// command run from the script or the terminal asks the user for everything.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Database.h"
#include "sds.h"

namespace host {

class Host;

struct Token {
  enum Kind { Str, Real, Int, Point, Name, Set, Pause, Return, None } kind = None;
  std::string s;
  double r = 0;
  long i = 0;
  Point3 p;
  long name[2] = {0, 0};
  static Token text(std::string s);
};

// Arguments of sds_command (variadic) or sds_cmd (list) as tokens. False for an unknown type.
bool tokens_from_list(const sds_resbuf* list, std::vector<Token>& out);
std::string describe(const Token& t, Host& h);

struct CommandCancelled {};
struct CommandError {
  std::string message;
};

class CommandContext {
 public:
  CommandContext(Host& h, std::string name, std::vector<Token>& args, std::size_t& pos, bool from_user);
  Host& h;
  Drawing& d;
  std::string name;

  // The next answer; Return when an optional answer is not given. Throws CommandCancelled.
  Token next(std::string_view prompt, bool required);
  std::optional<Point3> point(std::string_view prompt, bool required);
  std::optional<double> number(std::string_view prompt, bool required, const Point3* base = nullptr);
  std::optional<std::string> text(std::string_view prompt, bool required);
  std::optional<std::int64_t> integer(std::string_view prompt, bool required);
  // A point answer in world coordinates: typed and passed points are in the current UCS, points
  // relative to the last one ("@dx,dy") are displacements. Empty when the token is no point.
  std::optional<Point3> as_point(const Token& t, const Point3& last);
  // The next answer sds_command's arguments hold, without taking it (none: the user answers).
  const Token* peek_arg() const { return !from_user_ && pos_ < args_.size() ? &args_[pos_] : nullptr; }
  // A yes/no answer; Return gives the default. Anything else fails the command.
  bool yes_no(std::string_view prompt, bool fallback);
  // Entities of the current drawing until Return. Records the previous selection.
  std::vector<std::uint32_t> selection(std::string_view prompt = "\nSelect objects: ");
  [[noreturn]] void error(std::string message) const;

  // Adds an entity made by the command to the drawing on the current layer (unless it names
  // one); the drawing's last entity is then this one. Answers its id.
  std::uint32_t make(std::string type, GroupList groups);
  // The same for an entity whose groups are given as they are written (owner and subclass
  // markers included), for types the database keeps as read (HATCH, DIMENSION).
  std::uint32_t make_raw(std::string type, GroupList groups);

 private:
  std::vector<Token>& args_;
  std::size_t& pos_;
  bool from_user_;
};

using CommandFn = void (*)(CommandContext&);

class CommandTable {
 public:
  CommandTable();
  void add(std::string_view name, CommandFn fn);
  CommandFn find(std::string_view name) const;  // letter case ignored; "_" and "." prefixes allowed
  void undefine(std::string_view name);
  void redefine(std::string_view name);
  void alias(std::string_view alias, std::string_view command);
  std::string resolve(std::string_view name) const;  // the command an alias names
  std::vector<std::string> names() const;            // commands and aliases not undefined, in order

 private:
  std::map<std::string, CommandFn> commands_;
  std::map<std::string, std::string> aliases_;
  std::map<std::string, bool> undefined_;
};

// Runs the commands of an argument list in turn (sds_command). RTNORM, RTCAN or RTERROR.
int run_command_tokens(Host& h, std::vector<Token> tokens);
// Runs one command typed by the user (script or terminal); module commands too. RTNORM, RTCAN
// or RTERROR; failures are counted by the session.
int run_typed_command(Host& h, std::string_view line);

// The command sets, registered by the table.
void add_drawing_commands(CommandTable& t);
void add_editing_commands(CommandTable& t);
void add_other_commands(CommandTable& t);
void add_session_commands(CommandTable& t);
void add_modify_commands(CommandTable& t);  // stretch, break, trim, fillet, chamfer, offset, block, rotate3d
void add_view_commands(CommandTable& t);
void add_dimension_commands(CommandTable& t);  // dim1, setdim
void add_print_commands(
    CommandTable& t);  // -print, plot    // ucs, vpoint, hide, dim1, setdim, linetype, purge, -print

// Shared by the commands.
std::uint32_t copy_entity(Drawing& d, std::uint32_t id);  // a copy appended to the drawing
void erase_entity(Drawing& d, std::uint32_t id, bool erased = true);
std::optional<int> colour_number(std::string_view text);
bool is_word(const Token& t, std::initializer_list<const char*> words);  // letter case ignored
// The current UCS origin (the UCS is the world moved to that origin).
Point3 ucs_origin(Host& h);
// Replaces an insert or polyline by its parts; answers them (none: the entity stays).
std::vector<std::uint32_t> explode_entity(Drawing& d, std::uint32_t id);

}  // namespace host
