/*
 * Writes three silent WAV clips into a temporary folder of the test's own, makes that folder the
 * engine's assets path, and starts a runtime on an audio backend that needs no sound device. Tests
 * get clips by name and sources from new scene objects, move time on through the runtime, and read
 * what the backend recorded. The assets path is global state, so it is saved before the change and
 * put back after the runtime is gone.
 */
#pragma once
// A headless runtime whose assets folder holds short WAV clips of known length.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/base/paths.h"
#include "engine/scene/runtime.h"

namespace audiotest {

// Mono 16-bit silence of `seconds` at 22050 Hz.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
  const uint32_t rate = 22050;
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  // Two bytes a sample: 0.5 s gives 11025 samples and 22050 data bytes.
  const uint32_t data = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 header bytes plus the data, so 22086 for a
  // 0.5 s clip.
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  std::string zeros(data, '\0');
  out.write(zeros.data(), data);
}

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousAssets = engine::Paths::Assets();
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    dir = std::filesystem::temp_directory_path() /
          ("pinfold_audio_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "audio");
    WriteWav(dir / "audio" / "blip.wav", 0.5);
    WriteWav(dir / "audio" / "tune.wav", 2.0);
    WriteWav(dir / "audio" / "click.wav", 0.1);
    engine::Paths::SetAssets(dir);
    rt = std::make_unique<engine::Runtime>();
    audio = &engine::AudioSystem::Install(*rt, std::make_unique<engine::NullAudioBackend>());
    // The backend was moved into the system, so the test reads it back through this non-owning
    // pointer, valid only while the runtime lives.
    recorder = audio->Recorder();
  }
  void TearDown() override {
    rt.reset();
    engine::Paths::SetAssets(previousAssets);
    // With an error code the removal reports failure instead of throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  engine::AudioClip Clip(const std::string& name) {
    std::string error;
    engine::AudioClip c = engine::AudioClip::Load(name, &error);
    // A non-fatal check, because a function that returns a value cannot use ASSERT; a clip that
    // failed to load is still returned.
    EXPECT_TRUE(c) << error;
    return c;
  }
  engine::AudioSource* NewSource(const std::string& name) {
    return rt->CreateObject(name)->AddComponent<engine::AudioSource>();
  }

  std::filesystem::path previousAssets;
  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> rt;
  engine::AudioSystem* audio = nullptr;
  engine::NullAudioBackend* recorder = nullptr;
};

}  // namespace audiotest
