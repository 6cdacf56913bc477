#pragma once
// The settings dialog: sound, music and vibration switches (saved at each tap,
// in force at once), the language list of the fourteen languages in their own
// names (a choice relabels every open screen), and the links to the maker's
// community pages. A link button whose page is not set ("community.webUrl" or
// "community.appLink", "community.videoUrl", "community.newsUrl") is not shown.
#include "engine/scene/handle.h"
#include "engine/ui/dropdown.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_base.h"

namespace game {

class UISetting : public UIBase {
  PINFOLD_TYPE(UISetting)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("myDropdown", &UISetting::myDropdown);
    f.Field("objSoundOn", &UISetting::objSoundOn);
    f.Field("objSoundOff", &UISetting::objSoundOff);
    f.Field("objMusicOn", &UISetting::objMusicOn);
    f.Field("objMusicOff", &UISetting::objMusicOff);
    f.Field("objVibrateOn", &UISetting::objVibrateOn);
    f.Field("objVibrateOff", &UISetting::objVibrateOff);
    f.Field("objLinks", &UISetting::objLinks);
    f.Field("objFacebook", &UISetting::objFacebook);
    f.Field("objYoutube", &UISetting::objYoutube);
    f.Field("objTwiter", &UISetting::objTwiter);
    f.Method("Init", &UISetting::Init);
    f.Method("_OnChangeLanguageClick", &UISetting::_OnChangeLanguageClick);
    f.Method("_CloseClick", &UISetting::_CloseClick);
    f.Method("_SoundClick", &UISetting::_SoundClick);
    f.Method("_MusicClick", &UISetting::_MusicClick);
    f.Method("_VibrateClick", &UISetting::_VibrateClick);
    f.Method("_FacebookClick", &UISetting::_FacebookClick);
    f.Method("_YoutubeClick", &UISetting::_YoutubeClick);
    f.Method("_TwiterClick", &UISetting::_TwiterClick);
  }

  // scene data
  engine::Ref<engine::ui::Dropdown> myDropdown;  // one option per language, in language order
  engine::ObjRef objSoundOn, objSoundOff;
  engine::ObjRef objMusicOn, objMusicOff;
  engine::ObjRef objVibrateOn, objVibrateOff;
  engine::ObjRef objLinks;               // the link buttons with their caption; hidden when none shows
  engine::ObjRef objFacebook;            // the community group's button
  engine::ObjRef objYoutube, objTwiter;  // the video and news link buttons

  // run-time state: working copies of the saved values
  bool isSound = true;
  bool isMusic = true;
  bool isVibrate = true;
  LanguageChoose languageCurrent = LanguageChoose::English;

  void Init();
  void _OnChangeLanguageClick();
  void _CloseClick();
  void _SoundClick();
  void _MusicClick();
  void _VibrateClick();
  void _FacebookClick();
  void _YoutubeClick();
  void _TwiterClick();
  bool ClosesOnBack() const override { return true; }
  void Back() override { _CloseClick(); }

 private:
  void ShowSwitches();
};

}  // namespace game
