// The monthly check for a newer release and the release notes.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zeltroof {

// Reads a web page: its body, or nothing when it cannot be read. Tests put a fetcher of their own.
using page_fetcher = std::function<std::optional<std::string>(const std::string& url)>;
void set_page_fetcher(page_fetcher fetcher);  // an empty one: the network again

// What the check works from, read on the host's thread before the worker starts.
struct update_check_state {
  std::string month;         // the current month, two digits
  std::string stored_month;  // "update month" of section "Zeltseries"
  std::string upgrades_page;
};

class upgrade_software {
 public:
  // Reads the date and the stored month on the host's thread, then starts the worker that reads
  // the upgrades page; the worker hands the page to the host's thread, which compares, asks and
  // stores. Returns at once.
  void start();
  // Waits for a worker still running (the module's unload, tests).
  static void wait_for_worker();

  static update_check_state prepare();
  // The network part, on the worker: the page's first 250 bytes, when the month differs from the
  // stored one and the page could be read.
  static std::optional<std::string> fetch(const update_check_state& state);
  // On the host's thread: the comparison, the question, the browser and the stored month.
  static void finish(const update_check_state& state, const std::optional<std::string>& page);

  // The month of a CDATE value (YYYYMMDD.hhmmss): its fifth and sixth digits.
  static std::string month_of(double cdate);
  // The release number a page publishes: the six characters nine after the "<" of its first
  // "<version" (after the ninth character when it has none); empty when fewer are left.
  static std::string published_release(const std::string& page);
};

// The page the user is sent to for the download: the upgrades page, or the detailing
// application maker's page when the dialog title begins with "Morvanta".
std::string download_page(const std::string& title);

// c:show_release: opens "release.txt" of the manual folder in the desktop's viewer.
void show_release();
// Opens a file of the manual folder with the desktop's viewer, the path as one argument.
void show_manual_text_file(const std::string& name);

}  // namespace zeltroof
