/*
 * Runs figure tests in a real engine runtime without the game's flow: SetUp points the store at a
 * fresh folder and the assets at the source tree, clears static game state, then installs a
 * recording audio backend. A test calls Load once its preconditions are stored, since Load also
 * runs the first frame. After that it drives components fetched with Find, advances time through
 * rt, and reads back positions and recorded audio calls.
 */
#pragma once
// A headless world for the story figures: the game's own templates and art,
// the audio service on a recording backend, a throw-away store, and objects
// loaded from scene data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/base/paths.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/core/game_controller.h"
#include "game/progress/variable_system.h"

namespace storytest {

struct StoryWorld : ::testing::Test {
  engine::Runtime rt;
  std::filesystem::path dir;
  engine::NullAudioBackend* recorder = nullptr;

  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time in separate folders.
    dir = std::filesystem::temp_directory_path() /
          ("pinfold-story-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
    game::VariableSystem::ResetForTests();
    game::GameController::ClearHooks();
    // The backend is handed over to the audio system; recorder is a plain pointer to it, which
    // Calls and Starts read.
    recorder = engine::AudioSystem::Install(rt, std::make_unique<engine::NullAudioBackend>()).Recorder();
  }
  void TearDown() override {
    game::GameController::ClearHooks();
    engine::Store::ClosePrefs();
    game::VariableSystem::ResetForTests();
    std::filesystem::remove_all(dir);
  }

  // Loads the audio service and the given objects (a JSON list's items).
  void Load(const std::string& objects) {
    std::string text = R"({"objects": [
      {"name": "AudioManager", "components": [{"type": "AudioManager", "sound": "AudioManager/Sound", "soundLoop": "AudioManager/SoundLoop"}],
       "children": [{"name": "Sound", "components": [{"type": "AudioSource"}]},
                    {"name": "SoundLoop", "components": [{"type": "AudioSource", "loop": true}]}]})" +
                       (objects.empty() ? std::string() : ", " + objects) + "]}";
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson("Story", text, engine::LoadSceneMode::Single, &error)) << error;
    // One frame runs here, so that a test meets objects that have already had their first update.
    rt.RunFrames(1);
  }
  template <class T>
  T* Find(const char* name) {
    // Null stands for a missing object as well as for a missing component. Pos makes no such
    // check, so its name must exist in the loaded scene.
    engine::SceneObject* o = rt.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  engine::Vec3 Pos(const char* name) { return rt.Find(name)->transform.Position(); }
  int Calls(const std::string& op, const std::string& clip) const {
    int n = 0;
    for (const engine::AudioCall& c : recorder->CallsOf(op))
      if (c.clip == clip) ++n;
    return n;
  }
  int Starts(const std::string& clip) const {
    int n = 0;
    for (const engine::AudioCall& c : recorder->CallsOf("Start"))
      if (c.clip == clip) ++n;
    return n;
  }
};

}  // namespace storytest
