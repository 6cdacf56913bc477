#pragma once
// Where assets are read from and where saved data is written.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::Paths {

// The assets folder: $PINFOLD_ASSETS, else ./assets, else next to the binary.
const std::filesystem::path& Assets();
void SetAssets(const std::filesystem::path& dir);

// The data folder: --data-dir, else $XDG_DATA_HOME/pinfold, else ~/.local/share/pinfold.
const std::filesystem::path& Data();
void SetData(const std::filesystem::path& dir);

// The settings file: $XDG_CONFIG_HOME/pinfold/settings.json, else ~/.config/pinfold/settings.json.
std::filesystem::path DefaultSettingsFile();

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& file);

// True when `name` is a plain asset name: letters, digits, '_', '-', '.', and
// '/' between such parts, never "..", never absolute. Names that come from
// data are checked with it before they become paths.
bool IsSafeAssetName(const std::string& name);

}  // namespace engine::Paths
