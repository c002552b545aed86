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
//   /trickle/N      N pieces of 10 bytes, one every 100 ms
//   /sized/N        N bytes "x" with their length announced
//   /unsized/N      N bytes "x" in chunks, no length announced
//   /gzip           "gzipped body " repeated 100 times, sent gzip-encoded
//   /partial/NAME   10 bytes at once, the rest ("!") after release(NAME)
//   /drip/N         N bytes, one every 200 ms (stops early when the server stops)
//   /nocontent      204 with no body
//   /notmodified    304 with no body
#include <httplib.h>
#include <zlib.h>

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
    server_.Get(R"(/trickle/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t pieces = std::stoul(req.matches[1].str());
      res.set_chunked_content_provider("application/octet-stream", [pieces](size_t offset, httplib::DataSink& sink) {
        if (offset >= pieces * 10) {
          sink.done();
          return true;
        }
        if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sink.write("0123456789", 10);
        return true;
      });
    });
    server_.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "application/octet-stream");
    });
    server_.Get(R"(/unsized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t size = std::stoul(req.matches[1].str());
      res.set_chunked_content_provider("application/octet-stream", [size](size_t offset, httplib::DataSink& sink) {
        if (offset >= size) {
          sink.done();
          return true;
        }
        const std::string piece(std::min<std::size_t>(1000, size - offset), 'x');
        sink.write(piece.data(), piece.size());
        return true;
      });
    });
    server_.Get("/gzip", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        acceptEncoding_ = req.get_header_value("Accept-Encoding");
      }
      res.set_header("Content-Encoding", "gzip");
      res.set_content(gzip(gzipPlain()), "application/octet-stream");
    });
    server_.Get(R"(/partial/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1].str();
      res.set_chunked_content_provider("application/octet-stream", [this, name](size_t offset, httplib::DataSink& sink) {
        if (offset == 0) {
          sink.write("0123456789", 10);
          return true;
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopping_ || released_.count(name) != 0; });
        lock.unlock();
        sink.write("!", 1);
        sink.done();
        return true;
      });
    });
    server_.Get(R"(/drip/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::size_t bytes = std::stoul(req.matches[1].str());
      res.set_chunked_content_provider("application/octet-stream", [this, bytes](size_t offset, httplib::DataSink& sink) {
        if (offset >= bytes) {
          sink.done();
          return true;
        }
        std::unique_lock lock(mutex_);
        if (offset > 0 && changed_.wait_for(lock, std::chrono::milliseconds(200), [&] { return stopping_; }))
          return false;
        lock.unlock();
        sink.write("d", 1);
        return true;
      });
    });
    server_.Get("/nocontent", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server_.Get("/notmodified", [](const httplib::Request&, httplib::Response& res) { res.status = 304; });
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

  static std::string gzipPlain() {
    std::string plain;
    for (int i = 0; i < 100; ++i) plain += "gzipped body ";
    return plain;
  }
  // What the last /gzip request asked for.
  std::string acceptEncoding() {
    std::lock_guard lock(mutex_);
    return acceptEncoding_;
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
  std::string acceptEncoding_;

  static std::string gzip(const std::string& plain) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(compressBound(static_cast<uLong>(plain.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
  }
};

}  // namespace mg::platform::testing
