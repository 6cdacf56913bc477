// The settings file and PINFOLD_* values: any bytes as a settings file load or
// give an error naming the file, keeping what was loaded before; any text as
// an environment value reads as a value or is refused, and every typed read
// gives a value of its type.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/settings.h"

namespace {
// as the options file's max_len
constexpr size_t kMaxLen = 262144;

const std::filesystem::path& File() {
  static const std::filesystem::path f =
      std::filesystem::temp_directory_path() / ("pinfold-fuzz-settings-" + std::to_string(::getpid()) + ".json");
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSilent(true);
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Settings::Clear();
  engine::Settings::Set("fuzz.kept", 7);
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
  std::string error = engine::Settings::Load(File(), true);
  if (!error.empty() && error.find(File().string()) == std::string::npos) __builtin_trap();
  if (engine::Settings::GetInt("fuzz.kept", 0) != 7) __builtin_trap();
  for (const char* key : {"ads.seed", "app.version", "net.online", "a", "a.b"}) {
    (void)engine::Settings::GetBool(key, false);
    (void)engine::Settings::GetInt(key, 0);
    (void)engine::Settings::GetDouble(key, 0);
    (void)engine::Settings::GetString(key, "");
  }
  // the same bytes as an environment value (up to the first NUL, as the environment holds
  // them), written in place: setenv keeps every value it was ever given
  static std::vector<char> entry = [] {
    std::vector<char> e(std::string("PINFOLD_FUZZ_VALUE=").size() + kMaxLen + 1, '\0');
    std::string name = "PINFOLD_FUZZ_VALUE=";
    std::copy(name.begin(), name.end(), e.begin());
    ::putenv(e.data());
    return e;
  }();
  const size_t start = std::string_view("PINFOLD_FUZZ_VALUE=").size();
  const size_t n = std::min(size, kMaxLen);
  std::copy(data, data + n, entry.begin() + static_cast<std::ptrdiff_t>(start));
  entry[start + n] = '\0';
  nlohmann::json v = engine::Settings::Get("fuzz.value");
  (void)v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  (void)engine::Settings::GetInt("fuzz.value", 0);
  (void)engine::Settings::GetString("fuzz.value", "");
  return 0;
}
