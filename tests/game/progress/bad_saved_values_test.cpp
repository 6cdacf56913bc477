// The game started on a store holding one malformed value of each kind: the
// frame goes on, the log names the key, and no other saved value changes.
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/progress/count_down_times.h"
#include "game/progress/game_managers.h"
#include "game/progress/prefs.h"
#include "game/progress/sheduler.h"
#include "game/progress/timer.h"
#include "tests/game/progress/progress_fixture.h"

namespace progresstest {

// Stands for the screens that resume their timer and countdowns at start.
class ResumeAtStart : public engine::Component {
  PINFOLD_TYPE(ResumeAtStart)
 public:
  engine::Ref<game::CountDownTimes> countDowns;
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("countDowns", &ResumeAtStart::countDowns);
  }
  void Start() override {
    timer.Init([] {});
    if (countDowns) countDowns->Init(true);
  }
  void Update() override { ++frames; }
  game::Core::Timer timer{"timerCoinGiftFree"};
  int frames = 0;
};
PINFOLD_COMPONENT(ResumeAtStart);

namespace {

constexpr const char* kScene = R"({
  "objects": [
    {"name": "GameManagers", "components": [{"type": "GameManagers", "IsKeepAcrossScenes": true, "SkinNumber": 4}]},
    {"name": "Sheduler", "components": [{"type": "Sheduler"}]},
    {"name": "ChestLabel"},
    {"name": "Chest", "components": [{"type": "CountDownTimes", "countDowns": [
      {"keyName": "chestOpen", "type": "Hours", "initTime": 4, "txtCountDownTime": "ChestLabel"}]}]},
    {"name": "Offers", "components": [{"type": "ResumeAtStart", "countDowns": "Chest"}]}
  ]
})";

// An owned-skin list with a member nested 50,000 deep: refused like any malformed value.
const std::string kDeepSkins =
    R"([{"Type": 0}, {"Type": 2, "note": )" + std::string(50000, '[') + std::string(50000, ']') + "}]";

class BadSavedValuesTest : public ProgressTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(BadSavedValuesTest, GameGoesOnAndLogsTheKey) {
  auto [badKey, badText] = GetParam();
  engine::Store& s = Raw();
  // A saved game in good order...
  s.SetInt("Gold", 1234);
  s.SetInt("LevelMax", 37);
  s.SetInt("Story03", 1);
  s.SetText("SkinsProgress", R"([{"Type":0},{"Type":2}])");
  s.SetText("chestOpen", "2026-12-23 12:00:00");
  game::CustomPrefs::SetDateTime("timerCoinGiftFree_start_time", clock.Now().ToLocalTime());
  game::CustomPrefs::SetDateTime("timerCoinGiftFree_finish_time", clock.Now().ToLocalTime().AddSeconds(300));
  // ...with one bad value.
  s.SetText(badKey, badText);
  auto before = s.List();

  engine::Log::Capture log;
  engine::Runtime rt;
  std::string error;
  ASSERT_TRUE(rt.LoadSceneFromJson("Home", kScene, engine::LoadSceneMode::Single, &error)) << error;
  rt.RunFor(2);

  auto* probe = rt.FindObjectOfType<ResumeAtStart>();
  ASSERT_NE(probe, nullptr);
  EXPECT_GT(probe->frames, 100);  // the frame went on
  auto* gm = game::GameManagers::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->lstHeroSkin.size(), 4u);
  EXPECT_TRUE(log.Contains(std::string("'") + badKey + "'")) << "the log does not name " << badKey;
  EXPECT_EQ(log.Count(badKey), 1u) << "reported more than once";

  // Every value that was saved before reads the same, the bad one included.
  for (const auto& e : before) {
    auto now = s.Get(e.key);
    ASSERT_TRUE(now) << e.key << " was removed";
    EXPECT_EQ(*now, e.value) << e.key << " changed";
  }
}

INSTANTIATE_TEST_SUITE_P(EachKind, BadSavedValuesTest,
                         ::testing::Values(std::pair{"SkinsProgress", "{\"Type\": oops"},
                                           std::pair{"SkinsProgress", kDeepSkins.c_str()},
                                           std::pair{"timerCoinGiftFree_finish_time", "next tuesday"},
                                           std::pair{"chestOpen", "23.12.2026 12:00"}));

}  // namespace
}  // namespace progresstest
