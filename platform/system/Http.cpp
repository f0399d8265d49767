/*
 * Fetches a URL into memory through libcurl within time and size limits, and separately tests
 * whether a host accepts a TCP connection. During a fetch curl passes each piece of the answer to
 * a callback that appends it to the result's body and can end the transfer. The connection test
 * resolves the name, then tries the addresses in turn until one answers or the time is used up.
 */
#include "system/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

namespace sys {

namespace {

struct TBodySink {
  std::string* Body;
  std::size_t Max;
  bool TooLarge = false;
};

// curl calls this once for each piece received and takes any return other than the number of bytes
// offered as a failure.
std::size_t Collect(char* Data, std::size_t Size, std::size_t Count, void* User) {
  auto* sink = static_cast<TBodySink*>(User);
  const std::size_t n = Size * Count;
  // Checked before appending, so the body never grows past Max; exactly Max bytes still fit.
  if (sink->Body->size() + n > sink->Max) {
    sink->TooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink->Body->append(Data, n);
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  // Threads arriving together wait until the one setup has finished, so no handle is created
  // before it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "host", "host:port" or "[v6]:port".
void SplitHost(const std::string& Host, std::string& Name, std::string& Port) {
  Port = "80";
  if (!Host.empty() && Host[0] == '[') {
    // "[::1]:8080" gives "::1" and "8080"; without a port after the bracket the default stays.
    const std::size_t close = Host.find(']');
    Name = Host.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (close != std::string::npos && close + 1 < Host.size() && Host[close + 1] == ':') Port = Host.substr(close + 2);
    return;
  }
  const std::size_t colon = Host.rfind(':');
  // Only a single colon separates a port. A bare "::1" has more than one and is taken whole as the
  // name.
  if (colon != std::string::npos && Host.find(':') == colon) {
    Name = Host.substr(0, colon);
    Port = Host.substr(colon + 1);
  } else {
    Name = Host;
  }
}

bool ConnectWithin(const addrinfo& A, int TimeoutMs) {
  // Non-blocking, so that connect returns at once and poll can limit the wait.
  const int fd = socket(A.ai_family, A.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, A.ai_protocol);
  if (fd < 0) return false;
  bool ok = false;
  if (connect(fd, A.ai_addr, A.ai_addrlen) == 0) {
    ok = true;
  } else if (errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, TimeoutMs) == 1) {
      int err = 0;
      socklen_t len = sizeof err;
      // Being writable only says that the attempt has ended; SO_ERROR says whether it succeeded.
      ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
  }
  close(fd);
  return ok;
}

}  // namespace

HttpResult HttpGet(const std::string& Url, long ConnectTimeoutMs, long TotalTimeoutMs, std::size_t MaxBody,
                   const std::string& UserAgent) {
  GlobalInit();
  HttpResult r;
  // The text goes into a request header, where a line break would end it and begin another.
  for (unsigned char ch : UserAgent)
    if (ch < 0x20 || ch == 0x7f) {
      r.Error = CURLE_BAD_FUNCTION_ARGUMENT;
      r.Message = "the user agent holds a control character";
      return r;
    }
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    r.Error = CURLE_FAILED_INIT;
    r.Message = "no HTTP client";
    return r;
  }
  // Points into r, so the body fills up while curl_easy_perform runs.
  TBodySink sink{&r.Body, MaxBody};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, Url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed: its 3xx status is returned with no error set.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, TotalTimeoutMs);
  // Turns a status of 400 or above into an error, so a server's error page is not returned as the
  // body.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  if (!UserAgent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, UserAgent.c_str());
  const CURLcode rc = curl_easy_perform(c);
  // Asked for after a failure too, so a 404 can be seen in Status beside the error.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.Status);
  if (rc != CURLE_OK) {
    r.Error = int(rc);
    r.Message = sink.TooLarge ? "answer too large" : curl_easy_strerror(rc);
    // A transfer that broke off may have left part of the answer here.
    r.Body.clear();
  }
  return r;
}

bool CanReachHost(const std::string& Host, int TimeoutMs) {
  std::string name, port;
  SplitHost(Host, name, port);
  if (name.empty()) return false;
  addrinfo hints{};
  // The address family stays open, so both IPv4 and IPv6 are tried; naming the socket type avoids
  // repeats of an address for other types.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(name.c_str(), port.c_str(), &hints, &list) != 0) return false;
  // Starts after the name lookup, so TimeoutMs covers the connection attempts alone.
  const auto start = std::chrono::steady_clock::now();
  bool ok = false;
  for (addrinfo* a = list; a && !ok; a = a->ai_next) {
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // The addresses share one budget: after 1200 of 3000 ms the next gets 1800. Stopping at zero
    // also matters because poll takes a negative timeout as no limit.
    if (spent >= TimeoutMs) break;
    ok = ConnectWithin(*a, TimeoutMs - int(spent));
  }
  freeaddrinfo(list);
  return ok;
}

}  // namespace sys
