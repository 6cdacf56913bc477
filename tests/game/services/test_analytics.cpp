// The desktop analytics: the automatic events as JSON lines, written only
// where a log file is set; messages written to the developer log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/scene/runtime.h"
#include "game/services/firebase_analytics.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Reads the log back as event names in file order. A line that is not JSON makes parse throw and
// so fails the test, while a missing file simply gives an empty list.
std::vector<std::string> Events(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    EXPECT_TRUE(j["time"].is_string());
    out.push_back(j["event"]);
  }
  return out;
}

// Each call stands for one whole run of the game, since the runtime ends with the function.
void PlayFor(double seconds) {
  engine::Runtime rt;
  rt.CreateObject("Services")->AddComponent<Firebase_Analytics>();
  rt.RunFor(seconds);
}

}  // namespace

TEST(Analytics, AutomaticEventsAreJsonLinesAndTheFirstOpenComesOnce) {
  // The process id keeps test processes running side by side apart, and clearing the directory
  // first keeps old lines out of the exact comparison below.
  fs::path dir = fs::temp_directory_path() / ("pinfold-analytics-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  AnalyticsLog::SetFile(dir / "analytics.jsonl");
  PlayFor(2);
  PlayFor(1);
  EXPECT_EQ(Events(dir / "analytics.jsonl"),
            (std::vector<std::string>{"first_open", "session_start", "user_engagement", "session_start", "user_engagement"}));
  std::ifstream in(dir / "analytics.jsonl");
  std::string first, second, third;
  std::getline(in, first);
  std::getline(in, second);
  std::getline(in, third);
  // The third line is the first run's user_engagement, so 2 s of play must read as about 2000 ms.
  EXPECT_NEAR(nlohmann::json::parse(third)["params"]["engagement_time_msec"].get<int>(), 2000, 50);

  // The third run starts with analytics off and must add nothing: 3 events from the first run and
  // 2 from the second stay 5.
  engine::Settings::Set("analytics.enabled", false);
  engine::Log::Capture log;
  PlayFor(1);
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableDisabled"));
  EXPECT_EQ(Events(dir / "analytics.jsonl").size(), 5u);
  // Settings and the log file are shared by the whole process, so both are reset for the tests
  // that follow.
  engine::Settings::Clear();
  AnalyticsLog::SetFile(std::nullopt);
  fs::remove_all(dir);
}

TEST(Analytics, WithoutALogFileNothingIsWrittenAndMessagesAreOnlyLogged) {
  AnalyticsLog::SetFile(std::nullopt);
  engine::Runtime rt;
  auto* fa = rt.CreateObject("Services")->AddComponent<Firebase_Analytics>();
  engine::Log::Capture log;
  rt.RunFrames(2);
  EXPECT_FALSE(fa->isInit_firebase);
  EXPECT_FALSE(log.Contains("Could not resolve")) << "a headless run has no analytics, and that is no error";
  fa->OnMessageReceived({"Hello", "New levels", "sender-1", "https://example.test/l", {{"a", "1"}, {"b", "2"}}});
  for (const char* line : {"Received a new message", "title: Hello", "body: New levels", "from: sender-1", "link: https://example.test/l", "data:", "  a: 1", "  b: 2"})
    EXPECT_TRUE(log.Contains(line)) << line;
}
