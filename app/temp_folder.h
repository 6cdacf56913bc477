#pragma once
// Throw-away folders for the commands that play on a copy of the saved state
// (`shot`, `verify`).
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// A new, empty folder "PREFIX-XXXXXX" in the system's temporary folder
// ($TMPDIR, else /tmp); nullopt with `error` saying why when it cannot be made
// (TMPDIR names a missing folder, the disk is full, ...).
std::optional<std::filesystem::path> MakeTempFolder(const std::string& prefix, std::string* error);

}  // namespace app
