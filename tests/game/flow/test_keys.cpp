// The desktop keyboard: Escape backs out of dialogs and panels, Tab and Enter pull pins.
#include "tests/game/flow/flow_fixture.h"

#include "engine/ui/dropdown.h"
#include "game/core/level_base.h"
#include "game/core/pin_keys.h"
#include "game/ui/ui_lose_level.h"
#include "game/ui/ui_win_level.h"

namespace flowtest {

// Plays through the keyboard: Escape is tried on the home panels, on stacked dialogs and on the
// screens of a level, then Tab, Shift+Tab, Return and Space on the pins. Escape presses the key
// and lets the close animation run, so panels can be checked right after it. PlayLevel loads a
// level directly, past the home screen, and TabTo moves the focus until it reaches a given pin.
// Focus and ring are read from the PinKeys object found in the loaded scenes, so a level has to be
// playing before they are asked for.
struct Keys : Flow {
  void Escape() {
    Key("Escape");
    rt->RunFor(0.4);  // close animations
  }
  void PlayLevel(const std::string& scene, int index) {
    // Set by hand because this path skips the home screen, and before the loads so that the new
    // scenes start with it. Callers pass the number in the scene's name, 3 for Level03.
    GameManagers::LevelCurrent = index;
    // Single replaces the scenes that are loaded, so GamePlay has to come first; loaded second, it
    // would throw the level out again.
    rt->LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
    rt->LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    ASSERT_TRUE(UntilPlaying(scene));
  }
  PinKeys* Keyboard() { return rt->FindObjectOfType<PinKeys>(); }
  // Tab until the ring is on `pin`; false when it never gets there.
  bool TabTo(KeyBase* pin) {
    // Twelve presses bound the search. The key goes before the check, so a pin that already has
    // the focus is found only when Tab comes round to it again.
    for (int i = 0; i < 12; ++i) {
      Key("Tab");
      if (Keyboard()->focused.Get() == pin) return true;
    }
    return false;
  }
  bool Won() {
    // A missing controller or win screen counts as not won, so this can be polled at any moment of
    // a level.
    UIWinLevel* win = GameController::Instance() ? GameController::Instance()->uiWinLevel.Get() : nullptr;
    return win && win->initCount > 0;
  }
};

TEST_F(Keys, EscapeBacksOutOfEachHomePanel) {
  struct Case {
    const char* button;
    const char* panel;
  };
  for (Case c : {Case{"Canvas/Right/Levels", "Canvas/ChooseLevel"}, Case{"Canvas/Left/Skin", "Canvas/Skin"},
                 Case{"Canvas/Left/Setting", "Canvas/Setting"}}) {
    SCOPED_TRACE(c.panel);
    Press(c.button);
    rt->RunFor(0.5);
    ASSERT_TRUE(Active(c.panel));
    Escape();
    EXPECT_FALSE(Active(c.panel));
    EXPECT_TRUE(Active("Canvas/GoldBar")) << "back at home";
  }
  // with nothing open, Escape asks nothing and leaves nothing
  Escape();
  Escape();
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"});
  for (const char* panel : {"Canvas/ChooseLevel", "Canvas/Skin", "Canvas/Setting", "Canvas/NotEnoughGold"})
    EXPECT_FALSE(Active(panel)) << panel;
}

TEST_F(Keys, EscapeClosesTheDialogOnTopFirst) {
  Press("Canvas/Left/Skin");
  rt->RunFor(0.5);
  // This purchase is meant to fail: the gold does not cover Skin1, which puts a second dialog over
  // the shop.
  Press("Canvas/Skin/Grid/Skin1/BuyCoin");
  ASSERT_TRUE(Active("Canvas/NotEnoughGold"));
  Escape();
  EXPECT_FALSE(Active("Canvas/NotEnoughGold"));
  EXPECT_TRUE(Active("Canvas/Skin"));
  Escape();
  EXPECT_FALSE(Active("Canvas/Skin"));

  // an open list closes before its dialog
  Press("Canvas/Left/Setting");
  rt->RunFor(0.5);
  auto* languages = Find("Canvas/Setting/Panel/Language/Dropdown")->GetComponent<engine::ui::Dropdown>();
  languages->Show();
  Escape();
  EXPECT_FALSE(languages->IsExpanded());
  EXPECT_TRUE(Active("Canvas/Setting"));
  Escape();
  EXPECT_FALSE(Active("Canvas/Setting"));

  // The update dialog comes up at the start of a run, so the version has to be in place before
  // Restart.
  engine::Settings::Set("app.version", "1.0");
  Restart();
  ASSERT_TRUE(Active("Canvas/Update"));
  Escape();
  EXPECT_FALSE(Active("Canvas/Update"));
}

TEST_F(Keys, EscapeInALevelClosesItsDialogsButNotItsScreens) {
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  GameController::Instance()->uiRate.Get()->Init(true);
  Escape();
  EXPECT_FALSE(Active("Canvas/Rate"));
  // Nothing is open any more, so this press shows that Escape does not leave the level.
  Escape();
  EXPECT_EQ(Scenes(), (std::vector<std::string>{"GamePlay", "Level00"})) << "the level goes on";
  GameController::LevelCompleted.Fire();
  rt->RunFor(5);
  ASSERT_TRUE(Active("Canvas/WinLevel"));
  Escape();
  EXPECT_TRUE(Active("Canvas/WinLevel")) << "the win screen leads on by its own buttons";
}

TEST_F(Keys, ALevelIsPlayedByKeysAlone) {
  // Level03 of the game, pulled in the order of its hint
  PlayLevel("Level03", 3);
  LevelBase* level = rt->FindObjectOfType<LevelBase>();
  ASSERT_TRUE(level);
  ASSERT_FALSE(level->lstKeyHint.empty());
  EXPECT_FALSE(Find("PinFocus")) << "no ring until Tab is pressed";
  for (const KeyHint& step : level->lstKeyHint) {
    // The hint's time is a delay run before each pull, counted from the previous step and not from
    // the start of the level.
    rt->RunFor(step.time);
    KeyBase* pin = step.key.Get();
    ASSERT_TRUE(pin);
    ASSERT_TRUE(TabTo(pin)) << pin->name();
    rt->RunFrames(1);
    engine::SceneObject* ring = Keyboard()->ring.Get();
    ASSERT_TRUE(ring && ring->ActiveSelf()) << "the ring shows on the chosen pin";
    EXPECT_LT(engine::Vec2::Distance(ring->transform.Position().xy(), pin->HandlePoint()), 0.01f);
    Key("Return");
    // A pin still sliding has isMove and one that has arrived has isDone; either proves the pull.
    ASSERT_TRUE(rt->RunUntil([&] { return pin->isMove || pin->isDone; }, 1)) << pin->name() << " is pulled";
  }
  EXPECT_TRUE(rt->RunUntil([&] { return Won(); }, 20));
}

TEST_F(Keys, TabSkipsPulledPinsAndShiftTabGoesBack) {
  PlayLevel("Level03", 3);
  std::vector<KeyBase*> pins = PinKeys::Pins();
  // With fewer than three pins, pins[1] would also be the last one, and the final checks could not
  // tell a step forward from a skip backward.
  ASSERT_GE(pins.size(), 3u);
  // The slack of 0.13 lets pins at nearly one height stand in either order: a handle at 1.00 may
  // precede one at 1.10, but not one at 1.20.
  for (size_t i = 1; i < pins.size(); ++i)
    EXPECT_GE(pins[i - 1]->HandlePoint().y + 0.13f, pins[i]->HandlePoint().y) << "top to bottom";
  Key("Tab");
  EXPECT_EQ(Keyboard()->focused.Get(), pins[0]);
  Key("Shift+Tab");
  EXPECT_EQ(Keyboard()->focused.Get(), pins.back()) << "back past the first wraps to the last";
  // From the last pin Tab wraps forward to pins[0], which Space then pulls.
  Key("Tab");
  Key("Space");
  ASSERT_TRUE(rt->RunUntil([&] { return pins[0]->isDone; }, 3));
  Key("Tab");
  EXPECT_EQ(Keyboard()->focused.Get(), pins[1]);
  Key("Shift+Tab");
  EXPECT_EQ(Keyboard()->focused.Get(), pins.back()) << "a pulled pin is skipped";
}

TEST_F(Keys, DraggedAndMovingPinsArePulledLikeAFingerDoes) {
  struct Case {
    const char* name;
    const char* pin;  // the pin's fields beside its slide speeds
  };
  for (Case c : {Case{"dragged", R"("isOnDrag": true, "distance": 1.2,)"},
                 Case{"moving", R"("fields": {"type": "Move"}, "targetTransform": "PinAOut",)"}}) {
    SCOPED_TRACE(c.name);
    std::string level = FlowLevel(1);
    // A length of 0 makes this a pure insertion before the first match, hence the trailing comma
    // in each case. If FlowLevel no longer wrote this exact text, find would give npos and replace
    // would throw.
    level.replace(level.find(R"("speedMoveOut": 12)"), 0, c.pin);
    // The moving pin names PinAOut as its target; the dragged case gets the object too but does
    // not refer to it.
    level.replace(level.find(R"({"name": "Exit")"), 0, R"({"name": "PinAOut", "position": [3.5, 1.5]},)");
    fs::path file = engine::Paths::Assets() / "scenes" / "Level01.json";
    fs::remove(file);
    std::ofstream(file) << level;
    Restart();
    PlayLevel("Level01", 1);
    KeyBase* pin = Pin();
    ASSERT_TRUE(pin);
    Key("Tab");
    Key("Return");
    EXPECT_TRUE(rt->RunUntil([&] { return pin->isDone; }, 3));
  }
}

}  // namespace flowtest
