// Runs a module's job on a system file with each of its records dropped in turn.
#include "record_drop.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string without_line(const std::vector<std::string>& lines, std::size_t skipped) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (i != skipped) text += lines[i] + "\n";
  return text;
}

std::string key_word(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  return line.substr(start, line.find_first_of(" \t", start) - start);
}

// What a run said of what stopped it: the lines of its transcript and log that refuse something.
std::string refusals(const std::string& text) {
  std::string out;
  for (const std::string& line : lines_of(text))
    for (const char* word : {"Sorry", "annot", "is not", "there is no", "failed", "rror"})
      if (line.find(word) != std::string::npos) {
        out += line + " | ";
        break;
      }
  return out.empty() ? "nothing refused" : out;
}

// A record's name when its field 1 is quoted (RB "Batten 40" ...): a product the job tells by name.
std::string quoted_name(const std::string& line) {
  const std::size_t open = line.find(" \"");
  if (open == std::string::npos || line.find(' ') != open) return {};
  const std::size_t close = line.find('"', open + 2);
  return close == std::string::npos ? std::string() : line.substr(open + 1, close - open);
}

// Where two outputs part: the first line that differs, as the intact run had it and as this one.
std::string first_difference(const std::string& intact, const std::string& damaged) {
  const std::vector<std::string> a = lines_of(intact), b = lines_of(damaged);
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const auto line = [&](const std::vector<std::string>& v) {
    return i < v.size() ? "\"" + v[i].substr(0, 160) + "\"" : "nothing";
  };
  return ", outputs differ at line " + std::to_string(i + 1) + ": " + line(a) + " became " + line(b);
}

struct run_result {
  cadhost_run run;
  std::string outputs;
};

// The run's folder: the damaged file, what the job adds, a settings folder and temporary folder
// of its own.
cadhost_request lay_out(const record_drop_job& job, const std::string& root, const std::string& file_text) {
  fs::remove_all(root);
  for (const char* d : {"/config/Morvanta", "/tmp"}) fs::create_directories(root + d);
  const fs::path file = fs::path(root) / job.file;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << file_text;
  if (job.prepare) job.prepare(root);
  cadhost_request request = job.request;
  request.folder = root;
  for (std::string& option : request.options)
    if (option.rfind(kRoot, 0) == 0) option = root + option.substr(std::string(kRoot).size());
  request.environment.push_back("XDG_CONFIG_HOME=" + root + "/config");
  request.environment.push_back("TMPDIR=" + root + "/tmp");
  return request;
}

run_result run_laid_out(const record_drop_job& job, const cadhost_request& request) {
  run_result out;
  out.run = run_cadhost(request);
  out.outputs = job.outputs(request.folder, out.run);
  return out;
}

}  // namespace

record_drop_result drop_each_record(const record_drop_job& job, const std::string& folder) {
  record_drop_result result;
  const std::vector<std::string> lines = lines_of(job.intact);
  // The runs' folders are laid out (and their registries written) one after another; only the
  // cadhost runs go side by side.
  const run_result intact = run_laid_out(job, lay_out(job, folder + "/intact", job.intact));
  result.intact_outputs = intact.outputs;
  result.intact_exit_code = intact.run.exit_code;
  const std::string name = fs::path(job.file).filename().string();
  std::vector<run_result> runs(lines.size());
  std::atomic<std::size_t> next{0};
  std::mutex lay_out_lock;  // `prepare` may write this process's registry file: one at a time
  const auto worker = [&] {
    for (std::size_t i; (i = next++) < lines.size();) {
      cadhost_request request;
      {
        std::lock_guard<std::mutex> hold(lay_out_lock);
        request = lay_out(job, folder + "/line" + std::to_string(i + 1), without_line(lines, i));
      }
      runs[i] = run_laid_out(job, request);
    }
  };
  std::vector<std::thread> threads;
  for (int k = 0; k < std::max(1, job.side_by_side); ++k) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const run_result& r = runs[i];
    const std::string key = key_word(lines[i]);
    const std::string where = name + " line " + std::to_string(i + 1) + " (" + key + ")";
    const bool unchanged = r.run.exit_code == 0 && r.outputs == intact.outputs;
    if (unchanged) continue;
    const std::string said = r.run.transcript + r.run.log;
    const std::string product = quoted_name(lines[i]);
    const bool told = r.run.exit_code == 1 && said.find(name) != std::string::npos &&
                      (key.empty() || said.find(key) != std::string::npos ||
                       (!product.empty() && said.find(product) != std::string::npos));
    if (told) continue;
    result.faults.push_back(
        where + " dropped: status " + std::to_string(r.run.exit_code) +
        (r.outputs == intact.outputs ? ", outputs unchanged" : first_difference(intact.outputs, r.outputs)) +
        (r.run.exit_code == 1 ? ", not told naming the file and the record" : "") +
        "; it said: " + refusals(r.run.transcript + r.run.log));
  }
  return result;
}
