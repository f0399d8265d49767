// Plain HTTP requests and a reachability probe, for checks a program makes against a server of
// its maker (the update check). Only GET; no cookies, no redirects to other schemes.
#pragma once

#include <string>

namespace sys {

struct HttpResult {
  int Error = 0;        // 0, or a curl error code (connection refused, time-out, HTTP status >= 400, ...)
  long Status = 0;      // the HTTP status when an answer came
  std::string Body;     // the answer's body (empty on error)
  std::string Message;  // what went wrong, for logs
};

// GET the URL ("http://host[:port]/path?query"). ConnectTimeoutMs bounds the connection attempt,
// TotalTimeoutMs the whole transfer; an answer with an HTTP error status is a failure. Bodies over
// MaxBody bytes are refused. A UserAgent is sent as the request's "User-Agent" (none when empty);
// one holding control characters (a line break would start a header of its own) is refused.
HttpResult HttpGet(const std::string& Url, long ConnectTimeoutMs, long TotalTimeoutMs, std::size_t MaxBody = 1 << 20,
                   const std::string& UserAgent = {});

// Whether a TCP connection to Host (a name or address, optionally ":port"; port 80 by default)
// can be opened within TimeoutMs. Needs no privileges, unlike an ICMP echo.
bool CanReachHost(const std::string& Host, int TimeoutMs);

}  // namespace sys
