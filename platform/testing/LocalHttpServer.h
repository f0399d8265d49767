// A small HTTP server on 127.0.0.1 for tests of HTTP clients: it answers every request with the
// status and body set, and records the requests it received (their lines, and their heads with
// the header lines). Tests only.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
 public:
  LocalHttpServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // "127.0.0.1:<port>".
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  void Answer(int Status, std::string Body) {
    std::lock_guard<std::mutex> l(m_);
    status_ = Status;
    body_ = std::move(Body);
  }
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> l(m_);
    return requests_;
  }
  std::vector<std::string> RequestHeads() const {
    std::lock_guard<std::mutex> l(m_);
    return heads_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) != 1) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string in;
      char buf[4096];
      while (in.find("\r\n\r\n") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        if (poll(&q, 1, 2000) != 1) break;
        const ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        in.append(buf, std::size_t(n));
      }
      std::string reply;
      {
        std::lock_guard<std::mutex> l(m_);
        requests_.push_back(in.substr(0, in.find("\r\n")));
        heads_.push_back(in.substr(0, in.find("\r\n\r\n")));
        reply = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: " + std::to_string(body_.size()) +
                "\r\nConnection: close\r\n\r\n" + body_;
      }
      for (std::size_t off = 0; off < reply.size();) {
        const ssize_t n = write(c, reply.data() + off, reply.size() - off);
        if (n <= 0) break;
        off += std::size_t(n);
      }
      close(c);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex m_;
  int status_ = 200;
  std::string body_;
  std::vector<std::string> requests_;
  std::vector<std::string> heads_;
  std::thread thread_;
};

}  // namespace testing_support
