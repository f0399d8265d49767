#include "Host.h"

#include <iostream>

#include "Commands.h"
#include "DrawingIo.h"
#include "HostPaths.h"
#include "Input.h"
#include "Modules.h"
#include "SysVars.h"

namespace host {
namespace {

std::unique_ptr<Host>& the_host() {
  static std::unique_ptr<Host> h;
  return h;
}

// The second half of a selection-set name, so that a set is never taken for an entity.
constexpr long kSetTag = -0x5353;

}  // namespace

void Transcript::print(std::string_view text) {
  text_ += text;
  if (echo) *echo << text << std::flush;
}

void Transcript::alert(std::string_view text) { print("\n** Alert: " + std::string(text) + " **\n"); }

Host& Host::instance() {
  auto& h = the_host();
  if (!h) h = std::make_unique<Host>();
  return *h;
}

void Host::reset() {
  auto& h = the_host();
  if (h) h->modules().unload_all();
  h.reset();
  h = std::make_unique<Host>();
}

Host::Host()
    : sysvars_(std::make_unique<SysVars>(*this)),
      input_(std::make_unique<Input>(*this)),
      modules_(std::make_unique<ModuleManager>(*this)),
      commands_(std::make_unique<CommandTable>()) {
  clock = [] {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
  };
  new_drawing();
}

Host::~Host() {
  modules_->unload_all();
  if (keep_drawings_) {
    static auto* kept = new std::vector<std::unique_ptr<Drawing>>;
    for (auto& d : drawings_) kept->push_back(std::move(d));
  }
}

std::tm Host::now() const { return clock(); }

namespace {

double cdate_of(std::int64_t ms) {
  std::time_t s = static_cast<std::time_t>(ms / 1000);
  std::tm u{};
  gmtime_r(&s, &u);
  return (u.tm_year + 1900) * 10000.0 + (u.tm_mon + 1) * 100.0 + u.tm_mday +
         (u.tm_hour * 10000.0 + u.tm_min * 100.0 + u.tm_sec) / 1e6 + static_cast<double>(ms % 1000) / 1e9;
}

std::int64_t seconds_of(std::tm t) { return static_cast<std::int64_t>(timegm(&t)); }

}  // namespace

double Host::cdate() {
  std::int64_t ms = seconds_of(clock()) * 1000;
  if (!clock_fixed)
    ms += std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count() %
          1000;
  if (ms <= last_cdate_ms_) ms = last_cdate_ms_ + 1;
  // A millisecond is below the resolution of a double this large: step on until the value differs.
  while (cdate_of(ms) <= last_cdate_) ++ms;
  last_cdate_ms_ = ms;
  last_cdate_ = cdate_of(ms);
  return last_cdate_;
}

std::string Host::autosave_path() {
  const Drawing& d = drawing();
  std::string stem = d.path.empty() ? "Drawing" + std::to_string(d.untitled) : file_name_of(with_extension(d.path, ""));
  std::string folder = sysvars().text("SAVEFILEPATH");
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + stem + sysvars().text("SAVEFILE");
}

bool Host::autosave(bool force) {
  std::int64_t now_s = seconds_of(clock());
  if (autosave_from_ < 0) autosave_from_ = now_s;
  int minutes = sysvars().integer("SAVETIME", 10);
  if (!force && (minutes <= 0 || now_s - autosave_from_ < minutes * 60LL)) return true;
  autosave_from_ = now_s;
  std::string path = autosave_path();
  try {
    save_drawing(drawing(), path, cadfiles::DxfVersion::R2000, false);  // the drawing's own file is not saved
  } catch (const std::exception& e) {
    log("failed autosave " + path + ": " + e.what());
    return false;
  }
  log("autosave " + path);
  return true;
}

std::uint32_t Host::next_serial() {
  static std::uint32_t serial = 1;
  return serial++;
}

void Host::log(std::string line) {
  std::lock_guard<std::mutex> lk(log_lock_);
  command_log.push_back(std::move(line));
}

bool Host::sds_call_allowed(const char* function) {
  if (modules_->caller_has_turn()) return true;
  log(std::string("refused ") + function + ": called from a thread other than the running module's");
  return false;
}

void Host::fail(std::string_view why) {
  ++failures;
  transcript.print("\n" + std::string(why) + "\n");
  log("failed " + std::string(why));
}

Drawing* Host::drawing_by_serial(std::uint32_t serial) {
  for (auto& d : drawings_)
    if (d->serial() == serial) return d.get();
  return nullptr;
}

Drawing& Host::adopt(std::unique_ptr<Drawing> d) {
  d->untitled = ++untitled_;
  drawings_.push_back(std::move(d));
  current_ = drawings_.back().get();
  return *current_;
}

Drawing& Host::new_drawing() { return adopt(host::new_drawing(next_serial())); }

Drawing& Host::open_drawing(const std::string& path) { return adopt(load_drawing(path, next_serial())); }

void Host::make_name(const Drawing& d, std::uint32_t id, long name[2]) const {
  name[0] = static_cast<long>(id) + 1;
  name[1] = static_cast<long>(d.serial());
}

bool Host::resolve(const long name[2], Drawing*& d, std::uint32_t& id) {
  if (!name || name[0] <= 0 || name[1] <= 0) return false;
  d = drawing_by_serial(static_cast<std::uint32_t>(name[1]));
  if (!d) return false;
  id = static_cast<std::uint32_t>(name[0] - 1);
  return d->valid(id);
}

long Host::add_set(SelectionSet s) {
  long id = next_set_++;
  sets_.emplace(id, std::move(s));
  return id;
}

void Host::name_set(long id, long name[2]) const {
  name[0] = id;
  name[1] = kSetTag;
}

SelectionSet* Host::find_set(const long name[2]) {
  if (!name || name[1] != kSetTag) return nullptr;
  auto it = sets_.find(name[0]);
  return it == sets_.end() ? nullptr : &it->second;
}

bool Host::free_set(const long name[2]) {
  if (!name || name[1] != kSetTag) return false;
  return sets_.erase(name[0]) > 0;
}

}  // namespace host
