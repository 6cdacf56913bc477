/*
 * Runs a real AudioManager on a simulated runtime and checks which voices start, stop, loop or
 * change volume. The fixture wires four separate sources into the manager and lets the music and
 * sound switches read two flags, so a test flips a flag and then calls the manager. State is read
 * back from the sources, and what was actually played from the recorder. Time moves when a test
 * runs frames, which makes delays and fades predictable. The closing test builds the manager from
 * the project's assets instead and checks the wiring found there.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "game/foundation/audio_manager.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

using audiotest::AudioFixture;
using game::AudioManager;

class AudioManagerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // The switch source is static and is set before the manager exists. The lambdas read the flags
    // when called, so a test can change musicOn or soundOn at any point without registering again.
    AudioManager::SetSwitchSource([this] { return musicOn; }, [this] { return soundOn; });
    engine::SceneObject* o = rt->CreateObject("AudioManager");
    manager = o->AddComponent<AudioManager>();
    musicPlayer = NewSource("music");
    soundPlayer = NewSource("sound");
    loopPlayer = NewSource("soundLoop");
    clickPlayer = NewSource("soundClick");
    manager->music = musicPlayer;
    manager->sound = soundPlayer;
    manager->soundLoop = loopPlayer;
    manager->soundClick = clickPlayer;
    manager->clickClip = Clip("click");
  }
  void TearDown() override {
    // The lambdas hold this fixture's address while the static source outlives the fixture.
    // Clearing it keeps a later test from calling into a destroyed object.
    AudioManager::SetSwitchSource(nullptr, nullptr);
    AudioFixture::TearDown();
  }
  // Counts live voices over all the sources together, so a test aimed at one source also notices a
  // stray voice on another.
  size_t Voices() { return recorder->LiveVoices().size(); }

  bool musicOn = true;
  bool soundOn = true;
  AudioManager* manager = nullptr;
  engine::AudioSource* musicPlayer = nullptr;
  engine::AudioSource* soundPlayer = nullptr;
  engine::AudioSource* loopPlayer = nullptr;
  engine::AudioSource* clickPlayer = nullptr;
};

TEST_F(AudioManagerTest, PlayMusicLogsStartsFromTheBeginningAndLoops) {
  engine::Log::Capture log;
  manager->PlayMusic(Clip("tune"), true);
  EXPECT_TRUE(log.Contains("===============> Play music: tune"));
  EXPECT_TRUE(musicPlayer->isPlaying());
  rt->RunFor(5.0);
  EXPECT_TRUE(musicPlayer->isPlaying());
  // The pass count proves that the clip wrapped round. Playing after five seconds would also hold
  // for a single long clip.
  EXPECT_EQ(recorder->LiveVoices()[0]->passes, 2);
  manager->PlayMusic("blip", false);  // by name, as scene lists hold them
  EXPECT_EQ(musicPlayer->clip.name(), "blip");
  // The clip ends within 0.6 seconds, and without the loop flag the source then stops by itself.
  // The looping test further down relies on the same short clip.
  rt->RunFor(0.6);
  EXPECT_FALSE(musicPlayer->isPlaying());
}

TEST_F(AudioManagerTest, MusicSwitchedOffStartsNothingButReplayStillPlaysTheCurrentClip) {
  manager->PlayMusic(Clip("tune"), true);
  // Stopping first leaves "tune" set on the source without a voice, so the count of zero below can
  // be put down to the refused "blip".
  manager->StopMusic();
  musicOn = false;
  manager->PlayMusic(Clip("blip"), false);
  // The refused clip must not even be assigned, because the replay below starts whatever clip the
  // source holds.
  EXPECT_EQ(musicPlayer->clip.name(), "tune");
  EXPECT_EQ(Voices(), 0u);
  manager->ReplayMusic();
  EXPECT_TRUE(musicPlayer->isPlaying());
  EXPECT_EQ(recorder->CallsOf("Start").back().clip, "tune");
}

TEST_F(AudioManagerTest, SwitchesAreReadWhenASoundStartsNotLater) {
  struct Case {
    const char* what;
    std::function<void(AudioManager&, AudioFixture&)> play;
  };
  auto blip = [this] { return Clip("blip"); };
  // The delays are 0, so one frame is enough for each of these calls to become audible.
  std::vector<Case> cases = {
      {"PlaySound", [&](AudioManager& m, AudioFixture&) { m.PlaySound(blip(), 1); }},
      {"PlaySoundCheckLoop", [&](AudioManager& m, AudioFixture&) { m.PlaySoundCheckLoop(blip(), 1, true); }},
      {"PlaySoundDelay", [&](AudioManager& m, AudioFixture&) { m.PlaySoundDelay(blip(), 1, 0); }},
      {"PlaySoundLoop", [&](AudioManager& m, AudioFixture&) { m.PlaySoundLoop(blip(), 1, 0); }},
      {"PlaySoundClick", [&](AudioManager& m, AudioFixture&) { m.PlaySoundClick(1.f); }},
  };
  for (auto& c : cases) {
    soundOn = false;
    c.play(*manager, *this);
    rt->RunFrames(1);
    EXPECT_EQ(Voices(), 0u) << c.what << " played with sound off";
    soundOn = true;
    c.play(*manager, *this);
    rt->RunFrames(1);
    EXPECT_EQ(Voices(), 1u) << c.what;
    soundOn = false;  // switching off later leaves it playing
    rt->RunFrames(1);
    EXPECT_EQ(Voices(), 1u) << c.what;
    // Depending on the case the voice sits on the single, loop or click source, so all three are
    // stopped. A leftover would spoil the counts of the next case.
    manager->StopSoundSingle();
    manager->StopSoundLoop();
    clickPlayer->Stop();
    EXPECT_EQ(Voices(), 0u) << c.what;
  }
  // music follows its own switch only
  soundOn = false;
  manager->PlayMusic(Clip("tune"), true);
  EXPECT_TRUE(musicPlayer->isPlaying());
}

TEST_F(AudioManagerTest, PlaySoundOverlapsAndCheckLoopReplaces) {
  manager->PlaySound(Clip("blip"), 1);
  manager->PlaySound(Clip("blip"), 1);
  // PlaySound layers one-shots on a single source, so the second call does not cut off the first.
  EXPECT_EQ(soundPlayer->OneShotCount(), 2);
  manager->StopSoundSingle();
  manager->PlaySoundCheckLoop(Clip("blip"), 0.5f, true);
  // The second call differs in clip and loop flag. One voice with "tune" and no loop shows that
  // both were replaced, not just the clip.
  manager->PlaySoundCheckLoop(Clip("tune"), 0.7f, false);
  ASSERT_EQ(Voices(), 1u);
  EXPECT_EQ(recorder->LiveVoices()[0]->clip.name(), "tune");
  EXPECT_FALSE(recorder->LiveVoices()[0]->loop);
}

TEST_F(AudioManagerTest, PlaySoundDelayKeepsTheLoopFlagAndWaits) {
  // PlaySoundDelay takes no loop argument, so this call is here to leave the flag set on the
  // source.
  manager->PlaySoundCheckLoop(Clip("blip"), 1, true);
  manager->PlaySoundDelay(Clip("tune"), 0.3f, 0.5f);
  // The delayed call silences the running loop right away, which leaves a gap until the new clip
  // starts.
  EXPECT_EQ(Voices(), 0u);
  rt->RunFor(0.55);
  ASSERT_EQ(Voices(), 1u);
  EXPECT_TRUE(recorder->LiveVoices()[0]->loop);
  EXPECT_FLOAT_EQ(recorder->LiveVoices()[0]->volume, 0.3f);
}

TEST_F(AudioManagerTest, PlaySoundLoopLoopsAfterItsDelay) {
  manager->PlaySoundLoop(Clip("blip"), 0.4f, 1.0f);
  rt->RunFor(0.9);
  EXPECT_EQ(Voices(), 0u);
  // This ends 2.9 seconds after the call, so 1.9 seconds after the start. "blip" lasts less than
  // 0.6 seconds, so a voice that is still alive must be looping.
  rt->RunFor(2.0);
  ASSERT_EQ(Voices(), 1u);
  EXPECT_TRUE(recorder->LiveVoices()[0]->loop);
  manager->StopSoundLoop();
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioManagerTest, PauseThenReplayResumes) {
  engine::Log::Capture log;
  manager->PlayMusic(Clip("tune"), true);
  manager->PauseMusic();
  EXPECT_TRUE(log.Contains("====================> Pause music"));
  EXPECT_FALSE(musicPlayer->isPlaying());
  manager->ReplayMusic();
  EXPECT_TRUE(log.Contains("====================> Replay music"));
  EXPECT_TRUE(musicPlayer->isPlaying());
  // One recorded start for two rounds of playing means that the replay resumed the paused voice.
  // After StopMusic a replay makes a new start instead, as the switch test above relies on.
  EXPECT_EQ(recorder->CallsOf("Start").size(), 1u);
  manager->StopMusic();
  EXPECT_TRUE(log.Contains("====================> Stop music"));
  EXPECT_FALSE(musicPlayer->isPlaying());
}

TEST_F(AudioManagerTest, GradualVolumeMovesOnFixedStepsAndEndsAtOrJustPastTheTarget) {
  manager->PlayMusic(Clip("tune"), true);
  // The arguments are target, gradual and speed. A speed of 0.5 over a fixed step of 0.02 seconds
  // gives 0.01 a step, so going from 1 to 0.2 takes about 80 steps, or 1.6 seconds.
  manager->SetVolume(0.2f, true, 0.5f);
  rt->RunFor(1.0);  // 50 fixed steps of 0.01
  EXPECT_NEAR(musicPlayer->volume, 0.5f, 0.011f);
  rt->RunFor(1.0);
  float end = musicPlayer->volume;
  // The fade stops at the first value that is not above the target and does not clamp it. Rounding
  // may cost one more step, so the end lies between 0.19 and 0.2.
  EXPECT_LE(end, 0.2f + 1e-6f);
  EXPECT_GT(end, 0.2f - 0.0101f);
  rt->RunFor(1.0);
  EXPECT_FLOAT_EQ(musicPlayer->volume, end);  // the fade has ended
  EXPECT_FLOAT_EQ(recorder->LiveVoices()[0]->volume, end);

  manager->SetVolume(0.9f, false, 0);
  EXPECT_FLOAT_EQ(musicPlayer->volume, 0.9f);
}

TEST_F(AudioManagerTest, GradualVolumeAdvancesOncePerFixedStep) {
  manager->PlayMusic(Clip("tune"), true);
  manager->SetVolume(0.f, true, 1.f);
  // A speed of 1 gives 0.02 per fixed step, and 1 - 0.02 = 0.98 before any frame has run.
  EXPECT_NEAR(musicPlayer->volume, 0.98f, 1e-5f);  // first step applied at once
  int steps = 0;
  float last = musicPlayer->volume;
  for (int frame = 0; frame < 30; ++frame) {
    rt->Frame(0.01);  // two frames per fixed step
    if (musicPlayer->volume != last) ++steps;
    last = musicPlayer->volume;
  }
  // 30 frames of 0.01 seconds make 0.3 seconds, which is 15 fixed steps of 0.02. The volume is
  // then still near 0.68, so the fade cannot have ended early and hidden a missing step.
  EXPECT_EQ(steps, 15);
}

TEST_F(AudioManagerTest, MissingPlayersAreIgnored) {
  manager->music = {};
  manager->sound = {};
  manager->PlayMusic(Clip("tune"), true);
  manager->PauseMusic();
  manager->ReplayMusic();
  manager->SetVolume(0.2f, true, 1);
  manager->PlaySound(Clip("blip"), 1);
  // Covers about five fixed steps, so a fade begun without a music source would get its chance to
  // touch the missing player.
  rt->RunFor(0.1);
  EXPECT_EQ(Voices(), 0u);
}

}  // namespace

namespace {

// The shipped template sets the four players up and survives scene loads.
TEST(AudioManagerTemplate, InstantiatesWithItsPlayersAndClickClip) {
  engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  engine::Runtime rt;
  engine::AudioSystem::Install(rt, std::make_unique<engine::NullAudioBackend>());
  // Without a switch source both kinds of sound are allowed, as the two starts expected below
  // show.
  game::AudioManager::SetSwitchSource(nullptr, nullptr);
  engine::SceneObject* o = rt.Instantiate("AudioManager");
  ASSERT_TRUE(o);
  auto* m = o->GetComponent<game::AudioManager>();
  ASSERT_TRUE(m);
  EXPECT_EQ(game::AudioManager::Instance(), m);
  ASSERT_TRUE(m->music && m->sound && m->soundLoop && m->soundClick);
  EXPECT_EQ(m->clickClip.name(), "click");
  m->PlayMusic(std::string("music_home"), true);
  m->PlaySoundClick(1.f);
  rt.RunFrames(2);
  auto* rec = engine::AudioSystem::Of(rt).Recorder();
  auto starts = rec->CallsOf("Start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].clip, "music_home");
  EXPECT_TRUE(starts[0].loop);
  // PlayMusic was given no volume, so the 0.7 comes from the template's music source.
  EXPECT_FLOAT_EQ(starts[0].volume, 0.7f);
  EXPECT_EQ(starts[1].clip, "click");
  EXPECT_EQ(o->Scene(), engine::kPersistentScene);
}

}  // namespace
