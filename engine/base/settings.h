#pragma once
// Run settings: built-in defaults at each call site, then the settings file
// (JSON, nested objects or dotted keys), then the environment
// (PINFOLD_ADS_REWARDEDREADY for "ads.rewardedReady"), then values set in
// code (command line, tests). Keys are dotted paths.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::Settings {

// Reads a settings file over the current values. A missing file is fine when
// `required` is false; a broken one is an error naming the file, and keeps
// what was loaded before. Returns the error, or empty.
std::string Load(const std::filesystem::path& file, bool required);

// Sets one value (the command line, tests); wins over the file.
void Set(const std::string& key, nlohmann::json value);
// Forgets every value (tests).
void Clear();

// The raw value, or null when unset.
nlohmann::json Get(const std::string& key);
bool GetBool(const std::string& key, bool fallback);
int GetInt(const std::string& key, int fallback);
double GetDouble(const std::string& key, double fallback);
std::string GetString(const std::string& key, const std::string& fallback);

}  // namespace engine::Settings
