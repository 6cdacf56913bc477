#pragma once
// The key-value preference store: one SQLite file in the data folder. Every
// set is its own committed transaction, so a killed process loses nothing it
// was told was written. Each key holds one typed value: integer, float or text.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class StoreType { Int = 0, Float = 1, Text = 2 };
const char* StoreTypeName(StoreType type);

using StoreValue = std::variant<int64_t, double, std::string>;
StoreType TypeOf(const StoreValue& value);

struct StoreEntry {
  std::string key;
  StoreValue value;
};

// The store file cannot be opened or read, or is not a preference store.
class StoreError : public std::runtime_error {
 public:
  enum class Fault {
    Unavailable,  // locked, unreadable, a newer schema: the file itself may be sound
    Foreign,      // not a database, or another program's database
    Damaged,      // our store, with pages that fail the integrity check
  };
  StoreError(const std::string& what, Fault fault) : std::runtime_error(what), fault_(fault) {}
  Fault GetFault() const { return fault_; }
  // True when the file itself is damaged or foreign (as opposed to locked or unreadable).
  bool IsBroken() const { return fault_ != Fault::Unavailable; }

 private:
  Fault fault_;
};

class Store {
 public:
  // Opens or creates the store file and checks every page of it (a quick
  // check: a few milliseconds for a player's store); throws StoreError naming
  // the file when it cannot be opened, is foreign or is damaged.
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The game's store, "prefs.sqlite" in the data folder, opened at first use.
  // A damaged or foreign file is moved aside (kept as "prefs.sqlite.broken-"
  // and the time) and a new store started, holding every value that could
  // still be read from a damaged one. When no file can be opened at all the
  // game plays on a store in memory that saves nothing.
  static Store& Prefs();
  // Makes Prefs() use `file` from now on (tests, commands); opened at next use.
  static void UsePrefsFile(const std::filesystem::path& file);
  // Closes the game's store; the next Prefs() opens it again.
  static void ClosePrefs();
  static std::filesystem::path DefaultFile();
  // Why the game's progress is not reaching the disk: the store lives in
  // memory only, or a write was refused. Empty while every save has landed
  // (and before the store was first opened).
  static const std::string& PrefsProblem();
  // A consistent copy of the store `from` written to the new file `to` (which
  // must not exist), without writing to `from`; false with `error` when
  // `from` cannot be read or `to` cannot be written.
  static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error);

  const std::filesystem::path& File() const;

  bool HasKey(std::string_view key) const;
  std::optional<StoreType> TypeOf(std::string_view key) const;
  // nullopt when the key is missing or cannot be read; a read error goes to
  // `error` when given, else to the log.
  std::optional<StoreValue> Get(std::string_view key, std::string* error = nullptr) const;
  // Each getter gives nullopt when the key is missing or holds another type.
  std::optional<int64_t> GetInt(std::string_view key) const;
  std::optional<double> GetFloat(std::string_view key) const;
  std::optional<std::string> GetText(std::string_view key) const;

  // Each setter commits before it returns; false (and a log line) when the disk refused.
  bool Set(std::string_view key, const StoreValue& value);
  bool SetInt(std::string_view key, int64_t value) { return Set(key, StoreValue{value}); }
  bool SetFloat(std::string_view key, double value) { return Set(key, StoreValue{value}); }
  bool SetText(std::string_view key, std::string_view value) { return Set(key, StoreValue{std::string(value)}); }
  bool Delete(std::string_view key);
  bool DeleteAll();
  // The first write this store refused ("cannot save 'Gold': disk I/O
  // error"); empty while every write has landed.
  const std::string& WriteError() const;

  // Every entry, ordered by key; throws StoreError when the file cannot be read to its end.
  std::vector<StoreEntry> List() const;
  // SQLite's integrity check: "ok" when the file is sound.
  std::string IntegrityCheck() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
