// The per-level rewards table (Data/LevelData.json): any bytes give a table or
// an error naming the file.
#include <cstdint>
#include <string>

#include "game/progress/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    game::LevelDataAsset table = game::LevelDataAsset::Parse(text, "Data/LevelData.json");
    table.LevelChange();
  } catch (const engine::DataError& e) {
    if (std::string(e.what()).find("Data/LevelData.json") == std::string::npos) __builtin_trap();
  }
  return 0;
}
