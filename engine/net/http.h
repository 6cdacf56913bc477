#pragma once
// HTTP on libcurl's multi interface, driven by the frame: the system polls
// its transfers once a frame (never waiting) and runs each completion on the
// main thread, in the frame's delivery step. Only http and https are fetched,
// redirects included; TLS peer and host verification stay on; every reply
// body has a cap. A run without the system (headless commands) has no network.
//
//   HttpRequest r;
//   r.url = "https://config.example.test/api/remote_config.jsp?player_id=...";
//   r.headers = {{"access-key", key}};
//   engine::net::HttpSystem::Current()->Send(r, [](const HttpResponse& reply) { ... });
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/runtime.h"

namespace engine::net {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;                 // POST only
  bool chunked = false;             // POST: sent with chunked transfer encoding
  double timeoutSeconds = 5;        // the whole exchange
  size_t maxBodyBytes = 1 << 20;    // a longer reply is a network error
};

struct HttpResponse {
  long status = 0;            // HTTP status; 0 when no reply came
  bool networkError = false;  // no complete reply: refused, timed out, address refused, body over its cap
  std::string error;          // why it failed, for the log; empty on success
  std::string body;
  bool IsHttpError() const { return !networkError && status >= 400; }
  bool Succeeded() const { return !networkError && !IsHttpError(); }
};

using HttpDone = std::function<void(const HttpResponse&)>;
using RequestId = uint64_t;

class HttpSystem : public System {
 public:
  HttpSystem();
  ~HttpSystem() override;

  // The system of the current runtime; nullptr when this run has no network.
  static HttpSystem* Current();
  // Gives a runtime its network (the window, tests); the same system when it has one.
  static HttpSystem& Install(Runtime& rt);

  // Starts a request; never blocks. `done` runs once, on the main thread in a
  // later frame's delivery step, unless the request is cancelled first.
  RequestId Send(HttpRequest request, HttpDone done);
  void Cancel(RequestId id);
  size_t Pending() const;

  void Deliver() override;

  // How long each poll of the transfers took (the transport's share of a
  // frame), while recordPollTimes is set.
  bool recordPollTimes = false;
  std::vector<std::chrono::steady_clock::duration> pollTimes;

 private:
  struct Transfer;
  void Finish(Transfer& t, int curlCode);
  void* multi_ = nullptr;
  RequestId nextId_ = 1;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<HttpDone, HttpResponse>> finished_;  // waiting for the delivery step
};

}  // namespace engine::net
