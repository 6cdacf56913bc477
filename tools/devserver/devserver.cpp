/*
 * Runs a local HTTP server that answers a fixed set of routes, partly from a data folder, and
 * records the requests in an SQLite table. Routes are registered on construction; Start opens the
 * store, binds the port and moves the listening to a thread, and Stop ends that thread. A request
 * is counted when it arrives, answered by its route, then written by Store from the server's
 * logger. Requests reads the table from the caller's side, so dbLock_ guards the database and the
 * two counters that tell it whether records are still on their way.
 */
#include "tools/devserver/devserver.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace devserver {

namespace fs = std::filesystem;

namespace {

// Seconds and milliseconds come from the same reading of the clock, so they cannot disagree. The
// milliseconds are padded to three digits, 42 becoming .042Z, which keeps the width fixed and lets
// the text sort by time.
std::string NowUtc() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", text, ms);
  return out;
}

// The comparison is case-sensitive, so .PNG falls through to the general binary type.
std::string ContentType(const fs::path& file) {
  std::string ext = file.extension().string();
  if (ext == ".xml") return "application/xml";
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".html") return "text/html; charset=utf-8";
  return "application/octet-stream";
}

// Works character by character on the input, so the ampersands it writes are not escaped again:
// <b> becomes &lt;b&gt;.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// httplib files the peer's address among the headers; it was not sent.
bool SentHeader(const std::string& name) {
  return name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT";
}

// Reading by length keeps zero bytes inside a request body. SQLite's pointer is valid until the
// statement moves on, hence the copy; NULL and empty values both come back as an empty string.
std::string Column(sqlite3_stmt* st, int i) {
  const void* p = sqlite3_column_blob(st, i);
  int n = sqlite3_column_bytes(st, i);
  return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

// An existing table is kept, so records from earlier runs stay in the store and new ids continue
// after them.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS requests ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, method TEXT NOT NULL, path TEXT NOT NULL,"
    " query TEXT NOT NULL, headers TEXT NOT NULL, body BLOB NOT NULL, status INTEGER NOT NULL)";

}  // namespace

DevServer::DevServer(Options options) : options_(std::move(options)) {
  // The default store lies beside the data folder, not in it: data in dev/data gives
  // dev/records.sqlite.
  if (options_.store.empty()) options_.store = options_.data.parent_path() / "records.sqlite";
  Routes();
}

// The thread has to end before the database closes, because a request still being logged writes to
// it.
DevServer::~DevServer() {
  Stop();
  if (db_) sqlite3_close(db_);
}

// Uses the port actually bound, so it is meaningful once Start has succeeded.
std::string DevServer::Address() const { return "http://" + options_.host + ":" + std::to_string(port_); }

bool DevServer::Start(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!fs::is_directory(options_.data)) return fail("data folder " + options_.data.string() + " does not exist");
  if (!db_) {
    if (sqlite3_open(options_.store.string().c_str(), &db_) != SQLITE_OK) {
      // SQLite usually returns a handle even when opening fails, and the message must be read from
      // it before it is closed.
      std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      return fail("cannot open the store " + options_.store.string() + ": " + why);
    }
    char* msg = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &msg) != SQLITE_OK) {
      std::string why = msg ? msg : "?";
      sqlite3_free(msg);
      return fail("store " + options_.store.string() + ": " + why);
    }
  }
  // A positive port is used as given, with -1 standing for a failed bind. Otherwise the system
  // picks a free port and its number is kept for Address.
  port_ = options_.port > 0 ? (server_.bind_to_port(options_.host, options_.port) ? options_.port : -1)
                            : server_.bind_to_any_port(options_.host);
  if (port_ <= 0) return fail("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
  // Binding happens before the thread starts, so a port in use is reported to the caller. The loop
  // below then waits until the server is running, and a client may connect as soon as Start
  // returns true.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void DevServer::Stop() {
  // Makes a second Stop, or one without a successful Start, do nothing.
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

// Returns false, leaving the response untouched, when the file is missing or lies outside the data
// folder; the caller then chooses the error reply. Both paths are resolved first, so one that
// climbs out with .. shows as a relative path beginning with .. and is refused.
bool DevServer::ServeFile(const fs::path& file, const httplib::Request& req, httplib::Response& res) const {
  std::error_code ec;
  fs::path root = fs::weakly_canonical(options_.data, ec);
  fs::path real = fs::weakly_canonical(file, ec);
  auto rel = real.lexically_relative(root);
  if (ec || rel.empty() || *rel.begin() == ".." || !fs::is_regular_file(real)) return false;
  std::ifstream in(real, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string body = text.str();
  std::string type = ContentType(real);
  if (real.extension() == ".xml" || real.extension() == ".json") {
    // The placeholder is 9 characters long. The search resumes after the inserted address, so text
    // just written is not scanned again. Images and other types are sent byte for byte.
    for (size_t at = 0; (at = body.find("${SERVER}", at)) != std::string::npos;) {
      body.replace(at, 9, Address());
      at += Address().size();
    }
  }
  res.set_content(body, type);
  return true;
}

void DevServer::Routes() {
  server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard<std::mutex> lock(dbLock_);
      // Counted before intercept can answer, so that intercepted requests are awaited in Requests
      // like the rest.
      ++begun_;
    }
    if (intercept && intercept(req, res)) return httplib::Server::HandlerResponse::Handled;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server_.set_logger([this](const httplib::Request& req, const httplib::Response& res) { Store(req, res); });

  server_.Get("/api/remote_config.jsp", [this](const httplib::Request& req, httplib::Response& res) {
    // An empty configured key turns the check off.
    if (!options_.accessKey.empty() && req.get_header_value("access-key") != options_.accessKey) {
      res.status = 401;
      res.set_content(R"({"code":"401","msg":"unknown access key"})", "application/json");
      return;
    }
    if (!ServeFile(options_.data / "remote_config.json", req, res)) {
      res.status = 404;
      res.set_content("Page not found", "text/plain");
    }
  });
  // Builds a handler that returns a fixed reply. It keeps the bare pointer, so the reply must be a
  // string literal or live as long as the handler. The body needs no handling here, since the
  // logger records it.
  auto stored = [](const char* reply) {
    return [reply](const httplib::Request&, httplib::Response& res) { res.set_content(reply, "application/json"); };
  };
  server_.Post("/api/user.jsp", [this, stored](const httplib::Request& req, httplib::Response& res) {
    if (!options_.accessKey.empty() && req.get_header_value("access-key") != options_.accessKey) {
      res.status = 401;
      res.set_content(R"({"code":"401","msg":"unknown access key"})", "application/json");
      return;
    }
    stored(R"({"code":"0","msg":"ok"})")(req, res);
  });
  server_.Post("/", [this, stored](const httplib::Request& req, httplib::Response& res) {
    // Here the key is a request parameter, unlike the access-key header of the /api routes.
    if (!options_.apiKey.empty() && req.get_param_value("apikey") != options_.apiKey) {
      res.status = 403;
      res.set_content(R"({"code":"403","msg":"unknown api key"})", "application/json");
      return;
    }
    stored(R"({"code":"0","msg":"stored"})")(req, res);
  });
  server_.Get(R"(/more_game/.+)", [this](const httplib::Request& req, httplib::Response& res) {
    // The leading slash is cut because joining a path with an absolute one discards the left side:
    // /more_game/a.png would replace the data folder instead of extending it.
    if (!ServeFile(options_.data / req.path.substr(1), req, res)) {
      res.status = 404;
      res.set_content("Page not found", "text/plain");
    }
  });
  server_.Get("/store/apps/details", [](const httplib::Request& req, httplib::Response& res) {
    std::string id = HtmlEscape(req.get_param_value("id"));
    res.set_content("<!doctype html><title>" + id + "</title><h1>" + id +
                        "</h1><p>A game by the maker of Pinfold, served by the development server.</p>",
                    "text/html; charset=utf-8");
  });
}

void DevServer::Store(const httplib::Request& req, const httplib::Response& res) {
  nlohmann::ordered_json headers = nlohmann::ordered_json::object();
  // A header sent twice keeps its last value, since the names are keys of a JSON object.
  for (const auto& [name, value] : req.headers)
    if (SentHeader(name)) headers[name] = value;
  // The query is taken from the raw target and stays encoded as sent: /a?x=1&y=2 stores x=1&y=2.
  size_t q = req.target.find('?');
  std::string query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
  std::lock_guard<std::mutex> lock(dbLock_);
  // Counted before the early returns, so a request that cannot be stored does not hold up
  // Requests. The lock is kept until the insert is done, so a woken reader finds the row.
  ++logged_;
  stored_.notify_all();
  if (!db_) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO requests (time, method, path, query, headers, body, status) VALUES (?,?,?,?,?,?,?)",
                         -1, &st, nullptr) != SQLITE_OK)
    return;
  std::string time = NowUtc(), head = headers.dump();
  sqlite3_bind_text(st, 1, time.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, req.method.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 3, req.path.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 4, query.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 5, head.c_str(), -1, SQLITE_TRANSIENT);
  // Bound by length rather than up to a zero byte, so binary bodies are stored whole.
  sqlite3_bind_blob(st, 6, req.body.data(), static_cast<int>(req.body.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 7, res.status);
  sqlite3_step(st);
  sqlite3_finalize(st);
}

namespace {
// An empty path selects all rows. Ordering by id gives the order in which they were stored, and
// the column numbers below must match the order in the SELECT.
std::vector<StoredRequest> Select(sqlite3* db, const std::string& path) {
  std::vector<StoredRequest> out;
  sqlite3_stmt* st = nullptr;
  const char* sql = path.empty() ? "SELECT id, time, method, path, query, headers, body, status FROM requests ORDER BY id"
                                 : "SELECT id, time, method, path, query, headers, body, status FROM requests WHERE path = ? ORDER BY id";
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return out;
  if (!path.empty()) sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(st) == SQLITE_ROW) {
    StoredRequest r;
    r.id = sqlite3_column_int64(st, 0);
    r.time = Column(st, 1);
    r.method = Column(st, 2);
    r.path = Column(st, 3);
    r.query = Column(st, 4);
    r.headers = Column(st, 5);
    r.body = Column(st, 6);
    r.status = sqlite3_column_int(st, 7);
    out.push_back(std::move(r));
  }
  sqlite3_finalize(st);
  return out;
}
}  // namespace

std::vector<StoredRequest> DevServer::Requests(const std::string& path) const {
  std::unique_lock<std::mutex> lock(dbLock_);
  // A client can have its answer before the logger has run. With 3 requests begun and 2 logged,
  // this waits for the third, releasing the lock so that Store can take it. After one second it
  // gives up and returns what is there.
  stored_.wait_for(lock, std::chrono::seconds(1), [this] { return logged_ >= begun_; });
  return db_ ? Select(db_, path) : std::vector<StoredRequest>{};
}

// Opens its own read-only connection, so it needs no running server and a missing file is an error
// instead of being created. The error text is set on a failed open and left alone otherwise.
std::vector<StoredRequest> DevServer::ReadStore(const fs::path& file, std::string* error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    if (error) *error = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return {};
  }
  auto out = Select(db, "");
  sqlite3_close(db);
  return out;
}

}  // namespace devserver
