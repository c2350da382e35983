#pragma once
// A real HTTP server on 127.0.0.1, on a free port, for tests of the
// services: it serves fixed answers, holds answers back until released (a
// stalled server), fails and serves rubbish. Nothing else is contacted.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <sstream>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LocalServer {
 public:
  LocalServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() { stop(); }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

  void serve(const std::string& path, std::string body, std::string type = "application/json", int status = 200) {
    server_.Get(path, [this, body, type, status](const httplib::Request&, httplib::Response& r) {
      ++hits_;
      r.status = status;
      r.set_content(body, type.c_str());
    });
  }
  // Answers only once released (or after 20 s, so a forgotten one ends).
  void serveHeld(const std::string& path, std::string body, std::string type = "application/json") {
    server_.Get(path, [this, body, type](const httplib::Request&, httplib::Response& r) {
      ++hits_;
      ++holding_;
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(20), [&] { return release_; });
      --holding_;
      r.set_content(body, type.c_str());
    });
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  int hits() const { return hits_; }
  int holding() const { return holding_; }

  void stop() {
    release();
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<int> hits_{0};
  std::atomic<int> holding_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

// A file of the game's assets, as bytes to serve.
inline std::string assetBytes(const std::string& path) {
  std::ifstream in(std::string(ROOSTER_SOURCE_DIR) + "/assets/" + path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Waits (ticking the engine) until `done` holds or `seconds` of wall time
// pass; for results that come from another thread.
template <typename Engine, typename F>
bool tickUntil(Engine& engine, F done, double seconds = 10.0) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine.tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
