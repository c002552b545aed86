#pragma once
// An HTTP server on 127.0.0.1 and a port the system picks, run on its own thread
// for the length of a test. Routes:
//   /doc/NAME       200 with the body "document NAME"
//   /status/N       status N with an error page as body
//   /empty          200 with no body
//   /broken         announces 1000 bytes, sends 10, then drops the connection
//   /redirect       302 to /doc/moved
//   /hold/NAME      waits until release(NAME) (or the server stops), then
//                   answers "held NAME"
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace mg::platform::testing {

class LocalHttpServer {
 public:
  LocalHttpServer() {
    server_.Get(R"(/doc/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("document " + req.matches[1].str(), "text/plain");
    });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1].str());
      res.set_content("<html>error page</html>", "text/html");
    });
    server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/plain",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;
                                 sink.write("0123456789", 10);
                                 return true;
                               });
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/doc/moved");
    });
    server_.Get(R"(/hold/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1].str();
      std::unique_lock lock(mutex_);
      arrived_.insert(name);
      changed_.notify_all();
      changed_.wait(lock, [&] { return stopping_ || released_.count(name) != 0; });
      res.set_content("held " + name, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::yield();
    }
  }

  ~LocalHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  bool ready() const { return port_ > 0 && server_.is_running(); }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  void release(const std::string& name) {
    std::lock_guard lock(mutex_);
    released_.insert(name);
    changed_.notify_all();
  }
  // Waits (bounded) until a /hold/NAME request has reached the server.
  bool waitArrived(const std::string& name) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10),
                             [&] { return arrived_.count(name) != 0; });
  }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> arrived_;
  std::set<std::string> released_;
  bool stopping_ = false;
};

}  // namespace mg::platform::testing
