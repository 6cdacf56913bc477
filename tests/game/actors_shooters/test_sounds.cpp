// Shooters and traps sound their moment through the sound service.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "game/actors/shooters/crossbow.h"
#include "game/actors/shooters/gunman_base.h"
#include "game/foundation/audio_manager.h"
#include "shooters_fixture.h"

namespace gametest {

// Runs one scene for each weapon or trap and compares the clips started, in order, with the
// expected list. SetUp puts a recording backend into the runtime and turns both sound switches on;
// each case then loads an AudioManager beside its scene, acts if it has to, and reads the
// recorder.
struct Sounds : Shooters {
  engine::NullAudioBackend* recorder = nullptr;
  void SetUp() override {
    Shooters::SetUp();
    // The backend is handed over to the audio system; the recorder pointer only borrows it.
    recorder = engine::AudioSystem::Install(rt, std::make_unique<engine::NullAudioBackend>()).Recorder();
    game::AudioManager::SetSwitchSource([] { return true; }, [] { return true; });
  }
  void TearDown() override {
    // The switch source is static and would otherwise carry over into the next test.
    game::AudioManager::SetSwitchSource(nullptr, nullptr);
    Shooters::TearDown();
  }
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const engine::AudioCall& c : recorder->CallsOf("Start")) out.push_back(c.clip);
    return out;
  }
};

TEST_F(Sounds, EachShooterAndTrapSoundsItsMoment) {
  struct Case {
    const char* what;
    std::string scene;
    std::function<void(Sounds&)> act;
    std::vector<std::string> clips;
  };
  const Case cases[] = {
      {"a gunman's shot and its bullet's end", Place("Gun", "Enemy10", -2, 0) + ", " + Target("Target", 1, 0),
       [](Sounds& s) { s.Find<game::GunmanBase>("Gun")->Attack(800, game::DIRECTION::Right, 0, 0); },
       {"gunshot", "stone_hit"}},
      {"a crossbow's volley", Place("Bow", "Crossbow", 1, 1),
       [](Sounds& s) { s.Find<game::Crossbow>("Bow")->Attack(); }, {"crossbow_shot"}},
      {"a bomb going off", Place("Trap", "Bomb", 0, 0) + ", " + Target("Target", 0.3f, 0), nullptr, {"explosion"}},
      {"a spring trap snapping", Place("Trap", "AnimalTrap", 0, 0) + ", " + Target("Target", 0, 0), nullptr,
       {"trap_snap"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Place("AudioManager", "AudioManager", 0, 0) + ", " + c.scene);
    // Drops whatever loading started, so only sounds made afterwards count.
    recorder->ClearCalls();
    // The traps have no act: the target standing at them sets them off.
    if (c.act) c.act(*this);
    rt.RunFor(1.5);
    EXPECT_EQ(Played(), c.clips);
  }
}

}  // namespace gametest
