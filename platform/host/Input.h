// User input: answers come one line at a time from a script file or the terminal. Special
// lines: "" is Return, "<esc>" (or "^C") is Escape, "<handle 2F>" or "<handle 2F 10,20>" picks
// an entity by handle (with a pick point), "<msgbox ...>" and "<dialog ...>" answer the GUI
// (AnswerProvider.h). Lines starting ";" in a script are comments. A prompt that finds no line
// cancels the command and says so in the transcript; an answer a prompt cannot take cancels the
// command in a script and asks again at the terminal.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Group.h"

namespace host {

class Host;

class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual std::optional<std::string> next_line(std::string_view prompt) = 0;
  virtual std::optional<std::string> peek_line() = 0;
  virtual bool interactive() const = 0;
  // True when what is typed is on the screen already (a terminal, not a pipe): the transcript
  // keeps it without echoing it again.
  virtual bool typed_on_screen() const { return false; }
  virtual std::string where() const { return {}; }  // "script.scr:12" for messages
};

class ScriptInput : public InputSource {
 public:
  ScriptInput(std::vector<std::string> lines, std::string name);
  static std::unique_ptr<ScriptInput> from_file(const std::string& path);  // throws std::runtime_error
  static std::unique_ptr<ScriptInput> from_text(std::string_view text, std::string name = "script");
  std::optional<std::string> next_line(std::string_view prompt) override;
  std::optional<std::string> peek_line() override;
  bool interactive() const override { return false; }
  std::string where() const override;

 private:
  void skip_comments();
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string name_;
};

// Lines typed at the terminal. The prompts reach the screen through the transcript's echo; the
// terminal writes them itself only when told to (a session without echo).
class TerminalInput : public InputSource {
 public:
  TerminalInput(std::istream& in, std::ostream& out, bool write_prompts = false, bool typed_on_screen = true)
      : in_(in), out_(out), write_prompts_(write_prompts), on_screen_(typed_on_screen) {}
  std::optional<std::string> next_line(std::string_view prompt) override;
  std::optional<std::string> peek_line() override;
  bool interactive() const override { return true; }
  bool typed_on_screen() const override { return on_screen_; }

 private:
  std::istream& in_;
  std::ostream& out_;
  bool write_prompts_;
  bool on_screen_;
  std::optional<std::string> peeked_;
};

enum class AnswerKind { Text, Return, Cancel, NoAnswer };

struct Answer {
  AnswerKind kind = AnswerKind::NoAnswer;
  std::string text;
};

class Input {
 public:
  explicit Input(Host& h) : h_(h) {}
  void set_source(std::unique_ptr<InputSource> s) { source_ = std::move(s); }
  InputSource* source() { return source_.get(); }

  // sds_initget: applies to the next request only.
  void initget(int flags, std::string_view keywords);
  int flags() const { return flags_; }
  void clear_initget();
  // The keyword a text names (its whole spelling), if any.
  std::optional<std::string> match_keyword(std::string_view text) const;

  // One raw answer; records prompt and answer in the transcript. NoAnswer also cancels: the
  // transcript says so and the session counts a failure.
  Answer ask(std::string_view prompt);
  // Reports an answer the prompt cannot take: at the terminal answers true (ask again), in a
  // script cancels (false) and counts a failure.
  bool reject(std::string_view message);

  std::string last_input;  // the keyword or text of the last request (sds_getinput)

  // Answers typed on the command line after the command's name ("setvar lunits"): the next
  // prompts take them before asking the source.
  void queue_answers(std::vector<std::string> answers) {
    queued_ = std::move(answers);
    queued_next_ = 0;
  }
  void clear_queued() { queued_.clear(); }

 private:
  Host& h_;
  std::unique_ptr<InputSource> source_;
  int flags_ = 0;
  std::vector<std::string> keywords_;
  std::vector<std::string> queued_;
  std::size_t queued_next_ = 0;
};

// Parses a point as typed: "x,y", "x,y,z", "@dx,dy", "@d<angle", "d<angle" (angles in degrees,
// distances in the units mode given; "@" is relative to last).
std::optional<Point3> parse_point(std::string_view text, const Point3& last, int units);
// A number as typed in the units mode (plain decimals always accepted).
std::optional<double> parse_number(std::string_view text, int units);

}  // namespace host
