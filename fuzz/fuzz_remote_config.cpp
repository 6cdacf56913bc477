// The remote configuration's reply and stored copy: any text parses to a
// document or an error, and a parsed document survives its own JSON form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/remote_config_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto parsed = game::ParseRemoteConfig(text, &error);
  if (!parsed) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string again = game::ToJsonText(*parsed);
  auto round = game::ParseRemoteConfig(again, &error);
  if (!round || game::ToJsonText(*round) != again) std::abort();
  return 0;
}
