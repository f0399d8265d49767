// The floor sheeting hatch patterns and c:addhatch.
#include "sheeting_patterns.h"

#include <cstdint>

#include "common/files/module_files.h"
#include "common/files/report_line_files.h"
#include "common/module_frame.h"
#include "common/text/text_helpers.h"
#include "host/sds.h"
#include "system/AtomicFile.h"

namespace {

// Pattern files are small; a larger one is not read whole.
constexpr std::uint64_t kLargestPatternFile = std::uint64_t(16) << 20;

bool defines(const std::string& text, const std::string& name) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmed(std::string_view(text).substr(start, end - start));
    if (starts_with(line, "*") && same_text(trimmed(line.substr(1, line.find(',') - 1)), name)) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

const std::vector<sheeting_pattern>& sheeting_patterns() {
  static const std::vector<sheeting_pattern> patterns = {
      {"FSHEET1",
       {"*FSHEET1, Structur Floor Sheeting", "0,0,0,0,900", "90,0,0,0,3600, 900,-900", "90,1800,900,0,3600, 900,-900"},
       true,
       false},
      {"FSHEET2",
       {"*FSHEET2, Ply Floor Sheeting", "0,0,0,0,1200", "90,0,0,0,2400,1200,-1200", "90,1200,1200, 0,2400, 1200,-1200"},
       true,
       false},
      {"FSHEET3",
       {"*FSHEET3, Black Tounge Sheeting", "0,0,0,0,600", "90,0,0,0,3600, 600,-600", "90,1800,600, 0,3600,600,-600"},
       true,
       false},
      {"FSHEET4",
       {"*FSHEET4, FC Sheeting", "0,0,0,0,1200", "90,0,0,0,1500, 1200,-1200", "90,1500,1200, 0,1500,1200,-1200"},
       true,
       false},
      {"FSHEET5",
       {"*FSHEET5, FC Sheeting", "0,0,0,0,1200", "90,0,0,0,1800,1200,-1200", "90,1800,1200, 0,1800,1200,-1200"},
       true,
       false},
      {"FSHEET6",
       {"*FSHEET6, Structur Floor Sheeting", "0,0,0,0,800", "90,0,0,0,3600, 800,-800", "90,1800,800,0,3600, 800,-800"},
       true,
       false},
      {"FSHEET7",
       {"*FSHEET7, China Ply Floor Sheeting", "0,0,0,0,1220", "90,0,0,0,2440,1220,-1220",
        "90,1220,1220, 0,2440, 1220,-1220"},
       false,
       true},
  };
  return patterns;
}

std::string missing_pattern_text(const std::string& text) {
  const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::string out;
  for (const sheeting_pattern& p : sheeting_patterns()) {
    if (defines(text, p.name)) continue;
    if (p.blank_before) out += eol;
    for (const char* line : p.lines) out += std::string(line) + eol;
    if (p.blank_after) out += eol;
  }
  // A file whose last line has no line end gets one first, so its last line stays its own.
  if (!out.empty() && !text.empty() && text.back() != '\n' && text.back() != '\r') out = eol + out;
  return out;
}

void run_addhatch() {
  bool updated = false;
  for (const char* file : {"icad.pat", "icadiso.pat"}) {
    char found[SDS_MAX_PATH] = "";
    if (sds_findfile(file, found) != RTNORM) {
      sds_printf("\nThe hatch pattern file %s was not found: it was not updated...\n", file);
      continue;
    }
    std::vector<std::uint8_t> bytes;
    if (sys::ReadWholeFile(module_file_path(found), bytes, kLargestPatternFile) != 0) {
      sds_printf("\nThe hatch pattern file %s could not be read: it was not updated...\n", found);
      fail_command();
      continue;
    }
    const std::string text(bytes.begin(), bytes.end());
    const std::string added = missing_pattern_text(text);
    if (!added.empty() && !write_module_text_lf(found, text + added)) {
      prompt_write_failure(found);
      fail_command();
      continue;
    }
    updated = true;
  }
  if (updated)
    sds_prompt("\nHatch Patterns Updated...\n");
  else
    fail_command();
}
