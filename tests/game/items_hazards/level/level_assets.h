#pragma once
// An assets folder for the small door level: the game's art, skeletons,
// sounds and templates, the level scene from tests/fixtures, a plain
// gameplay scene, a stand-in hero, and the test enemy kind as a template
// made from the base enemy's.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace gametest {

inline std::filesystem::path MakeLevelAssets(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const fs::path src = PINFOLD_SOURCE_DIR;
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "templates");
  for (const char* d : {"art", "skeletons", "audio", "Localize"}) fs::create_directory_symlink(src / "assets" / d, root / d);
  fs::create_directory_symlink(src / "tests/fixtures/levels/Data", root / "Data");
  // the stand-in hero replaces the game's
  for (const auto& e : fs::directory_iterator(src / "assets/templates"))
    if (e.path().filename() != "Hero.json") fs::create_symlink(e.path(), root / "templates" / e.path().filename());
  fs::create_symlink(src / "tests/game/items_hazards/level/Hero.json", root / "templates/Hero.json");
  fs::create_symlink(src / "tests/fixtures/levels/scenes/GamePlay.json", root / "scenes/GamePlay.json");
  fs::create_symlink(src / "tests/fixtures/assets/scenes/Level03.json", root / "scenes/Level03.json");
  std::ifstream in(src / "assets/templates/EnemyBase.json");
  nlohmann::ordered_json t = nlohmann::ordered_json::parse(in);
  t["name"] = "TestBrute";
  t["components"][0]["type"] = "TestBrute";
  std::ofstream(root / "templates/TestBrute.json") << t.dump(1);
  return root;
}

}  // namespace gametest
