/*
 * Finds the assets and data folders, reads whole files under a size cap, and checks asset names.
 * Each folder is worked out on first use from the environment or the file system and then kept in
 * a static, which the setters overwrite. References returned earlier by Assets or Data therefore
 * see a later change.
 */
#include "engine/base/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace engine::Paths {
namespace fs = std::filesystem;
namespace {

// An empty HOME counts as unset.
fs::path Home() {
  const char* h = std::getenv("HOME");
  return h && *h ? fs::path(h) : fs::temp_directory_path();
}

fs::path FindAssets() {
  if (const char* e = std::getenv("PINFOLD_ASSETS"); e && *e) return e;
  if (fs::exists("assets/scenes")) return fs::absolute("assets");
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Climbs from the binary's folder: for /opt/game/bin/x it tries /opt/game/bin, /opt/game and
    // /opt, but not the root itself.
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
      if (fs::exists(p / "assets" / "scenes")) return p / "assets";
    }
  }
  // Nothing was found, so this path may not exist; reads under it then report the missing file.
  return fs::absolute("assets");
}

fs::path& AssetsRef() {
  static fs::path p = FindAssets();
  return p;
}

fs::path& DataRef() {
  static fs::path p = [] {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "pinfold";
    return Home() / ".local" / "share" / "pinfold";
  }();
  return p;
}

}  // namespace

const fs::path& Assets() { return AssetsRef(); }
void SetAssets(const fs::path& dir) { AssetsRef() = dir; }
const fs::path& Data() { return DataRef(); }
void SetData(const fs::path& dir) { DataRef() = dir; }

fs::path DefaultSettingsFile() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return fs::path(x) / "pinfold" / "settings.json";
  return Home() / ".config" / "pinfold" / "settings.json";
}

std::optional<std::string> ReadText(const fs::path& file, std::string* error, std::size_t maxBytes) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  if (ec || !fs::exists(st)) return fail("not found");
  if (fs::is_directory(st)) return fail("cannot be read (a folder)");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::string text;
  char chunk[1 << 16];
  while (in) {
    // The last read usually comes up short and ends the loop, but gcount still tells how many
    // bytes it delivered.
    in.read(chunk, sizeof chunk);
    std::size_t got = static_cast<std::size_t>(in.gcount());
    // Checked before appending, so `text` never grows past the cap, even for a source without an
    // end.
    if (text.size() + got > maxBytes)
      return fail("larger than " + (maxBytes % (1u << 20) == 0 ? std::to_string(maxBytes >> 20) + " MB"
                                                               : std::to_string(maxBytes) + " bytes"));
    text.append(chunk, got);
  }
  // End of file does not set the bad bit; only a real read error does.
  if (in.bad()) return fail("cannot be read");
  return text;
}

bool IsSafeAssetName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  // With "a/b" `start` goes 0, 2, 4 and the loop ends, as 4 is past the size of 3. A double slash
  // yields an empty part, which is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (unsigned char c : part) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                c == '-' || c == '.' || c == ' ';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

}  // namespace engine::Paths
