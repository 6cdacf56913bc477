/*
 * Loads the skin catalogue from its JSON asset on first demand and answers lookups by index from
 * the copy kept in memory. Value chooses the source, Checked adds the bounds test, and the
 * per-skin getters go through both. Returned pointers and references lead into the current
 * catalogue, so don't hold them across a call to Override.
 */
#include "game/progress/skins.h"

#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace game {
namespace {

struct Catalogue {
  std::optional<Skins> loaded;
  // Not owned: whoever sets it must keep the object alive until it is replaced or cleared.
  const Skins* override = nullptr;
};

Catalogue& Cat() {
  static Catalogue c;
  return c;
}

// Without a catalogue the count is 0, so every index throws. With 3 skins, 0 to 2 pass and 3
// throws.
const Skins& Checked(int index) {
  const Skins* s = Skins::Value();
  int count = s ? static_cast<int>(s->skinConfigs.size()) : 0;
  if (!s || index < 0 || index >= count) throw SkinIndexError(index, count);
  return *s;
}

}  // namespace

SkinIndexError::SkinIndexError(int i, int count)
    : std::out_of_range("skin index " + std::to_string(i) + " is outside the catalogue " + Skins::kPath + " (" +
                        std::to_string(count) + " skins)"),
      index(i) {}

Skins Skins::Parse(const std::string& text, const std::string& file) {
  engine::LoadContext ctx;
  ctx.file = file;
  engine::Json j = engine::ReadJsonDocument(text, ctx);
  if (!j.is_object() || !j.contains("skinConfigs")) ctx.Fail("expected an object with \"skinConfigs\"");
  Skins s;
  // Set before reading so that an error inside the list is reported against this field.
  ctx.field = "skinConfigs";
  engine::FieldCodec<std::vector<SkinConfig>>::Read(j["skinConfigs"], s.skinConfigs, ctx);
  return s;
}

const Skins* Skins::Value() {
  Catalogue& c = Cat();
  if (c.override) return c.override;
  if (c.loaded) return &*c.loaded;
  auto file = engine::Paths::Assets() / (std::string(kPath) + ".json");
  std::string why;
  auto text = engine::Paths::ReadText(file, &why);
  if (!text) {
    engine::Log::Error("skin catalogue " + file.string() + ": " + why);
    return nullptr;
  }
  try {
    // Parse finishes before the assignment, so a failure leaves nothing cached and the next call
    // reads the file again.
    c.loaded = Parse(*text, file.string());
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return nullptr;
  }
  return &*c.loaded;
}

void Skins::Override(const Skins* skins) {
  Cat().override = skins;
  if (!skins) Cat().loaded.reset();
}

int Skins::Count() {
  const Skins* s = Value();
  return s ? static_cast<int>(s->skinConfigs.size()) : 0;
}
const SkinConfig& Skins::GetSkinConfig(int index) { return Checked(index).skinConfigs[index]; }
bool Skins::IsOpenByAds(int index) { return GetSkinConfig(index).isUnlockByAds; }
const std::string& Skins::GetAvtSkin(int index) { return GetSkinConfig(index).avt; }
int Skins::GetPriceUnlock(int index) { return GetSkinConfig(index).Price; }

}  // namespace game
