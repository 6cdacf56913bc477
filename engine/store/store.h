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

// The store file cannot be opened, or is not a preference store.
class StoreError : public std::runtime_error {
 public:
  StoreError(const std::string& what, bool broken) : std::runtime_error(what), broken_(broken) {}
  // True when the file itself is damaged or foreign (as opposed to locked or unreadable).
  bool IsBroken() const { return broken_; }

 private:
  bool broken_;
};

class Store {
 public:
  // Opens or creates the store file; throws StoreError naming the file.
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The game's store, "prefs.sqlite" in the data folder, opened at first use.
  static Store& Prefs();
  // Makes Prefs() use `file` from now on (tests, commands); opened at next use.
  static void UsePrefsFile(const std::filesystem::path& file);
  // Closes the game's store; the next Prefs() opens it again.
  static void ClosePrefs();
  static std::filesystem::path DefaultFile();

  const std::filesystem::path& File() const;

  bool HasKey(std::string_view key) const;
  std::optional<StoreType> TypeOf(std::string_view key) const;
  std::optional<StoreValue> Get(std::string_view key) const;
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

  // Every entry, ordered by key.
  std::vector<StoreEntry> List() const;
  // SQLite's integrity check: "ok" when the file is sound.
  std::string IntegrityCheck() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
