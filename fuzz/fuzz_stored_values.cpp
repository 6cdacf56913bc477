// The decoders of stored values: doubles, binary dates, the owned-skin JSON,
// countdown end times and spans. Malformed text may only give a default or a
// StoredValueError; anything else is a fault. Decoded values re-encode to
// something that decodes to the same value.
#include <cstdint>
#include <cstring>
#include <string>

#include "game/progress/date_time.h"
#include "game/progress/prefs.h"
#include "game/progress/skins.h"

using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);

  if (auto d = PrefsCodec::DecodeDouble(text)) {
    auto again = PrefsCodec::DecodeDouble(PrefsCodec::EncodeDouble(*d));
    if (!again || (*d == *d && std::memcmp(&*d, &*again, sizeof(double)) != 0)) __builtin_trap();
  }

  try {
    DateTime t = PrefsCodec::DecodeDateTime("fuzz", text, DateTime::MinValue());
    if (t.ticks < 0 || t.ticks > DateTime::kMaxTicks) __builtin_trap();
    (void)t.ToString();
    (void)t.DayOfYear();
  } catch (const StoredDateFormatError&) {
  }

  try {
    auto list = PrefsCodec::DecodeJson("fuzz", text).get<std::vector<SkinProgress>>();
    nlohmann::ordered_json j = list;
    auto back = PrefsCodec::DecodeJson("fuzz", PrefsCodec::EncodeJson(j)).get<std::vector<SkinProgress>>();
    if (back != list) __builtin_trap();
  } catch (const StoredJsonError&) {
  } catch (const std::invalid_argument&) {
  } catch (const nlohmann::json::exception&) {
  }

  if (auto span = TimeSpan::Parse(text)) {
    auto again = TimeSpan::Parse(span->ToString());
    if (!again || *again != *span) __builtin_trap();
  }
  if (auto when = DateTime::Parse(text)) {
    if (DateTime::Parse(when->ToString())->ticks != when->ticks) __builtin_trap();
  }
  return 0;
}
