// The remote configuration: defaults, the stored copy, replies good and bad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/settings.h"
#include "engine/store/store.h"
#include "game/services/ads_config.h"
#include "game/services/net_component.h"
#include "game/services/remote_config.h"

using namespace game;

namespace {

// Gives each test its own preferences file and empty settings. Configuration, settings and pacing
// values are static and outlive a test, so they are cleared on the way out too.
class RemoteConfig : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pinfold-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    // Drops the values held in memory, so the next call of Config() loads from the file opened
    // just above and not from an earlier test.
    RemoteConfigManager::ResetForTests();
    engine::Settings::Clear();
  }
  void TearDown() override {
    RemoteConfigManager::ResetForTests();
    // The preferences are closed before their directory is deleted.
    engine::Store::ClosePrefs();
    engine::Settings::Clear();
    // PublishRemoteConfig leaves its values here, and the next test would otherwise start with
    // them.
    AdsConfig::remote = {};
    std::filesystem::remove_all(dir);
  }
};

TEST_F(RemoteConfig, AFirstStartOfflineStoresTheDefaults) {
  // The first use finds nothing stored, takes the defaults and writes them, which is why the text
  // can be read back right after.
  EXPECT_EQ(RemoteConfigManager::Config().data.ShowRateFirst, 4);
  EXPECT_FLOAT_EQ(RemoteConfigManager::Config().data.version_Adr, 2.2f);
  auto stored = engine::Store::Prefs().GetText("sc_remote_config");
  ASSERT_TRUE(stored);
  // 2.2f widened to a double would print as 2.200000047683716, so the float has to be written by
  // its own precision.
  EXPECT_NE(stored->find(R"("version_Adr":2.2,)"), std::string::npos) << "floats are written as their shortest text: " << *stored;
  auto parsed = ParseRemoteConfig(*stored, nullptr);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->data.Ads_IndexShowAds, 1);
  EXPECT_EQ(parsed->data.FirstShowPush, 5);
}

TEST_F(RemoteConfig, AReplyIsTakenWholeOrNotAtAll) {
  struct Case {
    std::string reply;
    bool taken;
    const char* errorNames;  // part of the parse error, or empty
  };
  // Members with unknown names are passed over, yet their nesting still counts towards the depth
  // limit. The "thirty" case puts a good ShowRateLevel next to the bad value, so taking over just
  // the sound members would show up.
  const Case cases[] = {
      {R"({"code": "0", "data": {"ShowRateLevel": true}})", true, ""},
      {R"({"data": {"version_Adr": 3.5, "somethingNew": [1, 2]}})", true, ""},
      {"a reply without the four letters", false, ""},
      {"", false, ""},
      {R"({"data": {"Ads_TimeAutoShow": "thirty", "ShowRateLevel": true}})", false, "data.Ads_TimeAutoShow"},
      {R"({"data": {"ShowPush": 2.5}})", false, "data.ShowPush"},
      {R"({"data": {"ShowRateLevel": 1}})", false, "data.ShowRateLevel"},
      {R"({"data": [1, 2, 3]})", false, "'data'"},
      {R"({"data": {"ShowRateLevel": tr)", false, "JSON"},
      {R"({"data": {"somethingNew": )" + std::string(50000, '[') + std::string(50000, ']') + "}}", false,
       "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Back to the defaults for each case, as the first one turns ShowRateLevel on and the refused
    // ones expect it off.
    RemoteConfigManager::SetConfig(RemoteConfigData{});
    EXPECT_EQ(RemoteConfigManager::ApplyReply(c.reply), c.taken);
    const DataRemote& d = RemoteConfigManager::Config().data;
    if (!c.taken) {
      EXPECT_FALSE(d.ShowRateLevel) << "the values in force stay";
      EXPECT_EQ(d.Ads_TimeAutoShow, 0);
    }
    EXPECT_EQ(d.ShowRateFirst, 4) << "members the reply does not name keep their defaults";
    if (*c.errorNames) {
      std::string error;
      // ApplyReply only tells whether the reply was taken, so the reply is parsed a second time
      // for the text of the error.
      EXPECT_FALSE(ParseRemoteConfig(c.reply, &error));
      EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
    }
  }
  ASSERT_TRUE(RemoteConfigManager::ApplyReply(R"({"data": {"version_Adr": 3.5}})"));
  // Only the values in memory are dropped. The 3.5 must come from the copy that ApplyReply stored,
  // since the default is 2.2.
  RemoteConfigManager::ResetForTests();
  EXPECT_FLOAT_EQ(RemoteConfigManager::Config().data.version_Adr, 3.5f) << "a later start without network uses the last reply";
}

TEST_F(RemoteConfig, AStoredCopyThatDoesNotParseIsReplacedByTheDefaults) {
  // Written before the first call of Config(), so that the loading meets this copy.
  engine::Store::Prefs().SetText("sc_remote_config", R"({"data": {"ShowRateStep": "six"}})");
  EXPECT_EQ(RemoteConfigManager::Config().data.ShowRateStep, 6);
  auto stored = engine::Store::Prefs().GetText("sc_remote_config");
  ASSERT_TRUE(stored);
  // The text "six" would not parse, so a copy that does parse shows that the file was rewritten as
  // well.
  EXPECT_TRUE(ParseRemoteConfig(*stored, nullptr));
}

TEST_F(RemoteConfig, TheRequestAddressNamesThePlayerAndTheEnvironment) {
  EXPECT_EQ(NetComponent::ConfigUrl("", Evironment::RELEASED), "") << "no server configured";
  engine::Settings::Set("remote.host", "config.example.test/");
  engine::Settings::Set("device.id", "abc123");
  EXPECT_EQ(NetComponent::ConfigUrl("", Evironment::RELEASED), "https://config.example.test/api/remote_config.jsp?player_id=abc123&environment=RELEASED");
  // The key stands between player and environment, and an empty one is left out entirely, as in
  // the address above.
  EXPECT_EQ(NetComponent::ConfigUrl("k1", Evironment::DEV), "https://config.example.test/api/remote_config.jsp?player_id=abc123&key=k1&environment=DEV");
  // values are escaped, so a player id cannot add parameters of its own
  engine::Settings::Set("device.id", "a b&environment=DEV");
  // The space becomes %20, & becomes %26 and = becomes %3D. Unescaped, the address would carry
  // environment=DEV in front of the real one.
  EXPECT_EQ(NetComponent::ConfigUrl("", Evironment::RELEASED),
            "https://config.example.test/api/remote_config.jsp?player_id=a%20b%26environment%3DDEV&environment=RELEASED");
}

TEST_F(RemoteConfig, PublishingHandsThePacingValuesToTheAds) {
  ASSERT_TRUE(RemoteConfigManager::ApplyReply(R"({"data": {"Ads_TimeAutoShow": 30, "Ads_IndexShowAds": 3, "Ads_LevelStartAds": 4}})"));
  // Applying a reply changes the configuration, and this separate call hands the values on, so it
  // has to come after ApplyReply.
  PublishRemoteConfig();
  EXPECT_TRUE(AdsConfig::remote.published);
  EXPECT_EQ(AdsConfig::remote.Ads_TimeAutoShow, 30);
  EXPECT_EQ(AdsConfig::remote.Ads_IndexShowAds, 3);
  EXPECT_EQ(AdsConfig::remote.Ads_LevelStartAds, 4);
}

}  // namespace
