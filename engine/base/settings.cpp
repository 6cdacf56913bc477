#include "engine/base/settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "engine/base/log.h"
#include "engine/base/outside_data.h"
#include "engine/base/paths.h"

namespace engine::Settings {
namespace {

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

// "ads.rewardedReady" -> PINFOLD_ADS_REWARDEDREADY; its text is read as JSON, else as a plain text.
nlohmann::json FromEnvironment(const std::string& key) {
  std::string name = "PINFOLD_";
  for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* v = std::getenv(name.c_str());
  if (!v) return nullptr;
  std::string error;
  auto j = ParseJson(v, &error);
  if (j) return *j;
  if (error == NestingError()) {
    static std::set<std::string> reported;
    bool first;
    {
      std::lock_guard<std::mutex> g(Lock());
      first = reported.insert(name).second;
    }
    if (first) Log::Error("setting {} from {}: {}; the value is ignored", key, name, error);
    return nullptr;
  }
  return nlohmann::json(std::string(v));
}

// Flattens nested objects into dotted keys.
void Flatten(const nlohmann::json& j, const std::string& prefix, std::map<std::string, nlohmann::json>& out) {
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
  std::map<std::string, nlohmann::json> flat;
  Flatten(j, "", flat);
  std::lock_guard<std::mutex> g(Lock());
  for (auto& [k, v] : flat) Values()[k] = v;
  return {};
}

void Set(const std::string& key, nlohmann::json value) {
  std::lock_guard<std::mutex> g(Lock());
  SetValues()[key] = std::move(value);
}

void Clear() {
  std::lock_guard<std::mutex> g(Lock());
  Values().clear();
  SetValues().clear();
}

nlohmann::json Get(const std::string& key) {
  {
    std::lock_guard<std::mutex> g(Lock());
    if (auto it = SetValues().find(key); it != SetValues().end()) return it->second;
  }
  if (nlohmann::json e = FromEnvironment(key); !e.is_null()) return e;
  std::lock_guard<std::mutex> g(Lock());
  auto it = Values().find(key);
  return it == Values().end() ? nlohmann::json() : it->second;
}

bool GetBool(const std::string& key, bool fallback) {
  nlohmann::json v = Get(key);
  if (v.is_boolean()) return v.get<bool>();
  if (!v.is_null()) Log::Warn("setting {}: expected true or false, using {}", key, fallback);
  return fallback;
}

int GetInt(const std::string& key, int fallback) {
  nlohmann::json v = Get(key);
  if (v.is_number_integer()) return v.get<int>();
  if (!v.is_null()) Log::Warn("setting {}: expected a whole number, using {}", key, fallback);
  return fallback;
}

double GetDouble(const std::string& key, double fallback) {
  nlohmann::json v = Get(key);
  if (v.is_number()) return v.get<double>();
  if (!v.is_null()) Log::Warn("setting {}: expected a number, using {}", key, fallback);
  return fallback;
}

std::string GetString(const std::string& key, const std::string& fallback) {
  nlohmann::json v = Get(key);
  if (v.is_string()) return v.get<std::string>();
  if (!v.is_null()) Log::Warn("setting {}: expected a text, using \"{}\"", key, fallback);
  return fallback;
}

}  // namespace engine::Settings
