#pragma once
// Where assets are read from and where saved data is written.
#include <cstddef>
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

// The most a file read by ReadText may hold: every file the program reads
// (scenes, templates, art, tables, settings, input files) is far smaller.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;

// Reads a whole file of at most `maxBytes`; nullopt when it is missing,
// cannot be read or is larger, with `error` saying which ("not found",
// "cannot be read", "larger than 16 MB"). Devices and pipes are read up to
// the cap, never to their end.
std::optional<std::string> ReadText(const std::filesystem::path& file, std::string* error = nullptr,
                                    std::size_t maxBytes = kMaxFileBytes);

// True when `name` is a plain asset name: letters, digits, '_', '-', '.', and
// '/' between such parts, never "..", never absolute. Names that come from
// data are checked with it before they become paths.
bool IsSafeAssetName(const std::string& name);

}  // namespace engine::Paths
