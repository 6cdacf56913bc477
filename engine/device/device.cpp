/*
 * Answers questions about the device from the settings, ICU and the system clock. A non-empty
 * setting wins outright. Nothing is cached in memory, so without a setting the identifier lasts
 * between calls and runs only through its file.
 */
#include "engine/device/device.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/settings.h"

namespace engine::Device {

namespace {

bool IsHexId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string DrawId() {
  // The clock is mixed in so that the seed still varies where random_device yields a fixed
  // sequence.
  std::random_device seed;
  std::mt19937_64 rng((static_cast<uint64_t>(seed()) << 32) ^ seed() ^
                      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  static const char* hex = "0123456789abcdef";
  std::string id;
  // Each round keeps the low four bits: 0x2b & 15 is 11, which gives 'b'.
  for (int i = 0; i < 32; ++i) id += hex[rng() & 15];
  return id;
}

}  // namespace

std::string UniqueIdentifier() {
  std::string set = Settings::GetString("device.id", "");
  if (!set.empty()) return set;
  auto file = Paths::Data() / "device-id";
  if (auto text = Paths::ReadText(file)) {
    // Cuts off the newline written below; in a text with no line end, npos keeps the whole of it.
    std::string id = text->substr(0, text->find_first_of("\r\n"));
    if (IsHexId(id)) return id;
    Log::Warn(file.string() + " does not hold 32 hexadecimal digits; a new identifier is drawn");
  }
  std::string id = DrawId();
  std::ofstream out(file, std::ios::trunc);
  out << id << "\n";
  if (!out) Log::Warn("cannot keep the device identifier in " + file.string());
  return id;
}

std::string Region() {
  std::string set = Settings::GetString("device.region", "");
  if (!set.empty()) return set;
  return icu::Locale::getDefault().getCountry();
}

std::string TimeZoneName() {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
  icu::UnicodeString name;
  // false asks for the standard name even while daylight saving time is in force.
  zone->getDisplayName(false, icu::TimeZone::LONG, icu::Locale::getEnglish(), name);
  std::string out;
  name.toUTF8String(out);
  return out;
}

int64_t LocalMilliseconds() {
  using namespace std::chrono;
  auto now = system_clock::now();
  int64_t utcMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
  std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  // tm_gmtoff counts seconds east of UTC, daylight saving included: at UTC+2 it is 7200, which
  // adds 7,200,000 ms.
  return utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace engine::Device
