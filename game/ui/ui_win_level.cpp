/*
 * Runs the win screen from opening to leaving. Init hides the parts, opens the screen and starts
 * IEReveal, which brings them in on a timer and ends with the replay, next and home buttons. A
 * finished rewarded ad reaches the claim button through WatchAdsSuccessful, and the button's own
 * routine then hands out the bonus in shares carried by coins. Two flags guard against repeats:
 * isOpened for the screen and claimed for the bonus.
 */
#include "game/ui/ui_win_level.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/routine/routine.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/store/store.h"
#include "engine/tween/tween_animation.h"
#include "game/core/game_controller.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/game_managers.h"
#include "game/progress/skins.h"
#include "game/progress/variable_system.h"
#include "game/services/cc_interface.h"
#include "game/services/cc_push.h"
#include "game/services/remote_config.h"
#include "game/ui/localization_case.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/gold_add.h"
#include "game/ui/ui_lose_level.h"
#include "game/ui/ui_skin_gift.h"

namespace game {

using engine::WaitForSeconds;

std::string FormatShareLine(const std::string& text, double value) {
  const char* locale = "";
  if (LocalizationManager* lm = LocalizationManager::instance) locale = LocalizationManager::LocaleOf(lm->language);
  // Upper-casing comes before the search, so a small x in the text is replaced as well: "better
  // than x%" with 87.456 becomes "BETTER THAN 87.46%".
  std::string upper = ToUpperCase(text, locale);
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", value);
  std::string out;
  // Going byte by byte is enough for UTF-8 text, because the byte for 'X' does not occur inside a
  // multi-byte character.
  for (char c : upper) {
    if (c == 'X')
      out += number;
    else
      out += c;
  }
  return out;
}

namespace {

// Plays one clip of the list at random, when there is an audio service.
void PlayRandomClip(const std::vector<engine::AudioClip>& clips) {
  if (clips.empty()) return;
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->PlaySound(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))], 1);
}

bool IsActive(UIBase* screen) { return screen && screen->gameObject().ActiveSelf(); }

std::string LocalizedOrEmpty(Key key) {
  LocalizationManager* lm = LocalizationManager::instance;
  if (!lm) return {};
  std::string text = lm->GetLocalizedValue(key);
  // A missing translation comes back as a placeholder; turning it into "" leaves callers one test
  // for "no text".
  return text == lm->missingTextString ? std::string() : text;
}

// False (and the internet-disconnect dialog) when the network is down.
bool CheckOnline() {
  GameManagers* gm = GameManagers::Instance();
  // Without a manager the answer is "online", so the buttons still work in a scene that has none.
  if (!gm || gm->CheckInternet()) return true;
  if (GameController* gc = GameController::Instance())
    if (UIInternetDisconnect* dialog = gc->uiInternetDisconnect.Get()) dialog->Open();
  return false;
}

}  // namespace

// ---------------------------------------------------------------- claim button

void ButtonClaimWinGame::Awake() { anim = GetComponent<engine::TweenAnimation>(); }

void ButtonClaimWinGame::Init(int gold, int _times) {
  goldAdd = gold;
  times = _times;
  claimed = false;
  // Width and height start at zero for the "Open" animation to grow from.
  transform().localScale = {0, 0, 1};
  Open();
  if (engine::TweenAnimation* a = anim.Get()) {
    if (a->id == "Open") a->Restart();
  } else {
    // With no animation to grow it, the button is set to full size here, or it would stay
    // invisible.
    transform().localScale = {1, 1, 1};
  }
  if (auto* t = txtGoldAdd.Get()) t->SetText(std::to_string(goldAdd));
  if (auto* t = txtTimes.Get()) t->SetText("X" + std::to_string(times));
}

void ButtonClaimWinGame::ClaimSuccessfull() {
  if (claimed || !isOpened) return;
  // Set before the routine starts, so a second success report stops at the test above even while
  // coins are still being made.
  claimed = true;
  for (engine::TweenAnimation* a : gameObject().GetComponents<engine::TweenAnimation>())
    if (a->id == "Close") a->Restart();
  // the "Close" animation switches this button off, so the coins fly on the screen's clock
  engine::Component* owner = this;
  // Without a parent or a win screen above it, the button itself stays the owner of the routine.
  if (engine::Transform* parent = transform().Parent())
    if (UIWinLevel* screen = parent->Owner().GetComponentInParent<UIWinLevel>()) owner = screen;
  if (engine::Runtime* rt = engine::Runtime::Current()) rt->routines.Start(*owner, IESpawnCoins());
}

engine::Routine ButtonClaimWinGame::IESpawnCoins() {
  // A count of zero or less is taken as 1, which keeps the division below defined. A bonus of 150
  // over 10 coins gives shares of 15.
  int count = goldNumberSpawn > 0 ? goldNumberSpawn : 1;
  int share = goldAdd / count;
  co_await WaitForSeconds{0.6f};
  engine::Runtime* rt = engine::Runtime::Current();
  engine::Transform* parent = coinLayer ? &coinLayer->transform : transform().Parent();
  // Without a goldTransform the coins head for the button itself.
  engine::Vec3 target = goldTransform ? goldTransform->transform.Position() : transform().Position();
  for (int i = 0; i < count && rt; ++i) {
    engine::Vec3 base = transform().Position();
    // With the default spreads of 60 and 50, a button at (100, 200) makes coins between 40 and 160
    // across and 150 and 250 up. The coin's number becomes its z, so no two coins of a claim are
    // placed at the same depth.
    engine::Vec3 at{base.x + engine::Random::Range(-spreadX, spreadX), base.y + engine::Random::Range(-spreadY, spreadY),
                    static_cast<float>(i)};
    engine::SceneObject* coin = rt->Instantiate(goldAddItem, {}, 0, parent);
    GoldAdd* g = coin ? coin->GetComponent<GoldAdd>() : nullptr;
    if (!g) {
      // without a coin to fly, the share is paid at once so the bonus is never lost
      engine::Log::Error("coin template '" + goldAddItem + "' did not give a GoldAdd; paying the share directly");
      if (coin) rt->Destroy(coin);
      VariableSystem::AddGold(share);
    } else {
      coin->transform.SetPosition(at);
      // The coin receives the share together with its target, so nothing is added to the gold
      // here.
      g->Init(target, 0.5f, share);
    }
    ++coinsSpawned;
    co_await WaitForSeconds{0.01f};
  }
  // Closes once the last coin has been made, without waiting for the coins to arrive.
  Close();
}

// ---------------------------------------------------------------- win screen

std::string UIWinLevel::DescriptionText(int levelIndex) {
  GameManagers* gm = GameManagers::Instance();
  std::string text = LocalizedOrEmpty(Key::YouAreSmarterThanXOfUsers);
  if (!gm || text.empty()) return {};
  // The index counts from 0 and the manager is asked by number, so index 0 asks for 1.
  return FormatShareLine(text, gm->GetSmartOfUser(levelIndex + 1));
}

bool UIWinLevel::ShouldShowSkinGift(int progressUpSkin) {
  int skinCount = Skins::Value() ? Skins::Count() : 0;
  // Without a catalogue skinCount is 0, so this test already answers false.
  if (static_cast<int>(VariableSystem::SkinProgresses.size()) >= skinCount) return false;
  int idGift = static_cast<int>(engine::Store::Prefs().GetInt("idSkinsGiftInGame").value_or(2));
  // Looks for the first skin from idGift on that was neither offered nor bought; with none left
  // there is nothing to fill the bar for. Once one is found, the bar shows if idGift is below the
  // last index and the level gives progress. With 6 skins, idGift 2, skin 2 bought, skin 3 free
  // and a progress of 20, the answer at i = 3 is true.
  for (int i = idGift; i < skinCount; ++i) {
    if (engine::Store::Prefs().GetInt("IsSkinShowedInGame_" + std::to_string(i)).value_or(0) != 0) continue;
    if (VariableSystem::IsSkinBought(i)) continue;
    return !(idGift >= skinCount - 1 || progressUpSkin <= 0);
  }
  return false;
}

void UIWinLevel::Init(int _gold, int _claim, int _progressSkin) {
  GameController* gc = GameController::Instance();
  // An active lose screen wins: the level has already ended, and a late win is ignored.
  if (gc && IsActive(gc->uiLoseLevel.Get())) return;
  if (isOpened) return;  // once per level scene
  // The counters come after both early returns, so a repeated Init does not count the same win
  // twice.
  VariableSystem::AddRateCount(1);
  if (VariableSystem::CheckRate() && gc)
    if (UIRate* rate = gc->uiRate.Get()) rate->Init(true);
  VariableSystem::AddPushCount(1);
  // the cross-promotion comes only when there is a promoted game the player does not have yet
  if (VariableSystem::CheckPush() && gc && CC_Push::current && !CC_Push::current->IsGameDownloaded() &&
      !RemoteConfigManager::Config().data.adr_NameGamePush.empty())
    if (UIPush* push = gc->uiPush.Get()) push->Init(true);

  // IEReveal reads these three fields after its waits, so they are stored before it starts.
  gold = _gold;
  claim = _claim;
  progressSkin = _progressSkin;
  ++initCount;
  // Hidden before Open, so that a part left switched on in the scene does not show ahead of its
  // turn in IEReveal.
  for (const engine::ObjRef* o : {&barTitle, &uiGoldBar, &objButtonHome, &objLight, &objGoldLevel, &uiSkinGift,
                                  &objButtonRestart, &objButtonNext})
    SetShown(*o, false);
  if (auto* d = txtDescription.Get()) d->gameObject().SetActive(false);
  if (auto* b = btnClaim.Get()) b->gameObject().SetActive(false);
  Open();
  PlayRandomClip(lstWinClip);
  StartRoutine(IEReveal());
}

void UIWinLevel::InitFromLevel() {
  GameManagers* gm = GameManagers::Instance();
  // Without a record the screen still opens, with no gold, a multiplier of 1 and no skin progress,
  // which also keeps the gift bar hidden.
  const LevelSimple* record = gm ? gm->GetLevelData(GameManagers::LevelCurrent) : nullptr;
  if (record)
    Init(record->Gold, record->Claim, record->ProgressSkin);
  else
    Init(0, 1, 0);
}

void UIWinLevel::ShowDescription() {
  auto* d = txtDescription.Get();
  if (!d) return;
  d->gameObject().SetActive(true);
  std::string text = DescriptionText(GameManagers::LevelCurrent);
  // An empty line leaves the label with the text it already has.
  if (!text.empty()) d->SetText(text);
  for (engine::TweenAnimation* a : d->gameObject().GetComponents<engine::TweenAnimation>()) a->Restart();
}

// Counted from the start, the title comes at 0 s, the light, gold bar and description at 1 s, the
// level's gold and the gift bar at 1.6 s, the claim button at 2.05 s and the remaining buttons at
// 4.05 s.
engine::Routine UIWinLevel::IEReveal() {
  ShowAndRestart(barTitle);
  co_await WaitForSeconds{1.0f};
  ShowAndRestart(objLight);
  SetShown(uiGoldBar, true);
  ShowDescription();
  co_await WaitForSeconds{0.6f};
  ShowAndRestart(objGoldLevel);
  if (auto* t = txtGoldLevel.Get()) t->SetText("+" + std::to_string(gold));
  skinGiftShown = ShouldShowSkinGift(progressSkin);
  if (skinGiftShown) {
    ShowAndRestart(uiSkinGift);
    if (engine::SceneObject* o = uiSkinGift.Get())
      if (UISkinGift* bar = o->GetComponent<UISkinGift>()) bar->Init(progressSkin);
  }
  co_await WaitForSeconds{0.45f};
  // The button is given the finished product: 50 gold with a claim of 3 shows 150 and "X3".
  if (auto* b = btnClaim.Get()) b->Init(gold * claim, claim);
  co_await WaitForSeconds{2.0f};
  ShowAndRestart(objButtonRestart);
  ShowAndRestart(objButtonNext);
  SetShown(objButtonHome, true);
}

bool UIWinLevel::Online() { return CheckOnline(); }

void UIWinLevel::WatchAdsSuccessful() {
  if (auto* b = btnClaim.Get()) b->ClaimSuccessfull();
}

void UIWinLevel::_HomeClick() {
  PlaySoundClick();
  // Unlike claim, replay and next, going home does not ask for a connection.
  if (CC_Interface::current) CC_Interface::current->ShowInterAds("HomeWinGame", GameManagers::LevelCurrent);
  if (GameController* gc = GameController::Instance()) gc->HomeLoadAsyncScene();
}

void UIWinLevel::_ClaimClick() {
  PlaySoundClick();
  if (!Online()) return;
  ButtonClaimWinGame* b = btnClaim.Get();
  // Tested before the ad is requested, so the player is not shown one for a bonus already claimed.
  if (!b || b->claimed) return;
  if (CC_Interface::current)
    CC_Interface::current->ShowRewardAds(
        [self = engine::Ref<UIWinLevel>(this)] {
          // The screen may be gone by the time the ad ends, so it is looked up again through the
          // Ref.
          if (UIWinLevel* s = self.Get()) s->WatchAdsSuccessful();
        },
        "ClaimWinLevel", GameManagers::LevelCurrent, nullptr);
}

void UIWinLevel::_ReplayClick() {
  PlaySoundClick();
  if (!Online()) return;
  GameController::ReplayLevel.Fire(true);
}

void UIWinLevel::_NextClick() {
  PlaySoundClick();
  if (!Online()) return;
  GameController::NextLevel.Fire();
}

PINFOLD_COMPONENT(ButtonClaimWinGame);
PINFOLD_COMPONENT(UIWinLevel);

}  // namespace game
