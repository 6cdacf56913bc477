#pragma once
// The development server: what the game's servers answer, on loopback.
//   GET  /api/remote_config.jsp       the remote configuration (DATA/remote_config.json)
//   POST /api/user.jsp                the user notice, stored
//   POST /                            level and ad records, stored
//   GET  /more_game/...               the more-games list and its icons (DATA/more_game/)
//   GET  /store/apps/details?id=ID    a small store page for a listed game
// Served .json and .xml files are read at each request, with "${SERVER}"
// replaced by this server's address, so a changed file takes effect at the
// game's next start. Every request (time, method, path, query, headers,
// body, status) is stored in SQLite.
#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace devserver {

struct Options {
  std::filesystem::path data;   // served folder
  std::filesystem::path store;  // SQLite file of the received requests (default DATA/../records.sqlite)
  std::string host = "127.0.0.1";
  int port = 0;                 // 0: any free port
  std::string accessKey;        // when set, the remote API refuses other "access-key" headers (401)
  std::string apiKey;           // when set, the logger refuses other "apikey" values (403)
};

struct StoredRequest {
  int64_t id = 0;
  std::string time;     // UTC, ISO 8601 with milliseconds
  std::string method, path, query;
  std::string headers;  // a JSON object, names as sent
  std::string body;
  int status = 0;
};

class DevServer {
 public:
  explicit DevServer(Options options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Opens the store and starts serving on its own thread; false with `error`.
  bool Start(std::string* error);
  void Stop();
  int Port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string Address() const;

  // Tests: answers any request itself when it returns true (stalls, errors,
  // garbage); the request is stored all the same.
  std::function<bool(const httplib::Request&, httplib::Response&)> intercept;

  // Every stored request, oldest first; with `path`, only those to it. A
  // request is stored just after its reply went out, so this first waits
  // (a second at most) for the requests being answered to be stored.
  std::vector<StoredRequest> Requests(const std::string& path = "") const;
  static std::vector<StoredRequest> ReadStore(const std::filesystem::path& file, std::string* error);

 private:
  void Routes();
  void Store(const httplib::Request& req, const httplib::Response& res);
  bool ServeFile(const std::filesystem::path& file, const httplib::Request& req, httplib::Response& res) const;

  Options options_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  sqlite3* db_ = nullptr;
  mutable std::mutex dbLock_;
  // requests routed and requests stored, so a reader can wait for the rest
  mutable std::condition_variable stored_;
  long long begun_ = 0, logged_ = 0;
};

}  // namespace devserver
