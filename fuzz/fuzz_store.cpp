// Opening a damaged store: any bytes as prefs.sqlite open to a store or to a
// StoreError naming the file; an open store lists, reads and writes without
// harm, and the game's own opening sets a broken file aside and starts anew.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/store/store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    engine::Log::SetSilent(true);
    return fs::temp_directory_path() / ("pinfold-fuzz-store-" + std::to_string(::getpid()));
  }();
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.sqlite";
  auto write = [&] {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  };
  write();
  try {
    engine::Store s(file);
    try {
      for (const engine::StoreEntry& e : s.List()) (void)s.Get(e.key);
    } catch (const engine::StoreError&) {
    }
    (void)s.GetInt("Gold");
    (void)s.GetText("SkinsProgress");
    (void)s.SetInt("Gold", 5);
    (void)s.IntegrityCheck();
  } catch (const engine::StoreError& e) {
    if (std::string(e.what()).find(file.string()) == std::string::npos) __builtin_trap();
  }
  // the game's own opening: a broken file is set aside, the game plays on
  write();
  engine::Store::UsePrefsFile(file);
  engine::Store& prefs = engine::Store::Prefs();
  (void)prefs.SetInt("LevelMax", 3);
  (void)prefs.GetInt("LevelMax");
  engine::Store::ClosePrefs();
  return 0;
}
