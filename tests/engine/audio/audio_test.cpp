/*
 * Tests clips, audio sources and clip fields in scene data against the recording backend, with no
 * sound hardware. A typical test gives a source a clip, calls it, runs the runtime for some
 * seconds and then reads the backend. CallsOf tells what was asked of the device so far, while
 * LiveVoices shows the voices that still exist, so the two together tell a resumed voice from a
 * restarted one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/scene/fields.h"
#include "tests/engine/audio/audio_fixture.h"

namespace audiotest {

using engine::AudioClip;

TEST_F(AudioFixture, ClipLengthComesFromTheFileHeader) {
  EXPECT_NEAR(Clip("blip").length(), 0.5, 1e-4);
  EXPECT_NEAR(Clip("tune").length(), 2.0, 1e-4);
  EXPECT_EQ(Clip("blip").Info()->sampleRate, 22050);
}

TEST_F(AudioFixture, ShippedOggClipsHaveReadableHeaders) {
  engine::AudioClipInfo info;
  std::string error;
  // Read from the source tree by full path, since the fixture's assets folder holds only the
  // generated WAV files.
  std::filesystem::path file = std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets/audio/click.ogg";
  ASSERT_TRUE(engine::ReadAudioHeader(file.string(), info, &error)) << error;
  EXPECT_GT(info.length, 0.01);
  EXPECT_LT(info.length, 1.0);
  EXPECT_GT(info.sampleRate, 8000);
}

TEST_F(AudioFixture, SceneDataNamesClipsAndAMissingFileIsAnErrorNamingIt) {
  engine::LoadContext ctx;
  // These three strings only label the source of the value; the error check below looks for the
  // file and the field in the message.
  ctx.file = "scenes/Home.json";
  ctx.object = "Audio";
  ctx.field = "clickClip";
  AudioClip clip;
  engine::FieldCodec<AudioClip>::Read(engine::Json("blip"), clip, ctx);
  EXPECT_EQ(clip.name(), "blip");

  std::vector<AudioClip> list;
  engine::FieldCodec<std::vector<AudioClip>>::Read(engine::Json::parse(R"(["blip","tune"])"), list, ctx);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name(), "tune");

  try {
    engine::FieldCodec<AudioClip>::Read(engine::Json("music_missing"), clip, ctx);
    FAIL() << "a missing clip was accepted";
  } catch (const engine::DataError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("scenes/Home.json"), std::string::npos) << m;
    EXPECT_NE(m.find("clickClip"), std::string::npos) << m;
    // The message must give the path looked for, with folder and .ogg extension, even though the
    // fixture's own clips are .wav files.
    EXPECT_NE(m.find("audio/music_missing.ogg"), std::string::npos) << m;
  }
  // A name that climbs out of the audio folder must end in the same error type as a missing clip.
  EXPECT_THROW(engine::FieldCodec<AudioClip>::Read(engine::Json("../etc/passwd"), clip, ctx), engine::DataError);
}

TEST_F(AudioFixture, OneShotsOverlapAndRunOut) {
  engine::AudioSource* s = NewSource("Sound");
  s->PlayOneShot(Clip("blip"), 0.5f);
  s->PlayOneShot(Clip("blip"), 1.0f);
  EXPECT_EQ(s->OneShotCount(), 2);
  auto starts = recorder->CallsOf("Start");
  ASSERT_EQ(starts.size(), 2u);
  // The one-shot's own scale reaches the device: 0.5 for the first, with the source's volume left
  // at its default.
  EXPECT_FLOAT_EQ(starts[0].volume, 0.5f);
  // 0.6 s outlasts both 0.5 s clips, so each voice ends by itself.
  rt->RunFor(0.6);
  EXPECT_EQ(s->OneShotCount(), 0);
  EXPECT_EQ(recorder->CallsOf("End").size(), 2u);
}

TEST_F(AudioFixture, LoopingClipKeepsPlayingPassAfterPass) {
  engine::AudioSource* s = NewSource("Music");
  s->SetClip(Clip("tune"));
  s->SetLoop(true);
  s->Play();
  rt->RunFor(7.0);
  EXPECT_TRUE(s->isPlaying());
  auto voices = recorder->LiveVoices();
  ASSERT_EQ(voices.size(), 1u);
  // 7 s of a 2 s clip completes passes at 2, 4 and 6 s and is then 1 s into the fourth.
  EXPECT_EQ(voices[0]->passes, 3);
  EXPECT_EQ(recorder->CallsOf("Start").size(), 1u);  // looped by the device, not restarted
}

TEST_F(AudioFixture, PlayResumesAfterPauseAndRestartsAfterStop) {
  engine::AudioSource* s = NewSource("Music");
  s->SetClip(Clip("tune"));
  s->Play();
  rt->RunFor(0.5);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  rt->RunFor(3.0);  // a paused clip does not run out
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(recorder->CallsOf("Start").size(), 1u);
  EXPECT_EQ(recorder->CallsOf("Resume").size(), 1u);
  // The 3 s spent paused must not count. The tolerance of 0.02 s leaves room for one frame at 60 a
  // second.
  EXPECT_NEAR(recorder->LiveVoices()[0]->position, 0.5, 0.02);
  s->Stop();
  s->Play();
  // Stop gives up the voice, so the next Play is a second Start from position zero, not a Resume.
  EXPECT_EQ(recorder->CallsOf("Start").size(), 2u);
  EXPECT_NEAR(recorder->LiveVoices()[0]->position, 0.0, 1e-9);
}

TEST_F(AudioFixture, DelayedStartWaitsRealSeconds) {
  engine::AudioSource* s = NewSource("Loop");
  s->SetClip(Clip("blip"));
  s->PlayDelayed(0.5);
  EXPECT_TRUE(s->isPlaying());  // waiting counts as playing
  rt->RunFor(0.4);
  EXPECT_TRUE(recorder->CallsOf("Start").empty());
  // The total is now 0.6 s, past the 0.5 s delay.
  rt->RunFor(0.2);
  auto starts = recorder->CallsOf("Start");
  ASSERT_EQ(starts.size(), 1u);
  // A start can only happen on a frame, so it may come up to one 60 Hz frame late.
  EXPECT_NEAR(starts[0].at, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(AudioFixture, StopEndsTheClipAndEveryOneShotAndDestroyStopsToo) {
  engine::AudioSource* s = NewSource("Sound");
  s->SetClip(Clip("tune"));
  s->Play();
  s->PlayOneShot(Clip("blip"));
  s->Stop();
  EXPECT_TRUE(recorder->LiveVoices().empty());
  // Both voices are started again, so that destroying the object has something to stop.
  s->Play();
  s->PlayOneShot(Clip("blip"));
  rt->DestroyImmediate(&s->gameObject());
  EXPECT_TRUE(recorder->LiveVoices().empty());
}

TEST_F(AudioFixture, VolumeChangesReachThePlayingVoice) {
  engine::AudioSource* s = NewSource("Music");
  s->SetClip(Clip("tune"));
  s->Play();
  s->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(recorder->LiveVoices()[0]->volume, 0.25f);
  s->SetMute(true);
  // Muting sends volume zero to the same voice and does not end it, so the first live voice is
  // still there to read.
  EXPECT_FLOAT_EQ(recorder->LiveVoices()[0]->volume, 0.f);
}

}  // namespace audiotest
