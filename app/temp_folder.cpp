/*
 * Makes a uniquely named folder under the system's temporary folder and reports failure through an
 * empty optional and an optional message. Nothing here deletes the folder.
 */
#include "app/temp_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace app {

namespace fs = std::filesystem;

std::optional<fs::path> MakeTempFolder(const std::string& prefix, std::string* error) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    const char* tmpdir = std::getenv("TMPDIR");
    if (error)
      *error = tmpdir && *tmpdir ? "TMPDIR names " + std::string(tmpdir) + ", which is not a folder (" + ec.message() + ")"
                                 : "no temporary folder: " + ec.message();
    return std::nullopt;
  }
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  // mkdtemp overwrites the six X in place, so the pattern must be a writable string; afterwards it
  // holds the real path.
  if (!::mkdtemp(pattern.data())) {
    if (error) *error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return fs::path(pattern);
}

}  // namespace app
