#include "platform/net/CurlHttp.h"

#include "platform/net/TransferVerdict.h"

#include <curl/curl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace mg::platform {

namespace fs = std::filesystem;

namespace {

// Ids are unique in the process, so two services writing into one folder never
// share a temporary file name.
std::atomic<DownloadId> nextDownloadId{0};

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void removeQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

fs::path tempPathFor(const fs::path& folder, DownloadId id) { return folder / Files::downloadPartName(id); }

// A process that died mid-download leaves its partial body behind; those of
// other processes are removed so they do not pile up in the documents folder.
void removeStaleTemporaries(const Files& files) {
  const std::string ours = Files::downloadPartPrefix();
  for (const std::string& name : files.list(Folder::Documents))
    if (Files::isDownloadPart(name) && !name.starts_with(ours)) files.remove(Folder::Documents, name);
}

}  // namespace

struct CurlHttp::Worker {
  struct Command {
    enum class Kind { Add, Cancel } kind = Kind::Add;
    DownloadId id = 0;
    std::string url;
    fs::path temp;
    fs::path target;
    HttpTimeouts timeouts;
    DownloadOptions options;
    std::shared_ptr<std::atomic<std::uint64_t>> received;
  };

  struct Transfer {
    Worker* worker = nullptr;
    DownloadId id = 0;
    CURL* easy = nullptr;
    std::FILE* out = nullptr;
    fs::path temp;
    fs::path target;
    bool began = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::uint64_t maxBytes = 0;
    std::uint64_t written = 0;
    bool overCap = false;
    std::shared_ptr<std::atomic<std::uint64_t>> received;
    // The stall clock: the last moment a byte arrived (or the start).
    std::chrono::steady_clock::time_point lastByte;
    curl_off_t lastCount = 0;
    std::chrono::milliseconds stallLimit{0};
    bool stalled = false;
    long lowestBytesPerSecond = 0;
    long lowestRateSeconds = 0;
  };

  Worker(Loop& loop, std::weak_ptr<AppSide> app) : loop(loop), app(std::move(app)) {
    multi = curl_multi_init();
    thread = std::thread([this] { run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void send(Command command) {
    {
      std::lock_guard lock(mutex);
      commands.push_back(std::move(command));
    }
    curl_multi_wakeup(multi);
  }

  // --- the app thread's side of each outcome -------------------------------

  static void postEvent(Loop& loop, std::weak_ptr<AppSide> app, DownloadId id,
                        DownloadEvent event) {
    loop.post([app = std::move(app), id, event = std::move(event)] {
      auto side = app.lock();
      if (!side) return;
      auto it = side->listeners.find(id);
      if (it == side->listeners.end()) return;  // cancelled
      DownloadListener listener = it->second;
      // Only Began leaves the download in flight.
      if (event.ended()) {
        side->listeners.erase(it);
        side->received.erase(id);
      }
      if (listener) listener(event);
    });
  }

  // The rename happens here, on the app thread, so a cancel issued up to the
  // moment the end is delivered still leaves the target as it was.
  static void postEnded(Loop& loop, std::weak_ptr<AppSide> app, DownloadId id, fs::path temp,
                        fs::path target, long status) {
    loop.post([app = std::move(app), id, temp = std::move(temp), target = std::move(target),
               status] {
      auto side = app.lock();
      if (!side || side->listeners.count(id) == 0) {
        removeQuietly(temp);
        return;
      }
      auto it = side->listeners.find(id);
      DownloadListener listener = it->second;
      side->listeners.erase(it);
      side->received.erase(id);
      std::error_code ec;
      fs::rename(temp, target, ec);
      DownloadEvent event = DownloadEvent::arrived(status);
      if (ec) {
        removeQuietly(temp);
        event = DownloadEvent::failedWith("could not replace " + target.string() + ": " + ec.message(), status);
      }
      if (listener) listener(event);
    });
  }

  // --- the worker thread ---------------------------------------------------

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::uint64_t bytes = static_cast<std::uint64_t>(size) * count;
    if (t->maxBytes != 0 && t->written + bytes > t->maxBytes) {
      // Less than was given makes curl end the transfer with an error.
      t->overCap = true;
      return 0;
    }
    t->written += bytes;
    if (t->received) t->received->store(t->written, std::memory_order_relaxed);
    return std::fwrite(data, size, count, t->out) * size;
  }

  // Called by curl while the transfer runs, at least once a second: a
  // transfer that has gone the stall time without a byte is ended.
  static int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    const auto now = std::chrono::steady_clock::now();
    if (downloaded != t->lastCount) {
      t->lastCount = downloaded;
      t->lastByte = now;
      return 0;
    }
    if (t->stallLimit.count() > 0 && now - t->lastByte > t->stallLimit) {
      t->stalled = true;
      return 1;
    }
    return 0;
  }

  static size_t onHeader(char* /*data*/, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // Header bytes are bytes too: a server that answers is not stalled.
    t->lastByte = std::chrono::steady_clock::now();
    if (!t->began) {
      t->began = true;
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      postEvent(t->worker->loop, t->worker->app, t->id, DownloadEvent::began(status));
    }
    return size * count;
  }

  void fail(DownloadId id, std::string text, long status = 0) {
    postEvent(loop, app, id, DownloadEvent::failedWith(std::move(text), status));
  }

  void add(Command& c) {
    auto t = std::make_unique<Transfer>();
    t->worker = this;
    t->id = c.id;
    t->temp = c.temp;
    t->target = c.target;
    t->maxBytes = c.options.maxBytes;
    t->received = c.received;
    t->lastByte = std::chrono::steady_clock::now();
    t->stallLimit = std::chrono::milliseconds(c.timeouts.stallMs);
    t->out = std::fopen(t->temp.c_str(), "wb");
    if (!t->out) {
      fail(c.id, "cannot create " + t->temp.string());
      return;
    }
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, c.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, c.timeouts.connectMs);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Worker::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    // Every encoding this libcurl decodes; the file gets the plain body.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (c.timeouts.lowestBytesPerSecond > 0 && c.timeouts.lowestRateSeconds > 0) {
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, c.timeouts.lowestBytesPerSecond);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, c.timeouts.lowestRateSeconds);
      t->lowestBytesPerSecond = c.timeouts.lowestBytesPerSecond;
      t->lowestRateSeconds = c.timeouts.lowestRateSeconds;
    }
    if (c.options.maxBytes != 0)
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(c.options.maxBytes));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Only the web: a URL must never make the app read a local file.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Marcagoles");
    curl_multi_add_handle(multi, e);
    transfers.emplace(c.id, std::move(t));
  }

  void drop(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.out) {
      std::fclose(t.out);
      t.out = nullptr;
    }
  }

  void cancel(DownloadId id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    drop(*it->second);
    removeQuietly(it->second->temp);
    transfers.erase(it);
  }

  void finish(Transfer& t, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    bool written = std::fflush(t.out) == 0 && ::fsync(fileno(t.out)) == 0;
    written = std::fclose(t.out) == 0 && written;
    t.out = nullptr;
    FinishedTransfer facts;
    facts.code = result;
    facts.curlText = t.errorText;
    facts.status = status;
    facts.bodyBytes = t.written;
    facts.maxBytes = t.maxBytes;
    facts.overCap = t.overCap;
    facts.stalled = t.stalled;
    facts.stallMs = static_cast<long>(t.stallLimit.count());
    facts.began = t.began;
    facts.lowestBytesPerSecond = t.lowestBytesPerSecond;
    facts.lowestRateSeconds = t.lowestRateSeconds;
    facts.written = written;
    facts.file = t.temp.string();
    std::optional<DownloadFailure> failure = transferFailure(facts);
    drop(t);
    if (!failure) {
      postEnded(loop, app, t.id, t.temp, t.target, status);
    } else {
      removeQuietly(t.temp);
      fail(t.id, std::move(failure->message), status);
    }
  }

  void run() {
    while (true) {
      std::deque<Command> batch;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        batch.swap(commands);
      }
      for (Command& c : batch) {
        if (c.kind == Command::Kind::Add) {
          add(c);
        } else {
          cancel(c.id);
        }
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        const CURLcode result = msg->data.result;
        if (!t) continue;
        const DownloadId id = t->id;
        finish(*t, result);
        transfers.erase(id);
      }
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Stopping: whatever is still in flight is dropped and reports nothing.
    for (auto& [id, t] : transfers) {
      drop(*t);
      removeQuietly(t->temp);
    }
    transfers.clear();
  }

  Loop& loop;
  std::weak_ptr<AppSide> app;
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::deque<Command> commands;
  bool stopping = false;
  std::map<DownloadId, std::unique_ptr<Transfer>> transfers;
  std::thread thread;
};

CurlHttp::CurlHttp(Loop& loop, const Files& files, HttpTimeouts timeouts)
    : loop_(loop), files_(files), timeouts_(timeouts), app_(std::make_shared<AppSide>()) {
  initCurlOnce();
  removeStaleTemporaries(files_);
  worker_ = std::make_unique<Worker>(loop_, app_);
}

CurlHttp::~CurlHttp() {
  worker_.reset();
  app_.reset();
}

DownloadId CurlHttp::download(const std::string& url, const std::string& documentsFile,
                              DownloadListener listener, DownloadOptions options) {
  const DownloadId id = ++nextDownloadId;
  app_->listeners[id] = std::move(listener);
  auto received = std::make_shared<std::atomic<std::uint64_t>>(0);
  app_->received[id] = received;
  auto target = files_.path(Folder::Documents, documentsFile);
  if (!target) {
    Worker::postEvent(loop_, app_, id,
                      DownloadEvent::failedWith("refused file name: " + documentsFile, 0));
    return id;
  }
  Worker::Command c;
  c.kind = Worker::Command::Kind::Add;
  c.id = id;
  c.url = url;
  c.target = *target;
  c.temp = tempPathFor(files_.paths().documents, id);
  c.timeouts = timeouts_;
  c.options = options;
  c.received = std::move(received);
  worker_->send(std::move(c));
  return id;
}

std::uint64_t CurlHttp::bytesReceived(DownloadId id) const {
  const auto it = app_->received.find(id);
  return it == app_->received.end() ? 0 : it->second->load(std::memory_order_relaxed);
}

void CurlHttp::cancel(DownloadId id) {
  app_->received.erase(id);
  if (app_->listeners.erase(id) == 0) return;
  Worker::Command c;
  c.kind = Worker::Command::Kind::Cancel;
  c.id = id;
  worker_->send(std::move(c));
}

}  // namespace mg::platform
