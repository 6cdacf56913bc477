/*
 * Turns a JSON asset into the level table. Load checks the name, reads the file and passes the
 * text to Parse, logging a failure and returning nullopt; a direct caller of Parse gets its
 * exceptions instead.
 */
#include "game/progress/level_data.h"

#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace game {

void LevelDataAsset::LevelChange() {
  // Labels count from 1 while the index counts from 0, so Levels[0] becomes "Level 1"; any earlier
  // label is overwritten.
  for (size_t i = 0; i < Levels.size(); ++i) Levels[i].Level = "Level " + std::to_string(i + 1);
}

LevelDataAsset LevelDataAsset::Parse(const std::string& text, const std::string& file) {
  engine::LoadContext ctx;
  ctx.file = file;
  engine::Json j = engine::ReadJsonDocument(text, ctx);
  if (!j.is_object()) ctx.Fail("expected an object with \"Levels\"");
  LevelDataAsset a;
  engine::RecordTable<LevelDataAsset>().ReadObject(&a, j, ctx);
  return a;
}

std::optional<LevelDataAsset> LevelDataAsset::Load(const std::string& name) {
  // Checked first, because the name becomes part of a file path below.
  if (!engine::Paths::IsSafeAssetName(name)) {
    engine::Log::Error("level table: '" + name + "' is not an asset name");
    return std::nullopt;
  }
  auto file = engine::Paths::Assets() / (name + ".json");
  std::string why;
  auto text = engine::Paths::ReadText(file, &why);
  if (!text) {
    engine::Log::Error("level table " + file.string() + ": " + why);
    return std::nullopt;
  }
  try {
    return Parse(*text, file.string());
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return std::nullopt;
  }
}

}  // namespace game
