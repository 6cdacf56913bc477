#include "engine/store/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/store/checkpointer.h"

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

StoreError::Fault FaultOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT: return StoreError::Fault::Damaged;
    case SQLITE_NOTADB: return StoreError::Fault::Foreign;
    default: return StoreError::Fault::Unavailable;
  }
}

// The first few lines of a check's findings, on one line, for an error message.
std::string FirstLines(const std::string& text, int lines) {
  std::string out;
  size_t from = 0;
  for (int i = 0; i < lines && from < text.size(); ++i) {
    size_t end = text.find('\n', from);
    if (!out.empty()) out += "; ";
    out += text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    from = end == std::string::npos ? text.size() : end + 1;
  }
  if (from < text.size()) out += "; ...";
  return out;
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
  std::string writeError;
  std::unique_ptr<Checkpointer> checkpointer;  // the log's checkpoints, off the committing thread

  ~Impl() {
    checkpointer.reset();
    for (Stmt* st : {&get, &set, &del, &has, &list, &delAll}) st->Finalize();
    if (db) sqlite3_close_v2(db);
  }

  [[noreturn]] void Fail(const std::string& what, int rc, std::optional<StoreError::Fault> fault = std::nullopt) {
    std::string msg = "preference store " + file.string() + ": " + what;
    if (db && (rc & 0xff) != SQLITE_OK) msg += std::string(": ") + sqlite3_errmsg(db);
    throw StoreError(msg, fault.value_or(FaultOf(rc)));
  }

  // A write the disk refused: logged, and the first one kept for WriteError().
  bool Refused(const std::string& what) {
    std::string line = "preference store " + file.string() + ": " + what + ": " + sqlite3_errmsg(db);
    Log::Error(line);
    if (writeError.empty()) writeError = what + ": " + sqlite3_errmsg(db);
    return false;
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

  // The lines a check pragma reports; a check that cannot run reports why.
  std::string Check(const char* sql) {
    Stmt st;
    std::string out;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        if (!out.empty()) out += "\n";
        const unsigned char* t = sqlite3_column_text(st.s, 0);
        out += t ? reinterpret_cast<const char*>(t) : "";
      }
    }
    if (rc != SQLITE_DONE) out += (out.empty() ? "" : "\n") + std::string(sqlite3_errmsg(db));
    return out;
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
    static std::once_flag configured;
    std::call_once(configured, [] {
      // No bulk page-cache block per transaction: freeing it at the heap top
      // costs a trim and fresh page faults on every commit.
      sqlite3_config(SQLITE_CONFIG_PAGECACHE, static_cast<void*>(nullptr), 0, 0);
    });
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) Fail("cannot open", rc);
    sqlite3_extended_result_codes(db, 1);
    // Another process (the prefs command beside a running game) may hold the lock briefly.
    sqlite3_busy_timeout(db, 5000);

    int appId = QueryInt("PRAGMA application_id");
    int tables = QueryInt("SELECT count(*) FROM sqlite_master");
    if (tables > 0 && appId != kApplicationId)
      Fail("the file is not a Pinfold preference store", SQLITE_OK, StoreError::Fault::Foreign);
    // A damaged page is otherwise found only when a read or a write reaches
    // it, and every save after that fails.
    if (tables > 0) {
      std::string check = Check("PRAGMA quick_check");
      if (check != "ok") Fail("the file is damaged (" + FirstLines(check, 3) + ")", SQLITE_OK, StoreError::Fault::Damaged);
    }

    // WAL: a commit is one append; NORMAL sync keeps every commit across a killed process.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    checkpointer = std::make_unique<Checkpointer>(db, file);
    Exec("BEGIN IMMEDIATE");
    Exec(
        "CREATE TABLE IF NOT EXISTS prefs ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
        " value NOT NULL"  // no declared type: stored exactly as bound
        ") WITHOUT ROWID");
    if (tables == 0) {
      Exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
      Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    }
    Exec("COMMIT");
    int version = QueryInt("PRAGMA user_version");
    if (version > kSchemaVersion)
      Fail("the file was written by a newer version (schema " + std::to_string(version) + ")", SQLITE_ERROR);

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

std::optional<StoreValue> Store::Get(std::string_view key, std::string* error) const {
  sqlite3_stmt* s = impl_->get.s;
  Use use(s);
  BindKey(s, 1, key);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return ReadValue(s, 0, 1);
  if (rc != SQLITE_DONE) {
    std::string e = "preference store " + impl_->file.string() + ": cannot read '" + std::string(key) +
                    "': " + sqlite3_errmsg(impl_->db);
    if (error) *error = e;
    else Log::Error(e);
  }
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
  if (sqlite3_step(s) != SQLITE_DONE) return impl_->Refused("cannot save '" + std::string(key) + "'");
  return true;
}

bool Store::Delete(std::string_view key) {
  sqlite3_stmt* s = impl_->del.s;
  Use use(s);
  BindKey(s, 1, key);
  if (sqlite3_step(s) != SQLITE_DONE) return impl_->Refused("cannot delete '" + std::string(key) + "'");
  return true;
}

bool Store::DeleteAll() {
  sqlite3_stmt* s = impl_->delAll.s;
  Use use(s);
  if (sqlite3_step(s) != SQLITE_DONE) return impl_->Refused("cannot empty the store");
  return true;
}

const std::string& Store::WriteError() const { return impl_->writeError; }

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
  if (rc != SQLITE_DONE)
    throw StoreError("preference store " + impl_->file.string() + ": cannot read every value (" +
                         std::to_string(out.size()) + " read): " + sqlite3_errmsg(impl_->db),
                     FaultOf(rc));
  return out;
}

std::string Store::IntegrityCheck() const { return impl_->Check("PRAGMA integrity_check"); }

// --- the game's store ------------------------------------------------------

namespace {

struct PrefsState {
  std::optional<fs::path> file;
  std::unique_ptr<Store> store;
  // Set when the store lives in memory only; else filled from the store's refused writes.
  std::string problem;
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

struct Db {
  sqlite3* db = nullptr;
  ~Db() {
    if (db) sqlite3_close_v2(db);
  }
};

// Opens an existing file (`flags`: SQLITE_OPEN_READONLY or _READWRITE, never _CREATE).
bool OpenExisting(const fs::path& file, int flags, Db& d, std::string* error) {
  int rc = sqlite3_open_v2(file.c_str(), &d.db, flags, nullptr);
  if (rc == SQLITE_OK) return true;
  if (error) *error = "cannot open " + file.string() + ": " + (d.db ? sqlite3_errmsg(d.db) : sqlite3_errstr(rc));
  return false;
}

// Reads entries of a damaged store in key order from either end, until the
// damage stops the scan; `seen` keys are not read twice.
void ScanFrom(sqlite3* db, bool backwards, std::vector<StoreEntry>& out, std::vector<std::string>& seen) {
  Stmt st;
  const char* sql = backwards ? "SELECT key, type, value FROM prefs ORDER BY key DESC"
                              : "SELECT key, type, value FROM prefs ORDER BY key";
  if (sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(st.s) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st.s, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st.s, 0)));
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;  // met the forward scan
    int type = sqlite3_column_int(st.s, 1);
    if (type < 0 || type > 2) continue;
    seen.push_back(key);
    out.push_back(StoreEntry{std::move(key), ReadValue(st.s, 1, 2)});
  }
}

// Copies into `to` what can still be read of the damaged store `from`: the
// damage costs the values on its pages, not the whole saved state.
size_t Salvage(const fs::path& from, Store& to) {
  std::vector<StoreEntry> entries;
  {
    // read-only, so the kept file stays as it was found; the side files such a
    // reader leaves behind are removed when it is done
    std::vector<fs::path> made;
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"})
      if (!fs::exists(from.string() + suffix, ec)) made.push_back(from.string() + suffix);
    Db d;
    if (!OpenExisting(from, SQLITE_OPEN_READONLY, d, nullptr)) return 0;
    std::vector<std::string> seen;
    ScanFrom(d.db, false, entries, seen);
    ScanFrom(d.db, true, entries, seen);
    sqlite3_close_v2(d.db);
    d.db = nullptr;
    for (const fs::path& side : made) fs::remove(side, ec);
  }
  size_t copied = 0;
  for (const StoreEntry& e : entries)
    if (to.Set(e.key, e.value)) ++copied;
  return copied;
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
    if (e.IsBroken()) {
      fs::path aside = MoveAside(file);
      std::string kept = std::string(e.what()) + "; kept it as " + aside.string() + " and started a new store";
      try {
        st.store = std::make_unique<Store>(file);
        if (e.GetFault() == StoreError::Fault::Damaged)
          kept += " with the " + std::to_string(Salvage(aside, *st.store)) + " values that could still be read";
        Log::Error(kept);
      } catch (const StoreError& again) {
        Log::Error(kept);
        Log::Error(again.what());
      }
    } else {
      Log::Error(e.what());
    }
    if (!st.store) {
      // The game still runs, on a store that lives only as long as this process.
      st.problem = "nothing will be saved in this run: " + std::string(e.what());
      Log::Error("preference store: nothing will be saved in this run");
      st.store = std::make_unique<Store>(":memory:");
    }
  }
  return *st.store;
}

const std::string& Store::PrefsProblem() {
  PrefsState& st = State();
  if (st.problem.empty() && st.store && !st.store->WriteError().empty())
    st.problem = "preference store " + st.store->File().string() + ": " + st.store->WriteError();
  return st.problem;
}

bool Store::Copy(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  if (fs::exists(to, ec)) {
    if (error) *error = "cannot copy the saved state to " + to.string() + ": the file exists";
    return false;
  }
  Db src, dst;
  // A read-write connection that writes nothing: unlike a read-only one, it
  // leaves no side files behind when it closes.
  if (!OpenExisting(from, SQLITE_OPEN_READWRITE, src, error)) return false;
  int rc = sqlite3_open_v2(to.c_str(), &dst.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    // One step copies every page under one read lock: a consistent picture
    // even while the game writes to `from`.
    sqlite3_busy_timeout(src.db, 5000);
    sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src.db, "main");
    if (b) {
      rc = sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    } else {
      rc = sqlite3_errcode(dst.db);
    }
  }
  if (rc == SQLITE_OK) return true;
  if (error)
    *error = "cannot copy " + from.string() + " to " + to.string() + ": " +
             (dst.db && sqlite3_errcode(dst.db) != SQLITE_OK ? sqlite3_errmsg(dst.db) : sqlite3_errstr(rc));
  if (dst.db) sqlite3_close_v2(dst.db);
  dst.db = nullptr;
  fs::remove(to, ec);
  return false;
}

void Store::UsePrefsFile(const fs::path& file) {
  PrefsState& st = State();
  st.store.reset();
  st.problem.clear();
  st.file = file;
}

void Store::ClosePrefs() {
  State().store.reset();
  State().problem.clear();
}

}  // namespace engine
