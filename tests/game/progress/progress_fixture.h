#pragma once
// A fresh preference store in a temporary folder, a fixed clock and time zone,
// and a forgotten saved-state facade, for every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/store.h"
#include "game/progress/date_time.h"
#include "game/progress/game_clock.h"
#include "game/progress/variable_system.h"

namespace progresstest {

// UTC+7, no daylight saving: local and UTC differ, so a mixed-up kind shows.
inline int64_t PlusSeven(int64_t) { return 7 * 3600; }

inline game::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return *game::DateTime::FromParts(y, mo, d, h, mi, s, game::DateTimeKind::Utc);
}

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("pinfold-progress-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    game::SetLocalZone(&PlusSeven);
    game::VariableSystem::ResetForTests();
  }
  void TearDown() override {
    game::VariableSystem::ResetForTests();
    game::SetLocalZone(nullptr);
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }
  engine::Store& Raw() { return engine::Store::Prefs(); }

  std::filesystem::path dir;
  game::FakeClock clock{Utc(2026, 12, 23, 3, 0, 0)};
};

}  // namespace progresstest
