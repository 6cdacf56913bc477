/*
 * Keeps one curl easy handle per request in a Transfer and lets a single multi handle drive them
 * all. Send checks and configures a request and puts it in transfers_, or puts a failure straight
 * into finished_. Deliver moves curl forward, lets Finish turn each ended transfer into a response
 * in finished_, then runs the callbacks from there. Send therefore never calls back by itself,
 * even for a request it refuses.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/net/url.h"

namespace engine::net {

namespace {

constexpr long kMaxRedirects = 8;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Holds what curl points into while a request runs: the error buffer, the header list, the upload
// body and the object itself as callback argument. It lives behind a unique_ptr so these addresses
// stay put when transfers_ grows or erases an element.
struct HttpSystem::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  HttpDone done;
  std::string body;
  size_t sent = 0;          // chunked upload: bytes handed to curl so far
  bool overCap = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first because it still refers to the header list, which curl does not
    // copy.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // Checked before appending, so body never passes the cap: with a cap of 1000 and 900 bytes
    // held, a block of 200 is dropped whole. overCap tells Finish that the write error came from
    // here.
    if (t->body.size() + n > t->request.maxBodyBytes) {
      t->overCap = true;
      return 0;  // curl stops the transfer with a write error
    }
    t->body.append(data, n);
    return n;
  }

  static size_t Read(char* into, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    // Hands over what fits in curl's buffer, from where the last call ended. Once sent reaches the
    // body's size this gives 0, which curl takes as the end of the upload.
    size_t n = std::min(size * count, t->request.body.size() - t->sent);
    std::memcpy(into, t->request.body.data() + t->sent, n);
    t->sent += n;
    return n;
  }
};

HttpSystem::HttpSystem() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpSystem::~HttpSystem() {
  for (auto& t : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpSystem* HttpSystem::Current() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->GetSystem<HttpSystem>() : nullptr;
}

HttpSystem& HttpSystem::Install(Runtime& rt) {
  if (auto* s = rt.GetSystem<HttpSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<HttpSystem>());
}

RequestId HttpSystem::Send(HttpRequest request, HttpDone done) {
  RequestId id = nextId_++;
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->request = std::move(request);
  t->done = std::move(done);
  // Queues a failed response for the delivery step. t still owns the easy handle and the headers
  // at this point, so leaving Send frees them.
  auto refuse = [&](const std::string& why) {
    HttpResponse r;
    r.networkError = true;
    r.error = why;
    finished_.emplace_back(std::move(t->done), std::move(r));
    return id;
  };
  if (!IsWebAddress(t->request.url)) return refuse("only http and https addresses are fetched");
  t->easy = curl_easy_init();
  if (!t->easy || !multi_) return refuse("the HTTP client could not start");
  CURL* e = t->easy;
  const HttpRequest& r = t->request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // The lower bound matters because curl reads 0 as no timeout set: 0 seconds becomes 1 ms, 5
  // becomes 5000 and 7200 is held to 3600000.
  long timeoutMs = static_cast<long>(std::clamp(r.timeoutSeconds, 0.001, 3600.0) * 1000);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Pinfold");
  for (const auto& [name, value] : r.headers) {
    // a value that could end the header line and start another is never sent
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
      return refuse("header '" + name + "' holds a line break");
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  if (r.method == HttpMethod::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // no "Expect: 100-continue" round trip before the body
    t->headers = curl_slist_append(t->headers, "Expect:");
    if (r.chunked) {
      t->headers = curl_slist_append(t->headers, "Transfer-Encoding: chunked");
      curl_easy_setopt(e, CURLOPT_READFUNCTION, &Transfer::Read);
      curl_easy_setopt(e, CURLOPT_READDATA, t.get());
    } else {
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      // curl keeps this pointer and does not copy the body, so request.body must stay unchanged
      // until the transfer ends.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    }
  }
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return refuse("the HTTP client refused the request");
  transfers_.push_back(std::move(t));
  return id;
}

void HttpSystem::Cancel(RequestId id) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->id == id; });
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), (*it)->easy);
  transfers_.erase(it);
}

size_t HttpSystem::Pending() const { return transfers_.size() + finished_.size(); }

// A status of 400 or more still counts as a complete reply: 404 keeps its body, gets the error
// text "HTTP/1.1 404" and leaves networkError false. Only a curl failure sets networkError, and
// the cap message then goes ahead of curl's own text.
void HttpSystem::Finish(Transfer& t, int code) {
  HttpResponse r;
  if (code == CURLE_OK) {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(t.body);
    if (r.status >= 400) r.error = "HTTP/1.1 " + std::to_string(r.status);
  } else {
    r.networkError = true;
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED)
      r.error = "the reply is longer than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    else
      r.error = t.error[0] ? t.error : curl_easy_strerror(static_cast<CURLcode>(code));
  }
  HttpDone done = std::move(t.done);
  finished_.emplace_back(std::move(done), std::move(r));
}

void HttpSystem::Deliver() {
  if (transfers_.empty() && finished_.empty()) return;
  auto start = std::chrono::steady_clock::now();
  if (!transfers_.empty()) {
    CURLM* m = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(m, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->easy == msg->easy_handle; });
      if (it == transfers_.end()) continue;
      // Read first, since removing the easy handle from the multi handle invalidates msg.
      int code = msg->data.result;
      curl_multi_remove_handle(m, (*it)->easy);
      Finish(**it, code);
      transfers_.erase(it);
    }
  }
  if (recordPollTimes) pollTimes.push_back(std::chrono::steady_clock::now() - start);
  // Completions run after the poll, so a callback may start the next request.
  auto finished = std::move(finished_);
  // The batch now lives in a local, so a callback that calls Send can add to finished_ without
  // disturbing this loop; such an entry waits for the next Deliver.
  finished_.clear();
  for (auto& f : finished)
    if (f.first) Guard("HTTP completion", [&f] { f.first(f.second); });
}

}  // namespace engine::net
