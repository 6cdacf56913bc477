#include "app/scene_start.h"

#include <filesystem>
#include <regex>

#include "engine/base/paths.h"
#include "engine/scene/runtime.h"
#include "game/core/level_run.h"
#include "game/progress/game_managers.h"

namespace app {

bool StartScene(engine::Runtime& rt, const std::string& scene, std::string* error) {
  static const std::regex story("Story[0-9]{2}");
  int level = game::LevelIndexOf(scene);
  bool besideGamePlay = (level >= 0 || std::regex_match(scene, story)) &&
                        std::filesystem::exists(engine::Paths::Assets() / "scenes" / "GamePlay.json");
  if (!besideGamePlay) {
    if (rt.LoadScene(scene)) return true;
    if (error) *error = "cannot load scene '" + scene + "' (see the log above)";
    return false;
  }
  if (level >= 0) game::GameManagers::LevelCurrent = level;
  auto gameplay = rt.LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
  auto part = rt.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  rt.RunUntil([&] { return (gameplay->isDone && part->isDone) || !gameplay->error.empty() || !part->error.empty(); }, 5);
  if (gameplay->isDone && part->isDone) return true;
  if (error)
    *error = !gameplay->error.empty() ? gameplay->error
             : !part->error.empty()   ? part->error
                                      : "the scenes GamePlay and " + scene + " did not finish loading";
  return false;
}

}  // namespace app
