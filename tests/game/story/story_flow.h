#pragma once
// The game's flow around the stories, headless: the real home and gameplay
// scenes over a copy of the assets in which chosen scenes are replaced by
// small ones of the test (a one-pin level, a bare story script).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/level_base.h"
#include "game/story/story.h"
#include "tests/game/flow/flow_fixture.h"

namespace storytest {

using namespace game;
namespace fs = std::filesystem;

struct StoryFlow : flowtest::Flow {
  // Replaces a scene of the copy (or adds one); a scene already read is read again by the next run.
  void Scene(const std::string& name, const std::string& text) {
    fs::path file = dir / "assets" / "scenes" / (name + ".json");
    fs::remove(file);
    std::ofstream(file) << text;
  }
  // Puts the game's own scene back.
  void RealScene(const std::string& name) {
    fs::path file = dir / "assets" / "scenes" / (name + ".json");
    fs::remove(file);
    fs::create_symlink(fs::path(PINFOLD_SOURCE_DIR) / "assets" / "scenes" / (name + ".json"), file);
  }
  // The one-pin level of the flow tests, optionally followed by a story.
  void Level(int index, const std::string& story = "") {
    std::string text = flowtest::FlowLevel(index);
    if (!story.empty()) {
      std::string at = "\"level\": " + std::to_string(index) + ",";
      text.replace(text.find(at), at.size(), at + " \"isNextStory\": true, \"sceneStory\": \"" + story + "\",");
    }
    Scene(LevelBase::LevelSceneName(index), text);
  }
  // A bare story script with these members (`"level": 4, "isShowRate": true`).
  void Story(const std::string& name, const std::string& members) {
    Scene(name, R"({"objects": [{"name": "Story", "components": [{"type": "StoryBase", "storyId": ")" + name +
                    "\", " + members + "}]}]}");
  }

  bool UntilScenes(const std::vector<std::string>& wanted, double seconds) {
    return rt->RunUntil([&] { return Scenes() == wanted; }, seconds);
  }
  std::vector<std::string> Pair(const std::string& second) { return {"GamePlay", second}; }
  HomeManagers* Home() { return rt->FindObjectOfType<HomeManagers>(); }
  // Plays level `index` (chosen from the list, or replayed in play) and wins it;
  // the win screen's next is then one call away.
  void WinLevel(int index) {
    if (HomeManagers* home = Home()) {
      home->LoadLevel(index);
    } else {
      GameManagers::LevelCurrent = index;
      GameController::LoadGamePlayWith(LevelBase::LevelSceneName(index));
    }
    ASSERT_TRUE(UntilPlaying(LevelBase::LevelSceneName(index)));
    GameController::LevelCompleted.Fire();
    rt->RunFor(0.5);
  }
  bool RateOpen() { return Active("Canvas/Rate"); }
  void CloseRate() { Press("Canvas/Rate/Panel/Close"); }
};

}  // namespace storytest
