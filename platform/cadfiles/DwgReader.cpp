// DWG drawings read through the converter into DXF records.
#include "DwgReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "system/Folders.h"
#include "system/Process.h"

namespace cadfiles {
namespace {

// The converter's exit status for a drawing it refuses (damaged, no DWG, a version not read);
// its message is then the reason, one line.
constexpr int kRefused = 3;

std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

std::string seconds(int ms) { return std::to_string((ms + 999) / 1000) + " s"; }

// A private temporary folder, removed with its contents when this goes (also when the
// conversion that made it throws).
struct TemporaryFolder {
  std::string path;
  ~TemporaryFolder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The DWG converted into a DXF file in a private temporary folder, removed with this object.
class ConvertedDwg {
 public:
  ConvertedDwg(const std::string& path, const DwgReadOptions& o) : path_(path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) fail("no such file");
    const std::string converter =
        std::filesystem::absolute(o.converter.empty() ? default_dwg_converter() : o.converter, ec).string();
    const std::string package =
        std::filesystem::path(converter).parent_path().string() + "/node_modules/@mlightcad/libredwg-web/package.json";
    if (!sys::FileExists(converter) || !sys::FileExists(package))
      fail("the DWG reader is not installed (" + converter +
           " with its node_modules; scripts/install-deps installs it)");
    folder_.path = sys::CreateUniqueFolder(sys::TempDir() + "mv-dwg-");
    if (folder_.path.empty()) fail("no temporary folder could be made in " + sys::TempDir());
    dxf_ = folder_.path + "/drawing.dxf";
    const std::string messages = folder_.path + "/messages";
    const std::string input = std::filesystem::absolute(path, ec).string();
    sys::ProcessWatch watch{messages, messages, o.time_limit_ms, o.keep_going};
    const sys::ProcessResult r = sys::RunProcess({o.node, {converter, input, dxf_}, folder_.path, true}, watch);
    const std::vector<std::string> said = lines_of(messages);
    if (r.Stopped) throw DwgReadStopped(path + ": reading the DWG was stopped");
    if (r.Error == ENOENT) fail("Node.js (" + o.node + "), which reads DWG drawings, is not installed");
    if (r.Error != 0) fail("the DWG reader could not be started (" + std::string(std::strerror(r.Error)) + ")");
    if (r.TimedOut) fail("the DWG reader ran past its time limit of " + seconds(o.time_limit_ms) + " and was stopped");
    if (r.ExitCode == kRefused && !said.empty()) fail(said.back());
    if (r.ExitCode != 0 || !sys::FileExists(dxf_))
      fail("the DWG reader failed (" + (said.empty() ? "exit status " + std::to_string(r.ExitCode) : said.back()) +
           ")");
    for (const std::string& s : said)
      if (s.rfind("warning: ", 0) == 0) warnings_.push_back(s.substr(9));
  }
  ConvertedDwg(const ConvertedDwg&) = delete;
  ConvertedDwg& operator=(const ConvertedDwg&) = delete;

  const std::string& dxf() const { return dxf_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

  [[noreturn]] void fail(const std::string& why) const { throw DxfError(0, path_ + ": " + why); }
  // A fault of the DXF the converter wrote names the DWG, not the temporary file.
  [[noreturn]] void unreadable(const DxfError& e) const {
    fail("the DWG reader wrote a drawing that cannot be read (" + std::string(e.what()) + ")");
  }

 private:
  std::string path_;
  TemporaryFolder folder_;
  std::string dxf_;
  std::vector<std::string> warnings_;
};

// Hands the converted file's records on; its warnings name no line of a file the user never sees.
class Forwarder : public DxfReceiver {
 public:
  explicit Forwarder(DxfReceiver& to) : to_(to) {}
  bool by_record(std::string_view section) override { return to_.by_record(section); }
  bool number_texts() const override { return to_.number_texts(); }
  void record(DxfRecord& r, std::uint64_t bytes_left) override { to_.record(r, bytes_left); }
  void section(DxfSection&& s) override { to_.section(std::move(s)); }
  void warning(std::uint64_t, const std::string& text) override { to_.warning(0, text); }

 private:
  DxfReceiver& to_;
};

}  // namespace

bool is_dwg_path(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == ".dwg";
}

std::string default_dwg_converter() { return sys::ProgramDir() + "dwg/dwg2dxf.mjs"; }

void read_dwg(const std::string& path, DxfReceiver& to, const DwgReadOptions& options, const DxfReadLimits& limits) {
  ConvertedDwg dwg(path, options);
  for (const std::string& w : dwg.warnings()) to.warning(0, w);
  Forwarder forward(to);
  try {
    read_dxf(dwg.dxf(), forward, limits);
  } catch (const DxfError& e) {
    dwg.unreadable(e);
  }
}

DxfFile read_dwg(const std::string& path, const DwgReadOptions& options, const DxfReadLimits& limits) {
  ConvertedDwg dwg(path, options);
  DxfFile file;
  try {
    file = read_dxf(dwg.dxf(), limits);
  } catch (const DxfError& e) {
    dwg.unreadable(e);
  }
  file.warnings.insert(file.warnings.begin(), dwg.warnings().begin(), dwg.warnings().end());
  return file;
}

void read_drawing(const std::string& path, DxfReceiver& to, const DwgReadOptions& options,
                  const DxfReadLimits& limits) {
  if (is_dwg_path(path))
    read_dwg(path, to, options, limits);
  else
    read_dxf(path, to, limits);
}

DxfFile read_drawing(const std::string& path, const DwgReadOptions& options, const DxfReadLimits& limits) {
  return is_dwg_path(path) ? read_dwg(path, options, limits) : read_dxf(path, limits);
}

}  // namespace cadfiles
