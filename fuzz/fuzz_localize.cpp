// The language-file reader: any bytes give a table or an error naming the file.
#include <cstdint>
#include <string>

#include "game/ui/localization_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  game::LanguageFileResult r = game::ParseLanguageFile(text, "Localize/Fuzz.xml");
  if (!r.ok() && r.error.find("Localize/Fuzz.xml") == std::string::npos) __builtin_trap();
  return 0;
}
