// The skin catalogue (Data/Skins.json): any bytes give a catalogue or an error
// naming the file; a catalogue that parses answers every index it holds.
#include <cstdint>
#include <string>

#include "game/progress/skins.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    game::Skins skins = game::Skins::Parse(text, "Data/Skins.json");
    game::Skins::Override(&skins);
    for (int i = 0; i < game::Skins::Count(); ++i) {
      (void)game::Skins::GetPriceUnlock(i);
      (void)game::Skins::GetAvtSkin(i);
      (void)game::Skins::IsOpenByAds(i);
    }
    game::Skins::Override(nullptr);
  } catch (const engine::DataError& e) {
    if (std::string(e.what()).find("Data/Skins.json") == std::string::npos) __builtin_trap();
  }
  return 0;
}
