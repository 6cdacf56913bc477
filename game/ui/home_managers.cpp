/*
 * Drives the home scene from start-up to the next scene load. Start runs a fake loading bar, and
 * when that ends either the bar closes over the home screen or the intro scene loads. Starting a
 * level first checks that its scene exists and that the player is online, then loads GamePlay
 * together with the level's scene. The panel classes poll saved progress in Update and rewrite a
 * label only on a change, and their click handlers reach the dialogs through
 * HomeManagers::Instance().
 */
#include "game/ui/home_managers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/settings.h"
#include "engine/input/input_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/core/level_base.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/services/cc_interface.h"
#include "game/services/remote_config.h"

namespace game {

namespace Log = engine::Log;

namespace {
// Opens a panel through its own Init when it has one, else by switching it on.
void OpenPanel(engine::SceneObject* panel) {
  if (!panel) return;
  // The search ends at the first component that takes the call, and showing the panel is then left
  // to that Init.
  for (const auto& c : panel->Components())
    if (c->CallMethod("Init")) return;
  panel->SetActive(true);
}
}  // namespace

std::string HomeManagers::LevelSceneName(int index) { return LevelBase::LevelSceneName(index); }

bool HomeManagers::SceneExists(const std::string& name) { return engine::Runtime::SceneExists(name); }

float HomeManagers::GetFloat(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) return 0;
  float value = 0;
  // from_chars ignores the locale, so the decimal sign is a point on every system. The whole
  // trimmed text must parse: "2.3" gives 2.3, but "2.3b" gives 0.
  auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
  if (ec != std::errc() || end != text.data() + e || !std::isfinite(value)) return 0;
  return value;
}

// ---------------------------------------------------------------- start-up

void HomeManagers::Start() {
  engine::InputSystem::Of(*engine::Runtime::Current()).keyDown.Add(this, [this](const std::string& key) { OnKey(key); });
  if (AudioManager* audio = AudioManager::Instance()) audio->SetVolume(volumeMusic, true, 3);
  StartGame();
  MusicInit();
  if (CC_Interface::current)
    if (UIHomeLeft* left = uiLeft.Get()) CC_Interface::current->RandomIconMoregame(left->iconMoreGame.Get());
  // The method is named by a string, so a rename has to change this text and the entry in Describe
  // too.
  Invoke("CheckUpdateVersion", 1.5);
}

void HomeManagers::StartGame() {
  if (UILoadingFake* fake = uiLoadingFake.Get()) fake->StartLoad(2.5f);
  SetSkinAnimHome(std::to_string(VariableSystem::SkinSelected()));
  GameManagers::GetLevelCurrent();
  bool introSeen = VariableSystem::GameIntro();
  // LoadDone is shared by the fake loads, including the 5-second ones of TapToStart and LoadLevel,
  // while this choice between home and intro belongs to start-up alone; hence the handler's
  // removal.
  loadDoneHandler_ = UILoadingFake::LoadDone.Add(this, [this, introSeen] {
    UILoadingFake::LoadDone.Remove(loadDoneHandler_);
    if (introSeen)
      OffLoadingFake();
    else
      GameIntroLoadScene();
  });
}

void HomeManagers::OnKey(const std::string& keyName) {
  std::string wanted = engine::Settings::GetString("debug.panelKey", "F12");
  // An empty "debug.panelKey" switches the shortcut off.
  if (!wanted.empty() && keyName == wanted) OpenHack();
}

void HomeManagers::OffLoadingFake() {
  if (UILoadingFake* fake = uiLoadingFake.Get()) fake->Close();
}

void HomeManagers::GameIntroLoadScene() {
  // a build without its intro scene goes on to the home screen rather than hang on the bar
  if (!SceneExists("Intro")) {
    Log::Warn("scenes/Intro.json is missing; the intro is skipped");
    OffLoadingFake();
    return;
  }
  engine::Runtime::Current()->LoadSceneAsync("Intro", engine::LoadSceneMode::Single);
}

// ---------------------------------------------------------------- scene changes

bool HomeManagers::Online() {
  GameManagers* gm = GameManagers::Instance();
  // Without a GameManagers there is nothing to ask, so the player counts as online. When offline,
  // the dialog is opened here and the caller only has to stop.
  if (!gm || gm->CheckInternet()) return true;
  if (UIInternetDisconnect* dialog = uiInternetDisconnect.Get()) dialog->Open();
  return false;
}

void HomeManagers::LoadPair(const std::string& second) {
  engine::Runtime* rt = engine::Runtime::Current();
  // GamePlay replaces the home scene and the second scene joins it, so the Single load has to be
  // asked for before the Additive one.
  auto gameplay = rt->LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
  auto part = rt->LoadSceneAsync(second, engine::LoadSceneMode::Additive);
  loads = {gameplay, part};
  if (UILoading* loading = uiLoading.Get()) loading->Init(loads);
}

// Keeps the saved maximum within the level indexes: if LevelLimited were 50, a saved 50 would give
// 49. LevelLimited must be at least 1, because std::clamp needs an upper bound that is not below
// the lower one.
int HomeManagers::TapToStartLevel() { return std::clamp(VariableSystem::LevelMax(), 0, VariableSystem::LevelLimited - 1); }

bool HomeManagers::LevelBuilt(int index) {
  if (SceneExists(LevelSceneName(index))) return true;
  Log::Info("=============> Level {} is not built yet: home stays", index + 1);
  return false;
}

void HomeManagers::TapToStart() {
  int index = TapToStartLevel();
  // The scene check comes first, so a level that is not built ends with a log line and does not
  // bring up the connection dialog.
  if (!LevelBuilt(index) || !Online()) return;
  if (UILoadingFake* fake = uiLoadingFake.Get()) fake->StartLoad(5);
  LoadPair(LevelSceneName(index));
}

void HomeManagers::LoadLevel(int idLevel) {
  if (!LevelBuilt(idLevel) || !Online()) return;
  if (UILoadingFake* fake = uiLoadingFake.Get()) fake->StartLoad(5);
  // Set only after both checks pass, so a refused level leaves the previous one current.
  // GamePlayLoadAsyncScene builds its scene name from this value.
  GameManagers::LevelCurrent = idLevel;
  LoadPair(LevelSceneName(idLevel));
}

// The enum value's name doubles as the scene name, so the two must be spelled alike.
void HomeManagers::LoadStory(Story storyId) { LoadPair(engine::EnumName(storyId)); }

void HomeManagers::GamePlayLoadAsyncScene() { LoadPair(LevelSceneName(GameManagers::LevelCurrent)); }

// ---------------------------------------------------------------- home hero, music, links

void HomeManagers::MoreGame() {
  if (CC_Interface::current) CC_Interface::current->OpenMoreGame();
}

void HomeManagers::SetSkinAnimHome(const std::string& skin) {
  engine::SkeletonGraphic* hero = playerAnimation.Get();
  if (!hero) return;
  // The name is set before the forced initialization, which is what applies it to the hero.
  hero->initialSkinName = skin;
  hero->Initialize(true);
}

void HomeManagers::MusicInit() {
  AudioManager* audio = AudioManager::Instance();
  if (audio && homeClip) audio->PlayMusic(homeClip, true);
}

void HomeManagers::OnReporter() {
  if (engine::SceneObject* o = objReporter.Get()) o->SetActive(true);
}

void HomeManagers::OffReporter() {
  if (engine::SceneObject* o = objReporter.Get()) o->SetActive(false);
}

// ---------------------------------------------------------------- debug panel

void HomeManagers::_ButtonHack1Click() { ++numberHack; }

void HomeManagers::_ButtonHack2Click() {
  int taps = engine::Settings::GetInt("debug.panelTaps", 5);
  // The count must match exactly: with the default of 5, five taps on the first button arm the
  // second one and six do not. A setting of 0 or less turns the gesture off.
  if (taps > 0 && numberHack == taps) OpenHack();
}

void HomeManagers::OpenHack() {
  engine::SceneObject* hack = uiHack.Get();
  if (!hack) return;
  Log::Info("debug panel opened");
  OpenPanel(hack);
}

// ---------------------------------------------------------------- update check

void HomeManagers::CheckUpdateVersion() {
  float remote = CC_Interface::current ? CC_Interface::current->dataRemote.version_Adr
                                       : RemoteConfigManager::Config().data.version_Adr;
  float own = GetFloat(engine::Settings::GetString("app.version", "2.3"));
  // Versions compare as plain numbers, so a remote 2.4 beats an own 2.3. The flag is raised before
  // the dialog opens, and a later check that finds it set stays quiet.
  if (remote > own && !VariableSystem::IsCheckShowUpdate) {
    VariableSystem::IsCheckShowUpdate = true;
    if (UIUpdate* dialog = uiUpdate.Get()) dialog->_Init(remote);
  }
}

// ---------------------------------------------------------------- panels

void UIHomeLeft::Update() {
  if (engine::SceneObject* o = objMoreGame.Get()) {
    // Asked again on each update because the answer can change after start-up; the ActiveSelf
    // comparison avoids switching the button when nothing changed.
    bool show = CC_Interface::current && CC_Interface::current->HasMoreGame();
    if (o->ActiveSelf() != show) o->SetActive(show);
  }
}

void UIHomeLeft::_SettingClicked() {
  PlaySoundClick();
  if (HomeManagers* hm = HomeManagers::Instance())
    OpenPanel(hm->uiSetting.Get());
}

void UIHomeLeft::_SkinClicked() {
  PlaySoundClick();
  if (HomeManagers* hm = HomeManagers::Instance())
    OpenPanel(hm->uiSkin.Get());
}

void UIHomeLeft::_MoreGameClick() {
  PlaySoundClick();
  if (HomeManagers* hm = HomeManagers::Instance()) hm->MoreGame();
}

void UIHomeRight::_LevelClick() {
  PlaySoundClick();
  if (HomeManagers* hm = HomeManagers::Instance())
    OpenPanel(hm->uiChooseLevel.Get());
}

void UIHomeMiddle::Update() {
  int levelMax = VariableSystem::LevelMax();
  // Past the last level the label stays on it: if LevelLimited were 50, a LevelMax of 50 would
  // show index 49, printed as 50. A LevelMax of 12 prints 13.
  int shown = levelMax >= VariableSystem::LevelLimited ? levelMax - 1 : levelMax;
  if (shown == levelCurrent) return;
  levelCurrent = shown;
  if (engine::ui::Label* t = txtLevelCurrent.Get()) t->SetText(" " + std::to_string(shown + 1));
}

void UIHomeBottom::Update() {
  int level = HomeManagers::TapToStartLevel();
  // The scene lookup and the text change below run only when the level changes, and the initial -1
  // lets the first update through.
  if (level == levelShown) return;
  levelShown = level;
  LocalizedText* text = txtTapToStart.Get();
  if (!text) return;
  text->key = HomeManagers::SceneExists(HomeManagers::LevelSceneName(level)) ? Key::TapToStart : Key::ComingSoon;
  text->SetLanguage(text->key);
}

void UIHomeBottom::_TapToStartClick() {
  PlaySoundClick();
  if (HomeManagers* hm = HomeManagers::Instance()) hm->TapToStart();
}

void UIBarGold::Update() {
  int now = VariableSystem::Gold();
  // The field starts at -1, so a balance of 0 is written on the first update too.
  if (now == gold) return;
  gold = now;
  if (engine::ui::Label* t = txtGold.Get()) t->SetText(std::to_string(now));
}

PINFOLD_COMPONENT(HomeManagers);
PINFOLD_COMPONENT(UIHomeLeft);
PINFOLD_COMPONENT(UIHomeRight);
PINFOLD_COMPONENT(UIHomeMiddle);
PINFOLD_COMPONENT(UIHomeBottom);
PINFOLD_COMPONENT(UIBarGold);

}  // namespace game
