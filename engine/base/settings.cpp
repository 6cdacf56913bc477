/*
 * Resolves a dotted key to a JSON value from three layers: values set in code, then the
 * environment, then values loaded from files. Get does the look-up and caches the result per key;
 * the typed getters call it and fall back, with a warning, when the value has the wrong type.
 * Load, Set and Clear change the layers and raise the generation, which makes cached results
 * stale. One mutex guards the layers, the cache and the generation.
 */
#include "engine/base/settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/outside_data.h"
#include "engine/base/paths.h"

namespace engine::Settings {
namespace {

// Not recursive: code that holds it must not call Load, Set, Clear or Get. The helpers below that
// return shared maps rely on their caller holding it.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}
// Values from settings files.
std::map<std::string, nlohmann::json>& Values() {
  static std::map<std::string, nlohmann::json> v;
  return v;
}
// Values set in code (the command line, tests): they win over the environment.
std::map<std::string, nlohmann::json>& SetValues() {
  static std::map<std::string, nlohmann::json> v;
  return v;
}

// "ads.rewardedReady" -> PINFOLD_ADS_REWARDEDREADY.
std::string EnvironmentName(const std::string& key) {
  std::string name = "PINFOLD_";
  for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// An environment value's text read as JSON, else as a plain text; null (and
// `*error` set) when it is JSON nested too deep.
nlohmann::json FromEnvironment(const char* v, std::string* error) {
  // The text true becomes a boolean and 12 a number, while hello is not JSON and becomes a text.
  auto j = ParseJson(v, error);
  if (j) return *j;
  if (*error == NestingError()) return nullptr;
  // Get takes a non-empty error as a refused value, so the parse failure of a plain text must not
  // be left in it.
  error->clear();
  return nlohmann::json(std::string(v));
}

// Every Set, Load and Clear starts a new generation; a key's resolved value is
// kept until then, or until its environment variable's text changes (read
// again on every look-up, so a changed environment is still seen).
uint64_t& Generation() {
  // Starts at 1 so that a fresh cache entry, whose generation is 0, never looks up to date.
  static uint64_t g = 1;
  return g;
}
struct Resolved {
  uint64_t generation = 0;  // 0: never resolved
  std::string envName;
  bool envSet = false;
  std::string envText;
  nlohmann::json value;
};
std::unordered_map<std::string, Resolved>& Cache() {
  static std::unordered_map<std::string, Resolved> c;
  return c;
}

// Flattens nested objects into dotted keys.
void Flatten(const nlohmann::json& j, const std::string& prefix, std::map<std::string, nlohmann::json>& out) {
  // {"ads": {"delay": 5}} gives "ads.delay" = 5. Arrays are stored whole, and an empty object adds
  // no key.
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (it->is_object())
      Flatten(*it, key, out);
    else
      out[key] = *it;
  }
}

}  // namespace

std::string Load(const std::filesystem::path& file, bool required) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (!required) return {};
    std::string e = "settings file " + file.string() + ": not found";
    Log::Error("{}", e);
    return e;
  }
  std::string why;
  auto text = Paths::ReadText(file, &why);
  if (!text) {
    std::string e = "settings file " + file.string() + ": " + why;
    Log::Error("{}", e);
    return e;
  }
  auto parsed = ParseJson(*text, &why);
  if (!parsed || !parsed->is_object()) {
    std::string e = "settings file " + file.string() + ": " + (parsed ? "not a JSON object" : why);
    Log::Error("{}", e);
    return e;
  }
  const nlohmann::json& j = *parsed;
  // Flattened into a separate map first, so the lock is held only for the merge. Keys in this file
  // replace earlier ones; keys it does not mention keep their values.
  std::map<std::string, nlohmann::json> flat;
  Flatten(j, "", flat);
  std::lock_guard<std::mutex> g(Lock());
  for (auto& [k, v] : flat) Values()[k] = v;
  ++Generation();
  return {};
}

void Set(const std::string& key, nlohmann::json value) {
  std::lock_guard<std::mutex> g(Lock());
  SetValues()[key] = std::move(value);
  ++Generation();
}

void Clear() {
  std::lock_guard<std::mutex> g(Lock());
  Values().clear();
  SetValues().clear();
  Cache().clear();
  ++Generation();
}

nlohmann::json Get(const std::string& key) {
  std::string error, envName;
  nlohmann::json value;
  {
    std::lock_guard<std::mutex> g(Lock());
    Resolved& r = Cache()[key];
    if (r.envName.empty()) r.envName = EnvironmentName(key);
    const char* env = std::getenv(r.envName.c_str());
    // An entry is reused only if the variable is still unset, or still set to the same text;
    // envSet tells an unset variable from an empty one.
    bool sameEnv = env ? r.envSet && r.envText == env : !r.envSet;
    if (r.generation == Generation() && sameEnv) return r.value;
    r.generation = Generation();
    r.envSet = env != nullptr;
    r.envText = env ? env : "";
    // A value set in code wins even when it is null: the key then reads as unset, and the
    // environment and files are not consulted. An environment text of null instead falls through
    // to the file value.
    if (auto it = SetValues().find(key); it != SetValues().end()) {
      r.value = it->second;
    } else if (nlohmann::json e = env ? FromEnvironment(env, &error) : nlohmann::json(); !e.is_null()) {
      r.value = std::move(e);
    } else {
      auto it2 = Values().find(key);
      r.value = it2 == Values().end() ? nlohmann::json() : it2->second;
    }
    // Only a refused environment value goes on from here. The name and value are copied out
    // because the cache entry must not be touched once the lock is released.
    if (error.empty()) return r.value;
    envName = r.envName;
    value = r.value;
  }
  // a deep environment value is ignored, and named once
  static std::set<std::string> reported;
  bool first;
  {
    std::lock_guard<std::mutex> g(Lock());
    first = reported.insert(envName).second;
  }
  // Logged after the lock is released, so writing the line does not hold up other look-ups.
  if (first) Log::Error("setting {} from {}: {}; the value is ignored", key, envName, error);
  return value;
}

bool GetBool(const std::string& key, bool fallback) {
  nlohmann::json v = Get(key);
  // The value must be a JSON boolean: an environment text of 1 is read as a number, so it gives
  // the fallback and a warning.
  if (v.is_boolean()) return v.get<bool>();
  if (!v.is_null()) Log::Warn("setting {}: expected true or false, using {}", key, fallback);
  return fallback;
}

int GetInt(const std::string& key, int fallback) {
  nlohmann::json v = Get(key);
  // A number written with a fraction, even 3.0, is not an integer here and gives the fallback.
  if (v.is_number_integer()) return v.get<int>();
  if (!v.is_null()) Log::Warn("setting {}: expected a whole number, using {}", key, fallback);
  return fallback;
}

double GetDouble(const std::string& key, double fallback) {
  nlohmann::json v = Get(key);
  // Whole numbers are accepted too, so 2 reads as 2.0.
  if (v.is_number()) return v.get<double>();
  if (!v.is_null()) Log::Warn("setting {}: expected a number, using {}", key, fallback);
  return fallback;
}

std::string GetString(const std::string& key, const std::string& fallback) {
  nlohmann::json v = Get(key);
  // An environment text of 12 is read as a number and gives the fallback; written with JSON
  // quotes, "12", it is a text.
  if (v.is_string()) return v.get<std::string>();
  if (!v.is_null()) Log::Warn("setting {}: expected a text, using \"{}\"", key, fallback);
  return fallback;
}

}  // namespace engine::Settings
