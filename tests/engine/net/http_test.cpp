// The HTTP client: exchanges with a loopback server, the failures that must
// reach the caller as failures, and frames that never wait for the network.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/net/http.h"
#include "engine/net/url.h"
#include "engine/scene/runtime.h"
#include "loopback_server.h"

using namespace engine;
using namespace engine::net;
using namespace std::chrono_literals;

namespace {

// Sends requests to a server in the same process and checks both ends: what the caller gets back
// and what the server received. The handlers run on the server's threads and store the request in
// a shared record behind a mutex, while the test's own thread runs frames, since a reply is
// delivered from within a frame. Most tests go through a helper that sends, runs frames until the
// callback has fired or a limit passes, and returns the reply. The last test needs no server: it
// checks the functions that judge, compare, encode and mask addresses.
struct Seen {
  std::mutex lock;
  std::string method, path, query, body;
  httplib::Headers headers;
  // Replaces the whole record, so it describes the latest request. The parameters come from a map
  // sorted by key, hence "environment" before "player_id" whatever their order in the address.
  void Take(const httplib::Request& r) {
    std::lock_guard<std::mutex> g(lock);
    method = r.method;
    path = r.path;
    body = r.body;
    headers = r.headers;
    query.clear();
    for (auto& [k, v] : r.params) query += k + "=" + v + ";";
  }
  // "(none)" tells a header that was not sent from one sent with an empty value. The lookup
  // ignores upper and lower case, as httplib's header map does.
  std::string Header(const std::string& name) {
    std::lock_guard<std::mutex> g(lock);
    auto it = headers.find(name);
    return it == headers.end() ? std::string("(none)") : it->second;
  }
};

class Http : public ::testing::Test {
 protected:
  // Declared before the server, so it exists before the first handler can run and is destroyed
  // after the server's thread has been joined.
  Seen seen;
  LoopbackServer server{[this](httplib::Server& s) {
    s.Get("/hello", [this](const httplib::Request& r, httplib::Response& w) {
      seen.Take(r);
      w.set_content("hello back", "text/plain");
    });
    s.Post("/records", [this](const httplib::Request& r, httplib::Response& w) {
      seen.Take(r);
      w.set_content("stored", "text/plain");
    });
    s.Get("/fail", [](const httplib::Request&, httplib::Response& w) {
      w.status = 500;
      w.set_content("broken", "text/plain");
    });
    // 10 << 20 is 10485760 bytes, ten times the 1048576 the client accepts. This reply announces
    // its length up front.
    s.Get("/huge", [](const httplib::Request&, httplib::Response& w) { w.set_content(std::string(10 << 20, 'x'), "text/plain"); });
    // The same amount without an announced length, so the client can find out that it is too long
    // only by counting what arrives.
    s.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& w) {
      w.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        static const std::string block(64 << 10, 'y');
        // With blocks of 65536 bytes the end is reached after 160 of them.
        if (offset >= (10u << 20)) {
          sink.done();
          return true;
        }
        // A failed write returns false, which ends the reply once the client has hung up.
        return sink.write(block.data(), block.size());
      });
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& w) { w.set_redirect("file:///etc/passwd"); });
    s.Get("/to-hello", [](const httplib::Request&, httplib::Response& w) { w.set_redirect("/hello"); });
    // 300 ms is long enough for the request to be still under way when a test cancels it or ends
    // its runtime.
    s.Get("/slow", [](const httplib::Request&, httplib::Response& w) {
      std::this_thread::sleep_for(300ms);
      w.set_content("slow", "text/plain");
    });
    // Answers a second after the 5 s time-out set by the test that uses it, so the two possible
    // endings can be told apart by the clock.
    s.Get("/stall", [](const httplib::Request&, httplib::Response& w) {
      std::this_thread::sleep_for(6s);
      w.set_content("too late", "text/plain");
    });
  }};
  // after the server, so the client's kept-alive connections close before it stops
  Runtime rt;
  HttpSystem& http = HttpSystem::Install(rt);

  // Runs frames (about 500 a second) until the reply arrives or `limit` passes.
  std::optional<HttpResponse> Exchange(HttpRequest request, std::chrono::seconds limit = 10s) {
    std::optional<HttpResponse> reply;
    http.Send(std::move(request), [&](const HttpResponse& r) { reply = r; });
    auto until = std::chrono::steady_clock::now() + limit;
    while (!reply && std::chrono::steady_clock::now() < until) {
      // The reply is handed over inside a frame; sleeping without running frames would wait in
      // vain.
      rt.Frame(Runtime::kHeadlessFrame);
      std::this_thread::sleep_for(2ms);
    }
    // Empty when the limit passed first, so callers assert on it before they look inside.
    return reply;
  }
  // Fills in the address and leaves the rest at its defaults; the POST test starts from it too and
  // then changes the method.
  HttpRequest Get(const std::string& path) {
    HttpRequest r;
    r.url = server.Url(path);
    return r;
  }
};

}  // namespace

TEST_F(Http, AGetCarriesItsQueryAndHeadersAndDeliversTheBodyOnTheMainThread) {
  HttpRequest r = Get("/hello?player_id=abc&environment=RELEASED");
  r.headers = {{"access-key", "0f1e2d3c-0000-4000-8000-123456789abc"}};
  std::thread::id deliveredOn;
  std::optional<HttpResponse> reply;
  http.Send(r, [&](const HttpResponse& got) {
    deliveredOn = std::this_thread::get_id();
    reply = got;
  });
  // The callback may rely on Send having returned, so a caller can store the request's id first.
  EXPECT_FALSE(reply) << "nothing is delivered inside Send";
  // At most 5000 rounds of at least 1 ms, so a lost reply fails the test instead of hanging it.
  for (int i = 0; i < 5000 && !reply; ++i) {
    rt.Frame(Runtime::kHeadlessFrame);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(reply);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_TRUE(reply->Succeeded());
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "hello back");
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.query, "environment=RELEASED;player_id=abc;");
  EXPECT_EQ(seen.Header("access-key"), "0f1e2d3c-0000-4000-8000-123456789abc");
  EXPECT_EQ(http.Pending(), 0u);
}

// A chunked body carries its sizes in the chunks, so there is no Content-Length. An "Expect:
// 100-continue" header would make the client pause for the server's go-ahead before it sends the
// body, so that header must be absent.
TEST_F(Http, AChunkedPostSendsItsBodyAndHeadersWithoutWaitingToContinue) {
  HttpRequest r = Get("/records");
  r.method = HttpMethod::Post;
  r.chunked = true;
  r.body = R"({"clientTime":1,"level":5})";
  r.headers = {{"Accept", "text/json"}, {"Content-Type", "application/json"}};
  auto reply = Exchange(r);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, "stored");
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.body, r.body);
  EXPECT_EQ(seen.Header("Transfer-Encoding"), "chunked");
  EXPECT_EQ(seen.Header("Content-Type"), "application/json");
  EXPECT_EQ(seen.Header("Accept"), "text/json");
  EXPECT_EQ(seen.Header("Expect"), "(none)");
  EXPECT_EQ(seen.Header("Content-Length"), "(none)");
}

TEST_F(Http, FailuresReachTheCallerAsFailures) {
  int closedPort = 0;
  {
    // Started just to be given a free port and then destroyed at the end of the block, which
    // leaves a port with nobody listening.
    LoopbackServer gone([](httplib::Server&) {});
    closedPort = gone.port;
  }
  struct Case {
    std::string name, url;
    // True when no acceptable reply came at all; the status is then 0, even if the server had sent
    // 200 with a body that was too long. An HTTP 500 is a complete reply: no network error, its
    // status kept, and still not a success.
    bool network;
    long status;
    std::string error;  // part of the error text
  } cases[] = {
      {"server down", "http://127.0.0.1:" + std::to_string(closedPort) + "/hello", true, 0, ""},
      {"HTTP 500", server.Url("/fail"), false, 500, "500"},
      {"10 MB body", server.Url("/huge"), true, 0, "longer than 1048576 bytes"},
      {"10 MB chunked body", server.Url("/huge-chunked"), true, 0, "longer than 1048576 bytes"},
      {"redirect to file:", server.Url("/to-file"), true, 0, ""},
      {"a file: address", "file:///etc/passwd", true, 0, "only http and https"},
      {"an ftp address", "ftp://127.0.0.1/x", true, 0, "only http and https"},
      {"no address", "", true, 0, "only http and https"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest r;
    r.url = c.url;
    auto reply = Exchange(r);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->Succeeded());
    EXPECT_EQ(reply->networkError, c.network);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_NE(reply->error.find(c.error), std::string::npos) << reply->error;
    if (c.network) {
      EXPECT_TRUE(reply->body.empty()) << "nothing of a refused reply is kept";
    }
  }
}

// The counterpart of the redirect to a file: address above: following redirects stays on, and the
// target's scheme decides.
TEST_F(Http, RedirectsBetweenWebAddressesAreFollowed) {
  auto reply = Exchange(Get("/to-hello"));
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->Succeeded());
  EXPECT_EQ(reply->body, "hello back");
}

TEST_F(Http, AStallingServerTimesOutWithoutHoldingUpAFrame) {
  http.recordPollTimes = true;
  HttpRequest r = Get("/stall");
  r.timeoutSeconds = 5;
  auto start = std::chrono::steady_clock::now();
  auto reply = Exchange(r);
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->networkError);
  EXPECT_GE(took, 4900ms);
  // The server would answer after 6 s, so an end between 4.9 and 5.9 s can come only from the
  // client's own time-out.
  EXPECT_LT(took, 5900ms) << "the time-out, not the server, ends it";
  auto& polls = http.pollTimes;
  // At about 500 frames a second, 5 s give up to some 2500 polls; more than 500 leaves room for a
  // slow machine.
  ASSERT_GT(polls.size(), 500u) << "frames kept running meanwhile";
  // Sorts the system's own list in place, so that an index is a percentile: with 2000 polls, 2000
  // * 99 / 100 = 1980 is the 99th.
  std::sort(polls.begin(), polls.end());
  RecordProperty("polls", std::to_string(polls.size()));
  RecordProperty("p99_us", std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(polls[polls.size() * 99 / 100]).count()));
  RecordProperty("max_us", std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(polls.back()).count()));
  EXPECT_LT(polls[polls.size() * 99 / 100], 1ms) << "a poll never waits for the network";
  // The slowest one in a hundred may exceed 1 ms, but not even the worst may come near the length
  // of the stall.
  EXPECT_LT(polls.back(), 50ms);
}

// Two ways to drop a request in flight: Cancel, after which nothing is pending at once, and the
// end of the runtime that sent it. Neither may call back, not even to report a failure.
TEST_F(Http, ACancelledRequestOrARuntimeThatEndsCallsNothing) {
  int calls = 0;
  RequestId id = http.Send(Get("/slow"), [&](const HttpResponse&) { ++calls; });
  rt.RunFrames(3);
  http.Cancel(id);
  EXPECT_EQ(http.Pending(), 0u);
  {
    Runtime other;
    HttpSystem::Install(other).Send(Get("/slow"), [&](const HttpResponse&) { ++calls; });
    other.RunFrames(3);
  }
  rt.RunFrames(3);
  EXPECT_EQ(calls, 0);
}

// The line break in the value would end the header and begin a new one. The request fails as a
// whole, and the server sees no such header.
TEST_F(Http, AHeaderValueCannotStartAnotherHeader) {
  HttpRequest r = Get("/hello");
  r.headers = {{"access-key", "k\r\nX-Evil: 1"}};
  auto reply = Exchange(r);
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->networkError);
  EXPECT_EQ(seen.Header("X-Evil"), "(none)");
}

TEST(Url, AddressesAreCheckedEncodedAndMasked) {
  EXPECT_TRUE(IsWebAddress("https://a.example.test/x?y=1"));
  EXPECT_TRUE(IsWebAddress("HTTP://a.example.test"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://a.example.test/", "a.example.test/x", "", "https://"})
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
  EXPECT_TRUE(IsLoopback("http://127.0.0.1:8765/"));
  EXPECT_TRUE(IsLoopback("http://localhost/"));
  EXPECT_TRUE(IsLoopback("http://[::1]:80/"));
  EXPECT_FALSE(IsLoopback("http://127.0.0.1.example.test/"));
  EXPECT_FALSE(IsLoopback("https://config.example.test/"));
  // 443 is the default port of https, so leaving it out or writing it names the same origin; path
  // and query play no part.
  EXPECT_TRUE(SameOrigin("https://a.example.test/api/x?y", "https://a.example.test:443/other"));
  EXPECT_FALSE(SameOrigin("https://a.example.test/", "http://a.example.test/"));
  EXPECT_FALSE(SameOrigin("https://a.example.test/", "https://b.example.test/"));
  // The port is added only where the address has none, along with the missing "/" path; the next
  // case keeps its own 8765.
  EXPECT_EQ(WithDefaultPort("https://log.example.test", 8443), "https://log.example.test:8443/");
  EXPECT_EQ(WithDefaultPort("http://127.0.0.1:8765", 8443), "http://127.0.0.1:8765/");
  EXPECT_EQ(WithDefaultPort("not an address", 8443), "");
  // "&" and "=" are encoded too, so a value cannot add a parameter of its own. The é becomes its
  // two UTF-8 bytes, C3 and A9.
  EXPECT_EQ(EncodeQueryValue("a b&environment=DEV/é"), "a%20b%26environment%3DDEV%2F%C3%A9");
  EXPECT_EQ(EncodeQueryValue("Az09-._~"), "Az09-._~");
  EXPECT_EQ(MaskSecrets("https://log.example.test:8443/?apikey=abcDEF123&x=1"), "https://log.example.test:8443/?apikey=***&x=1");
  // The parameter's name matches in any case, and the mask ends before the "#", as it ends before
  // the "&" above.
  EXPECT_EQ(MaskSecrets("https://log.example.test/?a=1&ApiKey=s3cret#top"), "https://log.example.test/?a=1&ApiKey=***#top");
  EXPECT_EQ(MaskSecrets("https://log.example.test/path"), "https://log.example.test/path");
}
