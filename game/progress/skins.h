#pragma once
// The hero-skin catalogue, the data asset "Data/Skins" (assets/Data/Skins.json),
// and the saved record of one owned skin.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace game {

// One owned hero skin; saved as {"Type":N} inside the owned-skin list.
struct SkinProgress {
  int Type = 0;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("Type", &SkinProgress::Type);
  }
  bool operator==(const SkinProgress&) const = default;
};

// The saved JSON form, {"Type":N}; a value of another shape throws std::invalid_argument.
template <class J>
void to_json(J& j, const SkinProgress& s) {
  j = J::object();
  j["Type"] = s.Type;
}
template <class J>
void from_json(const J& j, SkinProgress& s) {
  if (!j.is_object()) throw std::invalid_argument("expected a skin record {\"Type\": N}, found " + std::string(j.type_name()));
  s = SkinProgress{};
  auto it = j.find("Type");
  if (it == j.end()) return;
  if (!it->is_number_integer()) throw std::invalid_argument("\"Type\" must be a whole number");
  auto v = it->template get<int64_t>();
  if (it->is_number_unsigned() && it->template get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
    throw std::invalid_argument("\"Type\" is out of range");
  if (v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument("\"Type\" is out of range");
  s.Type = static_cast<int>(v);
}

struct SkinConfig {
  std::string avt;  // avatar picture (an art asset name)
  bool isUnlockByAds = false;
  int Price = 0;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("avt", &SkinConfig::avt);
    f.Field("isUnlockByAds", &SkinConfig::isUnlockByAds);
    f.Field("Price", &SkinConfig::Price);
  }
};

// A skin index outside the catalogue.
class SkinIndexError : public std::out_of_range {
 public:
  SkinIndexError(int index, int count);
  int index;
};

class Skins {
 public:
  static constexpr const char* kPath = "Data/Skins";

  std::vector<SkinConfig> skinConfigs;

  // The catalogue, loaded at first use; an unreadable file is logged (naming
  // it and the field) and reads as an empty catalogue, tried again next time.
  static const Skins* Value();
  // Tests and tools: replace the loaded catalogue (nullptr: load again from the asset).
  static void Override(const Skins* skins);

  static int Count();
  // These throw SkinIndexError for an index outside 0 .. Count() - 1.
  static const SkinConfig& GetSkinConfig(int index);
  static bool IsOpenByAds(int index);
  static const std::string& GetAvtSkin(int index);
  static int GetPriceUnlock(int index);

  // Parses the catalogue text; throws engine::DataError naming `file` and the field.
  static Skins Parse(const std::string& text, const std::string& file);
};

}  // namespace game
