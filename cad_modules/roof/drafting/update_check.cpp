// The update check. Only the page read runs on the worker thread; the host refuses calls from
// other threads, so the date and stored month are read before it starts and the result is handed
// back to the host's thread (sds_post_to_host), where the comparison, the message boxes, the menu
// reload of the version reading and the registry writes run.
#include "update_check.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "common/files/module_files.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "gui/Dialogs.h"
#include "host/sds.h"
#include "roof/drafting/roof_shell.h"
#include "system/Http.h"
#include "system/Process.h"

namespace zeltroof {

namespace {

constexpr int kUpgradeAvailable = 8, kCloseBeforeInstalling = 16;
constexpr std::size_t kPageBytes = 250;

std::mutex& fetcher_lock() {
  static std::mutex m;
  return m;
}
page_fetcher& fetcher() {
  static page_fetcher f;
  return f;
}

std::optional<std::string> fetch_page(const std::string& url) {
  page_fetcher f;
  {
    std::lock_guard<std::mutex> lk(fetcher_lock());
    f = fetcher();
  }
  if (f) return f(url);
  sys::HttpResult r = sys::HttpGet(url, 5000, 15000, 1 << 20, "ZeltSeries");
  if (r.Error != 0) return std::nullopt;
  return r.Body;
}

std::string setting_or(const char* name, const char* fallback) {
  std::string value;
  return read_setting("Zeltroof", name, value) ? value : fallback;
}

// The worker of the running check, joined before a new one starts and when the module unloads.
struct worker_holder {
  std::thread thread;
  ~worker_holder() {
    if (thread.joinable()) thread.join();
  }
};
worker_holder& worker() {
  static worker_holder w;
  return w;
}

struct posted_result {
  update_check_state state;
  std::optional<std::string> page;
};

// The worker's result waits here for the host's thread: held by the module, so that a result the
// host never takes (the session ended first) is still released.
std::mutex result_lock;
std::unique_ptr<posted_result>& waiting_result() {
  static std::unique_ptr<posted_result> r;
  return r;
}

void finish_on_host(void*) {
  std::unique_ptr<posted_result> r;
  {
    std::lock_guard<std::mutex> lk(result_lock);
    r = std::move(waiting_result());
  }
  if (r) upgrade_software::finish(r->state, r->page);
}

// Whether the published release is newer than the installed one, both read whole by the suite's
// number rule. A page whose release is no number ("14.6OO") offers nothing; no installed release
// at all (an empty release file) is older than any published one.
bool newer_release(const std::string& published, const std::string& installed) {
  double p = 0, i = 0;
  if (read_number_text(trimmed(published), p) != number_reading::number) return false;
  if (!trimmed(installed).empty() && read_number_text(trimmed(installed), i) != number_reading::number) return false;
  return p > i;
}

}  // namespace

void set_page_fetcher(page_fetcher f) {
  std::lock_guard<std::mutex> lk(fetcher_lock());
  fetcher() = std::move(f);
}

std::string upgrade_software::month_of(double cdate) {
  // Whole days only: written with no decimals, an afternoon would round to the next day.
  const std::string digits = format_real(static_cast<double>(static_cast<long long>(cdate)), 2, 0);
  return digits.size() >= 6 ? digits.substr(4, 2) : std::string();
}

std::string upgrade_software::published_release(const std::string& page) {
  const std::size_t tag = page.find("<version");
  const std::size_t at = (tag == std::string::npos ? 0 : tag) + 9;
  if (at + 6 > page.size()) return {};
  return page.substr(at, 6);
}

std::string download_page(const std::string& title) {
  if (title.rfind("Morvanta", 0) == 0)
    return setting_or("updates page", "https://www.morvanta.com/care/software-updates");
  return setting_or("upgrades page", "https://www.pellion.com/upgrades.html");
}

update_check_state upgrade_software::prepare() {
  update_check_state s;
  double cdate = 0;
  get_sysvar_real("CDATE", cdate);
  s.month = month_of(cdate);
  read_setting("Zeltseries", "update month", s.stored_month);
  s.upgrades_page = setting_or("upgrades page", "https://www.pellion.com/upgrades.html");
  return s;
}

std::optional<std::string> upgrade_software::fetch(const update_check_state& s) {
  if (s.month == s.stored_month) return std::nullopt;
  std::optional<std::string> page = fetch_page(s.upgrades_page);
  if (page && page->size() > kPageBytes) page->resize(kPageBytes);
  return page;
}

void upgrade_software::finish(const update_check_state& s, const std::optional<std::string>& page) {
  if (page && page->size() > 200) {
    const std::string published = published_release(*page);
    if (!published.empty()) {
      const std::string installed = read_and_store_release_version();
      const std::string title = get_dialog_title();
      if (newer_release(published, installed) && !title.empty()) {
        const unsigned on_top = gui::MB_TOPMOST | gui::MB_SETFOREGROUND;
        if (gui::MessageBox(load_string_resource(kUpgradeAvailable), title,
                            gui::MB_YESNO | gui::MB_ICONQUESTION | on_top) == gui::IDYES) {
          const std::string page = title.rfind("Morvanta", 0) == 0 ? download_page(title) : s.upgrades_page;
          sys::StartProcess({"xdg-open", {page}, "", false});
          gui::MessageBox(load_string_resource(kCloseBeforeInstalling), title, gui::MB_OK | gui::MB_ICONERROR | on_top);
        }
      }
    }
  }
  write_setting("Zeltseries", "update month", s.month);
}

void upgrade_software::wait_for_worker() {
  if (worker().thread.joinable()) worker().thread.join();
}

void upgrade_software::start() {
  // The network library sets itself up once per process and registers its clean-up to run at
  // exit. Set up here, on the host's thread, before the worker's holder exists, its clean-up runs
  // after the holder has joined the worker, never under a read still going on. (A request with a
  // line break in its agent is refused after the set-up, before any connection.)
  sys::HttpGet("http://127.0.0.1/", 1, 1, 0, "\n");
  wait_for_worker();
  update_check_state state = prepare();
  worker().thread = std::thread([state] {
    auto r = std::make_unique<posted_result>(posted_result{state, fetch(state)});
    {
      std::lock_guard<std::mutex> lk(result_lock);
      waiting_result() = std::move(r);
    }
    sds_post_to_host(finish_on_host, nullptr);
  });
}

void show_manual_text_file(const std::string& name) {
  sys::StartProcess({"xdg-open", {module_file_path(get_manual_path() + name)}, "", false});
}

void show_release() { show_manual_text_file("release.txt"); }

}  // namespace zeltroof
