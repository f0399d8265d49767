// HTTP GET against a local server: the body, HTTP errors as failures, a refused connection, and
// the reachability probe (an open port answers, a closed one does not, quickly).
#include "system/Http.h"
#include "testing/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

#include <curl/curl.h>

TEST(Http, GetReturnsTheBodyAndFailsOnHttpErrors) {
  testing_support::LocalHttpServer server;
  server.Answer(200, "<a>b</a>");
  sys::HttpResult r = sys::HttpGet("http://" + server.Host() + "/x?y=1", 3000, 5000);
  EXPECT_EQ(r.Error, 0) << r.Message;
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, "<a>b</a>");
  EXPECT_EQ(server.Requests().at(0), "GET /x?y=1 HTTP/1.1");
  server.Answer(404, "missing");
  r = sys::HttpGet("http://" + server.Host() + "/x", 3000, 5000);
  EXPECT_NE(r.Error, 0);
  EXPECT_EQ(r.Body, "");
  server.Answer(200, std::string(2000, 'a'));
  r = sys::HttpGet("http://" + server.Host() + "/big", 3000, 5000, 1000);
  EXPECT_NE(r.Error, 0);
  EXPECT_EQ(r.Body, "");
}

TEST(Http, GetSendsTheUserAgentGiven) {
  testing_support::LocalHttpServer server;
  server.Answer(200, "ok");
  const struct {
    std::string agent;
    int error;           // 0: the request goes out
    const char* header;  // the header line the server must see; nullptr: no User-Agent at all
  } cases[] = {
      {"ZeltSeries", 0, "\r\nUser-Agent: ZeltSeries"},
      {"", 0, nullptr},
      {"Zelt\r\nX-Injected: 1", CURLE_BAD_FUNCTION_ARGUMENT, nullptr},
  };
  std::size_t sent = 0;
  for (const auto& c : cases) {
    sys::HttpResult r = sys::HttpGet("http://" + server.Host() + "/upgrades", 3000, 5000, 1 << 20, c.agent);
    EXPECT_EQ(r.Error, c.error) << c.agent << ": " << r.Message;
    if (c.error) {
      EXPECT_EQ(server.RequestHeads().size(), sent) << "nothing is sent";
      continue;
    }
    ASSERT_EQ(server.RequestHeads().size(), ++sent);
    const std::string head = server.RequestHeads().back();
    if (c.header)
      EXPECT_NE(head.find(c.header), std::string::npos) << head;
    else
      EXPECT_EQ(head.find("User-Agent:"), std::string::npos) << head;
    EXPECT_EQ(head.find("X-Injected"), std::string::npos);
  }
}

TEST(Http, ClosedPortsFailQuicklyAndOpenOnesAreReachable) {
  std::string closed;
  {
    testing_support::LocalHttpServer gone;
    closed = gone.Host();
  }
  testing_support::LocalHttpServer server;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(sys::CanReachHost(closed, 1000));
  EXPECT_NE(sys::HttpGet("http://" + closed + "/", 3000, 5000).Error, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(sys::CanReachHost(server.Host(), 1000));
  EXPECT_FALSE(sys::CanReachHost("", 1000));
}
