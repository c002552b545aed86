#include "platform/headless/ScriptedHttp.h"

namespace mg::platform {

DownloadId ScriptedHttp::download(const std::string& url, const std::string& documentsFile,
                                  DownloadListener listener, DownloadOptions options) {
  const DownloadId id = ++lastId_;
  requests_.push_back(Request{id, url, documentsFile, false, false, options});
  active_[id] = Active{std::move(listener), 0, 0};
  if (!Files::isPlainName(documentsFile)) {
    schedule(id, ScriptedOutcome::failure("refused file name"));
  } else {
    schedule(id, outcomeFor(url, documentsFile));
  }
  return id;
}

void ScriptedHttp::cancel(DownloadId id) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  if (it->second.timer != 0) loop_.cancel(it->second.timer);
  active_.erase(it);
  if (Request* r = find(id)) r->cancelled = true;
}

std::uint64_t ScriptedHttp::bytesReceived(DownloadId id) const {
  const auto it = active_.find(id);
  return it == active_.end() ? 0 : it->second.received;
}

void ScriptedHttp::setBytesReceived(DownloadId id, std::uint64_t bytes) {
  if (auto it = active_.find(id); it != active_.end()) it->second.received = bytes;
}

void ScriptedHttp::scriptUrl(const std::string& url, ScriptedOutcome outcome) {
  byUrl_[url] = std::move(outcome);
}

void ScriptedHttp::scriptFile(const std::string& documentsFile, ScriptedOutcome outcome) {
  byFile_[documentsFile] = std::move(outcome);
}

void ScriptedHttp::scriptNext(ScriptedOutcome outcome) { next_.push_back(std::move(outcome)); }

bool ScriptedHttp::complete(DownloadId id, const ScriptedOutcome& outcome) {
  auto it = active_.find(id);
  if (it == active_.end()) return false;
  if (it->second.timer != 0) loop_.cancel(it->second.timer);
  it->second.timer = 0;
  deliver(id, outcome);
  return true;
}

std::vector<ScriptedHttp::Request> ScriptedHttp::requestsForFile(
    const std::string& documentsFile) const {
  std::vector<Request> out;
  for (const Request& r : requests_) {
    if (r.file == documentsFile) out.push_back(r);
  }
  return out;
}

const ScriptedHttp::Request* ScriptedHttp::request(DownloadId id) const {
  for (const Request& r : requests_) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

std::optional<ScriptedHttp::Request> ScriptedHttp::lastRequest() const {
  if (requests_.empty()) return std::nullopt;
  return requests_.back();
}

std::vector<DownloadId> ScriptedHttp::inFlight() const {
  std::vector<DownloadId> out;
  for (const auto& [id, active] : active_) out.push_back(id);
  return out;
}

ScriptedOutcome ScriptedHttp::outcomeFor(const std::string& url, const std::string& file) {
  if (auto it = byUrl_.find(url); it != byUrl_.end()) return it->second;
  if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
  if (!next_.empty()) {
    ScriptedOutcome o = std::move(next_.front());
    next_.pop_front();
    return o;
  }
  return default_;
}

void ScriptedHttp::schedule(DownloadId id, const ScriptedOutcome& outcome) {
  if (outcome.kind == ScriptedOutcome::Kind::Held) return;
  std::weak_ptr<int> alive = alive_;
  auto run = [this, alive, id, outcome] {
    if (alive.expired()) return;
    auto it = active_.find(id);
    if (it == active_.end()) return;
    it->second.timer = 0;
    deliver(id, outcome);
  };
  if (outcome.delayMs <= 0) {
    loop_.post(std::move(run));
  } else {
    active_[id].timer = loop_.after(outcome.delayMs, std::move(run));
  }
}

void ScriptedHttp::deliver(DownloadId id, const ScriptedOutcome& outcome) {
  auto it = active_.find(id);
  if (it == active_.end()) return;
  Request* request = find(id);
  const std::string file = request ? request->file : std::string();
  const std::uint64_t cap = request ? request->options.maxBytes : 0;
  // Each event may cancel the download or start others, so the listener is
  // kept by value and the request looked up again after every call.
  DownloadListener listener = it->second.listener;
  auto finish = [&](const DownloadEvent& event) {
    active_.erase(id);
    if (Request* r = find(id)) r->finished = true;
    if (listener) listener(event);
  };
  auto stillActive = [&] { return active_.count(id) != 0; };

  switch (outcome.kind) {
    case ScriptedOutcome::Kind::Held:
      return;
    case ScriptedOutcome::Kind::Error:
      finish(DownloadEvent::failedWith(outcome.errorText, outcome.status));
      return;
    case ScriptedOutcome::Kind::Body:
    case ScriptedOutcome::Kind::EndedWithoutFile:
      break;
  }

  if (listener) listener(DownloadEvent::began(outcome.status));
  if (!stillActive()) return;
  if (outcome.kind == ScriptedOutcome::Kind::EndedWithoutFile) {
    files_.remove(Folder::Documents, file);
    finish(DownloadEvent::arrived(outcome.status));
    return;
  }
  if (outcome.status >= 400) {
    finish(DownloadEvent::failedWith("HTTP status " + std::to_string(outcome.status), outcome.status));
    return;
  }
  if (!carriesADocument(outcome.status, outcome.body.size())) {
    finish(DownloadEvent::failedWith("HTTP status " + std::to_string(outcome.status) + " without a document", outcome.status));
    return;
  }
  if (cap != 0 && outcome.body.size() > cap) {
    finish(DownloadEvent::failedWith("answer larger than " + std::to_string(cap) + " bytes", outcome.status));
    return;
  }
  if (!files_.write(Folder::Documents, file, outcome.body)) {
    finish(DownloadEvent::failedWith("could not write " + file, outcome.status));
    return;
  }
  finish(DownloadEvent::arrived(outcome.status));
}

ScriptedHttp::Request* ScriptedHttp::find(DownloadId id) {
  for (Request& r : requests_) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

}  // namespace mg::platform
