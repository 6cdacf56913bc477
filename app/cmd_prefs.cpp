// `pinfold prefs list | get KEY | set KEY VALUE`: reads and writes the saved
// state in the data folder. A known key is always written in its own type, an
// unknown one that is stored keeps its type, other unknown keys are refused.
// A store that cannot be read or written is an error (exit status 1).
#include <charconv>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>

#include "app/command.h"
#include "engine/base/paths.h"
#include "engine/store/store.h"
#include "game/progress/prefs.h"
#include "game/progress/saved_keys.h"
#include "game/progress/skins.h"

namespace {

namespace fs = std::filesystem;

// The case numbers follow the order of the alternatives in StoreValue: 0 is the integer, 1 the
// double, and the default takes text. Reordering the variant would make std::get throw here, and
// Note's test for index 2 relies on the same order.
std::string Show(const engine::StoreValue& v) {
  switch (v.index()) {
    case 0: return std::to_string(std::get<int64_t>(v));
    case 1: return game::PrefsCodec::EncodeDouble(std::get<double>(v));
    default: return std::get<std::string>(v);
  }
}

// A readable form next to the stored one, for dates.
std::string Note(const std::string& key, const engine::StoreValue& v) {
  // Text is required as well as a Date key, because a date key stored with another type would make
  // the std::get below throw. Such a value simply gets no note.
  auto known = game::FindSavedKey(key);
  if (!known || known->kind != game::SavedKind::Date || v.index() != 2) return "";
  try {
    game::DateTime d = game::PrefsCodec::DecodeDateTime(key, std::get<std::string>(v), game::DateTime::MinValue());
    const char* kind = d.kind == game::DateTimeKind::Local ? " local" : d.kind == game::DateTimeKind::Utc ? " UTC" : "";
    return "  (" + d.ToString() + kind + ")";
  } catch (const game::StoredValueError&) {
    // Caught here so that one unreadable date is marked in its own row and List carries on with
    // the rest.
    return "  (not a date)";
  }
}

// A null result comes with the reason in status: -1 when the file does not exist and create is
// false, with nothing printed, or 1 when opening failed and the message is already out. On success
// status keeps the caller's 0.
std::unique_ptr<engine::Store> Open(bool create, int& status) {
  fs::path file = engine::Store::DefaultFile();
  if (!create && !fs::exists(file)) {
    status = -1;
    return nullptr;
  }
  try {
    return std::make_unique<engine::Store>(file);
  } catch (const engine::StoreError& e) {
    std::cerr << "prefs: " << e.what() << "\n";
    if (e.GetFault() == engine::StoreError::Fault::Damaged)
      std::cerr << "prefs: the game sets a damaged store aside when it next starts, keeping every value it can still read\n";
    status = 1;
    return nullptr;
  }
}

int List() {
  int status = 0;
  auto store = Open(false, status);
  if (!store) {
    if (status == -1) std::cerr << "prefs: no saved state in " << engine::Paths::Data().string() << "\n";
    // Having nothing saved is no failure for a listing, so -1 becomes exit status 0.
    return status == -1 ? 0 : status;
  }
  std::vector<engine::StoreEntry> entries;
  // Store::List reports failure by throwing, unlike Store::Get, which fills an error string.
  try {
    entries = store->List();
  } catch (const engine::StoreError& e) {
    std::cerr << "prefs: " << e.what() << "\n";
    return 1;
  }
  size_t width = 4;
  for (auto& e : entries) width = std::max(width, e.key.size());
  for (auto& e : entries)
    std::cout << std::left << std::setw(static_cast<int>(width)) << e.key << "  " << std::setw(5)
              << engine::StoreTypeName(engine::TypeOf(e.value)) << "  " << Show(e.value) << Note(e.key, e.value) << "\n";
  return 0;
}

int Get(const std::string& key) {
  int status = 0;
  auto store = Open(false, status);
  std::string error;
  // With no store, v is empty and error stays empty, so control reaches the branch below, where
  // status tells a failed open (1, already reported) from a missing file (-1). A missing file is
  // then reported as a missing value with exit status 1.
  auto v = store ? store->Get(key, &error) : std::nullopt;
  if (!error.empty()) {
    std::cerr << "prefs: " << error << "\n";
    return 1;
  }
  if (!v) {
    if (status > 0) return status;
    std::cerr << "prefs: no saved value '" << key << "'";
    if (game::FindSavedKey(key)) std::cerr << " (the game uses its default)";
    std::cerr << "\n";
    return 1;
  }
  std::cout << Show(*v) << Note(key, *v) << "\n";
  return 0;
}

// The whole text must be a number: "12x" stops from_chars before the end and is refused, as are
// "+5" and " 5". With asBool, the words become 1 and 0, and a number such as 2 is refused.
std::optional<int64_t> ParseInt(const std::string& s, bool asBool) {
  if (asBool) {
    if (s == "true") return 1;
    if (s == "false") return 0;
  }
  int64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  // The value travels as 64 bits but must fit in 32, so 3000000000 parses and is still refused.
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  if (asBool && v != 0 && v != 1) return std::nullopt;
  return v;
}

int Set(const std::string& key, const std::string& text) {
  int status = 0;
  auto store = Open(true, status);
  if (!store) return status;
  std::string error;
  auto existing = store->Get(key, &error);
  if (!error.empty()) {
    std::cerr << "prefs: " << error << "\n";
    return 1;
  }
  auto known = game::FindSavedKey(key);
  // Past this check an unknown key has a stored value, which the dereference of existing below
  // depends on.
  if (!existing && !known) {
    std::cerr << "prefs: '" << key << "' is not a key of the saved state (see `pinfold prefs list`)\n";
    return 1;
  }
  // The game reads a known key only in its own type: a value of another type stored
  // by other means is replaced, never kept.
  engine::StoreType type = !known ? engine::TypeOf(*existing)
                           : known->kind == game::SavedKind::Float ? engine::StoreType::Float
                           : known->kind == game::SavedKind::Int || known->kind == game::SavedKind::Bool
                               ? engine::StoreType::Int
                               : engine::StoreType::Text;
  engine::StoreValue value;
  std::string problem;
  // A Bool shares the Int store type, so this flag alone lets "true" through; an unknown integer
  // key accepts digits only.
  bool asBool = known && known->kind == game::SavedKind::Bool;
  if (type == engine::StoreType::Int) {
    auto v = ParseInt(text, asBool);
    if (!v) problem = asBool ? "expected 1, 0, true or false" : "expected a whole number";
    else value = *v;
  } else if (type == engine::StoreType::Float) {
    auto v = game::PrefsCodec::DecodeDouble(text);
    if (!v) problem = "expected a number";
    else value = *v;
  } else {
    // The text is stored exactly as typed. The decoding below only tests it and drops the result;
    // empty text skips the test for a Json key but not for a Date key.
    value = text;
    try {
      if (known && known->kind == game::SavedKind::Json && !text.empty())
        game::PrefsCodec::DecodeJson(key, text).get<std::vector<game::SkinProgress>>();
      if (known && known->kind == game::SavedKind::Date)
        game::PrefsCodec::DecodeDateTime(key, text, game::DateTime::MinValue());
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  // Every refusal ends here, before the write, so the stored value stays as it was.
  if (!problem.empty()) {
    std::cerr << "prefs: '" << key << "' holds " << engine::StoreTypeName(type) << ": " << problem << "\n";
    return 1;
  }
  if (!store->Set(key, value)) {
    std::cerr << "prefs: " << key << " was not saved: " << store->WriteError() << "\n";
    return 1;
  }
  // Shows the converted value, so setting a Bool key to "true" prints 1.
  std::cout << key << " = " << Show(value) << "\n";
  return 0;
}

}  // namespace

PINFOLD_COMMAND("prefs", "read and write the saved state: list, get KEY, set KEY VALUE",
                [](CLI::App& sub, const app::GlobalOptions& global) -> std::function<int()> {
                  sub.require_subcommand(1);
                  // The strings are shared because the parser fills them after this lambda has
                  // returned, and the returned function reads them later still. Both get and set
                  // can bind the same key, since only one subcommand runs.
                  auto key = std::make_shared<std::string>();
                  auto value = std::make_shared<std::string>();
                  auto action = std::make_shared<std::string>();
                  // the global options may come after list, get and set too
                  sub.add_subcommand("list", "every saved value")->fallthrough()->callback([action] { *action = "list"; });
                  CLI::App* get = sub.add_subcommand("get", "one saved value");
                  get->add_option("key", *key, "the key")->required();
                  get->fallthrough()->callback([action] { *action = "get"; });
                  CLI::App* set = sub.add_subcommand("set", "write one value (a known key in its own type, another stored key in the type it has)");
                  set->add_option("key", *key, "the key")->required();
                  set->add_option("value", *value, "the value")->required();
                  set->fallthrough()->callback([action] { *action = "set"; });
                  return [&global, key, value, action]() -> int {
                    app::ApplyGlobalOptions(global, true);
                    if (*action == "list") return List();
                    if (*action == "get") return Get(*key);
                    return Set(*key, *value);
                  };
                });
