/*
 * Runs the settings dialog. Init copies the saved switches and the current language into the
 * dialog's own fields, opens it and decides which link buttons show. Each switch handler flips its
 * copy, saves it through VariableSystem and calls ShowSwitches, which redraws all three on/off
 * pairs from the copies. The handlers work from those copies, so Init has to run before a tap for
 * the dialog to match the saved state.
 */
#include "game/ui/ui_setting.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/settings.h"
#include "engine/device/vibration.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/variable_system.h"
#include "game/services/cc_interface.h"
#include "game/ui/home_managers.h"
#include "game/ui/ui_dialogs.h"

namespace game {

namespace {
std::string LinkSetting(const char* key) { return engine::Settings::GetString(key, ""); }
void OpenLinkSetting(const char* key) {
  std::string url = LinkSetting(key);
  if (!url.empty() && CC_Interface::current) CC_Interface::current->OpenLink(url);
}
}  // namespace

void UISetting::Init() {
  if (LocalizationManager* lm = LocalizationManager::instance) languageCurrent = lm->GetCurrentLanguage();
  isSound = VariableSystem::IsSound();
  isMusic = VariableSystem::IsMusic();
  isVibrate = VariableSystem::IsVibrate();
  Open();
  RestartTweens(gameObject(), "Open");
  if (engine::ui::Dropdown* d = myDropdown.Get()) {
    // An empty list gives last = 0, which keeps clamp's upper bound from falling below its lower
    // one. With 14 options last is 13.
    int last = std::max(0, static_cast<int>(d->options.size()) - 1);
    d->SetValueWithoutNotify(std::clamp(static_cast<int>(languageCurrent), 0, last));
  }
  // Either of the two addresses is enough to show the group button.
  bool group = !LinkSetting("community.webUrl").empty() || !LinkSetting("community.appLink").empty();
  bool video = !LinkSetting("community.videoUrl").empty();
  bool news = !LinkSetting("community.newsUrl").empty();
  SetShown(objFacebook, group);
  SetShown(objYoutube, video);
  SetShown(objTwiter, news);
  SetShown(objLinks, group || video || news);
  ShowSwitches();
}

void UISetting::ShowSwitches() {
  SetShown(objSoundOn, isSound);
  SetShown(objSoundOff, !isSound);
  SetShown(objMusicOn, isMusic);
  SetShown(objMusicOff, !isMusic);
  SetShown(objVibrateOn, isVibrate);
  SetShown(objVibrateOff, !isVibrate);
}

void UISetting::_SoundClick() {
  PlaySoundClick();
  isSound = !isSound;
  VariableSystem::SetIsSound(isSound);
  ShowSwitches();
}

void UISetting::_MusicClick() {
  PlaySoundClick();
  AudioManager* audio = AudioManager::Instance();
  if (isMusic) {
    isMusic = false;
    VariableSystem::SetIsMusic(false);
    if (audio) audio->PauseMusic();
  } else {
    isMusic = true;
    VariableSystem::SetIsMusic(true);
    engine::AudioSource* player = audio ? audio->music.Get() : nullptr;
    // A player without a clip has nothing to resume, so the home screen is asked to set its music
    // up; otherwise the audio manager replays what it has.
    if (player && !player->clip) {
      if (HomeManagers* hm = HomeManagers::Instance()) hm->MusicInit();
    } else if (audio) {
      audio->ReplayMusic();
    }
  }
  ShowSwitches();
}

void UISetting::_VibrateClick() {
  PlaySoundClick();
  isVibrate = !isVibrate;
  VariableSystem::SetIsVibrate(isVibrate);
  // The buzz answers switching on; switching off stays still.
  if (isVibrate) engine::Device::Vibrate();
  ShowSwitches();
}

void UISetting::_OnChangeLanguageClick() {
  engine::ui::Dropdown* d = myDropdown.Get();
  LocalizationManager* lm = LocalizationManager::instance;
  if (!d || !lm) return;
  // The option index is read as a language, the reverse of the cast in Init, so the options must
  // stay in language order.
  languageCurrent = LocalizationManager::GetLanguage(d->value);
  lm->ChooseLanguage(engine::EnumName(languageCurrent));
}

void UISetting::_FacebookClick() {
  PlaySoundClick();
  if (CC_Interface::current) CC_Interface::current->JoinGroup();
}

void UISetting::_YoutubeClick() {
  PlaySoundClick();
  OpenLinkSetting("community.videoUrl");
}

void UISetting::_TwiterClick() {
  PlaySoundClick();
  OpenLinkSetting("community.newsUrl");
}

void UISetting::_CloseClick() {
  PlaySoundClick();
  isOpened = false;
  // When no "Close" tween was there to restart, the dialog is closed directly.
  if (!RestartTweens(gameObject(), "Close")) Close();
}

PINFOLD_COMPONENT(UISetting);

}  // namespace game
