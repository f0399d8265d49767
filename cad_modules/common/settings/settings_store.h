// The settings store: named settings records of the job, each kept on the drawing's layer "0"
// record, in a registry section of the module ("Zeltwall" for the wall module: the user's default
// for new drawings) and as a built-in text. Every settings page and code dialog resolves its
// records here.
#pragma once

#include <functional>
#include <string>

enum class settings_origin { drawing, registry, built_in };

// A record's own validity test, such as "field 15 is EOL".
using record_test = std::function<bool(const std::string&)>;
// A test that "EOL" stands at field n; records without a test pass everything.
record_test eol_at_field(int n);
bool any_record(const std::string&);

struct settings_record {
  std::string text;
  settings_origin origin = settings_origin::built_in;
  // The built-in text replaced a missing or failing record: an interactive page colours the
  // record's controls red and marks itself changed, so that Save stores it.
  bool defaulted() const { return origin == settings_origin::built_in; }
};

// The drawing's record when found and valid, else the registry's, else the built-in text. A record
// that did not come from the drawing is written onto it at once; a drawing record failing its test
// stays there until the page is saved.
settings_record load_settings_record(const std::string& name, const std::string& built_in, const record_test& valid,
                                     const std::string& section = "Zeltwall");
// Writes the record onto the drawing's layer "0" record only.
void put_on_drawing(const std::string& name, const std::string& text);
// Writes the record onto the drawing's layer "0" record and into the registry; false when the
// registry could not be written.
bool save_settings_record(const std::string& name, const std::string& text, const std::string& section = "Zeltwall");
// A registry-only value of section "Zeltwall": the stored text, else the built-in one.
std::string read_zeltwall_value(const std::string& name, const std::string& built_in);
