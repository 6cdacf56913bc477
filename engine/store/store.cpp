/*
 * Keeps typed key-value pairs in one SQLite table and holds the store instance that the game
 * shares. Constructing a Store runs Impl::Open, which checks whose file it is, creates the table
 * and prepares the statements that later calls reuse. Problems there throw StoreError; later read
 * and write problems show in the return value instead. The cached statements are shared state, so
 * calls that run one reset it on the way out through Use. Prefs() opens the shared store at first
 * use, sets a broken file aside, and falls back to memory when no file can be opened.
 */
#include "engine/store/store.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// 'PNFD': marks a file as ours, so a foreign database is never written into.
constexpr int kApplicationId = 0x504E4644;
// Written to user_version when a store is created; Open refuses a file that carries a higher
// number.
constexpr int kSchemaVersion = 1;

// Owns a prepared statement. Finalize clears the pointer, so the destructor may run it again:
// SQLite ignores a null statement.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { Finalize(); }
  void Finalize() {
    sqlite3_finalize(s);
    s = nullptr;
  }
};

// Resets a cached statement when the scope ends, whatever happened.
struct Use {
  sqlite3_stmt* s;
  explicit Use(sqlite3_stmt* st) : s(st) {}
  // Both calls are needed: a statement left on a row keeps its read open, and a reset alone leaves
  // the old bindings in place.
  ~Use() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

// The length is passed because a string_view need not end in a zero byte. SQLITE_TRANSIENT makes
// SQLite copy the bytes, so the caller's buffer may go away afterwards.
void BindKey(sqlite3_stmt* s, int i, std::string_view key) {
  sqlite3_bind_text(s, i, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

StoreValue ReadValue(sqlite3_stmt* s, int typeCol, int valueCol) {
  switch (sqlite3_column_int(s, typeCol)) {
    case static_cast<int>(StoreType::Int):
      return StoreValue{static_cast<int64_t>(sqlite3_column_int64(s, valueCol))};
    case static_cast<int>(StoreType::Float):
      return StoreValue{sqlite3_column_double(s, valueCol)};
    default: {
      const unsigned char* t = sqlite3_column_text(s, valueCol);
      // Asked for after sqlite3_column_text, so it is the byte count of the text just fetched.
      int n = sqlite3_column_bytes(s, valueCol);
      return StoreValue{t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string()};
    }
  }
}

// Extended codes carry the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
// SQLITE_CORRUPT. A locked file gives another code and does not count as broken.
bool IsBrokenCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

const char* StoreTypeName(StoreType type) {
  switch (type) {
    case StoreType::Int: return "int";
    case StoreType::Float: return "float";
    case StoreType::Text: return "text";
  }
  return "?";
}

// Relies on StoreValue listing its alternatives in the order of the enum's numbers: a double has
// index 1, which is Float. The same numbers are saved in the type column, so reordering either one
// would misread existing files.
StoreType TypeOf(const StoreValue& value) { return static_cast<StoreType>(value.index()); }

struct Store::Impl {
  fs::path file;
  sqlite3* db = nullptr;
  Stmt get, set, del, has, list, delAll;

  // Statements go first, since sqlite3_close_v2 keeps the connection alive while one is left. This
  // also runs when Open throws, as impl_ is built by then, so the file is closed before Prefs()
  // moves it aside.
  ~Impl() {
    for (Stmt* st : {&get, &set, &del, &has, &list, &delAll}) st->Finalize();
    if (db) sqlite3_close_v2(db);
  }

  [[noreturn]] void Fail(const std::string& what, int rc) {
    std::string msg = "preference store " + file.string() + ": " + what;
    if (db) msg += std::string(": ") + sqlite3_errmsg(db);
    throw StoreError(msg, IsBrokenCode(rc));
  }

  void Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      // Copied out before the free, because Fail throws and does not come back here.
      std::string e = err ? err : "";
      sqlite3_free(err);
      Fail(std::string("cannot run ") + sql + " (" + e + ")", rc);
    }
  }

  // For queries that give at least one row: an empty result ends in Fail. When that throws, st
  // still finalizes the statement.
  int QueryInt(const char* sql) {
    Stmt st;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
    if (rc != SQLITE_OK) Fail(std::string("cannot read ") + sql, rc);
    rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW) Fail(std::string("cannot read ") + sql, rc);
    return sqlite3_column_int(st.s, 0);
  }

  void Prepare(Stmt& st, const char* sql) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st.s, nullptr);
    if (rc != SQLITE_OK) Fail(std::string("cannot prepare ") + sql, rc);
  }

  void Open() {
    // SQLite accepts this setting only before the library is initialized, so it has to come ahead
    // of the first open, and once per process.
    static std::once_flag configured;
    std::call_once(configured, [] {
      // No bulk page-cache block per transaction: freeing it at the heap top
      // costs a trim and fresh page faults on every commit.
      sqlite3_config(SQLITE_CONFIG_PAGECACHE, static_cast<void*>(nullptr), 0, 0);
    });
    std::error_code ec;
    // The error code is not looked at: if the folder is still missing, the open below fails and
    // reports it.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) Fail("cannot open", rc);
    sqlite3_extended_result_codes(db, 1);
    // Another process (the prefs command beside a running game) may hold the lock briefly.
    sqlite3_busy_timeout(db, 5000);

    int appId = QueryInt("PRAGMA application_id");
    int tables = QueryInt("SELECT count(*) FROM sqlite_master");
    // A new file has no tables and passes whatever its id; one with tables must carry ours. This
    // stands before the first write. SQLITE_NOTADB marks the error as broken, so Prefs() sets the
    // file aside.
    if (tables > 0 && appId != kApplicationId) Fail("the file is not a Pinfold preference store", SQLITE_NOTADB);

    // WAL: a commit is one append; NORMAL sync keeps every commit across a killed process.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // Takes the write lock up front. The table and its stamps then appear together or not at all:
    // if a step throws, closing the connection rolls them back.
    Exec("BEGIN IMMEDIATE");
    Exec(
        "CREATE TABLE IF NOT EXISTS prefs ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
        " value NOT NULL"  // no declared type: stored exactly as bound
        ") WITHOUT ROWID");
    // Counted before the table was created, so an existing store keeps the version it has.
    if (tables == 0) {
      Exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
      Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    }
    Exec("COMMIT");
    int version = QueryInt("PRAGMA user_version");
    // SQLITE_ERROR does not count as broken, so Prefs() leaves a newer file where it is.
    if (version > kSchemaVersion)
      Fail("the file was written by a newer version (schema " + std::to_string(version) + ")", SQLITE_ERROR);

    // These come last because SQLite can compile them only once the table exists.
    Prepare(get, "SELECT type, value FROM prefs WHERE key = ?1");
    Prepare(set,
            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    Prepare(del, "DELETE FROM prefs WHERE key = ?1");
    Prepare(has, "SELECT 1 FROM prefs WHERE key = ?1");
    Prepare(list, "SELECT key, type, value FROM prefs ORDER BY key");
    Prepare(delAll, "DELETE FROM prefs");
  }
};

Store::Store(const fs::path& file) : impl_(std::make_unique<Impl>()) {
  impl_->file = file;
  impl_->Open();
}

Store::~Store() = default;

const fs::path& Store::File() const { return impl_->file; }

std::optional<StoreValue> Store::Get(std::string_view key) const {
  sqlite3_stmt* s = impl_->get.s;
  Use use(s);
  BindKey(s, 1, key);
  int rc = sqlite3_step(s);
  // The value is copied out before Use resets the statement, which would invalidate SQLite's text
  // pointer.
  if (rc == SQLITE_ROW) return ReadValue(s, 0, 1);
  if (rc != SQLITE_DONE)
    Log::Error("preference store " + impl_->file.string() + ": cannot read '" + std::string(key) +
               "': " + sqlite3_errmsg(impl_->db));
  return std::nullopt;
}

bool Store::HasKey(std::string_view key) const {
  sqlite3_stmt* s = impl_->has.s;
  Use use(s);
  BindKey(s, 1, key);
  return sqlite3_step(s) == SQLITE_ROW;
}

std::optional<StoreType> Store::TypeOf(std::string_view key) const {
  auto v = Get(key);
  if (!v) return std::nullopt;
  return engine::TypeOf(*v);
}

// Types are not converted: a key saved as the float 3.0 gives nullopt here.
std::optional<int64_t> Store::GetInt(std::string_view key) const {
  auto v = Get(key);
  if (v && v->index() == 0) return std::get<int64_t>(*v);
  return std::nullopt;
}

std::optional<double> Store::GetFloat(std::string_view key) const {
  auto v = Get(key);
  if (v && v->index() == 1) return std::get<double>(*v);
  return std::nullopt;
}

std::optional<std::string> Store::GetText(std::string_view key) const {
  auto v = Get(key);
  if (v && v->index() == 2) return std::get<std::string>(std::move(*v));
  return std::nullopt;
}

// Replaces type and value together, so a key may change its type. With no transaction open, SQLite
// commits within the step, and SQLITE_DONE means the commit went through.
bool Store::Set(std::string_view key, const StoreValue& value) {
  sqlite3_stmt* s = impl_->set.s;
  Use use(s);
  BindKey(s, 1, key);
  sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
  switch (value.index()) {
    case 0: sqlite3_bind_int64(s, 3, std::get<int64_t>(value)); break;
    case 1: sqlite3_bind_double(s, 3, std::get<double>(value)); break;
    default: {
      const std::string& t = std::get<std::string>(value);
      sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
  }
  int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE) {
    Log::Error("preference store " + impl_->file.string() + ": cannot save '" + std::string(key) +
               "': " + sqlite3_errmsg(impl_->db));
    return false;
  }
  return true;
}

// A missing key gives true as well, since deleting no rows still ends in SQLITE_DONE.
bool Store::Delete(std::string_view key) {
  sqlite3_stmt* s = impl_->del.s;
  Use use(s);
  BindKey(s, 1, key);
  if (sqlite3_step(s) != SQLITE_DONE) {
    Log::Error("preference store " + impl_->file.string() + ": cannot delete '" + std::string(key) +
               "': " + sqlite3_errmsg(impl_->db));
    return false;
  }
  return true;
}

bool Store::DeleteAll() {
  sqlite3_stmt* s = impl_->delAll.s;
  Use use(s);
  if (sqlite3_step(s) != SQLITE_DONE) {
    Log::Error("preference store " + impl_->file.string() + ": cannot empty: " + sqlite3_errmsg(impl_->db));
    return false;
  }
  return true;
}

std::vector<StoreEntry> Store::List() const {
  std::vector<StoreEntry> out;
  sqlite3_stmt* s = impl_->list.s;
  Use use(s);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(s, 0);
    int n = sqlite3_column_bytes(s, 0);
    out.push_back(StoreEntry{std::string(reinterpret_cast<const char*>(k), static_cast<size_t>(n)), ReadValue(s, 1, 2)});
  }
  // Rows read before an error are still returned.
  if (rc != SQLITE_DONE)
    Log::Error("preference store " + impl_->file.string() + ": cannot list: " + sqlite3_errmsg(impl_->db));
  return out;
}

std::string Store::IntegrityCheck() const {
  Stmt st;
  if (sqlite3_prepare_v2(impl_->db, "PRAGMA integrity_check", -1, &st.s, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(impl_->db);
  std::string out;
  while (sqlite3_step(st.s) == SQLITE_ROW) {
    if (!out.empty()) out += "\n";
    const unsigned char* t = sqlite3_column_text(st.s, 0);
    out += t ? reinterpret_cast<const char*>(t) : "";
  }
  return out;
}

// --- the game's store ------------------------------------------------------

namespace {

// An empty file means DefaultFile(); a null store means that the next Prefs() call opens one.
struct PrefsState {
  std::optional<fs::path> file;
  std::unique_ptr<Store> store;
};

PrefsState& State() {
  static PrefsState s;
  return s;
}

// Keeps a damaged or foreign file beside the new one, so nothing is overwritten.
fs::path MoveAside(const fs::path& file) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  fs::path aside = file;
  aside += ".broken-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(file, aside, ec);
  // SQLite finds these by the database name plus suffix, so they must move under the matching
  // name: prefs.sqlite.broken-100 goes with prefs.sqlite.broken-100-wal. A log left behind would
  // sit beside the new store as if it were its own.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    fs::path sideAside = aside;
    sideAside += suffix;
    if (fs::exists(side, ec)) fs::rename(side, sideAside, ec);
  }
  return aside;
}

}  // namespace

fs::path Store::DefaultFile() { return Paths::Data() / "prefs.sqlite"; }

Store& Store::Prefs() {
  PrefsState& st = State();
  if (st.store) return *st.store;
  fs::path file = st.file ? *st.file : DefaultFile();
  try {
    st.store = std::make_unique<Store>(file);
  } catch (const StoreError& e) {
    // Just a broken file is moved and replaced; one that is locked or newer stays untouched.
    if (e.IsBroken()) {
      fs::path aside = MoveAside(file);
      Log::Error(std::string(e.what()) + "; kept it as " + aside.string() + " and started a new store");
      try {
        st.store = std::make_unique<Store>(file);
      } catch (const StoreError& again) {
        Log::Error(again.what());
      }
    } else {
      Log::Error(e.what());
    }
    if (!st.store) {
      // The game still runs, on a store that lives only as long as this process.
      Log::Error("preference store: nothing will be saved in this run");
      // Later calls get this same store, without trying the file again, until ClosePrefs or
      // UsePrefsFile drops it.
      st.store = std::make_unique<Store>(":memory:");
    }
  }
  return *st.store;
}

// Destroys the open store, so references from earlier Prefs() calls must not be used after this.
void Store::UsePrefsFile(const fs::path& file) {
  PrefsState& st = State();
  st.store.reset();
  st.file = file;
}

// A path set by UsePrefsFile is kept, so the next Prefs() opens the same file. Earlier references
// end here too.
void Store::ClosePrefs() { State().store.reset(); }

}  // namespace engine
